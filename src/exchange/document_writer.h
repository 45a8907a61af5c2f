#pragma once
// The document writer: the whole state in the document layout, Windows-1252, CR LF. The file is
// written beside its target and renamed over it, so a failed write leaves the old document whole.

#include <filesystem>
#include <string>

#include "exchange/document_state.h"

namespace quelvane {

// The document as text (UTF-8, CR LF line ends).
std::string document_text(const DocumentState& state);
// False when the file could not be written; the old file is then untouched.
bool write_document(const std::filesystem::path& path, const DocumentState& state);

}  // namespace quelvane
