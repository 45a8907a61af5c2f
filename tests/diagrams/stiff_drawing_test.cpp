// The Stiff pass on the recorded picture: polygon vertices and page layouts computed by hand,
// compact polygons with their legend, "Zoom tout", refusals, and the graph-paper sheets.

#include <gtest/gtest.h>

#include "analyses_support.h"
#include "diagrams/diagram_messages.h"
#include "diagrams/stiff_drawing.h"
#include "diagrams/stiff_layout.h"

namespace quelvane {
namespace {

using analyses_test::Sample;

// Default drawing size for these tests. The hand-computed coordinates below assume its centre x of
// 500 and its page length of 1414.
constexpr Size a4_page{1000, 1414};

// Builds an analysis table from the samples and draws the Stiff pass into a RecordedPicture. Tests
// can change settings, colours or messages between calls and then inspect what was recorded.
struct StiffFixture {
    // table is declared before reader, so it is initialised first. reader is built from it, so
    // swapping the two declarations would hand it an unconstructed table.
    explicit StiffFixture(const std::vector<Sample>& samples) : table(analyses_test::table_of(samples)), reader(table) {}
    // Each call starts a fresh picture of the given size, so records of an earlier draw never mix
    // with the new ones. The same size goes to draw_stiff as width and height.
    StiffResult draw(Size size = a4_page) {
        picture = RecordedPicture(size);
        return draw_stiff(picture, OutputMode::file, size.width, size.height, settings, order,
                          {table, reader, colours, messages, {}});
    }
    std::vector<std::vector<Point>> polygons() const {
        std::vector<std::vector<Point>> all;
        for (const Record* r : picture.records_of(RecordKind::polygon)) all.push_back(r->points);
        return all;
    }

