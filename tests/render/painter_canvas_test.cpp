#include "render/painter_canvas.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "diagrams/symbols.h"
#include "render_fixture.h"

using namespace quelvane;

namespace {

Rgb at(const ImageCanvas& canvas, int x, int y) { return canvas.pixel(x, y).value_or(Rgb{1, 2, 3}); }

TEST(ImageCanvas, StartsWhiteAndReadsPixelsBackOnlyInside) {
    ImageCanvas canvas({40, 30});
    EXPECT_EQ(canvas.pixel(0, 0), white);
    EXPECT_EQ(canvas.pixel(39, 29), white);
    EXPECT_EQ(canvas.pixel(40, 0), std::nullopt);
    EXPECT_EQ(canvas.pixel(-1, 5), std::nullopt);
}

TEST(ImageCanvas, MaskModeCombinesWithWhatLiesUnder) {
    ImageCanvas canvas({100, 100});
    canvas.set_pen({black, 1, PenStyle::solid, PenMode::copy});
    canvas.line({0, 50}, {100, 50});  // a black line across
    canvas.set_brush({{0, 255, 255}, BrushStyle::solid});
    canvas.fill_rect(60, 0, 100, 40);  // a cyan block

    // A white masked circle leaves the line visible; an opaque one hides it.
    canvas.set_brush({white, BrushStyle::solid});
    canvas.set_pen({black, 1, PenStyle::solid, PenMode::mask});
    canvas.ellipse(10, 40, 30, 60);
    EXPECT_EQ(at(canvas, 20, 50), black);
    canvas.set_pen({black, 1, PenStyle::solid, PenMode::copy});
    canvas.ellipse(35, 40, 55, 60);
    EXPECT_EQ(at(canvas, 45, 50), white);

    // Yellow masked over cyan is green: the colours mix by AND.
    canvas.set_brush({{255, 255, 0}, BrushStyle::solid});
    canvas.set_pen({{255, 255, 0}, 1, PenStyle::solid, PenMode::mask});
    const std::vector<Point> square{{50, 10}, {90, 10}, {90, 30}, {50, 30}};
    canvas.polygon(square);
    EXPECT_EQ(at(canvas, 75, 20), (Rgb{0, 255, 0}));
    EXPECT_EQ(at(canvas, 55, 20), (Rgb{255, 255, 0}));  // over white it is its own colour
}

TEST(ImageCanvas, XorDrawnTwiceRestoresTheImage) {
    ImageCanvas canvas({50, 50});
    canvas.set_brush({{200, 100, 50}, BrushStyle::solid});
    canvas.fill_rect(0, 0, 50, 50);
    canvas.set_pen({{0, 255, 255}, 1, PenStyle::solid, PenMode::xor_pen});
    canvas.line({5, 25}, {45, 25});
    EXPECT_EQ(at(canvas, 20, 25), (Rgb{200, 155, 205}));
    canvas.line({5, 25}, {45, 25});
    EXPECT_EQ(at(canvas, 20, 25), (Rgb{200, 100, 50}));
}

TEST(ImageCanvas, DashDotDotPenDrawsADashThenTwoDots) {
    ImageCanvas canvas({120, 10});
    canvas.set_pen({black, 1, PenStyle::dash_dot_dot, PenMode::copy});
    canvas.line({0, 5}, {120, 5});
    // The lengths of the dark runs along the line.
    std::vector<int> runs;
    int run = 0;
    for (int x = 0; x < 120; ++x) {
        const bool dark = canvas.pixel(x, 5) != white;
        if (dark) ++run;
        if ((!dark || x == 119) && run > 0) runs.push_back(std::exchange(run, 0));
    }
    ASSERT_GE(runs.size(), 6u);
    for (std::size_t i = 0; i + 3 <= 6; i += 3) {
        EXPECT_GT(runs[i], runs[i + 1]) << "period " << i / 3;
        EXPECT_EQ(runs[i + 1], runs[i + 2]) << "period " << i / 3;
    }
}

TEST(ImageCanvas, ClearPenAndBrushDrawNothing) {
    ImageCanvas canvas({30, 30});
    canvas.set_pen({black, 3, PenStyle::clear, PenMode::copy});
    canvas.set_brush({black, BrushStyle::clear});
    canvas.rectangle(0, 0, 30, 30);
    canvas.fill_rect(0, 0, 30, 30);
    for (const Point p : {Point{0, 0}, {15, 15}, {29, 29}}) EXPECT_EQ(at(canvas, p.x, p.y), white);
}

TEST(ImageCanvas, FontHeightIsTheLineHeightAndTextGetsItsBox) {
    ImageCanvas canvas({200, 60});
    Font font;
    font.height = 30;
    canvas.set_font(font);
    const Size extent = canvas.text_extent("Mg");
    EXPECT_NEAR(extent.height, 30, 1);
    EXPECT_GT(extent.width, 10);
    canvas.set_brush({{255, 255, 0}, BrushStyle::solid});
    canvas.text_out(10, 10, "Mg");
    // The box behind the text is painted with the brush; the text is in the font colour.
    EXPECT_EQ(at(canvas, 10, 10), (Rgb{255, 255, 0}));
    bool dark_seen = false;
    for (int x = 10; x < 10 + extent.width; ++x)
        for (int y = 10; y < 40; ++y) dark_seen = dark_seen || at(canvas, x, y) == black;
    EXPECT_TRUE(dark_seen);
}

TEST(ImageCanvas, RepeatedSymbolsAreTheSamePixelsWhereverTheyFall) {
    // Repeated small shapes are copied from one drawing of them: every copy must match, whatever
    // its mode, and a copy cut by the image edge must still land where the shape would.
    ImageCanvas canvas({200, 120});
    canvas.set_brush({{0, 255, 255}, BrushStyle::solid});
    canvas.fill_rect(0, 0, 200, 60);  // cyan top half, white bottom half
    const std::vector<Point> centres{{40, 30}, {120, 30}, {40, 90}, {120, 90}, {-3, 30}, {77, 30}};
    for (const PenMode mode : {PenMode::mask, PenMode::copy}) {
        for (const Point c : centres)
            draw_sample_symbol(canvas, c, {.radius = 12, .sides = mode == PenMode::mask ? 5 : 0,
                                           .opaque = mode == PenMode::copy, .pen_width = 3,
                                           .fill = {255, 255, 0}, .border = {0, 0, 200}});
        for (int dy = -15; dy <= 15; ++dy)
            for (int dx = -15; dx <= 15; ++dx) {
                ASSERT_EQ(at(canvas, 40 + dx, 30 + dy), at(canvas, 120 + dx, 30 + dy)) << dx << "," << dy;
                ASSERT_EQ(at(canvas, 40 + dx, 90 + dy), at(canvas, 120 + dx, 90 + dy)) << dx << "," << dy;
                if (dx >= 3) {
                    ASSERT_EQ(at(canvas, -3 + dx, 30 + dy), at(canvas, 77 + dx, 30 + dy)) << dx << "," << dy;
                }
            }
        // Masked yellow over cyan is green, over white yellow; opaque yellow is yellow everywhere.
        const Rgb over_cyan = mode == PenMode::mask ? Rgb{0, 255, 0} : Rgb{255, 255, 0};
        EXPECT_EQ(at(canvas, 40, 30), over_cyan);
        EXPECT_EQ(at(canvas, 40, 90), (Rgb{255, 255, 0}));
    }
    // XOR twice restores, through the same copies.
    ImageCanvas restored({60, 60});
    for (int i = 0; i < 2; ++i) {
        restored.set_pen({{0, 255, 255}, 2, PenStyle::solid, PenMode::xor_pen});
        restored.set_brush({{255, 0, 0}, BrushStyle::solid});
        restored.ellipse(10, 10, 40, 40);
        if (i == 0) {
            EXPECT_NE(at(restored, 25, 25), white);
        }
    }
    for (const Point p : {Point{25, 25}, {10, 25}, {39, 25}}) EXPECT_EQ(at(restored, p.x, p.y), white);
}

TEST(ImageCanvas, ReplaysARecordedPicture) {
    const RecordedPicture picture = render_fixture::three_symbols();
    ImageCanvas canvas(picture.size());
    picture.replay(canvas);
    EXPECT_EQ(render_fixture::spot_failures(canvas.take_image(), render_fixture::three_symbol_spots(), 0), "");
}

}  // namespace
