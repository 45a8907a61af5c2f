/*
 * Tests for GroupChoice, which a Piper, XY or Riverside caller opens on a single sample or on a
 * batch of marked samples. It writes the chosen group into "Groupe" and switches labels in the
 * "Piper" and "XY" columns. The four samples a to d hold groups 1, 2, none and 5, and two style
 * grids made by make_style_grid describe the groups shown. A last test covers
 * toggled_piper_letter.
 */
#include <gtest/gtest.h>

#include <set>

#include "groups_test_support.h"
#include "workspace/groups_choice.h"
#include "workspace/message_catalogue.h"

namespace quelvane {
namespace {

using testing::column_cells;
using testing::table_of_names;
using Cells = std::vector<std::string>;

// Marks exactly the rows in the set.
struct MarkedRows : MarkedSamples {
    explicit MarkedRows(std::set<int> rows) : rows(std::move(rows)) {}
    bool is_marked(int row) const override { return rows.count(row) > 0; }
    std::set<int> rows;
};

struct Fixture {
    Fixture() : table(table_of_names({"a", "b", "c", "d"})), choice(table, dialogs, messages) {
        const Cells groups = {"1", "2", "", "5"};
        // Samples a to d are rows 1 to 4, with groups 1, 2, none and 5.
        for (int r = 1; r <= 4; ++r) table.set_cell(table.column_of("Groupe"), r, groups[static_cast<std::size_t>(r - 1)]);
    }
    AnalysisTable table;
    ScriptedDialogs dialogs;
    MessageCatalogue messages;
    GroupChoice choice;
    Grid piper_grid = make_style_grid();
    Grid xy_grid = make_style_grid();
};

TEST(GroupChoice, SingleModeSelectsTheSampleGroupAndAssigns) {
    Fixture f;
    // Sample 4 is "d" in group 5, so style row 5 is selected. Picking row 9 and choosing writes
    // group 9 and reports one change.
    f.choice.open({GroupCaller::piper, 4, 'C', &f.piper_grid, &f.xy_grid, nullptr});
    EXPECT_EQ(f.choice.selected_row(), 5);
    EXPECT_EQ(f.choice.name_text(), "d");
    EXPECT_EQ(f.choice.current_group_text(), "5");
    f.choice.select_row(9);
    EXPECT_EQ(f.choice.choose(), 1);
    EXPECT_EQ(column_cells(f.table, "Groupe"), (Cells{"1", "2", "", "9"}));

    f.choice.open({GroupCaller::piper, 3, 'C', &f.piper_grid, &f.xy_grid, nullptr});
    EXPECT_EQ(f.choice.selected_row(), 1) << "a sample without a group selects row 1";
}

// Batch mode: marked samples in a group that exists and is shown take the chosen group; samples
// without a group, unmarked ones and those of hidden groups keep theirs.
TEST(GroupChoice, BatchModeAssignsMarkedSamplesOfShownGroups) {
    Fixture f;
    // Blanking row 2 of "Affiche" hides group 2 in the caller's grid.
    f.piper_grid.set_cell(f.piper_grid.find_column("Affiche"), 2, "");  // group 2 hidden in the caller
    const auto marked = std::make_shared<const MarkedRows>(std::set<int>{1, 2, 3});
    // Sample 0 with a marked set opens in batch mode, where the number field shows message 549
    // rather than a sample number.
    f.choice.open({GroupCaller::piper, 0, 'C', &f.piper_grid, &f.xy_grid, marked});
    EXPECT_EQ(f.choice.selected_row(), 1);
    EXPECT_EQ(f.choice.number_text(), f.messages.message(549));
    f.choice.select_row(7);
    EXPECT_EQ(f.choice.choose(), 1);
    // Row 1 takes 7. Row 2's group is hidden, row 3 has no group and row 4 is unmarked, so those
    // three keep their values. The return is the number of rows changed.
    EXPECT_EQ(column_cells(f.table, "Groupe"), (Cells{"7", "2", "", "5"}));
    EXPECT_EQ(f.choice.choose(), 0) << "the batch is used once";
}

TEST(GroupChoice, NothingMarkedChangesNothing) {
    Fixture f;
    const auto none = std::make_shared<const MarkedRows>(std::set<int>{});
    f.choice.open({GroupCaller::xy, 0, ' ', &f.xy_grid, &f.xy_grid, none});
    EXPECT_EQ(f.choice.choose(), 0);
    EXPECT_EQ(column_cells(f.table, "Groupe"), (Cells{"1", "2", "", "5"}));
}

TEST(GroupChoice, LabelsInThePiperFieldOrTheXyColumn) {
    Fixture f;
    // Turning 'A' on in "LC" gives "CAL", with letters ordered C, A, L. Turning it off again
    // leaves "CL".
    f.table.set_cell(f.table.column_of("Piper"), 1, "LC");
    f.choice.open({GroupCaller::piper, 1, 'A', &f.piper_grid, &f.xy_grid, nullptr});
    f.choice.show_label(true);
    EXPECT_EQ(f.table.cell(f.table.column_of("Piper"), 1), "CAL");
    f.choice.show_label(false);
    EXPECT_EQ(f.table.cell(f.table.column_of("Piper"), 1), "CL");

    const auto marked = std::make_shared<const MarkedRows>(std::set<int>{2, 4});
    f.choice.open({GroupCaller::riverside, 0, ' ', &f.xy_grid, &f.xy_grid, marked});
    // Riverside writes "oui" into "XY" for each marked row and returns the count.
    EXPECT_EQ(f.choice.show_label(true), 2);
    EXPECT_EQ(column_cells(f.table, "XY"), (Cells{"", "oui", "", "oui"}));

    // 'N' refuses the first "all labels" request, so nothing changes. 'O' confirms clearing every
    // label.
    f.dialogs.answers = {'N', 'O'};
    EXPECT_FALSE(f.choice.show_all_labels(true));
    EXPECT_TRUE(f.choice.show_all_labels(false));
    EXPECT_EQ(column_cells(f.table, "XY"), (Cells{"", "", "", ""}));
}

TEST(GroupChoice, XyLabelSwitchKeepsTheLabelPositions) {
    Fixture f;
    const int xy = f.table.column_of("XY");
    // The XY cell holds the label flag, then two positions separated by " | ".
    f.table.set_cell(xy, 2, "oui | 120 | 340");
    const auto marked = std::make_shared<const MarkedRows>(std::set<int>{2});
    f.choice.open({GroupCaller::xy, 0, ' ', &f.xy_grid, &f.xy_grid, marked});
    f.choice.show_label(false);
    // Hiding removes only the flag, and the positions stay.
    EXPECT_EQ(f.table.cell(xy, 2), " | 120 | 340");
    f.dialogs.answers = {'O'};
    EXPECT_TRUE(f.choice.show_all_labels(true));
    EXPECT_EQ(f.table.cell(xy, 2), "oui | 120 | 340");
    // A row with no positions gets the bare flag.
    EXPECT_EQ(f.table.cell(xy, 1), "oui");
}

TEST(PiperLetters, ToggleAndNormalise) {
    struct Case {
        std::string cell;
        char letter;
        std::string result;
    };
    // Letters are kept in the order C, A, L, and toggling one that is present removes it. In "xC"
    // the unknown x is dropped and C is turned off, leaving "".
    for (const auto& c : std::vector<Case>{{"", 'L', "L"}, {"LA", 'C', "CAL"}, {"CAL", 'A', "CL"}, {"xC", 'C', ""}})
        EXPECT_EQ(toggled_piper_letter(c.cell, c.letter), c.result) << c.cell << c.letter;
}

}  // namespace
}  // namespace quelvane
