#pragma once
// Texts shaped once, as the painter shapes them, with the glyphs they are put together from.

#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/glyph_patches.h"

namespace quelvane {

// A text as the painter lays it out: its glyphs and where they go in its box.
struct ShapedText {
    bool composable = false;  // false: left to the painter
    int advance = 0, height = 0;
    std::string glyph_font;  // names the font the glyphs come from
    QRawFont raw_font;
    std::vector<quint32> glyphs;
    std::vector<QPointF> positions;  // on the baseline, from the box's top-left corner
};

class TextShapes {
public:
    // `text` in `font` (`key` names the font), shaped on first use.
    const ShapedText& shaped(const std::string& key, const QFont& font, const QString& text);
    GlyphPatches& glyphs() { return glyphs_; }

private:
    std::unordered_map<std::string, ShapedText> shaped_;
    std::string key_;  // kept from text to text
    GlyphPatches glyphs_;
};

}  // namespace quelvane
