/*
 * Checks MainWindow from the outside: each test builds a temporary bin and home directory, writes
 * language catalogues whose texts are just letters and numbers plus an extra-column list, then
 * calls start() to create AppState and the window in the order the application does.
 * ScriptedDialogs, IdleProcesses, RecordingClipboard and DocumentActions are handed to the window,
 * so a test can queue dialog answers ('O', 'N', 'E'), drive menu actions, exit, recovery, opening
 * and saving, and then inspect what was asked, the state, the settings file and the safety copy on
 * disk. Only start() creates state and window, so every test calls it before touching either.
 */
#include "gui/main_window.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include "exchange/document_safety_copy.h"
#include "fake_ports.h"
#include "gui/analysis_table_model.h"
#include "gui/analysis_table_view.h"
#include "gui/document_link.h"
#include "gui/ui_text_ids.h"
#include "qt_application.h"
#include "temp_dir.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {


// Keeps whatever the window last put on the clipboard in contents, and text() hands the same
// string back, so a test can read exactly what was copied.
struct RecordingClipboard : Clipboard {
    void set_text(std::string_view text) override { contents = text; }
    std::string text() override { return contents; }
    std::string contents;
};

// Language files whose message k reads "<letter><k>", so no test depends on the real wording.
void write_language(const std::filesystem::path& file, char letter) {
    // Each line is "<k> <letter><k>" for k from 1 to 1128; with 'F', k = 177 gives "177 F177",
    // which is why a test expects message 177 to read "F177".
    std::vector<std::string> lines;
    for (int k = 1; k <= 1128; ++k) lines.push_back(std::to_string(k) + " " + letter + std::to_string(k));
    // A failing fatal assertion in a void helper returns from the helper only, so the constructor
    // then goes on with a missing language file.
    ASSERT_TRUE(write_text_lines(file, lines));
}

class MainWindowTest : public testing::Test {
protected:
    // The Qt application must exist before any widget is built; the directories and files are all
    // written here so that every later start() finds them.
    MainWindowTest() {
        qt_application();
        // Points the home variable at the temporary directory for the whole test; the destructor
        // removes it again.
        setenv("QUELVANE_HOME", home().c_str(), 1);
        std::filesystem::create_directories(bin());
        std::filesystem::create_directories(home());
        write_language(bin() / "Quelvane_lng.fr.txt", 'F');
        write_language(bin() / "Quelvane_lng.en.txt", 'E');
        // A line starting with "'", a blank line, a padded name and a plain name: the grid test
        // sees only "Bore" and "Arsenic" as the last two headings, so the first two lines are
        // skipped and the padding is trimmed.
        write_text_lines(home() / "colonnes_supplementaires.txt", {"' mes colonnes", "", "  Bore  ", "Arsenic"});
    }
    // Without this the variable would still point at a deleted directory in the next test of the
    // same process.
    ~MainWindowTest() override { unsetenv("QUELVANE_HOME"); }

    std::filesystem::path home() const { return root / "home"; }
    std::filesystem::path bin() const { return root / "bin"; }

    // Builds the window as the application does, up to the command line.
    MainWindow& start() {
        window.reset();  // a window never outlives the state it shows
        // A fresh AppState on every call, so a second start() (as in the dedication test) reads
        // the files again from scratch.
        state = std::make_unique<AppState>(AppPaths(bin() / "quelvane", home()));
        // Hooks set on the fixture's documents before start() are installed here; hooks set
        // afterwards must go into state->documents and be followed by documents_changed(), as
        // DocumentActionsWaitForTheirHooks shows.
        state->documents = documents;
        // The window keeps references to state, processes and clipboard and a pointer to dialogs,
        // all owned by the fixture; window is the last member, so it is destroyed before any of
        // them.
        window = std::make_unique<MainWindow>(*state, processes, clipboard, &dialogs);
        // Records the call in terminated, so a test can tell that a quit path was taken.
        window->set_terminate([this] { terminated = true; });
        // Settings come first so the language they name decides the catalogue that
        // apply_catalogue() puts on menus, buttons and labels.
        window->load_startup_settings();
        window->apply_catalogue();
        return *window;
    }
    // Rows are 1-based in the table: hold_analyses(3) writes "P1", "P2" and "P3" into column 1,
    // and model row 2 then shows "P3".
    void hold_analyses(int n) {
        state->table.set_analysis_count(n);
        for (int row = 1; row <= n; ++row) state->table.set_cell(1, row, "P" + std::to_string(row));
    }
    // Compares the exact menu-bar text and returns nullptr when nothing matches, which the
    // language tests use to prove the old titles are gone.
    QMenu* menu_titled(const QString& title) {
        for (QAction* action : window->menuBar()->actions())
            if (action->text() == title) return action->menu();
        return nullptr;
    }

