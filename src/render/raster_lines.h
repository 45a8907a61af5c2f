#pragma once
// Thin lines in any direction, solid or dashed, written straight into a 32-bit raster.
//
// The painter hands every run of more than about a hundred pixels to its thread pool; the slanted
// and dashed curves of a diagram (thousands of short lines) then cost more in waking threads than
// in pixels. These loops choose the very pixels of the painter's one-pixel pen: the same
// fixed-point stepping along the longer axis, the end pixel left out, and the dash pattern
// sampled at every pixel's centre from the line's start.

#include <QImage>
#include <QPoint>

#include "diagrams/canvas.h"

namespace quelvane {

// A one-pixel line from `from` to `to` on a raster of QImage::Format_RGB32, in the pen style
// `style` (not clear), combined with the raster by the raster operation of `mode`. A line that
// reaches further than one pixel beyond the raster is left to the painter, which clips it its own
// way: the function then draws nothing and returns false.
bool thin_line(QImage& raster, QPoint from, QPoint to, QRgb colour, PenMode mode, PenStyle style);

}  // namespace quelvane
