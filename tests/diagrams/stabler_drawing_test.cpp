// The Stabler pass: whole percentages summing to 100, bar segments and their names, columns, the
// alkalinity column, titles, and refusals.

#include <gtest/gtest.h>

#include "analyses_support.h"
#include "diagrams/diagram_messages.h"
#include "diagrams/stabler_drawing.h"

namespace quelvane {
namespace {

using analyses_test::Sample;

// Each share of the positive sum is rounded. When the rounded total misses 100, the first of the
// largest shares absorbs the difference: 33.3 × 3 = 99 gives 34, 33, 33.
TEST(StablerPercentages, WholeNumbersCorrectedToOneHundred) {
    struct Case {
        std::array<double, 5> values;
        std::array<int, 5> percent;
    };
    const Case cases[] = {
        {{2, 2, 2, 1, 0}, {28, 29, 29, 14, 0}},  // 29 + 29 + 29 + 14 = 101: the first 29 gives one back
        {{3, 1, 1, 0, 0}, {60, 20, 20, 0, 0}},
        {{1, 1, 1, 0, 0}, {34, 33, 33, 0, 0}},
        {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {{0.000002, 0.000002, 0, 0, 0}, {0, 0, 0, 0, 0}},  // a sum of 0.00001 meq/L or less
        {{1, -1, 1, 0, 0}, {50, 0, 50, 0, 0}},             // a negative value counts as 0
        {{1, 1, 0, 0, 1}, {34, 33, 0, 0, 33}},
    };
    for (const Case& c : cases) EXPECT_EQ(whole_percentages(c.values), c.percent);
}

// A page 1000 wide and 1414 high, the proportions of A4.
constexpr Size a4_page{1000, 1414};

struct StablerFixture {
    // The Stiff register is used, so each sample's "Stiff" cell numbers it for the pass.
    explicit StablerFixture(const std::vector<Sample>& samples) : table(analyses_test::table_of(samples)), reader(table) {}
    PassReport draw(Size size = a4_page) {
        picture = RecordedPicture(size);
        return draw_stabler(picture, OutputMode::file, size.width, size.height, settings, order, {table, reader, messages, {}});
    }
    // The filled segments in drawing order, as (left, right) pixels of their bar.
    std::vector<std::pair<int, int>> segments() const {
        std::vector<std::pair<int, int>> out;
        // Each filled segment is read as the x of its two corners, so empty segments show up as
        // equal pairs.
        for (const Record* r : picture.records_of(RecordKind::fill_rect)) out.push_back({r->points[0].x, r->points[1].x});
        return out;
    }
    AnalysisTable table;
    analyses_test::CellsAsTheyStand reader;
    MessageCatalogue messages = analyses_test::catalogue_with({});
    StablerSettings settings;
    OrderRegister order = make_stiff_register();
    RecordedPicture picture;
};

// Cations 3 + 1 + 1 = 5 meq/L give 60, 20 and 20 %. The anions give alkalinity 80 %, matching HCO3
// 4 of 5, and Cl 20 %.
Sample water(int k) { return {{"Stiff", std::to_string(k)}, {"Nom", "eau"}, {"Ca", "3"}, {"Mg", "1"}, {"Na", "1"}, {"HCO3", "4"}, {"Cl", "1"}}; }

TEST(StablerBars, SegmentsFollowTheIonOrderWithTheirShareOfTheBar) {
    StablerFixture f({water(1)});
    EXPECT_TRUE(f.draw().empty());
    // Cations Ca 60 %, Mg 20 %, K 0, Na 20 %, H3O+ 0 of 300 units from x0 = 350; anions
    // alkalinity 80 %, SO4 0, NO3 0, Cl 20 %, OH- 0.
    EXPECT_EQ(f.segments(), (std::vector<std::pair<int, int>>{{350, 530}, {530, 590}, {590, 590}, {590, 650}, {650, 650},
                                                              {350, 590}, {590, 590}, {590, 590}, {590, 650}, {650, 650}}));
    // One bar of 20 units from the middle of the page: top = (1414 − 100) div 2 = 657.
    const auto fills = f.picture.records_of(RecordKind::fill_rect);
    // The cation bar spans y 657 to 677, and the anion bar starts at 677 right below it.
    EXPECT_EQ(fills[0]->points[0].y, 657);
    EXPECT_EQ(fills[0]->points[1].y, 677);
    EXPECT_EQ(fills[5]->points[0].y, 677);
    EXPECT_EQ(fills[0]->brush.colour, (Rgb{0, 128, 0})) << "Ca";
}

TEST(StablerBars, NamesOfEmptySegmentsAreNotWrittenAndNamesNeverOverlap) {
    StablerFixture f({water(1)});
    f.draw();
    // K and SO4 have zero-width segments, so their names are not written.
    EXPECT_TRUE(analyses_test::records_with_text(f.picture, "K").empty());
    EXPECT_TRUE(analyses_test::records_with_text(f.picture, "SO4").empty());
    // Written outside: above the cation bar, below the anion bar, in the text colour.
    const Record* ca = analyses_test::records_with_text(f.picture, "Ca")[0];
    const Record* mg = analyses_test::records_with_text(f.picture, "Mg")[0];
    const Record* na = analyses_test::records_with_text(f.picture, "Na")[0];
    const Font& font = f.picture.font_of(*ca);
    EXPECT_EQ(font.colour, navy);
    // Outside writing puts the bottom of the cation name on the bar's top at 657.
    EXPECT_EQ(ca->points[0].y + default_text_metrics().extent(font, "Ca").height, 657);
    // Names follow each other without overlapping: Ca ends before Mg starts, and Na starts at or
    // after Mg's end, with 1 pixel of slack.
    EXPECT_LT(ca->points[0].x + default_text_metrics().extent(font, "Ca").width, mg->points[0].x + 1);
    EXPECT_GE(na->points[0].x, mg->points[0].x + default_text_metrics().extent(font, "Mg").width - 1);
    const Record* alkalinity = analyses_test::records_with_text(f.picture, "Alcalinité")[0];
    // The alkalinity name sits below the anion bar, at 677 + 20 = 697.
    EXPECT_EQ(alkalinity->points[0].y, 697);

    f.settings.outside_writing = false;
    f.draw();
    const Record* inside = analyses_test::records_with_text(f.picture, "Ca")[0];
    EXPECT_EQ(inside->points[0].y, 662) << "5 units below the bar's top";
    EXPECT_EQ(f.picture.font_of(*inside).colour, black) << "the ion's own text colour";
}

TEST(StablerBars, TheAlkalinitySegmentReadsTheChosenColumn) {
    Sample sample = water(1);
    sample["TAC"] = "1";  // alkalinity 1 of Cl 1: half and half
    StablerFixture f({sample});
    f.settings.alkalinity_column = "TAC";
    f.settings.alkalinity_text = "TAC";
    f.draw();
    const auto segments = f.segments();
    ASSERT_EQ(segments.size(), 10u);
    // TAC 1 and Cl 1 give 50 % each, so alkalinity takes 150 of the 300 units from 350.
    EXPECT_EQ(segments[5], (std::pair<int, int>{350, 500}));
    // alkalinity_text replaces the name written for that segment.
    EXPECT_EQ(analyses_test::records_with_text(f.picture, "TAC").size(), 1u);
}

TEST(StablerPage, TenAnalysesOnASquarePageTakeTwoColumnsOfFive) {
    std::vector<Sample> samples;
    for (int k = 1; k <= 10; ++k) samples.push_back(water(k));
    StablerFixture f(samples);
    f.settings.page_format = PageFormat::carre;
    // On a 1000 × 1000 page, (1000 − 80) div 100 = 9 rows is fewer than 10 analyses, so two
    // columns are used.
    f.draw({1000, 1000});
    // (1000 − 80) div 100 = 9 < 10: bars 240 wide from 170 and 670, five in each column.
    std::map<int, int> bars_from;
    for (const auto& [left, right] : f.segments())
        if (right > left && (left == 170 || left == 670)) ++bars_from[left];
    EXPECT_EQ(bars_from[170], 10) << "five analyses, two bars each";
    EXPECT_EQ(bars_from[670], 10);
}

TEST(StablerTitles, TheSecondTitleTakesTheTitleSizeWithOrWithoutTheTitle) {
    for (const bool title : {true, false}) {
        StablerFixture f({water(1)});
        f.settings.show_title = title;
        f.settings.title_size = 40;
        f.draw();
        const auto stabler = analyses_test::records_with_text(f.picture, "Stabler");
        ASSERT_EQ(stabler.size(), 1u);
        const Font& font = f.picture.font_of(*stabler[0]);
        EXPECT_EQ(font.height, 40);
        // The second title starts at x 30, with its bottom on the first bar's top at 657.
        EXPECT_EQ(stabler[0]->points[0], (Point{30, 657 - default_text_metrics().extent(font, "Stabler").height}));
        // "Lieu" appears only when the title is shown.
        EXPECT_EQ(analyses_test::records_with_text(f.picture, "Lieu").size(), title ? 1u : 0u);
    }
}

TEST(StablerFailures, NoNumberedAnalysisIsReportedAndAZeroHeightIsRefused) {
    StablerFixture f({Sample{{"Nom", "sans"}}});
    f.messages = analyses_test::catalogue_with({{diagram_message::stabler_no_selection, "aucune"}});
    const PassReport none = f.draw();
    // No sample has a Stiff number, so the pass reports the no-selection message without stopping
    // and draws no segment.
    EXPECT_EQ(none.text(), "aucune");
    EXPECT_FALSE(none.stopped);
    EXPECT_TRUE(f.segments().empty());

    StablerFixture g({water(1)});
    g.settings.element_height = 0;
    const PassReport refused = g.draw();
    EXPECT_TRUE(refused.stopped);
    // A zero element height is refused. The catalogue lacks that entry, so the report reads
    // "message" followed by the id.
    EXPECT_EQ(refused.text(), "message " + std::to_string(diagram_message::stabler_height_refused));
    EXPECT_TRUE(g.segments().empty());
}

}  // namespace
}  // namespace quelvane
