#include "diagrams/xy_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "diagrams/recorded_picture.h"
#include "diagrams/xy_values.h"
#include "piper_test_support.h"

namespace quelvane {
namespace {

using piper_test::CellsAsTheyStand;
using piper_test::Sample;
using piper_test::table_of;

// One XY pass over a small table whose cells the reader returns as they stand, with circles as
// symbols so that their records give the plotted centres exactly.
struct XyFixture {
    explicit XyFixture(const std::vector<Sample>& samples) : table(table_of(samples)), reader(table) {
        settings.x_title = "Ca";
        settings.y_title = "HCO3";
        settings.unit_mode = XyUnitMode::mg_l;
        settings.label_choice = XyLabel::rien;
        settings.style_grid.set_cell(settings.style_grid.find_column("Polyg."), 1, "0");
        set_axis(1, "0", "100", "10");
        set_axis(2, "0", "100", "10");
    }
    void set_axis(int row, const char* mini, const char* maxi, const char* step) {
        settings.axis_table.set_cell(1, row, mini);
        settings.axis_table.set_cell(2, row, maxi);
        settings.axis_table.set_cell(3, row, step);
    }
    XyPassResult draw() {
        picture = RecordedPicture({1000, 1000});
        return draw_xy(picture, OutputMode::file, 1000, 1000, settings, {table, reader, colours, messages, {}, overlays});
    }
    std::vector<Point> circle_centres() const {
        std::vector<Point> centres;
        for (const Record* r : picture.records_of(RecordKind::ellipse))
            centres.push_back({(r->points[0].x + r->points[1].x) / 2, (r->points[0].y + r->points[1].y) / 2});
        return centres;
    }
    bool has_text(std::string_view text) const {
        const auto texts = picture.records_of(RecordKind::text);
        return std::any_of(texts.begin(), texts.end(), [&](const Record* r) { return r->text == text; });
    }

