// The Korjinski drawing pass read from its records: the field colours on either side of a
// boundary, the silica lines, the mineral names at their stored positions, the samples with
// their ratios, the extremes of the samples, and what the pass refuses.

#include "diagrams/korjinski_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "analyses_support.h"
#include "workspace/cell_text.h"

namespace quelvane {
namespace {

using analyses_test::CellsAsTheyStand;
using analyses_test::Sample;
using analyses_test::table_of;

constexpr int side = 1000;  // one diagram unit is one pixel

struct KorjinskiFixture {
    explicit KorjinskiFixture(const std::vector<Sample>& samples = {}) : table(table_of(samples)), reader(table) {
        settings.title = "Korjinski";
        // Circles as symbols, so that their records give the plotted centres exactly.
        style_grid.set_cell(style_grid.find_column("Polyg."), 1, "0");
    }
    KorjinskiPassResult draw() {
        picture = RecordedPicture({side, side});
        const KorjinskiInputs inputs{table, reader, group_table, style_grid, colours, messages, {}};
        return draw_korjinski(picture, OutputMode::file, side, side, settings, inputs);
    }
    // The field rectangle centred on a data point (the grid points lie on the rectangles' centres).
    std::optional<Rgb> field_at(double x, double y) const {
        const KorjinskiAxis ax = korjinski_axis(settings.axis_grid, 1), ay = korjinski_axis(settings.axis_grid, 2);
        const Point centre{korjinski_frame_left + ax.offset(x), korjinski_frame_bottom - ay.offset(y)};
        for (const Record* r : picture.records_of(RecordKind::rectangle)) {
            if (r->brush.colour != r->pen.colour) continue;
            const Point a = r->points[0], b = r->points[1];
            if ((a.x + b.x) / 2 == centre.x && (a.y + b.y) / 2 == centre.y) return r->brush.colour;
        }
        return std::nullopt;
    }
    Rgb colour_of(std::string_view mineral) const {
        for (int r = 1; r < settings.minerals.row_count(); ++r)
            if (settings.minerals.cell(mineral_name_column, r) == mineral)
                return settings.field_colours[static_cast<std::size_t>(r - 1)];
        return white;
    }
    const Record* text(std::string_view t) const {
        const auto found = analyses_test::records_with_text(picture, t);
        return found.empty() ? nullptr : found.front();
    }

