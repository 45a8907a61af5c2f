/*
 * Turns the analysis table into tab-separated lines. export_table_text builds one Exporter per
 * call. Its constructor finds the specially treated columns by heading and decides whether the R
 * row-index layout applies. run then plans the output columns from the chosen content, writes an
 * optional heading line, and writes one data line per analysis row, counting repeated index
 * values. Cells may hold several '|'-separated fields and several tab-separated parts: ion cells
 * give the field of the chosen value kind, and other cells give a field spread over their parts.
 * The free functions after it write the exchange file, shorten its caption and build clipboard
 * text.
 */
#include "exchange/table_export.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <unordered_set>

#include "chemistry/species_table.h"
#include "workspace/analysis_table.h"
#include "workspace/message_catalogue.h"
#include "workspace/cell_text.h"
#include "workspace/groups.h"
#include "workspace/text_file.h"

namespace quelvane {

namespace {

// The balance-checking template: identity and field columns, then its fifteen ions.
constexpr std::array<std::string_view, 8> balance_leading = {"Nom", "Libellé", "Date", "T°C",
                                                             "pH",  "c25°C",   "O2",   "c25Lab"};
// The list is tab-separated for split_tabs, and the signs are stripped before lookup, so "SO4--"
// is searched as "SO4".
constexpr std::string_view balance_ion_list =
    "HCO3-\tF-\tCl-\tNO2-\tBr-\tNO3-\tPO4--\tSO4--\tNa+\tNH4+\tK+\tMg++\tCa++\tTOC\tSiO2";
// The tritium age cell holds the piston and the exponential ages; the second gets this heading.
constexpr std::string_view second_age_heading = "age3H exp";

// Splits on every tab and keeps empty parts: "a\t\tb" gives three parts and an empty text gives
// one empty part, so the part count is always the tab count plus one.
std::vector<std::string> split_tabs(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto tab = text.find('\t', start);
        // With no tab left, npos as the length takes the rest of the text.
        parts.emplace_back(text.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) return parts;
        start = tab + 1;
    }
}

// Only ASCII letters are raised; UTF-8 accented bytes stay as they are, so "é" and "É" still
// compare as different.
std::string upper_ascii(std::string_view text) {
    std::string out(text);
    for (auto& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// A field of a cell; an empty cell has none (never the lookup's marker text).
std::string cell_field(std::string_view cell, int k) {
    if (trim(cell).empty()) return {};
    return field(cell, k);
}

// Counts the '|'-separated fields holding something other than blanks: "1.2 | 3" gives 2, " | "
// gives 0 and "a||b" gives 2.
int field_count(std::string_view cell) {
    int count = 0;
    bool in_field = false;
    for (char c : cell) {
        if (c == '|') in_field = false;
        else if (!in_field && c != ' ') {
            in_field = true;
            ++count;
        }
    }
    return count;
}

// Where the columns that get special treatment are, found by heading once per export.
struct Columns {
    // Each member is the column index of its heading, negative when the table lacks that heading.
    int n, nom, libelle, date, groupe, ion_first, ion_last, tds, c14, c13, ryznar, age;

    explicit Columns(const AnalysisTable& t)
        : n(t.column_of("n")), nom(t.column_of("Nom")), libelle(t.column_of("Libellé")), date(t.column_of("Date")),
          groupe(t.column_of("Groupe")), ion_first(t.column_of("Ca")), ion_last(t.column_of("SiO2")),
          tds(t.column_of("TDS")), c14(t.column_of("C14calc")), c13(t.column_of("C13calc")),
          ryznar(t.column_of(ryznar_heading())), age(t.column_of("age3H")) {}

    // Ion columns are the contiguous span from "Ca" to "SiO2"; without "Ca", no column is an ion.
    bool is_ion(int c) const { return ion_first >= 0 && c >= ion_first && c <= ion_last; }
    // A missing identity heading gives a negative index, which no real column matches.
    bool is_identity(int c) const { return c == n || c == nom || c == libelle || c == date; }
};

// How a non-ion cell is read. Selection and balance take each cell's first field, while grid takes
// the value-kind field and honours the R index and group legends.
enum class Family { selection, grid, balance };

Family family_of(ExportContent content) {
    switch (content) {
    case ExportContent::selection:
    case ExportContent::selection_with_name: return Family::selection;
    case ExportContent::balance_with_headings:
    case ExportContent::balance_without_headings: return Family::balance;
    default: return Family::grid;
    }
}

// One column of the output: a table column, the row index of R format a, or a template ion
// missing from the table.
struct OutColumn {
    // Table column, or -1 for a template ion the table lacks, whose name is kept in missing.
    int column = -1;
    // True for the R row-name column, which is filled from index_of rather than from a cell.
    bool index = false;
    std::string missing;

    static OutColumn of(int column, bool index = false) { return {column, index, {}}; }
};

class Exporter {
public:
    // row_index_ reads family_, which is declared, and so initialized, before it. The index layout
    // applies only to R format a with a grid content.
    Exporter(const AnalysisTable& table, const Grid& group_table, const SpeciesTable& species,
             const ExportSettings& settings, ExportTarget target)
        : table_(table), groups_(group_table), species_(species), s_(settings), target_(target), at_(table),
          family_(family_of(settings.content)),
          row_index_(target == ExportTarget::r && settings.r_format == RFormat::a && family_ == Family::grid) {}

    // Data rows run from 1 to analysis_count, since row 0 holds the headings. A selection is
    // clamped to that range, so an inverted or out-of-range rectangle gives no data lines.
    ExportText run() {
        plan_columns();
        ExportText out;
        if (heading_line_wanted()) out.lines.push_back(heading_line());
        int first = 1, last = table_.analysis_count();
        if (family_ == Family::selection) {
            first = std::max(first, s_.selection.first_row);
            last = std::min(last, s_.selection.last_row);
        }
        std::unordered_set<std::string> indexes;
        for (int r = first; r <= last; ++r) {
            if (row_index_) {
                // Each repeat counts once: rows indexed "A", "a" and "A" give duplicates = 2.
                if (!indexes.insert(upper_ascii(index_of(r))).second) ++out.duplicates;
            }
            out.lines.push_back(data_line(r));
        }
        return out;
    }

private:
    // Fills columns_ once before any line is written; heading_line and data_line both walk it, so
    // headings and values stay aligned.
    void plan_columns() {
        std::vector<int> chosen;
        switch (s_.content) {
        case ExportContent::selection:
        case ExportContent::selection_with_name: {
            // n and Nom come before the selected columns and are dropped later if the table lacks
            // them.
            if (s_.content == ExportContent::selection_with_name) chosen = {at_.n, at_.nom};
            // The rectangle is clamped to the table; last_column defaults to -1, so an unset
            // selection chooses no column.
            const int first = std::max(0, s_.selection.first_column);
            const int last = std::min(table_.column_count() - 1, s_.selection.last_column);
            for (int c = first; c <= last; ++c) chosen.push_back(c);
            break;
        }
        case ExportContent::main_columns: chosen = main_export_columns(table_); break;
        case ExportContent::whole_table:
            for (int c = 0; c < table_.column_count(); ++c) chosen.push_back(c);
            break;
        // Out-of-range marks are dropped, then the list is sorted and deduplicated, so the output
        // follows table order whatever the marking order.
        case ExportContent::marked_columns:
            for (int c : s_.marked) {
                if (c >= 0 && c < table_.column_count()) chosen.push_back(c);
            }
            std::sort(chosen.begin(), chosen.end());
            chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
            break;
        case ExportContent::balance_with_headings:
        case ExportContent::balance_without_headings:
            // Leading headings the table lacks stay as -1 columns, so the template's layout never
            // shifts; they are written as problem cells.
            for (auto heading : balance_leading) chosen.push_back(table_.column_of(heading));
            for (auto ion : split_tabs(balance_ion_list)) {
                std::erase_if(ion, [](char c) { return c == '+' || c == '-'; });
                const int c = table_.column_of(ion);
                if (c < 0) columns_.push_back({-1, false, ion});
                else columns_.push_back(OutColumn::of(c));
            }
            std::vector<OutColumn> leading;
            for (int c : chosen) leading.push_back(OutColumn::of(c));
            // The leading columns go in front of the already planned ions, giving the template's
            // order. Balance exports return here and never take the R index layout.
            columns_.insert(columns_.begin(), leading.begin(), leading.end());
            return;
        }
        // R format a: the index column comes first, and the identity columns are left out because
        // the index is built from them.
        if (row_index_) {
            columns_.push_back(OutColumn::of(at_.nom, true));
            for (int c : chosen) {
                if (!at_.is_identity(c)) columns_.push_back(OutColumn::of(c));
            }
            return;
        }
        // Other contents drop absent (negative) columns, such as an n or Nom the table lacks.
        for (int c : chosen) {
            if (c >= 0) columns_.push_back(OutColumn::of(c));
        }
    }

    // A plain selection never has a heading line and a selection with name always has one. The
    // balance contents decide by their kind, and every other content follows without_headings.
    bool heading_line_wanted() const {
        switch (s_.content) {
        case ExportContent::selection: return false;
        case ExportContent::selection_with_name: return true;
        case ExportContent::balance_with_headings: return true;
        case ExportContent::balance_without_headings: return false;
        default: return !s_.without_headings;
        }
    }

    // Output columns a table column spreads over: its heading's tabs plus one, and at least 2 for
    // age3H. A heading "a\tb" gives 2.
    int parts_of(int column) const {
        const auto& heading = table_.cell(column, 0);
        const int tabs = static_cast<int>(std::count(heading.begin(), heading.end(), '\t'));
        return std::max(tabs + 1, column == at_.age ? 2 : 1);
    }

    std::string heading_line() const {
        std::vector<std::string> cells;
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const OutColumn& out = columns_[i];
            // The R row names have no heading: that line has one cell fewer than the data lines.
            if (out.index) continue;
            if (out.column < 0) {
                cells.push_back("problème <" + out.missing + ">");
                continue;
            }
            const std::string_view heading = table_.cell(out.column, 0);
            // Ion headings get their unit, and for R the label's blanks become underscores, so
            // "Ca[coef activité]" becomes "Ca[coef_activité]". The mg-and-meq kind adds a meq
            // heading to match the two values ion_values gives.
            if (at_.is_ion(out.column)) {
                auto labelled = unit_label(s_.value_kind, trim(heading));
                if (target_ == ExportTarget::r) std::replace(labelled.begin(), labelled.end(), ' ', '_');
                cells.push_back(std::move(labelled));
                if (s_.value_kind == value_mg_and_meq) cells.push_back(std::string(trim(heading)) + "[meq/L]");
                continue;
            }
            auto parts = split_tabs(heading);
            // age3H keeps only its first heading part, and resize pads up to parts_of with
            // second_age_heading: "age3H" gives "age3H" and "age3H exp".
            if (out.column == at_.age) parts.resize(1);
            parts.resize(static_cast<std::size_t>(parts_of(out.column)), std::string(second_age_heading));
            for (auto& part : parts) cells.push_back(std::move(part));
        }
        // R cleaning runs last, after unit labels and padding, so it reaches every heading cell.
        for (auto& cell : cells) cell = target_ == ExportTarget::r ? r_text(cell) : cell;
        return join(cells);
    }

    // Joins the trimmed identity cells with linking: with nom_n and "_", Nom "P1" and n "7" give
    // "P1_7".
    std::string index_of(int row) const {
        const auto cell = [&](int c) { return std::string(trim(table_.cell(c, row))); };
        const std::string& link = s_.linking;
        switch (s_.unique_index) {
        case UniqueIndex::nom: return cell(at_.nom);
        case UniqueIndex::nom_date: return cell(at_.nom) + link + cell(at_.date);
        case UniqueIndex::nom_libelle: return cell(at_.nom) + link + cell(at_.libelle);
        case UniqueIndex::nom_n: return cell(at_.nom) + link + cell(at_.n);
        case UniqueIndex::n_nom: return cell(at_.n) + link + cell(at_.nom);
        case UniqueIndex::n: return cell(at_.n);
        case UniqueIndex::libelle: return cell(at_.libelle);
        }
        // Reached only for a value outside the listed ones.
        return {};
    }

    // Gives two values (fields 1 and 2) for the mg-and-meq kind, and one otherwise; this must
    // match the ion heading cells.
    std::vector<std::string> ion_values(int column, int row) const {
        const std::string_view cell = table_.cell(column, row);
        if (s_.value_kind == value_mg_and_meq) return {cell_field(cell, 1), cell_field(cell, 2)};
        if (s_.value_kind == value_mmol) {
            const auto mg = cell_field(cell, 1);
            // mmol/L is field 1 (mg/L) divided by the molar mass found from the trimmed heading,
            // formatted by fixed_text. An empty field, or a mass that is not above zero (NaN
            // included), gives an empty value.
            const double mass = species_.molar_mass(species_.indice_espece(trim(table_.cell(column, 0))));
            if (mg.empty() || !(mass > 0)) return {std::string()};
            return {fixed_text(5, 5, to_number(mg) / mass)};
        }
        // Kinds 1 to 5 read the field of that number directly.
        return {cell_field(cell, s_.value_kind)};
    }

    // Grid contents show group legends instead of numbers when asked, and a group of 0 or less
    // gives an empty cell. They take the value-kind field only when the cell has that many fields,
    // else field 1. Selection and balance always take field 1.
    std::string plain_value(int column, int row) const {
        const std::string_view cell = table_.cell(column, row);
        if (family_ == Family::grid) {
            if (s_.group_legends && column == at_.groupe) {
                const int group = group_number(cell);
                return group > 0 ? group_legend(groups_, group) : std::string();
            }
            if (field_count(cell) >= s_.value_kind) return cell_field(cell, s_.value_kind);
        }
        return cell_field(cell, 1);
    }

    // Whether an empty cell of this column is written as the missing-value text (R).
    bool missing_applies(int column) const {
        // Selections use the missing text in every non-ion column. Other contents use it in ion
        // columns and in columns from TDS on, except C14calc, C13calc and the Ryznar column.
        if (family_ == Family::selection) return !at_.is_ion(column);
        const bool exempt = column == at_.c14 || column == at_.c13 || column == at_.ryznar;
        return !exempt && (at_.is_ion(column) || (at_.tds >= 0 && column >= at_.tds));
    }

    std::string data_line(int row) const {
        std::vector<std::string> cells;
        for (const OutColumn& out : columns_) {
            if (out.index) {
                cells.push_back(r_text(index_of(row)));
                continue;
            }
            if (out.column < 0) {
                cells.push_back("problème <" + out.missing + ">");
                continue;
            }
            std::vector<std::string> values;
            if (at_.is_ion(out.column)) {
                values = ion_values(out.column, row);
            } else {
                // Multi-part cells always give all their parts, so the columns after them stay in place.
                values = split_tabs(plain_value(out.column, row));
                const auto parts = static_cast<std::size_t>(parts_of(out.column));
                // Extra parts are folded into the last kept part with a blank, so "a", "b", "c" in
                // a two-part column become "a" and "b c". Too few parts are padded with empty
                // texts.
                while (values.size() > parts) {
                    values[values.size() - 2] += ' ' + values.back();
                    values.pop_back();
                }
                values.resize(parts);
                // The parts' blanks only line them up in the grid.
                for (auto& part : values) part = std::string(trim(part));
            }
            // Every value, ion or plain, passes through value_text for the target's decimal and
            // missing-value rules.
            for (auto& value : values) cells.push_back(value_text(std::move(value), out.column));
        }
        std::string line = join(cells);
        // A line with a single empty cell, or with no cells, becomes the missing text.
        if (target_ == ExportTarget::r && line.empty()) line = s_.missing_text;
        return line;
    }

    std::string value_text(std::string value, int column) const {
        // Only texts is_number accepts get the panel's separator: with ',', "3.5" becomes "3,5".
        if (target_ == ExportTarget::spreadsheet) {
            if (is_number(value)) {
                for (auto& c : value) {
                    if (c == '.' || c == ',') c = s_.decimal_separator;
                }
            }
            return value;
        }
        // For R, the value is cleaned first and decimal commas become points in numbers. Then,
        // where the missing text applies, an empty value becomes exactly missing_text, and so
        // (outside selections) does one equal to it ignoring case: "na" becomes "NA".
        value = r_text(value);
        if (is_number(value)) std::replace(value.begin(), value.end(), ',', '.');
        if (missing_applies(column)) {
            const bool empty = value.empty();
            const bool named_missing = family_ != Family::selection && upper_ascii(value) == upper_ascii(s_.missing_text);
            if (empty || named_missing) value = s_.missing_text;
        }
        return value;
    }

    // R reads quotes and angle brackets as syntax: they become blanks, and each cell is trimmed
    // (trimming the whole line instead would drop the tabs of empty leading cells).
    static std::string r_text(std::string text) {
        for (auto& c : text) {
            if (c == '\'' || c == '<' || c == '>') c = ' ';
        }
        return std::string(trim(text));
    }

    // Tabs go only between cells, so trailing empty cells keep their tabs and an empty list gives
    // an empty line.
    static std::string join(const std::vector<std::string>& cells) {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i) line += '\t';
            line += cells[i];
        }
        return line;
    }

