#pragma once
// PNG encoding tuned for diagrams: one cheap row filter ("up") and ISA-L's fast deflate. A diagram
// is mostly white with thin lines; trying every filter on every row, as a general image writer
// does, costs several times the compression itself for a file hardly smaller, and zlib's fastest
// level still spends about ten times ISA-L's work on the long runs of equal bytes.

#include <QImage>
#include <optional>
#include <string>

namespace quelvane {

// The image as an 8-bit RGB PNG (any alpha is dropped: pictures are drawn on white), or nothing
// when the encoder fails.
std::optional<std::string> png_bytes(const QImage& image);

}  // namespace quelvane
