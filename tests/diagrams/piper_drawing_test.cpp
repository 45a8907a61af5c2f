// What the Piper pass draws besides positions: symbol shapes, legend entries, labels and their
// letters, moved labels, TDS circles, the half-dashed middle lines, titles and axis texts.

#include <gtest/gtest.h>

#include <algorithm>

#include "piper_test_support.h"
#include "shipped_catalogue.h"

namespace quelvane {
namespace {

using piper_test::PiperFixture;
using piper_test::Sample;

bool contains(const std::vector<std::string>& texts, std::string_view text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

struct ShapeCase {
    const char* name;
    const char* sides;
    bool tilted;
    std::vector<Point> offsets;  // vertices relative to the centre; empty: a circle
};

class PiperSymbolShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PiperSymbolShapes, PolygonSidesGiveTheShape) {
    const ShapeCase& c = GetParam();
    PiperFixture f({piper_test::mixed_water()});
    f.settings.view = PiperView::cations;
    f.set_style("1", "Polyg.", c.sides);
    f.set_style("1", "Penché", c.tilted ? "x" : "");
    f.draw();
    const Point centre{387, 705};
    if (c.offsets.empty()) {
        ASSERT_EQ(f.circle_centres(), std::vector<Point>{centre});
        EXPECT_TRUE(f.picture.records_of(RecordKind::polygon).empty());
        return;
    }
    const auto polygons = f.picture.records_of(RecordKind::polygon);
    ASSERT_EQ(polygons.size(), 1u);
    std::vector<Point> offsets;
    for (const Point& p : polygons[0]->points) offsets.push_back({p.x - centre.x, p.y - centre.y});
    EXPECT_EQ(offsets, c.offsets);
}

INSTANTIATE_TEST_SUITE_P(
    Polyg, PiperSymbolShapes,
    ::testing::Values(
        ShapeCase{"two_sides_is_a_circle", "2", false, {}},
        ShapeCase{"fifty_sides_is_a_circle", "50", false, {}},
        // Radius 9: vertices at 150°, 270°, 30°; 9 sin 30° is a hair above 4.5 in binary, so it
        // rounds up: apex up, flat lower side.
        ShapeCase{"triangle_apex_up", "3", false, {{-8, 5}, {0, -9}, {8, 5}}},
        // 135°, 225°, 315°, 45°: an upright square.
        ShapeCase{"upright_square", "4", false, {{-6, 6}, {-6, -6}, {6, -6}, {6, 6}}},
        // Turned by half a side step: vertices left, top, right, bottom.
        ShapeCase{"tilted_square_is_a_diamond", "4", true, {{-9, 0}, {0, -9}, {9, 0}, {0, 9}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PiperDrawing, LegendListsOnlyShownGroupsWithALegend) {
    PiperFixture f({piper_test::mixed_water()});
    f.settings.show_legend = true;
    f.set_style("1", "Légende", "Puits");
    f.set_style("2", "Légende", "");        // shown, no legend text
    f.set_style("3", "Légende", "Source");  // legend text, "Affiche" only blanks
    f.set_style("3", "Affiche", "  ");
    f.set_style("4", "Légende", "Forage");
    for (int g = 5; g <= 30; ++g) f.set_style(std::to_string(g), "Affiche", "");
    f.draw();
    const auto texts = f.texts();
    EXPECT_TRUE(contains(texts, "Puits"));
    EXPECT_TRUE(contains(texts, "Forage"));
    EXPECT_FALSE(contains(texts, "Source"));

    f.settings.show_legend = false;
    f.draw();
    EXPECT_FALSE(contains(f.texts(), "Puits"));
}

TEST(PiperDrawing, PiperCellLettersChooseTheFiguresThatShowTheLabel) {
    Sample sample = piper_test::mixed_water();
    sample["Piper"] = " CL ";
    PiperFixture f({sample});
    f.settings.label_choice = LabelChoice::nom;
    f.draw();
    std::vector<Point> label_corners;
    for (const Record* r : f.picture.records_of(RecordKind::text))
        if (r->text == "mixte") label_corners.push_back(r->points[0]);
    // Symbol radius 9: each label starts at the symbol's right edge, at the centre's height;
    // cation triangle then diamond, never the anion triangle.
    EXPECT_EQ(label_corners, (std::vector<Point>{{218, 808}, {455, 397}}));
    EXPECT_EQ(f.circle_centres().size(), 3u);  // the symbol is drawn in all three
}

TEST(PiperDrawing, MovedLabelIsWrittenAtItsPlaceWithALeader) {
    Sample sample = piper_test::mixed_water();
    sample["Piper"] = "C";
    PiperFixture f({sample});
    f.settings.view = PiperView::cations;
    f.settings.label_choice = LabelChoice::nom;
    f.settings.labels_cations[1].moved = true;
    f.settings.labels_cations[1].label_x = 600;
    f.settings.labels_cations[1].label_y = 300;
    f.draw();
    const auto texts = f.picture.records_of(RecordKind::text);
    const auto label = std::find_if(texts.begin(), texts.end(), [](const Record* r) { return r->text == "mixte"; });
    ASSERT_NE(label, texts.end());
    EXPECT_EQ((*label)->points[0], (Point{600, 300}));
    // Leader: from the point (387, 705) to (600, 300 + 25 div 2 + 15) and on 30 units right.
    bool leader = false;
    for (const Record* r : f.picture.records_of(RecordKind::line))
        if (r->points[0] == Point{387, 705} && r->points[1] == Point{600, 327} && r->pen.width == 1) leader = true;
    EXPECT_TRUE(leader);
}

TEST(PiperDrawing, TdsCircleRadiusFollowsTheFactor) {
    struct Case {
        bool area_proportional;
        int radius;
    };
    // TDS 500, factor 10: 50 units linear, 22 with the area proportional.
    for (const Case c : {Case{false, 50}, Case{true, 22}}) {
        Sample sample = piper_test::mixed_water();
        sample["TDS"] = "500";
        PiperFixture f({sample});
        f.settings.view = PiperView::cations;
        f.settings.tds_circles = true;
        f.settings.tds_area_proportional = c.area_proportional;
        f.draw();
        const auto ellipses = f.picture.records_of(RecordKind::ellipse);
        ASSERT_EQ(ellipses.size(), 2u) << c.area_proportional;
        EXPECT_EQ(ellipses[1]->points[0], (Point{387 - c.radius, 705 - c.radius}));
        EXPECT_EQ(ellipses[1]->points[1], (Point{387 + c.radius, 705 + c.radius}));
        EXPECT_EQ(ellipses[1]->brush.style, BrushStyle::clear);
        // Group colour: the circle is larger than the symbol, so it takes the group's fill.
        EXPECT_EQ(ellipses[1]->pen.colour, f.colours[1].fill);
        // The cross after a circle spans the circle.
        bool cross = false;
        for (const Record* r : f.picture.records_of(RecordKind::line))
            if (r->points[0] == Point{387 - c.radius, 705} && r->points[1] == Point{387 + c.radius, 705}) cross = true;
        EXPECT_TRUE(cross);
    }
}

int dotted_lines(const RecordedPicture& picture) {
    const auto lines = picture.records_of(RecordKind::line);
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const Record* r) { return r->pen.style == PenStyle::dot; }));
}

TEST(PiperDrawing, HalfDashedMiddleLinesSplitAtTheirMidpoint) {
    PiperFixture f({});
    f.settings.view = PiperView::cations;
    f.draw();
    const int plain = dotted_lines(f.picture);
    f.settings.half_dashed_middle_lines = true;
    f.draw();
    // The three middle segments become six halves, three of them dotted.
    EXPECT_EQ(dotted_lines(f.picture), plain + 3);
    // Constant p = 450 from the base: dotted from T(450, 0) to the midpoint T(450, 225), then solid.
    bool first_half_dotted = false;
    for (const Record* r : f.picture.records_of(RecordKind::line))
        if (r->points[0] == Point{500, 900} && r->points[1] == Point{612, 705}) first_half_dotted = r->pen.style == PenStyle::dot;
    EXPECT_TRUE(first_half_dotted);
}

TEST(PiperDrawing, TitlesAndAxisTextsFollowTheViewAndNitrate) {
    PiperFixture f({});
    f.draw();
    EXPECT_TRUE(contains(f.texts(), f.settings.title));
    EXPECT_TRUE(contains(f.texts(), "SO4+Cl+NO3"));
    f.settings.without_nitrate = true;
    f.draw();
    EXPECT_TRUE(contains(f.texts(), "  SO4+Cl"));
    EXPECT_FALSE(contains(f.texts(), "SO4+Cl+NO3"));
    f.settings.view = PiperView::anions;
    f.draw();
    EXPECT_TRUE(contains(f.texts(), f.settings.anion_title));
    EXPECT_TRUE(contains(f.texts(), " Cl"));
    f.settings.hide_axis_texts = true;
    f.draw();
    EXPECT_FALSE(contains(f.texts(), " Cl"));
}

TEST(PiperDrawing, TickSizeChoosesThePositionColumn) {
    // Size 25 or more: the first "0" at (24, 863); 24 or less: (39, 873).
    for (const auto& [size, expected] : {std::pair{25, Point{24, 863}}, std::pair{24, Point{39, 873}}}) {
        PiperFixture f({});
        f.settings.axis_tick_size = size;
        f.draw();
        const auto texts = f.picture.records_of(RecordKind::text);
        const auto zero = std::find_if(texts.begin(), texts.end(), [](const Record* r) { return r->text == "0"; });
        ASSERT_NE(zero, texts.end());
        EXPECT_EQ((*zero)->points[0], expected) << size;
    }
}

TEST(PiperDrawing, WaterTypeExampleNeedsTheFirstOptions) {
    PiperFixture f({});
    f.settings.water_types_after = true;
    EXPECT_TRUE(f.draw().empty());
    EXPECT_TRUE(contains(f.texts(), f.messages.message(898)));
    f.settings.cation_option = 1;
    EXPECT_EQ(f.draw().messages, std::vector<std::string>{f.messages.message(no_water_type_example_message)});
    EXPECT_FALSE(contains(f.texts(), f.messages.message(898)));
    // The red boundary lines are drawn in every case.
    const auto lines = f.picture.records_of(RecordKind::line);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const Record* r) {
        return r->pen.colour == Rgb{255, 0, 0} && r->points[0] == Point{79, 845};
    }));
}

