// The application as main.cpp builds it: the main window, the windows around it and the document
// reader given the calculation pass, started on the shipped demo document.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "application_fixture.h"
#include "shipped_catalogue.h"
#include "table_lines.h"
#include "exchange/document_files.h"
#include "exchange/document_safety_copy.h"
#include "gui/analysis_table_model.h"
#include "gui/analysis_table_view.h"
#include "gui/calculation_options_panel.h"
#include "gui/constants_window.h"
#include "gui/group_panel.h"
#include "gui/import_actions.h"
#include "gui/main_window.h"
#include "gui/main_window_messages.h"
#include "gui/piper_window.h"
#include "gui/progress_panel.h"
#include "gui/stabler_window.h"
#include "gui/ui_text_ids.h"
#include "gui/unit_panel.h"
#include "workspace/cell_text.h"
#include "workspace/table_text.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

using ApplicationWiring = ApplicationFixture;

// A child that exits at once leaves a process id that no running process holds. Files ending in
// ".~tmp" plus that id stand for what a save killed partway would leave behind.
TEST_F(ApplicationWiring, StartUpRemovesWhatSavesKilledOnAnEarlierRunLeftBeside) {
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const auto stale = ".~tmp" + std::to_string(gone);
    const auto documents = home.path() / "études";
    std::filesystem::create_directories(documents);
    ASSERT_TRUE(write_text(documents / "campagne.qvl", "document"));
    // The document is listed among the recent files, so its folder is one that start-up looks at.
    ASSERT_TRUE(write_text_lines(state->paths.recent_file(), {(documents / "campagne.qvl").string()}));
    const std::vector<std::filesystem::path> leftovers = {state->paths.settings_file().string() + stale,
                                                          (documents / "campagne.qvl").string() + stale};
    for (const auto& file : leftovers) ASSERT_TRUE(write_text(file, "partial"));

    window->load_startup_settings();  // as main() does at every start
    for (const auto& file : leftovers) EXPECT_FALSE(std::filesystem::exists(file)) << file;
    // Only the leftovers are removed: the document itself stays.
    EXPECT_TRUE(std::filesystem::exists(documents / "campagne.qvl"));
}

