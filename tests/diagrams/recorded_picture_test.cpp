/*
 * Checks that RecordedPicture, used as a Canvas, stores one record per drawing call together with
 * the pen, brush and font in force, replays those records into another canvas unchanged, and
 * shares font entries while measuring text. draw_sampler is the common input. Each test runs it
 * and then reads records() by index, so the order of its calls fixes which index holds which
 * record.
 */
#include "diagrams/recorded_picture.h"

#include <gtest/gtest.h>

#include "diagrams/symbols.h"

using namespace quelvane;

namespace {

void draw_sampler(Canvas& canvas) {
    canvas.set_pen({{255, 0, 0}, 2, PenStyle::dot, PenMode::mask});
    canvas.move_to(1, 2);
    canvas.line_to(3, 4);
    canvas.line_to(5, 6);
    canvas.set_brush({{0, 255, 0}, BrushStyle::solid});
    canvas.rectangle(0, 0, 10, 10);
    canvas.ellipse(1, 1, 9, 9);
    Font font;
    font.height = 20;
    font.escapement = 300;
    canvas.set_font(font);
    canvas.text_out(4, 5, "Na+K");
    const std::vector<Point> zigzag{{0, 0}, {5, 5}, {10, 0}};
    canvas.polyline(zigzag);
    canvas.line_to(20, 20);  // continues from the polyline's end
    draw_sample_symbol(canvas, {50, 50}, {.radius = 6, .sides = 3});
    canvas.fill_rect(0, 0, 2, 2);
}

TEST(RecordedPicture, KeepsEveryCallWithItsState) {
    RecordedPicture picture({100, 80});
    draw_sampler(picture);
    const auto& r = picture.records();
    // Nine records: the two line_to calls give r[0] and r[1], then come the rectangle, ellipse,
    // text, polyline, the line after it, the triangle symbol as a polygon, and fill_rect. set_pen,
    // set_brush, set_font and move_to add none.
    ASSERT_EQ(r.size(), 9u);
    EXPECT_EQ(r[0].kind, RecordKind::line);
    EXPECT_EQ(r[1].points, (std::vector<Point>{{3, 4}, {5, 6}}));
    EXPECT_EQ(r[1].pen, (Pen{{255, 0, 0}, 2, PenStyle::dot, PenMode::mask}));
    EXPECT_EQ(r[2].kind, RecordKind::rectangle);
    EXPECT_EQ(r[2].brush.colour, (Rgb{0, 255, 0}));
    EXPECT_EQ(r[4].text, "Na+K");
    EXPECT_EQ(picture.font_of(r[4]).escapement, 300);
    EXPECT_EQ(r[6].points, (std::vector<Point>{{10, 0}, {20, 20}}));
    EXPECT_EQ(r[7].kind, RecordKind::polygon);
    EXPECT_EQ(picture.size(), (Size{100, 80}));
}

TEST(RecordedPicture, ReplaysIntoAnotherCanvasRecordForRecord) {
    RecordedPicture original;
    draw_sampler(original);
    RecordedPicture copy;
    // Replay must reproduce the kind, points, pen, brush, text and font at every index.
    original.replay(copy);
    ASSERT_EQ(copy.records().size(), original.records().size());
    for (std::size_t i = 0; i < copy.records().size(); ++i) {
        const Record &a = original.records()[i], &b = copy.records()[i];
        EXPECT_EQ(a.kind, b.kind) << i;
        EXPECT_EQ(a.points, b.points) << i;
        EXPECT_EQ(a.pen, b.pen) << i;
        EXPECT_EQ(a.brush, b.brush) << i;
        EXPECT_EQ(a.text, b.text) << i;
        EXPECT_EQ(original.font_of(a), copy.font_of(b)) << i;
    }
}

TEST(RecordedPicture, SharesFontEntriesAndMeasuresWithItsMetrics) {
    RecordedPicture picture;
    Font a, b;
    b.height = 40;
    // Alternating between two fonts a hundred times must leave only two font entries, so equal
    // fonts share one entry.
    for (int i = 0; i < 100; ++i) picture.set_font(i % 2 ? a : b);
    EXPECT_EQ(picture.fonts().size(), 2u);
    picture.set_font(b);
    const Size one = picture.text_extent("Cl");
    const Size two = picture.text_extent("ClCl");
    EXPECT_EQ(one.height, 40);
    EXPECT_GT(one.width, 0);
    EXPECT_NEAR(two.width, 2 * one.width, 1);
    // An accented letter counts once, not once per byte.
    EXPECT_EQ(picture.text_extent("é").width, picture.text_extent("e").width);
}

}  // namespace
