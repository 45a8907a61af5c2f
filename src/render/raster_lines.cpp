#include "render/raster_lines.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>

namespace quelvane {

namespace {

constexpr QRgb opaque = 0xff000000u;
// Positions along a line are counted in 64ths of a pixel, and stepped in 65536ths.
constexpr int sub = 64;

// The dash patterns of the pen styles, in pen widths: on, off, on, off...
std::span<const int> dash_pattern(PenStyle style) {
    static constexpr std::array dash{4, 2};
    static constexpr std::array dot{1, 2};
    static constexpr std::array dash_dot{4, 2, 1, 2};
    static constexpr std::array dash_dot_dot{4, 2, 1, 2, 1, 2};
    switch (style) {
    case PenStyle::dash: return dash;
    case PenStyle::dot: return dot;
    case PenStyle::dash_dot: return dash_dot;
    case PenStyle::dash_dot_dot: return dash_dot_dot;
    case PenStyle::solid:
    case PenStyle::clear: break;
    }
    return {};
}

// Whether each pixel along the line is drawn. The pattern starts at the line's first end; a line
// stepped from its other end (the painter always steps towards the larger coordinate) reads the
// pattern backwards from the far end.
class Dashes {
public:
    Dashes(std::span<const int> pattern, bool backwards, int pixels) : size_(static_cast<int>(pattern.size())) {
        if (size_ == 0) return;
        for (int i = 0; i < size_; ++i) {
            length_ += sub * pattern[static_cast<std::size_t>(backwards ? size_ - 1 - i : i)];
            ends_[static_cast<std::size_t>(i)] = length_;
        }
        offset_ = (backwards ? length_ - pixels * sub + sub / 2 : sub / 2) % length_;
        if (offset_ < 0) offset_ += length_;
        while (offset_ >= ends_[static_cast<std::size_t>(index_)]) ++index_;
        on_phase_ = backwards ? 0 : 1;
    }
    bool on() const { return size_ == 0 || ((index_ + on_phase_) & 1) != 0; }
    void next() {
        if (size_ == 0) return;
        offset_ += sub;
        if (offset_ >= ends_[static_cast<std::size_t>(index_)]) index_ = (index_ + 1) % size_;
        offset_ %= length_;
    }

private:
    int size_;
    std::array<int, 6> ends_{};  // where each dash or gap ends
    int length_ = 0;
    int offset_ = 0;
    int index_ = 0;
    int on_phase_ = 1;
};

template <PenMode mode>
void put(QRgb& pixel, QRgb colour) {
    if constexpr (mode == PenMode::copy) pixel = colour;
    else if constexpr (mode == PenMode::mask) pixel &= colour;
    else pixel = (pixel ^ colour) | opaque;
}

// Steps one pixel at a time along the longer axis (`major`), from the smaller coordinate up to,
// not including, the larger one, moving the other coordinate by a 16.16 fixed-point increment.
template <PenMode mode, bool steep>
void step_line(QImage& raster, QPoint from, QPoint to, QRgb colour, PenStyle style) {
    auto major = [](QPoint p) { return steep ? p.y() : p.x(); };
    auto minor = [](QPoint p) { return steep ? p.x() : p.y(); };
    const bool backwards = major(from) > major(to);
    if (backwards) std::swap(from, to);
    const std::int64_t span = std::int64_t(minor(to) - minor(from)) * sub * 65536;
    const int increment = static_cast<int>(span / ((major(to) - major(from)) * sub));
    int position = minor(from) * 65536 + (increment > 0 ? increment / 2 : 0);
    const int first = major(from), end = major(to);
    Dashes dashes(dash_pattern(style), backwards, end - first);
    const int width = raster.width(), height = raster.height();
    uchar* bits = raster.bits();
    const qsizetype stride = raster.bytesPerLine();
    for (int m = first; m < end; ++m, position += increment, dashes.next()) {
        if (!dashes.on()) continue;
        const int x = steep ? position >> 16 : m, y = steep ? m : position >> 16;
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        put<mode>(reinterpret_cast<QRgb*>(bits + y * stride)[x], colour);
    }
}

template <PenMode mode>
void any_line(QImage& raster, QPoint from, QPoint to, QRgb colour, PenStyle style) {
    if (from == to) {
        if (raster.rect().contains(from)) put<mode>(reinterpret_cast<QRgb*>(raster.scanLine(from.y()))[from.x()], colour);
        return;
    }
    if (std::abs(to.x() - from.x()) < std::abs(to.y() - from.y())) step_line<mode, true>(raster, from, to, colour, style);
    else step_line<mode, false>(raster, from, to, colour, style);
}

}  // namespace

bool thin_line(QImage& raster, QPoint from, QPoint to, QRgb colour, PenMode mode, PenStyle style) {
    const QRect reach = raster.rect().adjusted(-1, -1, 1, 1);
    if (!reach.contains(from) || !reach.contains(to)) return false;
    colour |= opaque;
    switch (mode) {
    case PenMode::copy: any_line<PenMode::copy>(raster, from, to, colour, style); break;
    case PenMode::mask: any_line<PenMode::mask>(raster, from, to, colour, style); break;
    case PenMode::xor_pen: any_line<PenMode::xor_pen>(raster, from, to, colour, style); break;
    }
    return true;
}

}  // namespace quelvane
