/*
 * Builds the ternary zone test from the line table and the surface table, and answers the zone
 * editor's mouse clicks. `zone_line_coefficients` turns line rows into slope and intercept pairs;
 * `position_code` codes a point by its side of each line; `zone_of_code` looks that code up in
 * surface rows 1 to the surface count. `distinct_position_codes` scans the triangle with those
 * lines so that `fill_surface_table` can rewrite the surface table, and `sort_surface_table`
 * reorders it. Row 0 of both grids is the heading row, and column 0 holds the row number "n".
 */
#include "diagrams/ternary_zones.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "diagrams/ternary_numbers.h"
#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"

namespace quelvane {

namespace {

// Catalogue numbers of what stops the line coefficients, shared with the zone file reader.
constexpr int count_not_an_integer = 1422;    // "%1 : '%2' n'est pas un nombre entier"
constexpr int too_many_lines = 1428;          // "nombre de droites : %1, au plus 10 droites (lettres A à J)"
constexpr int line_cell_not_a_number = 1461;  // "droite %1 : '%2' n'est pas une valeur numérique correcte"
constexpr int line_count_caption = 753;       // "nombre de droites"

// Line rows keep X1, Y1, X2, Y2 in columns 2 to 5, read as `column_x1 + c` for c = 0…3; the line
// end click writes from `column_x1 + 2`.
constexpr int column_x1 = 2;
constexpr int surface_code_column = 1, surface_group_column = 2, surface_text_column = 3;

// Row r of the line table is lettered `letter(r - 1)`, so row 1 is "A" and row 3 is "C".
std::string letter(int k) { return std::string(1, static_cast<char>('A' + k)); }

// `toupper` leaves '+' and '-' as they are, and '+' (0x2B) sorts before '-' (0x2D), so "+A-B"
// comes before "-A+B".
bool less_ignoring_case(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::toupper(x) < std::toupper(y);
    });
}

}  // namespace

std::optional<int> zone_count(const TernarySettings& settings) { return zone_integer(settings.zone_count); }

ZoneLinesOrError zone_line_coefficients(const TernarySettings& settings, const MessageCatalogue& messages) {
    const auto n = zone_integer(settings.line_count);
    // A count that is not an integer, or is negative, is reported with the caption of the count
    // and its raw text.
    if (!n || *n < 0)
        return with_values(messages.message(count_not_an_integer), {messages.message(line_count_caption), settings.line_count});
    if (*n > max_zone_lines) return with_values(messages.message(too_many_lines), {std::to_string(*n)});
    std::vector<ZoneLine> lines;
    for (int r = 1; r <= *n; ++r) {
        double v[4];
        for (int c = 0; c < 4; ++c) {
            const std::string_view text = settings.lines.cell(column_x1 + c, r);
            const auto value = zone_decimal(text);
            // The first cell that does not read stops the whole table and names its row's letter;
            // no partial list is returned.
            if (!value) return with_values(messages.message(line_cell_not_a_number), {letter(r - 1), text});
            v[c] = *value;
        }
        const double x1 = v[0], y1 = v[1], y2 = v[3];
        // A vertical line is taken through (X1, Y1) and (X1 + 1, Y2) so that its slope exists.
        const double x2 = v[2] == x1 ? x1 + 1 : v[2];
        const double slope = (y2 - y1) / (x2 - x1);
        lines.push_back({slope, y1 - x1 * slope});
    }
    return lines;
}

std::string position_code(const std::vector<ZoneLine>& lines, double x, double y) {
    std::string code;
    code.reserve(lines.size() * 2);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // Example: with slope 2 and intercept 0, the point (100, 250) gives 250 ≥ 200, so it is
        // coded "+A".
        code += y >= lines[k].slope * x + lines[k].intercept ? '+' : '-';
        code += static_cast<char>('A' + k);
    }
    return code;
}

ZoneMatch zone_of_code(const TernarySettings& settings, std::string_view code) {
    // A surface count that is not an integer searches no row and returns the default match. The
    // loop also stops at the table's last row, however large the count is.
    const int count = zone_integer(settings.surface_count).value_or(0);
    for (int r = 1; r <= count && r < settings.surfaces.row_count(); ++r)
        if (settings.surfaces.cell(surface_code_column, r) == code)
            return {std::string(settings.surfaces.cell(surface_group_column, r)), r};
    return {};
}

void scan_ternary_triangle(const std::function<void(int x, int y)>& point, const std::function<void()>& row_done) {
    // The two upper sides of the triangle meet at the apex (500, 120).
    constexpr double m1 = -777.0 / 449.0;
    constexpr double m2 = 195.0 / 112.0;
    // Every second unit is visited in both directions. Example: the left side gives y ≈ 893.5 at x
    // = 53, so x = 53 is first reached at y = 894.
    for (int y = 124; y <= 900; y += 2) {
        for (int x = 53; x <= 949; x += 2)
            if (y >= m1 * x + (120 - 500 * m1) && y >= m2 * x + (120 - 500 * m2)) point(x, y);
        if (row_done) row_done();
    }
}

std::vector<std::string> distinct_position_codes(const std::vector<ZoneLine>& lines) {
    std::vector<std::string> codes;
    scan_ternary_triangle([&](int x, int y) {
        auto code = position_code(lines, x, y);
        // The list stays sorted as it grows. A code that is neither before nor after its insertion
        // point is already present and is dropped.
        const auto at = std::lower_bound(codes.begin(), codes.end(), code, less_ignoring_case);
        if (at == codes.end() || less_ignoring_case(code, *at)) codes.insert(at, std::move(code));
    });
    return codes;
}

