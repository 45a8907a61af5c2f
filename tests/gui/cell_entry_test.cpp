// Typing into the table as the user does: the "Nouvelle valeur" field, the two entry modes, the
// keys that put back, clear and enter, and the "Groupe" column taking the current group.

#include <QButtonGroup>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>

#include "demo_application.h"
#include "gui/cell_entry.h"
#include "gui/group_panel.h"
#include "gui/table_editing_actions.h"
#include "gui/ui_text_ids.h"
#include "workspace/cell_text.h"

namespace quelvane {
namespace {

class CellEntryTest : public DemoApplication {
protected:
    // The window is shown and given a fixed size because cell_editor relies on isVisible and the
    // mouse helpers rely on the on-screen geometry of cells.
    void SetUp() override {
        open_demo();
        window->resize(1300, 700);
        window->show();
    }
    CellEntry& entry() { return windows->table_editing().entry(); }
    void choose_mode(int id) { entry().mode_choice()->button(id)->click(); }  // 0 per cell, 1 the whole table
    // Keys typed on a widget one by one, then Enter.
    static void type(QWidget* widget, const QString& text) {
        // Each character is sent as its own key event carrying its text. No Enter is sent here, so
        // callers press Return themselves, as the first test does.
        for (const QChar c : text) key(widget, key_of(c), QString(c));
    }
    // Letters map onto the Qt letter keys through their upper case: 'm' gives Key_A + 12, which is
    // Key_M. Other characters use their code, which for digits and ASCII signs is the Qt key, so
    // '*' gives 0x2a, which is Key_Asterisk.
    static int key_of(QChar c) { return c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode(); }
    // The editor of the cell being typed into, if any.
    QLineEdit* cell_editor() const {
        // Only a visible editor counts, because editors that have been closed can remain as hidden
        // children of the viewport.
        for (auto* editor : view().viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible()) return editor;
        return nullptr;
    }
    // Typing on the grid: the first key opens the cell's editor where the mode allows it.
    void type_in_cell(const QString& text) {
        // The editor is looked up again for each character, because the first key may open it and
        // later keys must then go to it.
        for (const QChar c : text) {
            QLineEdit* editor = cell_editor();
            key(editor ? static_cast<QWidget*>(editor) : &view(), key_of(c), QString(c));
        }
    }
    void press_enter_in_cell() {
        if (QLineEdit* editor = cell_editor()) key(editor, Qt::Key_Return, QStringLiteral("\r"));
        // Events are processed so that the grid has taken the text before the test reads the cell.
        QApplication::processEvents();  // the grid takes the text once the key has been handled
    }
    void double_click(std::string_view heading, int row) {
        // The cell is scrolled into view first, because a cell off screen has an empty visual
        // rectangle to click on.
        static_cast<QTableView&>(view()).scrollTo(index(heading, row));
        const QPoint at = view().visualRect(index(heading, row)).center();
        // Press, release, double-click, release is the order of events a real double-click
        // produces. Each release carries no held button.
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, view().viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view().viewport(), &event);
        }
    }
};

TEST_F(CellEntryTest, NewValueFieldWritesTheCurrentCellThroughTheEntryEvaluation) {
    struct Case {
        std::string_view heading;
        QString typed, shown;
        std::string stored;
    };
    // Ca evaluates arithmetic, so 2*3+4 becomes 10. HCO3 shows the comma as a decimal point. A
    // name and the Date column keep the text exactly as typed.
    const Case cases[] = {
        {"Ca", "2*3+4", "2*3+4", "10"},
        {"HCO3", "12,5", "12.5", "12.5"},  // a comma in a number is the decimal point
        {"Nom", "Puits 3, bis", "Puits 3, bis", "Puits 3, bis"},  // and stays a comma in a name
        {"Date", "1+1", "1+1", "1+1"},  // the first columns take the text as typed
    };
    QLineEdit* field = entry().new_value_field();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " in " + std::string(c.heading));
        make_current(c.heading, 3);
        const QString before = entry().current_value_field()->text();
        // Before typing, the current-value field shows numeric columns formatted through
        // number_text, and other columns as raw text.
        EXPECT_EQ(before.toStdString(), c.heading == "Ca" || c.heading == "HCO3"
                                            ? number_text(to_number(cell(c.heading, 3)))
                                            : cell(c.heading, 3));
        field->clear();
        type(field, c.typed);
        EXPECT_EQ(field->text(), c.shown);
        key(field, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(cell(c.heading, 3), c.stored);
        // Both the stored text and what the table model displays are compared, so the grid cannot
        // show a stale value.
        EXPECT_EQ(window->table_model().data(index(c.heading, 3)).toString().toStdString(), c.stored);
    }
    // The last case typed into Date, which is a text column, so the last-entry field is empty
    // afterwards.
    EXPECT_EQ(entry().last_entry_field()->text().toStdString(), "");  // the text columns show none
    EXPECT_TRUE(state->modified);
}