    AnalysisTable table;
    analyses_test::CellsAsTheyStand reader;
    GroupColourTable colours = default_group_colours();
    MessageCatalogue messages = analyses_test::catalogue_with({{diagram_message::stiff_no_selection, "aucune"}});
    StiffSettings settings;
    OrderRegister order = make_stiff_register();
    RecordedPicture picture;
};

// Gives Stiff number k, the name "eau k" unless one is passed, and fixed ion values. The legend
// test looks for these default names.
Sample numbered(int k, std::string name = "") {
    return {{"Stiff", std::to_string(k)}, {"Nom", name.empty() ? "eau " + std::to_string(k) : name},
            {"Na", "1"}, {"Ca", "2"}, {"Mg", "1"}, {"Cl", "1"}, {"HCO3", "2"}, {"SO4", "1"}};
}

TEST(StiffPolygon, VerticesComputedByHandOnAnA4Page) {
    // Max 3 on a scale 300 wide: 50 units per meq/L from the centre x = 500; one polygon 100
    // units high centred on 1414: top = 657, rows at 687, 717, 747.
    StiffFixture f({Sample{{"Stiff", "1"}, {"Na", "1"}, {"K", "0.5"}, {"Ca", "3"}, {"Mg", "0.5"}, {"Cl", "1.5"},
                     {"HCO3", "2"}, {"SO4", "0.4"}, {"NO3", "0.2"}}});
    // Traced at 50 units per meq/L: Na plus K is 1.5, so 500 − 1.5 × 50 = 425. Ca 3 gives 350 and
    // Mg 0.5 gives 475. On the right, Cl 1.5 gives 575, HCO3 2 gives 600, and SO4 plus NO3, 0.4 +
    // 0.2, gives 530.
    const StiffResult result = f.draw();
    EXPECT_FALSE(result.report.stopped);
    ASSERT_EQ(f.polygons().size(), 1u);
    // The vertices run down the cation side, rows 687 to 747, then back up the anion side.
    EXPECT_EQ(f.polygons()[0],
              (std::vector<Point>{{425, 687}, {350, 717}, {475, 747}, {530, 747}, {600, 717}, {575, 687}}));
    EXPECT_DOUBLE_EQ(result.largest, 3);
    // The same at half the drawing size: every length converted separately.
    f.draw({500, 707});
    EXPECT_EQ(f.polygons()[0],
              (std::vector<Point>{{213, 343}, {175, 358}, {238, 373}, {265, 373}, {300, 358}, {287, 343}}));
}

// The cases show one column when the polygons fit the page length, two columns when they do not,
// and compact mode putting every polygon on the same rows.
TEST(StiffLayout, ColumnsAndBandsFollowTheNumberOfAnalyses) {
    struct Case {
        const char* what;
        PageFormat format;
        bool compact;
        int analyses;
        std::vector<int> first_row_y;  // the first row of each polygon
        std::vector<int> centre_x;     // the polygon's centre (its Na+K vertex with 0 meq/L... see below)
    };
    const Case cases[] = {
        // (1414 − 80) div 100 = 13 fit: one column of 5, block 500, top 457, rows at 487, 517, 547.
        {"A4, five", PageFormat::a4, false, 5, {487, 587, 687, 787, 887}, {500, 500, 500, 500, 500}},
        // (1000 − 80) div 100 = 9 < 10: two columns of 5 at c = 160 and 660, E = 240: centres 280, 780.
        {"square, ten", PageFormat::carre, false, 10, {280, 380, 480, 580, 680, 280, 380, 480, 580, 680},
         {280, 280, 280, 280, 280, 780, 780, 780, 780, 780}},
        // Compact: F = 150, G = 130, block 300, top = 557; every y0 = top + 40 − 150 = 447.
        {"A4 compact, three", PageFormat::a4, true, 3, {577, 577, 577}, {500, 500, 500}},
    };
    for (const Case& c : cases) {
        std::vector<Sample> samples;
        for (int k = 1; k <= c.analyses; ++k) samples.push_back({{"Stiff", std::to_string(k)}});
        StiffFixture f(samples);
        f.settings.page_format = c.format;
        f.settings.compact = c.compact;
        f.draw(c.format == PageFormat::a4 ? a4_page : Size{1000, 1000});
        const auto polygons = f.polygons();
        ASSERT_EQ(polygons.size(), static_cast<std::size_t>(c.analyses)) << c.what;
        for (std::size_t i = 0; i < polygons.size(); ++i) {
            // No value: every vertex on the centre line; the first and last are on the first row.
            EXPECT_EQ(polygons[i][0], (Point{c.centre_x[i], c.first_row_y[i]})) << c.what << ", polygon " << i + 1;
            // Vertex 2 lies on the third row. Rows are 30 apart, so it sits 60 below the first, or
            // 260 below it in compact mode.
            EXPECT_EQ(polygons[i][2].y - polygons[i][0].y, c.compact ? 260 : 60) << c.what;
        }
    }
}

// In compact mode all polygons share one band. The legend lists the names in columns, the first
// column holding compact_first_column_max entries.
TEST(StiffLayout, CompactLegendSplitsIntoTwoColumnsOfEntriesOverOneBand) {
    std::vector<Sample> samples;
    for (int k = 1; k <= 4; ++k) samples.push_back(numbered(k));
    StiffFixture f(samples);
    f.settings.compact = true;
    f.settings.compact_first_column_max = 2;  // 4 waters: two columns of two entries
    f.draw();
    const auto polygons = f.polygons();
    ASSERT_EQ(polygons.size(), 4u);
    for (const auto& polygon : polygons) EXPECT_EQ(polygon[0].y, polygons[0][0].y) << "superposed";
    // top = (1414 − 300) div 2 = 557; entry k of a column at top − 36 × (2 − k + 2); x at 320 and 570.
    const std::pair<const char*, Point> entries[] = {
        {" eau 1", {380, 449}}, {" eau 2", {380, 485}}, {" eau 3", {630, 449}}, {" eau 4", {630, 485}}};
    // Tracing the rule above: entry 1 sits at 557 − 36 × 3 = 449 and entry 2 at 557 − 36 × 2 =
    // 485, the same heights in both columns. Each legend text begins with a space.
    for (const auto& [text, anchor] : entries) {
        const auto found = analyses_test::records_with_text(f.picture, text);
        ASSERT_EQ(found.size(), 1u) << text;
        // The recorded text point is the entry's y less the text height, measured with the font
        // the record actually uses. The check therefore follows any change of font or metrics.
        const Font& font = f.picture.font_of(*found[0]);
        EXPECT_EQ(found[0]->points[0], (Point{anchor.x, anchor.y - default_text_metrics().extent(font, text).height}))
            << text << ": bottom-left at the entry's point";
    }
}

// The sample without a Stiff number is skipped. Numbers 2 and 5 are each drawn once despite the
// gaps around them, and with label_choice nom the labels are the names.
TEST(StiffSlots, EveryNumberedAnalysisIsDrawnOnceWhateverGapsTheNumbersLeave) {
    StiffFixture f({numbered(2, "deux"), {{"Nom", "sans"}}, numbered(5, "cinq")});
    f.settings.label_choice = LabelChoice::nom;
    f.draw();
    EXPECT_EQ(f.polygons().size(), 2u);
    EXPECT_EQ(analyses_test::records_with_text(f.picture, "deux").size(), 1u);
    EXPECT_EQ(analyses_test::records_with_text(f.picture, "cinq").size(), 1u);
}

TEST(StiffSlots, NoNumberedAnalysisIsReportedAndTheScaleIsStillDrawn) {
    StiffFixture f({Sample{{"Nom", "sans numéro"}}});
    const StiffResult result = f.draw();
    EXPECT_EQ(result.report.text(), "aucune");
    EXPECT_FALSE(result.report.stopped);
    EXPECT_TRUE(f.polygons().empty());
    EXPECT_FALSE(analyses_test::records_with_text(f.picture, "Meq/L").empty());

    // An empty table gives an empty report, so the no-selection message appears only when rows
    // exist but none is numbered.
    StiffFixture empty(std::vector<Sample>{});
    EXPECT_TRUE(empty.draw().report.empty()) << "an empty table has nothing to number";
}

// A scale max of zero, below zero or of 3000, or a step of zero or below, is refused as a scale. A
// polygon spacing of zero or below is refused as a spacing. Each refusal stops the pass before any
// polygon is drawn.
TEST(StiffScale, ImpossibleSettingsAreRefusedWithAMessage) {
    struct Case {
        const char *max, *step;
        int spacing;
        int message;
    };
    const Case cases[] = {
        {"0", "0.5", 100, diagram_message::stiff_scale_refused},     {"3", "0", 100, diagram_message::stiff_scale_refused},
        {"3", "-1", 100, diagram_message::stiff_scale_refused},      {"-3", "1", 100, diagram_message::stiff_scale_refused},
        {"3000", "1", 100, diagram_message::stiff_scale_refused},    {"3", "0.5", 0, diagram_message::stiff_spacing_refused},
        {"3", "0.5", -100, diagram_message::stiff_spacing_refused},
    };
    for (const Case& c : cases) {
        StiffFixture f({numbered(1)});
        // With an empty catalogue the report reads "message <number>", which shows which of the
        // two messages was chosen.
        f.messages = analyses_test::catalogue_with({});
        f.settings.scale_max = c.max;
        f.settings.scale_step = c.step;
        f.settings.polygon_spacing = c.spacing;
        const StiffResult result = f.draw();
        EXPECT_TRUE(result.report.stopped) << c.max << " " << c.step << " " << c.spacing;
        EXPECT_EQ(result.report.text(), "message " + std::to_string(c.message));
        EXPECT_TRUE(f.polygons().empty());
    }
}

// Counts graduation labels at max, at an inner step and at zero. Max must still be labelled even
// though the summed steps overshoot it.
TEST(StiffScale, GraduationsReachMaxWhateverTheStep) {
    StiffFixture f({numbered(1)});
    f.settings.scale_max = "3";
    f.settings.scale_step = "0.3";  // ten steps of 0.3 add up to a hair above 3
    f.draw();
    EXPECT_EQ(analyses_test::records_with_text(f.picture, "3").size(), 4u) << "both sides, above and below";
    EXPECT_EQ(analyses_test::records_with_text(f.picture, "0.9").size(), 4u);
    EXPECT_EQ(analyses_test::records_with_text(f.picture, "0").size(), 2u) << "one axis at 0";
}

// polygons_only leaves nothing but the polygon, drawn with a masking pen. Turning it off with
// transparent false adds the page fill and a band behind the scale, and the polygon pen then
// copies.
TEST(StiffOptions, PolygonsOnlyDrawNoTextAndTransparencyDecidesTheWhiteBand) {
    StiffFixture f({numbered(1)});
    f.settings.polygons_only = true;
    f.draw();
    EXPECT_TRUE(f.picture.records_of(RecordKind::text).empty());
    EXPECT_TRUE(f.picture.records_of(RecordKind::line).empty());
    EXPECT_TRUE(f.picture.records_of(RecordKind::fill_rect).empty()) << "nor the white page";
    ASSERT_EQ(f.picture.records_of(RecordKind::polygon).size(), 1u);
    EXPECT_EQ(f.picture.records_of(RecordKind::polygon)[0]->pen.mode, PenMode::mask);

    f.settings.polygons_only = false;
    f.settings.transparent = false;
    f.draw();
    const auto fills = f.picture.records_of(RecordKind::fill_rect);
    ASSERT_EQ(fills.size(), 2u) << "the white page, then the band of the scale";
    // The band spans the scale width, 500 ± 150, and the polygon's 100-unit height from 657 to
    // 757.
    EXPECT_EQ(fills[1]->points, (std::vector<Point>{{350, 657}, {650, 757}}));
    EXPECT_EQ(f.picture.records_of(RecordKind::polygon)[0]->pen.mode, PenMode::copy);
}

// couleur_groupe fills each polygon with its group's first colour. gris fills it with a grey whose
// level is the integer mean of the three components of settings.colours[1].
TEST(StiffOptions, GroupColoursFillThePolygonsOfTheirGroup) {
    Sample sample = numbered(1);
    sample["Groupe"] = "3";
    StiffFixture f({sample});
    f.colours[3] = {{10, 200, 30}, {0, 0, 0}};
    f.settings.colour_mode = StiffColourMode::couleur_groupe;
    f.draw();
    EXPECT_EQ(f.picture.records_of(RecordKind::polygon)[0]->brush.colour, (Rgb{10, 200, 30}));
    f.settings.colour_mode = StiffColourMode::gris;
    f.draw();
    const Rgb fill = f.settings.colours[1];
    const auto g = static_cast<std::uint8_t>((fill.r + fill.g + fill.b) / 3);
    EXPECT_EQ(f.picture.records_of(RecordKind::polygon)[0]->brush.colour, (Rgb{g, g, g}));
}

// zoom_all raises the largest value up at its first significant digit: 3.7 becomes 4 and 120
// becomes 200, while 3 stays 3. It sets the step to a tenth of max. A tiny value or zero gives no
// zoom.
TEST(StiffZoomAll, RoundsTheLargestValueUpToItsFirstDigit) {
    struct Case {
        double largest;
        const char *max, *step;
    };
    const Case cases[] = {{3.7, "4", "0.4"}, {0.048, "0.05", "0.005"}, {3, "3", "0.3"}, {9.5, "10", "1"},
                          {0.3, "0.3", "0.03"}, {120, "200", "20"}};
    for (const Case& c : cases) {
        const auto zoom = zoom_all(c.largest);
        ASSERT_TRUE(zoom) << c.largest;
        EXPECT_EQ(zoom->max, c.max) << c.largest;
        EXPECT_EQ(zoom->step, c.step) << c.largest;
    }
    EXPECT_FALSE(zoom_all(0.00001));
    EXPECT_FALSE(zoom_all(0));
}

// For a 1080 screen every size is 972. A4 keeps 972 as its height and narrows the width to 972 ×
// 1000 / 1414 ≈ 687.4, giving 687. page_length is the height for A4 and the width for the square
// format.
TEST(StiffPage, FormatsGiveTheDrawingSize) {
    DrawingSizes sizes = DrawingSizes::for_screen(1080);  // 972 everywhere
    EXPECT_EQ(page_drawing_size(PageFormat::a4, sizes), (Size{687, 972}));
    EXPECT_EQ(page_drawing_size(PageFormat::carre, sizes), (Size{972, 972}));
    EXPECT_EQ(page_length(PageFormat::a4, 1000, 1414), 1414);
    EXPECT_EQ(page_length(PageFormat::carre, 1000, 1414), 1000);
}

// Graph paper.
struct Sheet {
    // Copies the settings, turns graph_paper_shown on and draws them over an empty table. The
    // result is kept for the refusal checks.
    explicit Sheet(StiffSettings settings, Size size = {1000, 1000}) : s(std::move(settings)), f(std::vector<Sample>{}) {
        s.graph_paper_shown = true;
        f.settings = s;
        result = f.draw(size);
    }
    std::vector<const Record*> lines() const { return f.picture.records_of(RecordKind::line); }
    StiffSettings s;
    StiffFixture f;
    StiffResult result;
};

// 1732 over 1000 is a 60-degree slope on the horizontal axonometric sheet. The 90-135-135 sheet
// draws 45-degree slopes from the origin.
TEST(GraphPaper, AxonometricSheetsDrawTheirSlopesOnEveryOtherLine) {
    StiffSettings s;
    s.graph_paper_spacing = 1000;
    s.graph_paper = GraphPaper::axono_horizontale;
    Sheet horizontal(s);
    // y = −2000, −1000, 0, 1000, 2000: five lines, the 1st, 3rd and 5th with their two slopes.
    ASSERT_EQ(horizontal.lines().size(), 11u);
    EXPECT_TRUE(analyses_test::has_line(horizontal.f.picture, {0, 0}, {1000, 1732}));
    EXPECT_TRUE(analyses_test::has_line(horizontal.f.picture, {0, 0}, {1000, -1732}));
    EXPECT_FALSE(analyses_test::has_line(horizontal.f.picture, {0, 1000}, {1000, 2732}));

    s.graph_paper = GraphPaper::angles_90_135_135;
    Sheet angled(s);
    EXPECT_TRUE(analyses_test::has_line(angled.f.picture, {0, 0}, {2000, 2000}));
    EXPECT_TRUE(analyses_test::has_line(angled.f.picture, {0, 0}, {-2000, 2000}));
}

TEST(GraphPaper, SquaredPaperPutsEveryTenthLineBoldFromTheEdge) {
    StiffSettings s;
    s.graph_paper = GraphPaper::quadrille;
    s.graph_paper_spacing = 30;  // q = 30 div 3 = 10 pixels, J = 100
    Sheet sheet(s, {1000, 1000});
    // Usable area: x from 100 to 900, y from 900 up to 0. Line m at 10 m from the bottom edge.
    const auto lines = sheet.lines();
    std::vector<int> bold_rows, thin_rows;
    for (const Record* r : lines)
        if (r->points[0].y == r->points[1].y) (r->pen.width == 2 ? bold_rows : thin_rows).push_back(r->points[0].y);
    EXPECT_EQ(bold_rows, (std::vector<int>{900, 800, 700, 600, 500, 400, 300, 200, 100, 0}));
    EXPECT_EQ(thin_rows.size(), 81u);
    EXPECT_EQ(lines.front()->pen.colour, navy);

    s.f_mul = "2";  // twice as far apart: 20 pixels
    Sheet calibrated(s);
    // At 20 pixels apart, the first line above the bottom edge is at 880, and nothing is drawn at
    // 890.
    EXPECT_TRUE(analyses_test::has_line(calibrated.f.picture, {100, 880}, {900, 880}));
    EXPECT_FALSE(analyses_test::has_line(calibrated.f.picture, {100, 890}, {900, 890}));
}

// Each case leaves no line to draw, so it must stop the pass with no line recorded. The slanted
// sheets get a zero or negative spacing. On squared paper, 2 div 3 gives 0 pixels, and the 10
// pixels of spacing 30 are divided by 11.
TEST(GraphPaper, ASpacingThatGivesNoLineIsRefused) {
    struct Case {
        GraphPaper paper;
        int spacing;
        const char* divisor;
    };
    const Case cases[] = {{GraphPaper::axono_horizontale, 0, "1"}, {GraphPaper::angles_90_120_150, -5, "1"},
                          {GraphPaper::quadrille, 2, "1"}, {GraphPaper::quadrille, 30, "11"}};
    for (const Case& c : cases) {
        StiffSettings s;
        s.graph_paper = c.paper;
        s.graph_paper_spacing = c.spacing;
        s.f_div = c.divisor;
        Sheet sheet(s);
        EXPECT_TRUE(sheet.result.report.stopped) << c.spacing << " / " << c.divisor;
        EXPECT_TRUE(sheet.lines().empty());
    }
}

}  // namespace
}  // namespace quelvane
