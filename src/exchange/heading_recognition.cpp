/*
 * Matches laboratory headings to table columns for two import paths. For tab-separated text,
 * normalise_heading_line rewrites each field by trying, in turn, the table's own headings, the
 * built-in synonyms and the correspondence file. For workbooks, workbook_heading_matches tries
 * exact, unit-stripped, synonym and rule tests, while the find_ functions scan sheet cells for a
 * heading, the name cell or the site cell. WorkbookHeadingContext is shared across calls: the
 * caller supplies correspondence and row_has_libell, and rule_holds may raise conductivity_factor.
 */
#include "exchange/heading_recognition.h"

#include <algorithm>
#include <vector>

#include "workspace/cell_text.h"
#include "workspace/spreadsheet_port.h"

namespace quelvane {

namespace {

// There is always at least one field: "a\t\tb" gives "a", "" and "b", and a trailing tab gives a
// final empty field.
std::vector<std::string_view> split_tabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// Drops every occurrence of any character listed in `characters`.
std::string without(std::string_view text, std::string_view characters) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (characters.find(c) == std::string_view::npos) out.push_back(c);
    }
    return out;
}

// "Fe(II) (mg/L)" -> "Fe(II)": the text without its last bracketed group, when something stands
// before that group.
std::string_view without_trailing_unit(std::string_view text) {
    text = trim(text);
    if (text.empty() || (text.back() != ')' && text.back() != ']')) return text;
    const char closing = text.back();
    const char opening = closing == ')' ? '(' : '[';
    int depth = 0;
    // Walks back, counting nested brackets of the closing kind. In "Fe(II) (mg/L)" the last ')'
    // gives depth 1 and the '(' at index 7 brings it back to 0, leaving "Fe(II)". A group at index
    // 0 such as "(mg/L)", or unbalanced brackets, return the text unchanged.
    for (std::size_t i = text.size(); i-- > 0;) {
        if (text[i] == closing) ++depth;
        if (text[i] == opening && --depth == 0) return i > 0 ? trim(text.substr(0, i)) : text;
    }
    return text;
}

std::size_t utf8_length(std::string_view text) {
    std::size_t n = 0;
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which is the number of
    // code points.
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// t is the canonical heading, cell the possibly synonym-mapped cell text and u its reduced form.
// The rules are tried in order, and the first that holds decides.
bool rule_holds(std::string_view t, std::string_view cell, std::string_view u, WorkbookHeadingContext& context) {
    if (t == "c25°C" && (contains(u, "C.E.") || contains(u, "COND") || contains(u, "C25°C"))) {
        // This side effect stays in the shared context for later cells: a conductivity heading
        // containing "MS" sets the factor to 1000.
        if (contains(u, "MS")) context.conductivity_factor = 1000;
        return true;
    }
    if (t == "Ca" && starts_with(u, "CA") && !contains(u, "CAT")) return true;
    if (context.correspondence && context.correspondence->lists(t, cell)) return true;
    if (t == "K" && u == "K") return true;
    if (t == "HCO3" && (starts_with(u, "BICARB") || starts_with(u, "CO3H"))) return true;
    if (t == "Li+" && u == "LI") return true;
    if (t == "T°C" && starts_with(u, "T°")) return true;
    if (t == "Débit" && starts_with(u, "DEBIT")) return true;
    if (t == "TAC" && starts_with(u, "TAC")) return true;
    if (t == "SO4" && starts_with(u, "S04")) return true;
    if (t == "Na" && u == "NA") return true;
    // "SAMPLESITENAME" counts as the label column only when the heading row has no LIBELL cell.
    if (t == "Libellé" &&
        (contains(u, "LIBEL") || (starts_with(u, "SAMPLESITENAME") && !context.row_has_libell))) {
        return true;
    }
    if (t == "Date" && contains(u, "DATE")) return true;
    const auto length = utf8_length(t);
    // As a fallback, a canonical heading of 1 to 4 code points accepts any reduced cell starting
    // with its upper case; "Mg" accepts "MGTOTAL". The excluded names match only through the rules
    // above or a synonym.
    if (length >= 1 && length <= 4 && t != "K" && t != "Ca" && t != "F" && t != "Na" && t != "Al" && t != "pH" &&
        starts_with(u, upper_text(t))) {
        return true;
    }
    return false;
}

// The scan goes column by column, so a match high in a right-hand column loses to any match
// further left. Both limits are clipped to the used area.
template <class Test>
CellPosition scan_columns_then_rows(const Workbook& sheet, int last_column, int last_row, Test test) {
    const int columns = std::min(last_column, sheet.used_columns());
    const int rows = std::min(last_row, sheet.used_rows());
    for (int column = 1; column <= columns; ++column) {
        for (int row = 1; row <= rows; ++row) {
            if (test(upper_text(trim(sheet.sheet_cell(row, column))))) return {row, column};
        }
    }
    return {};
}

}  // namespace

