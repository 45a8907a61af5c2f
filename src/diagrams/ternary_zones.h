#pragma once
// The zone test of the ternary view: every line of the line table splits the triangle into the
// side above it and the side below it; a point's position code ("+A-B+C") names the elementary
// surface it lies in, and the surface table maps each code to a group and a text.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "diagrams/ternary_settings.h"

namespace quelvane {

class MessageCatalogue;

struct ZoneLine {
    double slope = 0, intercept = 0;
};

// The coefficients of line rows 1..n of the line table, or an error message naming the first
// count or cell that is not a number (the action then stops and nothing changes).
using ZoneLinesOrError = std::variant<std::vector<ZoneLine>, std::string>;
ZoneLinesOrError zone_line_coefficients(const TernarySettings& settings, const MessageCatalogue& messages);

// "+" and the line's letter when y is on or below the line on screen (y grows downwards, so
// y ≥ slope × x + intercept), "-" and the letter otherwise.
std::string position_code(const std::vector<ZoneLine>& lines, double x, double y);

struct ZoneMatch {
    std::string group = "30";  // the group of samples outside every listed surface
    int surface_row = 0;       // 0: no surface row carries the code
};
// The first surface row, from row 1 to the surface count, whose code equals `code` exactly.
ZoneMatch zone_of_code(const TernarySettings& settings, std::string_view code);

// The points of the triangle the surface scans visit, in diagram units, row by row:
// y = 124, 126 … 900 and x = 53, 55 … 949, inside the two upper sides through the apex (500, 120).
// `row_done` runs after each y, so a screen can show the scan progressing.
void scan_ternary_triangle(const std::function<void(int x, int y)>& point,
                           const std::function<void()>& row_done = {});

// The distinct position codes of the scanned points, sorted without regard to case.
std::vector<std::string> distinct_position_codes(const std::vector<ZoneLine>& lines);

// Rewrites the surface table from the detected codes: row r gets n = r, the code, the group
// (count − r + 1) and the text "g" + group; X and Y keep what the rows held.
void fill_surface_table(TernarySettings& settings, const std::vector<std::string>& codes);

// The surface table sorted on one of its columns (0 to 5), ascending or descending: "n",
// "Groupe", "X" and "Y" compare as numbers (tolerant reading), the code and "Texte" as text in
// byte order. The rows are exchanged by a gap-halving exchange sort, as the window always sorted
// them (rows with equal keys may change places), then "n" is renumbered from 1.
void sort_surface_table(TernarySettings& settings, int column, bool ascending);

// The number of zones as a strict integer, or nothing.
std::optional<int> zone_count(const TernarySettings& settings);

}  // namespace quelvane

namespace quelvane {

// The mouse on the drawing while the zone editor is shown (positions in diagram units, read in
// the mirror when "symétrie gauche/droite" is checked).
enum class ZoneEditorClick {
    line_start,      // Ctrl + left: the current line row's X1, Y1
    line_end,        // Ctrl + right: its X2, Y2
    move_zone_text,  // Alt + right: X, Y of every surface row of the current row's group
    find_zone,       // Alt + left: the surface row of the point's zone becomes the current one
};
// False when nothing changed (no current row, a line cell that is not a number, a single zone);
// the reason, if any, is in `message`.
bool zone_editor_click(TernarySettings& settings, ZoneEditorClick click, int x, int y, const MessageCatalogue& messages,
                       std::string& message);

}  // namespace quelvane