    // Declared first so the temporary directory outlives every other member, which may still refer
    // to files inside it.
    TempDir root;
    ScriptedDialogs dialogs;
    IdleProcesses processes;
    RecordingClipboard clipboard;
    DocumentActions documents;
    std::unique_ptr<AppState> state;
    std::unique_ptr<MainWindow> window;
    bool terminated = false;
};

TEST_F(MainWindowTest, GridShowsTheStandardHeadingsThenTheExtraColumns) {
    auto& w = start();
    auto& model = w.table_model();
    // 113 standard headings, columns 0 to 112 with "FI" last, followed by the two names read from
    // the extra-column file.
    ASSERT_EQ(model.columnCount(), 115);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "n");
    EXPECT_EQ(model.headerData(112, Qt::Horizontal).toString(), "FI");
    EXPECT_EQ(model.headerData(113, Qt::Horizontal).toString(), "Bore");
    EXPECT_EQ(model.headerData(114, Qt::Horizontal).toString(), "Arsenic");
    EXPECT_EQ(model.rowCount(), 1);  // an empty table shows one blank row

    auto& view = w.table_view();
    EXPECT_EQ(view.columnWidth(0), 28);
    EXPECT_EQ(view.columnWidth(1), 120);
    // column_of finds a column by its heading, so these checks do not hang on column positions.
    EXPECT_EQ(view.columnWidth(state->table.column_of("Schoeller")), 50);
    EXPECT_EQ(view.columnWidth(state->table.column_of("Ca")), 42);
    EXPECT_EQ(view.rowHeight(0), 15);
    EXPECT_EQ(view.horizontalHeader()->height(), 18);
    // The first two columns stay at the left in a view of their own.
    EXPECT_FALSE(view.frozen_view()->isColumnHidden(1));
    EXPECT_TRUE(view.frozen_view()->isColumnHidden(2));
    // The frozen view shares the model, so both views always show the same cells.
    EXPECT_EQ(view.frozen_view()->model(), &model);
}

TEST_F(MainWindowTest, GridReadsTheEngineTableWithoutACopy) {
    auto& w = start();
    hold_analyses(3);
    // Tells the model that the row count changed; the cells themselves are still read from
    // state->table.
    w.table_replaced();
    EXPECT_EQ(w.table_model().rowCount(), 3);
    EXPECT_EQ(w.table_model().index(2, 1).data().toString(), "P3");
    // Written straight into the engine table, not through the model: the model shows it at once,
    // and a write from code does not set modified.
    state->table.set_cell(1, 3, "changed by a calculation");
    EXPECT_EQ(w.table_model().index(2, 1).data().toString(), "changed by a calculation");
    EXPECT_FALSE(state->modified);
    w.table_model().setData(w.table_model().index(0, 1), "typed");  // the user's typing marks the table modified
    EXPECT_EQ(state->table.cell(1, 1), "typed");
    EXPECT_TRUE(state->modified);
    // The count label is built by count_label_text; its first characters are the count, a space,
    // then message 97 of the French catalogue.
    EXPECT_EQ(w.count_text().toStdString(), count_label_text(*state));
    EXPECT_EQ(w.count_text().left(6), "3 F97 ");
}

