#pragma once
// Texts on an opaque box drawn once and copied wherever the same text comes again in the same
// font and colours: the Piper diagram writes each label, on its white box, in its three figures,
// and shaping a text and blending its glyphs cost far more than copying the box.
//
// A text whose glyphs stay inside its box covers the box with the box colour and the glyphs
// blended over that one colour, whatever lay there before: the copy is what drawing it gives.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/text_shapes.h"

namespace quelvane {

struct TextStamp {
    int advance = 0;  // the text's width, as the font measures it
    int height = 0;   // the font's line height
    // The box (advance × height) as drawn; null when a glyph reaches out of the box, so that the
    // text must be drawn where it goes.
    QImage box;
};

class TextStamps {
public:
    // The stamp of `text` in `font` (`key` names the font) in `colour` on a box of `box_colour`,
    // drawn on first use.
    const TextStamp& stamp(const std::string& key, const QFont& font, const QString& text, QRgb colour,
                           QRgb box_colour);

    // The width of `text` in `font`, as the font measures it: from the text's shape when it has one.
    int advance(const std::string& key, const QFont& font, const QString& text);

    TextStamps();
    ~TextStamps();
    TextStamps(const TextStamps&) = delete;
    TextStamps& operator=(const TextStamps&) = delete;

private:
    // Draws the text as the canvas does on a field of the box colour with room round the box, and
    // keeps the box when nothing was drawn outside it.
    TextStamp draw_stamp(const std::string& key, const QFont& font, const QString& text, QRgb colour, QRgb box_colour);
    // The same stamp put together from the text's glyphs (text_shapes.h); none when the text needs
    // the painter: other scripts, glyphs of several fonts, glyphs that cover a pixel twice.
    std::optional<TextStamp> compose_stamp(const std::string& key, const QFont& font, const QString& text,
                                           QRgb colour, QRgb box_colour);

    std::unordered_map<std::string, TextStamp> stamps_;
    std::size_t bytes_ = 0;
    // One field and painter for every stamp: starting a painter on a fresh image, and giving it
    // the font again, cost more than drawing a short text.
    QImage field_;
    std::unique_ptr<QPainter> painter_;
    std::string painter_font_;  // the key of the font the painter holds
    TextShapes shapes_;
    std::vector<std::uint8_t> covered_;  // kept from text to text
};

// The stamps of the running application, kept from drawing to drawing as Qt keeps its glyphs: the
// Piper window writes the same labels at every redraw. On its one painting thread; let go when the
// application ends.
TextStamps& session_text_stamps();

// Copies the stamp's box onto a 32-bit raster with its top-left corner at `at`, clipped.
void blit_text(QImage& raster, QPoint at, const TextStamp& stamp);

}  // namespace quelvane
