// The links with outside programs as the application wires them: the "Phreeq" button and panel
// with the real PHREEQC of ../shared/tools (skipped, saying so, where it is absent), the table's
// one-row request, the spreadsheet button's templates and helpers, stopping the spreadsheet's
// processes, the Edit menu's list and path files, the BDH+ panel and the R clusters.

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include <deque>

#include "application_fixture.h"
#include "exchange/native_workbooks.h"
#include "exchange/phreeqc_input.h"
#include "exchange/document_safety_copy.h"
#include "gui/analysis_table_model.h"
#include "gui/analysis_table_view.h"
#include "gui/bdh_panel.h"
#include "gui/external_links.h"
#include "gui/phreeqc_panel.h"
#include "gui/r_link_panel.h"
#include "gui/ui_text_ids.h"
#include "workspace/groups.h"
#include "workspace/system_processes.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

namespace ui = ui_text;

// The shared tools folder comes from a compile-time definition; tests that need PHREEQC skip when
// it is absent there.
const std::filesystem::path shared = QUELVANE_SHARED_DIR;
const std::filesystem::path phreeqc_program = shared / "tools/phreeqc/bin/phreeqc";
const std::filesystem::path phreeqc_database = shared / "tools/phreeqc/database/wateq4f.dat";
const std::filesystem::path fixtures = std::filesystem::path(QUELVANE_SOURCE_DIR) / "tests/fixtures/exchange";

class ExternalLinksTest : public ApplicationFixture {
protected:
    void SetUp() override {
        // Each file request pops the next queued answer. An empty queue returns nullopt, which
        // acts as the user cancelling.
        window->set_file_chooser([this](const FileRequest&) -> std::optional<std::string> {
            if (chosen_files.empty()) return std::nullopt;
            auto next = chosen_files.front();
            chosen_files.pop_front();
            return next;
        });
        // The chooser is installed before the demo opens, and the messages from opening are
        // cleared so each test sees only its own.
        start_on_demo();
        dialogs.messages.clear();
    }
    const std::filesystem::path& app_dir() const { return state->paths.application_directory(); }
    ExternalLinks& links() { return windows->external_links(); }
    // PHREEQC named by its path file, run for real when the link waits for it.
    void use_real_phreeqc() {
        // A path file has three lines: a first line, then the program's folder, then its name.
        // This overwrites any path file already in the application folder.
        ASSERT_TRUE(write_text_lines(app_dir() / "rep_nom_winphreeqc.txt",
                                     {"' PHREEQC", phreeqc_program.parent_path().string(), "phreeqc"}));
        // Only waited runs go to the real runner; the fake still records every other call and
        // every open.
        processes.run = [this](const ProgramCall& call, const std::filesystem::path& folder,
                               const std::filesystem::path& output) { return real.run_and_wait(call, folder, output); };
    }
    QAction* spreadsheet_entry(int caption) const {
        for (QAction* a : windows->external_links().spreadsheet_button()->menu()->actions())
            if (a->text().toStdString() == state->message(caption)) return a;
        return nullptr;
    }
    void right_click(std::string_view heading, int row) {
        AnalysisTableView& view = window->table_view();
        view.resize(2000, 600);
        const QModelIndex index = window->table_model().index(row - 1, state->table.column_of(heading));
        static_cast<QTableView&>(view).scrollTo(index, QAbstractItemView::PositionAtCenter);
        view.setCurrentIndex(index);
        const QPoint at = view.visualRect(index).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, view.viewport()->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &press);
    }
    void mark_phreeq(std::initializer_list<int> rows) {
        for (const int row : rows) state->table.set_cell(state->table.column_of("Phreeq"), row, "oui");
    }

    // A real process runner, reached only through use_real_phreeqc.
    SystemProcesses real{"", nullptr};
    // This is a deque because the chooser consumes answers from the front.
    std::deque<std::string> chosen_files;  // what the file chooser answers, in turn
};