TEST(PiperDrawing, NonIntegerStyleSettingStopsThePassWithAReport) {
    PiperFixture f({piper_test::mixed_water()});
    f.messages = french_catalogue();
    f.set_style("1", "Taille", "neuf");
    const PassReport report = f.draw();
    EXPECT_TRUE(report.stopped);
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0], "'neuf' n'est pas une valeur entière correcte");
    // The grid drawn before the first sample stays; no symbol was drawn.
    EXPECT_FALSE(f.picture.records_of(RecordKind::line).empty());
    EXPECT_TRUE(f.circle_centres().empty());
}

TEST(PiperDrawing, OnlyAPassThatRecordsPointsMovesThePointRecords) {
    PiperFixture f({piper_test::mixed_water()});
    f.draw(1000);
    const LabelRecord screen = f.settings.labels_cations[1];
    PiperInputs export_inputs = f.inputs();
    export_inputs.record_points = false;
    RecordedPicture exported({1502, 1502});
    draw_piper(exported, OutputMode::file, 1502, 1502, f.settings, export_inputs);
    EXPECT_EQ(f.settings.labels_cations[1], screen);
    f.draw(500);  // a screen pass at another size does move them
    EXPECT_NE(f.settings.labels_cations[1].x, screen.x);
}

}  // namespace
}  // namespace quelvane
