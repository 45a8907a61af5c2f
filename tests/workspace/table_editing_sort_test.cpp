/*
 * Checks that sort_rows reorders whole rows of a table made by table_of_names. Each name records
 * its starting place, so the final "Nom" column shows both the order and whether equal keys kept
 * it. The cases cover numeric, text and date keys in both directions, and days_since_1900 on its
 * own. They also cover the two failures: an unreadable date, or a Progress that asks to stop,
 * leaves the rows untouched and reports why.
 */
#include <gtest/gtest.h>

#include "groups_test_support.h"
#include "workspace/table_editing_sort.h"

namespace quelvane {
namespace {

using testing::column_cells;
using testing::table_of_names;
using Cells = std::vector<std::string>;

// A Progress whose abort_requested answers false `calls` times and true after that.
struct StopAfter : Progress {
    explicit StopAfter(int calls) : left(calls) {}
    void show(std::string_view) override {}
    // The count is compared before it is decremented, so StopAfter(0) aborts at the first check
    // and StopAfter(2) answers false, false, true.
    bool abort_requested() override { return left-- <= 0; }
    int left;
};

// Names carry the original order so that stability shows.
TEST(SortRows, NumbersTextsAndDatesBothWays) {
    struct Case {
        const char* heading;
        Cells values;
        SortKey key;
        bool ascending;
        Cells names;  // the order of the rows afterwards
    };
    // In the first case the empty cell comes first, then "<1", then 2, then both 10s as r1 before
    // r4. The descending case keeps r1 before r4 too, so equal keys keep their order both ways.
    // The text key compares characters, putting "10" before "2" before "<1". The date case reads
    // day before month, and on the text key "B" sorts after "a" going down.
    const std::vector<Case> cases = {
        {"Ca", {"10", "", "2", "10", "<1"}, SortKey::nombre, true, {"r2", "r5", "r3", "r1", "r4"}},
        {"Ca", {"10", "", "2", "10", "<1"}, SortKey::nombre, false, {"r1", "r4", "r3", "r5", "r2"}},
        {"Ca", {"10", "", "2", "10", "<1"}, SortKey::texte, true, {"r2", "r1", "r4", "r3", "r5"}},
        {"Date", {"02/01/1999", "1/2/1998", "2/1/1999", "31/12/1998", "1998-03-01"}, SortKey::nombre, true,
         {"r2", "r5", "r4", "r1", "r3"}},
        {"Date", {"b", "a", "B", "a", "c"}, SortKey::texte, false, {"r5", "r1", "r2", "r4", "r3"}},
    };
    for (const auto& c : cases) {
        AnalysisTable table = table_of_names({"r1", "r2", "r3", "r4", "r5"});
        const int column = table.column_of(c.heading);
        for (int r = 1; r <= 5; ++r) table.set_cell(column, r, c.values[static_cast<std::size_t>(r - 1)]);
        ASSERT_TRUE(sort_rows(table, column, c.key, c.ascending).sorted);
        EXPECT_EQ(column_cells(table, "Nom"), c.names) << c.heading << (c.ascending ? " up" : " down");
        // Column 0 is expected to hold the digits of the row's original name, so this match shows
        // the other cells moved with the name.
        EXPECT_EQ("r" + std::string(table.cell(0, 1)), c.names[0]) << "whole rows move";
    }
}

// The gap sort of old reordered equal keys (2a 2b 2c 1 gave 1 2a 2c 2b); equal keys stay in order.
TEST(SortRows, EqualKeysKeepTheirOrder) {
    AnalysisTable table = table_of_names({"2a", "2b", "2c", "1"});
    const int ca = table.column_of("Ca");
    // Rows 1 to 3 hold "2" and row 4 holds "1". An ascending stable sort gives 1, 2a, 2b, 2c.
    for (int r = 1; r <= 4; ++r) table.set_cell(ca, r, r == 4 ? "1" : "2");
    ASSERT_TRUE(sort_rows(table, ca, SortKey::nombre, true).sorted);
    EXPECT_EQ(column_cells(table, "Nom"), (Cells{"1", "2a", "2b", "2c"}));
}

TEST(SortRows, UnreadableDateOrStopLeavesTheTableAsItWas) {
    AnalysisTable table = table_of_names({"b", "a"});
    const int date = table.column_of("Date");
    table.set_cell(date, 1, "1/1/2000");
    table.set_cell(date, 2, "hier");
    const SortOutcome outcome = sort_rows(table, date, SortKey::nombre, true);
    EXPECT_FALSE(outcome.sorted);
    EXPECT_EQ(outcome.bad_date_row, 2);
    EXPECT_EQ(outcome.bad_date, "hier");
    EXPECT_EQ(column_cells(table, "Nom"), (Cells{"b", "a"}));

    // The stop comes before any work, so even a text sort, which has no dates to reject, reports
    // stopped with the rows unchanged.
    StopAfter stop(0);
    const SortOutcome stopped = sort_rows(table, table.column_of("Nom"), SortKey::texte, true, &stop);
    EXPECT_FALSE(stopped.sorted);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(column_cells(table, "Nom"), (Cells{"b", "a"}));
}

TEST(DateKeys, FormatsAndRejects) {
    // Day 0 is 1 January 1900, and 1 March is 31 + 28 = 59, so 1900 counts as a common year.
    EXPECT_EQ(days_since_1900("1/1/1900"), 0);
    EXPECT_EQ(days_since_1900("01/03/1900"), 59);
    EXPECT_EQ(days_since_1900("1960-12-01"), days_since_1900("1/12/1960"));
    // A two-digit year 01 is read as 2001.
    EXPECT_EQ(days_since_1900("1/1/01"), days_since_1900("1/1/2001"));
    for (const char* bad : {"", "29/02/1999", "32/1/2000", "1/13/2000", "1/2", "a/b/c"})
        EXPECT_EQ(days_since_1900(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace quelvane
