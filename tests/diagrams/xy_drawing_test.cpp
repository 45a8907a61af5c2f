/*
 * Checks the XY scatter drawing and its tools on a recorded picture, so the tests can read back
 * exact coordinates, colours, texts and fonts. The frame spans x 100 to 900 and y 900 to 100, so
 * each axis range is mapped onto 800 pixels. XySettings serve as both input and output: drawing
 * and the tools write back label positions, plotted extremes, angles, line ends and axis bounds
 * into its grids, and the tests read them there. The overlays (segment, regression, reference
 * line, frequencies) are computed by separate calls, then drawn only when set in XyOverlays.
 */
#include "diagrams/xy_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "diagrams/recorded_picture.h"
#include "diagrams/xy_overlays.h"
#include "diagrams/xy_segment.h"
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
    // X is Ca and Y is HCO3 in mg/L, with no labels, and style row 1's "Polyg." cell set to "0".
    // Rows 1 (X) and 2 (Y) of the axis table run from 0 to 100 with a step of 10.
    explicit XyFixture(const std::vector<Sample>& samples) : table(table_of(samples)), reader(table) {
        settings.x_title = "Ca";
        settings.y_title = "HCO3";
        settings.unit_mode = XyUnitMode::mg_l;
        settings.label_choice = XyLabel::rien;
        settings.style_grid.set_cell(settings.style_grid.find_column("Polyg."), 1, "0");
        set_axis(1, "0", "100", "10");
        set_axis(2, "0", "100", "10");
    }
    // Columns 1 to 3 of an axis row hold mini, maxi and step. Column 4, set in the tick test, is
    // the start of the steps.
    void set_axis(int row, const char* mini, const char* maxi, const char* step) {
        settings.axis_table.set_cell(1, row, mini);
        settings.axis_table.set_cell(2, row, maxi);
        settings.axis_table.set_cell(3, row, step);
    }
    XyInputs inputs() const { return {table, reader, colours, messages, {}, overlays}; }
    // Each call starts from an empty 1000 × 1000 picture, so the records of one drawing never mix
    // with those of the next.
    XyPassResult draw() {
        picture = RecordedPicture({1000, 1000});
        return draw_xy(picture, OutputMode::file, 1000, 1000, settings, inputs());
    }
    // Each ellipse's centre is the midpoint of its two corner points, rounded down by the integer
    // division.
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

// Linear 0..100: 25 → 100 + 25·8 = 300, and 50 → 900 − 50·8 = 500. From −100: 0 → 100 + 100·4 =
// 500, and −50 → 900 − 50·4 = 700. Log 1..1000: 10 is one decade of three, 100 + 800/3 ≈ 367, and
// 100 is two, 900 − 1600/3 ≈ 367. Drawing also writes the point into labels[1].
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
    // Emptying the "Affiche" cell of style row 2 hides group 2. Only row 1 is then drawn: row 2 is
    // hidden, row 3 has an empty Y and row 4 has no group. All four still count as samples.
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
    // The second sample's empty 2H leaves one drawn point, at −7, which is both X extremes.
    EXPECT_EQ(isotopes.draw().drawn, 1);
    // All-negative values get their own extremes, not a maximum held at 0.
    EXPECT_EQ(isotopes.settings.axis_table.cell(6, 1), "-7");
}