// The demo's 40 rows all have a computed Balance and Cations[meq], so the calculation pass ran as
// the document was read. No message was shown.
TEST_F(ApplicationWiring, StartsOnTheDemoDocumentWithEveryAnalysisComputed) {
    start_on_demo();
    for (int row = 1; row <= state->table.analysis_count(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(trim(cell("Balance", row)).empty());
        EXPECT_FALSE(trim(cell("Cations[meq]", row)).empty());
    }
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
}

// Balance is cleared in every row and the document is written, then the table is emptied so that
// the read has to fill it. Row 7's Balance comes back with its earlier value, which shows that the
// pass ran during the read.
TEST_F(ApplicationWiring, ReadingADocumentWithoutComputedCellsRunsThePass) {
    start_on_demo();
    const std::string balance = cell("Balance", 7);
    for (int row = 1; row <= state->table.analysis_count(); ++row)
        state->table.set_cell(state->table.column_of("Balance"), row, "");
    const auto bare = home.path() / "bare.qvl";
    ASSERT_TRUE(state->documents.write(bare));
    state->table.set_analysis_count(0);

    ASSERT_TRUE(state->documents.read(bare, DocumentReading::complete, TableMerge::replace));
    ASSERT_EQ(state->table.analysis_count(), 40);
    EXPECT_EQ(cell("Balance", 7), balance);
}

// The text file names no unit, so the import waits on the unit panel. Clicking its process button
// with the unit the panel has selected finishes the import. The model then shows the 40 rows
// without any reload by the test.
TEST_F(ApplicationWiring, ImportingATextTableRunsThePassAndMarksTheTableModified) {
    const std::filesystem::path analyses = std::filesystem::path(QUELVANE_SOURCE_DIR) / "data" / "demo_analyses.txt";
    ASSERT_TRUE(state->documents.import_workbook);
    ASSERT_TRUE(state->documents.import_workbook(analyses));
    windows->import_actions().unit_panel().process_button()->click();  // the file names no unit
    ASSERT_EQ(state->table.analysis_count(), 40);
    EXPECT_FALSE(trim(cell("Balance", 40)).empty());
    EXPECT_TRUE(state->modified);
    EXPECT_EQ(window->table_model().rowCount(), 40);
}

// Both computed columns are cleared in every row. The Calculer button refills row 3's Balance with
// its earlier value, and the menu entry does the same afterwards.
TEST_F(ApplicationWiring, CalculerFillsComputedColumnsTheTableLost) {
    start_on_demo();
    const std::string balance = cell("Balance", 3);
    ASSERT_FALSE(balance.empty());
    for (int row = 1; row <= state->table.analysis_count(); ++row) {
        state->table.set_cell(state->table.column_of("Balance"), row, "");
        state->table.set_cell(state->table.column_of("Cations[meq]"), row, "");
    }
    windows->calculation_panel().calculate_button()->click();
    EXPECT_EQ(cell("Balance", 3), balance);
    EXPECT_FALSE(cell("Cations[meq]", 40).empty());

    // The menu entry runs the same pass.
    state->table.set_cell(state->table.column_of("Balance"), 3, "");
    // The entry is found by the texts of the menu and entry messages, and is null when no action
    // carries them.
    QAction* run = menu_entry(ui_text::menu_calculation, ui_text::calc_run);
    ASSERT_NE(run, nullptr);
    run->trigger();
    EXPECT_EQ(cell("Balance", 3), balance);
}

// Each case opens a tool window from a menu entry or a button, then leaves it: the constants
// window by being hidden, the diagram windows through their back_to_table signal. The main window
// is disabled while the tool window is open and enabled again once it is left.
TEST_F(ApplicationWiring, ToolWindowsOpenOverTheMainWindowAndComeBack) {
    start_on_demo();
    window->show();
    struct Case {
        const char* name;
        QAction* entry;
        QAbstractButton* button;
        QWidget* opened;
        std::function<void()> leave;
    };
    const std::vector<Case> cases = {
        {"constants menu", menu_entry(ui_text::menu_calculation, ui_text::calc_constants), nullptr,
         &windows->constants_window(), [this] { windows->constants_window().hide(); }},
        {"constants button", nullptr, button(ui_text::button_constants), &windows->constants_window(),
         [this] { windows->constants_window().hide(); }},
        {"piper menu", menu_entry(ui_text::menu_diagrams, ui_text::diagram_piper), nullptr, &windows->piper_window(),
         [this] { emit windows->piper_window().back_to_table(); }},
        {"ternary button", nullptr, button(ui_text::button_ternary), &windows->piper_window(),
         [this] { emit windows->piper_window().back_to_table(); }},
        {"piper button", nullptr, button(ui_text::button_piper), &windows->piper_window(),
         [this] { emit windows->piper_window().back_to_table(); }},
        {"stabler menu", menu_entry(ui_text::menu_diagrams, ui_text::diagram_stabler), nullptr,
         &windows->stabler_window(), [this] { emit windows->stabler_window().back_to_table(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.entry || c.button);
        // Each case sets either an entry or a button, and this uses whichever one is set.
        c.entry ? c.entry->trigger() : c.button->click();
        EXPECT_TRUE(c.opened->isVisible());
        EXPECT_FALSE(window->isEnabled());
        // Opening wrote the auto-save, so nothing is lost while the main window waits.
        EXPECT_TRUE(std::filesystem::exists(safety_copy_path(state->paths.application_directory())));
        c.leave();
        EXPECT_FALSE(c.opened->isVisible());
        EXPECT_TRUE(window->isEnabled());
    }
    // The Piper window drew the demo analyses.
    EXPECT_FALSE(windows->piper_window().image().isNull());
}

TEST_F(ApplicationWiring, ConstantsWindowTakesThePassTemperature) {
    start_on_demo();
    // The text "40" typed into the constants window reaches the pass options unchanged as tc_text.
    windows->constants_window().set_temperature(QStringLiteral("40"));
    windows->calculate();
    EXPECT_EQ(windows->constants_window().temperature().toStdString(), windows->calculation_panel().options().tc_text);
}

// The coefficient box is found by the default it shows, "0.85". Emitting returnPressed commits the
// new value as the Enter key would. After that, both the setting saved at exit and the pass option
// hold 0.7.
TEST_F(ApplicationWiring, SettingsBoxesAndOptionsAreTheOnesThePassUses) {
    start_on_demo();
    QLineEdit* coefficient = nullptr;
    for (auto* box : window->findChildren<QLineEdit*>())
        if (box->text() == QStringLiteral("0.85")) coefficient = box;
    ASSERT_NE(coefficient, nullptr);
    coefficient->setText(QStringLiteral("0.7"));
    emit coefficient->returnPressed();
    EXPECT_EQ(state->settings.tds_ec_coefficient, "0.7");  // what the settings file gets at exit
    EXPECT_DOUBLE_EQ(windows->calculation_panel().options().precipitation.tds_coefficient, 0.7);

    QCheckBox* without_silica = nullptr;
    for (auto* box : windows->calculation_panel().findChildren<QCheckBox*>())
        if (box->text() == QStringLiteral("TDS sans SiO2")) without_silica = box;
    ASSERT_NE(without_silica, nullptr);
    const std::string tds = cell("TDS", 1);
    // Checking the box updates the setting and the pass option at once, without a calculation.
    // Only the next calculation changes row 1's TDS.
    without_silica->setChecked(true);
    EXPECT_TRUE(state->settings.tds_without_sio2);
    EXPECT_TRUE(windows->calculation_panel().options().tds_sans_sio2);
    windows->calculate();
    EXPECT_NE(cell("TDS", 1), tds);  // the demo's first water holds silica
}

TEST_F(ApplicationWiring, PastedOrClearedLegendsAreSavedBeforeLeaving) {
    start_on_demo();
    // The same steps run for both group-panel actions. The clipboard holds two legend lines, and
    // 'O' answers the question the action asks.
    for (const char* action : {"Coller", "Effacer"}) {
        SCOPED_TRACE(action);
        // The flag is cleared first, so the check after the click shows that this action alone set
        // it.
        state->modified = false;
        clipboard.contents = "Puits\nSources";
        dialogs.answers = {'O'};
        ASSERT_NE(windows->group_panel().button(QString::fromUtf8(action)), nullptr);
        windows->group_panel().button(QString::fromUtf8(action))->click();
        EXPECT_TRUE(state->modified);

        // Quitting asks whether to save them (cancelled here, then the exit question too).
        dialogs.asked.clear();
        dialogs.answers = {'E', 'E'};
        EXPECT_FALSE(window->request_exit());
        ASSERT_FALSE(dialogs.asked.empty());
        EXPECT_EQ(dialogs.asked[0].title, state->message(messages::save_question_title));
    }
}

// Twenty Ca cells hold "--5" and one Mg cell holds "E5". They give one single message naming both
// texts, not twenty-one messages.
TEST_F(ApplicationWiring, NumberLikeTextsThatDoNotConvertAreNamedOnceAfterCalculer) {
    start_on_demo();
    dialogs.messages.clear();
    for (int row = 1; row <= 20; ++row) state->table.set_cell(state->table.column_of("Ca"), row, "--5");
    state->table.set_cell(state->table.column_of("Mg"), 3, "E5");
    windows->calculation_panel().calculate_button()->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("'--5' n'est pas une valeur numérique correcte"), std::string::npos);
    EXPECT_NE(dialogs.messages[0].find("'E5' n'est pas une valeur numérique correcte"), std::string::npos);
}

// The timer fires once, during the calculate call below. Inside it, every listed control and both
// menu entries must be disabled and the Escape button enabled. Closing must not end the window,
// and the Escape key asks the stop question, which 'O' answers, so the pass ends before its last
// row.
TEST_F(ApplicationWiring, WhileThePassRunsNothingCanReplaceTheTableAndEscapeStopsIt) {
    start_on_demo();
    window->show();
    auto& panel = windows->calculation_panel();
    QAction* open_entry = window->action_for(ui_text::file_open_complete);
    QAction* calculer_entry = menu_entry(ui_text::menu_calculation, ui_text::calc_run);
    ASSERT_NE(open_entry, nullptr);
    ASSERT_NE(calculer_entry, nullptr);
    const std::vector<QWidget*> controls = {panel.calculate_button(), button(ui_text::button_read_data_file),
                                            button(ui_text::button_import_workbooks), button(ui_text::button_quit),
                                            &window->table_view(), &windows->group_panel()};
    for (QWidget* control : controls) ASSERT_NE(control, nullptr);

    bool probed = false;
    std::vector<bool> controls_enabled;
    bool entries_enabled = true, escape_enabled = false, closed = true;
    dialogs.asked.clear();
    dialogs.answers = {'O'};  // yes, stop
    QTimer::singleShot(0, window.get(), [&] {  // runs between two rows of the pass
        probed = true;
        for (QWidget* control : controls) controls_enabled.push_back(control->isEnabled());
        entries_enabled = open_entry->isEnabled() || calculer_entry->isEnabled();
        escape_enabled = windows->progress_panel().escape_button()->isEnabled();
        window->close();
        // The window's state is read right after close() to check that closing did not end the
        // window while the pass runs.
        closed = window->ended();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&window->table_view(), &escape);
    });
    const CalculationSummary summary = windows->calculate();
    ASSERT_TRUE(probed);
    EXPECT_EQ(controls_enabled, std::vector<bool>(controls.size(), false));
    EXPECT_FALSE(entries_enabled);
    EXPECT_TRUE(escape_enabled);
    EXPECT_FALSE(closed);
    // Closing waits for the pass without a question; Escape asks whether to stop it.
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, state->message(1026));
    EXPECT_TRUE(summary.aborted) << "Escape stopped the pass";
    // The pass was stopped, so fewer rows were computed than the table's 40.
    EXPECT_LT(summary.rows_computed, state->table.analysis_count());

    // Everything comes back once the pass is over.
    for (QWidget* control : controls) EXPECT_TRUE(control->isEnabled());
    EXPECT_TRUE(open_entry->isEnabled());
    EXPECT_TRUE(calculer_entry->isEnabled());
    // The timer fired only once, so this second pass runs to the end without being stopped.
    EXPECT_FALSE(windows->calculate().aborted);
}

