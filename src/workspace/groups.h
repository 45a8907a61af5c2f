#pragma once
// Groups and their display styles: the group table of the main window (number, legend, fill and
// border swatches), the group colour table (31 fill/border pairs, index 0 for samples without a
// group) and the per-window group style grids that say how each group's symbol is drawn.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "workspace/grid.h"

namespace quelvane {

inline constexpr int group_count = 30;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Documents store colours as decimal integers laid out 0x00BBGGRR (blue in the high byte).
constexpr long colour_integer(Rgb c) { return c.r + 256L * c.g + 65536L * c.b; }
constexpr Rgb rgb_from_integer(long value) {
    return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
            static_cast<std::uint8_t>((value >> 16) & 0xFF)};
}

inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb navy{0, 0, 128};
// A pixel of exactly this colour marks an area painted by hand on a diagram (batch assignment).
inline constexpr Rgb marker_colour{2, 1, 255};

struct GroupColour {
    Rgb fill, border;
    friend bool operator==(const GroupColour&, const GroupColour&) = default;
};

// Indexed by group number; index 0 is the colour of samples without a group.
using GroupColourTable = std::array<GroupColour, group_count + 1>;
GroupColourTable default_group_colours();

// The group number a "Groupe" cell holds: 1..30, or 0 for an empty, non-numeric or out-of-range
// cell (those are kept as text but drawn with colour index 0).
int group_number(std::string_view cell);

// Colours of a group given by number or by its "Groupe" cell text.
Rgb group_fill(const GroupColourTable& colours, int group);
Rgb group_border(const GroupColourTable& colours, int group);
Rgb group_fill(const GroupColourTable& colours, std::string_view group_cell);
Rgb group_border(const GroupColourTable& colours, std::string_view group_cell);

// round(sqrt(0.241 R² + 0.691 G² + 0.068 B²)).
int brightness(Rgb colour);
// Black on a fill whose brightness is at least 130, white otherwise.
Rgb contrast_text_colour(Rgb fill);

// The group table of the main window: headings "Groupe", "Légende", "Fond", "Bord"; rows 1..30
// hold the numbers "1".."30" and empty legends.
Grid make_group_table();
void init_group_table(Grid& table);
// Column indexes of the group table (found by heading like every grid).
inline constexpr std::string_view group_table_number_heading = "Groupe";
inline constexpr std::string_view group_table_legend_heading = "Légende";
// The legend of group `group` (1..30) in the group table, or "" when there is no such row.
std::string group_legend(const Grid& table, int group);
void set_group_legend(Grid& table, int group, std::string_view legend);

// Group style grid: 10 columns "Gr.", "Bord", "Légende", "Affiche", "Taille", "Polyg.", "Penché",
// "Plein", "épais.", "Croix"; 31 rows (row 0 headings, rows 1..30 one group each).
inline constexpr std::array<std::string_view, 10> style_grid_headings = {
    "Gr.", "Bord", "Légende", "Affiche", "Taille", "Polyg.", "Penché", "Plein", "épais.", "Croix"};
// Writes the headings and the defaults of every row into the grid (resized to 10 x 31).
void init_style_grid(Grid& grid);
Grid make_style_grid();

// The row of the style grid whose "Gr." cell equals the trimmed group text, or -1 (row 0, the
// headings, never matches).
int style_row_of_group(const Grid& style_grid, std::string_view group_cell);
// Whether that row's "Affiche" cell is set.
bool group_shown(const Grid& style_grid, int style_row);

// Copies the "Groupe" and "Légende" columns of the group table into the "Gr." and "Légende"
// columns of a style grid, row by row (done whenever the focus leaves the group table).
void copy_group_table_to_style_grid(const Grid& group_table, Grid& style_grid);
// Copies a style grid's "Légende" column back into the group table; true when a legend changed.
bool copy_style_legends_to_group_table(const Grid& style_grid, Grid& group_table);

}  // namespace quelvane