TEST(XyDrawing, ColumnsOutsideTheIonBlockPlotTheirOwnValueInEveryUnitMode) {
    for (const auto mode : {XyUnitMode::meq_l, XyUnitMode::mg_l, XyUnitMode::facteur_concentration}) {
        // The unit mode leaves these columns alone: the pH cell reads as 7.5 and the conductivity
        // as 450 in each of the three modes.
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
    // A log axis starting at 0 is mended and drawn on; the other cases stop the pass, keep mini as
    // entered and draw no sample. At 0.001 over a span of 1,000,000 there would be 10^9 ticks.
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
    // With a tick start of 0 and step 10 within 5..45, ticks fall at 10, 20, 30 and 40, and the
    // bounds 5 and 45 are labelled as well.
    f.set_axis(1, "5", "45", "10");
    f.settings.axis_table.set_cell(4, 1, "0");  // déb pas: ticks at 10, 20, 30, 40
    f.set_axis(2, "1", "100", "50");
    f.draw();
    for (const char* label : {"5", "10", "20", "30", "40", "45", "1", "50", "100"}) EXPECT_TRUE(f.has_text(label)) << label;
    EXPECT_FALSE(f.has_text("0")) << "a tick at or below mini is not drawn, nor labelled twice";
}

TEST(XyDrawing, DeltaTitlesAreSetInPieces) {
    XyFixture f(std::vector<Sample>{{{"18O", "-7"}, {"2H", "-46"}}});
    // The preset makes the titles be drawn in pieces: the Greek delta, the raised mass number, the
    // element, the per-mille sign and the reference. The typed title never appears whole.
    f.settings.isotope_preset = IsotopePreset::o18_h2;
    f.settings.x_title = "d18O% V-SMOW";
    f.settings.y_title = "d2H% V-SMOW";
    f.settings.quantities = {"18O", "2H"};
    f.settings.x_index = 0;
    f.settings.y_index = 1;
    f.set_axis(1, "-15", "10", "5");
    f.set_axis(2, "-100", "100", "20");
    // −7 in −15..10 is 8/25 of the way, 8/25·800 = 256. −46 in −100..100 is 54/200, 54/200·800 =
    // 216.
    f.draw();
    for (const char* piece : {"δ", "18", "O", "  2", "H", "‰", " V-SMOW"}) EXPECT_TRUE(f.has_text(piece)) << piece;
    EXPECT_FALSE(f.has_text("d18O% V-SMOW"));
    ASSERT_EQ(f.circle_centres().size(), 1u);
    EXPECT_EQ(f.circle_centres()[0], (Point{100 + 256, 900 - 216}));  // -7 of -15..10, -46 of -100..100
}

TEST(XyDrawing, DrawnLinesGetTheirAngle) {
    XyFixture f(std::vector<Sample>{{{"Ca", "10"}, {"HCO3", "20"}}});
    Grid& lines = f.settings.lines_table;
    // Row 6 of the lines table: "x" in column 3 switches the line on, columns 6 to 9 hold its ends
    // in axis values, and drawing writes the angle into column 5.
    lines.set_cell(3, 6, "x");
    for (const auto& [column, value] : {std::pair{6, "0"}, {7, "0"}, {8, "100"}, {9, "100"}}) lines.set_cell(column, 6, value);
    f.draw();
    // From (0, 0) to (100, 100) on two equal 0..100 axes is 800 pixels across and 800 up, hence
    // 45°, drawn from corner to corner of the frame.
    EXPECT_EQ(lines.cell(5, 6), "45");
    const auto drawn = f.picture.records_of(RecordKind::line);
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const Record* r) {
        return r->points[0] == Point{100, 900} && r->points[1] == Point{900, 100};
    }));
}

// An axis with the given bounds and a step of 1, all other members at their defaults.
XyAxis linear_axis(double mini, double maxi) {
    XyAxis axis;
    axis.mini = mini;
    axis.maxi = maxi;
    axis.step = 1;
    return axis;
}

TEST(XySegment, TheLineThroughItsEndsIsReadBackFromTheFrame) {
    struct Case {
        const char* what;
        XyAxis x, y;
        Point first, second;
        const char* equation;
        int angle;
    };
    // Frame left 100, bottom 900, 800 units: x = mini + (px − 100)·R/800, y = mini + (900 − py)·R/800.
    for (const auto& c : {
             // (0, 0) to (50, 100): a = 2, b = 0; 400 units right and 400 up: 45°.
             Case{"through the origin", linear_axis(0, 100), linear_axis(0, 200), {100, 900}, {500, 500},
                  "y = 2 . x + 0", 45},
             // (12.5, −2.5) to (17.5, −1.25): a = 1.25 / 5 = 0.25, b = −2.5 − 0.25·12.5 = −5.625;
             // atan(100 / 400) = 14.04°.
             Case{"negative intercept", linear_axis(10, 20), linear_axis(-5, 5), {300, 700}, {700, 600},
                  "y = 0.25 . x - 5.625", 14},
             // Drawn right to left: (75, 40) to (25, 80): a = −0.8, b = 100; atan(320 / −400) = −38.66°.
             Case{"right to left", linear_axis(0, 100), linear_axis(0, 100), {700, 580}, {300, 260},
                  "y = -0.8 . x + 100", -39},
             // Bounds equal: the range counts as 1000; (5, 505) to (1005, 1005): a = 0.5,
             // b = 505 − 0.5·5 = 502.5; atan(400 / 800) = 26.57°.
             Case{"no range", linear_axis(5, 5), linear_axis(5, 5), {100, 500}, {900, 100}, "y = 0.5 . x + 502.5",
                  27},
         }) {
        // segment_line returns an empty result only when the two ends share an x, as checked after
        // the loop.
        const auto line = segment_line(c.x, c.y, c.first, c.second);
        ASSERT_TRUE(line) << c.what;
        EXPECT_EQ(segment_equation(*line), c.equation) << c.what;
        EXPECT_EQ(line->angle, c.angle) << c.what;
    }
    // Both ends on one vertical: no line, whatever the axes.
    EXPECT_FALSE(segment_line(linear_axis(0, 100), linear_axis(0, 100), {300, 200}, {300, 700}));
}