    AnalysisTable table;
    CellsAsTheyStand reader;
    KorjinskiSettings settings;
    Grid group_table = make_group_table();
    Grid style_grid = make_style_grid();
    GroupColourTable colours = default_group_colours();
    MessageCatalogue messages;
    RecordedPicture picture;
};

TEST(KorjinskiDrawing, FieldsTakeTheColourOfTheMineralStableAtTheirPoint) {
    KorjinskiFixture f;
    // X -4..8 and Y -5..10 at resolution 30: grid points every 0.4 and 0.5.
    f.settings.resolution = "30";
    ASSERT_TRUE(f.draw().report.empty());
    EXPECT_EQ(f.picture.records_of(RecordKind::rectangle).size(), 31u * 31u);
    // 100 °C, Log K+/H+ = -4: kaolinite below N = -2S - 0.145 (7.055 at S = -3.6), albite above,
    // microcline below N = -2.19. Points inside the frame, whose rectangles are not clipped.
    EXPECT_EQ(f.field_at(-3.6, 7.5), f.colour_of("albite"));
    EXPECT_EQ(f.field_at(-3.6, 7), f.colour_of("kaolinite"));
    EXPECT_EQ(f.field_at(4, -2), f.colour_of("albite"));
    EXPECT_EQ(f.field_at(4, -2.5), f.colour_of("microcline"));
    EXPECT_EQ(f.text("Korjinski 100 °C")->points[0].y, 50);
    EXPECT_NE(f.text("Log K+/H+=-4"), nullptr);

    // Far below every mineral the field is white.
    f.settings.axis_grid.set_cell(axis_min_column, 1, "-40");
    f.settings.axis_grid.set_cell(axis_max_column, 1, "-28");
    f.settings.axis_grid.set_cell(axis_min_column, 2, "-40");
    f.settings.axis_grid.set_cell(axis_max_column, 2, "-25");
    f.draw();
    EXPECT_EQ(f.field_at(-39.6, -39.5), white);
}

TEST(KorjinskiDrawing, SilicaLinesStandAtTheLogKOfTheTemperatureOnlyForAnH4SiO4Axis) {
    KorjinskiFixture f;
    for (const auto& [temperature, quartz, silica] : {std::tuple{2, -3.12, -2.22}, std::tuple{0, -4.00, -2.71}}) {
        f.settings.temperature = temperature;
        f.draw();
        const KorjinskiAxis x = korjinski_axis(f.settings.axis_grid, 1);
        std::vector<int> dashed;
        for (const Record* r : f.picture.records_of(RecordKind::line))
            if (r->pen.style == PenStyle::dash && r->points[0].x == r->points[1].x) dashed.push_back(r->points[0].x);
        EXPECT_EQ(dashed, (std::vector<int>{korjinski_frame_left + x.offset(quartz), korjinski_frame_left + x.offset(silica)}))
            << temperature;
        ASSERT_NE(f.text("quartz"), nullptr);
        EXPECT_EQ(f.text("quartz")->points[0].x, korjinski_frame_left + x.offset(quartz) - 50);
        EXPECT_EQ(f.text("silice amorphe")->points[0].x, korjinski_frame_left + x.offset(silica) + 5);
    }
    f.settings.x_ratio = KorjinskiRatio::ca_h2;
    f.draw();
    EXPECT_EQ(f.text("quartz"), nullptr);
}

TEST(KorjinskiDrawing, MineralNamesAreWrittenAtTheirPositionOnTheColourOfTheFieldThere) {
    KorjinskiFixture f;
    Grid& m = f.settings.minerals;
    const auto place = [&](int row, const char* x, const char* y) {
        m.set_cell(mineral_x_column, row, x);
        m.set_cell(mineral_y_column, row, y);
    };
    place(5, "2", "8");      // albite, in the albite field
    place(2, "4", "-4");     // kaolinite's name where microcline is stable: on microcline's colour
    place(6, "20", "0");     // muscovite, outside the axis window
    place(12, "-30", "-4");  // gibbsite: inside no window; no mineral there either
    f.draw();
    const Record* albite = f.text("albite");
    ASSERT_NE(albite, nullptr);
    EXPECT_EQ(albite->points[0], (Point{100 + 400, 900 - 693}));
    EXPECT_EQ(albite->brush.colour, f.colour_of("albite"));
    EXPECT_EQ(albite->brush.style, BrushStyle::solid);
    ASSERT_NE(f.text("kaolinite"), nullptr);
    EXPECT_EQ(f.text("kaolinite")->brush.colour, f.colour_of("microcline"));
    EXPECT_EQ(f.text("muscovite"), nullptr);
    EXPECT_EQ(f.text("gibbsite"), nullptr);
}

TEST(KorjinskiDrawing, SamplesArePlacedByTheirRatiosAndTheirExtremesGoToTheAxisGrid) {
    // 0.1 mmol/L silica: log(1E-4) = -4; 1 mmol/L sodium at pH 7: log(1E-3) + 7 = 4;
    // 0.01 mmol/L potassium: log(1E-5) + 7 = 2 and log(1E-5) + 6 = 1.
    KorjinskiFixture f({{{"Korjinski", "oui"}, {"Groupe", "1"}, {"pH", "7"}, {"SiO2", "0.1"}, {"Na", "1"}, {"K", "0.01"}},
                        {{"Korjinski", "oui"}, {"Groupe", "1"}, {"pH", "6"}, {"SiO2", "1"}, {"Na", "10"}, {"K", "0.01"}},
                        {{"Korjinski", ""}, {"Groupe", "1"}, {"pH", "7"}, {"SiO2", "1"}, {"Na", "1"}}});
    const auto result = f.draw();
    EXPECT_EQ(result.samples, 2);
    EXPECT_EQ(result.drawn, 2);
    std::vector<Point> centres;
    for (const Record* r : f.picture.records_of(RecordKind::ellipse)) centres.push_back(analyses_test::centre_of(*r));
    // (-4, 4) and (-3, 4): x = 100 + (S + 4) / 12 × 800, y = 900 - (N + 5) / 15 × 800.
    EXPECT_EQ(centres, (std::vector<Point>{{100, 420}, {167, 420}}));
    ASSERT_NE(f.text("1"), nullptr);  // the label "n°" by default
    const Grid& axes = f.settings.axis_grid;
    EXPECT_EQ(trim(axes.cell(axis_low_column, 1)), "-4.000");
    EXPECT_EQ(trim(axes.cell(axis_high_column, 1)), "-3.000");
    EXPECT_EQ(trim(axes.cell(axis_low_column, 3)), "1.000");  // Log K+/H+
    EXPECT_EQ(trim(axes.cell(axis_high_column, 3)), "2.000");
}

TEST(KorjinskiDrawing, UnknownGroupsAreReportedAndEmptyGroupsSkippedQuietly) {
    KorjinskiFixture f({{{"Korjinski", "oui"}, {"Groupe", "7"}, {"SiO2", "1"}, {"Na", "1"}},
                        {{"Korjinski", "oui"}, {"Groupe", "7"}, {"SiO2", "2"}, {"Na", "1"}},
                        {{"Korjinski", "oui"}, {"Groupe", ""}, {"SiO2", "1"}, {"Na", "1"}}});
    f.group_table.erase_rows(7, 1);
    const auto result = f.draw();
    EXPECT_EQ(result.report.messages, std::vector<std::string>{"ww(1176)=?7>"});
    EXPECT_FALSE(result.report.stopped);
    EXPECT_EQ(result.drawn, 0);
    EXPECT_TRUE(f.picture.records_of(RecordKind::ellipse).empty());
}

TEST(KorjinskiDrawing, AMissingPhOrAConcentrationThatIsNotPositiveGivesNoLogarithm) {
    const AnalysisTable table = table_of({{{"pH", ""}, {"SiO2", "0"}, {"Na", "-1"}, {"K", "1"}, {"Ca", "1"}, {"Mg", ""}}});
    const CellsAsTheyStand reader(table);
    const RatioValues r = sample_ratios(table, reader, 1);
    EXPECT_EQ(r[0], -9999);  // SiO2 = 0
    EXPECT_EQ(r[1], -9999);  // a negative concentration has no logarithm
    EXPECT_NEAR(r[2], -3 + 7.01, 1e-12);  // no pH: 7.01
    EXPECT_NEAR(r[3], -3 + 2 * 7.01, 1e-12);
    EXPECT_EQ(r[4], -9999);
}

TEST(KorjinskiDrawing, AResolutionOrAStepThatCannotBeDrawnStopsThePassWithItsMessage) {
    struct Case {
        const char *resolution, *step;
        const char* message;
    };
    for (const auto& c : {Case{"0", "1", "ww(1178)=? 0"}, Case{"abc", "1", "ww(1178)=? abc"},
                          Case{"401", "1", "ww(1178)=? 401"}, Case{"25", "0.0001", "ww(1069)=? X ww(1070)=?  0.0001"}}) {
        KorjinskiFixture f;
        f.settings.resolution = c.resolution;
        f.settings.axis_grid.set_cell(axis_step_column, 1, c.step);
        const auto result = f.draw();
        EXPECT_TRUE(result.report.stopped) << c.resolution;
        EXPECT_NE(result.report.text().find(c.message), std::string::npos) << result.report.text();
        EXPECT_TRUE(f.picture.records_of(RecordKind::rectangle).empty()) << c.resolution;
    }
    // A zero step is the whole range: one tick at each end.
    KorjinskiFixture f;
    f.settings.axis_grid.set_cell(axis_step_column, 1, "0");
    f.settings.axis_grid.set_cell(axis_step_column, 2, "0");
    EXPECT_FALSE(f.draw().report.stopped);
    EXPECT_NE(f.text("-4"), nullptr);
    EXPECT_NE(f.text("8"), nullptr);
    EXPECT_EQ(f.text("2"), nullptr);
}

TEST(KorjinskiDrawing, TheLineThroughTwoPointsIsWrittenAsTheTableWritesNumbers) {
    struct Case {
        DataPoint a, b;
        const char* text;
    };
    for (const auto& c : {Case{{1, 2}, {1.02, 5}, "X=1.00"}, Case{{1, 2}, {5, 2.01}, "Y=2.00"},
                          Case{{0, 1}, {2, 5}, "Y=2.00.X +1.00"}, Case{{1, 0}, {3, 4}, "Y=2.00.X -2.00"}}) {
        EXPECT_EQ(line_through(c.a, c.b), c.text);
    }
    EXPECT_EQ(first_point_text({-2.5, 3}, MessageCatalogue()), "(-2.50,3.00ww(576)=?");
}

}  // namespace
}  // namespace quelvane