TEST_F(ExternalLinksTest, PhreeqButtonRunsPhreeqcAndCopiesTheIndices) {
    if (!std::filesystem::exists(phreeqc_program)) GTEST_SKIP() << "no " << phreeqc_program << ": the shared PHREEQC is not here";
    use_real_phreeqc();
    mark_phreeq({1, 9, 22});
    // 'N' chooses the panel over WinPhreeq, as the WinPhreeq test's 'O' shows by contrast.
    dialogs.answers = {'N'};  // "Phreeq": the panel
    button(ui::button_phreeq)->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, state->message(166));
    PhreeqcPanel& panel = links().phreeqc_panel();
    ASSERT_TRUE(panel.isVisible());
    // The run asks for a database through the chooser, which answers with the shared wateq4f.dat.
    chosen_files = {phreeqc_database.string()};  // the database of "Ouverture des trois fichiers"
    panel.run_button()->click();
    // The panel closes once the run is over.
    EXPECT_FALSE(panel.isVisible());
    const auto indices = read_text_lines(app_dir() / "indices.txt").value();
    // A heading line plus one line for each of the three rows marked Phreeq.
    ASSERT_EQ(indices.size(), 4u);
    EXPECT_TRUE(indices[0].starts_with("nom\tAnhydrite\tAragonite\tCalcite\t"));
    EXPECT_NE(indices[0].find("Calcite Quelvane\técart Calcite"), std::string::npos);
    EXPECT_NE(indices[1].find("SourcedelaLoue"), std::string::npos);
    // The clipboard begins with the same heading line as indices.txt.
    EXPECT_EQ(clipboard.contents.substr(0, indices[0].size()), indices[0]);
    // The three files in the editor, together.
    ASSERT_FALSE(processes.opened.empty());
    // All three files are opened in one editor call, in this order.
    EXPECT_EQ(processes.opened.back(), (std::vector<std::filesystem::path>{app_dir() / "out.pqo", app_dir() / "resume.pq",
                                                                            app_dir() / "indices.txt"}));
}

TEST_F(ExternalLinksTest, RightClickInTheTableSendsThatRowOnly) {
    if (!std::filesystem::exists(phreeqc_program)) GTEST_SKIP() << "no " << phreeqc_program << ": the shared PHREEQC is not here";
    use_real_phreeqc();
    // With the clipboard choice checked, the indices go straight to the clipboard and a
    // confirmation is reported.
    links().phreeqc_panel().clipboard_choice()->setChecked(true);  // indices straight to the clipboard
    // With the default database already in the application folder, the right-click run asks for no
    // file.
    std::filesystem::copy_file(phreeqc_database, app_dir() / "wateq4f.dat");  // the default database
    dialogs.answers = {'N'};  // "Phreeq" for this row
    // Right-clicking any cell of row 5 sends that row, whatever its Phreeq mark.
    right_click("Nom", 5);
    const auto input = read_text_lines(app_dir() / "in.pqi").value();
    // Exactly one SOLUTION block is written, so only the clicked row went in.
    EXPECT_EQ(std::count_if(input.begin(), input.end(), [](const std::string& l) { return l.starts_with("SOLUTION"); }), 1);
    // The solution number is the table row, followed by the name as phreeqc_clean_text makes it.
    EXPECT_EQ(input[0], "SOLUTION      5  " + phreeqc_clean_text(cell("Nom", 5)));
    EXPECT_EQ(dialogs.messages.back(), "Les indices ont été copiés dans le presse-papier");
    // Two newlines: one after the heading line and one after the single row.
    EXPECT_EQ(std::count(clipboard.contents.begin(), clipboard.contents.end(), '\n'), 2);  // headings and the row
}

TEST_F(ExternalLinksTest, WinPhreeqStartsTheConfiguredProgramOnTheInput) {
    // The program path is made by joining the second and third lines of the path file.
    ASSERT_TRUE(write_text_lines(app_dir() / "rep_nom_winphreeqc.txt", {"'", "/opt/phreeqci", "phreeqci"}));
    mark_phreeq({2});
    dialogs.answers = {'O'};  // "WinPhreeq"
    menu_entry(ui::menu_calculation, ui::calc_phreeqc)->trigger();
    ASSERT_EQ(processes.calls.size(), 1u);
    // The input file is passed as the only argument, and the call does not wait, unlike the
    // PHREEQC panel's run.
    EXPECT_EQ(processes.calls[0].words, (ProgramCall{"/opt/phreeqci/phreeqci", (app_dir() / "in.pqi").string()}));
    EXPECT_FALSE(processes.calls[0].waited);
}

