/*
 * Tests of the text-drawing helpers against a RecordedPicture, which logs each drawing call as a
 * record carrying the pen, brush and font in force at that moment. draw_text and
 * draw_anchored_text are checked for what they put on their single text record and for handing the
 * canvas pen, brush and font back unchanged. anchored_corner is checked for where a measured
 * extent lands. label_angle_tenths, LabelSource, label_colour and draw_label cover a label from
 * its table cell through its angle and colour to the drawn text.
 */
#include "diagrams/drawing_layer_text.h"

#include <gtest/gtest.h>

#include "diagrams/recorded_picture.h"

using namespace quelvane;

namespace {

TEST(DrawText, EmptyTextDrawsNothing) {
    RecordedPicture picture;
    // An empty string leaves the picture without even a record.
    draw_text(picture, 1, 2, PenMode::copy, false, white, black, 0, "");
    EXPECT_TRUE(picture.records().empty());
}

TEST(DrawText, BoxPenModeAndColourApplyToTheTextAndAreRestoredAfter) {
    struct Case { bool transparent; BrushStyle box; };
    // Each case pairs a transparency flag with the box it must give: an opaque box is a solid
    // brush and a transparent one a clear brush, both in the background colour.
    for (const Case c : {Case{false, BrushStyle::solid}, Case{true, BrushStyle::clear}}) {
        RecordedPicture picture;
        // The canvas starts with a brush and pen unlike the ones draw_text needs, so the checks
        // after the record can show both are restored.
        picture.set_brush({{1, 2, 3}, BrushStyle::clear});
        picture.set_pen({black, 2, PenStyle::dot, PenMode::mask});
        draw_text(picture, 10, 20, PenMode::copy, c.transparent, {250, 250, 0}, {0, 0, 128}, 0, "Ca");
        ASSERT_EQ(picture.records().size(), 1u);
        const Record& text = picture.records()[0];
        EXPECT_EQ(text.kind, RecordKind::text);
        EXPECT_EQ(text.text, "Ca");
        EXPECT_EQ(text.points[0], (Point{10, 20}));
        // The brush colour is the fifth argument, the background, not the text colour.
        EXPECT_EQ(text.brush, (Brush{{250, 250, 0}, c.box}));
        EXPECT_EQ(text.pen.mode, PenMode::copy);
        // The text colour travels on the font, taken from the sixth argument.
        EXPECT_EQ(picture.font_of(text).colour, (Rgb{0, 0, 128}));
        EXPECT_EQ(picture.font_of(text).escapement, 0);
        EXPECT_EQ(picture.brush(), (Brush{{1, 2, 3}, BrushStyle::clear}));
        EXPECT_EQ(picture.pen(), (Pen{black, 2, PenStyle::dot, PenMode::mask}));
    }
}

TEST(DrawText, TurnedTextGetsAnUnitalicFontAsHighAsItsFirstCharacter) {
    RecordedPicture picture;
    Font font;
    font.face = "Verdana";
    font.height = 30;
    font.bold = true;
    font.italic = true;
    picture.set_font(font);
    // The escapement 600 passes straight to the font; italic is dropped while face, height and
    // bold are kept.
    draw_text(picture, 5, 6, PenMode::copy, true, white, black, 600, "Mg");
    const Record& text = picture.records().at(0);
    const Font& turned = picture.font_of(text);
    EXPECT_EQ(turned.escapement, 600);
    EXPECT_EQ(turned.height, 30);
    EXPECT_EQ(turned.face, "Verdana");
    EXPECT_TRUE(turned.bold);
    EXPECT_FALSE(turned.italic);
    EXPECT_EQ(picture.font().escapement, 0);  // the canvas font is not left turned
}

// Worked numbers: right on span {10,10} gives 10 − 41 = −31; centre gives 10 − 41/2 = −10 with
// integer halving; centre on {0,101} gives 50 − 20 = 30; bottom gives 100 − 12 = 88.
TEST(AnchoredText, CornerFollowsTheAnchorOnBothAxes) {
    using H = HorizontalAnchor;
    using V = VerticalAnchor;
    struct Case { H h; V v; AnchorSpan span; Point corner; };
    // A text 41 pixels wide and 12 high, anchored at height 100.
    for (const Case c : {Case{H::left, V::top, {10, 10}, {10, 100}}, Case{H::right, V::top, {10, 10}, {-31, 100}},
                         Case{H::centre, V::top, {10, 10}, {-10, 100}}, Case{H::centre, V::bottom, {0, 101}, {30, 88}},
                         Case{H::right, V::bottom, {0, 950}, {909, 88}}, Case{H::left, V::bottom, {5, 900}, {5, 88}}}) {
        EXPECT_EQ(anchored_corner({41, 12}, c.span, 100, c.h, c.v), c.corner)
            << static_cast<int>(c.h) << "," << static_cast<int>(c.v) << " in " << c.span.left << ".." << c.span.right;
    }
}

// The canvas font is turned to 900, yet the anchored text is drawn at escapement 0, centred on the
// span {500,500} and resting its bottom on 300.
TEST(AnchoredText, IsDrawnUnturnedAtTheCornerOfItsOwnExtent) {
    RecordedPicture picture;
    Font font = picture.font();
    font.height = 20;
    font.escapement = 900;
    picture.set_font(font);
    draw_anchored_text(picture, {500, 500}, 300, HorizontalAnchor::centre, VerticalAnchor::bottom, false, white, navy,
                       "HCO3");
    const Record& text = picture.records().at(0);
    const Size extent = default_text_metrics().extent(picture.font_of(text), "HCO3");
    EXPECT_EQ(picture.font_of(text).escapement, 0);
    EXPECT_EQ(text.points[0], (Point{500 - extent.width / 2, 300 - extent.height}));
    EXPECT_EQ(picture.font_of(text).colour, navy);
    // Not transparent, so the box is a solid brush.
    EXPECT_EQ(text.brush.style, BrushStyle::solid);
}

// Every non-digit is dropped, so the sign and the decimal mark vanish; the cases fit the digits
// being taken modulo 360 and then scaled by ten: 370 gives 10 and so 100, and an overlong string
// still lands in range.
TEST(LabelAngle, KeepsOnlyTheDigits) {
    struct Case { const char* text; int tenths; };
    for (const Case c : {Case{"-30", 300}, {"12.5", 1250}, {"12,5", 1250}, {"", 0}, {"abc", 0}, {"45", 450},
                         {"370", 100}, {"99999999999999999999", 2790}}) {
        EXPECT_EQ(label_angle_tenths(c.text), c.tenths) << c.text;
    }
}

// Row 1 is the one analysis; number and date lose their spaces, while name and libellé keep their
// cells as written.
TEST(Labels, TextComesFromTheChosenColumnTrimmedForNumberAndDate) {
    AnalysisTable table;
    table.set_analysis_count(1);
    table.set_cell(table.column_of("n"), 1, " 17 ");
    table.set_cell(table.column_of("Nom"), 1, " Source ");
    table.set_cell(table.column_of("Libellé"), 1, "F1");
    table.set_cell(table.column_of("Date"), 1, " 12/05/2020 ");
    struct Case { LabelChoice choice; const char* text; };
    for (const Case c : {Case{LabelChoice::rien, ""}, {LabelChoice::nom, " Source "}, {LabelChoice::libelle, "F1"},
                         {LabelChoice::numero, "17"}, {LabelChoice::date, "12/05/2020"}}) {
        EXPECT_EQ(LabelSource(table, c.choice).text(1), c.text) << static_cast<int>(c.choice);
    }
}

// The group entry's second colour is the one used; the override flag swaps in the given colour,
// black-and-white mode gives black, and grey mode gives the mean of the colour: (30 + 60 + 90) / 3
// = 60.
TEST(Labels, ColourIsTheGroupBorderOrTheOverrideThroughTheColourMode) {
    GroupColourTable colours = default_group_colours();
    colours[2] = {{255, 255, 0}, {200, 0, 0}};
    EXPECT_EQ(label_colour(ColourMode::couleur, colours, 2, false, navy), (Rgb{200, 0, 0}));
    EXPECT_EQ(label_colour(ColourMode::couleur, colours, 2, true, navy), navy);
    EXPECT_EQ(label_colour(ColourMode::noir_et_blanc, colours, 2, true, navy), black);
    EXPECT_EQ(label_colour(ColourMode::gris, colours, 2, true, {30, 60, 90}), (Rgb{60, 60, 60}));
}

// draw_label draws in copy mode whatever pen mode the canvas had, and puts the mask mode back
// afterwards.
TEST(Labels, DrawnInCopyModeOnAWhiteBoxUnlessTransparent) {
    for (const bool transparent : {false, true}) {
        RecordedPicture picture;
        picture.set_pen({black, 1, PenStyle::solid, PenMode::mask});
        draw_label(picture, {40, 50}, {.height = 14, .angle_tenths = 0, .colour = {9, 8, 7}, .transparent = transparent},
                   "P12");
        const Record& text = picture.records().at(0);
        EXPECT_EQ(text.pen.mode, PenMode::copy);
        EXPECT_EQ(text.brush, (Brush{white, transparent ? BrushStyle::clear : BrushStyle::solid}));
        EXPECT_EQ(picture.font_of(text).height, 14);
        EXPECT_EQ(picture.font_of(text).colour, (Rgb{9, 8, 7}));
        EXPECT_EQ(picture.pen().mode, PenMode::mask);
    }
}

}  // namespace
