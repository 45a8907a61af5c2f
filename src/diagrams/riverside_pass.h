#pragma once
// Internals of the Riverside/Wilcox drawing pass, shared by its source files.

#include "diagrams/riverside_drawing.h"

namespace quelvane::riverside_pass {

struct Context {
    const DrawingPass& pass;
    const RiversideSettings& settings;
    const RiversideScale& scale;
    Rgb ink;  // the text colour in the colour mode

    Rgb mode(Rgb colour) const { return mode_colour(colour, settings.colour_mode); }
    void font(int units, bool bold, Rgb colour) const;
    void pen(Rgb colour, int width, PenMode mode = PenMode::mask) const;
    void line(int x1, int y1, int x2, int y2) const;
};

// The conductivity axis along the bottom and the sodium axis up the left, ticks, values, grid.
void draw_axes(const Context& c);
// "Riverside", "Wilcox log": the sodium bar, the conductivity bar with its class names, the class
// lines and boundaries.
void draw_classes(const Context& c);
// "Wilcox": the five quality curves and, when asked, the quality names.
void draw_wilcox_curves(const Context& c);

}  // namespace quelvane::riverside_pass
