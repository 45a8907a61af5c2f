// The calculation options: correction factors, HCO3 and Al computed from H3O+, HCO3 balancing,
// the concentration factor, the precipitation correction and the ion cell layout.

#include <gtest/gtest.h>

#include <functional>

#include "calculation_pass_fixture.h"
#include "chemistry/precipitation_correction.h"
#include "workspace/cell_text.h"

namespace quelvane {
namespace {

// 40.08 mg/L of Ca is 1 mmol, or 2 meq. sans_h keeps the cation sum to Ca alone, so it reads
// exactly 2. The factor list has no effect until exclusive selects it.
TEST(CalculationOptions, CorrectionFactorMultipliesTheColumnOnlyWhileTicked) {
    PassBench bench;
    bench.options.sans_h = true;
    bench.options.correction_factors = {{"Ca", 2.0}};
    const int r = bench.add_row({{"Ca", "40.08"}, {"Cl", "70.906"}});
    bench.run();
    EXPECT_EQ(bench.at("Cations[meq]", r), fixed_text(5, 5, 2.0));
    // With correction_factors selected, Ca counts 2 meq x 2.0 = 4 meq. The first field of the Ca
    // cell is left as typed.
    bench.options.exclusive = ExclusiveOption::correction_factors;
    bench.run();
    EXPECT_EQ(bench.at("Cations[meq]", r), fixed_text(5, 5, 4.0));
    EXPECT_EQ(field(bench.at("Ca", r), 1), "40.08");  // the typed value stays
}

TEST(CalculationOptions, Hco3AndAlFromH3o) {
    struct Case {
        Hco3Option hco3;
        // 61.0171 and 19.02322 are the molar masses of HCO3 and H3O+. equals_h therefore writes
        // one mmol of HCO3 per mmol of H3O+, expressed in mg/L.
        double hco3_per_h3o;  // HCO3 mg/L per H3O+ mg/L, 0: written "0"
    };
    const Case cases[] = {{Hco3Option::equals_h, 61.0171 / 19.02322}, {Hco3Option::zero, 0}};
    for (const auto& c : cases) {
        PassBench bench;
        bench.options.exclusive = ExclusiveOption::hco3;
        bench.options.hco3 = c.hco3;
        const int r = bench.add_row({{"pH", "5"}, {"Ca", "4"}, {"HCO3", "12"}});
        bench.run();
        const double h3o = to_number(bench.at("H3O+", r));
        // The tolerance is 1e-9 absolute plus 1e-12 relative to the H3O+ value read back from its
        // cell.
        EXPECT_NEAR(to_number(bench.at("HCO3", r)), c.hco3_per_h3o * h3o, 1e-9 + 1e-12 * h3o);
    }
    // Both Al choices share one bench, each adding its own pH 4 row, and only that new row is
    // checked. equals_h gives one mol of Al (26.9815 g) per mol of H3O+, and four_h gives four.
    PassBench bench;
    bench.options.exclusive = ExclusiveOption::al;
    for (const auto& [option, factor] : {std::pair{AlOption::equals_h, 1.0}, std::pair{AlOption::four_h, 4.0}}) {
        bench.options.al = option;
        const int r = bench.add_row({{"pH", "4"}, {"Ca", "4"}});
        bench.run();
        EXPECT_NEAR(to_number(bench.at("Al", r)), 26.9815 / 19.02322 * factor * to_number(bench.at("H3O+", r)), 1e-9);
    }
}

TEST(CalculationOptions, Hco3ThatBalancesRunsThePassTwiceInEitherHMode) {
    // Balancing is checked with H3O+ and OH- both in and out of the balance. The typed 61 mg/L (1
    // meq) of HCO3 must be replaced in both modes.
    for (const bool sans_h : {false, true}) {
        SCOPED_TRACE(sans_h ? "sans H+" : "avec H+");
        PassBench bench;
        bench.options.sans_h = sans_h;
        bench.options.exclusive = ExclusiveOption::hco3;
        bench.options.hco3 = Hco3Option::balancing;
        const int r = bench.add_row({{"pH", "7"}, {"Ca", "80.16"}, {"Cl", "70.906"}, {"HCO3", "61"}});
        bench.run();
        // 4 meq of Ca against 2 of Cl: about 2 meq of HCO3 (122 mg/L), H3O+ and OH- nearly cancel.
        EXPECT_EQ(field(bench.at("HCO3", r), 1), "122");
        // The computed HCO3 closes the 2 meq gap, so the rounded balance shows zero.
        EXPECT_EQ(bench.at("Balance", r), "+0%");
    }
}

TEST(CalculationOptions, ConcentrationFactorAgainstTheSmallestConcentration) {
    PassBench bench;
    bench.options.concentration_factor = true;
    const int low = bench.add_row({{"Ca", "40.08"}, {"SiO2", "6"}});
    const int high = bench.add_row({{"Ca", "100.2"}, {"SiO2", "18"}});
    const int none = bench.add_row({{"Na", "10"}});
    const auto summary = bench.run();
    EXPECT_EQ(field(bench.at("Ca", low), 5), "1.00");
    EXPECT_EQ(field(bench.at("Ca", high), 5), "2.50");
    EXPECT_EQ(field(bench.at("Ca", none), 5), "0.00");
    EXPECT_EQ(field(bench.at("SiO2", high), 5), "3.00");
    // The bench's catalogue reads message n as "m" followed by n, so this is message 968 and then
    // message 966, in that order.
    EXPECT_EQ(summary.status_lines, (std::vector<std::string>{"m968", "m966"}));
}

// Running the pass again on its own output changes nothing, whatever the options: no field is
// appended twice, no value drifts, no empty cell gains one.
TEST(CalculationOptions, ASecondPassGivesTheSameTable) {
    // Each case starts a fresh bench, and set changes its options before any row is added.
    struct Case {
        const char* name;
        std::function<void(CalculationOptions&)> set;
    };
    // hco3 and al build setters that select the exclusive option together with its choice.
    const auto hco3 = [](Hco3Option option) {
        return [option](CalculationOptions& o) {
            o.exclusive = ExclusiveOption::hco3;
            o.hco3 = option;
        };
    };
    const auto al = [](AlOption option) {
        return [option](CalculationOptions& o) {
            o.exclusive = ExclusiveOption::al;
            o.al = option;
        };
    };
    const Case cases[] = {
        {"defaults", [](CalculationOptions&) {}},
        {"sans H+", [](CalculationOptions& o) { o.sans_h = true; }},
        {"Davies, Tc 20", [](CalculationOptions& o) { o.model = ActivityModel::davies; o.tc_text = "20"; }},
        {"Debye-Hückel simple", [](CalculationOptions& o) { o.model = ActivityModel::dh_simple; }},
        {"Debye-Hückel", [](CalculationOptions& o) { o.model = ActivityModel::dh; }},
        {"Güntelberg", [](CalculationOptions& o) { o.model = ActivityModel::guntelberg; }},
        {"correction factors",
         [](CalculationOptions& o) {
             o.exclusive = ExclusiveOption::correction_factors;
             o.correction_factors = {{"Ca", 1.5}, {"SiO2", 2.0}};
         }},
        {"HCO3 = H+", hco3(Hco3Option::equals_h)},
        {"HCO3 = ka1 x CO2 / H+", hco3(Hco3Option::ka1_co2_over_h)},
        {"HCO3 = 0", hco3(Hco3Option::zero)},
        {"HCO3 balancing", hco3(Hco3Option::balancing)},
        {"Al 3+ = H+", al(AlOption::equals_h)},
        {"Al 3+ = 4 H+", al(AlOption::four_h)},
        {"Al 3+ = 0", al(AlOption::zero)},
        {"precipitation correction",
         [](CalculationOptions& o) {
             o.exclusive = ExclusiveOption::precipitation;
             o.precipitation.reassign_groups = true;
             o.precipitation.groups_2_and_3 = true;
         }},
        {"TDS sans SiO2", [](CalculationOptions& o) { o.tds_sans_sio2 = true; }},
        {"concentration factor", [](CalculationOptions& o) { o.concentration_factor = true; }},
        {"everything at once",
         [](CalculationOptions& o) {
             o.tds_sans_sio2 = true;
             o.concentration_factor = true;
             o.exclusive = ExclusiveOption::precipitation;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PassBench bench;
        c.set(bench.options);
        // The first row carries temperature, conductivity, redox, isotope, CO2 and TAC inputs
        // besides the major ions.
        bench.add_row({{"T°C", "12"}, {"pH", "7.4"}, {"c25°C", "540"}, {"Ca", "98"}, {"Mg", "6.5"}, {"Na", "4.8"},
                       {"K", "1.1"}, {"HCO3", "305"}, {"Cl", "8.5"}, {"SO4", "12"}, {"NO3", "9.5"}, {"SiO2", "6.2"},
                       {"CO2", "20"}, {"eH", "200"}, {"3H", "4.05"}, {"13C", "-12.5"}, {"TAC", "5"}});
        bench.add_row({{"pH", "4.2"}, {"c25Lab", "90"}, {"Ca", "3"}, {"Na", "5.5"}, {"Cl", "9"}, {"SO4", "20"},
                       {"Al", "0.4"}});  // no silica, no bicarbonate, no measured conductivity
        // A row with Na alone checks that cells the pass leaves empty are still empty after the
        // second run.
        bench.add_row({{"Na", "10"}});
        bench.run();
        // once is a copy taken between the two runs, so it cannot change when the table is
        // rewritten.
        const Grid once = bench.table.grid();
        bench.run();
        const Grid& twice = bench.table.grid();
        // Row 0 holds the headings: it is skipped in the comparison and used to name the failing
        // column.
        for (int r = 1; r <= bench.table.analysis_count(); ++r) {
            for (int col = 0; col < once.column_count(); ++col) {
                EXPECT_EQ(twice.cell(col, r), once.cell(col, r)) << once.cell(col, 0) << " row " << r;
            }
        }
    }
}

// The typed 40.08 is preceded by two spaces, which puts its point at the fourth character, and is
// padded to 13 characters. The later fields start with " | " at index 13.
TEST(CalculationOptions, IonCellsLineUpTheirFirstField) {
    PassBench bench;
    bench.options.sans_h = true;
    const int r = bench.add_row({{"Ca", "40.08"}, {"Cl", "70.906"}});
    // The decimal point of the value stands at the fourth character, whether the cell held only
    // the value as typed or the fields of an earlier pass.
    bench.run();
    EXPECT_EQ(bench.at("Ca", r).substr(0, 14), "  40.08" + std::string(7, ' '));
    EXPECT_EQ(bench.at("Ca", r).substr(13, 11), " | 2.00000 ");
    // The second run reads the value back from the first field of the composed cell and writes the
    // same layout, without adding fields.
    bench.run();
    EXPECT_EQ(bench.at("Ca", r).substr(0, 14), "  40.08" + std::string(7, ' '));
    EXPECT_EQ(field(bench.at("Ca", r), 1), "40.08");
}

// For 20000 standard deviates, the standard error of the mean is about 0.007 and that of the mean
// square about 0.01. The bounds of 0.03 and 0.05 are therefore a few standard errors wide.
TEST(NormalSource, SeededDeviatesRepeatAndLookNormal) {
    NormalSource a(42), b(42);
    double sum = 0, squares = 0;
    const int n = 20000;
    for (int k = 0; k < n; ++k) {
        const double x = a.next(0, 1);
        EXPECT_EQ(x, b.next(0, 1));
        sum += x;
        squares += x * x;
    }
    EXPECT_NEAR(sum / n, 0, 0.03);
    EXPECT_NEAR(squares / n, 1, 0.05);
}

TEST(PrecipitationCorrection, ClassesWrittenToGroupsAndRepeatableResults) {
    // make builds two identical benches with seed 7, so that the randomised proposals of the two
    // runs can be compared cell by cell.
    auto make = [] {
        auto bench = std::make_unique<PassBench>();
        bench->options.sans_h = true;
        bench->options.exclusive = ExclusiveOption::precipitation;
        bench->options.precipitation.reassign_groups = true;
        bench->options.precipitation.seed = 7;
        // Mass 425.6 mg/L against 0.85 x 500 = 425: within the limit (class 1).
        bench->add_row({{"c25°C", "500"}, {"Ca", "100"}, {"Mg", "10"}, {"Na", "20.6"}, {"HCO3", "295"}});
        // Far below 0.85 x EC (class 2), balance off by 10 %: HCO3 is raised.
        bench->add_row({{"c25°C", "900"}, {"Ca", "100"}, {"Mg", "10"}, {"HCO3", "250"}, {"Cl", "20"}});
        bench->add_row({{"c25Lab", "500"}, {"Ca", "100"}, {"HCO3", "300"}});                 // class 4
        bench->add_row({{"Ca", "100"}, {"Mg", "10"}, {"Na", "5"}, {"HCO3", "300"}});         // class 5
        bench->add_row({{"Ca", "100"}, {"HCO3", "300"}});                                    // class 6
        bench->add_row({{"c25°C", "500"}, {"Na", "100"}, {"Cl", "150"}});                    // class 9
        return bench;
    };
    auto first = make(), second = make();
    const auto summary = first->run();
    second->run();
    // groups lists the expected class of each row, in the order the rows were added.
    const char* groups[] = {"1", "2", "4", "5", "6", "9"};
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(first->at("Groupe", r), groups[r - 1]) << r;
        for (const char* heading : {"BCa_ca", "BCa_bic", "BCa_tds"}) {
            EXPECT_EQ(first->at(heading, r), second->at(heading, r)) << heading << " row " << r;
        }
    }
    // A class 1 row needs no correction, so its proposals equal the analysis: Ca 100, HCO3 295,
    // and the first field of its own TDS cell.
    EXPECT_EQ(first->at("BCa_ca", 1), "100");
    EXPECT_EQ(first->at("BCa_bic", 1), "295");
    EXPECT_EQ(first->at("BCa_tds", 1), field(first->at("TDS", 1), 1));
    // Class 2: Ca(HCO3)2 added back up to the target TDS, so both proposed values exceed the analysis.
    EXPECT_GT(to_number(first->at("BCa_ca", 2)), 100);
    EXPECT_GT(to_number(first->at("BCa_bic", 2)), 250);
    // The target is 0.85 x 900 = 765 mg/L. The margin of 40 allows for the seeded random draw.
    EXPECT_NEAR(to_number(first->at("BCa_tds", 2)), 900 * 0.85, 40);
    // The Na-Cl water is not a calcium bicarbonate one: noted in "BCa_tds" and once in the status.
    EXPECT_EQ(first->at("BCa_tds", 6), " | m970");
    EXPECT_EQ(summary.status_lines, (std::vector<std::string>{"m967", "m968", "m966"}));
    ASSERT_EQ(summary.group_legends.size(), 9u);
    // group_legends holds nine entries, and index 1 is the legend of group 2.
    EXPECT_EQ(summary.group_legends[1], "2-ca bic cter : TDS < de 20  BCa_..");
}

}  // namespace
}  // namespace quelvane
