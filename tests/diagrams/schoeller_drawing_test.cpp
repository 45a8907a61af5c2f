// The Schoeller-Berkaloff pass on the recorded picture: heights computed by hand from the
// logarithmic scale, slots from the "Schoeller" column, broken and styled lines, refusals, picking.

#include <gtest/gtest.h>

#include "analyses_support.h"
#include "diagrams/diagram_messages.h"
#include "diagrams/line_styles.h"
#include "diagrams/schoeller_drawing.h"
#include "shipped_catalogue.h"
#include "workspace/message_catalogue.h"

namespace quelvane {
namespace {

using analyses_test::Sample;
using analyses_test::has_line;

// mg/L of one meq/L, as the species table gives them; the columns themselves use their own weights.
const std::map<std::string, double> ion_weights = {{"Ca", 20.04}, {"Mg", 12.15}, {"Na", 23}, {"Cl", 35.45}};

// Builds the table and a reader that uses ion_weights to turn mg/L cells into meq/L. The register
// from make_schoeller_register receives, during each pass, the row each slot holds.
struct SchoellerFixture {
    explicit SchoellerFixture(const std::vector<Sample>& samples)
        : table(analyses_test::table_of(samples)), reader(table, ion_weights) {}
    // Each draw starts a fresh width × width picture, so a fixture can be drawn again after its
    // settings change.
    SchoellerResult draw(OutputMode mode = OutputMode::file, int width = 1000) {
        picture = RecordedPicture({width, width});
        return draw_schoeller(picture, mode, width, width, settings, order, {table, reader, messages, {}});
    }
    // The rings drawn round the points, in drawing order.
    std::vector<Point> rings() const {
        std::vector<Point> centres;
        for (const Record* r : picture.records_of(RecordKind::ellipse)) centres.push_back(analyses_test::centre_of(*r));
        return centres;
    }
    // The match is directional: from must be the first point of the record.
    const Record* line_between(Point from, Point to) const {
        for (const Record* r : picture.records_of(RecordKind::line))
            if (r->points[0] == from && r->points[1] == to) return r;
        return nullptr;
    }

