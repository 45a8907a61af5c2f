#include "render/text_shapes.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace quelvane {

namespace {

// Texts of the Latin, Greek and Cyrillic scripts, without control characters: laid out left to
// right, one glyph after the other, as the painter lays them out. A soft hyphen shows or not
// depending on the line, so it is left to the painter too.
bool composable(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u >= 0x20 && u < 0x0590 && !(u >= 0x7f && u < 0xa0) && u != 0xad;
    });
}

void append_text(std::string& key, const QString& text) {
    key.append(reinterpret_cast<const char*>(text.constData()), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    key.push_back('\0');
}

}  // namespace

const ShapedText& TextShapes::shaped(const std::string& key, const QFont& font, const QString& text) {
    key_ = key;
    append_text(key_, text);
    if (const auto found = shaped_.find(key_); found != shaped_.end()) return found->second;
    ShapedText shape;
    if (composable(text)) {
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = line.glyphRuns();
        if (runs.size() == 1) {
            const QGlyphRun& run = runs.front();
            shape.composable = true;
            shape.raw_font = run.rawFont();
            // The font the glyphs come from, which for a text wholly in a fallback font is not the one asked.
            shape.glyph_font = key;
            append_text(shape.glyph_font, shape.raw_font.familyName());
            append_text(shape.glyph_font, shape.raw_font.styleName());
            const QFontMetrics metrics(font);
            shape.advance = static_cast<int>(std::floor(line.horizontalAdvance() + 0.5));
            shape.height = metrics.height();
            // The painter writes the text on the baseline at the font's rounded ascent.
            const QPointF shift(-line.x(), metrics.ascent() - line.ascent() - line.y());
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            shape.glyphs.assign(glyphs.begin(), glyphs.end());
            for (const QPointF& at : positions) shape.positions.push_back(at + shift);
        }
    }
    // A session of diagrams of 10 500 labels fits; past it the table starts again.
    if (shaped_.size() >= 100000) shaped_.clear();
    return shaped_.emplace(key_, std::move(shape)).first->second;
}

}  // namespace quelvane
