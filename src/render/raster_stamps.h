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

#include "diagrams/canvas.h"

namespace quelvane {

class RasterStamps {
public:
    // The stamp of `key`, drawn by `draw` (on a painter set to the operation) on first use.
    const QImage& stamp(const std::string& key, QSize size, PenMode mode,
                        const std::function<void(QPainter&)>& draw);

private:
    std::unordered_map<std::string, QImage> stamps_;
};

}  // namespace quelvane
