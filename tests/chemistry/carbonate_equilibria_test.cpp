// Silica species, saturation indices, Ryznar and Langelier, the carbonate system, pe and the
// isotope quantities, on hand-set rows (expected texts worked out by hand from the formulas).

#include <gtest/gtest.h>

#include <cmath>

#include "calculation_pass_fixture.h"
#include "chemistry/carbonate_system.h"
#include "chemistry/isotopes.h"
#include "chemistry/saturation_indices.h"
#include "chemistry/silica_species.h"
#include "workspace/cell_text.h"

namespace quelvane {
namespace {

// The carbonate constants of the built-in rows at 25 °C.
void use_carbonate_constants_at_25(RowState& state) {
    // A default ConstantsTable holds the built-in carbonate rows. The log K values are read at
    // 298.15 K, which is 25 °C.
    const ConstantsTable constants;
    state.log_k.k0 = constants.log_k("K0", 298.15);
    state.log_k.k1 = constants.log_k("K1", 298.15);
    state.log_k.k2 = constants.log_k("K2", 298.15);
}

TEST(CarbonateSystem, FractionsAtPh83AndTotalCarbonateFromAlkalinity) {
    const ConstantsTable constants;
    const auto alpha = diprotic_fractions(std::pow(10.0, constants.log_k("K1", 298.15)),
                                          std::pow(10.0, constants.log_k("K2", 298.15)), std::pow(10.0, -8.3));
    // With log K1 = -6.352 and log K2 = -10.329 at pH 8.3, H/K1 ≈ 0.0113 and K2/H ≈ 0.0094. That
    // gives α1 = 1/1.0206 ≈ 0.9798.
    EXPECT_NEAR(alpha.a1, 0.9798, 1e-4);
    EXPECT_NEAR(alpha.a0 + alpha.a1 + alpha.a2, 1, 1e-12);
    // CT = TAC / (2 α2 + α1) = TAC / 0.99813 (closer to TAC than "about TAC / 0.99").
    EXPECT_NEAR(2 * alpha.a2 + alpha.a1, 0.99813, 1e-5);

    StepBench step;
    use_carbonate_constants_at_25(step.state);
    step.state.ph = 8.3;
    step.state.t = 25;
    // 2 mmol of HCO3 at γ = 1 is used as the alkalinity. CMTD is then 2 / 0.99813 ≈ 2.00375, and
    // _HCO3 is 2.00375 x 0.9798 ≈ 1.963.
    step.set_mmol(sp_HCO3, 2);
    write_saturation_indices(step.row());
    write_carbonate_system(step.row());
    EXPECT_EQ(step.at("_TAC"), "2.00000000 | 2.00000000");
    EXPECT_EQ(field(step.at("CMTD"), 1), "2.00375168");
    // The text also records the three log K values it used and the temperature.
    EXPECT_EQ(step.at("CMTD"), "2.00375168 | 2.00000000 | k0=-1.468  k1=-6.352  k2=-10.329 T=25.00");
    EXPECT_EQ(step.at("_HCO3"), "1.96326 | 0.980");
    EXPECT_EQ(step.at("H2CO3 éq.[mmol/L]"), "0.023    |   1.40");
    EXPECT_EQ(step.at("pCO2 éq.[atm]"), "0.00066 |   -3.18");
    EXPECT_EQ(step.at("CO3calc"), "0.01871    | 1.123");
    EXPECT_EQ(step.at("_pCO2"), "0.00065 |   -3.19");
}

TEST(CarbonateSystem, WithoutBicarbonateOnlyPco2IsEmptied) {
    StepBench step;
    use_carbonate_constants_at_25(step.state);
    // Earlier texts are placed in three cells, to see which ones a row without HCO3 clears.
    step.table.set_cell(step.columns.cmtd, 1, "earlier");
    step.table.set_cell(step.columns.pco2, 1, "earlier");
    step.table.set_cell(step.columns.h2co3, 1, "earlier");
    write_carbonate_system(step.row());
    EXPECT_EQ(step.at("pCO2 éq.[atm]"), "");
    EXPECT_EQ(step.at("H2CO3 éq.[mmol/L]"), "");
    // CMTD is left as found, while the pCO2 and H2CO3 cells are cleared.
    EXPECT_EQ(step.at("CMTD"), "earlier");
    EXPECT_EQ(step.state.total_carbonate, 0);
}

TEST(SaturationIndices, SampleAtCalciteSaturation) {
    StepBench step;
    step.state.ph = 7.5;
    step.state.log_k.k2 = -10.33;
    step.state.log_k.kc = -8.48;
    step.set_mmol(sp_HCO3, 1);  // LA = -3, so log a(CO3) = -10.33 - 3 + 7.5 = -5.83
    // log a(Ca) = -8.48 + 5.83 = -2.65 mol/L, or about 2.24 mmol/L. The ion product is then -2.65
    // - 5.83 = -8.48 = log Kc, so SI = 0.
    step.set_mmol(sp_Ca, std::pow(10.0, -8.48 + 5.83) * 1000);
    write_saturation_indices(step.row());
    EXPECT_EQ(step.at("IsCalcite"), "  0.00    |    1.00");
    EXPECT_EQ(step.at("pHs calcite"), "  7.50");
    // With SI = 0, pHs equals the pH of 7.5. Ryznar gives 2 x 7.5 - 7.5 = 7.5 and Langelier gives
    // 7.5 - 7.5 = 0.
    EXPECT_EQ(step.at(ryznar_heading()), "  7.50  \tFortement corrosive  \t  0.00  \teau incrustante");
}

TEST(SaturationIndices, RyznarTendencies) {
    struct Case {
        double rsi;
        const char* word;
    };
    // Each bound starts its word: 4.0, 5.0, 6.0, 7.0, 7.5 and 9.0. Anything under 4 is outside the
    // scale.
    const Case cases[] = {{3.9, "hors cadre"},      {4.0, "Très incrustante"},     {5.0, "Faiblement incrustante"},
                          {6.0, "Equilibre"},       {6.99, "Equilibre"},           {7.0, "Légèrement corrosive"},
                          {7.5, "Fortement corrosive"}, {9.0, "Très fortement corrosive"}};
    for (const auto& c : cases) EXPECT_EQ(ryznar_tendency(c.rsi), c.word) << c.rsi;
}

// The tendency words are those of the indices as the cell shows them.
TEST(SaturationIndices, TendencyWordsFollowTheIndicesAsShown) {
    struct Case {
        double rsi, lsi;
        const char* cell;
    };
    // The word is chosen from the index rounded to two decimals. 6.996 shows 7.00 and reads as
    // corrosive, while 6.994 shows 6.99 and stays at equilibrium.
    const Case cases[] = {
        {6.996, 0.5, "  7.00  \tLégèrement corrosive  \t  0.50  \teau incrustante"},
        {6.994, 0.5, "  6.99  \tEquilibre  \t  0.50  \teau incrustante"},
        {3.996, 0.5, "  4.00  \tTrès incrustante  \t  0.50  \teau incrustante"},
        {8.9951, 0.5, "  9.00  \tTrès fortement corrosive  \t  0.50  \teau incrustante"},
        // A Langelier index a hair below zero shows 0.00 and reads as 0.00 does.
        {7.2, -0.004999999999999999, "  7.20  \tLégèrement corrosive  \t  0.00  \teau incrustante"},
        {7.2, -0.006, "  7.20  \tLégèrement corrosive  \t  -0.01  \teau agressive"},
    };
    for (const Case& c : cases) EXPECT_EQ(ryznar_langelier_text(c.rsi, c.lsi), c.cell) << c.rsi << " " << c.lsi;
}

TEST(SaturationIndices, GypsumNeedsSulphateAndCalciteNeedsBicarbonate) {
    StepBench step;
    step.state.ph = 7;
    // Only the gypsum and anhydrite constants are set; every other log K is zero.
    step.state.log_k = {.kg = -4.58, .ka = -4.36};
    step.set_mmol(sp_Ca, 10);
    step.table.set_cell(step.columns.is_gypse, 1, "earlier");
    step.table.set_cell(step.columns.is_calcite, 1, "earlier");
    step.set_mmol(sp_SO4, 10);
    // No HCO3: the calcite cells are emptied, the gypsum cell keeps its earlier text.
    write_saturation_indices(step.row());
    EXPECT_EQ(step.at("IsCalcite"), "");
    EXPECT_EQ(step.at("IsGypse"), "earlier");

    // HCO3 but no SO4: gypsum and anhydrite emptied.
    step.set_mmol(sp_HCO3, 1);
    // An SO4 concentration of 0 is treated as no sulphate.
    step.set_mmol(sp_SO4, 0);
    write_saturation_indices(step.row());
    EXPECT_EQ(step.at("IsGypse"), "");
    EXPECT_EQ(step.at("IsAnhydrite"), "");

    // Both: SI = log(0.01) + log(0.01) + 4.58 = 0.58; anhydrite 0.36.
    step.set_mmol(sp_SO4, 10);
    write_saturation_indices(step.row());
    // The second fields are the ratios 10^0.58 ≈ 3.80 and 10^0.36 ≈ 2.29.
    EXPECT_EQ(step.at("IsGypse"), "  0.58    |    3.80");
    EXPECT_EQ(step.at("IsAnhydrite"), "  0.36    |    2.29");
}

TEST(SilicaSpecies, SplitAtPh9) {
    StepBench step;
    step.state.ph = 9;
    step.state.log_k.ki13 = -9.83;
    step.state.log_k.ki14 = -23.0;
    // 60.0843 mg/L of SiO2 is 1 mmol.
    step.table.set_cell(step.columns.sio2, 1, "60.0843");
    write_silica_species(step.row());
    // 83.703 / 96.115 ≈ 0.871 mmol of H4SiO4 and 12.252 / 95.107 ≈ 0.129 mmol of H3SiO4, a ratio
    // of 10^(9 - 9.83) ≈ 0.148.
    EXPECT_EQ(step.at("H4SiO4"), "83.70300");
    EXPECT_EQ(step.at("H3SiO4"), "12.25200");
    EXPECT_EQ(step.at("H2SiO4"), "0.0008196100");
    // The last field, -13.170, is ki14 - ki13 = -23.0 + 9.83.
    EXPECT_EQ(step.at("SiO2"), "60.0843 | 1.0000 | -9.830 | -13.170");

    // A cell already carrying fields is recomputed from its first one.
    write_silica_species(step.row());
    EXPECT_EQ(step.at("SiO2"), "60.0843 | 1.0000 | -9.830 | -13.170");
}

TEST(RedoxAndIsotopes, PeTritiumAgeAndSamplingVolumesWithoutBicarbonate) {
    PassBench bench;
    const int r = bench.add_row({{"T°C", "25"}, {"pH", "7"}, {"eH", "200"}, {"3H", "4.05"}, {"Ca", "40"},
                                 {"SO4", "96"}, {"C13Ouvert", "earlier"}});
    bench.run();
    // pe = 0.200 V / 0.05916 V ≈ 3.3807 at 25 °C.
    EXPECT_EQ(bench.at("eH", r), "200 | 3.38070");
    EXPECT_EQ(bench.at("age3H", r), "  12.3 \t   17.8");
    EXPECT_EQ(bench.at("C14calc", r),
              "    0.0 L d eau pour 3g de C ( HCO3 seul =>     0.0 L ) BaSO4 <=     0.0g BaCl2");
    EXPECT_EQ(bench.at("C13calc", r), "      0 mL d eau pour 1 mmole de C ( HCO3 seul =>       0 mL )");
    // With no HCO3, the C13Ouvert cell keeps its earlier text.
    EXPECT_EQ(bench.at("C13Ouvert", r), "earlier");

    // A second pass reads the first field of the eH cell again.
    bench.run();
    EXPECT_EQ(bench.at("eH", r), "200 | 3.38070");
}

TEST(RedoxAndIsotopes, NegativeOrZeroTritiumGivesNoAge) {
    PassBench bench;
    // Tritium of zero and tritium below zero both leave the age cell as it was.
    const int zero = bench.add_row({{"3H", "0"}, {"age3H", "earlier"}});
    const int negative = bench.add_row({{"3H", "-2"}, {"age3H", "earlier"}});
    bench.run();
    EXPECT_EQ(bench.at("age3H", zero), "earlier");
    EXPECT_EQ(bench.at("age3H", negative), "earlier");
}

}  // namespace
}  // namespace quelvane