TEST_F(CellEntryTest, PerCellModeTypesOnlyGroupsInPlaceAndTheWholeTableModeEverything) {
    const std::string calcium = cell("Ca", 4);
    make_current("Ca", 4);
    // In per-cell mode a digit typed on a numeric cell opens no editor and changes nothing. Two
    // columns are frozen in that mode.
    type_in_cell("99");
    EXPECT_EQ(cell_editor(), nullptr);
    EXPECT_EQ(cell("Ca", 4), calcium) << "values go through the Nouvelle valeur field";
    EXPECT_EQ(view().frozen_columns(), 2);

    // In whole-table mode no columns are frozen, and typing opens an editor that evaluates 3*3 to
    // 9.
    choose_mode(1);
    EXPECT_EQ(view().frozen_columns(), 0);
    make_current("Ca", 4);
    type_in_cell("3*3");
    ASSERT_NE(cell_editor(), nullptr);
    press_enter_in_cell();
    EXPECT_EQ(cell("Ca", 4), "9");

    choose_mode(0);
    // Returning to per-cell mode leaves one frozen column, not the two seen at the start.
    EXPECT_EQ(view().frozen_columns(), 1);
}

TEST_F(CellEntryTest, TheMKeyAfterANumberEntersMillimolesAtOnce) {
    choose_mode(1);
    make_current("Ca", 2);
    type_in_cell("2,5m");  // no Enter: releasing M enters the value
    EXPECT_EQ(cell_editor(), nullptr);
    // 2.5 mmol of calcium times 40.078 gives about 100.2 mg/L, compared within 0.1.
    EXPECT_NEAR(to_number(cell("Ca", 2)), 2.5 * 40.078, 0.1);

    make_current("Nom", 2);
    // Here M is the first letter of a word rather than a key after a number, so it is typed as a
    // letter and Enter is still needed.
    type_in_cell("Marne");  // a word keeps its M
    ASSERT_NE(cell_editor(), nullptr);
    press_enter_in_cell();
    EXPECT_EQ(cell("Nom", 2), "Marne");
}

TEST_F(CellEntryTest, EscapeAndUndoPutBackTheTextTheCellHeld) {
    for (const auto& [name, keys] : {std::pair{"Escape", QKeySequence(Qt::Key_Escape)},
                                     std::pair{"Ctrl+Z", QKeySequence(QKeySequence::Undo)}}) {
        SCOPED_TRACE(name);
        const std::string before = cell("SO4", 6);
        make_current("SO4", 6);
        entry().new_value_field()->setText(QStringLiteral("999"));
        key(entry().new_value_field(), Qt::Key_Return, QStringLiteral("\r"));
        ASSERT_EQ(cell("SO4", 6), "999");
        // Each key sequence holds a single combination; its key and modifiers are sent separately
        // to the grid.
        const QKeyCombination combination = keys[0];
        key(&view(), combination.key(), {}, combination.keyboardModifiers());
        EXPECT_EQ(cell("SO4", 6), before) << "the derived fields come back with the value";
    }
}