    AnalysisTable table;
    analyses_test::CellsAsTheyStand reader;
    // The catalogue holds a known refusal text, so a refused scale can be compared against a fixed
    // string.
    MessageCatalogue messages = analyses_test::catalogue_with({{diagram_message::schoeller_scale_refused, "Min Max refusés"}});
    SchoellerSettings settings;
    OrderRegister order = make_schoeller_register();
    RecordedPicture picture;
};

// Ca 40.1 mg/L is 2 meq/L: log10(2 / 0.001) / log10(300 / 0.001) × 861 = 518.9, so 980 − 519.
constexpr int two_meq_y = 461;

// The default scale runs from 0.001 to 300 meq/L over 861 units ending at y 980. A value v sits at
// 980 − round(861 × log10(v / 0.001) / log10(300 000)), so 300 meq/L lands at 119.
TEST(SchoellerScale, DefaultScalePutsTheHandComputedHeightsOnTheMeqAxes) {
    SchoellerFixture f({Sample{{"Schoeller", "1"}, {"Ca", "40.1"}}});
    for (const OutputMode mode : {OutputMode::file, OutputMode::print}) {
        f.draw(mode);
        // Print mode draws the whole diagram 150 units lower.
        const int d = mode == OutputMode::print ? 150 : 0;
        // Left axis at x 60: major ticks from x − 10 to x + 5, minor ones from x − 5.
        EXPECT_TRUE(has_line(f.picture, {50, d + 933}, {65, d + 933})) << "0.002 meq/L, the first j × 10^k above Min";
        EXPECT_TRUE(has_line(f.picture, {50, d + 508}, {65, d + 508})) << "1 meq/L: 980 − round(471.6)";
        EXPECT_TRUE(has_line(f.picture, {55, d + two_meq_y}, {65, d + two_meq_y})) << "2 meq/L";
        EXPECT_TRUE(has_line(f.picture, {55, d + 119}, {65, d + 119})) << "300 meq/L, the last minor tick kept";
        EXPECT_FALSE(has_line(f.picture, {55, d + 97}, {65, d + 97})) << "400 meq/L lies above the axis";
        // The last minor tick kept is written too, 10 units above its height.
        bool written = false;
        for (const Record* r : analyses_test::records_with_text(f.picture, "300"))
            written = written || r->points[0] == Point{70, d + 109};
        EXPECT_TRUE(written);
        // The same meq/L on the Ca column: the ring of the sample's point.
        ASSERT_EQ(f.rings().size(), 1u);
        // The Ca column stands at x 140, and the Mg, Na+K, Cl and NO3 columns used below stand at
        // 220, 300, 380 and 620, 80 units apart.
        EXPECT_EQ(f.rings()[0], (Point{140, d + two_meq_y}));
    }
}

TEST(SchoellerScale, ImpossibleScalesAreRefusedWithAMessage) {
    // Each of these is refused: a zero or negative Min, a Min equal to Max, a Max that is not a
    // number, and a Max below Min.
    const std::pair<const char*, const char*> cases[] = {{"0", "300"}, {"-1", "300"}, {"5", "5"}, {"0,001", "abc"},
                                                         {"0,001", "0,0001"}};
    for (const auto& [min, max] : cases) {
        SchoellerFixture f({Sample{{"Schoeller", "1"}, {"Ca", "40.1"}}});
        f.settings.scale_min = min;
        f.settings.scale_max = max;
        const SchoellerResult result = f.draw();
        EXPECT_TRUE(result.report.stopped) << min << " .. " << max;
        EXPECT_EQ(result.report.text(), "Min Max refusés") << min << " .. " << max;
        // A refused scale stops the pass before any line, axes included, is drawn.
        EXPECT_TRUE(f.picture.records_of(RecordKind::line).empty()) << min << " .. " << max;
    }
}

TEST(SchoellerSlots, TheDigitsOfTheCellNameTheSlotAndTheLaterRowWins) {
    struct Case {
        std::vector<const char*> cells;
        int slot, row;  // the slot holding the row; 0: no slot holds any row
    };
    // "03" names slot 3 like "3", and the later row 2 takes it. Spaces around the digits are
    // dropped. "3.0", "abc", "0" and "26" name no slot. An empty cell between two "5"s leaves row
    // 3 holding slot 5.
    const Case cases[] = {
        {{"3", "03"}, 3, 2}, {{" 7 "}, 7, 1},     {{"3.0"}, 0, 0}, {{"5", "", "5"}, 5, 3},
        {{"26"}, 0, 0},      {{"abc"}, 0, 0},     {{"0"}, 0, 0},   {{"1", "2"}, 2, 2},
    };
    for (const Case& c : cases) {
        std::vector<Sample> samples;
        for (const char* cell : c.cells) samples.push_back({{"Schoeller", cell}, {"Ca", "40.1"}});
        SchoellerFixture f(samples);
        const SchoellerResult result = f.draw();
        int holding = 0;
        // For every slot, column 1 of line_styles shows the holding row as text, or is empty.
        for (int k = 1; k <= schoeller_slot_count; ++k) {
            const int row = result.lines[static_cast<std::size_t>(k)].row;
            EXPECT_EQ(f.settings.line_styles.cell(1, k), row ? std::to_string(row) : "") << "the n column, slot " << k;
            if (row) holding += 1;
        }
        if (c.slot == 0) {
            EXPECT_EQ(holding, 0) << c.cells.front();
            EXPECT_TRUE(f.rings().empty()) << c.cells.front();
        } else {
            EXPECT_EQ(result.lines[static_cast<std::size_t>(c.slot)].row, c.row) << c.cells.front();
            // The order register must record the same row as the result does for the slot.
            EXPECT_EQ(f.order.entries[static_cast<std::size_t>(c.slot)].row, c.row) << c.cells.front();
        }
    }
}

// Ca 2, Mg missing, Na+K 1, Cl 1 meq/L (mg/L = meq/L × the column's weight).
Sample water_without_magnesium() {
    // Ca 40.1 / 20.04 = 2.001 meq/L, Na 23 / 23 = 1 and Cl 35.5 / 35.45 ≈ 1. Mg has no cell at
    // all.
    return {{"Schoeller", "1"}, {"Nom", "Puits"}, {"Ca", "40.1"}, {"Na", "23"}, {"Cl", "35.5"}};
}
constexpr Point ca_point{140, two_meq_y};
// 1 meq/L sits at y 508 on both the Na+K and the Cl column.
constexpr Point na_k_point{300, 508}, cl_point{380, 508};

TEST(SchoellerLines, AGapIsBridgedByADottedOnePixelSegment) {
    for (const bool styled : {false, true}) {
        SchoellerFixture f({water_without_magnesium()});
        f.settings.styled_lines = styled;
        f.draw();
        EXPECT_EQ(f.rings(), (std::vector<Point>{ca_point, na_k_point, cl_point})) << "no ring where Mg is missing";
        // The missing Mg does not break the line: Ca joins Na+K directly with a dotted one-pixel
        // pen, styled or not.
        const Record* bridge = f.line_between(ca_point, na_k_point);
        ASSERT_NE(bridge, nullptr) << "styled " << styled;
        EXPECT_EQ(bridge->pen.style, PenStyle::dot);
        EXPECT_EQ(bridge->pen.width, 1);
        const Record* next = f.line_between(na_k_point, cl_point);
        if (!styled) {
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->pen.style, PenStyle::solid);
            EXPECT_EQ(next->pen.width, 3) << "the slot's épaisseur";
        } else {
            EXPECT_EQ(next, nullptr) << "slot 1 draws squares, not a line";
        }
    }
}

TEST(SchoellerLines, AnEmptyCellIsDrawnAtTheChosenMeqValue) {
    SchoellerFixture f({water_without_magnesium()});
    // With empty_cell_value_on, an empty ion cell stands for empty_cell_value meq/L instead of
    // leaving a gap.
    f.settings.empty_cell_value_on = true;
    f.settings.empty_cell_value = "0.001";
    f.draw();
    // Mg 0 becomes 0.001 meq/L × 12.15 mg/meq: the foot of the Mg column. The empty SO4, HCO3
    // and NO3 get their points as well.
    const auto rings = f.rings();
    // All seven columns get a point. Ca, Mg, Na+K and Cl come from the sample, and SO4, HCO3 and
    // NO3 come from the chosen value.
    ASSERT_EQ(rings.size(), 7u);
    EXPECT_EQ(std::vector<Point>(rings.begin(), rings.begin() + 4), (std::vector<Point>{ca_point, {220, 980}, na_k_point, cl_point}));
    // The Mg point now takes part in the line, so Ca connects to it rather than bridging to Na+K.
    EXPECT_NE(f.line_between(ca_point, {220, 980}), nullptr);
}

TEST(SchoellerLines, ALineStartsAtItsFirstPointAndTheLegendNamesIt) {
    SchoellerFixture f({Sample{{"Schoeller", "2"}, {"Nom", "Source"}, {"Cl", "35.5"}, {"NO3", "62"}}});
    const SchoellerResult result = f.draw();
    // The line starts at Cl, the first column with a value. NO3 62 mg/L is 1 meq/L with that
    // column's own weight, hence y 508 at x 620.
    EXPECT_NE(f.line_between({380, 508}, {620, 508}), nullptr) << "Cl to NO3, over the empty SO4 and HCO3";
    // Legend of slot 2: text at (760, 30 × 2 + 200), its line 10 units lower from 730.
    const auto legend = analyses_test::records_with_text(f.picture, " Source");
    ASSERT_EQ(legend.size(), 1u);
    EXPECT_EQ(legend[0]->points[0], (Point{760, 260}));
    EXPECT_NE(f.line_between({730, 270}, {760, 270}), nullptr);
    // largest and smallest hold the extreme cell values read, here NO3 62 and Cl 35.5.
    EXPECT_DOUBLE_EQ(result.largest, 62);
    EXPECT_DOUBLE_EQ(result.smallest, 35.5);
}

TEST(SchoellerLines, ALineStyleCellThatIsNotANumberStopsThePass) {
    SchoellerFixture f({water_without_magnesium()});
    f.messages = shipped_catalogue(english_language_file);
    // A cell in column 2 for slot 1 that is not a whole number stops the pass with the shipped
    // English message.
    f.settings.line_styles.set_cell(2, 1, "x");
    const SchoellerResult result = f.draw();
    EXPECT_TRUE(result.report.stopped);
    EXPECT_EQ(result.report.text(), "'x' is not a valid whole number");
    // Stopping keeps everything recorded before the bad cell.
    EXPECT_FALSE(analyses_test::records_with_text(f.picture, "Ca").empty()) << "the columns drawn before stay";
}

TEST(SchoellerTitles, TheTitleEndsAt950AndTheSecondTitleHasTwoWords) {
    SchoellerFixture f({water_without_magnesium()});
    f.settings.title = "Vallée";
    f.draw();
    const auto title = analyses_test::records_with_text(f.picture, "Vallée");
    ASSERT_EQ(title.size(), 1u);
    const Font& font = f.picture.font_of(*title[0]);
    EXPECT_EQ(font.height, 32);
    // The title is right-aligned: its start plus its measured width comes to 950.
    EXPECT_EQ(title[0]->points[0].x + default_text_metrics().extent(font, "Vallée").width, 950);
    // The second title's two words are written at x 830, 30 units apart.
    EXPECT_EQ(analyses_test::records_with_text(f.picture, "Schöeller")[0]->points[0], (Point{830, 70}));
    EXPECT_EQ(analyses_test::records_with_text(f.picture, "Berkaloff")[0]->points[0], (Point{830, 100}));
}

TEST(StyledSegments, MarksAreSpacedByTheStepFromTheEndBack) {
    struct Case {
        Point from, to;
        int step;
        std::vector<Point> marks;
    };
    const Case cases[] = {
        {{0, 0}, {30, 0}, 10, {{30, 0}, {20, 0}, {10, 0}, {0, 0}}},
        {{0, 0}, {0, 25}, 10, {{0, 25}, {0, 13}, {0, 0}}},  // 2.5 steps round to 2; −12.5 rounds to −12
        {{0, 0}, {4, 0}, 10, {{4, 0}}},                      // shorter than half a step: one mark at the end
        {{5, 5}, {5, 5}, 10, {{5, 5}}},
    };
    // Marks are placed from the end back, so the end point gets the first mark. When the length is
    // not a whole number of steps, the step becomes length / round(length / step).
    for (const Case& c : cases) EXPECT_EQ(segment_marks(c.from, c.to, c.step), c.marks);
}

TEST(StyledSegments, EachStyleDrawsItsMarksOrItsParallelDashedLines) {
    struct Case {
        int style;
        RecordKind kind;
        std::size_t count;  // over 4 marks, or 3 parallel lines
        PenStyle pattern;
    };
    // Over 30 units with step 10 there are 4 marks. Styles 1 and 2 put a rectangle or an ellipse
    // at each mark, style 3 puts two lines at each, and style 8 draws two polygons. Styles 0, 12
    // and 14 draw three parallel lines.
    const Case cases[] = {
        {1, RecordKind::rectangle, 4, PenStyle::solid}, {2, RecordKind::ellipse, 4, PenStyle::solid},
        {3, RecordKind::line, 8, PenStyle::solid},      {8, RecordKind::polygon, 2, PenStyle::solid},
        {12, RecordKind::line, 3, PenStyle::dot},       {0, RecordKind::line, 3, PenStyle::solid},
        {14, RecordKind::line, 3, PenStyle::dash_dot_dot},
    };
    for (const Case& c : cases) {
        RecordedPicture picture({1000, 1000});
        // The pen is set after begin_pass, so the test knows the width the segment must restore.
        const auto pass = begin_pass(picture, OutputMode::file, 1000, 1000);
        picture.set_pen({black, 3, PenStyle::solid, PenMode::mask});
        const std::size_t before = picture.records().size();
        draw_styled_segment(*pass, {0, 100}, {30, 100}, c.style, 10, 3);
        std::size_t count = 0;
        for (std::size_t i = before; i < picture.records().size(); ++i) {
            const Record& r = picture.records()[i];
            if (r.kind != c.kind) continue;
            ++count;
            // Patterned styles from 10 up draw their lines with a one-pixel pen in their own dash
            // pattern.
            if (c.kind == RecordKind::line && c.style >= 10) {
                EXPECT_EQ(r.pen.width, 1) << c.style;
                EXPECT_EQ(r.pen.style, c.pattern) << c.style;
            }
        }
        EXPECT_EQ(count, c.count) << "style " << c.style;
        // The segment must give back the caller's pen once its marks are drawn.
        EXPECT_EQ(picture.pen().width, 3) << "the pen comes back, style " << c.style;
    }
    // Style 12 at 3 pixels: three parallel one-pixel dotted lines, one above and one below.
    RecordedPicture picture({1000, 1000});
    const auto pass = begin_pass(picture, OutputMode::file, 1000, 1000);
    draw_styled_segment(*pass, {0, 100}, {30, 100}, 12, 10, 3);
    // With width 3, the parallel lines sit one pixel above and one pixel below the centre line.
    for (const int y : {99, 100, 101}) EXPECT_TRUE(has_line(picture, {0, y}, {30, y})) << y;
}

TEST(SchoellerPicking, PicksTheNearestPointOrTheLegendEntryAndSkipsMissingPoints) {
    // Slot 1 holds the water without Mg, and slot 4 holds a second analysis with Ca and Mg points.
    SchoellerFixture f({water_without_magnesium(), {{"Schoeller", "4"}, {"Ca", "200"}, {"Mg", "60"}}});
    const SchoellerResult result = f.draw();
    ASSERT_FALSE(result.lines[1].points[1].has_value()) << "Mg is missing in slot 1";
    // (141, 463) is a few pixels from slot 1's Ca point at (140, 461).
    EXPECT_EQ(pick_schoeller_slot(result.lines, {141, 463}, 1000), 1);
    // Slot 1 has no Mg point, so at x 220 only slot 4's Mg point can be the nearest.
    EXPECT_EQ(pick_schoeller_slot(result.lines, {220, 0}, 1000), 4) << "not slot 1's absent Mg point";
    // Legend entries stand at y 30 × slot + 200, and picking there returns the slot even far from
    // any point.
    EXPECT_EQ(pick_schoeller_slot(result.lines, {800, 30 * 4 + 200}, 1000), 4) << "legend entry of slot 4";
    EXPECT_EQ(pick_schoeller_slot(result.lines, {800, 30 * 3 + 200}, 1000), 0) << "slot 3 holds nothing";
    EXPECT_EQ(pick_schoeller_slot(result.lines, {-600, 2000}, 1000), 0) << "too far from every point";

    RecordedPicture screen({1000, 1000});
    // The highlight redraws slot 1's points as one xor polyline, so drawing it a second time
    // erases it. It also marks the legend entry.
    draw_schoeller_highlight(screen, result.lines[1], 1, 1000);
    const auto marks = screen.records();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].points, (std::vector<Point>{ca_point, na_k_point, cl_point}));
    EXPECT_EQ(marks[0].pen.mode, PenMode::xor_pen);
    // The legend mark runs from x 750 to 720 at y 240, 10 units below slot 1's legend text at 230.
    EXPECT_EQ(marks[1].points, (std::vector<Point>{{750, 240}, {720, 240}}));
}

}  // namespace
}  // namespace quelvane