TEST(XySegment, GeneralTextKeepsFourDigitsAndAThreeDigitExponent) {
    const std::pair<double, const char*> cases[] = {
        {2, "2"},           {0.25, "0.25"},          {1234.4, "1234"},      {-1234.6, "-1235"},
        {12346, "1.235E+004"}, {9999.7, "1E+004"},  {0.000012346, "0.00001235"}, {0.0000012346, "1.235E-006"},
        {0, "0"},           {1.0 / 3, "0.3333"},     {123456789, "1.235E+008"},
    };
    // Four significant digits. Exponential form is used once the exponent reaches 4 or falls below
    // −5, and trailing zeros are dropped. 9999.7 rounds up to 1.000E+004 and is written "1E+004";
    // 0.000012346 (exponent −5) stays fixed, while 0.0000012346 (exponent −6) does not.
    for (const auto& [value, text] : cases) EXPECT_EQ(general_text(value, 4), text) << value;
}

TEST(XySegment, ShiftClicksPlaceTheEndsAndTheCurrentLineWhenAsked) {
    XySettings s;
    // Axis table defaults: X 1 .. 1070, Y −7 .. 108.
    place_segment_end(s, true, {100, 900});
    place_segment_end(s, false, {900, 100});
    EXPECT_EQ(s.segment.first, (Point{100, 900}));
    EXPECT_EQ(s.segment.second, (Point{900, 100}));
    const Grid untouched = make_xy_lines_table();
    // Without place_current_line the clicks only set the segment's ends; row 2 of the lines table
    // matches a fresh table cell for cell.
    for (int column = 0; column < 12; ++column) EXPECT_EQ(s.lines_table.cell(column, 2), untouched.cell(column, 2));

    s.place_current_line = true;
    s.current_line = 2;
    place_segment_end(s, true, {500, 500});  // x = 1 + 400·1069/800 = 535.5, y = −7 + 400·115/800 = 50.5
    // x = 1 + 800·1069/800 = 1070, and y = −7 + 800·115/800 = 108: the frame's corner gives the
    // axis maxima.
    place_segment_end(s, false, {900, 100});
    EXPECT_EQ(s.lines_table.cell(6, 2), "535.5");
    EXPECT_EQ(s.lines_table.cell(7, 2), "50.5");
    EXPECT_EQ(s.lines_table.cell(8, 2), "1070");
    EXPECT_EQ(s.lines_table.cell(9, 2), "108");
    EXPECT_EQ(s.lines_table.cell(3, 2), "x");
}

TEST(XySegment, CtrlClickPlacesTheTextTheOptionsPointTo) {
    struct Case {
        const char* what;
        bool place_texts, segment_shown, reference_text;
        int line_with_text;  // 0: none
        bool segment_text;
    };
    for (const auto& c : {Case{"current line first", true, true, true, 3, false},
                          Case{"then the segment", false, true, true, 0, true},
                          Case{"then the reference line", false, false, true, 6, false},
                          Case{"else nothing", false, false, false, 0, false}}) {
        XySettings s;
        s.current_line = 3;
        s.place_texts = c.place_texts;
        s.segment.shown = c.segment_shown;
        const bool placed = place_xy_text(s, {420, 130}, c.reference_text);
        EXPECT_EQ(placed, c.line_with_text != 0 || c.segment_text) << c.what;
        for (int line = 1; line <= 6; ++line) {
            const bool here = line == c.line_with_text;
            EXPECT_EQ(s.lines_table.cell(10, line), here ? "420" : "0") << c.what << " line " << line;
            EXPECT_EQ(s.lines_table.cell(11, line), here ? "130" : "0") << c.what << " line " << line;
        }
        EXPECT_EQ(s.segment.text_at, (c.segment_text ? Point{420, 130} : Point{})) << c.what;
    }
}