TEST_F(MainWindowTest, LanguageChangeRelabelsMenusButtonsAndLabels) {
    auto& w = start();
    // The French catalogue's file menu title is "F" followed by its message number.
    const QString french_file = "F" + QString::number(ui_text::menu_file);
    ASSERT_NE(menu_titled(french_file), nullptr);
    QAction* english = w.action_for(ui_text::language_english);
    QAction* french = w.action_for(ui_text::language_french);
    ASSERT_TRUE(english && french);
    EXPECT_TRUE(french->isChecked());

    // Choosing English stores the language file name in the settings and relabels everything from
    // the English catalogue.
    english->trigger();
    EXPECT_EQ(state->settings.language, "Quelvane_lng.en.txt");
    EXPECT_EQ(menu_titled(french_file), nullptr);
    QMenu* file = menu_titled("E" + QString::number(ui_text::menu_file));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->actions().front()->text(), "E" + QString::number(ui_text::file_open_complete));
    EXPECT_TRUE(english->isChecked());
    EXPECT_FALSE(french->isChecked());
    EXPECT_TRUE(w.count_text().startsWith("0 E97 "));
    // The file label shows message 2 of the current catalogue when no document is open.
    EXPECT_EQ(w.file_text(), "E2");

    // "avec n°" shows every message with its number, then the language stays as it was.
    w.action_for(ui_text::language_with_numbers)->trigger();
    // With numbers on, a title reads "<k> E<k>", the English text still following its number.
    EXPECT_NE(menu_titled(QString::number(ui_text::menu_file) + " E" + QString::number(ui_text::menu_file)), nullptr);
}

TEST_F(MainWindowTest, MissingLanguageFileKeepsTheCatalogueAndSaysSo) {
    auto& w = start();
    w.action_for(ui_text::language_german)->trigger();  // no German file beside the test program
    ASSERT_FALSE(dialogs.asked.empty());
    // The dialog's title names the language file that could not be found.
    EXPECT_NE(dialogs.asked.back().title.find("Quelvane_lng.de.txt"), std::string::npos);
    EXPECT_NE(menu_titled("E" + QString::number(ui_text::menu_file)), nullptr);  // the English texts underneath
}

TEST_F(MainWindowTest, ExitSecondButtonLeavesTheSettingsFileUnchanged) {
    auto& w = start();
    const auto before = read_text(state->settings_file.path());
    ASSERT_TRUE(before);
    hold_analyses(1);
    state->modified = true;
    state->settings.floating_help = !state->settings.floating_help;
    write_text_lines(safety_copy_path(state->paths.application_directory()), {"auto"});
    // A single answer, the second button, ends the exit: the settings change made above is not
    // written and the safety copy is removed.
    dialogs.answers = {'N'};
    EXPECT_TRUE(w.request_exit());
    EXPECT_TRUE(w.ended());
    // The whole file is compared with its text from before the change, so any rewrite, even of
    // another key, would show.
    EXPECT_EQ(read_text(state->settings_file.path()), before);
    EXPECT_FALSE(std::filesystem::exists(safety_copy_path(state->paths.application_directory())));
}

TEST_F(MainWindowTest, ExitWritesTheSettingsThenAsksToConfirm) {
    auto& w = start();
    hold_analyses(1);
    state->modified = true;
    state->settings.floating_help = true;
    write_text_lines(safety_copy_path(state->paths.application_directory()), {"auto"});
    dialogs.answers = {'E', 'N'};  // cancel the save question, then refuse to leave
    EXPECT_FALSE(w.request_exit());
    EXPECT_FALSE(w.ended());
    // The settings are written before the confirmation, so they are on disk even though leaving
    // was refused.
    EXPECT_EQ(state->settings_file.read_setting("aide_flottante", ""), "true");
    // A refused exit leaves the safety copy in place for the work still in the window.
    EXPECT_TRUE(std::filesystem::exists(safety_copy_path(state->paths.application_directory())));

    // Cancel the save question again, then agree to leave: only then is the safety copy removed.
    dialogs.answers = {'E', 'O'};
    EXPECT_TRUE(w.request_exit());
    EXPECT_FALSE(std::filesystem::exists(safety_copy_path(state->paths.application_directory())));
}

TEST_F(MainWindowTest, QuitWithoutConfirmationKeepsTheAutosave) {
    auto& w = start();
    state->settings.quit_without_confirmation = true;
    hold_analyses(1);
    state->modified = true;
    write_text_lines(safety_copy_path(state->paths.application_directory()), {"auto"});
    // With quit_without_confirmation set nothing is asked, and the safety copy stays on disk
    // beside the documents.
    EXPECT_TRUE(w.request_exit());
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(std::filesystem::exists(safety_copy_path(state->paths.application_directory())));
    EXPECT_EQ(state->settings_file.read_setting("quit_direct", ""), "true");
}

