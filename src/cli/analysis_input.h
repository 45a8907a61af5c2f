#pragma once
// What the import, compute and draw commands share: the engine set up as the desktop program sets it
// up (catalogue, species, constants), analyses read from any supported file, and the result
// written as tab-separated text or as a document.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "chemistry/calculation_options.h"
#include "chemistry/constants_table.h"
#include "chemistry/species_table.h"
#include "exchange/document_state.h"
#include "exchange/import_files.h"
#include "exchange/unattended_import.h"
#include "workspace/app_paths.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"

namespace quelvane::cli {

// The command line leaves the desktop's clipboard alone.
struct NoClipboard : Clipboard {
    void set_text(std::string_view) override {}
    std::string text() override { return {}; }
};

// One run's engine objects. Nobody answers questions: each takes the answer that lets the work
// go on, and is printed on standard error.
class AnalysisSession {
public:
    AnalysisSession();

    // Reads the PHREEQC database instead of the built-in fallback constants; false (with a
    // message) when it cannot be read.
    bool use_database(const std::filesystem::path& wateq4f);
    CalculationOptions& options() { return options_; }

    // Reads the files into the document, concatenated as the multi-file import does, each import
    // ending with the calculation pass. With `exact_text_tables`, a .txt/.tsv table (not a
    // laboratory's file with its unit line) is read with every column kept as it stands instead of
    // being imported.
    // Returns the number of files read; messages go to standard error.
    int load(const std::vector<std::filesystem::path>& files, const ImportOptions& import, bool exact_text_tables);
    void calculate();

    // Writes .qvl as a document, anything else as tab-separated text; an error text, or empty.
    std::string write(const std::filesystem::path& output);

    const AnalysisTable& table() const { return contents_.table; }
    // What the inputs gave: the table, and a document's groups and diagram settings.
    DocumentContents& contents() { return contents_; }
    const SpeciesTable& species() const { return species_; }
    const MessageCatalogue& messages() const { return messages_; }
    Dialogs& dialogs() { return dialogs_; }
    const std::filesystem::path& application_directory() const { return paths_.application_directory(); }
    int rows_computed() const { return rows_computed_; }
    const std::string& summary() const { return summary_; }

private:
    bool load_exact_text(const std::filesystem::path& file);

    AppPaths paths_;
    StreamDialogs dialogs_;
    MessageCatalogue messages_;
    SpeciesTable species_;
    ConstantsTable constants_;
    CalculationOptions options_;
    DocumentContents contents_;
    int rows_computed_ = 0;
    std::string summary_;
};

std::string lower_extension(const std::filesystem::path& path);

// The catalogue of the command line: the French texts the desktop program starts with, from the
// language file beside the executable.
MessageCatalogue command_line_catalogue(const AppPaths& paths, Dialogs* dialogs);

// A laboratory's text file, whose first line gives the unit of its values ("#unit=mg/L"): it is
// imported, never read as a table as it stands (that line would become its headings).
bool starts_with_unit_line(const std::filesystem::path& file);

}  // namespace quelvane::cli