TEST(XySegment, IsDrawnAfterTheSamplesWithItsTextAtItsOwnSlope) {
    XyFixture f(std::vector<Sample>{{{"Ca", "10"}, {"HCO3", "20"}}});
    f.settings.segment.first = {100, 900};
    f.settings.segment.second = {500, 500};
    f.settings.segment.text_at = {300, 650};
    f.settings.segment.colour = {200, 0, 0};
    f.settings.segment.text = "locale";
    // With overlays.segment unset, no segment is drawn, no equation is returned and its text is
    // not drawn.
    EXPECT_EQ(f.draw().segment_equation, "");  // the lines panel closed: no segment
    EXPECT_FALSE(f.has_text("locale"));

    f.overlays.segment = true;
    const auto result = f.draw();
    // (100, 900) to (500, 500) on the 0..100 axes is (0, 0) to (50, 50): slope 1, intercept 0. The
    // angle, 45, is written back into the settings.
    EXPECT_EQ(result.segment_equation, "y = 1 . x + 0");
    EXPECT_EQ(f.settings.segment.angle, "45");
    const auto& records = f.picture.records();
    const auto sample = std::find_if(records.begin(), records.end(),
                                     [](const Record& r) { return r.kind == RecordKind::ellipse; });
    const auto segment = std::find_if(records.begin(), records.end(), [](const Record& r) {
        return r.kind == RecordKind::line && r.points[0] == Point{100, 900} && r.points[1] == Point{500, 500};
    });
    ASSERT_NE(sample, records.end());
    ASSERT_NE(segment, records.end());
    // The segment record comes after the sample's ellipse, so it is drawn over the samples.
    EXPECT_LT(sample - records.begin(), segment - records.begin());
    EXPECT_EQ(segment->pen.colour, (Rgb{200, 0, 0}));
    const auto text = std::find_if(records.begin(), records.end(),
                                   [](const Record& r) { return r.kind == RecordKind::text && r.text == "locale"; });
    ASSERT_NE(text, records.end());
    EXPECT_EQ(text->points[0], (Point{300, 650}));
    // Escapement counts tenths of a degree: 450 sets the text at the segment's 45°.
    EXPECT_EQ(f.picture.font_of(*text).escapement, 450);
}

TEST(XyOverlays, RegressionOfTheShownGroupBecomesLineFiveOnTheFrame) {
    XyFixture f(std::vector<Sample>{{{"Ca", "1"}, {"HCO3", "3"}},
                                    {{"Ca", "2"}, {"HCO3", "5"}},
                                    {{"Ca", "3"}, {"HCO3", "7"}},
                                    {{"Ca", "4"}, {"HCO3", "10"}},
                                    {{"Ca", "50"}, {"HCO3", "1"}, {"Groupe", "2"}}});
    f.set_axis(1, "0", "10", "1");
    f.set_axis(2, "0", "12", "1");
    const auto plotted = f.draw();
    ASSERT_EQ(plotted.values.size(), 5u);
    // Only group "1" is fitted, leaving out the fifth sample in group 2. For x 1..4 and y 3, 5, 7,
    // 10, Sxy = 11.5 and Sxx = 5, so a = 2.3 and b = 6.25 − 2.3·2.5 = 0.5.
    const auto fit = apply_regression(f.settings, plotted, f.table, {false, "1"}, "y = a . x + b");
    EXPECT_EQ(fit.n, 4);
    EXPECT_NEAR(fit.a, 2.3, 1e-12);
    const Grid& lines = f.settings.lines_table;
    EXPECT_EQ(lines.cell(3, regression_line_row), "x");
    EXPECT_EQ(lines.cell(4, regression_line_row), "y = a . x + b");
    // From x = 0 (y = 0.5) to the top of the frame, y = 12 at x = 5.
    EXPECT_EQ(lines.cell(6, regression_line_row), "0");
    EXPECT_EQ(lines.cell(7, regression_line_row), "0.5");
    EXPECT_EQ(lines.cell(8, regression_line_row), "5");
    EXPECT_EQ(lines.cell(9, regression_line_row), "12");
    // No sample is in group "7", so there is nothing to fit.
    EXPECT_EQ(apply_regression(f.settings, plotted, f.table, {false, "7"}, "").n, 0);
}

