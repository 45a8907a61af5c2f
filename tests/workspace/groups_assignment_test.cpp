/*
 * Tests for GroupAssignment and the free functions beside it. Group numbers are written into the
 * "Groupe" column of an AnalysisTable, and legends into a group table built by make_group_table.
 * The dialogs and fields are answered from queued characters ('O', 'N', 'E') and value lists, so
 * each test scripts the user's choices in order. Further tests check legend matching, the legend
 * list's clipboard, sort, clear and copy-down operations, and emptying the groups of rows that
 * lack a major ion. Reports are compared with the French message catalogue.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "groups_test_support.h"
#include "workspace/groups_assignment.h"
#include "workspace/message_catalogue.h"

namespace quelvane {
namespace {

using testing::column_cells;
using testing::MemoryClipboard;
using testing::ScriptedFields;
using testing::table_of_names;
using Cells = std::vector<std::string>;

// Members are constructed in declaration order and groups is declared last, so every reference it
// receives in the initializer list is already constructed. The catalogue is loaded in the body,
// after groups already holds it.
struct Fixture {
    // The answers are consumed in order, one per question the dialogs ask.
    explicit Fixture(const Cells& names, std::deque<char> answers = {})
        : table(table_of_names(names)), dialogs(std::move(answers)),
          groups(table, group_table, {dialogs, fields, clipboard, messages}) {
        // The reports are checked in the shipped French wording.
        messages.load_language(std::filesystem::path(QUELVANE_SOURCE_DIR) / "lang/Quelvane_lng.fr.txt", nullptr);
    }
    // One cell per sample, as the expectations show: two names give two cells.
    Cells groupe() const { return column_cells(table, "Groupe"); }
    // Both bounds are inclusive: legends(1, 3) returns three legends.
    Cells legends(int first, int last) const {
        Cells out;
        for (int g = first; g <= last; ++g) out.push_back(group_legend(group_table, g));
        return out;
    }
    AnalysisTable table;
    Grid group_table = make_group_table();
    ScriptedDialogs dialogs;
    ScriptedFields fields;
    MemoryClipboard clipboard;
    MessageCatalogue messages;
    GroupAssignment groups;
};

// Sample rows are numbered from 1. A toggle writes the current group, and a second toggle with the
// same group empties the cell again.
TEST(GroupAssignment, DoubleClickTogglesTheCurrentGroup) {
    Fixture f({"a", "b"});
    f.groups.set_current_group(4);
    f.groups.toggle_cell(1);
    EXPECT_EQ(f.groupe(), (Cells{"4", ""}));
    f.groups.toggle_cell(1);
    EXPECT_EQ(f.groupe(), (Cells{"", ""})) << "twice with the same group leaves it empty";
    f.table.set_cell(f.table.column_of("Groupe"), 2, "7");
    // A different group already in the cell ("7") is replaced, not emptied.
    f.groups.toggle_cell(2);
    EXPECT_EQ(f.groupe(), (Cells{"", "4"}));
    f.table.set_cell(f.table.column_of("Groupe"), 2, "1a2 ");
    // Non-digits and spaces are dropped: "1a2 " becomes "12".
    f.groups.keep_digits(2);
    EXPECT_EQ(f.groupe(), (Cells{"", "12"}));
}

TEST(GroupAssignment, WholeColumnStopsAtTheFirstSampleWithoutName) {
    struct Case {
        char answer;
        Cells expected;
    };
    // 'O' gives group 3 only to rows 1 and 2, before the nameless sample at row 3, and the rest
    // keep "9". 'N' empties every cell, and 'E' changes none.
    for (const auto& c : {Case{'O', {"3", "3", "9", "9"}}, Case{'N', {"", "", "", ""}}, Case{'E', {"9", "9", "9", "9"}}}) {
        Fixture f({"a", "b", "", "d"}, {c.answer});
        for (int r = 1; r <= 4; ++r) f.table.set_cell(f.table.column_of("Groupe"), r, "9");
        f.groups.set_current_group(3);
        f.groups.assign_whole_column();
        EXPECT_EQ(f.groupe(), c.expected) << c.answer;
    }
}

TEST(GroupAssignment, OneGroupPerRowFromNamesOrLabels) {
    // With 'N', the legends come from the Libellé column rather than the names. Group i takes row
    // i, and the option records the chosen source.
    Fixture f({"Puits", "Source"}, {'N'});
    f.table.set_cell(f.table.column_of("Libellé"), 1, "P1");
    f.table.set_cell(f.table.column_of("Libellé"), 2, "S1");
    ASSERT_TRUE(f.groups.legend_per_row());
    EXPECT_EQ(f.legends(1, 3), (Cells{"P1", "S1", ""}));
    EXPECT_EQ(f.groupe(), (Cells{"1", "2"}));
    EXPECT_EQ(f.groups.options().source, GroupSource::libelles);
}

TEST(GroupAssignment, AutomaticGroupingKeepsTextsReachingTheMinimum) {
    struct Case {
        Cells names;
        std::string minimum, prefix;
        Cells legends;  // groups 1..4 afterwards
        int made;
    };
    // With minimum 2, A (3 times) and B (2) make groups and C (once) does not, numbered in order
    // of first appearance. Prefix 5 cuts "Puits 1" and "Puits 3" to "Puits". The prefix of 2 gives
    // "Ét", so it counts characters rather than UTF-8 bytes. Empty names form no group.
    const std::vector<Case> cases = {
        {{"A", "B", "A", "C", "B", "A"}, "2", "", {"A", "B", "", ""}, 2},
        {{"A", "B", "A", "C", "B", "A"}, "1", "", {"A", "B", "C", ""}, 3},
        {{"Puits 1", " Puits 2", "Source", "Puits 3"}, "2", "5", {"Puits", "", "", ""}, 1},
        {{"Étang", "Étang 2", "", ""}, "1", "2", {"Ét", "", "", ""}, 1},
    };
    for (const auto& c : cases) {
        Fixture f(c.names);
        // In every case the expectations show legend 3 empty unless a new group took it, so old
        // legends beyond the groups made are cleared.
        set_group_legend(f.group_table, 3, "ancienne");
        // 'O' confirms the field dialog, whose values are the minimum and then the prefix.
        f.fields.answers.push_back({'O', {c.minimum, c.prefix}});
        const auto made = f.groups.automatic_grouping();
        ASSERT_TRUE(made.has_value());
        EXPECT_EQ(*made, c.made);
        EXPECT_EQ(f.legends(1, 4), c.legends) << c.names.front() << " min " << c.minimum;
        // The report repeats the minimum as typed.
        EXPECT_EQ(f.dialogs.messages.back(), std::to_string(c.made) + " groupes générés, composés au minimum de " +
                                                  c.minimum + " échantillons");
    }
}

TEST(GroupAssignment, AutomaticGroupingUndoRestoresTheLegends) {
    Fixture f({"A", "A"}, {'O'});
    set_group_legend(f.group_table, 1, "avant");
    f.fields.answers.push_back({'O', {"2", ""}});
    ASSERT_TRUE(f.groups.automatic_grouping());
    EXPECT_EQ(group_legend(f.group_table, 1), "A");
    // Undo puts back the legend that was present before grouping.
    ASSERT_TRUE(f.groups.undo());
    EXPECT_EQ(group_legend(f.group_table, 1), "avant");
}

TEST(LegendMatching, ComparisonsAndCase) {
    struct Case {
        std::string term, text;
        LegendComparison comparison;
        bool ignore_case, matches;
    };
    // debut is a prefix match, egalite_complete a whole-text match and inclus a substring match.
    // With ignore_case, "ete" matches "été", so accents are ignored along with case. A term longer
    // than the text never matches as a prefix.
    const std::vector<Case> cases = {
        {"Font", "Fontaine 3", LegendComparison::debut, true, true},
        {"Font", "Fontaine 3", LegendComparison::egalite_complete, true, false},
        {"ete", "été", LegendComparison::egalite_complete, true, true},
        {"ete", "été", LegendComparison::egalite_complete, false, false},
        {"puits", "PUITS", LegendComparison::egalite_complete, true, true},
        {"aine", "Fontaine 3", LegendComparison::inclus, false, true},
        {"Fontaine 3 bis", "Fontaine 3", LegendComparison::debut, false, false},
    };
    for (const auto& c : cases) {
        LegendMatchOptions options;
        options.comparison = c.comparison;
        options.ignore_case = c.ignore_case;
        EXPECT_EQ(legend_term_matches(c.term, c.text, options), c.matches) << c.term << " / " << c.text;
    }
}

TEST(GroupAssignment, ByLegendWithTermsTargetsAndUndo) {
    Fixture f({"Puits 1", "Forage", "Source", "puits"}, {'N'});
    // Terms in a legend are separated by commas, so both "Puits 1" and "Forage" go to group 2.
    set_group_legend(f.group_table, 2, "Puits 1, Forage");
    set_group_legend(f.group_table, 5, "Source");
    ASSERT_TRUE(f.groups.assign_by_legend());
    // With the default settings, the lowercase "puits" matches neither "Puits 1" nor "Source".
    EXPECT_EQ(f.groupe(), (Cells{"2", "2", "5", ""}));
    // The double spaces belong to the catalogue wording.
    EXPECT_EQ(f.dialogs.messages.back(), "3  correspondances  trouvées et 3 modifications effectuées");

    // "non affectés à un groupe": only samples without a group take one.
    f.groups.options().target = GroupTarget::non_affectes;
    // "Puits 1" also starts with "PUITS" but already belongs to group 2, so only the ungrouped
    // "puits" takes group 7.
    f.groups.options().comparison = LegendComparison::debut;
    set_group_legend(f.group_table, 7, "PUITS");
    f.dialogs.answers = {'N'};
    ASSERT_TRUE(f.groups.assign_by_legend());
    EXPECT_EQ(f.groupe(), (Cells{"2", "2", "5", "7"}));

    // 'O' confirms the undo, which reverts only the last assignment, so the first run's groups
    // remain.
    f.dialogs.answers = {'O'};
    ASSERT_TRUE(f.groups.undo());
    EXPECT_EQ(f.groupe(), (Cells{"2", "2", "5", ""}));
}

TEST(GroupAssignment, ByLegendCanEmptyAllGroupsFirst) {
    // Answering 'O' to emptying all groups first clears row 2's "4" before row 1 takes group 1.
    Fixture f({"a", "b"}, {'O'});
    f.table.set_cell(f.table.column_of("Groupe"), 2, "4");
    set_group_legend(f.group_table, 1, "a");
    ASSERT_TRUE(f.groups.assign_by_legend());
    EXPECT_EQ(f.groupe(), (Cells{"1", ""}));
}

TEST(GroupAssignment, UnassignAllAsksAndCanBeUndone) {
    // The answers go in turn to the first unassign (refused), the second (confirmed) and the undo.
    Fixture f({"a", "b"}, {'N', 'O', 'O'});
    f.table.set_cell(f.table.column_of("Groupe"), 1, "3");
    EXPECT_FALSE(f.groups.unassign_all());
    EXPECT_EQ(f.groupe(), (Cells{"3", ""}));
    EXPECT_TRUE(f.groups.unassign_all());
    EXPECT_EQ(f.groupe(), (Cells{"", ""}));
    EXPECT_TRUE(f.groups.undo());
    EXPECT_EQ(f.groupe(), (Cells{"3", ""}));
}

TEST(GroupAssignment, CyclicFromTheCurrentRow) {
    struct Case {
        std::string j;
        int from;
        Cells expected;
    };
    // With j = 3 from row 5, rows 5 to 9 cycle 1, 2, 3, 1, 2, and the rows above are untouched.
    const std::vector<Case> cases = {
        {"3", 5, {"", "", "", "", "1", "2", "3", "1", "2"}},
        {"1", 8, {"", "", "", "", "", "", "", "1", "1"}},
        {"0", 1, {"", "", "", "", "", "", "", "", ""}},  // no cycle of zero groups
    };
    for (const auto& c : cases) {
        Fixture f(Cells(9, "x"));
        for (int g = 1; g <= 3; ++g) set_group_legend(f.group_table, g, "g" + std::to_string(g));
        f.fields.answers.push_back({'O', {c.j}});
        f.groups.cyclic_assignment(c.from);
        ASSERT_EQ(f.fields.asked.size(), 1u);
        // The proposal counts the three legends set in the loop above.
        EXPECT_EQ(f.fields.asked[0][0].value, "3") << "the proposal is the number of legends";
        EXPECT_EQ(f.groupe(), c.expected) << "j=" << c.j;
    }
}

TEST(LegendList, CopyStopsAtTwoEmptyLegends) {
    Fixture f({});
    set_group_legend(f.group_table, 1, "a");
    set_group_legend(f.group_table, 3, "b");
    set_group_legend(f.group_table, 6, "c");
    f.groups.copy_legends();
    // The copy is a, empty, b, each ending in CRLF. Groups 4 and 5 are both empty, so copying
    // stops there and c at group 6 is left out.
    EXPECT_EQ(f.clipboard.content, "a\r\n\r\nb\r\n");
}

TEST(LegendList, PasteClearSortAndCopyDown) {
    Fixture f({});
    f.groups.set_current_group(29);
    f.clipboard.content = "x\r\ny\nz\n";
    f.dialogs.answers = {'O'};
    // x goes to group 29 and y to 30. Both CRLF and LF line ends are accepted, and z is dropped
    // because there is no group 31.
    ASSERT_TRUE(f.groups.paste_legends());
    EXPECT_EQ(f.legends(28, 30), (Cells{"", "x", "y"})) << "pasting stops at group 30";

    f.groups.set_current_group(1);
    set_group_legend(f.group_table, 1, "keep");
    f.groups.set_current_group(2);
    for (const auto& [g, legend] : std::vector<std::pair<int, std::string>>{{3, "beta"}, {5, "Alpha"}, {6, "gamma"}})
        set_group_legend(f.group_table, g, legend);
    f.dialogs.answers = {'O'};
    // Sorting starts at the current group 2, so group 1 keeps "keep". The sort ignores case (Alpha
    // before beta) and moves empty legends to the end, so the pasted x and y move up from 29 and
    // 30.
    ASSERT_TRUE(f.groups.sort_legends());
    EXPECT_EQ(f.legends(1, 7), (Cells{"keep", "Alpha", "beta", "gamma", "x", "y", ""}));

    f.groups.set_current_group(3);
    f.dialogs.answers = {'O'};
    // From current group 3, groups 3 and 4 come out empty while groups 1 and 2 are kept.
    ASSERT_TRUE(f.groups.clear_legends());
    EXPECT_EQ(f.legends(1, 4), (Cells{"keep", "Alpha", "", ""}));

    f.groups.set_current_group(2);
    f.dialogs.answers = {'O'};
    // Group 2's legend is copied to the groups below it, through group 30, and group 1 is left as
    // it was.
    ASSERT_TRUE(f.groups.copy_legend_down());
    EXPECT_EQ(f.legends(29, 30), (Cells{"Alpha", "Alpha"}));
    EXPECT_EQ(group_legend(f.group_table, 1), "keep");
}

TEST(MissingMajorIons, EmptiesGroupsUnlessKept) {
    for (const bool keep : {false, true}) {
        AnalysisTable table = table_of_names({"complet", "sans SO4"});
        // Row 1 has all seven major ions, and row 2 lacks SO4.
        for (const char* ion : {"HCO3", "Cl", "SO4", "Ca", "Mg", "Na", "K"}) {
            table.set_cell(table.column_of(ion), 1, "1");
            table.set_cell(table.column_of(ion), 2, std::string(ion) == "SO4" ? "" : "1");
        }
        for (int r = 1; r <= 2; ++r) table.set_cell(table.column_of("Groupe"), r, "2");
        MessageCatalogue messages;
        // The two analyses came from lines 11 and 12 of their file: the log names those lines.
        const auto log = clear_groups_of_incomplete_rows(table, 1, {11, 12}, keep, messages);
        // Only the incomplete row loses its group, and only when keep is false.
        EXPECT_EQ(column_cells(table, "Groupe"), (Cells{"2", keep ? "2" : ""}));
        EXPECT_EQ(log.size(), keep ? 0u : 1u);
        if (!keep) {
            EXPECT_NE(log[0].find(" 12 : SO4 = "), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace quelvane
