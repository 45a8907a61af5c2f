#include "render/png_writer.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quelvane {

namespace {

constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
constexpr std::uint8_t filter_up = 2;
// Rows handed to the compressor at a time: enough to keep it busy, little memory.
constexpr int rows_per_batch = 32;

void put_u32(std::string& out, std::uint32_t v) {
    const char bytes[] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                          static_cast<char>(v)};
    out.append(bytes, 4);
}

std::uint32_t crc_of(std::string_view bytes, std::uint32_t crc = 0) {
    return crc32_gzip_refl(crc, reinterpret_cast<std::uint8_t*>(const_cast<char*>(bytes.data())), bytes.size());
}

void append_chunk(std::string& out, std::string_view type, std::string_view data) {
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    out.append(type);
    out.append(data);
    put_u32(out, crc_of(data, crc_of(type)));
}

// Where red, green and blue lie among the four bytes of a 32-bit pixel (0xffRRGGBB) in memory.
constexpr int red_byte = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 2 : 1;
constexpr int green_byte = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 1 : 2;
constexpr int blue_byte = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 0 : 3;

// One row as the "up" filter gives it: a filter byte, then red, green and blue of every pixel
// less those of the pixel above. The bytes are subtracted all at once (a loop the compiler turns
// into vector code), then picked into RGB order.
void filter_row(const uchar* row, const uchar* above, int width, std::vector<std::uint8_t>& difference,
                std::uint8_t* out) {
    const std::size_t bytes = 4 * static_cast<std::size_t>(width);
    std::uint8_t* __restrict d = difference.data();
    for (std::size_t i = 0; i < bytes; ++i) d[i] = static_cast<std::uint8_t>(row[i] - above[i]);
    *out++ = filter_up;
    for (std::size_t i = 0; i < bytes; i += 4, out += 3) {
        out[0] = d[i + red_byte];
        out[1] = d[i + green_byte];
        out[2] = d[i + blue_byte];
    }
}

// The compressed pixel rows (a zlib stream), or nothing when the compressor fails.
std::optional<std::string> compressed_rows(const QImage& image) {
    const int width = image.width(), height = image.height();
    const std::size_t row_bytes = 1 + 3 * static_cast<std::size_t>(width);
    std::vector<std::uint8_t> rows(row_bytes * static_cast<std::size_t>(std::min(height, rows_per_batch)));
    // The first row has nothing above it: zeros.
    const std::vector<uchar> nothing_above(4 * static_cast<std::size_t>(width), 0);
    std::vector<std::uint8_t> difference(nothing_above.size());
    std::vector<std::uint8_t> level_buffer(ISAL_DEF_LVL1_DEFAULT);
    isal_zstream stream;
    isal_deflate_init(&stream);
    stream.level = 1;
    stream.level_buf = level_buffer.data();
    stream.level_buf_size = static_cast<std::uint32_t>(level_buffer.size());
    stream.gzip_flag = IGZIP_ZLIB;

    std::string out;
    for (int top = 0; top < height; top += rows_per_batch) {
        const int count = std::min(rows_per_batch, height - top);
        for (int k = 0; k < count; ++k) {
            const int y = top + k;
            filter_row(image.constScanLine(y), y > 0 ? image.constScanLine(y - 1) : nothing_above.data(), width,
                       difference, rows.data() + static_cast<std::size_t>(k) * row_bytes);
        }
        stream.next_in = rows.data();
        stream.avail_in = static_cast<std::uint32_t>(static_cast<std::size_t>(count) * row_bytes);
        stream.end_of_stream = top + count >= height;
        // Until the batch is taken in (and, after the last one, the stream is ended), with room
        // for the output grown as it comes.
        while (stream.avail_in > 0 || (stream.end_of_stream && stream.internal_state.state != ZSTATE_END)) {
            const std::size_t used = stream.total_out;
            if (out.size() - used < 4096) out.resize(std::max<std::size_t>(out.size() * 2, used + 65536));
            stream.next_out = reinterpret_cast<std::uint8_t*>(out.data()) + used;
            stream.avail_out = static_cast<std::uint32_t>(std::min<std::size_t>(out.size() - used, UINT32_MAX));
            const std::uint32_t input_before = stream.avail_in;
            if (isal_deflate(&stream) != COMP_OK) return std::nullopt;
            if (stream.avail_in == input_before && stream.total_out == used &&
                stream.internal_state.state != ZSTATE_END)
                return std::nullopt;  // no progress: never loop for ever
        }
    }
    out.resize(stream.total_out);
    return out;
}

}  // namespace

std::optional<std::string> png_bytes(const QImage& source) {
    const QImage image = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) return std::nullopt;
    const auto pixels = compressed_rows(image);
    if (!pixels) return std::nullopt;

    std::string header;
    put_u32(header, static_cast<std::uint32_t>(image.width()));
    put_u32(header, static_cast<std::uint32_t>(image.height()));
    header += std::string_view("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, adaptive filters, no interlace

    std::string bytes(signature);
    bytes.reserve(pixels->size() + 128);
    append_chunk(bytes, "IHDR", header);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        std::string resolution;
        put_u32(resolution, static_cast<std::uint32_t>(image.dotsPerMeterX()));
        put_u32(resolution, static_cast<std::uint32_t>(image.dotsPerMeterY()));
        resolution.push_back('\x01');  // the unit is the metre
        append_chunk(bytes, "pHYs", resolution);
    }
    append_chunk(bytes, "IDAT", *pixels);
    append_chunk(bytes, "IEND", {});
    return bytes;
}

}  // namespace quelvane
