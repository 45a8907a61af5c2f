/*
 * Tests the Riverside and Wilcox irrigation diagrams. It checks the sodium-hazard formulas
 * directly, then draws whole passes into a RecordedPicture of 1000 pixels and reads them back
 * through its records. RiversideFixture builds the table from samples, draws with its settings,
 * and finds lines, texts and circle centres. draw() replaces the picture, so a test can change
 * settings and draw the same fixture again. The expected pixels fit a frame running from 200 to
 * 900 across and upward from y 800, as the worked numbers below show.
 */
#include "diagrams/riverside_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "diagrams/recorded_picture.h"
#include "piper_test_support.h"

namespace quelvane {
namespace {

using piper_test::CellsAsTheyStand;
using piper_test::Sample;
using piper_test::table_of;

// Ca 4, Mg 2, Na 6, K 0.5 meq/L: SAR = 6 / √3, Na% = 6.5 × 100 / 12.5 = 52,
// e = 0.01475 SAR − 0.0126 and ESP = 100 e / (1 + e).
Sample sodic(const char* conductivity) {
    // The conductivity is a parameter, so the same cations can be put at another x or given an
    // unreadable cell.
    return {{"Nom", "sodique"}, {"c25°C", conductivity}, {"Ca", "4"}, {"Mg", "2"}, {"Na", "6"}, {"K", "0.5"}};
}

// One pass at 1000 pixels (one diagram unit per pixel), circles as symbols so that their records
// give the plotted centres exactly; the ion cells are the meq/L the reader returns.
struct RiversideFixture {
    explicit RiversideFixture(const std::vector<Sample>& samples) : table(table_of(samples)), reader(table) {
        // Polyg. 0 for group 1 gives circle symbols, whose records circle_centres reads back.
        settings.style_grid.set_cell(settings.style_grid.find_column("Polyg."), 1, "0");
        settings.show_legend = false;
    }
    RiversideInputs inputs() const { return {table, reader, colours, messages, {}, true}; }
    RiversidePassResult draw() {
        picture = RecordedPicture({1000, 1000});
        return draw_riverside(picture, OutputMode::file, 1000, 1000, settings, inputs());
    }
    // Each centre is the midpoint of the ellipse's two bounding corners, using integer division.
    std::vector<Point> circle_centres() const {
        std::vector<Point> centres;
        for (const Record* r : picture.records_of(RecordKind::ellipse))
            centres.push_back({(r->points[0].x + r->points[1].x) / 2, (r->points[0].y + r->points[1].y) / 2});
        return centres;
    }
    // A line matches whichever of its ends was drawn first.
    bool has_line(Point from, Point to) const {
        const auto lines = picture.records_of(RecordKind::line);
        return std::any_of(lines.begin(), lines.end(), [&](const Record* r) {
            return (r->points[0] == from && r->points[1] == to) || (r->points[0] == to && r->points[1] == from);
        });
    }
    bool has_text(std::string_view text) const {
        const auto texts = picture.records_of(RecordKind::text);
        return std::any_of(texts.begin(), texts.end(), [&](const Record* r) { return r->text == text; });
    }

