/*
 * Draws a title in the canvas's current font, set to the style's size in pixels and its bold flag,
 * anchored at the top of the span. The font stays set on the canvas after the call.
 */
#include "diagrams/titles.h"

namespace quelvane {

void draw_title(const DrawingPass& pass, AnchorSpan span, HorizontalAnchor anchor, int top, const TitleStyle& style,
                std::string_view text) {
    Canvas& canvas = pass.canvas;
    Font font = canvas.font();
    font.height = pass.px(style.size);
    font.bold = style.bold;
    canvas.set_font(font);
    draw_anchored_text(canvas, span, top, anchor, VerticalAnchor::top, true, canvas.brush().colour, style.colour, text);
}

}  // namespace quelvane