TEST_F(MainWindowTest, EmptyStartDocumentNeverOffersRecovery) {
    int reads = 0;
    // Counts every read and reports success, so any read at all would show up in reads.
    documents.read = [&reads](const std::filesystem::path&, DocumentReading, TableMerge) { return ++reads > 0; };
    // The safety copy name in the home directory, as the recovery test reads it back.
    write_text_lines(home() / "~quelvanes.qvl", {"auto"});
    auto& w = start();
    // With this command-line argument there is no recovery question, no read, and the safety copy
    // is kept.
    w.process_command_line("z_exe.qvl");
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(std::filesystem::exists(home() / "~quelvanes.qvl"));
}

TEST_F(MainWindowTest, RecoveryReadsTheAutosaveOrDeletesIt) {
    std::vector<std::filesystem::path> read;
    documents.read = [&read](const std::filesystem::path& path, DocumentReading, TableMerge) {
        read.push_back(path);
        return true;
    };
    const auto autosave = home() / "~quelvanes.qvl";
    write_text_lines(autosave, {"auto"});
    auto& w = start();
    // 'O' accepts the recovery: the reader gets the safety copy's path, and the question text
    // names that path.
    dialogs.answers = {'O'};
    w.process_command_line("");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], autosave);
    EXPECT_TRUE(state->modified);  // recovered work is not saved anywhere yet
    EXPECT_NE(dialogs.asked[0].text.find(autosave.string()), std::string::npos);

    // 'N' refuses: the reader is not called again and the safety copy is deleted.
    dialogs.answers = {'N'};
    w.process_command_line("");
    EXPECT_EQ(read.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(autosave));
}

TEST_F(MainWindowTest, RecoveryWaitsForADocumentReader) {
    write_text_lines(home() / "~quelvanes.qvl", {"auto"});
    auto& w = start();
    // The fixture's documents has no read hook, so nothing can read the safety copy and no
    // question is asked.
    w.process_command_line("");
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(std::filesystem::exists(home() / "~quelvanes.qvl"));  // never deleted unread
}

TEST_F(MainWindowTest, MissingColumnQuitSavesTheTableThenEnds) {
    start();
    const auto settings_before = read_text(state->settings_file.path());
    // find_column on a heading that does not exist asks through the window; 'O' goes on and the
    // call returns -1.
    dialogs.answers = {'O'};
    EXPECT_EQ(state->table.find_column("Uranium"), -1);  // go on without the column
    EXPECT_FALSE(terminated);

    dialogs.answers = {'N'};
    state->table.find_column("Uranium");  // quit with an empty table: nothing to keep
    EXPECT_TRUE(terminated);
    // With no analyses no safety copy is written before ending.
    EXPECT_FALSE(std::filesystem::exists(safety_copy_path(state->paths.application_directory())));

    terminated = false;
    hold_analyses(2);
    dialogs.answers = {'N'};
    // With two analyses the same refusal writes the safety copy before terminate is called.
    state->table.find_column("Uranium");
    EXPECT_TRUE(terminated);
    EXPECT_TRUE(std::filesystem::exists(safety_copy_path(state->paths.application_directory())));
    EXPECT_EQ(read_text(state->settings_file.path()), settings_before);  // no shutdown sequence
}

