#pragma once
// The colour-gradient painter of window backgrounds: 256 horizontal bands from the top colour to
// the bottom colour.

#include <array>

#include "diagrams/canvas.h"

namespace quelvane {

// MulDiv: a × b / c rounded to the nearest integer, halves away from zero; -1 when c is 0.
int mul_div(int a, int b, int c);

struct GradientBand {
    int top, bottom;  // pixels, bottom excluded
    Rgb colour;
};

// Band i spans MulDiv(i, height, 256) .. MulDiv(i + 1, height, 256) and has the colour
// c1 + MulDiv(i, c2 − c1, 255) per component; the last band is c2.
std::array<GradientBand, 256> gradient_bands(Rgb top, Rgb bottom, int height);

// GradientFill on a canvas of the given client size (solid pen and brush, copy mode).
void gradient_fill(Canvas& canvas, Size client, Rgb top, Rgb bottom);

}  // namespace quelvane
