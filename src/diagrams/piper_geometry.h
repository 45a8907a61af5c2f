#pragma once
// Geometry of the Piper diagram: where the two triangles and the diamond sit in each view, and
// where an analysis falls in them from its milliequivalent percentages. Pure arithmetic on
// pixels, so that the drawing, the mouse picking and the zone assignment share one truth.

#include <cmath>

#include "diagrams/piper_settings.h"

namespace quelvane {

// Rounding to nearest with ties to even, as every position of the diagram is rounded.
inline int round_even(double value) { return static_cast<int>(std::nearbyint(value)); }

struct PixelPoint {
    int x = 0, y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// A triangle drawn from its bottom-left corner (x0, y0) with side `side`, all in pixels.
// p runs along the base from that corner, q along the left edge.
struct TriangleFrame {
    int x0 = 0, y0 = 0, side = 0;
    PixelPoint at(int p, int q) const {
        return {x0 + p + round_even(q * 0.5), y0 - round_even(q * 0.8660254037844386)};
    }
};

// The diamond drawn from its bottom vertex (x0, y0): p grows towards the left vertex, q towards
// the right one; the top vertex is at(side, side).
struct DiamondFrame {
    int x0 = 0, y0 = 0, side = 0;
    PixelPoint at(int p, int q) const {
        return {x0 + round_even((q - p) * 0.5), y0 - round_even((p + q) * 0.8660254037844386)};
    }
};

// Origins and sides of the figures in diagram units (print offset included in y).
struct FigureUnits {
    int x0 = 0, y0 = 0, side = 0;
};

struct PiperLayoutUnits {
    bool cations = false, anions = false, diamond = false;  // which figures the view draws
    FigureUnits cation_triangle, anion_triangle, diamond_figure;
};

PiperLayoutUnits piper_layout_units(PiperView view, int print_offset);

// The meq/L values the diagram reads from one analysis.
struct MajorIons {
    double ca = 0, mg = 0, na = 0, k = 0;
    double cl = 0, no3 = 0, so4 = 0, hco3 = 0, co3 = 0;
};

// Percentages along the two oblique axes of a figure.
struct ObliquePercent {
    double p = 0, q = 0;
};

// The three percentages of one analysis; NO3 counts as 0 when `without_nitrate` is set.
// The options are the 0-based items of the triangle radio groups.
struct PiperPercentages {
    ObliquePercent cation, anion, diamond;
};
PiperPercentages piper_percentages(const MajorIons& ions, int cation_option, int anion_option,
                                   bool without_nitrate);

// Percentages of a triangle from the three quantities at its bottom-left corner, bottom-right
// corner and apex (a zero sum puts the point at the bottom-left corner).
ObliquePercent triangle_percent(double bottom_left, double bottom_right, double apex);

// The pixel of a percentage pair in a figure of side `side` pixels.
inline int percent_to_pixels(int side, double percent) { return round_even(side * percent / 100.0); }
inline PixelPoint place(const TriangleFrame& frame, ObliquePercent pc) {
    return frame.at(percent_to_pixels(frame.side, pc.p), percent_to_pixels(frame.side, pc.q));
}
inline PixelPoint place(const DiamondFrame& frame, ObliquePercent pc) {
    return frame.at(percent_to_pixels(frame.side, pc.p), percent_to_pixels(frame.side, pc.q));
}

}  // namespace quelvane
