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

}  // namespace
}  // namespace quelvane
