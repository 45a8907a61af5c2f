#pragma once
// Documents for the command line: read into and write from a state held by value, with no one to
// answer questions. The command's own calculation pass may be given to run after reading.

#include <filesystem>
#include <functional>
#include <string>

#include "exchange/document_state.h"

namespace quelvane {

class MessageCatalogue;

// Reads a whole document into `contents`; on failure returns what is wrong and leaves
// `contents` as it was. A document read with a reservation (an older-format file that may have
// been cut short) fills `contents` and returns the reservation: no one is there to weigh it.
// What is wrong is told in the words of `messages`.
std::string read_document_file(const std::filesystem::path& path, DocumentContents& contents,
                               const MessageCatalogue& messages, const std::function<void()>& calculate = {});
// Writes the document; on failure returns what is wrong (an existing file is then intact).
std::string write_document_file(const std::filesystem::path& path, DocumentContents& contents);

// Whether a path names a document (".qvl" in any case).
bool is_document_path(const std::filesystem::path& path);

}  // namespace quelvane
