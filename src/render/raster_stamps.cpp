/*
 * Caches small shapes as pre-drawn images and combines them, and plain fills and lines, straight
 * into a 32-bit raster. RasterStamps::stamp draws a shape once per key on an image filled with its
 * operation's neutral colour, crops it to the pixels that changed and records, for each row, the
 * span of non-neutral columns. blit_stamp then walks only those spans, clipped to the raster,
 * using memcpy, a mask select, AND or XOR. A reference from stamp lasts only until the cache
 * reaches its limit and is cleared.
 */
#include "render/raster_stamps.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace quelvane {

namespace {

// Enough for every group symbol of every diagram; beyond it the shapes are not repeating.
constexpr std::size_t most_stamps = 1024;

// ORed into every written pixel so that the raster's alpha byte stays 0xff, whatever the
// combination did to it.
constexpr QRgb opaque = 0xff000000u;

// True when each pixel's alpha is 0 or 255; an image with no pixels passes. Any partly transparent
// pixel, such as one from an antialiased edge, makes it false.
bool only_opaque_or_clear(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (const int alpha = qAlpha(row[x]); alpha != 0 && alpha != 255) return false;
    }
    return true;
}

// The smallest rectangle holding every pixel that is not `neutral` (a null rectangle if none is).
QRect changed_pixels(const QImage& image, QRgb neutral) {
    // The bounds start past any pixel and right starts at -1, so the first differing pixel sets
    // all four; if right is still -1, nothing differed.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0, width = image.width(); x < width; ++x) {
            if (row[x] == neutral) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    // The two corners are inclusive: a lone differing pixel at (3, 5) gives a 1×1 rectangle at (3,
    // 5).
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Trims neutral pixels from both ends of each row. An all-neutral row of width 10 moves first to
// 10, and end stops there, so the span is empty. Only copy stamps can have solid rows; mask and
// XOR rows always go through their combining loops.
std::vector<RasterStamp::Row> row_spans(const QImage& image, QRgb neutral, bool copy) {
    std::vector<RasterStamp::Row> rows(static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = 0, end = image.width();
        while (first < end && pixels[first] == neutral) ++first;
        while (end > first && pixels[end - 1] == neutral) --end;
        bool solid = copy;
        for (int x = first; solid && x < end; ++x) solid = qAlpha(pixels[x]) == 255;
        rows[static_cast<std::size_t>(y)] = {first, end, solid};
    }
    return rows;
}

}  // namespace

