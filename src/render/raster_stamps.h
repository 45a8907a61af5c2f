#pragma once
// Pre-drawn images of small shapes, copied onto a raster with the shape's raster operation.
//
// A stamp starts as the neutral colour of its operation (transparent for copy, white for mask,
// black for XOR), so that copying it changes only the shape's own pixels, exactly as drawing the
// shape there would: drawing is aliased and positions are whole pixels.

#include <QImage>
#include <QPainter>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "diagrams/canvas.h"

namespace quelvane {

struct RasterStamp {
    // The drawn pixels, cropped to those that differ from the neutral colour, and where that
    // crop lies in the image the shape was drawn on.
    QImage image;
    QPoint offset;
    // Every pixel of a copy stamp is either fully transparent or opaque (always so for mask and
    // XOR stamps), so that it can be copied pixel by pixel without blending.
    bool opaque_or_clear = true;
    // Per row of the image, the columns [first, end) outside which every pixel is neutral, and
    // whether every pixel between them is opaque (a filled symbol's row: copied whole).
    struct Row {
        int first = 0, end = 0;
        bool solid = false;
    };
    std::vector<Row> rows;
};

class RasterStamps {
public:
    // The stamp of `key`, drawn by `draw` (on a painter set to the operation) on first use.
    const RasterStamp& stamp(const std::string& key, QSize size, PenMode mode,
                             const std::function<void(QPainter&)>& draw);

private:
    std::unordered_map<std::string, RasterStamp> stamps_;
};

// Copies the stamp onto a 32-bit opaque raster (QImage::Format_RGB32) with its top-left corner at
// `at`, combined as the raster operation of `mode` combines a source image (copy: source over;
// mask: AND; XOR), and clipped to the raster. The stamp must be opaque or clear where it is a copy.
void blit_stamp(QImage& raster, QPoint at, const RasterStamp& stamp, PenMode mode);

// Fills the rectangle (clipped to the raster) with one opaque colour.
void fill_raster(QImage& raster, const QRect& rect, QRgb colour);

// A one-pixel line from `from` to `to`, horizontal or vertical, combined with the raster by the
// raster operation of `mode`, as the painter draws it: from the smaller coordinate up to, not
// including, the larger one, whichever way it runs; a line of no length is its one pixel.
void straight_line(QImage& raster, QPoint from, QPoint to, QRgb colour, PenMode mode);

}  // namespace quelvane
