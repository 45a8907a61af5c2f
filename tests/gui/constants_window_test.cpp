/*
 * Drives ConstantsWindow over a constants table, a species table, the shipped catalogue, scripted
 * dialogs and a recording clipboard, with a temporary folder as the only place to look for files.
 * With the folder empty, build_tables shows the built-in rows; once wateq4f.dat is written there,
 * it reads that database. Edits need the modifiable box and go straight into ConstantsTable, while
 * species edits take effect only when focus leaves the grid. Saving writes wateq4f_comma.dat,
 * which a later ConstantsTable reads back as the saved table. Questions and messages go through
 * ScriptedDialogs, whose answers are used in order.
 */
#include "gui/constants_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <memory>
#include <QKeyEvent>
#include <QPushButton>

#include "chemistry/constants_table.h"
#include "chemistry/species_table.h"
#include "fake_ports.h"
#include "shipped_catalogue.h"
#include "temp_dir.h"
#include "workspace/message_catalogue.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

// Keeps the last copied text so a test can compare it with the expected tab-separated block.
struct RecordingClipboard : Clipboard {
    void set_text(std::string_view text) override { copied = text; }
    std::string text() override { return copied; }
    std::string copied;
};

// The program's one QApplication, whichever test creates it first. One created here is deleted
// when the tests end, before the static objects of Qt go (a key event's input device among them).
class ApplicationEnvironment : public ::testing::Environment {
public:
    void TearDown() override { owned.reset(); }
    std::unique_ptr<QApplication> owned;
};
// Registered once at static initialisation; googletest owns the environment and calls TearDown
// after the last test.
ApplicationEnvironment* const environment =
    static_cast<ApplicationEnvironment*>(::testing::AddGlobalTestEnvironment(new ApplicationEnvironment));

// Reuses a QApplication that another test file created; otherwise makes one whose argc and argv
// are static, because QApplication keeps references to them for its whole life.
QApplication& application() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    static int argc = 1;
    static char name[] = "test_gui";
    static char* argv[] = {name, nullptr};
    environment->owned = std::make_unique<QApplication>(argc, argv);
    return *environment->owned;
}

// Sends only the press, with no release, straight to the widget so that no focus is needed.
void press(QWidget* widget, Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

class ConstantsWindowTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the application, the folder and both tables exist
    // before the window that takes references to them.
    ConstantsWindowTest() : window(constants, species, catalogue, dialogs, clipboard, {dir.path()}) {
        window.build_tables();  // no files in the folder: the fallback rows
    }

    // Column index in the constants grid, shared by the window's model, so one lookup serves both.
    int column(const char* heading) const { return constants.grid().find_column(heading); }
    // Takes a 1-based table row, so row 1 is model row 0.
    QModelIndex index_of(int row, const char* heading) const {
        return window.constants_view()->model()->index(row - 1, column(heading));
    }

    QApplication& app = application();  // before any widget
    TempDir dir;
    ConstantsTable constants;
    SpeciesTable species;
    MessageCatalogue catalogue = shipped_catalogue();
    ScriptedDialogs dialogs;
    RecordingClipboard clipboard;
    ConstantsWindow window;
};

// The built-in rows: 31 species and 10 constants, with Fe(II) at widget row 13 and Kc in constants
// row 4.
TEST_F(ConstantsWindowTest, ShowsBothTables) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Constantes et équations"));
    EXPECT_EQ(window.species_grid()->rowCount(), 31);
    EXPECT_EQ(window.species_grid()->item(13, 0)->text(), QStringLiteral("Fe(II)"));
    auto* model = window.constants_view()->model();
    EXPECT_EQ(model->rowCount(), 10);
    EXPECT_EQ(model->headerData(column("cste"), Qt::Horizontal).toString(), QStringLiteral("cste"));
    EXPECT_EQ(model->data(index_of(4, "cste")).toString(), QStringLiteral("Kc"));
    EXPECT_EQ(model->data(index_of(1, "Log(K(T))")).toString(), QStringLiteral("-1.4679"));
    // The dolomite row follows the van 't Hoff rule: its log K and enthalpy cells are aqua.
    EXPECT_EQ(model->data(index_of(6, "Log(K(T))"), Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));
    EXPECT_EQ(model->data(index_of(6, "dH[kcal/Mol]"), Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));
    // Calcite's row has no background colour, unlike the aqua dolomite row.
    EXPECT_FALSE(model->data(index_of(4, "Log(K(T))"), Qt::BackgroundRole).isValid());
}