std::string normalise_heading_line(std::string_view line, const Correspondence& correspondence,
                                   const std::vector<std::string>& table_headings) {
    std::vector<std::string> upper_headings;
    upper_headings.reserve(table_headings.size());
    for (const auto& heading : table_headings) upper_headings.push_back(upper_text(trim(heading)));
    // Comparison is case-insensitive on trimmed text but returns the table's own trimmed spelling.
    // An empty field never matches, even against an empty heading.
    const auto own_heading = [&](std::string_view text) -> std::optional<std::string> {
        const auto upper = upper_text(trim(text));
        for (std::size_t i = 0; i < upper_headings.size(); ++i) {
            if (!upper.empty() && upper == upper_headings[i]) return std::string(trim(table_headings[i]));
        }
        return std::nullopt;
    };

    std::string out;
    const auto fields = split_tabs(line);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out.push_back('\t');
        const auto field = repair_accents(without(fields[i], "\""));
        if (i == 0) {
            // The first field is never mapped; it only loses its '+' and '-' signs and surrounding
            // blanks.
            out += trim(without(field, "+-"));
            continue;
        }
        // A heading of the table itself, alone or followed by its unit, is already what it
        // means: reducing it would cut "Fe(II)" to "FE" and "HS-" to "HS".
        if (auto own = own_heading(field)) {
            out += *own;
            continue;
        }
        if (auto own = own_heading(without_trailing_unit(field))) {
            out += *own;
            continue;
        }
        // Signs are removed only here, after the own-heading checks, so "HS-" still survives as a
        // table heading.
        const auto reduced = reduced_heading(without(field, "+-"), Recogniser::text);
        if (auto synonym = builtin_synonym(reduced, Recogniser::text)) {
            out += *synonym;
        } else if (auto canonical = correspondence.canonical_for(reduced)) {
            out += *canonical;
        } else {
            out += reduced;
        }
    }
    return out;
}

std::optional<TextHeading> text_heading(std::string_view line) {
    const auto upper = upper_text(line);
    // The keys are tried in the order SAMPLE, NAME, NOM; the first one found decides even when
    // another appears earlier in the line. name_field is the count of tabs before it.
    for (const std::string_view key : {"SAMPLE", "NAME", "NOM"}) {
        const auto at = upper.find(key);
        if (at == std::string::npos) continue;
        const auto tabs = std::count(upper.begin(), upper.begin() + static_cast<std::ptrdiff_t>(at), '\t');
        return TextHeading{std::string(key), static_cast<int>(tabs)};
    }
    return std::nullopt;
}

std::optional<std::string> declared_unit(std::string_view line) {
    std::string text(line);
    for (char& c : text) {
        // "\t#unit=\tmg/L" becomes "#unit= mg/L" once trimmed, which gives "mg/L". The unit
        // comparison is case-sensitive, so "MG/L" is rejected.
        if (c == '\t' || c == ';') c = ' ';
    }
    const auto trimmed = trim(text);
    if (!starts_with(trimmed, "#unit=")) return std::nullopt;
    const auto unit = trim(trimmed.substr(6));
    if (unit == "mg/L" || unit == "meq/L" || unit == "mmol/L") return std::string(unit);
    return std::nullopt;
}

bool workbook_heading_matches(std::string_view canonical, std::string_view cell, WorkbookHeadingContext& context) {
    std::string c(trim(cell));
    if (c.empty()) return false;
    if (c == canonical) return true;
    // The table's own heading in another case or followed by its unit ("FE(II) (mg/L)", "HS- [mg/L]"):
    // the reduction below would cut it to "FE" or "HS".
    if (upper_text(without_trailing_unit(c)) == upper_text(canonical)) return true;
    // CO3 never takes a cell whose reduced form starts with CO3H, which the HCO3 rule in
    // rule_holds accepts.
    if (canonical == "CO3" && starts_with(reduced_heading(c, Recogniser::workbook), "CO3H")) return false;
    // The synonym table is searched with the upper-case cell, not its reduced form; a hit replaces
    // the cell text for the rule tests.
    if (auto synonym = builtin_synonym(upper_text(c), Recogniser::workbook)) {
        c = *synonym;
        if (c == canonical) return true;
    }
    return rule_holds(canonical, c, reduced_heading(c, Recogniser::workbook), context);
}

CellPosition find_workbook_heading(const Workbook& sheet, std::string_view canonical, int first_row, int last_row,
                                   bool look_further_right, WorkbookHeadingContext& context) {
    const int columns = std::min(last_scanned_column, sheet.used_columns());
    for (int row = first_row; row <= last_row; ++row) {
        for (int column = 1; column <= columns; ++column) {
            if (!workbook_heading_matches(canonical, sheet.sheet_cell(row, column), context)) continue;
            const CellPosition first{row, column};
            // A match with a blank cell below is read as a heading without values, so the rest of
            // the row is searched. The first match is kept when nothing further right matches.
            if (!look_further_right || !trim(sheet.sheet_cell(row + 1, column)).empty()) return first;
            for (int further = column + 1; further <= columns; ++further) {
                if (workbook_heading_matches(canonical, sheet.sheet_cell(row, further), context)) {
                    return {row, further};
                }
            }
            return first;
        }
    }
    return {};
}

CellPosition find_name_heading(const Workbook& sheet) {
    // Rows 1 to 39 are searched column by column, up to last_scanned_column.
    return scan_columns_then_rows(sheet, last_scanned_column, 39, [](const std::string& upper) {
        return contains(upper, "NOM") || (contains(upper, "NAME") && !contains(upper, "SAMPLESITENAME")) ||
               starts_with(upper, "SAMPLE");
    });
}

CellPosition find_site_cell(const Workbook& sheet) {
    return scan_columns_then_rows(sheet, 4, 4, [](const std::string& upper) { return contains(upper, "LIEU"); });
}

bool row_has_libell(const Workbook& sheet, int row) {
    const int columns = std::min(last_scanned_column, sheet.used_columns());
    for (int column = 1; column <= columns; ++column) {
        // Searching for "LIBELL" catches both "LIBELLÉ" and "LIBELLE".
        if (contains(upper_text(trim(sheet.sheet_cell(row, column))), "LIBELL")) return true;
    }
    return false;
}

}  // namespace quelvane
