/*
 * Checks the sample symbol helpers. symbol_vertices places a polygon's vertices around a centre
 * for a given side count and tilt. draw_sample_symbol records the symbol as one ellipse or one
 * polygon, followed by an optional two-stroke cross. symbol_of_style_row builds a SampleSymbol
 * from one row of the style grid and the group colours.
 */
#include "diagrams/symbols.h"

#include <gtest/gtest.h>

#include "diagrams/recorded_picture.h"

using namespace quelvane;

namespace {

using Points = std::vector<Point>;

// Centre (100, 200) and radius 10, with y growing downwards. The upright apex is at 190. The
// triangle's base vertices sit at x 100 ± 9, y 205. The square's corners sit at ± 7 on both axes.
TEST(SampleSymbol, PolygonVerticesForTheUsualShapes) {
    struct Case { int sides; bool tilted; Points vertices; };
    const Point c{100, 200};
    for (const Case& k : {
             // apex up, horizontal lower side
             Case{3, false, {{91, 205}, {100, 190}, {109, 205}}},
             // upright square: vertices on the diagonals
             Case{4, false, {{93, 207}, {93, 193}, {107, 193}, {107, 207}}},
             // diamond: left, top, right, bottom
             Case{4, true, {{90, 200}, {100, 190}, {110, 200}, {100, 210}}},
             // a tilted triangle points down
             Case{3, true, {{91, 195}, {109, 195}, {100, 210}}},
         }) {
        EXPECT_EQ(symbol_vertices(c, 10, k.sides, k.tilted), k.vertices) << k.sides << (k.tilted ? " tilted" : "");
    }
}

// Outside 3 to 49 sides, one ellipse is recorded in the box of centre ± radius, here (43, 53) to
// (57, 67). At both ends of that range, a polygon with that many vertices is recorded instead.
TEST(SampleSymbol, SidesOutsideThreeToFortyNineDrawACircle) {
    for (const int sides : {0, 1, 2, 50, -4}) {
        RecordedPicture picture;
        draw_sample_symbol(picture, {50, 60}, {.radius = 7, .sides = sides});
        ASSERT_EQ(picture.records().size(), 1u) << sides;
        EXPECT_EQ(picture.records()[0].kind, RecordKind::ellipse);
        EXPECT_EQ(picture.records()[0].points, (Points{{43, 53}, {57, 67}}));
    }
    for (const int sides : {3, 49}) {
        RecordedPicture picture;
        draw_sample_symbol(picture, {50, 60}, {.radius = 7, .sides = sides});
        ASSERT_EQ(picture.records().size(), 1u);
        EXPECT_EQ(picture.records()[0].kind, RecordKind::polygon);
        EXPECT_EQ(picture.records()[0].points.size(), static_cast<std::size_t>(sides));
    }
}

// Three records come out in order: the filled shape, then the horizontal and the vertical stroke
// of the cross, spanning 20 ± 5 and 30 ± 5.
TEST(SampleSymbol, OpaqueCopiesAndOtherwiseMasksWithTheGroupColours) {
    for (const bool opaque : {true, false}) {
        RecordedPicture picture;
        const SampleSymbol symbol{.radius = 5, .sides = 4, .opaque = opaque, .pen_width = 3,
                                  .fill = {255, 0, 0}, .border = {0, 0, 255}, .cross = true};
        draw_sample_symbol(picture, {20, 30}, symbol);
        const auto& records = picture.records();
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(records[0].brush, (Brush{{255, 0, 0}, BrushStyle::solid}));
        EXPECT_EQ(records[0].pen, (Pen{{0, 0, 255}, 3, PenStyle::solid, opaque ? PenMode::copy : PenMode::mask}));
        // The cross spans the radius both ways, drawn with the symbol's pen.
        EXPECT_EQ(records[1].points, (Points{{15, 30}, {25, 30}}));
        EXPECT_EQ(records[2].points, (Points{{20, 25}, {20, 35}}));
        EXPECT_EQ(records[2].pen, records[0].pen);
    }
}

TEST(SampleSymbol, ReadFromTheStyleGridInPixelsAndColourMode) {
    Grid grid = make_style_grid();
    const auto set = [&](const char* heading, int row, const char* text) { grid.set_cell(grid.find_column(heading), row, text); };
    set("Taille", 3, "20");
    set("Polyg.", 3, "4");
    set("Penché", 3, " x ");
    set("Plein", 3, "   ");  // blanks only: not set
    set("épais.", 3, "5");
    set("Croix", 3, "x");
    GroupColourTable colours = default_group_colours();
    colours[3] = {{0, 200, 0}, {200, 0, 0}};

    // " x " counts as set, but blanks alone do not. In grey mode the fill is the mean of group 3's
    // fill, (0 + 200 + 0) / 3 = 66, and the border is black instead of the group's red.
    const SampleSymbol s = symbol_of_style_row(grid, 3, 500, ColourMode::gris, colours, 3);
    EXPECT_EQ(s.radius, 10);
    EXPECT_EQ(s.pen_width, 2);
    EXPECT_EQ(s.sides, 4);
    EXPECT_TRUE(s.tilted);
    EXPECT_FALSE(s.opaque);
    EXPECT_TRUE(s.cross);
    EXPECT_EQ(s.fill, (Rgb{66, 66, 66}));
    EXPECT_EQ(s.border, black);

    set("Taille", 3, "2O");  // a letter O typed for a zero stops the pass
    EXPECT_THROW(symbol_of_style_row(grid, 3, 500, ColourMode::couleur, colours, 3), InvalidIntegerSetting);
}

}  // namespace