TEST_F(ExternalLinksTest, TemplatesAreCopiedForTheUserAndShown) {
    // The template is copied into the application folder, and that copy, not the original, is
    // opened with xdg-open.
    spreadsheet_entry(ui::button_balance_template)->trigger();
    const auto copy = app_dir() / "Balance.xlsx";
    ASSERT_TRUE(std::filesystem::exists(copy));
    ASSERT_EQ(processes.calls.size(), 1u);
    EXPECT_EQ(processes.calls[0].words, (ProgramCall{"xdg-open", copy.string()}));
    menu_entry(ui::menu_file, ui::file_create_standard_workbook)->trigger();
    // The standard workbook is created in the application folder and opened, as the last word of
    // the call shows.
    EXPECT_EQ(processes.calls.back().words.back(), (app_dir() / "__Fichier exemple1.xlsx").string());

    // The carbon-14 sheet takes the analyses from row 12.
    spreadsheet_entry(ui::button_c14_template)->trigger();
    std::string error;
    const auto c14 = open_native_workbook(app_dir() / "C14 FH RS 2f.xlsx", error);
    ASSERT_TRUE(c14) << error;
    // The demo's 40 names fill rows 12 to 51 of column 1 in the order of the table.
    EXPECT_EQ(c14->sheet_cell(12, 1), cell("Nom", 1));
    EXPECT_EQ(c14->sheet_cell(51, 1), cell("Nom", 40));
    EXPECT_EQ(c14->sheet_cell(12, 10), "-21");
    EXPECT_EQ(processes.calls.back().words.back(), (app_dir() / "C14 FH RS 2f.xlsx").string());
}

TEST_F(ExternalLinksTest, InstrumentSheetIsCleanedAfterTheQuestion) {
    // The fixture is copied so the cleaning rewrites a throwaway file in home and leaves the
    // fixture untouched.
    std::filesystem::copy_file(fixtures / "instrument.xlsx", home / "chromato.xlsx");
    chosen_files = {(home / "chromato.xlsx").string()};
    dialogs.answers = {'O'};
    spreadsheet_entry(ui::button_dionex_cleaning)->trigger();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    // The question's title names the file and the sheet being cleaned.
    EXPECT_EQ(dialogs.asked[0].title, "Fichier <chromato.xlsx>  1 / Résultats");
    EXPECT_EQ(dialogs.messages.back(), "2  remplacements et 9 numérisations");
    std::string error;
    // After cleaning, the cell reads back as the plain number text.
    EXPECT_EQ(open_native_workbook(home / "chromato.xlsx", error)->sheet_cell(3, 2), "12.5");
}

TEST_F(ExternalLinksTest, WithoutASpreadsheetProgramTheWorkbookActionsOnlySaySo) {
    // With this setting no spreadsheet program is configured, so every workbook action stops
    // before doing anything.
    state->settings.spreadsheet = "texte";
    for (const int caption : {ui::button_standard_workbook, ui::button_balance_template, ui::button_c14_template,
                              ui::button_dionex_cleaning})
        spreadsheet_entry(caption)->trigger();
    links().spreadsheet_button()->click();
    EXPECT_EQ(dialogs.messages, std::vector<std::string>(5, state->message(897)));
    EXPECT_TRUE(processes.calls.empty());
    // Refusing also means no template copy is made.
    EXPECT_FALSE(std::filesystem::exists(app_dir() / "Balance.xlsx"));
}

TEST_F(ExternalLinksTest, SpreadsheetProcessesAreStoppedAfterTheQuestion) {
    QAction* stop = menu_entry(ui::menu_options, ui::options_stop_spreadsheet_processes);
    ASSERT_TRUE(stop);
    stop->trigger();
    EXPECT_EQ(dialogs.messages.back(), "Pas de processus Open/LibreOffice en court");
    processes.running["SOFFICE"] = 2;
    dialogs.answers = {'O'};
    stop->trigger();
    EXPECT_EQ(dialogs.asked.back().text, "Terminer tous les  processus Open/LibreOffice en cours ?\n n=2");
    EXPECT_EQ(dialogs.messages.back(), "2  process Open/LibreOffice stoppé(s)");
    EXPECT_EQ(processes.running["SOFFICE"], 0);
}

TEST_F(ExternalLinksTest, EditMenuOpensTheListsAndPathFiles) {
    menu_entry(ui::menu_edit, ui::edit_phreeqc_indices_list)->trigger();
    ASSERT_EQ(processes.opened.size(), 1u);
    // The list file is written before the editor opens it; its content contains Calcite.
    EXPECT_EQ(processes.opened[0][0], app_dir() / "phreeqc_indices.txt");
    EXPECT_NE(read_text(app_dir() / "phreeqc_indices.txt").value_or("").find("Calcite"), std::string::npos);
    menu_entry(ui::menu_edit, ui::edit_winphreeqc_path)->trigger();
    EXPECT_NE(dialogs.messages.back().find("en 2ème ligne"), std::string::npos);
    // As in the English test, the editor gets the bare path-file name.
    EXPECT_EQ(processes.opened.back(), std::vector<std::filesystem::path>{"rep_nom_winphreeqc.txt"});
}

