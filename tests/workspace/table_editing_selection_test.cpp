/*
 * Tests SelectionColumns, which handles double clicks, Piper letter keys and whole-column actions
 * on the selection columns of an AnalysisTable. Stiff and Schoeller numbers are mirrored in two
 * OrderRegister objects that the fixture owns and passes in. Flag columns toggle a marker, and
 * column actions ask a question answered from the queued dialog replies. Rows of other columns go
 * to a send callback whose calls the fixture records.
 */
#include <gtest/gtest.h>

#include "groups_test_support.h"
#include "workspace/message_catalogue.h"
#include "workspace/table_editing_selection.h"

namespace quelvane {
namespace {

using testing::column_cells;
using testing::table_of_names;
using Cells = std::vector<std::string>;

struct Fixture {
    // Members initialise in declaration order, so the table, the registers, the dialogs, the
    // messages and sent all exist before selection, which is built from them and declared last.
    explicit Fixture(int rows, std::deque<char> answers = {})
        : table(table_of_names(Cells(static_cast<std::size_t>(rows), "x"))), dialogs(std::move(answers)),
          selection(table, schoeller, stiff, {dialogs, messages, [this](int row, bool interactive) {
                                                  sent.emplace_back(row, interactive);
                                              }}) {}
    int col(const char* heading) const { return table.column_of(heading); }
    AnalysisTable table;
    OrderRegister schoeller = make_schoeller_register();
    OrderRegister stiff = make_stiff_register();
    ScriptedDialogs dialogs;
    MessageCatalogue messages;
    std::vector<std::pair<int, bool>> sent;
    SelectionColumns selection;
};

TEST(SelectionColumns, StiffNumbersStayContiguous) {
    Fixture f(4);
    // Stiff numbers follow click order. Clicking a numbered row frees its number and moves the
    // higher ones down, so 1,2,3 with row 2 cleared becomes 1, empty, 2.
    for (int r : {1, 2, 3}) f.selection.double_click(f.col("Stiff"), r);
    EXPECT_EQ(column_cells(f.table, "Stiff"), (Cells{"1", "2", "3", ""}));
    f.selection.double_click(f.col("Stiff"), 2);
    EXPECT_EQ(column_cells(f.table, "Stiff"), (Cells{"1", "", "2", ""}));
    EXPECT_EQ(f.stiff.count, 2);
    // Register slot 2 now names row 3 with number "2", and slot 3 is emptied by the shift.
    EXPECT_EQ(f.stiff.entries[2], (OrderSlot{"2", 3}));
    EXPECT_EQ(f.stiff.entries[3], OrderSlot{});
    f.selection.double_click(f.col("Stiff"), 4);
    EXPECT_EQ(column_cells(f.table, "Stiff"), (Cells{"1", "", "2", "3"}));
}

TEST(SelectionColumns, SchoellerTakesTheLowestFreeSlotUpTo25) {
    Fixture f(27);
    // Schoeller numbers are never shifted. Row 4's click frees number 4 and the next row takes it,
    // and the register never holds more than 25.
    for (int r = 1; r <= 25; ++r) f.selection.double_click(f.col("Schoeller"), r);
    f.selection.double_click(f.col("Schoeller"), 26);
    EXPECT_EQ(f.table.cell(f.col("Schoeller"), 26), "") << "a 26th does nothing";
    f.selection.double_click(f.col("Schoeller"), 4);
    EXPECT_EQ(f.table.cell(f.col("Schoeller"), 4), "");
    f.selection.double_click(f.col("Schoeller"), 27);
    EXPECT_EQ(f.table.cell(f.col("Schoeller"), 27), "4") << "the freed slot is the lowest free one";
    EXPECT_EQ(f.schoeller.entries[4].row, 27);
    EXPECT_EQ(f.schoeller.count, 25);
}

TEST(SelectionColumns, FlagsAndPiperLetters) {
    Fixture f(1);
    for (const char* flag : {"XY", "Korjinski", "Phreeq", "Stat"}) {
        EXPECT_TRUE(f.selection.double_click(f.col(flag), 1));
        EXPECT_EQ(f.table.cell(f.col(flag), 1), "oui") << flag;
        f.selection.double_click(f.col(flag), 1);
        // Clearing XY leaves five blanks where the marker was, while the other flags become empty.
        EXPECT_EQ(f.table.cell(f.col(flag), 1), std::string(flag) == "XY" ? "     " : "") << flag;
    }
    EXPECT_FALSE(f.selection.double_click(f.col("Ca"), 1));
    // Piper letters toggle and are kept in a set order: l is taken as L, and C added after it
    // still gives "CL". An unknown letter is refused, and a second C removes it.
    EXPECT_TRUE(f.selection.piper_key(1, 'l'));
    EXPECT_TRUE(f.selection.piper_key(1, 'C'));
    EXPECT_EQ(f.table.cell(f.col("Piper"), 1), "CL");
    EXPECT_FALSE(f.selection.piper_key(1, 'X'));
    EXPECT_TRUE(f.selection.piper_key(1, 'C'));
    EXPECT_EQ(f.table.cell(f.col("Piper"), 1), "L");
}

TEST(SelectionColumns, XyFlagChangesAloneAndTheLabelPositionsStay) {
    // An XY cell can carry label positions after bars. Toggling swaps only the part before the
    // first bar, so the label positions stay.
    const std::string with_labels = "oui | 120 | 340";
    // The queued replies serve the two column actions below: N first, then O.
    Fixture f(2, {'N', 'O'});
    const int xy = f.col("XY");
    f.table.set_cell(xy, 1, with_labels);
    f.table.set_cell(xy, 2, "   |  75 |  80");

    f.selection.double_click(xy, 1);
    EXPECT_EQ(f.table.cell(xy, 1), "      | 120 | 340");
    f.selection.double_click(xy, 1);
    EXPECT_EQ(f.table.cell(xy, 1), with_labels) << "two toggles give the cell back byte for byte";
    f.selection.double_click(xy, 2);
    EXPECT_EQ(f.table.cell(xy, 2), "oui |  75 |  80");

    f.selection.column_action(xy, 1, true);  // no: every flag cleared
    EXPECT_EQ(column_cells(f.table, "XY"), (Cells{" | 120 | 340", " |  75 |  80"}));
    f.selection.column_action(xy, 1, true);  // yes: every flag set
    EXPECT_EQ(column_cells(f.table, "XY"), (Cells{"oui | 120 | 340", "oui |  75 |  80"}));
}

TEST(SelectionColumns, WholeColumnActions) {
    struct Case {
        const char* heading;
        char answer;
        Cells expected;
    };
    const std::vector<Case> cases = {
        {"XY", 'O', {"oui", "oui", "oui"}},
        {"Stat", 'N', {"", "", ""}},
        {"Piper", 'O', {"CLA", "CLA", "CLA"}},
        {"Libellé", 'O', {"1", "2", "3"}},
        {"Libellé", 'N', {"x", "x", "x"}},
        {"n", 'O', {"  1   | 1", "  2   | 2", "  3   | 3"}},
        {"Stiff", 'O', {"", "1", "2"}},
        {"Schoeller", 'O', {"", "1", "2"}},
        {"Korjinski", 'E', {"k", "k", "k"}},
    };
    for (const auto& c : cases) {
        Fixture f(3, {c.answer});
        for (int r = 1; r <= 3; ++r)
            if (std::string(c.heading) != "n" && std::string(c.heading) != "Libellé") f.table.set_cell(f.col(c.heading), r, "k");
        // Numbering starts at the given row 2, so Stiff and Schoeller leave row 1 empty and give 1
        // and 2 below it.
        f.selection.column_action(f.col(c.heading), 2, true);
        EXPECT_EQ(column_cells(f.table, c.heading), c.expected) << c.heading << c.answer;
    }
}

TEST(SelectionColumns, ColumnNumberingFillsOrClearsTheRegisters) {
    Fixture f(3, {'O', 'N', 'O'});
    // O numbers Stiff from row 2, so register slot 1 names row 2. The next reply, N, then empties
    // the register.
    f.selection.column_action(f.col("Stiff"), 2, true);
    EXPECT_EQ(f.stiff.count, 2);
    EXPECT_EQ(f.stiff.entries[1], (OrderSlot{"1", 2}));
    f.selection.column_action(f.col("Stiff"), 1, true);
    EXPECT_EQ(f.stiff.count, 0);

    // One double click fills a Schoeller slot, so the later action can show that the slot stays.
    f.selection.double_click(f.col("Schoeller"), 1);
    ASSERT_EQ(f.schoeller.count, 1);
    f.selection.column_action(f.col("Schoeller"), 1, true);
    EXPECT_EQ(f.schoeller.count, 1) << "numbering the Schoeller column does not touch its register";
}

TEST(SelectionColumns, OtherColumnsSendTheRowToPhreeqcOnTheRightButton) {
    Fixture f(3, {'N'});
    f.selection.column_action(f.col("Ca"), 2, false);
    EXPECT_TRUE(f.sent.empty()) << "middle button: nothing";
    f.selection.column_action(f.col("Ca"), 2, true);
    // The call is recorded as row 2 paired with false.
    EXPECT_EQ(f.sent, (std::vector<std::pair<int, bool>>{{2, false}}));
}

}  // namespace
}  // namespace quelvane