    const AnalysisTable& table_;
    const Grid& groups_;
    const SpeciesTable& species_;
    const ExportSettings& s_;
    ExportTarget target_;
    Columns at_;
    Family family_;
    bool row_index_;
    // Planned once by plan_columns, then read by both heading_line and data_line.
    std::vector<OutColumn> columns_;
};

}  // namespace

// Each call builds a fresh Exporter, so no state carries from one export to the next.
ExportText export_table_text(const AnalysisTable& table, const Grid& group_table, const SpeciesTable& species,
                             const ExportSettings& settings, ExportTarget target) {
    return Exporter(table, group_table, species, settings, target).run();
}

// Collects the first three columns, the spans Ca..SiO2 and TDS..Débit when both ends exist, and
// the named Is and pCO2 columns found. Sorting and deduplication make overlaps appear once.
std::vector<int> main_export_columns(const AnalysisTable& table) {
    std::vector<int> columns;
    for (int c = 0; c < std::min(3, table.column_count()); ++c) columns.push_back(c);
    const auto range = [&](std::string_view from, std::string_view to) {
        const int first = table.column_of(from), last = table.column_of(to);
        // A span with either end absent adds nothing, and so does one whose end precedes its
        // start.
        if (first < 0 || last < 0) return;
        for (int c = first; c <= last; ++c) columns.push_back(c);
    };
    range("Ca", "SiO2");
    range("TDS", "Débit");
    for (auto heading : {"IsCalcite", "IsAragonite", "IsDolomite", "IsGypse", "pCO2 éq.[atm]"}) {
        if (const int c = table.column_of(heading); c >= 0) columns.push_back(c);
    }
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    return columns;
}