TEST(XyOverlays, ReferenceLineFollowsItsCoefficientsAndRefusesText) {
    XyFixture f(std::vector<Sample>{{{"18O", "-7"}, {"2H", "-46"}}});
    f.set_axis(1, "-15", "10", "5");
    f.set_axis(2, "-100", "100", "20");
    // The written ends lie on y = 8x + 10: at y = −100, x = −110/8 = −13.75, and at the right edge
    // x = 10, y = 90.
    ASSERT_TRUE(apply_reference_line(f.settings));
    const Grid& lines = f.settings.lines_table;
    EXPECT_EQ(lines.cell(6, reference_line_row), "-13.75");
    EXPECT_EQ(lines.cell(7, reference_line_row), "-100");
    EXPECT_EQ(lines.cell(8, reference_line_row), "10");
    EXPECT_EQ(lines.cell(9, reference_line_row), "90");
    f.settings.reference_a = "huit";
    f.settings.lines_table.set_cell(6, reference_line_row, "kept");
    // A coefficient that is not a number refuses the line and leaves its row as it was.
    EXPECT_FALSE(apply_reference_line(f.settings));
    EXPECT_EQ(lines.cell(6, reference_line_row), "kept");
}

TEST(XyOverlays, FrequenciesReplaceTheSamplesAndSetTheAxes) {
    XyFixture f(std::vector<Sample>{{{"Ca", "5"}, {"HCO3", "1"}}, {{"Ca", "15"}, {"HCO3", "1"}},
                                    {{"Ca", "35"}, {"HCO3", "1"}}, {{"Ca", "40"}, {"HCO3", "1"}}});
    f.set_axis(1, "0", "40", "10");
    const auto plotted = f.draw();
    // Four classes, cumulative. The Y title becomes the given text, the Y maximum becomes 100 (the
    // last class reaches 100 %), and the X step is set to 10.
    auto classes = apply_frequencies(f.settings, plotted, f.table, {}, 4, true, "Fréq. cumulée");
    ASSERT_TRUE(classes);
    EXPECT_EQ(f.settings.y_title, "Fréq. cumulée");
    EXPECT_EQ(f.settings.axis_table.cell(3, 1), "10");
    EXPECT_EQ(f.settings.axis_table.cell(2, 2), "100");
    EXPECT_DOUBLE_EQ(classes->classes.back().percent, 100);
    f.overlays.frequencies = std::move(classes);
    f.draw();
    // One symbol per class, none per sample: the squares of the classes are polygons.
    EXPECT_EQ(f.picture.records_of(RecordKind::polygon).size(), 4u);
    EXPECT_TRUE(f.circle_centres().empty());
    // Zero classes yields no result.
    EXPECT_FALSE(apply_frequencies(f.settings, plotted, f.table, {}, 0, true, ""));
}

TEST(XyOverlays, ZoomAllFramesThePlottedSamplesWhateverTheBoundsWere) {
    XyFixture f(std::vector<Sample>{{{"Ca", "-7"}, {"HCO3", "0.3"}}, {{"Ca", "108"}, {"HCO3", "450"}}});
    // The bounds 0, 0, 0 would be impossible; zoom_all replaces them from the plotted values.
    f.set_axis(1, "0", "0", "0");  // impossible bounds are replaced, not an obstacle
    f.settings.log_y = true;
    ASSERT_TRUE(zoom_all(f.settings, f.inputs()));
    const Grid& axes = f.settings.axis_table;
    // X values −7 and 108 are framed by −8..200 with step 20. The log Y values 0.3 and 450 are
    // framed by 0.1..1000. The mended axes then draw without a report.
    EXPECT_EQ(axes.cell(1, 1), "-8");
    EXPECT_EQ(axes.cell(2, 1), "200");
    EXPECT_EQ(axes.cell(3, 1), "20");
    EXPECT_EQ(axes.cell(1, 2), "0.1");
    EXPECT_EQ(axes.cell(2, 2), "1000");
    EXPECT_TRUE(f.draw().report.empty());

    XyFixture hidden(std::vector<Sample>{{{"Ca", "1"}, {"HCO3", "2"}, {"Groupe", ""}}});
    // A sample with no group is not plotted, so zoom_all has nothing to frame: it returns false
    // and the X maximum stays 100.
    EXPECT_FALSE(zoom_all(hidden.settings, hidden.inputs()));
    EXPECT_EQ(hidden.settings.axis_table.cell(2, 1), "100");
}

}  // namespace
}  // namespace quelvane
