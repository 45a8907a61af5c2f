#pragma once
// Settings of the XY window (scatter plots and their overlays) with their start-up defaults.
// The document keeps the axis titles and the positions of the two quantity choosers, the axis
// table, the group style grid, the lines table and the moved labels with the two quantity
// names they belong to.

#include <array>
#include <string>
#include <vector>

#include "diagrams/canvas.h"
#include "diagrams/label_settings.h"
#include "diagrams/piper_settings.h"
#include "workspace/cell_text.h"
#include "workspace/groups.h"

namespace quelvane {

// Axis table: 9 columns x 3 rows; row 0 headings, row 1 "X", row 2 "Y".
inline constexpr std::array<std::string_view, 9> xy_axis_headings = {
    "", "mini", "maxi", "pas", "déb pas", "minLU", "maxLU", "taille", "modulo"};
inline Grid make_xy_axis_table() {
    Grid grid(9, 3);
    for (int c = 0; c < 9; ++c) grid.set_cell(c, 0, std::string(xy_axis_headings[static_cast<std::size_t>(c)]));
    const std::array<std::array<const char*, 9>, 2> rows = {{{"X", "1", "1070", "100", "0", "", "", "22", "1"},
                                                             {"Y", "-7", "108", "10", "0", "", "", "22", "1"}}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 9; ++c) grid.set_cell(c, r + 1, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    return grid;
}

// Lines table: 12 columns x 7 rows; rows 1..6 the additional lines, 5 the regression line and 6
// the reference line. Column 1 holds the line colour as a colour integer.
inline constexpr std::array<std::string_view, 12> xy_lines_headings = {
    "n°", "", "ep", "?", "texte", "at", "x1", "y1", "x2", "y2", "xt", "yt"};
inline Grid make_xy_lines_table() {
    struct Line {
        Rgb colour;
        const char *x1, *y1, *x2, *y2;
    };
    const std::array<Line, 6> lines = {{{{15, 100, 153}, "2", "-7", "1070", "108"},
                                        {{5, 88, 30}, "1", "-7", "535.27", "108"},
                                        {{120, 125, 13}, "1", "-7", "1070", "58"},
                                        {{5, 61, 190}, "1", "7.52", "1070", "68"},
                                        {{136, 6, 151}, "1", "57", "1070", "108"},
                                        {{39, 12, 194}, "1", "108", "1070", "98"}}};
    Grid grid(12, 7);
    for (int c = 0; c < 12; ++c) grid.set_cell(c, 0, std::string(xy_lines_headings[static_cast<std::size_t>(c)]));
    for (int r = 1; r <= 6; ++r) {
        const Line& line = lines[static_cast<std::size_t>(r - 1)];
        grid.set_cell(0, r, std::to_string(r));
        grid.set_cell(1, r, std::to_string(colour_integer(line.colour)));
        grid.set_cell(2, r, "2");
        grid.set_cell(4, r, "droite n° " + std::to_string(r));
        grid.set_cell(6, r, line.x1);
        grid.set_cell(7, r, line.y1);
        grid.set_cell(8, r, line.x2);
        grid.set_cell(9, r, line.y2);
        grid.set_cell(10, r, "0");
        grid.set_cell(11, r, "0");
    }
    return grid;
}

// The items of the two quantity choosers: "n", "TDS", "Libellé", "Groupe", then every heading
// from "T°C" to the last column whose heading is not blank.
inline std::vector<std::string> xy_quantity_list(const Grid& table) {
    std::vector<std::string> items = {"n", "TDS", "Libellé", "Groupe"};
    const int first = table.find_column("T°C");
    int last = table.column_count() - 1;
    while (last >= 0 && trim(table.cell(last, 0)).empty()) --last;
    if (first >= 0)
        for (int c = first; c <= last; ++c) items.emplace_back(table.cell(c, 0));
    return items;
}

enum class XyLabel { rien, libelle, nom, numero };

// The free segment of the "Droites supplémentaires" panel: two ends and a text position placed
// with the mouse (diagram units, 0 until placed), its pen and its text. The program keeps it; the
// document does not.
struct XySegment {
    bool shown = false;  // "segment suplémentaire"
    std::string angle = "45";  // degrees; each drawing writes the segment's own slope there
    Rgb colour = navy;
    int width = 2;  // pixels
    std::string text = "y=a.x+b";
    Point first, second, text_at;
};
enum class XyUnitMode { meq_l, mg_l, facteur_concentration };
enum class IsotopePreset { autres, o18_h2, o18_cl, cl_o18, so4_o18 };

struct XySettings {
    // Quantity choosers: their items and the chosen positions (-1: none).
    std::vector<std::string> quantities;
    int x_index = -1, y_index = -1;
    std::string x_title = "Ca", y_title = "HCO3";

    bool show_title = true;
    std::string title = "Quelvane binaire";
    int title_size = 42;
    bool title_bold = false;
    Rgb title_colour = navy;
    bool show_legend = false;
    int legend_size = 25;
    int legend_x = 730, legend_y = 730;
    bool legend_in_group_colour = true;
    XyLabel label_choice = XyLabel::numero;
    int label_size = 25;
    int label_angle = 0;
    Rgb label_colour = navy;
    bool use_label_colour = true;
    int line_width = 1;
    Rgb grid_colour{192, 192, 192}, axis_colour{192, 192, 192}, tick_colour{255, 0, 0}, tick_label_colour = navy;
    bool log_x = false, log_y = false;
    bool abs_x = false, abs_y = false;
    bool show_units = true;
    int x_unit = 0, y_unit = 0;  // "(meq/L)", "(mg/L)", "(mmol/L)", "", "(µS/cm)", "(mS/cm)", "‰"
    XyUnitMode unit_mode = XyUnitMode::meq_l;
    ColourMode colour_mode = ColourMode::couleur;
    IsotopePreset isotope_preset = IsotopePreset::autres;
    bool skip_missing = false;
    bool histogram = false;
    bool join_points = false;
    int join_width = 2;
    bool circle_points = false;
    bool bisector = false;  // "bissectrice": y = x across the frame
    std::string font = "ARIAL";

    // Reference line y = a.x + b (world meteoric water line by default).
    bool reference_line = true;
    std::string reference_a = "8", reference_b = "10";
    bool reference_text_on = true;
    std::string reference_text = "droite météorique mondiale";
    std::string reference_band = "0";

    Grid axis_table = make_xy_axis_table();
    Grid style_grid = make_style_grid();
    Grid lines_table = make_xy_lines_table();
    // The lines panel: the segment, and what the mouse places besides it. "Positionnement des
    // textes" makes Ctrl + left place the current line's text (and the table editable);
    // "Positionner la ligne courante" makes the Shift clicks move the current line's ends too.
    XySegment segment;
    bool place_texts = false;
    bool place_current_line = false;
    int current_line = 1;  // the lines table's current row, 1..6

    // Sample records and the flag that keeps dragged label positions across drawings.
    LabelArray labels;
    bool keep_label_positions = false;

    std::string x_quantity() const { return chosen(x_index); }
    std::string y_quantity() const { return chosen(y_index); }

private:
    std::string chosen(int index) const {
        return index >= 0 && index < static_cast<int>(quantities.size()) ? quantities[static_cast<std::size_t>(index)]
                                                                          : std::string();
    }
};

}  // namespace quelvane