TEST_F(MainWindowTest, OpeningAskWhetherToReplaceOrAppendOnlyWhenTheTableHoldsAnalyses) {
    std::vector<TableMerge> merges;
    // Records the merge mode of each read and reports success, so each open can be checked by its
    // mode.
    documents.read = [&merges](const std::filesystem::path&, DocumentReading, TableMerge merge) {
        merges.push_back(merge);
        return true;
    };
    documents.write = [](const std::filesystem::path&) { return true; };
    auto& w = start();
    // A folder with an accented name and a chosen path without extension; the real file is written
    // with ".qvl" appended.
    const auto chosen = root / "étude 1" / "puits";
    std::filesystem::create_directories(chosen.parent_path());
    write_text_lines(chosen.string() + ".qvl", {"x"});
    w.set_file_chooser([&chosen](const FileRequest&) { return std::optional<std::string>(chosen.string()); });

    w.action_for(ui_text::file_open_complete)->trigger();  // empty table: read at once, ".qvl" added
    ASSERT_EQ(merges, std::vector<TableMerge>{TableMerge::replace});
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(state->current_file, chosen.string() + ".qvl");
    EXPECT_EQ(state->recent.entries()[0], chosen.string() + ".qvl");
    // Both directory settings take the folder of the opened document.
    EXPECT_EQ(state->settings_file.read_setting("rep_qvl", ""), chosen.parent_path().string());
    EXPECT_EQ(state->settings_file.read_setting("rep_xls", ""), chosen.parent_path().string());
    EXPECT_TRUE(w.windowTitle().startsWith(QString::fromStdString(product_title())));
    EXPECT_TRUE(w.windowTitle().endsWith("puits.qvl"));

    hold_analyses(2);
    // 'N' appends (a second read), 'O' replaces (a third read), 'E' cancels, so the count stays at
    // three and the last mode is still replace.
    for (const auto& [answer, expected_reads, merge, modified] :
         {std::tuple{'N', 2u, TableMerge::append, true}, {'O', 3u, TableMerge::replace, false}, {'E', 3u, TableMerge::replace, false}}) {
        dialogs.answers = {answer};
        w.action_for(ui_text::file_open_complete)->trigger();
        ASSERT_EQ(merges.size(), expected_reads) << answer;
        EXPECT_EQ(merges.back(), merge) << answer;
    }
    // The replace-or-append question offers yes, no and cancel.
    EXPECT_EQ(dialogs.asked.back().buttons, "ONE");

    // A text file replaces the table without a question.
    const auto asked = dialogs.asked.size();
    // The chooser now names a ".txt" path; the read hook accepts it without the file existing.
    w.set_file_chooser([&root = root](const FileRequest&) { return std::optional<std::string>((root / "a.txt").string()); });
    w.action_for(ui_text::file_open_complete)->trigger();
    // No new question has been asked since the count taken above.
    EXPECT_EQ(dialogs.asked.size(), asked);
    EXPECT_EQ(merges.back(), TableMerge::replace);
}

TEST_F(MainWindowTest, SavingNeedsAnalysesAndGivesTheDocumentItsExtension) {
    std::vector<std::filesystem::path> written;
    documents.write = [&written](const std::filesystem::path& path) {
        std::filesystem::create_directories(path.parent_path());
        written.push_back(path);
        return write_text_lines(path, {"doc"});
    };
    auto& w = start();
    QAction* save = w.action_for(ui_text::file_save);
    // Enabled because documents.write was set before start().
    ASSERT_TRUE(save && save->isEnabled());
    std::vector<FileRequest> requests;
    w.set_file_chooser([&](const FileRequest& request) {
        requests.push_back(request);
        return std::optional<std::string>((root / "out" / "bilan").string());
    });
    // With no analyses the chooser is not called and catalogue message 177 is shown instead.
    save->trigger();
    EXPECT_TRUE(requests.empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "F177");

    hold_analyses(1);
    state->modified = true;
    // The chooser returns "bilan" without extension; the writer receives it with ".qvl" added.
    save->trigger();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], root / "out" / "bilan.qvl");
    EXPECT_TRUE(requests.back().save);
    // A successful write clears modified and puts the file at the head of the recent list.
    EXPECT_FALSE(state->modified);
    EXPECT_EQ(state->recent.entries()[0], (root / "out" / "bilan.qvl").string());
}

