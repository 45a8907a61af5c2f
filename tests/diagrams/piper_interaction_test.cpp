// The mouse side of the Piper window: picking, label dragging, painted batches, the highlight of
// the current row and the view and option changes.

#include <gtest/gtest.h>

#include <map>

#include "diagrams/piper_interaction.h"
#include "piper_test_support.h"
#include "shipped_catalogue.h"

namespace quelvane {
namespace {

using piper_test::PiperFixture;

// A raster that only knows wide dots (a line from a point to itself) and answers pixels.
class DotRaster final : public Canvas {
public:
    void set_pen(const Pen& pen) override { pen_ = pen; }
    void set_brush(const Brush& brush) override { brush_ = brush; }
    void set_font(const Font& font) override { font_ = font; }
    const Pen& pen() const override { return pen_; }
    const Brush& brush() const override { return brush_; }
    const Font& font() const override { return font_; }
    void move_to(int x, int y) override { at_ = {x, y}; }
    void line_to(int x, int y) override {
        const int r = pen_.width / 2;
        for (int dx = -r; dx <= r; ++dx)
            for (int dy = -r; dy <= r; ++dy)
                if (dx * dx + dy * dy <= r * r) pixels_[{at_.x + dx, at_.y + dy}] = pen_.colour;
        at_ = {x, y};
    }
    void fill_rect(int, int, int, int) override {}
    void rectangle(int, int, int, int) override {}
    void ellipse(int, int, int, int) override {}
    void polygon(std::span<const Point>) override {}
    void polyline(std::span<const Point>) override {}
    void text_out(int, int, std::string_view) override {}
    Size text_extent(std::string_view) const override { return {}; }
    std::optional<Rgb> pixel(int x, int y) const override {
        const auto it = pixels_.find({x, y});
        return it == pixels_.end() ? white : it->second;
    }

private:
    Pen pen_;
    Brush brush_;
    Font font_;
    Point at_;
    std::map<std::pair<int, int>, Rgb> pixels_;
};

struct PickedAfterPass : ::testing::Test {
    PickedAfterPass() : f({piper_test::mixed_water(), piper_test::brine()}) { f.draw(); }
    PiperFixture f;
};

TEST_F(PickedAfterPass, NearestRecordGivesRowAndFigure) {
    struct Case {
        PixelPoint mouse;
        int row;
        char letter;
    };
    for (const Case c : {Case{{210, 807}, 1, 'C'}, Case{{710, 490}, 2, 'B'}, Case{{950, 899}, 2, 'A'}, Case{{446, 400}, 1, 'B'}}) {
        const PickedPoint picked = nearest_point(f.settings, 2, c.mouse, false, 1000);
        EXPECT_EQ(picked.row, c.row) << c.mouse.x << "," << c.mouse.y;
        EXPECT_EQ(picked.letter, c.letter) << c.mouse.x << "," << c.mouse.y;
    }
    EXPECT_EQ(shown_letter('B'), 'L');
}

TEST_F(PickedAfterPass, LabelDragOnlyPicksWithinItsBound) {
    // 1000 squared pixels: 30 pixels away is near enough, 40 is not.
    EXPECT_EQ(nearest_point(f.settings, 2, {209 + 30, 808}, true, 1000).row, 1);
    EXPECT_EQ(nearest_point(f.settings, 2, {209 + 40, 808}, true, 1000).row, 0);
    EXPECT_EQ(nearest_point(f.settings, 0, {209, 808}, false, 1000).row, 0);  // no analyses
}

TEST_F(PickedAfterPass, OnlyTheFiguresOfTheViewArePicked) {
    // Switched to "Cations" without a redraw: the diamond record of the brine at (712, 489) is
    // from the last "Global" pass and must not be picked.
    f.settings.view = PiperView::cations;
    f.draw();
    const PickedPoint picked = nearest_point(f.settings, 2, {712, 489}, false, 1000);
    EXPECT_EQ(picked.letter, 'C');
}

TEST_F(PickedAfterPass, DroppedLabelMovesUnlessReleasedWhereItWasPressed) {
    const PickedPoint picked = nearest_point(f.settings, 2, {209, 808}, true, 1000);
    EXPECT_FALSE(drop_label(f.settings, picked, {209, 808}, {209, 808}, 1000));
    EXPECT_FALSE(f.settings.labels_cations[1].moved);
    ASSERT_TRUE(drop_label(f.settings, picked, {209, 808}, {300, 700}, 1000));
    EXPECT_TRUE(f.settings.labels_cations[1].moved);
    EXPECT_EQ(f.settings.labels_cations[1].label_x, 300);
    EXPECT_EQ(f.settings.labels_cations[1].label_y, 700);
    // A moved label is then picked at its label, and a redraw keeps it.
    EXPECT_EQ(nearest_point(f.settings, 2, {301, 700}, true, 1000).row, 1);
    f.draw();
    EXPECT_TRUE(f.settings.labels_cations[1].moved);
    reset_labels(f.settings, 2);
    EXPECT_FALSE(f.settings.labels_cations[1].moved);
}

// In the mirrored ternary view the records stand for the "A" letter but are the triangle's own:
// a dropped label moves there, never into the anion labels of the "Global" view.
TEST_F(PickedAfterPass, LabelDroppedInTheMirroredTernaryViewStaysInTheTriangle) {
    f.settings.view = PiperView::ternaire;
    f.ternary.mirrored = true;
    f.draw();
    const LabelRecord& record = f.settings.labels_cations[1];
    ASSERT_EQ(record.mark, 'A');
    const PixelPoint press{record.x, record.y};
    const PickedPoint picked = nearest_point(f.settings, 2, press, true, 1000);
    ASSERT_EQ(picked.row, 1);
    EXPECT_EQ(picked.letter, 'A') << "the letter the group window toggles";
    ASSERT_TRUE(drop_label(f.settings, picked, press, {300, 700}, 1000));
    EXPECT_TRUE(f.settings.labels_cations[1].moved);
    EXPECT_EQ(f.settings.labels_cations[1].label_x, 300);
    EXPECT_FALSE(f.settings.labels_anions[1].moved);
}

TEST_F(PickedAfterPass, PaintedBatchHoldsTheSamplesUnderTheMarker) {
    DotRaster raster;
    Rgb marker = marker_colour;
    paint_batch_dot(raster, {712, 489}, 1000, marker);  // over the brine's diamond point
    EXPECT_EQ(marker, marker_colour);                   // the raster shows the colour exactly
    EXPECT_EQ(batch_rows(f.settings, 2, raster, marker), std::vector<int>{2});
    paint_batch_dot(raster, {209, 808}, 1000, marker);
    EXPECT_EQ(batch_rows(f.settings, 2, raster, marker), (std::vector<int>{1, 2}));
    EXPECT_TRUE(batch_rows(f.settings, 2, DotRaster{}, marker).empty());
}

TEST_F(PickedAfterPass, HighlightJoinsTheThreePointsInXorMode) {
    RecordedPicture overlay;
    draw_row_highlight(overlay, f.settings, 1);
    const auto lines = overlay.records_of(RecordKind::polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->points, (std::vector<Point>{{684, 808}, {446, 397}, {209, 808}, {684, 808}}));
    EXPECT_EQ(lines[0]->pen.mode, PenMode::xor_pen);
    f.settings.view = PiperView::cations;
    RecordedPicture none;
    draw_row_highlight(none, f.settings, 1);
    EXPECT_TRUE(none.records().empty());
}

TEST(PiperOptions, ModifiedMarkFollowsTheTriangleOptionsInTheInterfaceLanguage) {
    const std::pair<std::string_view, std::string> cases[] = {{french_language_file, " (modifié)"},
                                                              {english_language_file, " (modified)"}};
    for (const auto& [language, mark] : cases) {
        SCOPED_TRACE(language);
        const MessageCatalogue messages = shipped_catalogue(language);
        PiperSettings s;
        const std::string title = s.title;
        choose_triangle_options(s, 1, 0, messages);
        choose_triangle_options(s, 1, 0, messages);
        EXPECT_EQ(s.title, title + mark);
        choose_triangle_options(s, 1, 2, messages);
        EXPECT_EQ(s.title, title + mark);
        choose_triangle_options(s, 0, 0, messages);
        EXPECT_EQ(s.title, title);
    }
}

TEST(PiperOptions, InfoPanelTexts) {
    PiperFixture f({piper_test::mixed_water()});
    f.table.set_cell(f.table.column_of("n"), 1, "17");
    f.table.set_cell(f.table.column_of("Balance"), 1, "2.5");
    EXPECT_EQ(label_drag_info(f.table, {1, 'B'}), "L 17 mixte");
    EXPECT_EQ(picked_sample_info(f.table, 1), "1 : mixte 2.5");
}

}  // namespace
}  // namespace quelvane