    AnalysisTable table;
    CellsAsTheyStand reader;
    XySettings settings;
    GroupColourTable colours = default_group_colours();
    MessageCatalogue messages;
    XyOverlays overlays;
    RecordedPicture picture;
};

TEST(XyDrawing, PointsLandWhereTheAxesPutTheirValues) {
    struct Case {
        const char* what;
        bool log;
        const char *mini, *maxi, *ca, *hco3;
        Point centre;
    };
    // Frame: left 100, bottom 900, 800 units across; at 1000 px one unit is one pixel.
    for (const auto& c : {Case{"linear", false, "0", "100", "25", "50", {300, 500}},
                          Case{"linear, negative mini", false, "-100", "100", "0", "-50", {500, 700}},
                          Case{"log", true, "1", "1000", "10", "100", {367, 367}}}) {
        XyFixture f(std::vector<Sample>{{{"Ca", c.ca}, {"HCO3", c.hco3}}});
        f.settings.log_x = f.settings.log_y = c.log;
        f.set_axis(1, c.mini, c.maxi, "10");
        f.set_axis(2, c.mini, c.maxi, "10");
        const auto result = f.draw();
        EXPECT_TRUE(result.report.empty()) << c.what << ": " << result.report.text();
        ASSERT_EQ(f.circle_centres().size(), 1u) << c.what;
        EXPECT_EQ(f.circle_centres()[0], c.centre) << c.what;
        EXPECT_EQ(f.settings.labels[1].x, c.centre.x) << c.what;
        EXPECT_EQ(f.settings.labels[1].y, c.centre.y) << c.what;
    }
}

TEST(XyDrawing, HiddenGroupsMissingIsotopesAndSkippedCellsAreNeitherDrawnNorCounted) {
    XyFixture f(std::vector<Sample>{{{"Ca", "10"}, {"HCO3", "20"}},
                 {{"Ca", "90"}, {"HCO3", "95"}, {"Groupe", "2"}},  // group 2 hidden below
                 {{"Ca", "30"}, {"HCO3", ""}},                      // skipped: empty Y
                 {{"Ca", "40"}, {"HCO3", "60"}, {"Groupe", ""}}});  // no group
    f.settings.style_grid.set_cell(f.settings.style_grid.find_column("Affiche"), 2, "");
    f.settings.skip_missing = true;
    const auto result = f.draw();
    EXPECT_EQ(result.drawn, 1);
    EXPECT_EQ(result.samples, 4);
    EXPECT_EQ(result.empty_y, 1);
    EXPECT_EQ(result.rows, std::vector<int>{1});
    // The hidden sample's 90 and 95 must not reach the bounds "Zoom tout" reads.
    EXPECT_EQ(f.settings.axis_table.cell(5, 1), "10");
    EXPECT_EQ(f.settings.axis_table.cell(6, 1), "10");
    EXPECT_EQ(f.settings.axis_table.cell(6, 2), "20");
    EXPECT_EQ(result.points_text, "1ww(729)=?ww(846)=? 4");
    EXPECT_EQ(result.first_empty_text, "1 ww(847)=? HCO3 ww(842)=?");

    XyFixture isotopes(std::vector<Sample>{{{"18O", "-7"}, {"2H", "-46"}}, {{"18O", "-8"}, {"2H", ""}}});
    isotopes.settings.x_title = "18O";
    isotopes.settings.y_title = "2H";
    isotopes.set_axis(1, "-15", "10", "5");
    isotopes.set_axis(2, "-100", "100", "20");
    EXPECT_EQ(isotopes.draw().drawn, 1);
    // All-negative values get their own extremes, not a maximum held at 0.
    EXPECT_EQ(isotopes.settings.axis_table.cell(6, 1), "-7");
}

TEST(XyDrawing, ColumnsOutsideTheIonBlockPlotTheirOwnValueInEveryUnitMode) {
    for (const auto mode : {XyUnitMode::meq_l, XyUnitMode::mg_l, XyUnitMode::facteur_concentration}) {
        XyFixture f(std::vector<Sample>{{{"pH", "7.5 | 7.50"}, {"c25°C", "450"}}});
        f.settings.unit_mode = mode;
        f.settings.x_title = "pH";
        f.settings.y_title = "c25°C";
        f.set_axis(1, "0", "10", "1");
        f.set_axis(2, "0", "1000", "100");
        const auto result = f.draw();
        ASSERT_EQ(result.values.size(), 1u);
        EXPECT_DOUBLE_EQ(result.values[0].x, 7.5);
        EXPECT_DOUBLE_EQ(result.values[0].y, 450);
    }
}

TEST(XyDrawing, ImpossibleAxesAreReportedAndMendedOrRefused) {
    struct Case {
        const char* what;
        bool log;
        const char *mini, *maxi, *step;
        bool stopped;
        const char* message;
        const char* mended_mini;
    };
    for (const auto& c : {Case{"log from zero", true, "0", "1000", "10", false, "ww(1067)=?X ! 0", "10"},
                          Case{"negative step", false, "0", "100", "-5", true, "ww(1069)=? X ww(1070)=?  -5", "0"},
                          Case{"zero step", false, "0", "100", "0", true, "ww(1069)=? X ww(1070)=?  0", "0"},
                          Case{"step too fine", false, "0", "1000000", "0.001", true, "ww(1069)=? X", "0"},
                          Case{"log without a range", true, "5", "5", "1", true, "X : mini = 5, maxi = 5", "5"}}) {
        XyFixture f(std::vector<Sample>{{{"Ca", "10"}, {"HCO3", "20"}}});
        f.settings.log_x = c.log;
        f.set_axis(1, c.mini, c.maxi, c.step);
        const auto result = f.draw();
        EXPECT_EQ(result.report.stopped, c.stopped) << c.what;
        EXPECT_NE(result.report.text().find(c.message), std::string::npos) << c.what << ": " << result.report.text();
        EXPECT_EQ(f.settings.axis_table.cell(1, 1), c.mended_mini) << c.what;
        EXPECT_EQ(f.circle_centres().empty(), c.stopped) << c.what;
    }
}

TEST(XyDrawing, TicksFollowTheStepFromItsStartAndSkipTheMinimum) {
    XyFixture f(std::vector<Sample>{{{"Ca", "10"}, {"HCO3", "20"}}});
    f.set_axis(1, "5", "45", "10");
    f.settings.axis_table.set_cell(4, 1, "0");  // déb pas: ticks at 10, 20, 30, 40
    f.set_axis(2, "1", "100", "50");
    f.draw();
    for (const char* label : {"5", "10", "20", "30", "40", "45", "1", "50", "100"}) EXPECT_TRUE(f.has_text(label)) << label;
    EXPECT_FALSE(f.has_text("0")) << "a tick at or below mini is not drawn, nor labelled twice";
}

TEST(XyDrawing, DeltaTitlesAreSetInPieces) {
    XyFixture f(std::vector<Sample>{{{"18O", "-7"}, {"2H", "-46"}}});
    f.settings.isotope_preset = IsotopePreset::o18_h2;
    f.settings.x_title = "d18O% V-SMOW";
    f.settings.y_title = "d2H% V-SMOW";
    f.settings.quantities = {"18O", "2H"};
    f.settings.x_index = 0;
    f.settings.y_index = 1;
    f.set_axis(1, "-15", "10", "5");
    f.set_axis(2, "-100", "100", "20");
    f.draw();
    for (const char* piece : {"δ", "18", "O", "  2", "H", "‰", " V-SMOW"}) EXPECT_TRUE(f.has_text(piece)) << piece;
    EXPECT_FALSE(f.has_text("d18O% V-SMOW"));
    ASSERT_EQ(f.circle_centres().size(), 1u);
    EXPECT_EQ(f.circle_centres()[0], (Point{100 + 256, 900 - 216}));  // -7 of -15..10, -46 of -100..100
}

TEST(XyDrawing, DrawnLinesGetTheirAngle) {
    XyFixture f(std::vector<Sample>{{{"Ca", "10"}, {"HCO3", "20"}}});
    Grid& lines = f.settings.lines_table;
    lines.set_cell(3, 6, "x");
    for (const auto& [column, value] : {std::pair{6, "0"}, {7, "0"}, {8, "100"}, {9, "100"}}) lines.set_cell(column, 6, value);
    f.draw();
    EXPECT_EQ(lines.cell(5, 6), "45");
    const auto drawn = f.picture.records_of(RecordKind::line);
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const Record* r) {
        return r->points[0] == Point{100, 900} && r->points[1] == Point{900, 100};
    }));
}

}  // namespace
}  // namespace quelvane
