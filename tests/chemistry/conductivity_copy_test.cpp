// The conductivity copy panel: confirmation, "que si vide" and "dans tous les cas".

#include <gtest/gtest.h>

#include "calculation_pass_fixture.h"
#include "chemistry/conductivity_copy.h"

namespace quelvane {
namespace {

// Row 2 already holds 61 in c25Lab, and row 3 has a blank c25Lab under an empty cCALC.
TEST(ConductivityCopy, OnlyIntoEmptyCellsOrEverywhereAfterConfirmation) {
    PassBench bench;
    bench.add_row({{"cCALC", "    516"}, {"c25Lab", ""}});
    bench.add_row({{"cCALC", "     59"}, {"c25Lab", "61"}});
    bench.add_row({{"cCALC", ""}, {"c25Lab", " "}});

    // An 'N' answer to the confirmation makes the call return -1 and write nothing.
    bench.dialogs.answers = {'N'};
    EXPECT_EQ(copie_conductivite(bench.table, ConductivityCopy::ccalc_to_c25lab, true, bench.dialogs, bench.messages), -1);
    EXPECT_EQ(bench.at("c25Lab", 1), "");

    bench.dialogs.answers = {'O'};
    // With the fourth argument true only empty targets change: row 2 keeps its 61, row 1 gets "
    // 516" with its leading blanks, and 2 rows are counted.
    EXPECT_EQ(copie_conductivite(bench.table, ConductivityCopy::ccalc_to_c25lab, true, bench.dialogs, bench.messages), 2);
    EXPECT_EQ(bench.at("c25Lab", 1), "    516");
    EXPECT_EQ(bench.at("c25Lab", 2), "61");
    EXPECT_EQ(bench.dialogs.asked.back().text, "m1036 cCALC    => c25Lab  +  m448  ?");
    EXPECT_EQ(bench.dialogs.messages.back(), "2 m1037 3 m647");

    bench.dialogs.answers = {'O'};
    // With false every row is copied whether its target is filled or not, so 3 rows are counted
    // and row 2's 61 reaches c25°C.
    EXPECT_EQ(copie_conductivite(bench.table, ConductivityCopy::c25lab_to_c25, false, bench.dialogs, bench.messages), 3);
    EXPECT_EQ(bench.at("c25°C", 2), "61");
    EXPECT_EQ(bench.dialogs.asked.back().text, "m1036 c25Lab   => c25°C  +  m449  ?");
}

}  // namespace
}  // namespace quelvane