// After the ternary view is mirrored and the mouse is put in label mode, a label is dragged 60 px
// right and 80 px up. The cation labels change, while the anion labels of the Global view stay as
// they were.
TEST_F(ApplicationWiring, ALabelDroppedInTheMirroredTernaryViewStaysThere) {
    start_on_demo();
    button(ui_text::button_ternary)->click();
    PiperWindow& piper = windows->piper_window();
    ASSERT_TRUE(piper.isVisible());
    QCheckBox* mirrored = nullptr;
    for (auto* box : piper.findChildren<QCheckBox*>())
        if (box->text() == QStringLiteral("symétrie gauche/droite")) mirrored = box;
    ASSERT_NE(mirrored, nullptr);
    mirrored->click();
    ASSERT_TRUE(piper.ternary().mirrored);
    piper.settings_panel().mode_button(PiperWindow::MouseMode::labels)->click();

    const LabelArray anions_before = state->piper.labels_anions;
    const LabelArray triangle_before = state->piper.labels_cations;
    const LabelRecord& sample = state->piper.labels_cations[1];
    ASSERT_EQ(sample.mark, 'A') << "the mirrored triangle's records stand for the A letter";
    // The press lands on the label's stored position, taken in the drawing area's coordinates.
    const QPoint from{sample.x, sample.y};
    const QPoint to = from + QPoint(60, -80);
    const auto send = [&](QEvent::Type type, QPoint at) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), piper.drawing_area()->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(piper.drawing_area(), &event);
    };
    send(QEvent::MouseButtonPress, from);
    send(QEvent::MouseButtonRelease, to);

    EXPECT_FALSE(state->piper.labels_cations == triangle_before) << "the label moved in the triangle";
    EXPECT_TRUE(state->piper.labels_anions == anions_before) << "the Global view's anion labels are untouched";
}

