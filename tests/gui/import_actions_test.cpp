/*
 * ImportActions is tested against a real AppState in a temporary folder, with scripted dialogs,
 * idle processes and a progress panel. The file chooser is a lambda that counts its calls, records
 * the directory it was offered and returns `chosen`; an empty `chosen` stands for a cancelled
 * dialog. The other callbacks count calculations, table replacements, opened documents and
 * recent-list changes, and the replacement callback also marks the state modified. Tests feed
 * workbooks, text files, documents and print files, answer the panels through their buttons and
 * the dialogs through queued answers, then read back the table, the group legends, the current
 * file and the settings.
 */
#include "gui/import_actions.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <fstream>

#include "chemistry/species_table.h"
#include "fake_ports.h"
#include "gui/app_state.h"
#include "gui/prn_panel.h"
#include "gui/progress_panel.h"
#include "gui/sheet_choice_window.h"
#include "gui/unit_panel.h"
#include "qt_application.h"
#include "temp_dir.h"
#include "workspace/cell_text.h"
#include "workspace/groups.h"

namespace quelvane {
namespace {

const std::filesystem::path fixtures = std::filesystem::path(QUELVANE_SOURCE_DIR) / "tests/fixtures/exchange";


// Binary mode keeps the "\r\n" line ends exactly as the tests write them.
void write_file(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

struct ImportActionsTest : ::testing::Test {
    ImportActionsTest() {
        // Replaces the real dialog for every test.
        actions.set_files_chooser([this](const QString&, const QString& directory, const QString&) {
            ++chooser_calls;
            chooser_directory = directory.toStdString();
            return chosen;
        });
    }

    // A single text file without a "#unit=" line waits on the unit panel; "Traiter" imports it.
    bool import_text(const std::filesystem::path& file) {
        // Fails when the import itself fails or when no unit panel is waiting, which happens for a
        // file that declares its unit.
        if (!actions.import_file(file) || !actions.unit_panel().isVisible()) return false;
        actions.unit_panel().process_button()->click();
        // Success means the panel has closed, showing that the import went through.
        return !actions.unit_panel().isVisible();
    }

    std::string cell(std::string_view heading, int row) const {
        // Cells are trimmed because the table stores them padded.
        return std::string(trim(state.table.cell(state.table.column_of(heading), row)));
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (int row = 1; row <= state.table.analysis_count(); ++row) out.push_back(cell("Nom", row));
        return out;
    }

    QApplication& application = qt_application();  // before any widget
    TempDir dir;
    AppState state{AppPaths(dir / "bin" / "quelvane", dir / "home")};
    SpeciesTable species;
    ScriptedDialogs dialogs;
    IdleProcesses processes;
    int calculations = 0, replaced = 0, documents_opened = 0, recent_changes = 0, chooser_calls = 0;
    std::vector<std::string> chosen;
    std::string chooser_directory;
    ProgressPanel progress{dialogs, state.catalogue};
    // In order: calculation, table replaced, document opened, recent files changed; the last
    // callback is left empty.
    ImportActions actions{state, species, dialogs, processes, progress,
                          ImportCallbacks{[this](double, bool) { ++calculations; },
                                          [this] {
                                              ++replaced;
                                              // Marking the state here lets tests check `modified`
                                              // after a replacement.
                                              state.modified = true;
                                          },
                                          [this] { ++documents_opened; }, [this] { ++recent_changes; }, {}}};
};

TEST_F(ImportActionsTest, WorkbookWithNotesFirstIsImportedFromTheSheetChosenByHand) {
    state.settings.workbook_dir = "/data/labo";
    chosen = {(fixtures / "lab.xlsx").string()};
    actions.import_workbooks();
    // The chooser is opened in the remembered workbook folder.
    EXPECT_EQ(chooser_directory, "/data/labo");

    // The notes sheet has no headings: nothing imported, the sheet choice window lists the sheets.
    auto& window = actions.sheet_choice_window();
    EXPECT_EQ(state.table.analysis_count(), 0);
    ASSERT_TRUE(window.isVisible());
    // The workbook's five sheets are listed. Row 1 is the analyses sheet, since the notes sheet
    // comes first.
    ASSERT_EQ(window.sheet_list()->count(), 5);
    EXPECT_EQ(window.workbook(), fixtures / "lab.xlsx");

    window.sheet_list()->setCurrentRow(1);  // "Analyses"
    window.process_button()->click();
    EXPECT_EQ(names(), (std::vector<std::string>{"Source A", "Puits B", "Forage C"}));
    EXPECT_EQ(cell("HCO3", 1), "250.4");
    EXPECT_GE(calculations, 1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(state.modified);
    EXPECT_EQ(state.current_file, (fixtures / "lab.xlsx").string());
    EXPECT_EQ(state.recent.entries()[0], (fixtures / "lab.xlsx").string());
    EXPECT_EQ(recent_changes, 1);
    // After the import, the workbook folder, the document folder and the "rep_xls" setting all
    // point to the folder the file came from.
    EXPECT_EQ(state.settings.workbook_dir, fixtures.string());
    EXPECT_EQ(state.settings.document_dir, fixtures.string());
    EXPECT_EQ(state.settings_file.read_setting("rep_xls", ""), fixtures.string());
    EXPECT_FALSE(state.table.create_missing_columns());
}

TEST_F(ImportActionsTest, SeveralFilesGiveOneGroupPerFileNamedAfterItWhereTheLegendIsEmpty) {
    write_file(dir / "b.txt", "Nom\tCa\r\nB1\t20\r\nB2\t30\r\n");
    write_file(dir / "a.txt", "Nom\tCa\r\nA1\t10\r\n");
    set_group_legend(state.group_table, 2, "Karst");
    state.settings.keep_group_when_ion_missing = true;  // the files give only Ca
    // Given in the order b, a, but imported in path order, so a.txt becomes group 1 and b.txt
    // group 2.
    chosen = {(dir / "b.txt").string(), (dir / "a.txt").string()};  // taken in path order
    // The first button of the unit question, mg/L.
    dialogs.choices = {0};                                           // mg/L
    actions.import_workbooks();

    EXPECT_EQ(names(), (std::vector<std::string>{"A1", "B1", "B2"}));
    EXPECT_EQ(cell("Groupe", 1), "1");
    EXPECT_EQ(cell("Groupe", 2), "2");
    EXPECT_EQ(cell("Groupe", 3), "2");
    // Group 1 had no legend, so it takes its file's name; group 2 already had "Karst" and keeps
    // it.
    EXPECT_EQ(group_legend(state.group_table, 1), "a.txt");
    EXPECT_EQ(group_legend(state.group_table, 2), "Karst");
    // A batch has no single current file: the shown name is the count of files, catalogue message
    // 111 and their folder, and the recent list is left alone.
    EXPECT_EQ(state.current_file, "2" + state.message(111) + " " + dir.path().string());
    EXPECT_EQ(recent_changes, 0);
    EXPECT_EQ(replaced, 1);
}

TEST_F(ImportActionsTest, TheUnitAnswerOfSeveralFilesConvertsTheirIons) {
    struct Case {
        int answer;  // the button: mg/L, meq/L, mmol/L
        ImportUnit unit;
        // Calcium weighs 40.078 g/mol and carries charge 2. So 10 meq/L is 10 × 40.078 / 2 =
        // 200.39 mg/L, stored as 200.4, and 10 mmol/L is 400.78, stored as 400.8; the 0.05
        // tolerance covers that rounding.
        double calcium_mg;  // of 10 units of Ca; the table keeps four significant digits
    };
    for (const auto& [answer, unit, calcium_mg] : {Case{0, ImportUnit::mg_per_l, 10.0},
                                                   Case{1, ImportUnit::meq_per_l, 10 * 40.078 / 2},
                                                   Case{2, ImportUnit::mmol_per_l, 10 * 40.078}}) {
        SCOPED_TRACE(answer);
        // Emptied so that each case's two files fill rows 1 and 2.
        state.table.set_analysis_count(0);
        write_file(dir / "a.txt", "Nom\tCa\r\nA1\t10\r\n");
        write_file(dir / "b.txt", "Nom\tCa\r\nB1\t10\r\n");
        chosen = {(dir / "a.txt").string(), (dir / "b.txt").string()};
        dialogs.choices = {answer};
        actions.import_workbooks();
        EXPECT_EQ(actions.sheet_choice_window().unit(), unit);
        ASSERT_EQ(state.table.analysis_count(), 2);
        EXPECT_NEAR(to_number(cell("Ca", 1)), calcium_mg, 0.05);
        EXPECT_NEAR(to_number(cell("Ca", 2)), calcium_mg, 0.05);
    }
}

TEST_F(ImportActionsTest, CorruptWorkbookLeavesTheTableAsItWasWithAMessage) {
    // Three analyses, with 125.75 for Ca in row 2, which must survive the failed import unchanged.
    ASSERT_TRUE(import_text(fixtures / "same.txt"));
    const auto before = names();
    ASSERT_EQ(before.size(), 3u);
    state.modified = false;
    // Named as a workbook, but its content is not one.
    write_file(dir / "broken.xlsx", "PK\x03\x04 this is no workbook");
    dialogs.answers = {'O'};  // replace the table by the workbook

    EXPECT_FALSE(actions.import_file(dir / "broken.xlsx"));
    // Only the replace-or-append question is asked before the read fails.
    EXPECT_EQ(dialogs.asked.size(), 1u);  // replace or append
    EXPECT_EQ(names(), before);
    EXPECT_EQ(cell("Ca", 2), "125.75");
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_NE(dialogs.messages.back().find("broken.xlsx"), std::string::npos);
    // The failed import neither sets a current file nor marks the document modified.
    EXPECT_EQ(state.current_file, "");  // the label shows "Fichier"
    EXPECT_FALSE(state.modified);
}

TEST_F(ImportActionsTest, AnXlsWorkbookThatBreaksItsLibraryLeavesTheTableAsItWasWithAMessage) {
    ASSERT_TRUE(import_text(fixtures / "same.txt"));
    const auto before = names();
    state.modified = false;
    // freexl overruns its stack on this file: its process ends, this one goes on.
    const auto broken = std::filesystem::path(QUELVANE_SOURCE_DIR) / "tests/regression/inputs/xls_stack_buffer_underflow_1.xls";
    dialogs.answers = {'O'};

    EXPECT_FALSE(actions.import_file(broken));
    EXPECT_EQ(names(), before);
    EXPECT_EQ(cell("Ca", 2), "125.75");
    ASSERT_FALSE(dialogs.messages.empty());
    // The message must contain catalogue message 1117 directly followed by the file's path.
    EXPECT_NE(dialogs.messages.back().find(state.message(1117) + broken.string()), std::string::npos)
        << dialogs.messages.back();
    EXPECT_FALSE(state.modified);
}

TEST_F(ImportActionsTest, AppendingAWorkbookToAFilledTableGivesItTheNextGroup) {
    ASSERT_TRUE(import_text(fixtures / "same.txt"));
    dialogs.answers = {'N'};  // append
    // Appended rows 4 to 6 get the next free group, 2, while rows 1 to 3 keep group 1.
    ASSERT_TRUE(actions.import_file(fixtures / "same.xlsx"));
    ASSERT_EQ(state.table.analysis_count(), 6);
    EXPECT_EQ(cell("Nom", 4), "Source A");
    EXPECT_EQ(cell("Groupe", 4), "2");
    EXPECT_EQ(cell("Groupe", 1), "1");
}

TEST_F(ImportActionsTest, TextFilesOnlyModeOpensADocumentInstead) {
    // "aucun" means no spreadsheet, so importing workbooks opens a document instead of showing the
    // chooser.
    state.settings.spreadsheet = "aucun";
    chosen = {(fixtures / "same.xlsx").string()};
    actions.import_workbooks();
    EXPECT_EQ(chooser_calls, 0);
    EXPECT_EQ(documents_opened, 1);
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{state.message(897)}));

    // A workbook given directly is refused as well, but a text file still imports.
    EXPECT_FALSE(actions.import_file(fixtures / "same.xlsx"));
    EXPECT_EQ(state.table.analysis_count(), 0);
    EXPECT_TRUE(import_text(fixtures / "same.txt"));  // text needs no spreadsheet
}

TEST_F(ImportActionsTest, CancellingTheChoiceChangesNothing) {
    state.current_file = "/data/d.qvl";
    // `chosen` is empty, so the chooser acts as cancelled and nothing is asked, replaced or
    // renamed.
    actions.import_workbooks();
    EXPECT_EQ(chooser_calls, 1);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(state.current_file, "/data/d.qvl");
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(ImportActionsTest, EmptyDocumentInABatchIsReportedAndTheOtherFilesImported) {
    write_file(dir / "a.txt", "Nom\tCa\r\nA1\t10\r\n");
    write_file(dir / "vide.qvl", "");
    chosen = {(dir / "a.txt").string(), (dir / "vide.qvl").string()};
    dialogs.choices = {0};  // mg/L
    actions.import_workbooks();
    EXPECT_EQ(names(), (std::vector<std::string>{"A1"}));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The empty document is reported as its path, a blank line and message 1128, while a.txt is
    // still imported.
    EXPECT_EQ(dialogs.messages[0], (dir / "vide.qvl").string() + "\n\n" + state.message(1128));
}

TEST_F(ImportActionsTest, PrnPanelChoicesReachTheImporter) {
    write_file(dir / "aa.prn",
               "\"\",\"\",\"Na\"\n"
               "\"1\",\"\",\"CAL ZERO\",\"0.000\",\"\"\n"
               "\"3\",\"\",\"Source A x10\",\"1.234\",\"\",\"0.5\",\"0.12\",\"\",\"2.1\"\n"
               "dilution\n");
    // A print file is not imported at once: the call returns false and leaves the panel waiting
    // for its options.
    ASSERT_FALSE(actions.import_file(dir / "aa.prn"));  // a print file opens the panel
    auto& panel = actions.prn_panel();
    ASSERT_TRUE(panel.isVisible());
    // The global dilution of 2 combines with the sample name's x10: 1.234 × 20 = 24.68. The "x10"
    // is removed from the name.
    panel.global_dilution_field()->setText("2");
    panel.process_button()->click();

    ASSERT_EQ(names(), (std::vector<std::string>{"Source A"}));
    EXPECT_EQ(cell("Na", 1), trim(fixed_text(4, 3, 1.234 * 20)));
    EXPECT_EQ(calculations, 1);
    EXPECT_TRUE(state.modified);
    EXPECT_EQ(state.current_file, (dir / "aa.prn").string());
    EXPECT_NE(panel.metal_label()->text().indexOf(QStringLiteral("Na")), -1);
}

TEST_F(ImportActionsTest, PrnCalculationModeDecidesNameAndValue) {
    write_file(dir / "aa.prn",
               "\"\",\"\",\"Na\"\n"
               "\"3\",\"\",\"Source A x10\",\"1.234\",\"\",\"0.5\",\"0.12\",\"\",\"2.1\"\n"
               "dilution\n");
    struct Case {
        PrnOptions::Calculation mode;
        const char* name;
        std::string sodium;
    };
    // With dilution, the name's x10 alone gives 12.34 and the name loses its suffix. The precision
    // mode keeps both the name and the raw value. The mechanical mode removes the suffix but keeps
    // the raw value.
    const Case cases[] = {
        {PrnOptions::Calculation::with_dilution, "Source A", std::string(trim(fixed_text(4, 3, 12.34)))},
        {PrnOptions::Calculation::without_dilution_precision, "Source A x10", "1.234"},
        {PrnOptions::Calculation::without_dilution_mechanical, "Source A", "1.234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" ") + c.sodium);
        // Each case imports the same file again, and the test expects a single sample afterwards.
        actions.import_file(dir / "aa.prn");
        auto& panel = actions.prn_panel();
        panel.calculation_button(c.mode)->click();
        panel.process_button()->click();
        EXPECT_EQ(names(), (std::vector<std::string>{c.name}));
        EXPECT_EQ(cell("Na", 1), c.sodium);
    }
}

TEST_F(ImportActionsTest, CorrespondenceListBesideTheProgramUnlessTheUserHasHisOwn) {
    std::filesystem::create_directories(dir / "bin");
    // The shipped list beside the program maps the heading "Calcium total" to Ca, matching it
    // despite the difference in letter case.
    write_file(dir / "bin" / "Quelvanes_correspondance.txt", "' shipped\r\nCa,CALCIUM TOTAL\r\n");
    write_file(dir / "analyses.txt", "Nom\tCalcium total\tCl\r\nS1\t12\t10\r\n");
    struct Case {
        const char* list;
        const char* column;
    };
    const Case cases[] = {{"beside the program", "Ca"}, {"the user's own", "Mg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // The user's own list is written only in the second case, and it then wins over the
        // shipped one, sending the same heading to Mg.
        if (std::string_view(c.column) == "Mg")
            write_file(state.paths.application_directory() / "Quelvanes_correspondance.txt", "Mg,CALCIUM TOTAL\r\n");
        // In the second case the table already holds the first case's sample, so the question is
        // answered with a replacement.
        dialogs.answers = {'O'};  // the second import replaces the first one's analyses
        ASSERT_TRUE(import_text(dir / "analyses.txt"));
        EXPECT_EQ(cell(c.column, 1), "12");
    }
}

}  // namespace
}  // namespace quelvane
