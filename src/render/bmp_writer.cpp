#include "render/bmp_writer.h"

#include <cstdint>

namespace quelvane {

namespace {

constexpr std::uint32_t file_header_size = 14;
constexpr std::uint32_t info_header_size = 40;  // BITMAPINFOHEADER
// Resolution written when the image has none: 72 dots per inch.
constexpr int default_dots_per_metre = 2834;

void put_u16(char*& at, std::uint16_t v) {
    *at++ = static_cast<char>(v & 0xFF);
    *at++ = static_cast<char>(v >> 8);
}

void put_u32(char*& at, std::uint32_t v) {
    put_u16(at, static_cast<std::uint16_t>(v & 0xFFFF));
    put_u16(at, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

std::string bmp_bytes(const QImage& source) {
    const QImage image = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width(), height = image.height();
    const std::uint32_t row_bytes = (static_cast<std::uint32_t>(width) * 24 + 31) / 32 * 4;
    const std::uint32_t pixel_offset = file_header_size + info_header_size;
    const std::uint32_t pixel_bytes = row_bytes * static_cast<std::uint32_t>(height);

    std::string bytes(pixel_offset + pixel_bytes, '\0');
    char* at = bytes.data();
    *at++ = 'B', *at++ = 'M';
    put_u32(at, pixel_offset + pixel_bytes);
    put_u32(at, 0);  // two reserved words
    put_u32(at, pixel_offset);
    put_u32(at, info_header_size);
    put_u32(at, static_cast<std::uint32_t>(width));
    put_u32(at, static_cast<std::uint32_t>(height));  // positive: the rows go bottom-up
    put_u16(at, 1);   // planes
    put_u16(at, 24);  // bits per pixel
    put_u32(at, 0);   // BI_RGB, uncompressed
    put_u32(at, pixel_bytes);
    put_u32(at, static_cast<std::uint32_t>(image.dotsPerMeterX() ? image.dotsPerMeterX() : default_dots_per_metre));
    put_u32(at, static_cast<std::uint32_t>(image.dotsPerMeterY() ? image.dotsPerMeterY() : default_dots_per_metre));
    put_u32(at, 0);  // colours used: no table
    put_u32(at, 0);  // colours important

    // Each row blue, green, red per pixel, padded with zeros to a multiple of four bytes.
    for (int y = height - 1; y >= 0; --y, at += row_bytes) {
        const auto* pixel = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* out = reinterpret_cast<unsigned char*>(at);
        for (int x = 0; x < width; ++x) {
            const QRgb p = pixel[x];
            *out++ = static_cast<unsigned char>(qBlue(p));
            *out++ = static_cast<unsigned char>(qGreen(p));
            *out++ = static_cast<unsigned char>(qRed(p));
        }
    }
    return bytes;
}

}  // namespace quelvane
