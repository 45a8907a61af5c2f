#pragma once
// The spreadsheet port of the running system: workbooks are read natively, and shown to the
// user in the spreadsheet program named by "rep_nom_openoffice_scalc.txt" (its folder on the
// second line, its executable on the third), else in the desktop's default program.

#include <filesystem>

#include "workspace/external_programs.h"
#include "workspace/spreadsheet_port.h"

namespace quelvane {

class Dialogs;
class MessageCatalogue;
class Processes;

class NativeSpreadsheet : public SpreadsheetPort {
public:
    NativeSpreadsheet(Processes& processes, Dialogs& dialogs, const MessageCatalogue& messages,
                      std::filesystem::path application_dir)
        : processes_(processes), dialogs_(dialogs), messages_(messages), application_dir_(std::move(application_dir)) {}

    std::unique_ptr<Workbook> open_hidden(const std::filesystem::path& file, std::string& error) override;
    bool open_workbook(const std::filesystem::path& file) override;

private:
    Processes& processes_;
    Dialogs& dialogs_;
    const MessageCatalogue& messages_;
    std::filesystem::path application_dir_;
};

}  // namespace quelvane
