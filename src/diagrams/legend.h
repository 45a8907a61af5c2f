#pragma once
// The legend: one entry per group that is shown and has a legend text, each with its symbol.

#include "diagrams/drawing_layer.h"
#include "workspace/grid.h"

namespace quelvane {

// Where an entry puts its symbol and its text, in diagram units right of the legend position.
struct LegendLayout {
    int symbol_dx = 0;          // the Piper legend centres the symbol on the legend position
    int text_dx = 20;
    bool opaque_text = false;   // a white box behind the text (Riverside/Wilcox, XY)
    bool symbol_cross = true;   // the row's "Croix"; the Riverside/Wilcox legend never draws it
};
inline constexpr LegendLayout piper_legend_layout{};
// The Riverside/Wilcox and XY legends: symbol 20 units right, text 40 units right on white.
inline constexpr LegendLayout side_symbol_legend_layout{20, 40, true, false};

struct LegendSettings {
    int size = 25;          // text size and line spacing, diagram units
    int x = 50, y = 85;     // position of the first symbol's centre (x) and text top (y), diagram units
    ColourMode colour_mode = ColourMode::couleur;
    bool colour_override = false;
    Rgb override_colour = navy;
    LegendLayout layout = piper_legend_layout;
};

// Walks the style grid from row 1: a row makes an entry when both "Affiche" and "Légende" are set.
// Entry k: the text at (x + text_dx, y + k × size), the symbol centred at
// (x + symbol_dx, y + size div 2 + k × size), the print offset added to both.
void draw_legend(const DrawingPass& pass, const Grid& style_grid, const GroupColourTable& colours,
                 const LegendSettings& settings);

}  // namespace quelvane
