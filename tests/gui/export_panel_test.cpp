// The export panel and the grid's direct copies, driven through the application's own wiring.

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

#include "exchange/table_export.h"
#include "export_panel_fixture.h"
#include "gui/analysis_table_view.h"
#include "gui/external_links.h"
#include "gui/r_link_panel.h"
#include "gui/ui_text_ids.h"
#include "workspace/cell_text.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

namespace ui = ui_text;

// The action a key runs in a widget (the key's shortcut, as the window registered it).
QAction* key_action(QWidget& widget, const QKeySequence& key) {
    // Returns the first of the widget's own actions whose shortcut equals the key, or nullptr.
    // Callers assert on nullptr before triggering.
    for (QAction* action : widget.actions())
        if (action->shortcut() == key) return action;
    return nullptr;
}

struct ExportPanelTest : ExportPanelFixture {
    // A column counts as marked when row 0 of the column grid holds "  x", with two leading
    // spaces. A missing item counts as unmarked.
    bool marked(std::string_view heading) const {
        // const_cast is needed because panel() is non-const; the grid is only read here.
        auto* grid = const_cast<ExportPanelTest*>(this)->panel().column_grid();
        const auto* item = grid->item(0, state->table.column_of(heading));
        return item && item->text() == QStringLiteral("  x");
    }
    // A missing or unreadable exchange file gives an empty vector, so size assertions fail instead
    // of throwing on value().
    std::vector<std::string> exchange_file() const {
        return read_text_lines(app_dir() / "presse_papier.txt").value_or(std::vector<std::string>{});
    }
};

TEST_F(ExportPanelTest, MarkedColumnsForRGoToTheFileTheClipboardAndTheEditor) {
    open_panel();
    // Marking columns is enough for the content choice to switch to marked columns by itself; the
    // next check shows this.
    for (const char* heading : {"Nom", "pH", "Ca"}) mark(heading);
    EXPECT_TRUE(marked("pH"));
    EXPECT_EQ(panel().content_choice()->checkedId(), static_cast<int>(ExportContent::marked_columns));
    panel().format_choice()->button(0)->click();  // layout a: the unique index becomes the row names
    // The index choice appears only once layout a is chosen.
    EXPECT_TRUE(panel().index_choice()->button(0)->isVisible());
    click(ui::export_for_r);

    const auto lines = exchange_file();
    // One heading line plus one line for each of the demo's 40 rows.
    ASSERT_EQ(lines.size(), 41u);
    // In layout a, Nom becomes the row names, so the heading line lists only pH and Ca, with Ca's
    // unit attached.
    EXPECT_EQ(lines[0], "pH\tCa[mg/L]");
    // Each data line starts with the trimmed name, up to its first tab.
    EXPECT_EQ(lines[1].substr(0, lines[1].find('\t')), std::string(trim(cell("Nom", 1))));
    // The clipboard receives the same lines, converted by clipboard_text.
    EXPECT_EQ(clipboard.contents, clipboard_text(lines));
    ASSERT_EQ(processes.opened.size(), 1u);
    EXPECT_EQ(processes.opened[0], std::vector<std::filesystem::path>{app_dir() / "presse_papier.txt"});
    // front() is reached only when the expectation fails, that is when the list is not empty,
    // because the streamed message is built only on failure.
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
}

TEST_F(ExportPanelTest, RButtonsStandBesideTheRExportAndClustersShowsWithLayoutAOnly) {
    open_panel();
    RLinkPanel& r = windows->external_links().r_panel();
    // The R panel's buttons belong to another object but are placed inside the export panel, next
    // to the R export.
    for (QPushButton* button : {r.run_button(), r.scripts_button(), r.help_button(), r.clusters_button()}) {
        EXPECT_TRUE(panel().isAncestorOf(button)) << button->text().toStdString();
    }
    EXPECT_TRUE(r.run_button()->isVisible());
    // Layout b hides only the clusters button; run stays visible.
    panel().format_choice()->button(1)->click();  // layout b: no row names to read clusters against
    EXPECT_FALSE(r.clusters_button()->isVisible());
    EXPECT_TRUE(r.run_button()->isVisible());
    panel().format_choice()->button(0)->click();
    EXPECT_TRUE(r.clusters_button()->isVisible());
}

