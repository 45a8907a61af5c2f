// The numbered examples of the calculation pass, and its number pictures.

#include <gtest/gtest.h>

#include <cmath>

#include "calculation_pass_fixture.h"
#include "chemistry/activity_models.h"
#include "chemistry/conductivity.h"
#include "chemistry/number_patterns.h"
#include "chemistry/ratios_and_hints.h"
#include "workspace/cell_text.h"

namespace quelvane {
namespace {

TEST(ActivityModels, FiveLawsForCalciumAtIonicStrengthOneHundredth) {
    // Hand values with A = 0.491299, B = 0.325082 at 25 °C, z = 2, å = 5, b = 0.165, I = 0.01.
    struct Case {
        ActivityModel model;
        double expected;
    };
    const Case cases[] = {
        {ActivityModel::wateq, -0.1673932}, {ActivityModel::dh_simple, -0.1965196},
        {ActivityModel::dh, -0.1690432},    {ActivityModel::guntelberg, -0.1786542},
        {ActivityModel::davies, -0.1727586},
    };
    // 298.15 K is 25 °C, the temperature of the hand values.
    const auto terms = debye_huckel_terms(298.15);
    EXPECT_NEAR(terms.a, 0.4912990, 1e-6);
    EXPECT_NEAR(terms.b, 0.3250819, 1e-6);
    // Davies worked through: √I = 0.1, so 0.1 / 1.1 − 0.3 × 0.01 = 0.08791. Then −0.491299 × 4 ×
    // 0.08791 = −0.17276.
    for (const auto& c : cases) {
        EXPECT_NEAR(log_gamma(c.model, terms, 2, 5, 0.165, 0.01, 0.1), c.expected, 1e-6)
            << activity_model_caption(c.model);
    }
    // The worked example, written with 0.0909 for 0.1/1.1.
    EXPECT_NEAR(log_gamma(ActivityModel::davies, terms, 2, 5, 0.165, 0.01, 0.1), -terms.a * 4 * (0.0909 - 0.003), 1e-4);
}

TEST(ActivityModels, CommandLineNames) {
    EXPECT_EQ(activity_model_from_name("dh-simple"), ActivityModel::dh_simple);
    EXPECT_EQ(activity_model_from_name("davies"), ActivityModel::davies);
    // Names are matched case for case, so "Davies" is unknown.
    EXPECT_FALSE(activity_model_from_name("Davies").has_value());
}

TEST(NumberPictures, BalanceAndDeviationPercentages) {
    struct Case {
        double value;
        const char* text;
    };
    // Halves round away from zero: 2.5 gives "+3%" and -0.5 gives "-1%". A result of 0 is signed
    // "+" even when the value was negative, as with -0.4.
    const Case cases[] = {{0.3, "+0%"}, {-0.4, "+0%"}, {2.5, "+3%"}, {2.6, "+3%"}, {-0.5, "-1%"},
                          {-3.2, "-3%"}, {100, "+100%"}, {-100, "-100%"}};
    for (const auto& c : cases) EXPECT_EQ(signed_percent_text(c.value), c.text) << c.value;
    EXPECT_EQ(signed_percent_text(std::nan("")), "");
    EXPECT_EQ(picture_number(12.345, 1), "12.3");
    // 99.5 with the default decimals rounds up to a third digit, "100".
    EXPECT_EQ(picture_number(99.5), "100");
}

TEST(CalculatedConductivity, TemperatureReferenceAndSalineDamping) {
    struct Case {
        double sum, tc, expected;
        const char* text;
    };
    // 41500 becomes 40000 + 1500 / 1.5 = 41000. Below 10 000 the text is padded to seven
    // characters.
    const Case cases[] = {
        {41500, 25, 41000, "41000"},          // the excess over 40 000 divided by 1.5
        {40000, 25, 40000, "40000"},
        {520, 0, 520, "    520"},             // Tc 0 counts as 25 °C
        {520, 20, 520 / 1.115, "    466"},     // 1 + (25 - 20) x 0.023
        {5.04, 25, 5.04, "    5.0"},           // 1 decimal below 10
        {0.5, 25, 0.5, "0.500"},              // 3 decimals below 1
    };
    for (const auto& c : cases) {
        const double s = calculated_conductivity(c.sum, c.tc);
        EXPECT_NEAR(s, c.expected, 1e-9) << c.sum;
        EXPECT_EQ(conductivity_text(s), c.text) << c.sum;
    }
}

TEST(CalculationPassEdges, EmptyPhReadsAsSevenWithoutMessage) {
    PassBench bench;
    const int empty = bench.add_row({{"Ca", "40"}, {"pH", ""}});
    const int seven = bench.add_row({{"Ca", "40"}, {"pH", "7"}});
    const int comma = bench.add_row({{"Ca", "40"}, {"pH", ","}});
    bench.run();
    EXPECT_TRUE(bench.dialogs.messages.empty());
    // An empty pH and a bare "," both give the same H3O+ and OH- as pH 7, and no message.
    EXPECT_EQ(bench.at("H3O+", empty), bench.at("H3O+", seven));
    EXPECT_EQ(bench.at("H3O+", comma), bench.at("H3O+", seven));
    EXPECT_EQ(bench.at("OH-", empty), bench.at("OH-", seven));
}

TEST(CalculationPassEdges, TdsWithoutSilicaLeavesSilicaOutOfMassAndIonicStrength) {
    PassBench with_silica, without_silica;
    without_silica.options.tds_sans_sio2 = true;
    for (auto* bench : {&with_silica, &without_silica}) {
        bench->options.sans_h = true;
        bench->add_row({{"Ca", "40.08"}, {"Cl", "70.906"}, {"SiO2", "60.0843"}});
        bench->run();
    }
    // Ca 1 mmol/L + Cl 2 mmol/L: I = (4 + 2) / 2 / 1000; silica is neutral but its mass counts.
    EXPECT_EQ(field(with_silica.at("TDS", 1), 1), "171");
    EXPECT_EQ(field(without_silica.at("TDS", 1), 1), "111");
    EXPECT_EQ(field(with_silica.at("FI", 1), 1), "3.00000");
    EXPECT_EQ(field(without_silica.at("FI", 1), 1), "3.00000");
}

TEST(CalculationPassEdges, ProgressEveryTwentyRowsAndAtTheEnds) {
    PassBench bench;
    for (int r = 1; r <= 45; ++r) bench.add_row({{"Ca", "40"}, {"HCO3", "120"}});
    bench.run();
    std::vector<std::string> rows;
    for (const auto& line : bench.progress.lines) {
        if (line.rfind("m1027 ", 0) == 0) rows.push_back(line);
    }
    // With 45 rows, progress is shown after rows 1, 20, 40 and 45: 1/45 = 2.2 gives 2 %, 20/45 =
    // 44.4 gives 44 %, and 40/45 = 88.9 gives 89 %.
    const std::vector<std::string> expected = {"m1027 2 %   ", "m1027 44 %   ", "m1027 89 %   ", "m1027 100 %   "};
    EXPECT_EQ(rows, expected);
    ASSERT_FALSE(bench.progress.lines.empty());
    EXPECT_EQ(bench.progress.lines.back().rfind("OK     m971 : ", 0), 0u) << bench.progress.lines.back();
}

TEST(CalculationPassEdges, CalciumBalancingFactorOneIsWrittenWithoutDecimals) {
    // Balanced: f1 = 1 exactly, written "1"; the row's own conductivity gives f2.
    PassBench bench;
    bench.options.sans_h = true;
    const int balanced = bench.add_row({{"Ca", "40.08"}, {"Cl", "70.906"}});
    const int far = bench.add_row({{"Ca", "0.4008"}, {"Cl", "70.906"}});
    // Na at 45.97954 mg/L is 2 mmol/L, so this row balances without any Ca. Both factors show "-"
    // and the Ca value shows 0.
    const int no_ca = bench.add_row({{"Na", "45.97954"}, {"Cl", "70.906"}});
    bench.run();
    EXPECT_EQ(bench.at("Bal=0% si Ca=", balanced).substr(0, 9), "   1  |  ");
    EXPECT_EQ(bench.at("Bal=0% si Ca=", balanced), "   1  |  -  | " + fixed_text(5, 2, 40.08));
    // f1 = (0.02 + 2 - 0.02) / 0.02 = 100: beyond 10, shown "-".
    EXPECT_EQ(bench.at("Bal=0% si Ca=", far).substr(0, 9), "   -  |  ");
    EXPECT_EQ(bench.at("Bal=0% si Ca=", no_ca), "   -  |  -  | " + fixed_text(5, 2, 0.0));
    EXPECT_EQ(bench.at("Bal=0% si HCO3=", balanced), fixed_text(5, 0, 0.0) + " |" + fixed_text(4, 1, 0.0));
}

TEST(CalculationPassEdges, NegativeBalanceHasALeadingBlank) {
    PassBench bench;
    bench.options.sans_h = true;
    // Cl at 106.359 mg/L is 3 mmol/L. The balance (2 − 3) / (2 + 3) × 100 gives −20 %.
    const int r = bench.add_row({{"Ca", "40.08"}, {"Cl", "106.359"}});  // 2 meq against 3 meq
    bench.run();
    EXPECT_EQ(bench.at("Balance", r), " -20%");
    // A second run on the one row gives a mean balance equal to that row's −20.
    EXPECT_DOUBLE_EQ(bench.run().mean_balance, -20);
}

TEST(QualityHint, BalanceAndDeviationThenPlausibilityTexts) {
    struct Case {
        double balance, deviation;
        const char* hint;
    };
    const Case cases[] = {
        {8, 5, "+ cations"}, {8, -5, "- anions"}, {-8, -5, "+ cations"}, {3, 12, "tout +et-"},
        {3, -10, "tout +et-"}, {3, 2, "+"}, {3, -2, "-"}, {0, 2, "-"},
    };
    // One fixed set of concentrations serves every case, so only balance and deviation change the
    // hint here.
    StepBench step;
    step.set_mmol(sp_Cl, 1);
    step.set_mmol(sp_SO4, 1);
    step.set_mmol(sp_NO3, 0.1);
    step.set_mmol(sp_Na, 1);
    step.set_mmol(sp_Ca, 1);
    for (const auto& c : cases) EXPECT_EQ(quality_hint(step.row(), c.balance, c.deviation), c.hint) << c.balance;

    // Each failed test goes in front of the hint, in the order of the tests: the last one first.
    step.set_mmol(sp_NO2, 2);   // Cl < NO2
    step.set_mmol(sp_K, 2);     // Na < K
    // NO3 at 1 mmol/L is 62 mg/L, which is above 50 and fails the nitrate test.
    step.set_mmol(sp_NO3, 1);   // 62 mg/L of NO3
    EXPECT_EQ(quality_hint(step.row(), 3, 2), "? Na <=> K ? (H)NO3 >50? NO2 <=> Cl +");
}

}  // namespace
}  // namespace quelvane
