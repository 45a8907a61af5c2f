#pragma once
// BMP encoding of a rendered picture: 24 bits per pixel, bottom-up rows, no colour table, the
// layout Windows programs read everywhere. Written directly from the 32-bit raster, without the
// intermediate copy a general image writer makes.

#include <QImage>
#include <string>

namespace quelvane {

// The whole file: file header, information header and the pixel rows.
std::string bmp_bytes(const QImage& image);

}  // namespace quelvane
