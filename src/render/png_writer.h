#pragma once
// PNG encoding with libpng, tuned for diagrams: one cheap row filter and zlib's fastest level. A
// diagram is mostly white with thin lines; trying every filter on every row, as a general image
// writer does, costs several times the compression itself for a file hardly smaller.

#include <QImage>
#include <optional>
#include <string>

namespace quelvane {

// The image as an 8-bit RGB PNG (any alpha is dropped: pictures are drawn on white), or nothing
// when the encoder fails.
std::optional<std::string> png_bytes(const QImage& image);

}  // namespace quelvane