// An installation keeps its WATEQ4F database in its share folder: the application finds it there
// when the user's folder has none.
TEST(ApplicationStart, ReadsTheDatabaseOfTheInstallationsShareFolder) {
    // This test does not use the fixture, so it starts the Qt application itself.
    qt_application();
    const TempDir home, install;
    std::filesystem::create_directories(install / "bin");
    std::filesystem::create_directories(install.path() / "share" / "quelvane");
    // The database file is kept small: a few species and the five phases. Calcite's log_k of -8.4
    // is the value that log_k("Kc", 298.15) must return.
    ASSERT_TRUE(write_text_lines(install.path() / "share" / "quelvane" / "wateq4f.dat",
                                 {"SOLUTION_SPECIES", "#H3SiO4-  13", "  log_k -9.83", "#H2SiO4-2  14", "  log_k -23",
                                  "PHASES", "Calcite 12", "  log_k -8.4", "Aragonite 21", "  log_k -8.336",
                                  "Dolomite 401", "  log_k -17.09", "Gypsum 18", "  log_k -4.58", "Anhydrite 17",
                                  "  log_k -4.36"}));
    // QUELVANE_HOME is set only while the windows are built, and unset afterwards so that later
    // tests do not see it.
    setenv("QUELVANE_HOME", home.path().c_str(), 1);
    AppState state(AppPaths(install / "bin" / "quelvane", home.path()));
    ScriptedDialogs dialogs;
    IdleProcesses processes;
    TextClipboard clipboard;
    MainWindow window(state, processes, clipboard, &dialogs);
    ApplicationWindows windows(window, clipboard, processes, state.paths.application_directory());
    unsetenv("QUELVANE_HOME");
    EXPECT_EQ(windows.constants().origin(), ConstantsOrigin::database);
    EXPECT_DOUBLE_EQ(windows.constants().log_k("Kc", 298.15), -8.4) << "the file's own calcite";
}

