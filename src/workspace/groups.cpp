/*
 * Works with group numbers and the tables built on them: a colour table with a fill and a border
 * per group, the group table of numbers and legends, and the style grid each diagram window keeps
 * per group. Columns are found by their heading, so a missing column reads as empty text and
 * writes to it are ignored. The two copy functions carry numbers and legends from the group table
 * to a style grid, and edited legends back.
 */
#include "workspace/groups.h"

#include <cmath>

#include "workspace/cell_text.h"

namespace quelvane {

GroupColourTable default_group_colours() {
    // Entry 0 is the colour of any number outside 1 .. group_count, group 0 included; entry g is
    // group g's.
    return {{{{255, 255, 255}, {0, 0, 128}},   {{255, 115, 50}, {112, 50, 3}},   {{51, 231, 101}, {15, 78, 30}},
             {{255, 229, 61}, {130, 115, 13}}, {{98, 127, 250}, {15, 51, 190}},  {{248, 121, 250}, {146, 0, 151}},
             {{254, 0, 6}, {149, 2, 44}},      {{52, 245, 244}, {10, 135, 137}}, {{50, 255, 115}, {3, 112, 50}},
             {{101, 51, 231}, {30, 15, 78}},   {{71, 145, 209}, {13, 130, 115}}, {{250, 98, 127}, {190, 15, 51}},
             {{6, 254, 0}, {44, 149, 2}},      {{250, 204, 121}, {151, 146, 0}}, {{244, 52, 245}, {137, 10, 135}},
             {{155, 115, 50}, {155, 15, 50}},  {{1, 231, 101}, {1, 131, 101}},   {{155, 229, 61}, {155, 129, 61}},
             {{0, 127, 250}, {0, 27, 250}},    {{148, 121, 250}, {148, 21, 250}}, {{154, 0, 6}, {124, 22, 86}},
             {{255, 15, 50}, {112, 50, 3}},    {{151, 31, 101}, {15, 78, 30}},   {{255, 29, 61}, {130, 115, 13}},
             {{98, 27, 250}, {15, 51, 190}},   {{248, 21, 250}, {146, 0, 151}},  {{254, 100, 6}, {149, 2, 44}},
             {{152, 45, 244}, {10, 135, 137}}, {{50, 55, 115}, {3, 112, 50}},    {{121, 151, 131}, {30, 15, 78}},
             {{71, 145, 209}, {13, 130, 115}}}};
}

int group_number(std::string_view cell) {
    const auto text = trim(cell);
    // Only one to three digits, with spaces around them allowed, name a group: " 12 " gives 12 and
    // "007" gives 7, while "1a", "-1" and "1234" give 0, as does any number above group_count.
    if (text.empty() || text.size() > 3) return 0;
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n <= group_count ? n : 0;
}

namespace {
int colour_index(int group) { return group >= 1 && group <= group_count ? group : 0; }
}  // namespace

Rgb group_fill(const GroupColourTable& colours, int group) {
    return colours[static_cast<std::size_t>(colour_index(group))].fill;
}
Rgb group_border(const GroupColourTable& colours, int group) {
    return colours[static_cast<std::size_t>(colour_index(group))].border;
}
Rgb group_fill(const GroupColourTable& colours, std::string_view group_cell) {
    return group_fill(colours, group_number(group_cell));
}
Rgb group_border(const GroupColourTable& colours, std::string_view group_cell) {
    return group_border(colours, group_number(group_cell));
}

int brightness(Rgb c) {
    const double r = c.r, g = c.g, b = c.b;
    // Brightness from weighted squares of the channels: white gives sqrt(0.241 + 0.691 + 0.068) ×
    // 255 = 255, and navy (0, 0, 128) gives sqrt(0.068 × 16 384), about 33.
    return static_cast<int>(std::lround(std::sqrt(0.241 * r * r + 0.691 * g * g + 0.068 * b * b)));
}

// With the numbers above, a white fill takes black text and a navy fill white text.
Rgb contrast_text_colour(Rgb fill) { return brightness(fill) >= 130 ? black : white; }

void init_group_table(Grid& table) {
    // Assigning a new grid drops whatever the table held; rows 1 .. group_count are the groups.
    table = Grid(4, group_count + 1);
    table.set_cell(0, 0, std::string(group_table_number_heading));
    table.set_cell(1, 0, std::string(group_table_legend_heading));
    table.set_cell(2, 0, "Fond");
    table.set_cell(3, 0, "Bord");
    for (int g = 1; g <= group_count; ++g) table.set_cell(0, g, std::to_string(g));
}

Grid make_group_table() {
    Grid table;
    init_group_table(table);
    return table;
}

std::string group_legend(const Grid& table, int group) {
    // Without a legend column, or outside the rows, the legend is empty.
    return std::string(table.cell(table.find_column(group_table_legend_heading), group));
}

void set_group_legend(Grid& table, int group, std::string_view legend) {
    // Row 0 holds the headings, so group 0 and rows past the table are not written.
    if (group < 1 || group >= table.row_count()) return;
    table.set_cell(table.find_column(group_table_legend_heading), group, legend);
}

void init_style_grid(Grid& grid) {
    grid = Grid(static_cast<int>(style_grid_headings.size()), group_count + 1);
    for (std::size_t c = 0; c < style_grid_headings.size(); ++c)
        grid.set_cell(static_cast<int>(c), 0, std::string(style_grid_headings[c]));
    for (int r = 1; r <= group_count; ++r) {
        grid.set_cell(0, r, std::to_string(r));
        grid.set_cell(3, r, "x");
        grid.set_cell(4, r, "9");
        // Cycles through 0 .. 14: row 1 gives 3, row 12 gives 14, row 13 gives 0.
        grid.set_cell(5, r, std::to_string((r + 2) % 15));
        grid.set_cell(7, r, "x");
        grid.set_cell(8, r, "2");
    }
}

Grid make_style_grid() {
    Grid grid;
    init_style_grid(grid);
    return grid;
}

int style_row_of_group(const Grid& style_grid, std::string_view group_cell) {
    const auto key = trim(group_cell);
    const int column = style_grid.find_column("Gr.");
    // Compares texts, not numbers: "01" does not find the row holding "1". Row 0 holds the
    // headings and is skipped.
    if (key.empty() || column < 0) return -1;
    for (int r = 1; r < style_grid.row_count(); ++r)
        if (trim(style_grid.cell(column, r)) == key) return r;
    return -1;
}

bool group_shown(const Grid& style_grid, int style_row) {
    // Without an "Affiche" column, cell reads column -1 as empty, so no group is shown.
    return style_row >= 1 && !trim(style_grid.cell(style_grid.find_column("Affiche"), style_row)).empty();
}

void copy_group_table_to_style_grid(const Grid& group_table, Grid& style_grid) {
    const int number = group_table.find_column(group_table_number_heading);
    const int legend = group_table.find_column(group_table_legend_heading);
    const int gr = style_grid.find_column("Gr.");
    const int style_legend = style_grid.find_column("Légende");
    // Only rows both grids have are copied, by position rather than by group number.
    for (int r = 1; r < group_table.row_count() && r < style_grid.row_count(); ++r) {
        style_grid.set_cell(gr, r, group_table.cell(number, r));
        style_grid.set_cell(style_legend, r, group_table.cell(legend, r));
    }
}

bool copy_style_legends_to_group_table(const Grid& style_grid, Grid& group_table) {
    const int legend = group_table.find_column(group_table_legend_heading);
    const int style_legend = style_grid.find_column("Légende");
    bool changed = false;
    for (int r = 1; r < group_table.row_count() && r < style_grid.row_count(); ++r) {
        // Rows whose legends already agree are not rewritten; the result tells the caller whether
        // any row differed.
        if (group_table.cell(legend, r) == style_grid.cell(style_legend, r)) continue;
        group_table.set_cell(legend, r, style_grid.cell(style_legend, r));
        changed = true;
    }
    return changed;
}

}  // namespace quelvane
