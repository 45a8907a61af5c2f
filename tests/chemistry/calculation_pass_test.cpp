// The calculation pass over whole rows: balance, TDS, conductivity, the H+ modes, options, progress
// and the stop request.

#include <gtest/gtest.h>

#include "calculation_pass_fixture.h"
#include "workspace/cell_text.h"

namespace quelvane {
namespace {

TEST(CalculationPass, SimpleRowWithoutHGivesBalanceTdsAndDryResidue) {
    PassBench bench;
    bench.options.sans_h = true;
    const int r = bench.add_row({{"Ca", "40.08"}, {"Cl", "35.453"}, {"HCO3", "61.0171"}});
    bench.run();
    EXPECT_EQ(bench.at("Cations[meq]", r), fixed_text(5, 5, 2.0));
    EXPECT_EQ(bench.at("Anions[meq]", r), fixed_text(5, 5, 2.0));
    EXPECT_EQ(bench.at("Balance", r), "+0%");
    EXPECT_EQ(bench.at("TDS", r), "    137      |   106");
    EXPECT_EQ(field(bench.at("H3O+", r), 1), "0");
    EXPECT_EQ(to_number(bench.at("H3O+", r)), 0.0);
}

// The pass keeps texts and constants from row to row to go faster (the γ texts of a row, the
// constants of recent temperatures): each row must still be written as a pass over it alone
// writes it, whatever the rows before it were.
TEST(CalculationPass, EachRowIsWrittenAsIfItWereAlone) {
    using Cells = std::initializer_list<std::pair<const char*, std::string>>;
    const Cells waters[] = {
        {{"T°C", "12"}, {"pH", "7.4"}, {"c25°C", "540"}, {"Ca", "98"}, {"Mg", "6.5"}, {"Na", "4.8"}, {"K", "1.1"},
         {"HCO3", "305"}, {"Cl", "8.5"}, {"SO4", "12"}, {"NO3", "9.5"}, {"SiO2", "6.2"}},
        {{"T°C", "48"}, {"pH", "7.9"}, {"c25°C", "1450"}, {"Ca", "12"}, {"Na", "320"}, {"K", "14"}, {"HCO3", "690"},
         {"Cl", "75"}, {"SO4", "48"}, {"SiO2", "65"}},
        {{"pH", "4.2"}, {"Ca", "3"}, {"Na", "5.5"}, {"Cl", "9"}, {"SO4", "20"}, {"Al", "0.4"}},
        {{"T°C", "12"}, {"pH", "7.4"}, {"Ca", "580"}, {"Mg", "95"}, {"SO4", "1580"}, {"HCO3", "260"}},
    };
    PassBench all;
    for (const auto& water : waters) all.add_row(water);
    all.run();
    for (int k = 0; k < static_cast<int>(std::size(waters)); ++k) {
        PassBench alone;
        alone.add_row(waters[k]);
        alone.run();
        for (int col = 1; col < alone.table.column_count(); ++col) {
            EXPECT_EQ(all.table.cell(col, k + 1), alone.table.cell(col, 1)) << alone.table.cell(col, 0) << ", water " << k;
        }
    }
}

}  // namespace
}  // namespace quelvane
