/*
 * Tests column list files. Their lines are a value kind, a column count, a count of grid lines, a
 * comma-separated heading line, then rows of marks. A list built from a table is written, read
 * back from disk and mapped to table columns. Out-of-range value kinds are clamped, and damaged or
 * missing files are refused with a message.
 */
#include "statistics/column_list_file.h"

#include <gtest/gtest.h>

#include "temp_dir.h"
#include "workspace/analysis_table.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

TEST(ColumnListFile, WritesTheCountsAndTheGridAsCommaTextAndReadsItBack) {
    AnalysisTable table;
    const std::vector<int> chosen{table.column_of("Ca"), table.column_of("pCO2 éq.[atm]"), table.column_of("Nom")};
    // The third argument becomes the value kind, written as the first line.
    ColumnList list = ColumnList::of_table(table, chosen, 2);
    // Ca is already marked. Giving it leading blanks checks that the written mark is trimmed,
    // leaving exactly three unquoted x.
    list.rows[1][static_cast<std::size_t>(table.column_of("Ca"))] = "  x";  // as the grid shows it
    const auto lines = column_list_lines(list);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "2");
    EXPECT_EQ(lines[1], "113");
    // Two grid lines follow: the headings and one line of marks.
    EXPECT_EQ(lines[2], "2");
    EXPECT_EQ(lines[3].rfind("n,Nom,Libellé,Date,Groupe,", 0), 0u);
    EXPECT_NE(lines[3].find(",\"pCO2 éq.[atm]\","), std::string::npos);  // quoted: it holds a blank
    // Unmarked cells are written as quoted empty strings.
    EXPECT_EQ(lines[4].substr(0, 7), "\"\",x,\"\"");
    EXPECT_EQ(std::count(lines[4].begin(), lines[4].end(), 'x'), 3);

    TempDir dir;
    ASSERT_TRUE(write_column_list(dir / "choix.dls", list));
    const auto read = read_column_list(dir / "choix.dls");
    ASSERT_TRUE(read.list) << read.error;
    EXPECT_EQ(read.list->value_kind, 2);
    // Marked headings come back in table order, so Nom comes before Ca.
    EXPECT_EQ(read.list->marked_headings(), (std::vector<std::string>{"Nom", "Ca", "pCO2 éq.[atm]"}));
    auto sorted = chosen;
    std::sort(sorted.begin(), sorted.end());
    // listed_columns gives the table's column numbers in ascending order, whatever order they were
    // chosen in.
    EXPECT_EQ(listed_columns(*read.list, table), sorted);
}

TEST(ColumnListFile, KeepsOnlyMarkedHeadingsTheTableHasAndClampsTheValueKind) {
    const std::vector<std::string> lines{"9", "4", "2", "Ca,Zinc,Mg,Na", " x , x ,,X"};
    const auto read = read_column_list_lines(lines);
    ASSERT_TRUE(read.list) << read.error;
    // A value kind above 7 is clamped to 7, and below 1 it is clamped to 1.
    EXPECT_EQ(read.list->value_kind, 7);
    AnalysisTable table;
    // Marks are trimmed but case-sensitive, and headings the table lacks, such as Zinc, are
    // dropped.
    EXPECT_EQ(listed_columns(*read.list, table), std::vector<int>{table.column_of("Ca")});  // "X" is no mark
    EXPECT_EQ(read_column_list_lines({"-3", "1", "2", "Ca", "x"}).list->value_kind, 1);
}

TEST(ColumnListFile, DamagedListsAreRefusedWithTheReason) {
    // The damaged lists are: no lines, too few lines, a count that is not a number, too few grid
    // lines, a column count no table reaches, and a negative count.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"1", "2"},
        {"un", "2", "2", "a,b", "x"},
        {"1", "2", "5", "a,b", "x"},           // fewer rows than announced
        {"1", "999999999", "2", "a", "x"},     // a count no table reaches
        {"1", "2", "-1"},
    };
    for (const auto& lines : cases) {
        const auto read = read_column_list_lines(lines);
        EXPECT_FALSE(read.list) << lines.size();
        EXPECT_FALSE(read.error.empty());
    }
    TempDir dir;
    const auto missing = read_column_list(dir / "absent.dls");
    EXPECT_FALSE(missing.list);
    // The message for a missing file names it.
    EXPECT_NE(missing.error.find("absent.dls"), std::string::npos);
}

}  // namespace
}  // namespace quelvane
