#pragma once
// Importing one or several files into the table, as the workbook action of the main window and
// the command line do: workbooks (XLS, XLSX, ODS), text files (TXT, CSV), documents (QVL).
// Several files are taken in the order of their paths; file k's analyses are appended with
// group k modulo 31. The import log is started with the first file and shown after the last.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "exchange/import_context.h"

namespace quelvane {

class SpreadsheetPort;

struct ImportHooks {
    // Reads a document into the table, replacing it or appending to it; false when it could not.
    std::function<bool(AnalysisTable& table, const std::filesystem::path& file, bool append)> read_document;
    // With several files, after each one: the work so far is put in safety (the auto-save).
    std::function<void()> after_file;
};

struct BatchResult {
    int files_imported = 0;
    int files_failed = 0;
    bool stopped = false;  // the user stopped the batch or declined the first file
    // With several files: group k takes file k's name as legend when its own is empty.
    std::vector<std::pair<int, std::string>> file_legends;
    // A single workbook without a heading row on the chosen sheet: the sheet must be chosen by hand.
    std::optional<std::filesystem::path> choose_sheet_for;
    std::vector<std::string> sheet_names;
    std::string site_title;
    int heading_line = 0;  // where the headings of the last file imported were found (0: none)
    std::vector<std::string> group_legends;
    bool keep_groups_ticked = false;
    std::vector<std::string> messages;  // the reasons of the files that failed, each naming its file
    // Files imported without a last line cut in the middle: what the user was told of each.
    std::vector<std::string> incomplete;
};

// The import of files i = 1..n of a selection; see the file comment.
BatchResult import_files(AnalysisTable& table, std::vector<std::filesystem::path> files, const ImportOptions& options,
                         ImportServices& services, SpreadsheetPort& spreadsheet, const ImportHooks& hooks = {});

// A text file opened as a document (the document reader's fallback): its analyses replace the
// table without a question; the import log is started with it and shown when it holds problems.
ImportResult import_text_as_document(AnalysisTable& table, const std::filesystem::path& file,
                                     const ImportOptions& options, ImportServices& services);

// The kind of input a file name names, by its extension in any case (".txt", ".csv" and ".tsv"
// are text; ".xls", ".xlsx", ".ods"... workbooks).
enum class InputKind { workbook, text, document, prn, other };
InputKind input_kind(const std::filesystem::path& file);

}  // namespace quelvane
