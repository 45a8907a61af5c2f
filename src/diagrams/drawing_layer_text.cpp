/*
 * Draws text on a Canvas with a chosen brush, pen mode, colour and optional turn, and places
 * unturned text against an anchor span. draw_text saves the brush and pen, sets its own, writes
 * the text and puts them back. It leaves the font holding the text colour with zero escapement.
 * draw_anchored_text and draw_label each adjust the font and then go through draw_text. The label
 * helpers read an angle string as tenths of a degree, pick a table column once per pass through
 * LabelSource, and choose the label colour.
 */
#include "diagrams/drawing_layer_text.h"

#include <algorithm>

#include "workspace/cell_text.h"

namespace quelvane {

namespace {

// Bytes of the first UTF-8 character.
std::size_t first_character_length(std::string_view text) {
    // Precondition: text is non-empty, which draw_text checks before calling. A lead byte of 0xF0
    // or more counts as 4 bytes, 0xE0 or more as 3, 0xC0 or more as 2, and anything else,
    // continuation bytes included, as 1.
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A sequence cut short at the end yields only the bytes present: a lone trailing 0xE2 gives 1,
    // not 3.
    return std::min(length, text.size());
}

}  // namespace

void draw_text(Canvas& canvas, int x, int y, PenMode pen_mode, bool transparent, Rgb box, Rgb text_colour,
               int angle_tenths, std::string_view text) {
    // Returns before any canvas state is touched, so there is nothing to restore.
    if (text.empty()) return;
    const Brush kept_brush = canvas.brush();
    const Pen kept_pen = canvas.pen();

    // A clear brush style means the box colour is never painted; solid paints the box behind the
    // text.
    canvas.set_brush({box, transparent ? BrushStyle::clear : BrushStyle::solid});
    Pen pen = kept_pen;
    pen.mode = pen_mode;
    canvas.set_pen(pen);
    Font font = canvas.font();
    font.colour = text_colour;
    // Both paths start from a horizontal font, and this horizontal font is the one left on the
    // canvas afterwards.
    font.escapement = 0;
    canvas.set_font(font);

    if (angle_tenths != 0) {
        // A turned copy of the font, as high as the canvas writes the text's first character.
        Font turned = font;
        // Measured with the still unturned font, because the escapement is only set on the next
        // line.
        turned.height = canvas.text_extent(text.substr(0, first_character_length(text))).height;
        turned.escapement = angle_tenths;
        turned.italic = false;
        canvas.set_font(turned);
        canvas.text_out(x, y, text);
        // Puts the unturned font back so that later text_extent calls measure horizontal text;
        // only the brush and pen are restored from the saved values.
        canvas.set_font(font);
    } else {
        canvas.text_out(x, y, text);
    }

    canvas.set_brush(kept_brush);
    canvas.set_pen(kept_pen);
}

Point anchored_corner(Size extent, AnchorSpan span, int y, HorizontalAnchor horizontal, VerticalAnchor vertical) {
    // The bottom anchor subtracts the height so that the text's bottom edge sits on y.
    Point corner{span.left, vertical == VerticalAnchor::top ? y : y - extent.height};
    // Integer division: a span of 100..300 and a width of 50 give 100 + 150 / 2 = 175. Text wider
    // than the span starts left of span.left.
    if (horizontal == HorizontalAnchor::centre) corner.x = span.left + (span.right - span.left - extent.width) / 2;
    if (horizontal == HorizontalAnchor::right) corner.x = span.right - extent.width;
    return corner;
}

void draw_anchored_text(Canvas& canvas, AnchorSpan span, int y, HorizontalAnchor horizontal, VerticalAnchor vertical,
                        bool transparent, Rgb box, Rgb text_colour, std::string_view text) {
    Font font = canvas.font();
    // Escapement is cleared before measuring, so the extent is that of unturned text.
    font.escapement = 0;
    canvas.set_font(font);
    const Point corner = anchored_corner(canvas.text_extent(text), span, y, horizontal, vertical);
    // Keeps whatever pen mode the canvas already has.
    draw_text(canvas, corner.x, corner.y, canvas.pen().mode, transparent, box, text_colour, 0, text);
}

int label_angle_tenths(std::string_view angle_text) {
    int degrees = 0;
    for (const char c : angle_text)
        if (c >= '0' && c <= '9') degrees = (degrees * 10 + (c - '0')) % 360;
    return degrees * 10;
}

LabelSource::LabelSource(const AnalysisTable& table, LabelChoice choice, bool untrimmed) : table_(&table) {
    switch (choice) {
    // Leaves column_ at -1, so text() returns empty for every row.
    case LabelChoice::rien: return;
    case LabelChoice::libelle: column_ = table.column_of("Libellé"); break;
    case LabelChoice::nom: column_ = table.column_of("Nom"); break;
    // Only the "n" and "Date" choices can turn trimming on.
    case LabelChoice::numero: column_ = table.column_of("n"), trimmed_ = !untrimmed; break;
    case LabelChoice::date: column_ = table.column_of("Date"), trimmed_ = !untrimmed; break;
    }
}

std::string LabelSource::text(int row) const {
    // A negative column covers both "rien" and a negative column_of result.
    if (column_ < 0) return {};
    const std::string_view cell = table_->cell(column_, row);
    return std::string(trimmed_ ? trim(cell) : cell);
}

Rgb label_colour(ColourMode mode, const GroupColourTable& colours, int group, bool use_override,
                 Rgb override_colour) {
    // The override replaces the group's border colour before the mode conversion, so both paths
    // pass through mode_colour.
    return mode_colour(use_override ? override_colour : group_colours(mode, colours, group).border, mode);
}

void draw_label(Canvas& canvas, Point at, const LabelStyle& style, std::string_view text) {
    Font font = canvas.font();
    font.height = style.height;
    canvas.set_font(font);
    // Labels always use copy mode on a white box, which the transparent flag can clear.
    draw_text(canvas, at.x, at.y, PenMode::copy, style.transparent, white, style.colour, style.angle_tenths, text);
}

}  // namespace quelvane