TEST_F(ExternalLinksTest, BdhPanelReadsItsFieldsAndWritesTheThreeFiles) {
    // Without its fields file the panel says where it looked and stays closed.
    button(ui::button_bdh_export)->click();
    BdhPanel& panel = links().bdh_panel();
    EXPECT_FALSE(panel.isVisible());
    // The message gives the file it looked for and the application directory it searched.
    EXPECT_EQ(dialogs.messages.back(), " fichier oreHplus.ini  impossible à trouver\n\n dans " + app_dir().string());

    // The formatting workbook is copied under the name the ini file's description line gives.
    std::filesystem::copy_file(fixtures / "bdh_formatting.xlsx", app_dir() / "formatage.xlsx");
    // Each ini line is "key = value". The site name is shown in field 5 and the output folder need
    // not exist yet.
    ASSERT_TRUE(write_text_lines(app_dir() / "oreHplus.ini",
                                 {"fichier de description = formatage.xlsx", "nom du fichier de sortie CSV = BDH_2022",
                                  "repertoire de sortie = " + (home / "sortie").string(), "site NAME = Jura"}));
    button(ui::button_bdh_export)->click();
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.field(5)->text(), "Jura");
    // This single answer accepts creating both missing columns.
    dialogs.answers = {'O'};  // create the missing "Heure" and "Minute" columns
    panel.use_button()->click();
    EXPECT_GE(state->table.column_of("Heure"), 0);
    EXPECT_EQ(panel.parameters()->rowCount(), 5);
    // The expected line count is the 40 samples times the 4 parameters, 160 lines.
    EXPECT_EQ(panel.expected_lines()->text().toStdString(),
              "Nlignes = nECH * nb(paramètre/ech) = 40 * 4 = 160   sur 13 colonnes");

    // Create the output folder; go on although the prefix's year is not in "demo.qvl" and no
    // discharge is given; go on past the repeated "Libellé" (reported in a file); write.
    dialogs.answers = {'O', 'O', 'O', 'N', 'O'};
    panel.process_button()->click();
    // The repeated Libellé is reported in its own file in the output folder, named from the
    // prefix.
    EXPECT_TRUE(std::filesystem::exists(home / "sortie" / "BDH_2022_ERREURS_index_Libellé.txt"));
    const auto sampling = read_text_lines(home / "sortie" / "BDH_2022_sampling(15col).CSV");
    // On failure, the last message shown, if any, explains why the CSV is missing.
    ASSERT_TRUE(sampling) << (dialogs.messages.empty() ? "" : dialogs.messages.back());
    // Five lines come before the 40 sample lines; the first sample line is index 5.
    EXPECT_EQ(sampling->size(), 5u + 40u);
    EXPECT_TRUE((*sampling)[5].starts_with("Jura;" + cell("Nom", 1) + ";"));
}

TEST_F(ExternalLinksTest, ClustersFromRBecomeGroups) {
    std::vector<std::string> clusters{"nom\tcluster"};
    // The cluster is 1 + row % 3, so row 1 gives 2, row 2 gives 3 and row 3 gives 1. That makes
    // three clusters, numbered 1 to 3.
    for (int row = 1; row <= 40; ++row) clusters.push_back(cell("Nom", row) + "\t" + std::to_string(1 + row % 3));
    ASSERT_TRUE(write_text_lines(app_dir() / "acp_res_clusters.txt", clusters));
    dialogs.answers = {'O', 'N'};
    links().r_panel().clusters_button()->click();
    // Row 1's cluster, 1 + 1 % 3 = 2, becomes its group.
    EXPECT_EQ(cell("Groupe", 1), "2");
    EXPECT_EQ(cell("Groupe", 3), "1");
    // Group 3 is named after its cluster. Group 4 has no cluster, so its legend stays empty.
    EXPECT_EQ(group_legend(state->group_table, 3), "cluster 3");
    EXPECT_EQ(group_legend(state->group_table, 4), "");
    EXPECT_TRUE(state->modified);
    // The safety copy exists once the groups are written.
    EXPECT_TRUE(std::filesystem::exists(safety_copy_path(state->paths.application_directory())));  // the safety copy came first
}

}  // namespace
}  // namespace quelvane