void fill_surface_table(TernarySettings& settings, const std::vector<std::string>& codes) {
    const int count = static_cast<int>(codes.size());
    Grid& table = settings.surfaces;
    table.resize(table.column_count(), std::max(table.row_count(), count + 1));
    for (int r = 1; r <= count; ++r) {
        // Groups count down. Example: with 3 codes, row 1 gets group "3" and text "g3", and row 3
        // gets group "1" and text "g1".
        const std::string group = std::to_string(count - r + 1);
        table.set_cell(0, r, std::to_string(r));
        table.set_cell(surface_code_column, r, codes[static_cast<std::size_t>(r - 1)]);
        table.set_cell(surface_group_column, r, group);
        table.set_cell(surface_text_column, r, "g" + group);
    }
    table.resize(table.column_count(), count + 1);
    settings.surface_count = std::to_string(count);
}

void sort_surface_table(TernarySettings& settings, int column, bool ascending) {
    Grid& table = settings.surfaces;
    const int n = table.row_count() - 1;
    // A column outside the grid, or fewer than two data rows, leaves the table untouched.
    if (column < 0 || column >= table.column_count() || n < 2) return;
    const bool textual = column == surface_code_column || column == surface_text_column;
    const auto out_of_order = [&](int a, int b) {
        const std::string_view x = table.cell(column, a), y = table.cell(column, b);
        // For ascending order, a pair is out of order when the earlier row's key is greater. Text
        // keys compare by byte.
        if (textual) return ascending ? y < x : x < y;
        const double u = to_number(x), v = to_number(y);
        return ascending ? v < u : u < v;
    };
    const auto exchange = [&](int a, int b) {
        for (int c = 0; c < table.column_count(); ++c) {
            std::string kept(table.cell(c, a));
            table.set_cell(c, a, table.cell(c, b));
            table.set_cell(c, b, std::move(kept));
        }
    };
    // The gap halves before each pass. With n = 5 the steps are 2, then 1. Each step repeats until
    // a full pass exchanges nothing, so the final step of 1 leaves the rows fully ordered.
    int gap = n;
    do {
        gap /= 2;
        const int step = std::max(gap, 1);
        bool exchanged = true;
        while (exchanged) {
            exchanged = false;
            for (int r = 1; r + step <= n; ++r)
                if (out_of_order(r, r + step)) {
                    exchange(r, r + step);
                    exchanged = true;
                }
        }
    } while (gap > 1);
    // Rows are exchanged with their "n" cells, so "n" is rewritten as 1…n.
    for (int r = 1; r <= n; ++r) table.set_cell(0, r, std::to_string(r));
}

}  // namespace quelvane

namespace quelvane {

bool zone_editor_click(TernarySettings& s, ZoneEditorClick click, int x, int y, const MessageCatalogue& messages,
                       std::string& message) {
    // In mirror mode the click is read from the right edge. Example: x = 300 is stored as 700,
    // both in the line cells and for the zone test.
    const int zone_x = s.mirrored ? 1000 - x : x;
    const std::string xs = std::to_string(zone_x), ys = std::to_string(y);
    switch (click) {
        case ZoneEditorClick::line_start:
        case ZoneEditorClick::line_end: {
            const int row = s.current_line_row;
            // With no valid current line row, nothing is written and `message` is left as it was.
            if (row < 1 || row >= s.lines.row_count()) return false;
            const int first = click == ZoneEditorClick::line_start ? column_x1 : column_x1 + 2;
            s.lines.set_cell(first, row, xs);
            s.lines.set_cell(first + 1, row, ys);
            return true;
        }
        case ZoneEditorClick::move_zone_text: {
            const int current = s.current_surface_row;
            if (current < 1 || current >= s.surfaces.row_count()) return false;
            // The text of a zone made of several surfaces moves as one.
            const std::string group(s.surfaces.cell(surface_group_column, current));
            for (int r = 1; r < s.surfaces.row_count(); ++r)
                if (s.surfaces.cell(surface_group_column, r) == group) {
                    // Columns 4 and 5 are the X and Y where a surface row's text is placed.
                    s.surfaces.set_cell(4, r, xs);
                    s.surfaces.set_cell(5, r, ys);
                }
            return true;
        }
        case ZoneEditorClick::find_zone: {
            // A zone count that is not an integer counts as 0, so it also gets the single zone
            // message.
            if (zone_count(s).value_or(0) <= 1) {
                constexpr int single_zone = 1334;
                message = messages.message(single_zone);
                return false;
            }
            auto lines = zone_line_coefficients(s, messages);
            if (auto* error = std::get_if<std::string>(&lines)) {
                message = *error;
                return false;
            }
            const ZoneMatch match = zone_of_code(s, position_code(std::get<std::vector<ZoneLine>>(lines), zone_x, y));
            // A point whose code is on no listed surface leaves the current row and `message`
            // unchanged.
            if (match.surface_row == 0) return false;
            s.current_surface_row = match.surface_row;
            return true;
        }
    }
    // Reached only by a value outside the four listed clicks.
    return false;
}

}  // namespace quelvane