TEST_F(MainWindowTest, DocumentsGoThroughTheReaderAndWriter) {
    auto& w = start();
    // Real reader and writer from link_documents; documents_changed() makes the window enable its
    // document actions for them.
    state->documents = link_documents(*state, dialogs);
    w.documents_changed();
    hold_analyses(2);
    // Group 7 on the first analysis, with a legend, so the round trip through the file also covers
    // the group legends.
    state->table.set_cell(state->table.column_of("Groupe"), 1, "7");
    set_group_legend(state->group_table, 7, "Sources");
    const auto file = root / "étude" / "bilan.qvl";
    std::filesystem::create_directories(file.parent_path());
    w.set_file_chooser([&file](const FileRequest&) { return std::optional<std::string>(file.string()); });
    w.action_for(ui_text::file_save)->trigger();
    ASSERT_TRUE(std::filesystem::exists(file));

    // Clear the table and the legend, so whatever comes back below can only have come from the
    // saved file.
    state->table.initialise_columns();
    set_group_legend(state->group_table, 7, "");
    w.table_replaced();
    // The chooser still returns the same file, and the table is empty, so it is read at once
    // without a question.
    w.action_for(ui_text::file_open_complete)->trigger();
    EXPECT_EQ(state->table.analysis_count(), 2);
    EXPECT_EQ(state->table.cell(1, 2), "P2");
    EXPECT_EQ(group_legend(state->group_table, 7), "Sources");
    EXPECT_EQ(w.table_model().rowCount(), 2);
    EXPECT_FALSE(state->modified);
    EXPECT_TRUE(w.count_text().startsWith("2 F97"));
}

TEST_F(MainWindowTest, DocumentActionsWaitForTheirHooks) {
    auto& w = start();
    // No hooks yet: both actions start disabled.
    EXPECT_FALSE(w.action_for(ui_text::file_open_complete)->isEnabled());
    EXPECT_FALSE(w.action_for(ui_text::file_save)->isEnabled());
    state->documents.read = [](const std::filesystem::path&, DocumentReading, TableMerge) { return true; };
    // A read hook alone enables opening; saving still needs a write hook.
    w.documents_changed();
    EXPECT_TRUE(w.action_for(ui_text::file_open_complete)->isEnabled());
    EXPECT_FALSE(w.action_for(ui_text::file_save)->isEnabled());
}

TEST_F(MainWindowTest, ReservedWordsListIsWrittenCopiedAndOpenedBesideTheExtraColumns) {
    auto& w = start();
    // 'N' to the question: nothing is written or opened.
    dialogs.answers = {'N'};
    w.action_for(ui_text::edit_extra_columns)->trigger();
    EXPECT_TRUE(processes.opened.empty());

    dialogs.answers = {'O'};
    w.action_for(ui_text::edit_extra_columns)->trigger();
    const auto list = read_text_lines(home() / "liste_mots_reserves.txt");
    ASSERT_TRUE(list);
    // Two lines before the list, then one line per column, all 115 of them.
    ASSERT_EQ(list->size(), 2u + 115u);
    EXPECT_EQ((*list)[0], "F871");
    // A line holds the column number, two spaces, a tab, then the heading, here the last extra
    // column.
    EXPECT_EQ(list->back(), "115  \tArsenic");
    // The clipboard gets the same lines joined with "\r\n".
    EXPECT_EQ(clipboard.contents.substr(0, 6), "F871\r\n");
    ASSERT_EQ(processes.opened.size(), 1u);
    // The reserved-words list and the extra-column file are opened together, side by side.
    EXPECT_EQ(processes.opened[0],
              (std::vector<std::filesystem::path>{home() / "liste_mots_reserves.txt", home() / "colonnes_supplementaires.txt"}));
    EXPECT_TRUE(processes.last_side_by_side);
}

TEST_F(MainWindowTest, RecentDocumentsFillBothMenus) {
    const auto kept = root / "a.qvl";
    write_text_lines(kept, {"x"});
    // The recent-documents file names one file that exists and one that does not.
    write_text_lines(home() / "~quelvanes.~rvr", {kept.string(), (root / "vanished.qvl").string()});
    auto& w = start();
    QMenu* reopen = w.action_for(ui_text::file_reopen)->menu();
    ASSERT_NE(reopen, nullptr);
    std::vector<QString> shown;
    for (QAction* action : reopen->actions())
        if (action->isVisible()) shown.push_back(action->text());
    // Only the entry whose file exists is shown in the reopen menu.
    EXPECT_EQ(shown, std::vector<QString>{QString::fromStdString(kept.string())});
    // The recent-documents file is rewritten at start and then holds five lines.
    EXPECT_EQ(read_text_lines(home() / "~quelvanes.~rvr")->size(), 5u);
}

