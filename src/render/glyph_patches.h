#pragma once
// The pixels the painter writes when it draws one glyph on a plain field, kept so that a text can
// be put together from its glyphs without the painter shaping and blending each of them again.
//
// The painter draws a glyph from its coverage mask, the same wherever the glyph goes by whole
// pixels, blending the pen colour into each pixel it covers. On a field of one colour those pixels
// depend on nothing else: where the glyphs of a text cover no pixel twice, copying each glyph's
// pixels gives what the painter gives. Drawn in black on white, the glyph shows which pixels it
// covers at all, even those whose blend rounds back to the field's colour.

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace quelvane {

struct GlyphPatch {
    // Where the covered pixels lie, relative to the whole pixel the glyph is drawn from.
    QRect rect;
    // rect.width() × rect.height(), row by row: the pixel as drawn, with an alpha of 0 where the
    // glyph does not cover it.
    std::vector<QRgb> pixels;
    bool usable = false;  // false: reaches beyond what was looked at
};

class GlyphPatches {
public:
    // The patch of `glyph` of `font` (`font_key` names it) drawn `fraction` (each part in [0, 1))
    // past a whole pixel, in `colour` on `field_colour`; drawn on first use.
    const GlyphPatch& patch(const std::string& font_key, const QRawFont& font, quint32 glyph, QPointF fraction,
                            QRgb colour, QRgb field_colour);

    GlyphPatches();
    ~GlyphPatches();
    GlyphPatches(const GlyphPatches&) = delete;
    GlyphPatches& operator=(const GlyphPatches&) = delete;

private:
    GlyphPatch draw_patch(const QRawFont& font, quint32 glyph, QPointF fraction, QRgb colour, QRgb field_colour);
    // Draws the glyph on the field's `area` (relative to the glyph's whole pixel) filled first.
    void draw_glyph(const QRawFont& font, quint32 glyph, QPointF fraction, QRgb colour, QRgb field_colour,
                    const QRect& area);

    std::unordered_map<std::string, GlyphPatch> patches_;
    std::string key_;  // kept from glyph to glyph: no allocation per lookup
    // One field and painter for every glyph, as for the text stamps.
    QImage field_;
    std::unique_ptr<QPainter> painter_;
};

}  // namespace quelvane