TEST_F(CellEntryTest, DeleteAndTheEditMenuClearCellsAfterTheirQuestion) {
    QAction* menu_entry = window->action_for(ui_text::edit_clear_selected_cells);
    ASSERT_NE(menu_entry, nullptr);
    struct Case {
        const char* name;
        int mode;    // 0 per cell, 1 the whole table
        int height;  // rows selected downwards from the current one
        std::deque<char> answers;
        bool cleared;
        std::size_t questions;
        bool use_menu;
    };
    // In per-cell mode a single cell asks before clearing, while in whole-table mode it is cleared
    // at once with no question. 'E' cancels a question and 'O' confirms it.
    const Case cases[] = {
        {"one cell, per cell, cancelled", 0, 1, {'E'}, false, 1, false},
        {"one cell, per cell, confirmed", 0, 1, {'O'}, true, 1, false},
        {"one cell, whole table, at once", 1, 1, {}, true, 0, false},
        {"three cells, cancelled", 1, 3, {'E'}, false, 1, true},
        {"three cells, confirmed", 0, 3, {'O'}, true, 1, true},
    };
    // Blocks of rows are used starting from row 2, one block per case. Setting first to last + 2
    // leaves one untouched row after each block, for example rows 8–10 with row 11 kept for case
    // four.
    int first = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int last = first + c.height - 1;
        choose_mode(c.mode);
        make_current("Cl", first);
        view().selectionModel()->select(QItemSelection(index("Cl", first), index("Cl", last)),
                                        QItemSelectionModel::ClearAndSelect);
        // The row just below the selection must not be empty, so that a clear spreading past the
        // selection would be noticed.
        const std::string below = cell("Cl", last + 1);
        ASSERT_FALSE(below.empty());
        dialogs.asked.clear();
        dialogs.answers = c.answers;
        state->modified = false;
        c.use_menu ? menu_entry->trigger() : key(&view(), Qt::Key_Delete);
        EXPECT_EQ(dialogs.asked.size(), c.questions);
        for (int row = first; row <= last; ++row) EXPECT_EQ(cell("Cl", row).empty(), c.cleared) << row;
        EXPECT_EQ(cell("Cl", last + 1), below);
        EXPECT_EQ(state->modified, c.cleared);
        first = last + 2;
    }
}

TEST_F(CellEntryTest, TheGroupColumnTakesTheCurrentGroup) {
    QTableWidget* groups = windows->group_panel().table();
    // Row 3 of the group table is group 4, since rows count from zero.
    groups->setCurrentCell(3, 1);  // group 4
    state->table.set_cell(column("Groupe"), 5, "2");

    // A double-click writes the current group. A second double-click on the same cell empties it.
    double_click("Groupe", 5);
    EXPECT_EQ(cell("Groupe", 5), "4");
    EXPECT_TRUE(state->modified);
    double_click("Groupe", 5);
    EXPECT_EQ(cell("Groupe", 5), "") << "a second double-click takes the group away";

    // Typed in place in either mode: a letter is refused, the digits stay.
    make_current("Groupe", 7);
    // The letter x is refused while the digits around it are kept, giving 12.
    type_in_cell("1x2");
    press_enter_in_cell();
    EXPECT_EQ(cell("Groupe", 7), "12");
}

TEST_F(CellEntryTest, TheRightButtonOnTheGroupColumnGroupsEveryNamedRow) {
    windows->group_panel().table()->setCurrentCell(5, 1);  // group 6
    // Row 40 loses its name, so the walk over named rows ends just before it and row 40 keeps
    // group 1.
    state->table.set_cell(column("Nom"), 40, "");
    state->table.set_cell(column("Groupe"), 40, "1");
    // The click lands 2 pixels inside the left edge of the Groupe column, near the top of the
    // viewport.
    const int x = view().columnViewportPosition(column("Groupe")) + 2;
    const auto right_click = [this, x] {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, 5), view().viewport()->mapToGlobal(QPointF(x, 5)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(view().viewport(), &press);
    };
    dialogs.answers = {'O'};
    right_click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    // The question must name group 6, with two spaces before the number.
    EXPECT_NE(dialogs.asked[0].text.find("  6 "), std::string::npos) << dialogs.asked[0].text;
    for (int row = 1; row <= 39; ++row) EXPECT_EQ(cell("Groupe", row), "6") << row;
    EXPECT_EQ(cell("Groupe", 40), "1") << "the walk stops at the first row without a name";
    // After a 'N' answer to the second right-click, rows 1 to 40 are all expected empty, including
    // row 40.
    dialogs.answers = {'N'};
    right_click();
    for (int row = 1; row <= 40; ++row) EXPECT_EQ(cell("Groupe", row), "") << row;
}

}  // namespace
}  // namespace quelvane
