// Where the samples land: every expected pixel below is worked out by hand from the meq/L
// percentages, the figure origins and sides, and T(p, q) / B(p, q) with ties rounded to even.

#include <gtest/gtest.h>

#include "diagrams/piper_geometry.h"
#include "piper_test_support.h"

namespace quelvane {
namespace {

using piper_test::PiperFixture;

TEST(PiperGeometry, TrianglePointOfTheWorkedExample) {
    // Ca 2, Mg 1, Na 1, K 0: p = q = 25 %, side 425 px: T(106, 106).
    const TriangleFrame cations{50, 900, 425};
    EXPECT_EQ(place(cations, {25, 25}), (PixelPoint{209, 808}));
    EXPECT_EQ(cations.at(0, 425), (PixelPoint{262, 532}));  // apex
}

TEST(PiperGeometry, ZeroSumsGiveZeroCoordinates) {
    MajorIons only_nitrate;
    only_nitrate.ca = 1;
    only_nitrate.no3 = 2;
    const auto pc = piper_percentages(only_nitrate, 0, 0, /*without_nitrate=*/true);
    EXPECT_EQ(pc.anion.p, 0);
    EXPECT_EQ(pc.anion.q, 0);
    EXPECT_EQ(pc.diamond.q, 0);   // on the diamond's lower-left edge
    EXPECT_EQ(pc.diamond.p, 100);  // all Ca: the cation triangle's bottom-left
    const auto none = piper_percentages({}, 0, 0, false);
    EXPECT_EQ(none.diamond.p, 0);
    EXPECT_EQ(none.cation.p, 0);
}

struct ViewCase {
    const char* name;
    PiperView view;
    int cation_option, anion_option, width;
    OutputMode mode;
    std::vector<Point> expected;  // mixed water then brine, figure by figure (cations, anions, diamond)
};

class PiperSamplePositions : public ::testing::TestWithParam<ViewCase> {};

TEST_P(PiperSamplePositions, SymbolsSitAtTheComputedPixels) {
    const ViewCase& c = GetParam();
    PiperFixture f({piper_test::mixed_water(), piper_test::brine()});
    f.settings.view = c.view;
    f.settings.cation_option = c.cation_option;
    f.settings.anion_option = c.anion_option;
    f.draw(c.width, c.mode);
    EXPECT_EQ(f.circle_centres(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    ViewsAndOptions, PiperSamplePositions,
    ::testing::Values(
        // Cation (50, 900, 425), anion (525, 900, 425), diamond (500, 857, 425).
        // Mixed: cations T(106, 106); anions T(106, 106); diamond p 75 % q 50 % -> B(319, 212).
        // Brine: cations T(425, 0); anions T(425, 0); diamond B(0, 425), the right vertex.
        ViewCase{"global_first_options", PiperView::global, 0, 0, 1000, OutputMode::file,
                 {{209, 808}, {475, 900}, {684, 808}, {950, 900}, {446, 397}, {712, 489}}},
        // Cation option 2 (p = Ca, q = Na+K): mixed T(212, 106), brine T(0, 425);
        // diamond p = 100 - Ca% = 50 %: B(212, 212); brine B(425, 425), the top vertex.
        ViewCase{"global_cation_option_2", PiperView::global, 1, 0, 1000, OutputMode::file,
                 {{315, 808}, {262, 532}, {684, 808}, {950, 900}, {500, 490}, {500, 121}}},
        // Cation option 3 (p = Mg, q = Ca): mixed T(106, 212), brine T(0, 0); the diamond's
        // p = 100 - Mg%: 75 % for the mixed water, 100 % for the brine (the top vertex).
        ViewCase{"global_cation_option_3", PiperView::global, 2, 0, 1000, OutputMode::file,
                 {{262, 716}, {50, 900}, {684, 808}, {950, 900}, {446, 397}, {500, 121}}},
        // Anion option 2 (p = HCO3+CO3, q = Cl+NO3): mixed T(212, 106), brine T(0, 425);
        // diamond q = 100 - SO4% = 75 %: B(319, 319); brine B(0, 425).
        ViewCase{"global_anion_option_2", PiperView::global, 0, 1, 1000, OutputMode::file,
                 {{209, 808}, {475, 900}, {790, 808}, {737, 532}, {500, 304}, {712, 489}}},
        // Anion option 3 (p = SO4, q = HCO3+CO3): mixed T(106, 212), brine T(0, 0);
        // diamond q = 100 - (Cl+NO3)% = 75 %; brine q = 0: B(0, 0), the bottom vertex.
        ViewCase{"global_anion_option_3", PiperView::global, 0, 2, 1000, OutputMode::file,
                 {{209, 808}, {475, 900}, {737, 716}, {525, 900}, {500, 304}, {500, 857}}},
        // Single triangles of side 900 from (50, 900): mixed T(225, 225), brine T(900, 0).
        ViewCase{"cations_view", PiperView::cations, 0, 0, 1000, OutputMode::file, {{387, 705}, {950, 900}}},
        ViewCase{"anions_view", PiperView::anions, 0, 0, 1000, OutputMode::file, {{387, 705}, {950, 900}}},
        // Print mode moves everything 150 units down.
        ViewCase{"print_offset", PiperView::cations, 0, 0, 1000, OutputMode::print, {{387, 855}, {950, 1050}}},
        // W = 1500: origin (75, 1350), side 1350; mixed T(338, 338) (337.5 -> 338), brine T(1350, 0).
        ViewCase{"width_1500", PiperView::cations, 0, 0, 1500, OutputMode::file, {{582, 1057}, {1425, 1350}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PiperGeometry, WithoutNitrateMovesANitrateOnlySampleToTheCorners) {
    PiperFixture f({piper_test::Sample{{"Ca", "1"}, {"NO3", "2"}}});
    f.draw();
    // With nitrate: all Cl+NO3 -> anion bottom-right (950, 900); diamond q = 100 %, p = 100 %:
    // B(425, 425), the top vertex (500, 121).
    EXPECT_EQ(f.circle_centres(), (std::vector<Point>{{50, 900}, {950, 900}, {500, 121}}));
    f.settings.without_nitrate = true;
    f.draw();
    // Anion sum 0: the anion triangle's bottom-left corner and the diamond's lower-left edge
    // (q = 0, p = 100 %): B(425, 0), the left vertex (288, 489).
    EXPECT_EQ(f.circle_centres(), (std::vector<Point>{{50, 900}, {525, 900}, {288, 489}}));
}

TEST(PiperGeometry, PointRecordsFollowThePassEvenForHiddenGroups) {
    PiperFixture f({piper_test::mixed_water(), piper_test::brine()});
    f.table.set_cell(f.table.column_of("Groupe"), 2, "7");
    f.set_style("7", "Affiche", "");
    f.draw();
    EXPECT_EQ(f.circle_centres().size(), 3u);  // only the mixed water is drawn
    const LabelRecord& hidden = f.settings.labels_diamond[2];
    EXPECT_EQ(hidden.x, 712);
    EXPECT_EQ(hidden.y, 489);
    EXPECT_EQ(hidden.row, 2);
    EXPECT_EQ(hidden.mark, 'B');
    EXPECT_EQ(f.settings.labels_cations[1].mark, 'C');
    EXPECT_EQ(f.settings.labels_anions[1].x, 684);
}

}  // namespace
}  // namespace quelvane
