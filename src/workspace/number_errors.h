#pragma once
// Cell texts that look like numbers but cannot be converted ("--5", "E5") read as 0. The user is
// told which, once per action: a pass over thousands of analyses gathers them and shows one
// message at its end, instead of a message box per cell or nothing at all.

#include <string>
#include <vector>

#include "workspace/cell_text.h"

namespace quelvane {

class Dialogs;
class MessageCatalogue;

class NumberErrorReport {
public:
    // Gathers the conversion errors from here on. A report opened while another one is gathering
    // leaves the gathering to that one, so that a pass run twice still gives one message.
    NumberErrorReport(Dialogs* dialogs, const MessageCatalogue* messages);
    // Shows the message, when there is one, through `dialogs`.
    ~NumberErrorReport();
    NumberErrorReport(const NumberErrorReport&) = delete;
    NumberErrorReport& operator=(const NumberErrorReport&) = delete;

    // The error kind, "\n\r", then each distinct text on a line of its own, in quotes and followed
    // by what is wrong with it (the first twenty); empty when nothing failed.
    std::string message() const;

private:
    Dialogs* dialogs_;
    const MessageCatalogue* messages_;
    bool gathering_ = false;
    NumberErrorHandler previous_;
    std::string kind_;
    std::vector<std::string> texts_;
    int more_ = 0;  // distinct texts beyond the ones listed
};

}  // namespace quelvane
