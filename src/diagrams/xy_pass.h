#pragma once
// Internals of the XY drawing pass, shared by its source files.

#include "diagrams/xy_drawing.h"

namespace quelvane::xy_pass {

// A step giving more ticks than this across its range is refused: the axis would be solid ink
// and the pass would take seconds.
inline constexpr double max_xy_ticks = 2000;

// The canvas font at `height` pixels, bold or not, turned by `escapement` tenths of a degree, in
// `face` when one is given.
void set_text_font(Canvas& canvas, int height, bool bold, int escapement, std::string_view face = {});

struct Context {
    const DrawingPass& pass;
    const XySettings& settings;
    const XyInputs& inputs;
};

// One axis drawn along the bottom (X) or the left side (Y) of the frame.
class AxisPainter {
public:
    AxisPainter(const Context& context, const XyAxis& axis, bool horizontal);
    void draw() const;

private:
    Point at(int along, int across) const;
    void line(Rgb colour, Point from, Point to) const;
    void tick(int along, bool major, Rgb grid) const;
    void label(int along, double value, Rgb colour) const;
    void draw_linear() const;
    void draw_log() const;

    const Context& c_;
    const XyAxis& axis_;
    bool horizontal_;
};

}  // namespace quelvane::xy_pass
