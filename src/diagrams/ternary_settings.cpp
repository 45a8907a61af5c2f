/*
 * Builds the zone tables and keeps the line table, the surface table and the three count texts in
 * step when the line count is typed or the partition is cleared.
 */
#include "diagrams/ternary_settings.h"

#include "diagrams/ternary_numbers.h"

namespace quelvane {

namespace {
// Six columns, with row 0 holding the headings, so a grid made with rows = n + 1 holds n data
// rows.
Grid make_table(const std::array<std::string_view, 6>& headings, int rows) {
    Grid grid(static_cast<int>(headings.size()), rows);
    for (int c = 0; c < grid.column_count(); ++c) grid.set_cell(c, 0, std::string(headings[static_cast<std::size_t>(c)]));
    return grid;
}
}  // namespace

Grid make_zone_line_table(int rows) { return make_table(zone_line_headings, rows); }
Grid make_zone_surface_table(int rows) { return make_table(zone_surface_headings, rows); }

// Example: 3 lines give (1 + 1) × (3 - 1 + 1) = 6 surfaces, and 0 lines give 1.
int surfaces_for_lines(int line_count) { return (line_count / 2 + 1) * (line_count - line_count / 2 + 1); }

bool set_zone_line_count(TernarySettings& settings, std::string_view text) {
    const auto n = zone_integer(text);
    // A rejected text returns before any field changes.
    if (!n || *n < 0 || *n > max_zone_lines) return false;
    const int m = surfaces_for_lines(*n);
    settings.line_count = std::to_string(*n);
    // The zone count is set equal to the surface count.
    settings.zone_count = settings.surface_count = std::to_string(m);
    // The numbers column stays; every coordinate, group and text is emptied.
    settings.lines = make_zone_line_table(*n + 1);
    settings.surfaces = make_zone_surface_table(m + 1);
    for (int r = 1; r <= *n; ++r) settings.lines.set_cell(0, r, std::to_string(r));
    for (int r = 1; r <= m; ++r) settings.surfaces.set_cell(0, r, std::to_string(r));
    // Resets the edited rows so the editor's highlight stays within the new tables.
    settings.current_line_row = settings.current_surface_row = 1;
    return true;
}

// Headings, units, divisors and the folder are kept. Each table is left with one empty row
// numbered 1, and the count texts are written to match.
void clear_zone_definition(TernarySettings& settings) {
    settings.file_name.clear();
    settings.title.clear();
    settings.authors.clear();
    settings.publication.clear();
    for (auto& quantity : settings.quantities) {
        quantity.axis_text.clear();
        quantity.factor = "1";
    }
    settings.line_count = "0";
    settings.zone_count = settings.surface_count = "1";
    settings.lines = make_zone_line_table(2);
    settings.surfaces = make_zone_surface_table(2);
    settings.lines.set_cell(0, 1, "1");
    settings.surfaces.set_cell(0, 1, "1");
    settings.current_line_row = settings.current_surface_row = 1;
    settings.without_scale = false;
    settings.dashed_lines = true;
    settings.line_colour = {0, 0, 0};
    settings.editor_shown = true;
}

}  // namespace quelvane