TEST_F(MainWindowTest, PointingAtAColumnShowsItsHelpLines) {
    auto& w = start();
    auto& view = w.table_view();
    // Pointing at "Ca" shows its help lines, messages 187, 188 and 740, joined by newlines.
    emit view.column_hovered(state->table.column_of("Ca"), QPoint(400, 300));
    EXPECT_EQ(w.help_text(), "F187\nF188\nF740");
    // A visible top-level widget of tool-tip type stands for the floating help.
    const auto floating_shown = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->windowType() == Qt::ToolTip && widget->isVisible()) return true;
        return false;
    };
    EXPECT_FALSE(floating_shown());
    w.action_for(ui_text::help_floating)->setChecked(true);
    emit view.column_hovered(state->table.column_of("Nom"), QPoint(400, 300));
    // "Nom" has two help lines and an empty third, hence the trailing newline.
    EXPECT_EQ(w.help_text(), "F185\nF186\n");
    EXPECT_TRUE(floating_shown());
    // Column -1, off every column, hides the floating help.
    emit view.column_hovered(-1, {});
    EXPECT_FALSE(floating_shown());
    // Checking the action also stored the choice in the settings.
    EXPECT_TRUE(state->settings.floating_help);
}

TEST_F(MainWindowTest, DedicationShowsOnlyForAFileThatIsOne) {
    const auto previous = std::filesystem::current_path();
    // The dedication file is read from the current directory, so the test runs inside the
    // temporary root and restores the directory at the end.
    std::filesystem::current_path(root.path());
    // Finds a label whose text contains the given words and reports whether it would be visible
    // inside the window.
    const auto shown = [this](const QString& text) {
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->text().contains(text)) return label->isVisibleTo(window.get());
        return false;
    };
    write_text_lines(root / "quelvanes.~ded", {"a"});  // too short to hold "di": no dedication, no fault
    start();
    EXPECT_FALSE(shown("a"));
    write_text_lines(root / "quelvanes.~ded", {"A dimanche", "ligne 2", "ligne 3", "ligne 4"});
    start();
    // Only the first three lines of the file are shown.
    EXPECT_TRUE(shown("A dimanche\nligne 2\nligne 3"));
    EXPECT_FALSE(shown("ligne 4"));
    std::filesystem::current_path(previous);
}

TEST_F(MainWindowTest, ToolWindowsAutosaveAndHoldTheMainWindowUntilClosed) {
    auto& w = start();
    QWidget tool;
    // Showing a tool window disables the main window, gives the tool its size, and writes a safety
    // copy only when analyses are held.
    w.show_tool_window(&tool);
    EXPECT_FALSE(std::filesystem::exists(safety_copy_path(state->paths.application_directory())));  // an empty table is not auto-saved
    EXPECT_FALSE(w.isEnabled());
    EXPECT_EQ(tool.size(), w.size());
    // Hiding the tool, and below closing it, enables the main window again.
    tool.hide();
    EXPECT_TRUE(w.isEnabled());

    hold_analyses(1);
    w.show_tool_window(&tool);
    EXPECT_TRUE(std::filesystem::exists(safety_copy_path(state->paths.application_directory())));
    tool.close();
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(MainWindowTest, SettingsBoxesTakeOnlyNumbers) {
    auto& w = start();
    auto boxes = w.findChildren<QLineEdit*>();
    QLineEdit* coefficient = nullptr;
    for (QLineEdit* box : boxes)
        if (box->text() == "0.85") coefficient = box;
    ASSERT_NE(coefficient, nullptr);
    int changes = 0;
    // Counts each emission, to check that only accepted input emits.
    QObject::connect(&w, &MainWindow::calculation_settings_changed, [&changes] { ++changes; });
    coefficient->setText("0.7");
    // Return commits a valid number to the settings.
    emit coefficient->returnPressed();
    EXPECT_EQ(state->settings.tds_ec_coefficient, "0.7");
    // "0,7x" is refused: the setting and the box's text go back to "0.7", and no second signal is
    // emitted.
    coefficient->setText("0,7x");
    emit coefficient->returnPressed();
    EXPECT_EQ(state->settings.tds_ec_coefficient, "0.7");
    EXPECT_EQ(coefficient->text(), "0.7");
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace quelvane