// While the box is unchecked, setData returns false and the cell is not editable, so Kd keeps its
// built-in −17.09.
TEST_F(ConstantsWindowTest, EditingNeedsModifiableAndReachesTheEngineTable) {
    auto* model = window.constants_view()->model();
    const QModelIndex log_k25 = index_of(6, "Log(K(25))");
    EXPECT_FALSE(model->setData(log_k25, QStringLiteral("-17")));
    EXPECT_FALSE(model->flags(log_k25) & Qt::ItemIsEditable);
    EXPECT_DOUBLE_EQ(constants.log_k("Kd", 298.15), -17.09);

    window.editable_box()->setChecked(true);
    EXPECT_TRUE(model->flags(log_k25) & Qt::ItemIsEditable);
    ASSERT_TRUE(model->setData(log_k25, QStringLiteral("-17")));
    EXPECT_EQ(constants.grid().cell(column("Log(K(25))"), 6), "-17");
    EXPECT_DOUBLE_EQ(constants.log_k("Kd", 298.15), -17);
    // Editing log K at 25 °C recomputes log K(T) in the same call; at the default temperature both
    // read −17.
    EXPECT_EQ(model->data(index_of(6, "Log(K(T))")).toString(), QStringLiteral("-17")) << "refreshed at once";

    // Emptying the enthalpy turns the row to the constant rule, shown in green.
    ASSERT_TRUE(model->setData(index_of(6, "dH[kcal/Mol]"), QString()));
    EXPECT_EQ(model->data(index_of(6, "Log(K(T))"), Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
}

// Typing into a species cell updates the grid text at once, but the molar mass and the change
// callback wait for commit_species_edits.
TEST_F(ConstantsWindowTest, SpeciesEditsCountWhenLeavingTheGrid) {
    int changes = 0;
    window.set_species_changed([&] { ++changes; });
    // Widget row 8 maps to grid row 9 in column 1, as the check below shows; the grid's cell takes
    // the column first.
    window.species_grid()->item(8, 1)->setText(QStringLiteral("41"));  // Ca molar mass
    EXPECT_EQ(species.grid().cell(1, 9), "41");
    EXPECT_DOUBLE_EQ(species.molar_mass(sp_Ca), 40.08) << "not before leaving the grid";

    window.show();
    window.species_grid()->setFocus();
    QApplication::processEvents();
    window.search_box()->setFocus();  // leaving the grid
    QApplication::processEvents();
    // On the offscreen platform the focus may not move, so the commit is made by hand to reach the
    // same state.
    if (QApplication::focusWidget() != window.search_box()) window.commit_species_edits();  // no focus offscreen
    EXPECT_DOUBLE_EQ(species.molar_mass(sp_Ca), 41);
    // One commit gives exactly one callback.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(window.status_label()->text(), QStringLiteral("les modifications éventuelles sont prises en compte"));
}

// Return hands the typed text to the callback and recomputes log K(T) for the row: dolomite
// becomes −16.7239 at 10 °C.
TEST_F(ConstantsWindowTest, TemperatureBoxRefreshesAndIsHandedOn) {
    QString handed;
    window.set_temperature_entered([&](const QString& t) { handed = t; });
    QLineEdit* box = window.temperature_box();
    box->setText(QStringLiteral("10"));
    press(box, Qt::Key_Return);
    EXPECT_EQ(handed, QStringLiteral("10"));
    EXPECT_EQ(constants.grid().cell(column("Log(K(T))"), 6), "-16.7239");

    window.set_temperature(QStringLiteral("-300"));  // read as 25 °C
    EXPECT_EQ(constants.grid().cell(column("Log(K(T))"), 6), "-17.09");
    // The box keeps the text as given even though the computation used 25 °C.
    EXPECT_EQ(window.temperature(), QStringLiteral("-300"));
}

// search(true) moves from the current cell to the next reaction cell that contains the text: "gyp"
// finds row 7, and a second search finds nothing further and leaves the cursor there.
TEST_F(ConstantsWindowTest, SearchMovesToTheReactionCell) {
    window.search_box()->setText(QStringLiteral("gyp"));
    EXPECT_TRUE(window.search(true));
    const QModelIndex current = window.constants_view()->currentIndex();
    EXPECT_EQ(current.row() + 1, 7);
    EXPECT_EQ(current.column(), column("équilibre"));
    EXPECT_FALSE(window.search(true));
    EXPECT_EQ(window.constants_view()->currentIndex().row() + 1, 7) << "nothing found: stays";

    window.search_box()->setText(QStringLiteral("ca"));
    // PageUp searches backwards from row 7 and stops at dolomite's row 6; End and Home move to
    // rows 10 and 1.
    press(window.search_box(), Qt::Key_PageUp);
    EXPECT_EQ(window.constants_view()->currentIndex().row() + 1, 6);  // "CaMg(CO3)2" of dolomite
    press(window.search_box(), Qt::Key_End);
    EXPECT_EQ(window.constants_view()->currentIndex().row() + 1, 10);
    press(window.search_box(), Qt::Key_Home);
    EXPECT_EQ(window.constants_view()->currentIndex().row() + 1, 1);
}

// Every copy asks first: the answer 'N' copies nothing, and 'O' copies the heading row and the
// selected block, with tabs between cells and CRLF after each row.
TEST_F(ConstantsWindowTest, CopiesHeadingsAndSelectionAfterAsking) {
    QTableView* view = window.constants_view();
    const QItemSelection block(index_of(4, "minéral_ions"), index_of(5, "cste"));
    view->selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);

    dialogs.answers = {'N', 'O'};
    window.copy_selection();
    EXPECT_EQ(clipboard.copied, "");
    window.copy_selection();
    EXPECT_EQ(clipboard.copied,
              "minéral_ions\téquilibre\tcste\r\n"
              "calcite\tCaCO3(c) <=> Ca++   +   CO3--\tKc\r\n"
              "aragonite\tCaCO3(c) <=> Ca++   +   CO3--\tKr\r\n");
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].text, catalogue.message(513));
    // The question shows message 513 with the buttons O and N.
    EXPECT_EQ(dialogs.asked[0].buttons, "ON");
}

