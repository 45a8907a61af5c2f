/*
 * Checks the drawing layer's rules that need no window. These cover conversion between pixels and
 * drawing units (1000 units span the drawing width), drawing sizes with their save and restore,
 * zoom limits and shrinking to a window, and the mouse rules. They also cover the start of a
 * drawing pass, the colour modes and strict integer settings. The pass tests draw into a
 * RecordedPicture and then inspect its records, pen and font.
 */
#include "diagrams/drawing_layer.h"

#include <gtest/gtest.h>

#include "diagrams/recorded_picture.h"

using namespace quelvane;

namespace {

TEST(DiagramUnits, ConvertByTruncationAgainstTheDrawingWidth) {
    struct Case { int value, width, pixels; };
    for (const Case c : {Case{1000, 900, 900}, {999, 900, 899}, {1, 900, 0}, {500, 1501, 750}, {-5, 900, -4},
                         {1000, 2500, 2500}, {0, 0, 0}}) {
        EXPECT_EQ(to_pixels(c.value, c.width), c.pixels) << c.value << " at W = " << c.width;
    }
    // to_units goes back as pixels × 1000 / width, also truncated: 899 × 1000 / 900 = 998.9 gives
    // 998.
    EXPECT_EQ(to_units(450, 900), 500);
    EXPECT_EQ(to_units(899, 900), 998);
    EXPECT_EQ(to_units(450, 0), 0);  // no division by a zero width
}

TEST(DrawingSizes, StartAtNineTenthsOfTheScreenHeightAndComeBackAfterAnExport) {
    // Nine tenths of 1080 is 972.
    DrawingSizes sizes = DrawingSizes::for_screen(1080);
    EXPECT_EQ(sizes.width, 972);
    EXPECT_EQ(sizes.stiff_height, 972);
    sizes.save();
    sizes.width = 420, sizes.height = 594;
    sizes.restore();
    EXPECT_EQ(sizes.width, 972);
    EXPECT_EQ(sizes.height, 972);
}

TEST(Zoom, StaysBetweenTheSmallestAndTheLargestSize) {
    struct Case { bool in; int width, height; bool accepted; int new_width, new_height; };
    // Zooming in scales both sides by 1.2, truncated: 2083 gives 2499.6, so 2499, which is within
    // 2500. Zooming out divides by 1.2: 151 gives 125, yet 150 is refused although it would also
    // give 125, so the bound rests on the size before zooming. A refused zoom leaves both sides
    // unchanged.
    for (const Case c : {Case{true, 1000, 800, true, 1200, 960},
                         {true, 2100, 1000, false, 2100, 1000},  // 2520 > 2500
                         {true, 1000, 2100, false, 1000, 2100},  // either side refuses
                         {true, 2083, 2083, true, 2499, 2499},
                         {false, 151, 151, true, 125, 125},
                         {false, 150, 900, false, 150, 900}}) {
        int w = c.width, h = c.height;
        EXPECT_EQ(c.in ? zoom_in(w, h) : zoom_out(w, h), c.accepted) << c.width << (c.in ? " in" : " out");
        EXPECT_EQ(w, c.new_width);
        EXPECT_EQ(h, c.new_height);
    }
}

TEST(Zoom, AResizedWindowShrinksTheDrawingUntilItFitsOrCannotShrink) {
    int w = 1000, h = 1000;
    shrink_to_window(w, h, 740);  // 1000 -> 833 -> 694, and 694 <= 700
    EXPECT_EQ(h, 694);
    EXPECT_EQ(w, 694);
    w = 160, h = 5000;
    // The loop ends on the first refused zoom, so a window smaller than the smallest drawing does
    // not keep it shrinking forever.
    shrink_to_window(w, h, 100);  // 160 -> 133, then refused: the loop ends
    EXPECT_EQ(w, 133);
}

TEST(MouseRules, LegendDropsOnlyStrictlyInsideAndDragsScrollByTwoThirds) {
    // Only points strictly between 0 and 1000 on both axes are accepted.
    EXPECT_TRUE(legend_drop_accepted({1, 999}));
    EXPECT_FALSE(legend_drop_accepted({0, 500}));
    EXPECT_FALSE(legend_drop_accepted({1000, 500}));
    EXPECT_FALSE(legend_drop_accepted({500, 1000}));
    // The step is two thirds of the move, with its sign reversed and truncated: 30 gives -20, and
    // 1 gives -0.67, so 0.
    EXPECT_EQ(drag_scroll_step(30, 1000), -20);
    EXPECT_EQ(drag_scroll_step(-30, 1000), 20);
    EXPECT_EQ(drag_scroll_step(1, 1000), 0);
}

TEST(PassStart, NothingModeDrawsNothing) {
    RecordedPicture picture;
    EXPECT_FALSE(begin_pass(picture, OutputMode::nothing, 800, 600).has_value());
    EXPECT_TRUE(picture.records().empty());
}

TEST(PassStart, PaintsWhiteSetsTheMaskPenAndFramesOnlyTheScreen) {
    struct Case { OutputMode mode; bool paint_white; bool print_offset; int offset; bool framed; };
    // Only print mode with its offset flag set moves the drawing down, by 150 units, and only
    // screen mode gets a frame.
    for (const Case c : {Case{OutputMode::screen, true, true, 0, true}, {OutputMode::file, true, true, 0, false},
                         {OutputMode::clipboard, true, true, 0, false}, {OutputMode::print, true, true, 150, false},
                         {OutputMode::print, true, false, 0, false}, {OutputMode::screen, false, false, 0, true}}) {
        RecordedPicture picture;
        const auto pass = begin_pass(picture, c.mode, 800, 600, {{"Times", true, false}, c.paint_white, c.print_offset});
        ASSERT_TRUE(pass.has_value());
        EXPECT_EQ(pass->print_offset, c.offset);
        // With the print offset, py(100) = to_pixels(250, 800) = 200 pixels; without it, 80.
        EXPECT_EQ(pass->py(100), to_pixels(100 + c.offset, 800));

        const auto fills = picture.records_of(RecordKind::fill_rect);
        ASSERT_EQ(fills.size(), c.paint_white ? 1u : 0u);
        if (c.paint_white) {
            EXPECT_EQ(fills[0]->points, (std::vector<Point>{{0, 0}, {800, 600}}));
            EXPECT_EQ(fills[0]->brush, (Brush{white, BrushStyle::solid}));
        }
        const auto frames = picture.records_of(RecordKind::rectangle);
        ASSERT_EQ(frames.size(), c.framed ? 1u : 0u);
        if (c.framed) {
            // (0, 0)-(1000, H × 1000 / W) units: 600 × 1000 / 800 = 750 units = 600 pixels.
            EXPECT_EQ(frames[0]->points, (std::vector<Point>{{0, 0}, {800, 600}}));
            EXPECT_EQ(frames[0]->pen, (Pen{black, 1, PenStyle::solid, PenMode::mask}));
            EXPECT_EQ(frames[0]->brush.colour, white);
        }
        // Whatever the mode, the pass leaves the black mask pen and the requested bold Times font
        // selected.
        EXPECT_EQ(picture.pen(), (Pen{black, 1, PenStyle::solid, PenMode::mask}));
        EXPECT_EQ(picture.font().face, "Times");
        EXPECT_TRUE(picture.font().bold);
        EXPECT_EQ(picture.font().colour, black);
    }
}

TEST(Colours, GreyAndModeColour) {
    EXPECT_EQ(grey({255, 0, 1}), (Rgb{85, 85, 85}));
    EXPECT_EQ(grey({10, 20, 31}), (Rgb{20, 20, 20}));  // (R + G + B) div 3
    struct Case { ColourMode mode; Rgb in, out; };
    for (const Case c : {Case{ColourMode::couleur, {10, 200, 30}, {10, 200, 30}},
                         {ColourMode::transparent, {10, 200, 30}, {10, 200, 30}},
                         {ColourMode::noir_et_blanc, {10, 200, 30}, black},
                         {ColourMode::noir_et_blanc, {255, 255, 254}, black},
                         {ColourMode::noir_et_blanc, white, white},
                         {ColourMode::gris, {10, 200, 30}, {80, 80, 80}}}) {
        EXPECT_EQ(mode_colour(c.in, c.mode), c.out) << static_cast<int>(c.mode);
    }
}

TEST(Colours, GroupColoursFollowTheColourMode) {
    GroupColourTable colours = default_group_colours();
    colours[4] = {{200, 100, 0}, {0, 0, 255}};
    EXPECT_EQ(group_colours(ColourMode::couleur, colours, 4), (GroupColour{{200, 100, 0}, {0, 0, 255}}));
    EXPECT_EQ(group_colours(ColourMode::transparent, colours, 4), (GroupColour{{200, 100, 0}, {0, 0, 255}}));
    EXPECT_EQ(group_colours(ColourMode::noir_et_blanc, colours, 4), (GroupColour{white, black}));
    // Grey mode greys only the first colour, (200 + 100 + 0) / 3 = 100, and makes the second
    // black.
    EXPECT_EQ(group_colours(ColourMode::gris, colours, 4), (GroupColour{{100, 100, 100}, black}));
    EXPECT_EQ(group_colours(ColourMode::couleur, colours, 0), colours[0]);
}

TEST(IntegerSettings, AreStrict) {
    EXPECT_EQ(strict_integer("9"), 9);
    EXPECT_EQ(strict_integer(" 12 "), 12);
    EXPECT_EQ(strict_integer("-3"), -3);
    EXPECT_EQ(strict_integer("+3"), 3);
    // Blanks around the digits and a leading sign are accepted. An empty or blank text, trailing
    // letters, a decimal and an eleven-digit number each throw InvalidIntegerSetting.
    for (const char* bad : {"", "  ", "9x", "1.5", "x", "99999999999"})
        EXPECT_THROW(strict_integer(bad), InvalidIntegerSetting) << '"' << bad << '"';
}

}  // namespace
