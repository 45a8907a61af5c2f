// The analysis table as tab-separated text, as quelvane-cli reads and writes it.

#include <gtest/gtest.h>

#include "table_lines.h"
#include "workspace/analysis_table.h"
#include "workspace/table_text.h"

namespace quelvane {
namespace {

TEST(TableText, ReadsKnownAndCreatesMissingColumns) {
    AnalysisTable table;
    const int standard = table.column_count();
    // The empty line and the blank-only line are skipped, so only two analyses are read. "Source
    // B" has no cells for Ma colonne or pH, which stay empty.
    ASSERT_EQ(read_table_text({"Nom\tCa\tMa colonne\tpH", "", "Source A\t40\tx\t7.2", "Source B\t12", "  "}, table), "");
    EXPECT_EQ(table.analysis_count(), 2);
    EXPECT_EQ(table.cell(table.column_of("Ca"), 1), "40");
    EXPECT_EQ(table.cell(table.column_of("pH"), 1), "7.2");
    EXPECT_EQ(table.cell(table.column_of("Ma colonne"), 1), "x");
    EXPECT_EQ(table.cell(table.column_of("pH"), 2), "");
    // Nom, Ca and pH are standard columns, so only "Ma colonne" is added.
    EXPECT_EQ(table.column_count(), standard + 1);
    EXPECT_FALSE(table.create_missing_columns());  // the table's own mode is left as it was
}

TEST(TableText, RyznarAndTritiumAgeCellsKeepTheirInnerTabsBothWays) {
    AnalysisTable table;
    const int ryznar = table.column_of(ryznar_heading());
    const int age = table.column_of("age3H");
    table.set_analysis_count(4);
    table.set_cell(0, 1, "1");
    // A Ryznar cell carries four fields separated by tabs. In the text they spread over the four
    // headings checked below, and reading joins them back into one cell.
    table.set_cell(ryznar, 1, "  7.03  \tLégèrement corrosive  \t  0.16  \teau incrustante");
    table.set_cell(table.column_of("FI"), 1, "8.49");
    table.set_cell(0, 2, "2");
    table.set_cell(table.column_of("FI"), 2, "0.66");
    // The rows cover Ryznar only, age only, both and neither, so the round trip is checked with
    // each kind of cell alone, together and absent.
    table.set_cell(age, 2, "  12.3 \t   17.8");  // an age without Ryznar cell
    table.set_cell(age, 3, "  45.1 \t  102.0");  // both
    table.set_cell(ryznar, 3, "  6.20  \tEquilibre  \t  0.50  \teau incrustante");
    table.set_cell(table.column_of("FI"), 3, "1.2");
    table.set_cell(table.column_of("FI"), 4, "2.5");  // neither
    const auto lines = table_text_lines(table);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0].find("\tRyznar\tR-tendance\tLangelier\tL-tendance\t"), std::string::npos);

    AnalysisTable back;
    ASSERT_EQ(read_table_text(lines, back), "");
    // The same column count shows that the inner tab fields created no extra columns on reading.
    EXPECT_EQ(back.column_count(), table.column_count());
    for (int r = 1; r <= 4; ++r) {
        for (int c = 0; c < table.column_count(); ++c) EXPECT_EQ(back.cell(c, r), table.cell(c, r)) << c << " " << r;
    }
}

TEST(TableText, RefusesEmptyInputAndTooManyAnalysesWithoutChangingTheTable) {
    AnalysisTable table;
    table.set_analysis_count(1);
    table.set_cell(0, 1, "kept");
    EXPECT_NE(read_table_text({}, table), "");
    EXPECT_NE(read_table_text({"", "  "}, table), "");
    std::vector<std::string> lines = {"n\tCa"};
    // k runs from 0 to max_analyses inclusive, which is one analysis more than allowed.
    for (int k = 0; k <= max_analyses; ++k) lines.push_back(std::to_string(k) + "\t1");
    EXPECT_NE(read_table_text(lines, table), "");
    // Each refusal leaves the earlier single analysis and its cell as they were.
    EXPECT_EQ(table.analysis_count(), 1);
    EXPECT_EQ(table.cell(0, 1), "kept");
}

}  // namespace
}  // namespace quelvane
