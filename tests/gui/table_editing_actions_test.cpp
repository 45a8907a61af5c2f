// The main window's grid edited through the table-editing engine, as the application builds it:
// typed values are evaluated, rows inserted and deleted, selection cells toggled by double-clicks.

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <functional>
#include <map>
#include <gtest/gtest.h>

#include "fake_ports.h"
#include "gui/analysis_table_model.h"
#include "gui/analysis_table_view.h"
#include "gui/application_windows.h"
#include "gui/calculation_options_panel.h"
#include "gui/import_actions.h"
#include "gui/main_window.h"
#include "gui/table_editing_actions.h"
#include "gui/unit_panel.h"
#include "qt_application.h"
#include "temp_dir.h"
#include "workspace/cell_text.h"
#include "workspace/table_editing_entry.h"

namespace quelvane {
namespace {

const std::filesystem::path bin_dir = QUELVANE_BIN_DIR;
// SetUp skips every test when this document is absent, so these tests run only where the build
// directory holds its data folder.
const std::filesystem::path demo_document = bin_dir / "data" / "demo.qvl";

// Every cell of rows 0..N, to compare a table before and after an edit.
std::vector<std::vector<std::string>> snapshot(const AnalysisTable& table) {
    // Rows run from 0 through analysis_count inclusive, so with the demo's 40 analyses a snapshot
    // holds 41 rows, including row 0, which the model never shows because index subtracts one.
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r <= table.analysis_count(); ++r) {
        auto& row = rows.emplace_back();
        for (int c = 0; c < table.column_count(); ++c) row.emplace_back(table.cell(c, r));
    }
    return rows;
}

// Builds the real main window and its companion windows on scripted dialogs, idle processes and a
// text clipboard, so answers to questions come from dialogs.answers and messages collect in
// dialogs.messages.
class TableEditingActionsTest : public testing::Test {
protected:
    TableEditingActionsTest() {
        // Qt widgets need an application object, so it must exist before the main window is built.
        qt_application();
        // Set before AppState and the windows are built, so anything they read from this variable
        // sees the temporary home rather than the user's own.
        setenv("QUELVANE_HOME", home.path().c_str(), 1);
        state = std::make_unique<AppState>(AppPaths(bin_dir / "quelvane", home.path()));
        window = std::make_unique<MainWindow>(*state, processes, clipboard, &dialogs);
        windows = std::make_unique<ApplicationWindows>(*window, clipboard, processes,
                                                       state->paths.application_directory());
        window->load_startup_settings();
        window->apply_catalogue();
    }
    ~TableEditingActionsTest() override {
        // ApplicationWindows is built on *window, so it is released first; both go before the
        // variable is removed.
        windows.reset();
        window.reset();
        unsetenv("QUELVANE_HOME");
    }
    void SetUp() override {
        if (!std::filesystem::exists(demo_document)) GTEST_SKIP() << "no demo document at " << demo_document;
        // The demo is opened as a command-line argument, as at launch; later tests rely on its 40
        // analyses, for instance treating row 40 as the last row.
        window->process_command_line(demo_document.string());
        ASSERT_EQ(state->table.analysis_count(), 40);
        // Loading may leave messages and set modified; clearing both lets each test see only what
        // its own actions cause.
        dialogs.messages.clear();
        state->modified = false;
    }

    int column(std::string_view heading) const { return state->table.column_of(heading); }
    // Table rows are counted from 1 and model rows from 0: table row 3 is model row 2.
    QModelIndex index(std::string_view heading, int row) const {
        return window->table_model().index(row - 1, column(heading));
    }
    // The user makes a cell current and types a text into it.
    void type(std::string_view heading, int row, const std::string& text) {
        // The cell is made current before setData, so the write reaches the model with the same
        // current cell an edit in the view would have.
        window->table_view().setCurrentIndex(index(heading, row));
        window->table_model().setData(index(heading, row), QString::fromStdString(text));
    }
    void double_click(std::string_view heading, int row) {
        // The view's signal is emitted directly, so whatever is connected to doubleClicked runs
        // with this index, without synthesized mouse events.
        emit window->table_view().doubleClicked(index(heading, row));
    }
    // Reads the stored text from the table itself, not the model's display.
    std::string cell(std::string_view heading, int row) const { return std::string(state->table.cell(column(heading), row)); }