// changed is true when Nom is present but unmarked, or when any of n, Libellé or Date was marked.
// std::erase removes every copy of such a mark, and Nom is appended before sorting.
bool force_index_marks(const AnalysisTable& table, std::vector<int>& marked) {
    const auto is_marked = [&](int c) { return std::find(marked.begin(), marked.end(), c) != marked.end(); };
    const int nom = table.column_of("Nom");
    bool changed = nom >= 0 && !is_marked(nom);
    for (auto heading : {"n", "Libellé", "Date"}) {
        const int c = table.column_of(heading);
        if (c >= 0 && is_marked(c)) {
            changed = true;
            std::erase(marked, c);
        }
    }
    if (nom >= 0 && !is_marked(nom)) {
        marked.push_back(nom);
        std::sort(marked.begin(), marked.end());
    }
    return changed;
}

std::string unit_label(int value_kind, std::string_view heading) {
    static constexpr std::array<std::string_view, 7> units = {
        "mg/L", "meq/L", "coef activité", "activité (mmol/L)", "F.C.", "mg/L", "mmol/L"};
    // Kinds outside 1..7 are clamped: 0 reads as mg/L and 9 as mmol/L.
    const int kind = std::clamp(value_kind, 1, 7);
    std::string_view unit = units[static_cast<std::size_t>(kind - 1)];
    if (kind == value_meq && heading == "SiO2") unit = "mmol/L";  // silica carries no charge
    return std::string(heading) + "[" + std::string(unit) + "]";
}