// The key alone identifies the stamp: on a hit, size, mode and draw are ignored.
const RasterStamp& RasterStamps::stamp(const std::string& key, QSize size, PenMode mode,
                                       const std::function<void(QPainter&)>& draw) {
    if (const auto found = stamps_.find(key); found != stamps_.end()) return found->second;
    // Dropping every entry bounds memory, but it also invalidates every reference returned
    // earlier.
    if (stamps_.size() >= most_stamps) stamps_.clear();

    // Copy stamps need an alpha channel so that they can start transparent. White leaves a pixel
    // unchanged under AND, and black leaves it unchanged under XOR.
    QImage image(size, mode == PenMode::copy ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(mode == PenMode::copy ? Qt::transparent : mode == PenMode::mask ? Qt::white : Qt::black);
    QPainter painter(&image);
    // The painter combines the shape's overlapping parts with each other the same way the raster
    // will combine them with the stamp.
    if (mode == PenMode::mask) painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    if (mode == PenMode::xor_pen) painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    draw(painter);
    painter.end();
    // The corner pixel is taken as the neutral fill colour; cropping and row spans compare every
    // pixel with it bit for bit.
    const QRgb neutral = image.pixel(0, 0);
    const QRect drawn = changed_pixels(image, neutral);
    // When nothing needs cropping, the image is moved instead of copied.
    QImage cropped = drawn == image.rect() ? std::move(image) : image.copy(drawn);
    // Mask and XOR images have no alpha, so only a copy stamp needs the check.
    const bool direct = mode != PenMode::copy || only_opaque_or_clear(cropped);
    std::vector<RasterStamp::Row> rows = row_spans(cropped, neutral, mode == PenMode::copy);
    // The crop's top-left corner is kept so that the caller can place the stamp where the shape
    // lay on its drawing image.
    return stamps_.emplace(key, RasterStamp{std::move(cropped), drawn.topLeft(), direct, std::move(rows)})
        .first->second;
}

// With at.x = -3 and a stamp 10 wide, target.left is 0, so clip_first is 3 and clip_end is 10:
// stamp columns 3 to 9 land on raster columns 0 to 6.
void blit_stamp(QImage& raster, QPoint at, const RasterStamp& stamp, PenMode mode) {
    const QRect target = QRect(at, stamp.image.size()).intersected(raster.rect());
    if (target.isEmpty()) return;
    const qsizetype out_stride = raster.bytesPerLine(), in_stride = stamp.image.bytesPerLine();
    // Stamp columns of the target's left and right edges.
    const int clip_first = target.left() - at.x(), clip_end = target.right() + 1 - at.x();
    // out_row points at the target's top-left pixel, and in_row at the stamp row that lands on the
    // target's top row.
    uchar* out_row = raster.bits() + target.top() * out_stride + target.left() * qsizetype(sizeof(QRgb));
    const int first_row = target.top() - at.y();
    const uchar* in_row = stamp.image.constBits() + first_row * in_stride;
    // Only the columns where the stamp differs from its neutral colour: beyond them it changes
    // nothing. Branch-free loops over distinct rows, which the compiler turns into vector code.
    for (int y = 0; y < target.height(); ++y, out_row += out_stride, in_row += in_stride) {
        const RasterStamp::Row& span = stamp.rows[static_cast<std::size_t>(first_row + y)];
        const int first = std::max(span.first, clip_first), end = std::min(span.end, clip_end);
        // The row is neutral within the clipped columns, so it changes nothing.
        if (first >= end) continue;
        QRgb* __restrict out = reinterpret_cast<QRgb*>(out_row) + (first - clip_first);
        const QRgb* __restrict in = reinterpret_cast<const QRgb*>(in_row) + first;
        const int width = end - first;
        if (mode == PenMode::copy && span.solid) {
            std::memcpy(out, in, static_cast<std::size_t>(width) * sizeof(QRgb));
            continue;
        }
        switch (mode) {
        case PenMode::copy:
            for (int x = 0; x < width; ++x) {
                // All ones where the stamp is opaque (its top bit is the alpha's), zero where clear.
                const QRgb keep = static_cast<QRgb>(static_cast<std::int32_t>(in[x]) >> 31);
                // The stamp pixel 0xff336699 replaces the raster pixel; the pixel 0x00000000
                // leaves the raster pixel as it is.
                out[x] = (in[x] & keep) | (out[x] & ~keep);
            }
            break;
        case PenMode::mask:
            for (int x = 0; x < width; ++x) out[x] = (in[x] & out[x]) | opaque;
            break;
        case PenMode::xor_pen:
            for (int x = 0; x < width; ++x) out[x] = (in[x] ^ out[x]) | opaque;
            break;
        }
    }
}

void fill_raster(QImage& raster, const QRect& rect, QRgb colour) {
    const QRect target = rect.intersected(raster.rect());
    if (target.isEmpty()) return;
    const qsizetype stride = raster.bytesPerLine();
    uchar* row = raster.bits() + target.top() * stride + target.left() * qsizetype(sizeof(QRgb));
    for (int y = 0; y < target.height(); ++y, row += stride)
        std::fill_n(reinterpret_cast<QRgb*>(row), target.width(), colour | opaque);
}

// Right and bottom exclude the far end but never fall below left and top. From (9, 2) to (5, 2)
// gives x = 5..8 on row 2; from (4, 4) to (4, 4) gives the one pixel (4, 4).
void straight_line(QImage& raster, QPoint from, QPoint to, QRgb colour, PenMode mode) {
    const int left = std::min(from.x(), to.x()), top = std::min(from.y(), to.y());
    const int right = std::max(left, std::max(from.x(), to.x()) - 1), bottom = std::max(top, std::max(from.y(), to.y()) - 1);
    const QRect run = QRect(QPoint(left, top), QPoint(right, bottom)).intersected(raster.rect());
    if (run.isEmpty()) return;
    // An opaque colour keeps the alpha byte at 0xff under copy and AND; XOR forces it again.
    colour |= opaque;
    const qsizetype stride = raster.bytesPerLine();
    uchar* row = raster.bits() + run.top() * stride + run.left() * qsizetype(sizeof(QRgb));
    for (int y = 0; y < run.height(); ++y, row += stride) {
        QRgb* __restrict out = reinterpret_cast<QRgb*>(row);
        for (int x = 0; x < run.width(); ++x) {
            switch (mode) {
            case PenMode::copy: out[x] = colour; break;
            case PenMode::mask: out[x] &= colour; break;
            case PenMode::xor_pen: out[x] = (out[x] ^ colour) | opaque; break;
            }
        }
    }
}

}  // namespace quelvane
