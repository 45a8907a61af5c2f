#pragma once
// Recognition of foreign column headings: which table column a laboratory's heading stands for,
// where the heading row and the sample names are, and in which unit the values come.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/heading_synonyms.h"

namespace quelvane {

class Workbook;

// ---- delimited text files ----

// Rewrites one heading line (fields separated by tabs): double quotes removed, accents repaired.
// A field after the first that is one of `table_headings` (upper or lower case), alone or
// followed by a bracketed unit, becomes that heading; any other is stripped of its signs,
// reduced and mapped onto its canonical heading when a synonym or the correspondence file knows
// it. Empty fields keep their place.
std::string normalise_heading_line(std::string_view line, const Correspondence& correspondence,
                                   const std::vector<std::string>& table_headings);

// Whether a line can be the heading line of a text file (it names the sample column).
struct TextHeading {
    std::string key_word;  // "SAMPLE", "NAME" or "NOM"
    int name_field = 0;    // from 0, the tab-separated field holding the first key word
};
std::optional<TextHeading> text_heading(std::string_view line);

// The unit a text file declares with its "#unit=" line: "mg/L", "meq/L" or "mmol/L".
std::optional<std::string> declared_unit(std::string_view line);

// ---- workbook sheets ----

struct WorkbookHeadingContext {
    const Correspondence* correspondence = nullptr;
    bool row_has_libell = false;      // the heading row holds a cell containing "LIBELL"
    double conductivity_factor = 1;   // 1000 once a conductivity heading shows mS/cm
};

// Whether the cell text stands for the canonical heading `canonical`: the heading itself in any
// case, alone or followed by a bracketed unit, a synonym, or a heading the recognition rules accept.
bool workbook_heading_matches(std::string_view canonical, std::string_view cell, WorkbookHeadingContext& context);

struct CellPosition {
    int row = 0;
    int column = 0;  // 0: not found
    explicit operator bool() const { return column > 0; }
};

// Scans rows first_row..last_row, columns 1..254, for a cell matching `canonical`. With
// `look_further_right`, a match whose cell below is empty gives way to a later match in the row.
CellPosition find_workbook_heading(const Workbook& sheet, std::string_view canonical, int first_row, int last_row,
                                   bool look_further_right, WorkbookHeadingContext& context);

// The cell naming the samples ("NOM", "NAME", "SAMPLE..."), columns 1..254 by rows 1..39; its row
// is the heading row.
CellPosition find_name_heading(const Workbook& sheet);
// The site cell ("LIEU") in the top-left corner (columns and rows 1..4).
CellPosition find_site_cell(const Workbook& sheet);
// Whether the heading row holds a cell whose upper-case text contains "LIBELL".
bool row_has_libell(const Workbook& sheet, int row);

inline constexpr int last_scanned_column = 254;

}  // namespace quelvane