// After confirmation the edited grid is written to wateq4f_comma.dat in the folder, and a fresh
// ConstantsTable loading that folder reports the saved table with the edit in row 4.
TEST_F(ConstantsWindowTest, SavesTheEditedTableForTheNextStart) {
    window.editable_box()->setChecked(true);
    window.constants_view()->model()->setData(index_of(4, "Log(K(25))"), QStringLiteral("-8.5"));
    dialogs.answers = {'O'};
    window.save_constants();
    ASSERT_TRUE(std::filesystem::exists(dir / "wateq4f_comma.dat"));

    ConstantsTable next_start;
    EXPECT_EQ(next_start.charger(dir.path()), ConstantsOrigin::saved_table);
    EXPECT_EQ(next_start.grid().cell(column("Log(K(25))"), 4), "-8.5");
}

// A small database in the tab layout giving every constant the pass uses, solution species first.
const std::vector<std::string> small_database = {
    "SOLUTION_SPECIES", "#H3SiO4-\t13", "\tH4SiO4 = H3SiO4- + H+", "\tlog_k\t-9.83", "#H2SiO4-2\t14",
    "\tlog_k\t-23", "PHASES", "Calcite 12", "\tlog_k\t-8.48", "Aragonite 21", "\tlog_k\t-8.336",
    "Dolomite 401", "\tlog_k\t-17.09", "Gypsum 18", "\tlog_k\t-4.58", "Anhydrite 17", "\tlog_k\t-4.36"};

