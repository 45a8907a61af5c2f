#pragma once
// The document readers: the full document, its data only (the older data-only format included),
// and the merge of a data file into the current table. A reader first builds everything it reads
// in new objects; only a file read to the end without fault replaces the current state, so a
// truncated, corrupt or foreign file leaves the table, the groups and the window settings as
// they were. Every successful read ends with the calculation pass.

#include <filesystem>
#include <functional>
#include <string>

#include "exchange/document_state.h"

namespace quelvane {

class Dialogs;
class MessageCatalogue;
class Progress;

enum class DocumentReadMode { full, data_only };

// What the text import did for a text file opened as a document: the analyses replaced the
// table, the user declined (nothing more is said), or it failed (the importer said why).
enum class TextFallback { imported, declined, failed };

struct DocumentHooks {
    Dialogs* dialogs = nullptr;                    // questions and refusal messages
    const MessageCatalogue* messages = nullptr;    // texts cited by number
    std::function<void()> calculate;               // the calculation pass over all rows
    // Text files (".txt", ".csv") are imported instead of read; empty: they are refused.
    std::function<TextFallback(const std::filesystem::path&)> import_text;
    // How far the reading of the table has gone, and the user's stop request (Escape); a reading
    // stopped leaves everything as it was.
    Progress* progress = nullptr;
};

struct DocumentReadResult {
    // stopped: the user stopped the reading; nothing changed and nothing more is said.
    enum class Status { read, refused, passed_over, stopped };
    Status status = Status::refused;
    std::string message;   // why the file was refused (also shown through the dialogs)
    std::string headings;  // merge: the heading line of the merged file
    // Read, with a reservation the user was shown: an older-format file without its end line
    // may have been cut short, and gave the rows up to its last complete line.
    std::string notice;
    bool ok() const { return status == Status::read; }
};

DocumentReadResult read_document(std::filesystem::path path, DocumentState& state, DocumentReadMode mode,
                                 const DocumentHooks& hooks);

// Appends the analyses of a data file (older format, or the table of a document) after the
// current rows, matching columns by heading; "n" is renumbered.
DocumentReadResult merge_document(std::filesystem::path path, DocumentState& state, const DocumentHooks& hooks);

// The path with surrounding double quotes removed.
std::filesystem::path unquoted_path(const std::filesystem::path& path);

}  // namespace quelvane
