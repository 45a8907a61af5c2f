#include "render/glyph_patches.h"

#include <QGlyphRun>
#include <algorithm>
#include <climits>
#include <cmath>

#include "render/raster_stamps.h"

namespace quelvane {

namespace {

// Room round a glyph's outline box: hinting moves its pixels by one or two.
constexpr int margin = 4;

template <class T>
void append_bytes(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

GlyphPatches::GlyphPatches() = default;

GlyphPatches::~GlyphPatches() {
    if (painter_) painter_->end();
}

const GlyphPatch& GlyphPatches::patch(const std::string& font_key, const QRawFont& font, quint32 glyph,
                                      QPointF fraction, QRgb colour, QRgb field_colour) {
    key_ = font_key;
    append_bytes(key_, glyph), append_bytes(key_, colour), append_bytes(key_, field_colour);
    // Positions come in 64ths of a pixel.
    append_bytes(key_, static_cast<int>(std::lround(fraction.x() * 64))),
        append_bytes(key_, static_cast<int>(std::lround(fraction.y() * 64)));
    if (const auto found = patches_.find(key_); found != patches_.end()) return found->second;
    // Every glyph of a few fonts, in a few colours, at every 64th of a pixel fits; past it the
    // table starts again.
    if (patches_.size() >= 200000) patches_.clear();
    return patches_.emplace(key_, draw_patch(font, glyph, fraction, colour, field_colour)).first->second;
}

void GlyphPatches::draw_glyph(const QRawFont& font, quint32 glyph, QPointF fraction, QRgb colour, QRgb field_colour,
                              const QRect& area) {
    if (field_.width() < area.width() || field_.height() < area.height()) {
        if (painter_) painter_->end();
        field_ = QImage(std::max(field_.width(), area.width()), std::max(field_.height(), area.height()),
                        QImage::Format_RGB32);
        painter_ = std::make_unique<QPainter>(&field_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
    }
    fill_raster(field_, QRect(QPoint(0, 0), area.size()), field_colour);
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes({glyph});
    run.setPositions({fraction});
    painter_->setPen(QColor::fromRgb(colour));
    painter_->setTransform(QTransform::fromTranslate(-area.left(), -area.top()));
    painter_->drawGlyphRun(QPointF(0, 0), run);
}

GlyphPatch GlyphPatches::draw_patch(const QRawFont& font, quint32 glyph, QPointF fraction, QRgb colour,
                                    QRgb field_colour) {
    GlyphPatch patch;
    // The area looked at, relative to the whole pixel the glyph is drawn from.
    const QRectF outline = font.boundingRect(glyph);
    const QRect area(QPoint(static_cast<int>(std::floor(outline.left())) - margin,
                            static_cast<int>(std::floor(outline.top())) - margin),
                     QPoint(static_cast<int>(std::ceil(outline.right())) + margin,
                            static_cast<int>(std::ceil(outline.bottom())) + margin));
    // In black on white first: which pixels the glyph covers.
    const QRgb white = qRgb(255, 255, 255);
    draw_glyph(font, glyph, fraction, qRgb(0, 0, 0), white, area);
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
    for (int y = 0; y < area.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(field_.constScanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            if (row[x] == white) continue;
            // Reaching the edge of what is looked at, and maybe beyond it.
            if (x == 0 || y == 0 || x == area.width() - 1 || y == area.height() - 1) return patch;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    patch.usable = true;
    if (right < 0) return patch;  // a space: nothing covered
    const QRect covered(QPoint(left, top), QPoint(right, bottom));
    patch.rect = covered.translated(area.topLeft());
    patch.pixels.reserve(static_cast<std::size_t>(covered.width()) * static_cast<std::size_t>(covered.height()));
    for (int y = top; y <= bottom; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(field_.constScanLine(y));
        for (int x = left; x <= right; ++x) patch.pixels.push_back(row[x] == white ? 0u : 0xff000000u);
    }
    // Then in its colours: what the covered pixels become.
    draw_glyph(font, glyph, fraction, colour, field_colour, area);
    auto pixel = patch.pixels.begin();
    for (int y = top; y <= bottom; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(field_.constScanLine(y));
        for (int x = left; x <= right; ++x, ++pixel)
            if (*pixel != 0) *pixel = row[x] | 0xff000000u;
    }
    return patch;
}

}  // namespace quelvane
