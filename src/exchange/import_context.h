#pragma once
// What every importer needs: the user's choices for this import, and the ports, lists and
// folders of the running application.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chemistry/species_table.h"
#include "exchange/heading_synonyms.h"
#include "exchange/import_log.h"

namespace quelvane {

class Dialogs;
class Progress;
class Processes;
class MessageCatalogue;
class AnalysisTable;

// The choices of the PRN panel.
struct PrnOptions {
    enum class Reading { samples_only, samples_and_standards };
    enum class Calculation { with_dilution, without_dilution_precision, without_dilution_mechanical };
    Reading reading = Reading::samples_only;
    Calculation calculation = Calculation::with_dilution;
    bool dilutions_at_end = false;     // "dilutions en fin de fichier"
    bool absorbance = false;           // "Absorbance (plus mg/L)"
    std::string dilution_separator = " x";
    std::string global_dilution = "1";
};

// The choices of the sheet choice window (or of the command line).
struct ImportOptions {
    ImportUnit unit = ImportUnit::mg_per_l;
    int sheet = 1;                 // from 1
    std::string filter;            // "FV" keeps names beginning with FV, "-FV" drops them
    std::string from_text;         // "du n°": first sample row under the headings (empty: 1)
    std::string to_text;           // "au n°": last sample row (empty: no limit)
    bool keep_group_when_ion_missing = false;  // the group-keeping menu item
    int far_column = 50;           // setting "n_col_lointaine"
    PrnOptions prn;                // print files of the absorption instrument
};

struct ImportServices {
    Dialogs& dialogs;
    Progress& progress;
    Processes& processes;
    const MessageCatalogue& messages;
    const SpeciesTable& species;
    Correspondence correspondence;
    std::filesystem::path working_dir;  // where working copies and the log go
    std::filesystem::path desktop_dir;  // the fallback for working copies
    ImportLog log;
    // The calculation pass that ends every successful import.
    std::function<void()> calculation_pass;
};

enum class ImportStatus {
    imported,     // the table holds the file's analyses
    nothing,      // the file held no analysis; the table is as it was
    refused,      // too many analyses, unreadable file...: the table is as it was
    aborted,      // the user stopped the import: the table is as it was
    choose_sheet  // no heading row on the sheet: the user must choose the sheet by hand
};

struct ImportResult {
    ImportStatus status = ImportStatus::nothing;
    int analyses = 0;
    std::string site_title;
    int heading_line = 0;  // the line of the file (or row of the sheet) holding the headings, from 1
    std::string message;  // the reason shown to the user when nothing was imported
    // Imported, but the file ended in the middle of a line that was left out: what the user
    // was shown about it. A script must not take such a table for the whole file.
    std::string incomplete;
    // Legends of groups 1 to 30 found under the samples of a workbook (empty: none given).
    std::vector<std::string> group_legends;
    // The user asked, for this large import, to keep the groups of incomplete samples: the
    // group-keeping menu item is to be ticked.
    bool keep_groups_ticked = false;
    // The file gave the groups itself (a text file's "Groupe" column).
    bool group_column_found = false;
};

inline ImportResult not_imported(ImportStatus status, std::string message = {}) {
    ImportResult result;
    result.status = status;
    result.message = std::move(message);
    return result;
}

// The desktop folder of the user (working copies go there when the working folder fails).
std::filesystem::path user_desktop_directory();

// Copies `source` to `name` in the working folder, else on the desktop; a stale copy is removed
// first. Nothing when neither folder takes the copy.
std::optional<std::filesystem::path> make_working_copy(const std::filesystem::path& source, std::string_view name,
                                                       const ImportServices& services);

}  // namespace quelvane
