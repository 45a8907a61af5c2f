#include "diagrams/titles.h"

namespace quelvane {

namespace {

// Sets the title font and gives the text's width in it.
int prepare_title(Canvas& canvas, int height, const TitleStyle& style, std::string_view text) {
    Font font = canvas.font();
    font.height = height;
    font.bold = style.bold;
    font.escapement = 0;
    font.colour = style.colour;
    canvas.set_font(font);
    return canvas.text_extent(text).width;
}

void write_title(Canvas& canvas, int x, int top, std::string_view text) {
    const Brush kept = canvas.brush();
    canvas.set_brush({kept.colour, BrushStyle::clear});
    canvas.text_out(x, top, text);
    canvas.set_brush(kept);
}

}  // namespace

void draw_centred_title(const DrawingPass& pass, int top, const TitleStyle& style, std::string_view text) {
    const int width = prepare_title(pass.canvas, pass.px(style.size), style, text);
    write_title(pass.canvas, (pass.width - width) / 2, top, text);
}

void draw_right_aligned_title(const DrawingPass& pass, int right, int top, const TitleStyle& style,
                              std::string_view text) {
    const int width = prepare_title(pass.canvas, pass.px(style.size), style, text);
    write_title(pass.canvas, right - width, top, text);
}

}  // namespace quelvane
