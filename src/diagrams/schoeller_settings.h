#pragma once
// Settings of the Schoeller-Berkaloff window with their start-up defaults. The document keeps the
// title and the line-style table; the 25 selected analyses are the "Schoeller" order-number
// register (workspace/order_register.h).

#include <array>
#include <string>

#include "diagrams/piper_settings.h"  // ColourMode, LabelChoice
#include "workspace/groups.h"

namespace quelvane {

inline constexpr int schoeller_slot_count = 25;

// Line colours of slots 1..14; slots 15..25 start black.
inline constexpr std::array<Rgb, 14> schoeller_default_slot_colours = {{
    {152, 60, 3}, {5, 88, 30}, {120, 125, 13}, {5, 61, 190}, {136, 6, 151}, {139, 12, 44}, {0, 145, 137},
    {252, 130, 53}, {105, 48, 30}, {180, 85, 43}, {105, 31, 190}, {236, 6, 151}, {239, 6, 44}, {100, 75, 137}}};

// The line-style table: 4 columns (colour integer with an empty heading, "n", "style tirets",
// "épaisseur"), row 0 headings, rows 1..25 one slot each.
inline Grid make_schoeller_line_styles() {
    Grid grid(4, schoeller_slot_count + 1);
    grid.set_cell(1, 0, "n");
    grid.set_cell(2, 0, "style tirets");
    grid.set_cell(3, 0, "épaisseur");
    for (int slot = 1; slot <= schoeller_slot_count; ++slot) {
        const Rgb colour = slot <= 14 ? schoeller_default_slot_colours[static_cast<std::size_t>(slot - 1)] : black;
        grid.set_cell(0, slot, std::to_string(colour_integer(colour)));
        grid.set_cell(2, slot, std::to_string(slot));
        grid.set_cell(3, slot, "3");
    }
    return grid;
}

struct SchoellerSettings {
    std::string scale_max = "300";    // meq/L
    std::string scale_min = "0,001";  // meq/L
    bool show_title = true;
    std::string title = "Lieu";
    int legend_size = 22;
    bool bold = true;
    bool show_title2 = true;  // "Schöeller" "Berkaloff"
    LabelChoice label_choice = LabelChoice::nom;
    ColourMode colour_mode = ColourMode::couleur;  // "couleur", "noir et blanc" or "gris"
    bool styled_lines = false;  // "tirets"
    int step = 15;              // "écart"
    bool empty_cell_value_on = false;
    std::string empty_cell_value = "0.001";

    Grid line_styles = make_schoeller_line_styles();
};

}  // namespace quelvane
