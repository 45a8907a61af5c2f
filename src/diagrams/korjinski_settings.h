#pragma once
// Settings of the Korjinski window with their start-up defaults. The window keeps them for the
// session; the mineral table persists only through its own file.

#include <array>
#include <string>
#include <vector>

#include "diagrams/drawing_layer.h"
#include "diagrams/korjinski_minerals.h"
#include "workspace/analysis_table.h"

namespace quelvane {

// Axis grid: 6 columns x 4 rows; row 0 headings, rows 1..3 "X", "Y", "Z".
inline constexpr std::array<std::string_view, 6> korjinski_axis_headings = {"", "mini", "maxi", "pas", "minLU", "maxLU"};
inline constexpr int axis_min_column = 1, axis_max_column = 2, axis_step_column = 3, axis_low_column = 4,
                     axis_high_column = 5;
inline Grid make_korjinski_axis_grid() {
    Grid grid(6, 4);
    for (int c = 0; c < 6; ++c) grid.set_cell(c, 0, std::string(korjinski_axis_headings[static_cast<std::size_t>(c)]));
    const std::array<std::array<const char*, 4>, 3> rows = {{{"X", "-4", "8", "1"}, {"Y", "-5", "10", "1"}, {"Z", "", "", ""}}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) grid.set_cell(c, r + 1, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    return grid;
}

struct KorjinskiSettings {
    KorjinskiRatio x_ratio = KorjinskiRatio::h4sio4, y_ratio = KorjinskiRatio::na_h, z_ratio = KorjinskiRatio::k_h;
    std::string x_title = "Log(H4SiO4)", y_title = "Log(Na+/H+)";
    std::string z_value = "-4";
    std::string z_step = "0.1";
    int temperature = 2;  // index into korjinski_temperatures: "100 °C"
    std::string resolution = "25";
    // The title text, written before the temperature; the window and the command line take it
    // from the catalogue.
    std::string title;
    int text_size = 30;   // "Taille texte": mineral names in their fields
    int label_size = 20;  // "taille": sample labels and the silica line names
    Rgb label_colour{0, 0, 255};
    LabelChoice label_choice = LabelChoice::numero;
    ColourMode colour_mode = ColourMode::couleur;

    Grid axis_grid = make_korjinski_axis_grid();
    Grid minerals = make_mineral_grid();
    std::vector<Rgb> field_colours = default_field_colours();
    std::string file_name;  // the mineral file last saved or loaded

    // The subtitle: the Z ratio, "=" and the Z value.
    std::string subtitle() const {
        return std::string(korjinski_ratio_names[static_cast<std::size_t>(z_ratio)]) + "=" + z_value;
    }
};

}  // namespace quelvane