// A laboratory's table: two complete analyses, with or without the line giving their unit.
void write_laboratory_table(const std::filesystem::path& file, const std::string& unit_line) {
    // The first line is either a unit line such as "#unit=meq/L" or empty. Row 2 doubles every
    // value of row 1.
    ASSERT_TRUE(write_text_lines(file, {unit_line, "Nom\tCa\tMg\tNa\tK\tHCO3\tCl\tSO4",
                                        "Source\t2\t0.5\t0.2\t0.03\t5\t0.25\t0.12",
                                        "Puits\t4\t1\t0.4\t0.06\t10\t0.5\t0.24"}));
}

// The same file is opened three ways: from the File menu, from its recent entry after the demo
// replaced it, and by a click on the file label. Each time the check is the same: Ca at 2 meq/L
// becomes 40.080, which is 2 × 20.04.
TEST_F(ApplicationWiring, TextFilesOpenFromTheMenuARecentEntryAndTheFileLabel) {
    const auto laboratory = home.path() / "labo.txt";
    write_laboratory_table(laboratory, "#unit=meq/L");
    // The file dialog is replaced: every request answers with the laboratory path.
    window->set_file_chooser([&](const FileRequest&) { return std::optional<std::string>(laboratory.string()); });
    const auto imported = [&](const char* how) {
        SCOPED_TRACE(how);
        ASSERT_EQ(state->table.analysis_count(), 2);
        EXPECT_EQ(field(cell("Ca", 1), 1), "40.080");  // 2 meq/L, the file's unit
        EXPECT_FALSE(trim(cell("Balance", 2)).empty());
        EXPECT_EQ(state->current_file, laboratory.string());
        EXPECT_EQ(window->table_model().rowCount(), 2);
        // Each shown message is checked for the phrase of a failed read.
        for (const auto& message : dialogs.messages) EXPECT_EQ(message.find("n'a pas pu"), std::string::npos) << message;
    };

    menu_entry(ui_text::menu_file, ui_text::file_open_complete)->trigger();
    imported("menu");

    dialogs.answers = {'O'};  // the demo replaces the table
    start_on_demo();          // the text file stays in the recent documents
    QAction* recent = nullptr;
    for (QAction* action : window->action_for(ui_text::file_reopen)->menu()->actions())
        if (action->text().toStdString() == laboratory.string()) recent = action;
    ASSERT_NE(recent, nullptr);
    const auto questions = dialogs.asked.size();
    recent->trigger();
    imported("recent");
    EXPECT_EQ(dialogs.asked.size(), questions);  // a text file replaces the table without a question

    // The table is emptied, so that the third opening can be seen to fill it again.
    state->table.set_analysis_count(0);
    QLabel* label = nullptr;
    for (QLabel* candidate : window->findChildren<QLabel*>())
        if (candidate->text() == window->file_text() && candidate->cursor().shape() == Qt::PointingHandCursor) label = candidate;
    ASSERT_NE(label, nullptr);
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &click);
    imported("file label");
}