// Rebuilding after the database is written switches the rows to it: a label names the file,
// another counts 10 constants, and no message is shown.
TEST_F(ConstantsWindowTest, DatabaseRowsWithTheirLabelsAndColours) {
    ASSERT_TRUE(write_text_lines(dir / "wateq4f.dat", small_database));
    window.build_tables();
    const QLabel* file_label = nullptr;
    const QLabel* count_label = nullptr;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("de wateq4f.dat")) file_label = label;
        if (label->text() == QStringLiteral("10")) count_label = label;
    }
    EXPECT_NE(file_label, nullptr);
    EXPECT_NE(count_label, nullptr) << "ten constants";
    EXPECT_TRUE(dialogs.messages.empty());
    auto* model = window.constants_view()->model();
    ASSERT_EQ(model->rowCount(), 10);
    // The solution species (rows 4 and 5) have their first three columns on aqua, the phases not.
    for (int row = 1; row <= 10; ++row) {
        // Only the solution-species rows 4 and 5 colour their leading cells; "cste" is never
        // coloured.
        const bool species_row = row >= 4 && row <= 5;
        EXPECT_EQ(model->data(index_of(row, "minéral_ions"), Qt::BackgroundRole).isValid(), species_row) << row;
        EXPECT_FALSE(model->data(index_of(row, "cste"), Qt::BackgroundRole).isValid()) << row;
    }
}

// For each language, the catalogue is replaced and apply_catalogue is called before the rebuild,
// so both the origin label and the save refusal come from that catalogue.
TEST_F(ConstantsWindowTest, TheConstantsOriginAndAFailedSaveAreToldInTheInterfaceLanguage) {
    ASSERT_TRUE(write_text_lines(dir / "wateq4f.dat", small_database));
    const auto saved = dir / "wateq4f_comma.dat";
    struct Case {
        std::string_view language;
        const char* origin;
        std::string refusal;
    };
    const Case cases[] = {{french_language_file, "de wateq4f.dat", "impossible d'ouvrir <" + saved.string() + ">"},
                          {english_language_file, "from wateq4f.dat", "cannot open <" + saved.string() + ">"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Removes the folder the previous pass created at the save path, so each pass starts
        // without it.
        std::filesystem::remove_all(saved);
        catalogue = shipped_catalogue(c.language);
        window.apply_catalogue();
        window.build_tables();
        const auto labels = window.findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                [&](const QLabel* label) { return label->text() == QString::fromUtf8(c.origin); }));

        std::filesystem::create_directory(saved);  // where the table would go, a folder: the write fails
        dialogs.messages.clear();
        dialogs.answers = {'O'};
        window.save_button()->click();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0], c.refusal);
    }
}

// Deleting elements 7 and 8 drops the Calcite header and its log_k line. The warning then names
// the file and message 1131 followed by "Calcite", the table falls back to its built-in rows, and
// log Kc at 298.15 K is close to −8.47983.
TEST_F(ConstantsWindowTest, DatabaseLackingAConstantIsNamedAndTheBuiltInRowsUsed) {
    auto without_calcite = small_database;
    without_calcite.erase(without_calcite.begin() + 7, without_calcite.begin() + 9);
    ASSERT_TRUE(write_text_lines(dir / "wateq4f.dat", without_calcite));
    window.build_tables();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const std::string& warning = dialogs.messages[0];
    EXPECT_NE(warning.find((dir / "wateq4f.dat").string()), std::string::npos) << warning;
    EXPECT_NE(warning.find(catalogue.message(1131) + " Calcite"), std::string::npos) << warning;
    EXPECT_EQ(constants.origin(), ConstantsOrigin::fallback);
    EXPECT_NEAR(constants.log_k("Kc", 298.15), -8.47983, 5e-5);
    EXPECT_EQ(window.constants_view()->model()->rowCount(), 10);
}

// The "Constantes physiques" button looks for Cst.jpg in the folder; since it is absent, one
// message names its full path.
TEST_F(ConstantsWindowTest, MissingAuxiliaryFileIsNamed) {
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Constantes physiques")) button->click();
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "<" + (dir / "Cst.jpg").string() + "> introuvable");
}

}  // namespace
}  // namespace quelvane