TEST_F(ExportPanelTest, LayoutAMarksTheNameAloneAndReportsDuplicateIndexes) {
    open_panel();
    mark("n");
    mark("pH");
    // This is the same one-duplicate setup as in the English test, checked here against the French
    // texts.
    state->table.set_cell(state->table.column_of("Nom"), 2, cell("Nom", 1));
    panel().format_choice()->button(0)->click();
    click(ui::export_for_r);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].rfind("Pour l'ACP, il faut décocher n, Libellé, Date et cocher Nom", 0), 0u);
    EXPECT_NE(dialogs.messages[1].find(" 1 doublon(s) détecté"), std::string::npos);
    // Layout a leaves Nom as the only marked index column: n, marked above, is unmarked by the
    // export.
    EXPECT_TRUE(marked("Nom"));
    EXPECT_FALSE(marked("n"));
}

TEST_F(ExportPanelTest, SelectedCellsGoToTheSpreadsheetFile) {
    open_panel();
    AnalysisTableView& view = window->table_view();
    const int ph = state->table.column_of("pH"), conductivity = state->table.column_of("c25°C");
    // The rectangle goes from row 0 of pH to row 1 of c25°C, which covers two rows of those two
    // columns.
    view.selectionModel()->select(QItemSelection(view.model()->index(0, ph), view.model()->index(1, conductivity)),
                                  QItemSelectionModel::ClearAndSelect);
    click(ui::export_for_spreadsheets);
    const auto lines = exchange_file();
    // Two lines, one for each selected row, with no heading line; cell() counts rows from 1, so
    // lines[1] holds the second row.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], cell("pH", 2) + "\t" + cell("c25°C", 2));
}

TEST_F(ExportPanelTest, ColumnListsAreSavedAndReadBack) {
    open_panel();
    for (const char* heading : {"Nom", "Ca", "Mg"}) mark(heading);
    // Button 2 is meq/L. It is saved with the list and restored when the list is read back.
    panel().value_choice()->button(2)->click();  // meq/L
    chosen_files = {(home / "choix").string()};
    click(ui::export_save_list_as);
    ASSERT_TRUE(std::filesystem::exists(home / "choix.dls"));  // the extension is added
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The exact report wording is compared, counts included.
    EXPECT_EQ(dialogs.messages[0], "choix.dls a été enregistré 113 colonnes et 2 lignes...");
    // Saving moves the remembered document folder to the folder of the saved list.
    EXPECT_EQ(state->settings.document_dir, home.path().string());

    click(ui::untick_all);
    // Changing the value choice before reading back shows that the read restores button 2 from the
    // file.
    panel().value_choice()->button(1)->click();
    EXPECT_FALSE(marked("Ca"));
    chosen_files = {(home / "choix.dls").string()};
    click(ui::export_read_list);
    EXPECT_TRUE(marked("Ca") && marked("Mg") && marked("Nom"));
    EXPECT_EQ(panel().value_choice()->checkedId(), 2);
    EXPECT_EQ(dialogs.messages.back(), "3 cellules cochées  (x)...");

    // A damaged list and a wrong extension leave the marks as they were.
    ASSERT_TRUE(write_text_lines(home / "abîmée.dls", {"1", "deux"}));
    ASSERT_TRUE(write_text_lines(home / "liste.txt", {"1", "1", "2", "Ca", "x"}));
    // The chooser answers these two names in turn, one for each of the next two clicks.
    chosen_files = {(home / "abîmée.dls").string(), (home / "liste.txt").string()};
    click(ui::export_read_list);
    // The bare file name is put in front of the catalogue's unreadable-list message.
    EXPECT_EQ(dialogs.messages.back(), "abîmée.dls " + state->message(ui::export_list_unreadable));
    click(ui::export_read_list);
    EXPECT_EQ(dialogs.messages.back(), "LIRE la liste des cases cochées  impossible, mauvaise extension de fichier *.dls");
    // Marks from the earlier successful read survive both failed reads.
    EXPECT_TRUE(marked("Ca") && marked("Mg"));
}