// Without a unit line the import waits on the unit panel. Until the panel processes the file, the
// demo's 40 rows and the current file stay as they were. Choosing mmol/L turns Ca 2 into 80.160,
// which is 2 × 40.08, and the panel then hides.
TEST_F(ApplicationWiring, TextFileWithoutUnitKeepsTheTableUntilTheUnitPanelProcessesIt) {
    start_on_demo();
    const auto laboratory = home.path() / "labo.csv";
    write_laboratory_table(laboratory, "");
    window->set_file_chooser([&](const FileRequest&) { return std::optional<std::string>(laboratory.string()); });

    menu_entry(ui_text::menu_file, ui_text::file_open_complete)->trigger();
    UnitPanel& panel = windows->import_actions().unit_panel();
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(state->table.analysis_count(), 40);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
    EXPECT_NE(state->current_file, laboratory.string());

    panel.unit_button(ImportUnit::mmol_per_l)->click();
    panel.process_button()->click();
    ASSERT_EQ(state->table.analysis_count(), 2);
    EXPECT_EQ(field(cell("Ca", 1), 1), "80.160");
    EXPECT_EQ(state->current_file, laboratory.string());
    EXPECT_EQ(window->table_model().rowCount(), 2);
    EXPECT_TRUE(state->modified);
    EXPECT_FALSE(panel.isVisible());
}

// The demo is saved as a text table and reopened in mg/L. The first field of each listed column
// must match the original in all 40 rows.
TEST_F(ApplicationWiring, OwnTableSavedAsTextOpensAsTheSameAnalyses) {
    start_on_demo();
    const AnalysisTable original = state->table;
    const auto text = home.path() / "demo.txt";
    ASSERT_TRUE(write_text_lines(text, table_text_lines(state->table)));
    window->set_file_chooser([&](const FileRequest&) { return std::optional<std::string>(text.string()); });
    menu_entry(ui_text::menu_file, ui_text::file_open_complete)->trigger();
    UnitPanel& panel = windows->import_actions().unit_panel();
    panel.unit_button(ImportUnit::mg_per_l)->click();  // the table's own unit
    panel.process_button()->click();
    ASSERT_EQ(state->table.analysis_count(), 40);
    for (const char* heading : {"Nom", "Groupe", "Ca", "HCO3", "SO4", "SiO2", "eH", "3H", "Balance", "IsCalcite", "FI"}) {
        const int before = original.column_of(heading);
        for (int row = 1; row <= 40; ++row)
            EXPECT_EQ(field(cell(heading, row), 1), field(original.cell(before, row), 1)) << heading << " " << row;
    }
}

