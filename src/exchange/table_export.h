#pragma once
// The analysis table as tab-separated text for a spreadsheet, for R or for the balance-checking
// template: the content of the export panel (selected cells, chosen columns, the whole table, the
// template's columns), with the ion cells giving the field of the chosen value kind. The text goes
// to the exchange file `presse_papier.txt` and to the clipboard.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quelvane {

class AnalysisTable;
class Grid;
class MessageCatalogue;
class SpeciesTable;

inline constexpr std::string_view exchange_file_name = "presse_papier.txt";

enum class ExportContent {
    selection,                 // the selected rectangle, no heading line
    selection_with_name,       // the same after "n" and "Nom", with a heading line
    main_columns,              // pH ... Ca ... SiO2, hardness, saturation indices
    whole_table,
    marked_columns,            // the columns marked in the column grid
    balance_with_headings,     // the columns of the balance-checking template
    balance_without_headings,
};
enum class ExportTarget { spreadsheet, r };
// R layouts: a for row-named tables (the first column a unique index without heading), b and c
// with every heading (c shows the group legends instead of their numbers).
enum class RFormat { a, b, c };
enum class UniqueIndex { nom, nom_date, nom_libelle, nom_n, n_nom, n, libelle };

// Ion value kinds (fields of the ion cells): 1 mg/L, 2 meq/L, 3 activity coefficient,
// 4 activity in mmol/L, 5 concentration factor, 6 mg/L and meq/L, 7 mmol/L.
inline constexpr int value_mg = 1, value_meq = 2, value_mg_and_meq = 6, value_mmol = 7;

// The rectangle of table cells an export of the selection takes.
struct ExportRange {
    int first_column = 0, last_column = -1, first_row = 1, last_row = 0;  // inclusive
};

struct ExportSettings {
    ExportContent content = ExportContent::selection;
    int value_kind = value_mg;
    bool without_headings = false;
    std::string missing_text = "NA";
    RFormat r_format = RFormat::b;
    UniqueIndex unique_index = UniqueIndex::nom;
    std::string linking = "_";
    bool group_legends = false;
    std::vector<int> marked;  // table columns chosen in the column grid
    ExportRange selection;     // the rectangle selected with the mouse
    char decimal_separator = '.';  // the separator in use, for spreadsheets
};

struct ExportText {
    std::vector<std::string> lines;
    int duplicates = 0;  // R format a: index values met before (compared without regard to case)
};

ExportText export_table_text(const AnalysisTable& table, const Grid& group_table, const SpeciesTable& species,
                             const ExportSettings& settings, ExportTarget target);

// The columns the "Colonnes <pH>..<Ca>..<SiO2><dureté><Is..>" content marks, in table order.
std::vector<int> main_export_columns(const AnalysisTable& table);

// R format a needs "Nom" marked and "n", "Libellé" and "Date" unmarked: sets them so and returns
// whether they were otherwise (the user is then told).
bool force_index_marks(const AnalysisTable& table, std::vector<int>& marked);

// "Ca[mg/L]": an ion heading with the unit label of the value kind.
std::string unit_label(int value_kind, std::string_view heading);

// The exchange file: written in `folder`, else (after saying why) in the application directory.
struct ExchangeFileResult {
    bool written = false;
    std::filesystem::path path;         // where it was written
    std::vector<std::string> messages;  // the failures met on the way
};
ExchangeFileResult write_exchange_file(const std::filesystem::path& folder, const std::filesystem::path& app_dir,
                                       const std::vector<std::string>& lines, const MessageCatalogue& messages);
// The exchange file's path as the panel shows it: a folder of 51 characters or more is cut to its
// first three characters, "..." and its last 41.
std::string exchange_file_caption(const std::filesystem::path& folder);

// The column copy (F8): the heading and every data cell, each trimmed, one per line.
std::vector<std::string> column_copy_lines(const AnalysisTable& table, int column);

// Lines joined for the clipboard, each ended by CR LF.
std::string clipboard_text(const std::vector<std::string>& lines);

}  // namespace quelvane
