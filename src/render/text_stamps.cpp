/*
 * Draws each text once onto an opaque box and keeps the result, keyed by font key, text colour,
 * box colour and text, so that later draws only copy pixels. On a miss, draw_stamp first tries
 * compose_stamp, which pastes per-glyph patches from the shared shapes onto a box filled with the
 * box colour. When composing is refused, draw_stamp paints with one reused QPainter on a larger
 * field and keeps the box only if nothing landed outside it. The table is emptied whole once its
 * byte estimate would pass most_bytes. session_text_stamps owns one instance, deleted by a Qt post
 * routine, and blit_text copies a stamp's rows into a raster.
 */
#include "render/text_stamps.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/raster_stamps.h"

namespace quelvane {

namespace {

// The labels of a diagram of 10 500 samples fit; past it the table starts again.
constexpr std::size_t most_bytes = std::size_t{48} << 20;

template <class T>
void append_bytes(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// OR of each pixel XOR the colour: zero exactly when every one of the `count` pixels equals
// `colour`, and otherwise it holds the bits that differ.
QRgb differing_bits(const QRgb* pixels, int count, QRgb colour) {
    QRgb bits = 0;
    for (int i = 0; i < count; ++i) bits |= pixels[i] ^ colour;
    return bits;
}

}  // namespace

TextStamps::TextStamps() = default;

TextStamps::~TextStamps() {
    if (painter_) painter_->end();
}

// A composable text reports its shaped, rounded advance, so the width agrees with the box
// compose_stamp builds; other texts fall back to the font metrics.
int TextStamps::advance(const std::string& key, const QFont& font, const QString& text) {
    const ShapedText& shape = shapes_.shaped(key, font, text);
    return shape.composable ? shape.advance : QFontMetrics(font).horizontalAdvance(text);
}

std::optional<TextStamp> TextStamps::compose_stamp(const std::string& key, const QFont& font, const QString& text,
                                                   QRgb colour, QRgb box_colour) {
    const ShapedText& shape = shapes_.shaped(key, font, text);
    if (!shape.composable) return std::nullopt;
    TextStamp stamp;
    stamp.advance = shape.advance;
    stamp.height = shape.height;
    // A zero-sized text gets a stamp with a null box and nothing to copy.
    if (stamp.advance <= 0 || stamp.height <= 0) return stamp;
    QImage box(stamp.advance, stamp.height, QImage::Format_RGB32);
    fill_raster(box, box.rect(), box_colour);
    // Which pixels of the box a glyph already covers: a second glyph there would blend over the first.
    covered_.assign(static_cast<std::size_t>(stamp.advance) * static_cast<std::size_t>(stamp.height), 0);
    QRgb* const pixels = reinterpret_cast<QRgb*>(box.bits());
    const qsizetype stride = box.bytesPerLine() / qsizetype(sizeof(QRgb));
    for (std::size_t i = 0; i < shape.glyphs.size(); ++i) {
        const QPointF at = shape.positions[i];
        // The glyph position is split into a whole pixel and a fraction, and the patch is rendered
        // for that fraction: x 3.4 becomes whole 3 and offset 0.4.
        const QPoint whole(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
        const GlyphPatch& patch =
            shapes_.glyphs().patch(shape.glyph_font, shape.raw_font, shape.glyphs[i], at - QPointF(whole), colour, box_colour);
        // An unusable patch makes the whole text go to the painter through draw_stamp.
        if (!patch.usable) return std::nullopt;
        const QRect covered = patch.rect.translated(whole);
        if (covered.isEmpty()) continue;
        // This returns a stamp rather than nullopt, so draw_stamp does not try the painter: the
        // null box already says to draw in place.
        if (!box.rect().contains(covered)) return stamp;  // reaches out of the box: drawn where it goes
        const QRgb* from = patch.pixels.data();
        for (int y = covered.top(); y <= covered.bottom(); ++y) {
            QRgb* row = pixels + y * stride;
            std::uint8_t* taken = covered_.data() + static_cast<std::ptrdiff_t>(y) * stamp.advance;
            for (int x = covered.left(); x <= covered.right(); ++x, ++from) {
                // A zero patch pixel is left as box colour; a nonzero one on a pixel an earlier
                // glyph set means two glyphs would blend, which only the painter reproduces.
                if (*from == 0) continue;
                if (taken[x]) return std::nullopt;
                taken[x] = 1;
                row[x] = *from;
            }
        }
    }
    stamp.box = std::move(box);
    return stamp;
}

TextStamp TextStamps::draw_stamp(const std::string& key, const QFont& font, const QString& text, QRgb colour,
                                 QRgb box_colour) {
    if (auto composed = compose_stamp(key, font, text, colour, box_colour)) return *std::move(composed);
    const QFontMetrics metrics(font);
    TextStamp stamp;
    stamp.advance = metrics.horizontalAdvance(text);
    stamp.height = metrics.height();
    // A text in its box's colour shows only where it reaches out of the box, which the field, of
    // that same colour, cannot tell: it is drawn where it goes.
    if (stamp.advance <= 0 || stamp.height <= 0 || (colour | 0xff000000u) == (box_colour | 0xff000000u))
        return stamp;
    // Room for glyphs that reach beyond the box: accents over capitals, slanted strokes.
    const int margin = stamp.height / 2 + 2;
    const QRect box(margin, margin, stamp.advance, stamp.height);
    const QRect field(0, 0, stamp.advance + 2 * margin, stamp.height + 2 * margin);
    // The field only grows. A painter is bound to its image, so a new image needs a new painter,
    // and the remembered font no longer applies.
    if (field_.width() < field.width() || field_.height() < field.height()) {
        if (painter_) painter_->end();
        field_ = QImage(std::max(field_.width(), field.width()), std::max(field_.height(), field.height()),
                        QImage::Format_RGB32);
        painter_ = std::make_unique<QPainter>(&field_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
        painter_font_.clear();
    }
    // What a glyph leaves beyond the field is never read: each stamp paints its own field first.
    fill_raster(field_, field, box_colour);
    // setFont is skipped while the painter already holds this key's font.
    if (painter_font_ != key) {
        painter_->setFont(font);
        painter_font_ = key;
    }
    painter_->setPen(QColor::fromRgb(colour));
    // The translation puts the box's top-left at the origin, so the text is drawn at the font's
    // ascent exactly as in the box.
    painter_->setTransform(QTransform::fromTranslate(box.left(), box.top()));
    painter_->drawText(0, metrics.ascent(), text);

    const QRgb untouched = box_colour | 0xff000000u;
    QRgb changed = 0;  // the bits in which any pixel outside the box differs from the field
    // Scans every field pixel outside the box: whole rows above and below it, and the left and
    // right parts of its rows. With margin 10 and advance 40, a box row checks columns 0–9 and
    // 50–59.
    for (int y = 0; y < field.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(field_.constScanLine(y));
        const bool box_row = y >= box.top() && y <= box.bottom();
        changed |= differing_bits(row, box_row ? box.left() : field.width(), untouched);
        if (box_row) changed |= differing_bits(row + box.right() + 1, field.width() - box.right() - 1, untouched);
    }
    // Any ink outside the box leaves the box null, so the text is drawn where it goes.
    if (changed != 0) return stamp;
    stamp.box = field_.copy(box);
    return stamp;
}

const TextStamp& TextStamps::stamp(const std::string& key, const QFont& font, const QString& text, QRgb colour,
                                   QRgb box_colour) {
    // The name is the font key, the two colours' raw bytes and the text's UTF-16 units.
    std::string name = key;
    append_bytes(name, colour), append_bytes(name, box_colour);
    name.append(reinterpret_cast<const char*>(text.constData()), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    if (const auto found = stamps_.find(name); found != stamps_.end()) return found->second;
    TextStamp stamp = draw_stamp(key, font, text, colour, box_colour);
    const std::size_t size = static_cast<std::size_t>(stamp.box.sizeInBytes()) + name.size() + sizeof stamp;
    // Past the limit every stamp is dropped and the count restarts with this one.
    if (bytes_ + size > most_bytes) {
        stamps_.clear();
        bytes_ = 0;
    }
    bytes_ += size;
    return stamps_.emplace(std::move(name), std::move(stamp)).first->second;
}

namespace {
TextStamps* session_stamps = nullptr;
}

TextStamps& session_text_stamps() {
    // Created on first use.
    if (!session_stamps) {
        session_stamps = new TextStamps;
        // Fonts belong to the application: the stamps, shapes and glyphs go before it does.
        qAddPostRoutine([] {
            delete session_stamps;
            session_stamps = nullptr;
        });
    }
    return *session_stamps;
}

void blit_text(QImage& raster, QPoint at, const TextStamp& stamp) {
    // `at` may lie partly outside the raster. Only the overlap is copied, and the source is offset
    // by how far the overlap starts inside the stamp.
    const QRect target = QRect(at, stamp.box.size()).intersected(raster.rect());
    if (target.isEmpty()) return;
    // Copied row by row because the raster and the stamp have their own strides; both are 32 bits
    // per pixel.
    const qsizetype stride = raster.bytesPerLine(), row_bytes = target.width() * qsizetype(sizeof(QRgb));
    uchar* out = raster.bits() + target.top() * stride + target.left() * qsizetype(sizeof(QRgb));
    const uchar* in = stamp.box.constScanLine(target.top() - at.y()) + (target.left() - at.x()) * qsizetype(sizeof(QRgb));
    for (int y = 0; y < target.height(); ++y, out += stride, in += stamp.box.bytesPerLine())
        std::memcpy(out, in, static_cast<std::size_t>(row_bytes));
}

}  // namespace quelvane