// A .qvl file in a folder whose name holds "csv" is still read as a document. The
// replace-or-append question is asked with the buttons "ONE", and 'N' appends the copy to the
// table, giving 80 rows.
TEST_F(ApplicationWiring, DocumentInAFolderNamedLikeTextStillAsksToReplaceOrAppend) {
    start_on_demo();
    const auto document = home.path() / "csv_exports" / "copie.qvl";
    std::filesystem::create_directories(document.parent_path());
    ASSERT_TRUE(state->documents.write(document));
    window->set_file_chooser([&](const FileRequest&) { return std::optional<std::string>(document.string()); });
    dialogs.answers = {'N'};  // append
    menu_entry(ui_text::menu_file, ui_text::file_open_complete)->trigger();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].buttons, "ONE");
    EXPECT_EQ(state->table.analysis_count(), 80);
}

// A document of 600 analyses, the demo's 40 repeated: its reading reports more than once.
std::filesystem::path write_large_document(const std::filesystem::path& path) {
    // The demo is read with the French catalogue. Rows 41 to 600 copy row ((r - 1) mod 40) + 1, so
    // row 43 repeats row 3, and column 0 gets the row number. The function returns an empty path
    // when the read or the write fails.
    DocumentContents contents;
    if (!read_document_file(demo_document, contents, quelvane::french_catalogue()).empty()) return {};
    AnalysisTable& table = contents.table;
    const int demo_rows = table.analysis_count();
    table.set_analysis_count(600);
    for (int r = demo_rows + 1; r <= 600; ++r) {
        for (int c = 0; c < table.column_count(); ++c) table.set_cell(c, r, table.cell(c, (r - 1) % demo_rows + 1));
        table.set_cell(0, r, std::to_string(r));
    }
    return write_document_file(path, contents).empty() ? path : std::filesystem::path();
}

TEST_F(ApplicationWiring, ReadingALargeDocumentShowsItsProgressAndEscapeStopsItLeavingTheTable) {
    start_on_demo();
    window->show();
    const auto large = write_large_document(home.path() / "grand.qvl");
    ASSERT_FALSE(large.empty());
    window->set_file_chooser([&](const FileRequest&) { return std::optional<std::string>(large.string()); });
    const std::string name = cell("Nom", 3), demo_file = state->current_file;
    QAction* open = menu_entry(ui_text::menu_file, ui_text::file_open_complete);
    ASSERT_NE(open, nullptr);

    dialogs.asked.clear();
    dialogs.answers = {'O', 'O'};  // replace the table; then yes, stop the reading
    // The posted Escape waits in the event queue until the reading lets events through. The first
    // 'O' replaces the table, and the second answers the stop question.
    QApplication::postEvent(window.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    open->trigger();
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[1].text, state->message(1026));
    const QString line = windows->progress_panel().line_label()->text();
    // The progress line begins with message 499 and names the file being read.
    EXPECT_TRUE(line.startsWith(to_qt(state->message(499)))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("grand.qvl"))) << line.toStdString();
    EXPECT_FALSE(windows->progress_panel().isVisible());
    // Stopped: the demo stays as it was, and stays the current document.
    EXPECT_EQ(state->table.analysis_count(), 40);
    EXPECT_EQ(cell("Nom", 3), name);
    EXPECT_EQ(window->table_model().rowCount(), 40);
    EXPECT_EQ(state->current_file, demo_file);

    // Without an Escape this time, all 600 rows are read. Row 43 repeats row 3's Nom, and the pass
    // computes a Balance for row 600.
    dialogs.answers = {'O'};  // read to the end this time
    open->trigger();
    EXPECT_EQ(state->table.analysis_count(), 600);
    EXPECT_EQ(cell("Nom", 43), name);
    EXPECT_FALSE(trim(cell("Balance", 600)).empty());  // the pass followed
    EXPECT_EQ(state->current_file, large.string());
    EXPECT_FALSE(windows->progress_panel().isVisible());
}

