/*
 * Tests the group summaries on a five-row table. Group membership comes from the Groupe column and
 * legends from the group table. The checks cover summaries over all samples, summaries per group,
 * extraction of one column with the groups side by side, and the column choices offered for
 * extraction. Results are tab-separated text lines with French captions.
 */
#include "statistics/group_summary.h"

#include <gtest/gtest.h>

#include "table_rows.h"
#include "workspace/groups.h"

namespace quelvane {
namespace {

// Two groups: 1 "Sources" (rows 1, 2), 2 without legend (rows 3, 4); row 5 in no group.
struct Summaries : testing::Test {
    // " 1 " counts as group 1 and "-8,0" reads with a comma. "n.a." is no number, and Ca "40 | 2"
    // gives 40 unless meq are asked for.
    AnalysisTable table = table_of({"Groupe", "TDS", "18O", "Ca"}, {{"1", "100", "-7.5", "40 | 2"},
                                                                   {" 1 ", "200", "-6.5", "60"},
                                                                   {"2", "", "-8,0", "0"},
                                                                   {"2", "n.a.", "-9.0", "0 | 0"},
                                                                   {"", "300", "", "10"}});
    Grid groups = make_group_table();
    std::vector<int> columns{table.column_of("TDS"), table.column_of("18O"), table.column_of("Ca")};
    // Only group 1 gets a legend, so group 2 is named "Groupe-2" in the per-group lines.
    Summaries() { set_group_legend(groups, 1, "Sources"); }
};

TEST_F(Summaries, AllSamplesMinimumAndMaximumOfNegativeColumnsAreTheirOwn) {
    EXPECT_EQ(summary_all_samples(table, columns, SummaryStatistic::min_max, {}, "camp.qvl"),
              (std::vector<std::string>{
                  "   MIN-MAX pour l'ensemble des échantillons de camp.qvl",
                  "",
                  "5\téchantillons",
                  "\tTDS\t\t\t18O\t\t\tCa",
                  // "n.a." and empty cells are left out; the maximum of -9 .. -6.5 is -6.5.
                  "\t100.00\t-\t300.00\t  -9.00\t-\t  -6.50\t  0.00\t-\t60.00",
              }));
}

TEST_F(Summaries, PerGroupMeanAndDeviationShowAZeroMean) {
    // Group 1's TDS gives a mean of 150 and a deviation of 50 from 100 and 200. That is the
    // population deviation, as 18O (-7.5, -6.5) gives 0.5 and Ca (40, 60) gives 10.
    EXPECT_EQ(summary_per_group(table, groups, columns, SummaryStatistic::mean_sd, {true, 4, 1}, "camp.qvl"),
              (std::vector<std::string>{
                  "   Moyenne-écart type par Groupe     camp.qvl",
                  "   n°\tLégende      \tnb\tTDS\t\t\t18O\t\t\tCa",
                  "1     \tSources\t2\t150.0\t-\t50.0 \t  -7.0\t-\t  0.5 \t50.0\t-\t10.0 ",
                  // Group 2 has no TDS value; its mean Ca is 0, shown as such.
                  "2     \tGroupe-2\t2\t_\t-\t_ \t  -8.5\t-\t  0.5 \t  0.0\t-\t  0.0 ",
              }));
    // The general format when the precision is off, in this scope too.
    const auto general = summary_per_group(table, groups, {table.column_of("Ca")}, SummaryStatistic::min_max,
                                           {false, 5, 2}, "");
    // With precision off, 40 and 60 are written without decimals.
    EXPECT_EQ(general[2], "1     \tSources\t2\t40\t-\t60 ");
}

TEST_F(Summaries, ExtractionSetsTheGroupsWithALegendSideBySide) {
    set_group_legend(groups, 2, "Puits");
    // Only groups with a legend get a column: here groups 1 and 2, one column each.
    const auto lines = extract_by_group(table, groups, table.column_of("TDS"), 1, {true, 5, 2});
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{
                          "1      \t2     ",
                          "Sources \tPuits",
                          "100.00 \t",
                          "200.00 \t ",  // "n.a." is no number: a single blank
                          " \t",
                          " \t",
                          " \t",  // largest group (2) + 5 lines, then only lines with something in
                      }));
    // Value kind 2 takes the meq field. Row 1 "40 | 2" gives 2, row 4 "0 | 0" gives 0, and cells
    // without a meq field stay blank.
    const auto meq = extract_by_group(table, groups, table.column_of("Ca"), 2, {false, 5, 2});
    ASSERT_TRUE(meq);
    EXPECT_EQ((*meq)[2], "2 \t");
    EXPECT_EQ((*meq)[3], " \t0");

    set_group_legend(groups, 1, " ");
    set_group_legend(groups, 2, "");
    // A blank legend counts as none. Without any legend there is nothing to extract, and the
    // result is empty.
    EXPECT_FALSE(extract_by_group(table, groups, table.column_of("TDS"), 1, {}));
}

TEST_F(Summaries, ExtractionOffersIdentityColumnsThenTheMeasuresAndRefusesDerivedKinds) {
    const auto choices = extraction_column_choices(table);
    EXPECT_EQ(choices[0], "n");
    EXPECT_EQ(choices[3], "T°C");
    EXPECT_EQ(choices[default_extraction_choice], "c25Lab");
    // Value kinds 1 to 5 can be extracted, 6 and 7 cannot.
    for (int kind = 1; kind <= 7; ++kind) EXPECT_EQ(extraction_value_kind_supported(kind), kind <= 5) << kind;
}

}  // namespace
}  // namespace quelvane