ExchangeFileResult write_exchange_file(const std::filesystem::path& folder, const std::filesystem::path& app_dir,
                                       const std::vector<std::string>& lines, const MessageCatalogue& messages) {
    constexpr int cannot_open = 1228, trying = 1298;
    ExchangeFileResult result;
    const auto attempt = [&](const std::filesystem::path& path) {
        // errno is cleared so that the number reported belongs to this write.
        errno = 0;
        if (write_text_lines(path, lines)) {
            result.written = true;
            result.path = path;
            return true;
        }
        result.messages.push_back(messages.message(cannot_open) + path.string() + ">\nerr=" + std::to_string(errno));
        return false;
    };
    // The folder is tried first, and only its failure leads to the application directory, after a
    // message naming it. If both fail, written stays false with one message per failure.
    if (attempt(folder / exchange_file_name)) return result;
    const auto fallback = app_dir / exchange_file_name;
    result.messages.push_back(messages.message(trying) + " " + fallback.string());
    attempt(fallback);
    return result;
}

std::string exchange_file_caption(const std::filesystem::path& folder) {
    std::string text = folder.string();
    // A trailing slash is dropped unless the path has 4 bytes or fewer, so a root "/" keeps it.
    if (text.size() > 4 && text.back() == '/') text.pop_back();
    // Cut on characters, not bytes, so an accent is never split.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // starts holds the byte offset of each UTF-8 character; bytes of the form 10xxxxxx
        // continue a character and are skipped.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    // From 51 characters on, the caption keeps the first three characters, "..." and the last 41:
    // a 60-character folder shows as 47 characters before the file name.
    if (starts.size() >= 51) text = text.substr(0, starts[3]) + "..." + text.substr(starts[starts.size() - 41]);
    return text + "/" + std::string(exchange_file_name);
}

std::vector<std::string> column_copy_lines(const AnalysisTable& table, int column) {
    std::vector<std::string> lines;
    // An out-of-range column gives no lines; row 0, the heading, is included.
    if (column < 0 || column >= table.column_count()) return lines;
    for (int r = 0; r < table.row_count(); ++r) lines.emplace_back(trim(table.cell(column, r)));
    return lines;
}

std::string clipboard_text(const std::vector<std::string>& lines) {
    std::string text;
    // Every line, the last included, ends in CR LF; no lines give an empty text.
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace quelvane
