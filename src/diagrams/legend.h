#pragma once
// The legend: one entry per group that is shown and has a legend text, each with its symbol.

#include "diagrams/drawing_layer.h"
#include "workspace/grid.h"

namespace quelvane {

struct LegendSettings {
    int size = 25;          // text size and line spacing, diagram units
    int x = 50, y = 85;     // position of the first symbol's centre (x) and text top (y), diagram units
    ColourMode colour_mode = ColourMode::couleur;
    bool colour_override = false;
    Rgb override_colour = navy;
};

// Walks the style grid from row 1: a row makes an entry when both "Affiche" and "Légende" are set.
// Entry k: the text (transparent) at (x + 20, y + k × size), the symbol centred at
// (x, y + size div 2 + k × size), the print offset added to both.
void draw_legend(const DrawingPass& pass, const Grid& style_grid, const GroupColourTable& colours,
                 const LegendSettings& settings);

}  // namespace quelvane