TEST_F(ExportPanelTest, TheExchangeFolderIsChosenAndAnUnwritableOneFallsBack) {
    open_panel();
    std::filesystem::create_directories(home / "échanges");
    chosen_files = {(home / "échanges").string()};
    QPushButton* choose = nullptr;
    // The folder button is found by its "..." caption; if several match, the last one found is
    // kept.
    for (auto* b : panel().findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("...")) choose = b;
    ASSERT_NE(choose, nullptr);
    choose->click();
    // The last file request was for a folder, not a file.
    EXPECT_TRUE(requests.back().folder);
    click(ui::export_for_spreadsheets);
    EXPECT_TRUE(std::filesystem::exists(home / "échanges" / "presse_papier.txt"));
    SettingsFile settings(state->paths.settings_file());
    // The chosen folder is written to the settings file under "repertoire_presse_papier".
    EXPECT_EQ(settings.read_setting("repertoire_presse_papier", ""), (home / "échanges").string());

    // Deleting the remembered folder makes the next export unable to write there, which forces the
    // fallback.
    std::filesystem::remove_all(home / "échanges");
    click(ui::export_for_spreadsheets);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    // Only the second message is checked: the retry in the application directory, which the next
    // line confirms was written.
    EXPECT_EQ(dialogs.messages[1], "tentative avec " + (app_dir() / "presse_papier.txt").string());
    EXPECT_TRUE(std::filesystem::exists(app_dir() / "presse_papier.txt"));
}

TEST_F(ExportPanelTest, TheGridCopiesItsSelectionAndF8ItsColumn) {
    start_on_demo();
    AnalysisTableView& view = window->table_view();
    const int ph = state->table.column_of("pH");
    // Two rows by two columns: pH and the column right of it, c25°C.
    view.selectionModel()->select(QItemSelection(view.model()->index(0, ph), view.model()->index(1, ph + 1)),
                                  QItemSelectionModel::ClearAndSelect);
    QAction* copy = key_action(view, QKeySequence::Copy);
    ASSERT_NE(copy, nullptr);
    copy->trigger();
    // Cells are joined by tabs, and every row ends with "\r\n", the last one included.
    EXPECT_EQ(clipboard.contents, cell("pH", 1) + "\t" + cell("c25°C", 1) + "\r\n" + cell("pH", 2) + "\t" +
                                      cell("c25°C", 2) + "\r\n");

    // F8 acts on the column of the single current cell, here pH at the fourth row.
    view.selectionModel()->select(view.model()->index(3, ph), QItemSelectionModel::ClearAndSelect);
    QAction* column = key_action(view, QKeySequence(Qt::Key_F8));
    ASSERT_NE(column, nullptr);
    // The answers are used in order: 'N' for the first F8 question and 'O' for the second.
    dialogs.answers = {'N', 'O'};
    column->trigger();
    // After the refusal, the clipboard still holds the earlier two-row copy, which does not start
    // with the heading.
    EXPECT_NE(clipboard.contents.rfind("pH\r\n", 0), 0u);  // "no" copies nothing
    column->trigger();
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[1].text, "Copier la colonne entière pH\n\n    dans le presse-papier ?\n\n  40 valeurs et l'intitulé");
    // The column copy starts with the heading and then the trimmed first value, each followed by
    // "\r\n".
    EXPECT_EQ(clipboard.contents.rfind("pH\r\n" + std::string(trim(cell("pH", 1))) + "\r\n", 0), 0u);
}

}  // namespace
}  // namespace quelvane
