/*
 * Sets up one command-line run the way the desktop program starts: the French message catalogue,
 * the built-in constants, and an empty document. Files reach the document along two roads inside
 * load. A .txt/.tsv table without a unit line can go through load_exact_text; every other file
 * goes through the unattended import, whose read_document hook merges each file. Both roads
 * replace an empty table or append to a filled one, then call calculate, which reruns the pass
 * over the whole table and refreshes rows_computed_ and summary_. use_database swaps the constants
 * only after every check passes, and write chooses the output format by extension.
 */
#include "cli/analysis_input.h"

#include <cctype>
#include <fstream>
#include <iostream>

#include "chemistry/calculation_pass.h"
#include "exchange/document_files.h"
#include "exchange/import_rows.h"
#include "workspace/table_text.h"
#include "workspace/text_file.h"

namespace quelvane::cli {

// Lowercases byte by byte. The cast to unsigned char keeps std::tolower defined for bytes above
// 127. Example: "Data.TSV" gives ".tsv". A path without an extension gives an empty string.
std::string lower_extension(const std::filesystem::path& path) {
    auto extension = path.extension().string();
    for (auto& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

bool starts_with_unit_line(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    // Blank and whitespace-only lines are skipped, so the first line with text decides. An
    // unreadable or empty file ends the loop at once and gives false.
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        // compare fails on a line shorter than the six characters, so "#unit" alone gives false,
        // while "  #unit=mg/L" gives true.
        return line.compare(first, 6, "#unit=") == 0;
    }
    return false;
}

MessageCatalogue command_line_catalogue(const AppPaths& paths, Dialogs* dialogs) {
    MessageCatalogue messages;
    select_language(messages, french_language_file,
                    [&paths](std::string_view name) {
                        // A name that find_file cannot locate still yields a path beside the
                        // executable, so select_language always receives a path.
                        return paths.find_file(name).value_or(paths.application_directory() / std::string(name));
                    },
                    dialogs);
    return messages;
}

AnalysisSession::AnalysisSession()
    : paths_(current_executable()), dialogs_(std::cerr, 'O'), messages_(command_line_catalogue(paths_, &dialogs_)) {
    // As on a machine without the PHREEQC database: the built-in rows.
    constants_.add_fallback_rows();
}

bool AnalysisSession::use_database(const std::filesystem::path& wateq4f) {
    // The database is read into a local table. A failed read or check therefore leaves the current
    // constants in force.
    ConstantsTable constants;
    if (!constants.lire_wateq4f(wateq4f)) {
        std::cerr << "cannot read the database " << wateq4f.string() << '\n';
        return false;
    }
    // Without one of its constants the pass would take log K = 0 and print wrong indices.
    if (constants.row_count() <= 4) {
        std::cerr << wateq4f.string() << " is not a WATEQ4F database: no constant could be read from it\n";
        return false;
    }
    // Every missing name is printed on one line before refusing, not just the first one.
    if (const auto missing = constants.missing_pass_constants(); !missing.empty()) {
        std::cerr << wateq4f.string() << " lacks constants the calculation needs:";
        for (const auto name : missing) std::cerr << ' ' << name;
        std::cerr << '\n';
        return false;
    }
    constants_ = std::move(constants);
    return true;
}

void AnalysisSession::calculate() {
    // The pass covers the whole table. A later load therefore also recomputes the analyses that
    // were already loaded.
    const auto summary = recalcule(contents_.table, species_, constants_, options_, {nullptr, &dialogs_, &messages_});
    rows_computed_ = summary.rows_computed;
    // The two labels are joined with a semicolon. compute prints this string right after "analyses
    // computed;".
    summary_ = summary.balance_label + ";" + summary.deviation_label;
}

bool AnalysisSession::load_exact_text(const std::filesystem::path& file) {
    AnalysisTable read;
    if (const auto error = read_table_file(file, read); !error.empty()) {
        std::cerr << error << '\n';
        return false;
    }
    // The first table read replaces the empty one outright; later tables are appended to it. A
    // failed append returns false without running the pass.
    if (contents_.table.analysis_count() == 0) contents_.table = std::move(read);
    else if (!append_analyses(contents_.table, read, 0, true)) return false;
    calculate();
    return true;
}

int AnalysisSession::load(const std::vector<std::filesystem::path>& files, const ImportOptions& import,
                          bool exact_text_tables) {
    int loaded = 0;
    std::vector<std::filesystem::path> to_import;
    for (const auto& file : files) {
        const auto extension = lower_extension(file);
        // A .txt/.tsv file that starts with a unit line is always imported. With exact_text_tables
        // false, every file is imported.
        const bool table_text = (extension == ".txt" || extension == ".tsv") && !starts_with_unit_line(file);
        // The bool converts to 1 or 0, so only files read in full are counted.
        if (exact_text_tables && table_text) loaded += load_exact_text(file);
        else to_import.push_back(file);
    }
    // When every file was a plain table, the import machinery is never set up.
    if (to_import.empty()) return loaded;

    UnattendedImport setup{paths_.application_directory(), messages_, species_, [this] { calculate(); }, {}};
    // Without append, the whole contents_ is replaced, carrying the document's groups and settings
    // along. With append, only the new file's table rows are added to `into`.
    setup.hooks.read_document = [this](AnalysisTable& into, const std::filesystem::path& file, bool append) {
        DocumentContents read;
        if (const auto error = read_document_file(file, read, messages_); !error.empty()) {
            std::cerr << error << '\n';
            return false;
        }
        if (!append) contents_ = std::move(read);
        else if (!append_analyses(into, read.table, 0, true)) return false;
        calculate();
        return true;
    };
    const auto batch = import_files_unattended(contents_.table, to_import, import, setup, std::cerr);
    for (const auto& message : batch.messages) std::cerr << "not read: " << message << '\n';
    // A file that ended in the middle of a line gave less than it held: not read, for a script.
    return loaded + batch.files_imported - static_cast<int>(batch.incomplete.size());
}

std::string AnalysisSession::write(const std::filesystem::path& output) {
    // The check is case-insensitive, so ".QVL" is also written as a document. An empty return
    // string means success.
    if (lower_extension(output) == ".qvl") return write_document_file(output, contents_);
    if (!write_table_text(output, contents_.table)) return "cannot write " + output.string();
    return {};
}

}  // namespace quelvane::cli