    AnalysisTable table;
    CellsAsTheyStand reader;
    RiversideSettings settings;
    GroupColourTable colours = default_group_colours();
    MessageCatalogue messages;
    RecordedPicture picture;
};

TEST(RiversideValues, SodiumHazardOfASampleWorkedByHand) {
    const SodiumCations sample{4, 2, 6, 0.5};
    // SAR = 6 / √((4 + 2) / 2) = 6 / √3 = 3.4641.
    EXPECT_NEAR(sodium_hazard(SodiumQuantity::sar, sample), 3.4641016151, 1e-9);
    EXPECT_NEAR(sodium_hazard(SodiumQuantity::na_percent, sample), 52.0, 1e-12);
    // e = 0.01475 × 3.4641 − 0.0126 = 0.03850, so ESP = 3.850 / 1.03850 = 3.7069.
    EXPECT_NEAR(sodium_hazard(SodiumQuantity::esp, sample), 3.7068527371, 1e-9);
}

TEST(RiversideValues, QuantitiesThatCannotBeComputedLandBelowTheAxis) {
    struct Case {
        const char* what;
        SodiumQuantity quantity;
        SodiumCations cations;
        double expected;
    };
    // SAR 0.854 makes e = 0: the exchange formula written with 1 / e would divide by zero there.
    const double zero_exchange_na = 0.0126 / 0.01475;
    // Without Ca and Mg, SAR lands at −1, and an ESP or Na% that cannot be computed lands at −10.
    // An e of 0 or below gives an ESP of 0. For example, SAR 0.5 / √4 = 0.25 makes e = −0.009.
    for (const auto& c : {Case{"SAR without Ca, Mg", SodiumQuantity::sar, {0, 0, 3, 0}, -1},
                          Case{"ESP without Ca, Mg", SodiumQuantity::esp, {0, 0, 3, 0}, -10},
                          Case{"Na% of nothing", SodiumQuantity::na_percent, {0, 0, 0, 0}, -10},
                          Case{"ESP at SAR 0.854", SodiumQuantity::esp, {1, 1, zero_exchange_na, 0}, 0},
                          Case{"ESP of a low SAR", SodiumQuantity::esp, {4, 4, 0.5, 0}, 0}}) {
        const double value = sodium_hazard(c.quantity, c.cations);
        // Each result must be finite, so no case may turn a zero divisor into infinity or NaN.
        EXPECT_TRUE(std::isfinite(value)) << c.what;
        EXPECT_NEAR(value, c.expected, 1e-9) << c.what;
    }
}

TEST(RiversideDrawing, ClassBoundariesOfEachVariantAtTwoConductivities) {
    struct Case {
        const char* what;
        RiversideVariant variant;
        SodiumQuantity quantity;
        Point low_from, low_to, high_from, high_to;  // class lines at two conductivities
    };
    // Riverside, log 20-10 000: X(250) = 484, X(750) = 608; tops 22.3 and 18 SAR at Y 312, 406.
    // Wilcox log, log 100-5 000: X(250) = 364, X(750) = 561; tops 22.5 and 18.2 at Y 308, 402.
    // Wilcox, linear 0-3 500: the curves rise at 800 µS/cm to 62.4 % and at 2 000 to 75.87 %.
    for (const auto& c : {
             // Riverside X(c) = 200 + 700 × log10(c / 20) / log10(500), so 250 µS/cm gives 200 +
             // 284 = 484. The SAR axis has 21.875 units per SAR, so 22.3 sits at 800 − 488 = 312.
             Case{"Riverside", RiversideVariant::riverside, SodiumQuantity::sar, {484, 800}, {484, 312}, {608, 800}, {608, 406}},
             Case{"Riverside, Na%", RiversideVariant::riverside, SodiumQuantity::na_percent, {484, 800}, {484, 312},
                  {608, 800}, {608, 406}},
             Case{"Wilcox log", RiversideVariant::wilcox_log, SodiumQuantity::sar, {364, 800}, {364, 308}, {561, 800}, {561, 402}},
         }) {
        // A fixture with no samples still draws the class lines and the conductivity bar checked
        // here.
        RiversideFixture f({});
        choose_riverside_variant(f.settings, c.variant);
        f.settings.quantity = c.quantity;
        f.draw();
        EXPECT_TRUE(f.has_line(c.low_from, c.low_to)) << c.what;
        EXPECT_TRUE(f.has_line(c.high_from, c.high_to)) << c.what;
        // The separators of the conductivity bar stand at the same conductivities.
        EXPECT_TRUE(f.has_line({c.low_from.x, 850}, {c.low_from.x, 900})) << c.what;
        EXPECT_TRUE(f.has_line({c.high_from.x, 850}, {c.high_from.x, 900})) << c.what;
    }
    // The sloping boundaries: Riverside's first from 13 SAR at 20 µS/cm to 1 at 10 000; with Na%
    // the same line stretched by 3.125, so the top one reaches 100 at 20 µS/cm.
    RiversideFixture sar({});
    choose_riverside_variant(sar.settings, RiversideVariant::riverside);
    sar.draw();
    // 13 SAR at 20 µS/cm is 800 − 13 × 21.875 = 516 at x 200, and 1 SAR at 10 000 µS/cm is 778 at
    // x 900.
    EXPECT_TRUE(sar.has_line({200, 516}, {900, 778}));
    sar.settings.quantity = SodiumQuantity::na_percent;
    sar.draw();
    // With Na% there are 7 units per percent, so the top boundary runs from 100 % at y 100 down to
    // 25 % at 800 − 175.
    EXPECT_TRUE(sar.has_line({200, 100}, {900, 800 - 175}));

    RiversideFixture wilcox({});
    // Without choose_riverside_variant, the settings draw the linear Wilcox diagram: x = 200 + c /
    // 5 over 0 to 3 500 µS/cm, and y = 800 − 7 × Na%.
    wilcox.draw();
    std::vector<std::vector<Point>> curves;
    for (const Record* r : wilcox.picture.records_of(RecordKind::polyline)) curves.push_back(r->points);
    ASSERT_EQ(curves.size(), 5u);
    // 800 µS/cm gives x 360, and 62.4 % gives 800 − 436.8 = 363.
    EXPECT_EQ(curves[0], (std::vector<Point>{{360, 800}, {360, 363}}));
    // 2 000 µS/cm gives x 600, and 75.87 % gives 800 − 531 = 269.
    EXPECT_EQ(curves[1], (std::vector<Point>{{600, 800}, {600, 269}}));
    EXPECT_TRUE(wilcox.has_text("Excellente"));
}

TEST(RiversideDrawing, SamplesLandAtTheirConductivityAndSodiumHazard) {
    // Wilcox at 1750 µS/cm gives x 200 + 350 = 550, and Na% 52 gives y 800 − 364 = 436. Without Ca
    // and Mg, a SAR of −1 gives 800 + 21.875 = 822.
    struct Case {
        const char* what;
        RiversideVariant variant;
        const char* conductivity;
        Point centre;
        Sample cations = {};  // instead of the sodic sample's
    };
    // Riverside: X(750) = 608, SAR 3.464 at Y 724. Wilcox: Na% 52 at Y 436; 5 000 µS/cm is drawn at
    // 3 700, 40 units right of the frame. A SAR of 40 is drawn at 33, just above the frame; without
    // calcium and magnesium at −1, just below the axis.
    for (const auto& c : {Case{"Riverside", RiversideVariant::riverside, "750", {608, 724}},
                          Case{"Wilcox", RiversideVariant::wilcox, "1750", {550, 436}},
                          Case{"Wilcox beyond the scale", RiversideVariant::wilcox, "5000", {940, 436}},
                          Case{"SAR 40", RiversideVariant::riverside, "750", {608, 78}, {{"Ca", "1"}, {"Mg", "1"}, {"Na", "40"}}},
                          Case{"no Ca, Mg", RiversideVariant::riverside, "750", {608, 822}, {{"Ca", "0"}, {"Mg", "0"}}}}) {
        Sample sample = sodic(c.conductivity);
        // Each override replaces one ion cell of the sodic sample, and the other cells stay.
        for (const auto& [ion, value] : c.cations) sample[ion] = value;
        RiversideFixture f({sample});
        choose_riverside_variant(f.settings, c.variant);
        const auto result = f.draw();
        EXPECT_TRUE(result.report.empty()) << c.what << ": " << result.report.text();
        ASSERT_EQ(f.circle_centres().size(), 1u) << c.what;
        EXPECT_EQ(f.circle_centres()[0], c.centre) << c.what;
        // The pass keeps each plotted point with its row in settings.points, which
        // nearest_riverside_sample searches.
        EXPECT_EQ(f.settings.points, (std::vector<RiversidePoint>{{c.centre.x, c.centre.y, 1}})) << c.what;
        // A click 5 units away (3 across, 4 up) still picks row 1.
        EXPECT_EQ(nearest_riverside_sample(f.settings, {c.centre.x + 3, c.centre.y - 4}), 1) << c.what;
    }
}

TEST(RiversideDrawing, ASampleWithoutAUsableConductivityIsLeftOutAndTheOthersDrawn) {
    // Rows 1 to 3 carry a non-number, a negative and a zero conductivity. Row 4 is empty but
    // hidden, so only row 5 can be drawn.
    std::vector<Sample> samples = {sodic("abc"), sodic("-40"), sodic("0"), sodic(""), sodic("750")};
    samples[3]["Groupe"] = "2";  // a hidden group: its empty conductivity is never looked at
    RiversideFixture f(samples);
    // An empty Affiche cell hides group 2.
    f.settings.style_grid.set_cell(f.settings.style_grid.find_column("Affiche"), 2, "");
    f.settings.show_legend = true;
    f.settings.style_grid.set_cell(f.settings.style_grid.find_column("Légende"), 1, "forages");
    choose_riverside_variant(f.settings, RiversideVariant::riverside);
    const auto result = f.draw();
    EXPECT_FALSE(result.report.stopped);
    // Only the three visible rows with unusable conductivities are skipped, and row 4 is neither
    // skipped nor drawn.
    EXPECT_EQ(result.skipped_rows, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(result.report.messages.size(), 3u) << result.report.text();
    EXPECT_NE(result.report.messages[0].find("abc"), std::string::npos);
    EXPECT_NE(result.report.messages[1].find("-40"), std::string::npos);
    EXPECT_NE(result.report.messages[2].find('3'), std::string::npos);
    EXPECT_EQ(result.drawn, 1);
    // The single point keeps its own row number, 5, not its rank among the drawn samples.
    EXPECT_EQ(f.settings.points, (std::vector<RiversidePoint>{{608, 724, 5}}));
    EXPECT_TRUE(f.has_text("forages")) << "the legend follows the samples";
}

TEST(RiversideDrawing, ManySamplesLeftOutAreCountedAfterTheFirstTen) {
    // Every conductivity "x" is unreadable, so all 25 rows are skipped.
    RiversideFixture f(std::vector<Sample>(25, sodic("x")));
    const auto result = f.draw();
    EXPECT_EQ(result.skipped_rows.size(), 25u);
    // Ten messages name rows, and an eleventh counts the remaining 25 − 10 = 15.
    ASSERT_EQ(result.report.messages.size(), 11u);
    EXPECT_NE(result.report.messages.back().find("15"), std::string::npos);
}

TEST(RiversideDrawing, CalculatedConductivityAndLabelsOfFlaggedSamples) {
    // Both rows leave c25°C empty, so with the calculated source the cCALC cell alone places them.
    std::vector<Sample> samples = {sodic(""), sodic("")};
    samples[0]["cCALC"] = "750";
    samples[1]["cCALC"] = "750";
    // A row with XY set is labelled with its n cell, spaces trimmed. Row 2's blank XY gets no
    // label.
    samples[0]["n"] = " 117 ";
    samples[0]["XY"] = "oui";
    samples[1]["n"] = "118";
    RiversideFixture f(samples);
    choose_riverside_variant(f.settings, RiversideVariant::riverside);
    f.settings.conductivity = ConductivitySource::calculee;
    const auto result = f.draw();
    EXPECT_TRUE(result.report.empty()) << result.report.text();
    EXPECT_EQ(result.drawn, 2);
    EXPECT_TRUE(f.has_text("117"));
    EXPECT_FALSE(f.has_text("118")) << "a blank XY cell gets no label";
}

TEST(RiversideSettings, VariantsChooseTheirQuantity) {
    RiversideSettings s;
    // Choosing a variant also sets the quantity its vertical axis uses.
    choose_riverside_variant(s, RiversideVariant::wilcox_log);
    EXPECT_EQ(s.quantity, SodiumQuantity::sar);
    choose_riverside_variant(s, RiversideVariant::wilcox);
    EXPECT_EQ(s.quantity, SodiumQuantity::na_percent);
    choose_sodium_quantity(s, SodiumQuantity::sar);
    // Under Wilcox a request for SAR is ignored, while ESP is accepted.
    EXPECT_EQ(s.quantity, SodiumQuantity::na_percent) << "Wilcox is drawn with Na% or ESP only";
    choose_sodium_quantity(s, SodiumQuantity::esp);
    EXPECT_EQ(s.quantity, SodiumQuantity::esp);
}

}  // namespace
}  // namespace quelvane
