#pragma once
// The styled segments of the Schoeller-Berkaloff lines ("tirets"): styles 1 to 9 put marks
// (squares, circles, crosses, triangles) every `step` pixels along the segment; style 0 and styles
// 10 and above draw the segment as parallel one-pixel lines with the dash pattern of the style
// number mod 5 (solid, dashes, dots, dash-dot, dash-dot-dot).

#include <vector>

#include "diagrams/drawing_layer.h"

namespace quelvane {

// The marks P_i = E + round((S − E) × i / c), i = 0..c, from E back to S, c = round(|S − E| / step).
// A segment shorter than half a step has its one mark at E.
std::vector<Point> segment_marks(Point from, Point to, int step);

// The pen pattern of the line styles: style mod 5.
PenStyle line_style_pattern(int style);
bool is_mark_style(int style);  // 1..9

// From `from` to `to` (pixels) in style `style`, marks every `step` pixels, lines `width` pixels
// thick; marks use the current pen and brush. `to` becomes the current point; the pen is put back.
void draw_styled_segment(const DrawingPass& pass, Point from, Point to, int style, int step, int width);

}  // namespace quelvane
