/*
 * Tests of the vertical gradient: mul_div rounding, the bands gradient_bands computes from a top
 * to a bottom colour, and the filled rectangles gradient_fill records for each band.
 */
#include "diagrams/gradient.h"

#include <gtest/gtest.h>

#include "diagrams/recorded_picture.h"

using namespace quelvane;

namespace {

TEST(MulDiv, RoundsToNearestHalvesAwayFromZero) {
    struct Case { int a, b, c, result; };
    // 1 × 3 / 2 = 1.5 rounds to 2 and −1.5 to −2; −11200 / 255 = −43.9 gives −44; a zero divisor
    // gives −1.
    for (const Case k : {Case{1, 3, 2, 2}, {1, -3, 2, -2}, {10, 10, 3, 33}, {100, -112, 255, -44}, {5, 5, 0, -1}})
        EXPECT_EQ(mul_div(k.a, k.b, k.c), k.result) << k.a << "*" << k.b << "/" << k.c;
}

TEST(Gradient, BandsCoverTheHeightFromTheTopColourToTheBottomColour) {
    const Rgb top{133, 242, 248}, bottom{21, 95, 185};
    // A height of 0 still yields at least one band, since front and back are read.
    for (const int height : {0, 100, 256, 700}) {
        const auto bands = gradient_bands(top, bottom, height);
        EXPECT_EQ(bands.front().top, 0);
        EXPECT_EQ(bands.front().colour, top);
        EXPECT_EQ(bands.back().bottom, height);
        EXPECT_EQ(bands.back().colour, bottom);
        for (std::size_t i = 1; i < bands.size(); ++i) EXPECT_EQ(bands[i].top, bands[i - 1].bottom);
    }
    const auto bands = gradient_bands(top, bottom, 512);
    EXPECT_EQ(bands[128].colour, (Rgb{77, 168, 216}));  // 133 − 56, 242 − 74 (73.8), 248 − 32 (31.6)
}

// 512 pixels shared among 256 bands give 2 pixels each, so band 10 spans 20 to 22; black to white
// makes its colour 10.
TEST(Gradient, PaintsOneFilledBandPerStep) {
    RecordedPicture picture;
    gradient_fill(picture, {300, 512}, {0, 0, 0}, {255, 255, 255});
    const auto fills = picture.records_of(RecordKind::fill_rect);
    ASSERT_EQ(fills.size(), 256u);
    EXPECT_EQ(fills[10]->points, (std::vector<Point>{{0, 20}, {300, 22}}));
    EXPECT_EQ(fills[10]->brush, (Brush{{10, 10, 10}, BrushStyle::solid}));
}

}  // namespace