// While the large document is read, opening from the menu, from a recent entry or from the button
// does nothing, and closing does nothing either. The chooser runs only once, no question is added,
// and the window stays open.
TEST_F(ApplicationWiring, WhileADocumentIsReadTheMainWindowOpensNothingElseAndStaysOpen) {
    start_on_demo();
    window->show();
    const auto large = write_large_document(home.path() / "grand.qvl");
    ASSERT_FALSE(large.empty());
    int chosen = 0;
    window->set_file_chooser([&](const FileRequest&) {
        ++chosen;
        return std::optional<std::string>(large.string());
    });
    QAction* open = menu_entry(ui_text::menu_file, ui_text::file_open_complete);
    ASSERT_NE(open, nullptr);
    // The first recent entry is used, and its text must not be empty.
    QAction* recent = window->action_for(ui_text::file_reopen)->menu()->actions().value(0);
    ASSERT_NE(recent, nullptr);
    ASSERT_FALSE(recent->text().isEmpty());
    QAbstractButton* open_button = button(ui_text::button_read_data_file);
    ASSERT_NE(open_button, nullptr);

    // Runs at the first rows read, when the reading lets the events through.
    bool during_reading = false;
    std::size_t questions_before = 0, questions_after = 0;
    QTimer::singleShot(0, window.get(), [&] {
        during_reading = windows->progress_panel().isVisible();
        questions_before = dialogs.asked.size();
        open->trigger();
        recent->trigger();
        open_button->click();
        window->close();
        questions_after = dialogs.asked.size();
    });
    dialogs.asked.clear();
    dialogs.answers = {'O'};  // replace the table
    open->trigger();

    EXPECT_TRUE(during_reading);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(questions_after, questions_before);  // no file chosen, no replace question, no exit question
    EXPECT_FALSE(window->ended());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(state->table.analysis_count(), 600);
    EXPECT_FALSE(trim(cell("Balance", 600)).empty());
    EXPECT_EQ(state->current_file, large.string());
    // The reading over, the window takes input again.
    EXPECT_TRUE(open->isEnabled());
    EXPECT_TRUE(open_button->isEnabled());
}

// Two files without a unit line lead to a single unit question, with the buttons
// "mg/L|meq/L|mmol/L|". The choice -1 leaves the demo as it was. The choice 2, counted from 0,
// picks mmol/L, and with the table replaced the two files give 4 rows.
TEST_F(ApplicationWiring, SeveralFilesAskTheirUnitAndCancelImportsNothing) {
    start_on_demo();
    for (const char* name : {"a.txt", "b.txt"}) write_laboratory_table(home.path() / name, "");
    windows->import_actions().set_files_chooser([&](const QString&, const QString&, const QString&) {
        return std::vector<std::string>{(home.path() / "a.txt").string(), (home.path() / "b.txt").string()};
    });
    QAbstractButton* import = button(ui_text::button_import_workbooks);
    ASSERT_NE(import, nullptr);

    dialogs.choices = {-1};  // cancel, or Escape
    import->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].buttons, "mg/L|meq/L|mmol/L|");
    EXPECT_EQ(state->table.analysis_count(), 40);
    EXPECT_EQ(trim(cell("Nom", 1)), "Source de la Loue");

    dialogs.choices = {2};   // mmol/L
    dialogs.answers = {'O'};  // replace the table
    import->click();
    ASSERT_EQ(state->table.analysis_count(), 4);
    EXPECT_EQ(field(cell("Ca", 1), 1), "80.160");
    EXPECT_EQ(field(cell("Ca", 4), 1), "160.300");
}

}  // namespace
}  // namespace quelvane