    TempDir home;
    ScriptedDialogs dialogs;
    IdleProcesses processes;
    TextClipboard clipboard;
    std::unique_ptr<AppState> state;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<ApplicationWindows> windows;
};

TEST_F(TableEditingActionsTest, TypedValuesGoThroughTheEntryEvaluation) {
    struct Case {
        std::string_view heading;
        std::string typed, stored;
    };
    // Each case types into row 3, and the stored text is compared; 10-2-3 evaluates to 5.
    const Case cases[] = {
        {"Ca", "2*3+4", evaluate_entry("2*3+4", "Ca", {}).value},  // the engine's own format
        {"HCO3", "10-2-3", "5"},
        {"Nom", "2*3+4", "2*3+4"},  // text columns keep what was typed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed + " in " + std::string(c.heading));
        type(c.heading, 3, c.typed);
        EXPECT_EQ(cell(c.heading, 3), c.stored);
    }
    // 2*3+4 is 10, so this pins the engine's format for that value independently of
    // evaluate_entry.
    EXPECT_EQ(cell("Ca", 3), "10");
    EXPECT_TRUE(state->modified);
    // The model shows the same text that was stored.
    EXPECT_EQ(window->table_model().data(index("Ca", 3)).toString().toStdString(), "10");
}

TEST_F(TableEditingActionsTest, ATrailingMConvertsMillimolesWithTheSpeciesMolarMass) {
    // The comma is taken as the decimal separator and the trailing m as millimoles: 2.5 times the
    // species molar mass of Ca.
    type("Ca", 2, "2,5m");
    EXPECT_NEAR(to_number(cell("Ca", 2)), 2.5 * windows->species().propriete_espece('M', "Ca"), 1e-9);
    // With calcium's molar mass near 40.08, 2.5 × 40.08 = 100.2.
    EXPECT_NEAR(to_number(cell("Ca", 2)), 100.2, 0.1);
}

// A new table (an import, a document read) starts the Stiff numbers at 1 again and leaves the
// precipitation correction unticked; a refused import changes neither.
TEST_F(TableEditingActionsTest, ANewTableStartsItsOrderNumbersAndOptionsAfresh) {
    QCheckBox* precipitation = nullptr;
    // The box is found by its label text, so a change to that caption makes the assertion below
    // fail.
    for (auto* box : windows->calculation_panel().findChildren<QCheckBox*>())
        if (box->text() == QStringLiteral("Calcul précipitation BCa")) precipitation = box;
    ASSERT_NE(precipitation, nullptr);
    // Read from the source tree, unlike the demo document, which comes from the build directory.
    const std::filesystem::path analyses = std::filesystem::path(QUELVANE_SOURCE_DIR) / "data" / "demo_analyses.txt";
    struct Case {
        const char* name;
        std::function<bool()> replace;
        bool replaced;
    };
    // The refused import names a file that does not exist and must return false; the text import
    // counts as replaced only when 40 analyses arrive.
    const Case cases[] = {
        {"refused import", [&] { return state->documents.import_workbook(home / "missing.txt"); }, false},
        {"text import",
         [&] {
             // The file names no unit: the unit panel's "Traiter" imports it.
             state->documents.import_workbook(analyses);
             windows->import_actions().unit_panel().process_button()->click();
             return state->table.analysis_count() == 40;
         },
         true},
        {"document read",
         [&] { return state->documents.read(demo_document, DocumentReading::complete, TableMerge::replace); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int row : {4, 5, 6}) {
            // A double-click on a numbered Stiff cell clears it, so this undoes picks left by the
            // previous case before the rows are numbered again.
            if (!trim(cell("Stiff", row)).empty()) double_click("Stiff", row);  // an earlier case's pick
        }
        // Picking rows 4, 5 and 6 on empty cells numbers them 1, 2 and 3.
        for (int row : {4, 5, 6}) double_click("Stiff", row);
        ASSERT_EQ(cell("Stiff", 6), "3");
        precipitation->setChecked(true);

        dialogs.answers = {'O'};  // replace the table (the importers ask when it holds analyses)
        EXPECT_EQ(c.replace(), c.replaced);
        // The box stays ticked only when the table was not replaced.
        EXPECT_EQ(precipitation->isChecked(), !c.replaced);
        ASSERT_TRUE(trim(cell("Stiff", 7)).empty());
        double_click("Stiff", 7);
        // After a replacement numbering restarts at 1; after the refused import it continues after
        // 1, 2, 3, giving 4.
        EXPECT_EQ(cell("Stiff", 7), c.replaced ? "1" : "4");
        // Unpicks row 7 and unticks the box so the next case starts from the same state.
        double_click("Stiff", 7);
        precipitation->setChecked(false);
    }
}

TEST_F(TableEditingActionsTest, InsertingThenDeletingARowKeepsTheTable) {
    // 'O' inserts before the current row, 'N' after it (and makes the new row current).
    for (const char where : {'O', 'N'}) {
        SCOPED_TRACE(where);
        const auto before = snapshot(state->table);
        const std::string name5 = cell("Nom", 5);
        // With row 5 current, answer 'O' leaves the new empty row at 5 and pushes the old row 5 to
        // 6; answer 'N' puts it at 6 and keeps the old row at 5.
        window->table_view().setCurrentIndex(index("Nom", 5));

        dialogs.answers = {where};
        ASSERT_TRUE(windows->table_editing().insert_analysis());
        ASSERT_EQ(state->table.analysis_count(), 41);
        EXPECT_EQ(window->table_model().rowCount(), 41);
        const int inserted = where == 'O' ? 5 : 6;
        EXPECT_EQ(cell("Nom", inserted), "");
        // In both cases the inserted row becomes current, which the deletion below depends on.
        EXPECT_EQ(window->table_view().currentIndex().row() + 1, inserted);
        EXPECT_EQ(cell("Nom", where == 'O' ? 6 : 5), name5);
        EXPECT_TRUE(state->modified);

        dialogs.answers = {'O'};  // deletes the current row only
        // The inserted row is the current one, so removing it must give back exactly the snapshot
        // taken before the insertion.
        ASSERT_TRUE(windows->table_editing().delete_analyses(true));
        EXPECT_EQ(window->table_model().rowCount(), 40);
        EXPECT_EQ(snapshot(state->table), before);
        // The count text shown in the window follows the row count back to 40.
        EXPECT_TRUE(window->count_text().contains("40")) << window->count_text().toStdString();
    }
}

TEST_F(TableEditingActionsTest, AnsweringCancelInsertsAndDeletesNothing) {
    const auto before = snapshot(state->table);
    // Answer 'E' cancels the question, so both calls return false and neither the table nor the
    // modified flag changes.
    dialogs.answers = {'E'};
    EXPECT_FALSE(windows->table_editing().insert_analysis());
    dialogs.answers = {'E'};
    EXPECT_FALSE(windows->table_editing().delete_analyses(false));
    EXPECT_EQ(snapshot(state->table), before);
    EXPECT_FALSE(state->modified);
}

TEST_F(TableEditingActionsTest, CopyDownWritesTheCellIntoEveryFollowingRow) {
    // Row 38 holds the text to copy, and the current cell is placed on it; rows 39 and 40 are the
    // rows after it.
    state->table.set_cell(column("Libellé"), 38, "forage F2");
    const std::string above = cell("Libellé", 37);
    window->table_view().setCurrentIndex(index("Libellé", 38));

    // Answer 'N' declines, so copy_down returns false and row 40 keeps its text.
    dialogs.answers = {'N'};
    EXPECT_FALSE(windows->table_editing().copy_down());
    EXPECT_NE(cell("Libellé", 40), "forage F2");

    dialogs.answers = {'O'};
    ASSERT_TRUE(windows->table_editing().copy_down());
    // With 'O' every row after 38 up to the last row, 40, takes the text, and row 37 above is
    // untouched.
    for (const int row : {39, 40}) EXPECT_EQ(cell("Libellé", row), "forage F2");
    EXPECT_EQ(cell("Libellé", 37), above);
    EXPECT_TRUE(state->modified);
}

TEST_F(TableEditingActionsTest, SortingByTheCurrentColumnMovesWholeRows) {
    std::map<std::string, std::string> ca_of_name;
    // Maps each name to its Ca value; the size check below proves the 40 names are distinct, so a
    // name identifies a row after sorting.
    for (int row = 1; row <= 40; ++row) ca_of_name[cell("Nom", row)] = cell("Ca", row);
    ASSERT_EQ(ca_of_name.size(), 40u) << "the names identify the rows";

    for (const bool ascending : {true, false}) {
        SCOPED_TRACE(ascending);
        // The current cell's column, Ca, is the sort column; SortKey::nombre orders by number.
        window->table_view().setCurrentIndex(index("Ca", 1));
        ASSERT_TRUE(windows->table_editing().sort(SortKey::nombre, ascending));
        for (int row = 1; row <= 40; ++row) {
            // Each Ca value still sits beside its own name, so whole rows moved together.
            EXPECT_EQ(cell("Ca", row), ca_of_name[cell("Nom", row)]);
            if (row > 1) {
                // Values compare as numbers, so an order such as 9 before 10 holds, which text
                // comparison would reverse.
                const double previous = to_number(cell("Ca", row - 1)), here = to_number(cell("Ca", row));
                EXPECT_TRUE(ascending ? previous <= here : previous >= here) << row;
            }
        }
    }
    EXPECT_TRUE(state->modified);
}

TEST_F(TableEditingActionsTest, SearchMakesTheNextMatchingRowCurrent) {
    const std::string name = cell("Nom", 10);
    ASSERT_FALSE(name.empty());
    // The search starts from row 9, just above the row whose name is sought.
    window->table_view().setCurrentIndex(index("Ca", 9));
    // The text is padded with spaces, and the search still finds the name.
    windows->table_editing().search_field()->setText(QString::fromStdString(" " + name + " "));
    ASSERT_TRUE(windows->table_editing().search(true));
    const QModelIndex current = window->table_view().currentIndex();
    // The view's current row, counted from 0, matches the editor's current row, counted from 1.
    EXPECT_EQ(current.row() + 1, windows->table_editing().editor().current_row());
    EXPECT_EQ(cell("Nom", current.row() + 1), name);
    // After a match the current index is in model column 2, not the Ca column where it started.
    EXPECT_EQ(current.column(), 2);

    windows->table_editing().search_field()->setText("no such analysis anywhere");
    // A failed search returns false and leaves the current cell where it was.
    EXPECT_FALSE(windows->table_editing().search(true));
    EXPECT_EQ(window->table_view().currentIndex(), current);
}

TEST_F(TableEditingActionsTest, DoubleClicksToggleTheSelectionColumns) {
    // The cell is emptied first so the first double-click sets "oui" and the second empties it
    // again.
    state->table.set_cell(column("Stat"), 4, "");
    double_click("Stat", 4);
    EXPECT_EQ(cell("Stat", 4), "oui");
    EXPECT_TRUE(state->modified);
    double_click("Stat", 4);
    EXPECT_EQ(cell("Stat", 4), "");

    // "Stiff" numbers stay contiguous through the session's register.
    for (int row = 1; row <= 40; ++row) state->table.set_cell(column("Stiff"), row, "");
    state->stiff_register.clear();
    for (const int row : {2, 3, 4}) double_click("Stiff", row);
    EXPECT_EQ(cell("Stiff", 4), "3");
    // Rows 2, 3 and 4 hold 1, 2 and 3; unpicking row 3 moves row 4 from 3 down to 2 and leaves a
    // count of 2.
    double_click("Stiff", 3);
    EXPECT_EQ(cell("Stiff", 3), "");
    EXPECT_EQ(cell("Stiff", 4), "2");
    EXPECT_EQ(state->stiff_register.count, 2);

    // The selection cells are toggled, never typed into.
    EXPECT_FALSE(window->table_model().flags(index("Stat", 4)) & Qt::ItemIsEditable);
}

TEST_F(TableEditingActionsTest, KeysInThePiperColumnToggleItsLetters) {
    struct Case {
        const char* before;
        Qt::Key key;
        const char* text;
        const char* after;
    };
    // A letter that is present is removed and an absent one added, and the result keeps the order
    // C, A, L whatever order the keys come in: A then C gives CA.
    const Case cases[] = {
        {"", Qt::Key_A, "a", "A"},
        {"A", Qt::Key_C, "c", "CA"},
        {"CA", Qt::Key_L, "l", "CAL"},
        {"CAL", Qt::Key_A, "a", "CL"},
        {"CL", Qt::Key_X, "x", "CL"},  // any other key leaves the cell as it was
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " + " + c.text);
        state->table.set_cell(column("Piper"), 6, c.before);
        window->table_view().setCurrentIndex(index("Piper", 6));
        // A key release, not a press, is sent to the view with row 6 current.
        QKeyEvent release(QEvent::KeyRelease, c.key, Qt::NoModifier, QString::fromLatin1(c.text));
        QApplication::sendEvent(&window->table_view(), &release);
        EXPECT_EQ(cell("Piper", 6), c.after);
    }
}

TEST_F(TableEditingActionsTest, TheRightButtonOnAColumnActsOnEveryRowAfterItsQuestion) {
    AnalysisTableView& view = window->table_view();
    // A wide view keeps the Stat column within the viewport; the click lands 2 pixels inside its
    // left edge, near the top of the viewport.
    view.resize(2000, 600);
    static_cast<QTableView&>(view).scrollTo(index("Stat", 1), QAbstractItemView::PositionAtCenter);
    const int x = view.columnViewportPosition(column("Stat")) + 2;
    const auto right_click = [&view, x] {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, 5), view.viewport()->mapToGlobal(QPointF(x, 5)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &press);
    };
    // Answer 'O' sets "oui" in every row of the column; 'N' afterwards empties every row.
    dialogs.answers = {'O'};
    right_click();
    for (int row = 1; row <= 40; ++row) EXPECT_EQ(cell("Stat", row), "oui") << row;
    EXPECT_TRUE(state->modified);
    dialogs.answers = {'N'};
    right_click();
    for (int row = 1; row <= 40; ++row) EXPECT_EQ(cell("Stat", row), "") << row;
}

}  // namespace
}  // namespace quelvane
