/*
 * Drives TableEditor over a table made by table_of_names. ScriptedDialogs answers each question
 * from a queue of letters and records what was asked. The fixture also passes a factor per heading
 * (40.08 for "Ca", 0 otherwise) and a callback that counts calculation passes. The tests cover how
 * entered text is evaluated or converted and how cancelling restores it. They also cover entry
 * modes and frozen columns, the confirmations asked before clearing, inserting and deleting, row
 * search, column jumps, the Piper highlight and focus restore.
 */
#include <gtest/gtest.h>

#include "groups_test_support.h"
#include "workspace/message_catalogue.h"
#include "workspace/table_editing.h"

namespace quelvane {
namespace {

using testing::column_cells;
using testing::table_of_names;
using Cells = std::vector<std::string>;

// Members are built in declaration order, and editor comes last. The table, dialogs, messages and
// pass counter it refers to therefore exist before it does; moving editor up would hand it unbuilt
// members.
struct Fixture {
    explicit Fixture(const Cells& names, std::deque<char> answers = {})
        : table(table_of_names(names)), dialogs(std::move(answers)),
          editor(table, {dialogs, messages, [](std::string_view h) { return h == "Ca" ? 40.08 : 0.0; },
                         [this] { ++passes; }}) {}
    Cells names() const { return column_cells(table, "Nom"); }
    AnalysisTable table;
    ScriptedDialogs dialogs;
    MessageCatalogue messages;
    int passes = 0;
    TableEditor editor;
};

// The Date column lies before index 9 and keeps the text as typed. In Ca, "2,5m" is 2.5 with a
// comma decimal, and 2.5 × 40.08 = 100.2.
TEST(TableEditor, NewValueIsEvaluatedFromColumnNineOn) {
    Fixture f({"a"});
    const int ca = f.table.column_of("Ca"), date = f.table.column_of("Date");
    f.editor.select_cell(date, 1);
    f.editor.enter_new_value("1+1");
    EXPECT_EQ(f.table.cell(date, 1), "1+1") << "columns before index 9 take the text as typed";
    f.editor.select_cell(ca, 1);
    f.editor.enter_new_value("2,5m");
    EXPECT_EQ(f.table.cell(ca, 1), "100.2");
    EXPECT_EQ(f.editor.last_entry(), "100.2");
    EXPECT_TRUE(f.editor.modified());

    f.editor.select_cell(ca, 1);
    EXPECT_EQ(f.editor.current_value(), "100.2");
    // Text written straight into the grid is evaluated by enter_in_cell, turning "3*3" into "9".
    f.table.set_cell(ca, 1, "3*3");
    f.editor.enter_in_cell();
    EXPECT_EQ(f.table.cell(ca, 1), "9");
    // Cancelling puts back the value the cell held when it was selected, 100.2, and returns true
    // because something changed.
    f.table.set_cell(ca, 1, "oops");
    EXPECT_TRUE(f.editor.cancel_cell_edit());
    EXPECT_EQ(f.table.cell(ca, 1), "100.2");
}

TEST(TableEditor, OnlyANumberFollowedByMIsTakenAsMmol) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // Only a lone number followed by m or M converts, with surrounding spaces or a comma decimal
    // allowed: " 1 M " gives 1 × 40.08. An expression such as "2*3m", a malformed number or a unit
    // like "mg" stays as typed. The field and the grid must agree on every case.
    const Case cases[] = {{"n.m.", "n.m."},     {"non mesuré", "non mesuré"}, {"NM", "NM"},   {"5 mg", "5 mg"},
                          {"--5m", "--5m"},     {"1.2.3m", "1.2.3m"},         {"2*3m", "2*3m"}, {"2,5m", "100.2"},
                          {" 1 M ", "40.08"}};
    for (const auto& c : cases) {
        Fixture f({"a"});
        const int ca = f.table.column_of("Ca");
        f.editor.select_cell(ca, 1);
        f.editor.enter_new_value(c.typed);
        EXPECT_EQ(f.table.cell(ca, 1), c.stored) << "typed in the field: " << c.typed;
        f.table.set_cell(ca, 1, c.typed);
        f.editor.enter_in_cell();
        EXPECT_EQ(f.table.cell(ca, 1), c.stored) << "typed in the grid: " << c.typed;
    }
}

TEST(TableEditor, CancelPutsBackTheWholeTextTheCellHeld) {
    Fixture f({"a"});
    const int ca = f.table.column_of("Ca");
    // The cell holds a value followed by derived fields separated by " | ". current_value shows
    // only the first field, normalised to "12.5".
    const std::string computed = "  12.50 | 0.624 | 0.81 | 0.253";
    f.table.set_cell(ca, 1, computed);
    f.editor.select_cell(ca, 1);
    EXPECT_EQ(f.editor.current_value(), "12.5");
    EXPECT_FALSE(f.editor.cancel_cell_edit()) << "nothing typed: nothing to put back";
    EXPECT_EQ(f.table.cell(ca, 1), computed);
    f.editor.enter_new_value("3*3");
    ASSERT_EQ(f.table.cell(ca, 1), "9");
    // Cancelling restores the whole stored text, derived fields included, not just the shown
    // value.
    EXPECT_TRUE(f.editor.cancel_cell_edit());
    EXPECT_EQ(f.table.cell(ca, 1), computed) << "the derived fields come back with the value";
}

TEST(TableEditor, FirstEntryCreatesTheFirstAnalysis) {
    Fixture f({});
    f.editor.select_cell(f.table.column_of("Nom"), 1);
    f.editor.enter_new_value("Puits");
    EXPECT_EQ(f.table.analysis_count(), 1);
    EXPECT_EQ(f.names(), (Cells{"Puits"}));
}

TEST(TableEditor, EntryModesAndFrozenColumns) {
    Fixture f({});
    // The grid starts with 2 frozen columns. par_cellule freezes 1 and locks Ca while Groupe stays
    // editable. saisie_globale freezes none and makes sure a row exists.
    EXPECT_EQ(f.editor.frozen_columns(), 2) << "as the grid starts";
    f.editor.set_mode(EntryMode::par_cellule);
    EXPECT_EQ(f.editor.frozen_columns(), 1);
    EXPECT_FALSE(f.editor.cell_editable(f.table.column_of("Ca")));
    EXPECT_TRUE(f.editor.cell_editable(f.table.column_of("Groupe")));
    f.editor.set_mode(EntryMode::saisie_globale);
    EXPECT_EQ(f.editor.frozen_columns(), 0);
    EXPECT_EQ(f.table.analysis_count(), 1) << "typing must have a row to go to";
    EXPECT_TRUE(f.editor.cell_editable(f.table.column_of("Ca")));

    struct Case {
        const char* heading;
        int before, after;
    };
    // The expected counts follow one rule. Toggling column c freezes through it (c + 1), unless it
    // is already the last frozen column, in which case it is unfrozen (c). Libellé with 5 frozen
    // gives 3, and Date with 4 frozen gives 3. Toggling Ca leaves the count as it was.
    for (const auto& c : std::vector<Case>{{"n", 0, 1}, {"n", 1, 0}, {"Nom", 1, 2}, {"Nom", 2, 1}, {"Libellé", 5, 3},
                                           {"Date", 4, 3}, {"Groupe", 4, 5}, {"Groupe", 5, 4}, {"Ca", 2, 2}}) {
        Fixture g({});
        g.editor.set_mode(EntryMode::saisie_globale);
        for (int i = 0; i < c.before; ++i) g.editor.toggle_frozen_to(i);  // n, Nom, ... one more each
        ASSERT_EQ(g.editor.frozen_columns(), c.before);
        g.editor.toggle_frozen_to(g.table.column_of(c.heading));
        EXPECT_EQ(g.editor.frozen_columns(), c.after) << c.heading << " from " << c.before;
    }
}

TEST(TableEditor, ClearingAsksInCellModeAndForSelections) {
    struct Case {
        EntryMode mode;
        CellRange range;
        char answer;
        bool cleared;
        std::size_t questions;
    };
    // In saisie_globale a single cell is cleared without a question. par_cellule asks, and so does
    // the larger range in either mode: 'E' declines and 'O' accepts.
    for (const auto& c : std::vector<Case>{{EntryMode::saisie_globale, {1, 1, 1, 1}, 'E', true, 0},
                                           {EntryMode::par_cellule, {1, 1, 1, 1}, 'E', false, 1},
                                           {EntryMode::par_cellule, {1, 1, 1, 1}, 'O', true, 1},
                                           {EntryMode::saisie_globale, {1, 1, 1, 2}, 'E', false, 1},
                                           {EntryMode::saisie_globale, {1, 1, 1, 2}, 'O', true, 1}}) {
        Fixture f({"a", "b"}, {c.answer});
        f.editor.set_mode(c.mode);
        EXPECT_EQ(f.editor.clear_cells(c.range), c.cleared);
        EXPECT_EQ(f.table.cell(1, 1).empty(), c.cleared);
        EXPECT_EQ(f.dialogs.asked.size(), c.questions);
    }
}

TEST(TableEditor, CopyDownFillsTheFollowingRows) {
    Fixture f({"a", "b", "c", "d"}, {'O'});
    // From row 2 of column 1, the 'O' answer copies "b" into every later row and leaves row 1
    // alone.
    f.editor.select_cell(1, 2);
    ASSERT_TRUE(f.editor.copy_down());
    EXPECT_EQ(f.names(), (Cells{"a", "b", "b", "b"}));
}

TEST(TableEditor, InsertBeforeOrAfterTheCurrentRow) {
    struct Case {
        char answer;
        Cells names;
        int current;
    };
    // 'O' inserts before current row 2 and keeps it current. 'N' inserts after it and moves to row
    // 3. Both switch to saisie_globale.
    for (const auto& c : {Case{'O', {"a", "", "b", "c"}, 2}, Case{'N', {"a", "b", "", "c"}, 3}}) {
        Fixture f({"a", "b", "c"}, {c.answer});
        f.editor.select_cell(1, 2);
        ASSERT_TRUE(f.editor.insert_analysis());
        EXPECT_EQ(f.names(), c.names);
        EXPECT_EQ(f.editor.current_row(), c.current);
        EXPECT_EQ(f.editor.mode(), EntryMode::saisie_globale);
    }
    Fixture empty({}, {'O'});
    ASSERT_TRUE(empty.editor.insert_analysis());
    EXPECT_EQ(empty.table.analysis_count(), 1) << "the empty row of an empty table is used";
}

TEST(TableEditor, DeleteOneRowOrEverythingBelowOrAbove) {
    struct Case {
        bool downward;
        std::deque<char> answers;
        Cells names;
    };
    // With row 3 ("c") current, 'O' deletes just that row. 'N' then 'O' deletes it with every row
    // below, or above when going up. 'N' twice deletes nothing, and 'E' ends at the first
    // question. One calculation pass follows any deletion.
    const std::vector<Case> cases = {
        {true, {'O'}, {"a", "b", "d", "e"}},
        {true, {'N', 'O'}, {"a", "b"}},
        {false, {'N', 'O'}, {"d", "e"}},
        {true, {'N', 'N'}, {"a", "b", "c", "d", "e"}},
        {false, {'E'}, {"a", "b", "c", "d", "e"}},
    };
    for (const auto& c : cases) {
        Fixture f({"a", "b", "c", "d", "e"}, c.answers);
        f.editor.select_cell(1, 3);
        f.editor.delete_analyses(c.downward);
        EXPECT_EQ(f.names(), c.names);
        EXPECT_EQ(f.passes, c.names.size() == 5 ? 0 : 1) << "the calculation pass follows a deletion";
    }
    Fixture none({});
    // An empty table has nothing to delete: the call returns false and shows one message.
    EXPECT_FALSE(none.editor.delete_analyses(true));
    EXPECT_EQ(none.dialogs.messages.size(), 1u);
}

TEST(TableEditor, SearchNamesAndLabelsBothWays) {
    Fixture f({"Puits", "Source", "Forage", "puits bas"});
    f.table.set_cell(2, 3, "près du PUITS");
    f.editor.select_cell(1, 1);
    // The search text is trimmed and compared without case, starting after the current row. Row 1
    // is skipped and row 3 matches through its label in column 2, which becomes current.
    EXPECT_EQ(f.editor.search(" puits ", true), 3);
    EXPECT_EQ(f.editor.current_column(), 2);
    EXPECT_EQ(f.editor.search("puits", true), 4);
    EXPECT_EQ(f.editor.search("puits", true), std::nullopt);
    EXPECT_EQ(f.editor.current_row(), 4) << "nothing changes when no row matches";
    EXPECT_EQ(f.editor.search("puits", false), 3);
    EXPECT_EQ(f.editor.search("source", false), 2);
}

TEST(TableEditor, MoveButtons) {
    Fixture f({});
    f.editor.set_mode(EntryMode::par_cellule);  // one frozen column
    const int count = f.table.column_count();
    struct Case {
        TableEditor::Move move;
        int from, expected;
    };
    // With one frozen column, debut goes to column 1 and gauche steps back 10 but not into the
    // frozen area. droite steps 10 but stops at count − 9, and fin shows count − 26 at the left.
    // cations and anions jump to Ca and HCO3.
    for (const auto& c : std::vector<Case>{{TableEditor::Move::debut, 40, 1},
                                           {TableEditor::Move::gauche, 5, 1},
                                           {TableEditor::Move::gauche, 30, 20},
                                           {TableEditor::Move::cations, 0, f.table.column_of("Ca")},
                                           {TableEditor::Move::anions, 0, f.table.column_of("HCO3")},
                                           {TableEditor::Move::droite, 20, 30},
                                           {TableEditor::Move::droite, count - 12, count - 9},
                                           {TableEditor::Move::fin, 0, count - 26}}) {
        EXPECT_EQ(f.editor.move_to(c.move, c.from), c.expected) << static_cast<int>(c.move);
    }
    // With 120 columns "Fin >>" shows column 94 at the left.
    AnalysisTable wide;
    while (wide.column_count() < 120) wide.grid().append_column("extra" + std::to_string(wide.column_count()));
    ScriptedDialogs dialogs;
    MessageCatalogue messages;
    // Empty callbacks are enough here, since moving between columns computes no values.
    TableEditor editor(wide, {dialogs, messages, {}, {}});
    EXPECT_EQ(editor.move_to(TableEditor::Move::fin, 0), 94);
}

TEST(TableEditor, PiperHighlightFollowsTheCurrentRow) {
    Fixture f({"a", "b", "c"});
    std::vector<std::pair<int, int>> moves;
    f.editor.select_cell(1, 1);
    f.editor.set_piper_highlight([&](int from, int to) { moves.emplace_back(from, to); });
    f.editor.select_cell(1, 3);
    f.editor.select_cell(4, 3);
    // Selecting before the callback is set is not reported. Changing only the column within row 3
    // reports nothing, so only the move from row 1 to row 3 is seen.
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{1, 3}}));
}

TEST(TableEditor, FocusRestoresScrollAndCell) {
    Fixture f({"a", "b", "c"});
    f.editor.select_cell(7, 3);
    // focus_lost keeps the scroll position 12 and the current cell (7, 3). focus_gained hands back
    // the position and returns to that cell, despite the selection made in between.
    f.editor.focus_lost(12);
    f.editor.select_cell(1, 1);
    EXPECT_EQ(f.editor.focus_gained(), 12);
    EXPECT_EQ(f.editor.current_row(), 3);
    EXPECT_EQ(f.editor.current_column(), 7);
    EXPECT_EQ(f.editor.frozen_columns(), 2);
}

}  // namespace
}  // namespace quelvane
