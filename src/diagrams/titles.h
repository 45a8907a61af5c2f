#pragma once
// Diagram titles: the diagram font at ToPixels(size), bold when "Gras" is checked.

#include <string_view>

#include "diagrams/drawing_layer.h"
#include "diagrams/drawing_layer_text.h"

namespace quelvane {

struct TitleStyle {
    int size = 40;  // diagram units
    bool bold = false;
    Rgb colour = black;
};

// One line, transparent, top at `top` pixels, set in the span (pixels) as the anchor says: the
// Piper titles are centred across the whole width, the Schoeller title is right-aligned in a box
// ending at 950 units.
void draw_title(const DrawingPass& pass, AnchorSpan span, HorizontalAnchor anchor, int top, const TitleStyle& style,
                std::string_view text);

}  // namespace quelvane
