/*
 * Wrappers that read or write a document through the reader and writer with no questions asked,
 * and that recognise document paths by their extension. Reading works on the state taken from
 * `contents`, with hooks carrying the messages and the calculation pass.
 */
#include "exchange/document_files.h"

#include "exchange/document_reader.h"
#include "exchange/document_writer.h"

namespace quelvane {

std::string read_document_file(const std::filesystem::path& path, DocumentContents& contents,
                               const MessageCatalogue& messages, const std::function<void()>& calculate) {
    auto state = contents.state();
    DocumentHooks hooks;
    hooks.messages = &messages;
    hooks.calculate = calculate;
    const auto result = read_document(path, state, DocumentReadMode::full, hooks);
    // A successful read returns the reader's notice; a failure that brings no message of its own
    // gets one naming the path.
    if (result.ok()) return result.notice;
    return result.message.empty() ? "not a document: " + path.string() : result.message;
}

std::string write_document_file(const std::filesystem::path& path, DocumentContents& contents) {
    if (write_document(path, contents.state())) return {};
    return "cannot write " + path.string();
}

bool is_document_path(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return extension == ".qvl";
}

}  // namespace quelvane
