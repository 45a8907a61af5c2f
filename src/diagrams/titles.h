#pragma once
// Diagram titles: the diagram font at ToPixels(size), bold when "Gras" is checked.

#include <string_view>

#include "diagrams/drawing_layer.h"

namespace quelvane {

struct TitleStyle {
    int size = 40;  // diagram units
    bool bold = false;
    Rgb colour = black;
};

// Centred on one line in the box from x = 0 to the canvas width, top at `top` pixels.
void draw_centred_title(const DrawingPass& pass, int top, const TitleStyle& style, std::string_view text);
// Right-aligned in a box ending at `right` pixels, top at `top` pixels.
void draw_right_aligned_title(const DrawingPass& pass, int right, int top, const TitleStyle& style,
                              std::string_view text);

}  // namespace quelvane
