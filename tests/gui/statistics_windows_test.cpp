// The correlation window, the clustering window and the extraction panel, opened from the main
// window's buttons and menu and driven through the application's own wiring.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

#include "exchange/table_export.h"
#include "gui/clustering_window.h"
#include "gui/correlation_window.h"
#include "gui/export_panel.h"
#include "gui/extraction_panel.h"
#include "gui/statistics_messages.h"
#include "gui/statistics_windows.h"
#include "gui/ui_text_ids.h"
#include "running_application.h"
#include "statistics/column_list_file.h"
#include "workspace/cell_text.h"
#include "workspace/groups.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

namespace ui = ui_text;

// The analyses typed into an empty table: the headings once, then one row of cells per analysis.
struct TypedTable {
    // Headings name existing table columns, and each row must hold one cell per heading.
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
};

struct StatisticsWindowsTest : RunningApplication {
    void type_table(const TypedTable& typed) {
        AnalysisTable& table = state->table;
        // The table is sized to the rows first, and cells are then set by heading with rows
        // counted from 1.
        table.set_analysis_count(static_cast<int>(typed.rows.size()));
        for (std::size_t r = 0; r < typed.rows.size(); ++r)
            for (std::size_t c = 0; c < typed.headings.size(); ++c)
                table.set_cell(table.column_of(typed.headings[c]), static_cast<int>(r) + 1, typed.rows[r][c]);
        // Tells the main window the whole table changed, so views and windows opened afterwards
        // read the typed data.
        window->table_replaced();
    }
    std::vector<std::string> file_lines(const std::filesystem::path& path) const {
        // An unreadable file gives no lines, and the size checks then fail instead of the read.
        return read_text_lines(path).value_or(std::vector<std::string>{});
    }
    template <class Window>
    void click(Window& w, int caption) {
        // A missing or hidden button stops the test, so only buttons a user could see are pressed;
        // QAbstractButton::click would also work on a hidden one.
        QPushButton* b = w.button(caption);
        ASSERT_NE(b, nullptr) << state->message(caption);
        ASSERT_TRUE(b->isVisible()) << state->message(caption);
        b->click();
    }
};

// ---- correlation ----

// Seven analyses: row 3 lacks its pH, row 5's balance is 12 %, row 6 is not ticked "Stat".
const TypedTable flagged = {{"Stat", "Balance", "Groupe", "T°C", "pH"},
                            {{"x", "1", "1", "1", "2"},
                             {"oui", "-2", "1", "2", "4.5"},
                             {"x", "3", "1", "3", ""},
                             {"x", "1", "1", "4", "7"},
                             {"x", "12", "2", "100", "-50"},
                             {" ", "0", "1", "200", "300"},
                             {"x", "0", "2", "5", "9.5"}}};

struct CorrelationWindowTest : StatisticsWindowsTest {
    CorrelationWindow& correlation() { return windows->statistics().correlation_window(); }
    // While the correlation window is open, the main window is disabled.
    void open() {
        type_table(flagged);
        QPushButton* open = main_button(ui::panel_statistics);
        ASSERT_NE(open, nullptr);
        open->click();
        ASSERT_TRUE(correlation().isVisible());
        EXPECT_FALSE(window->isEnabled());
    }
    // The grid's text at (column of `x`, row of `y`).
    QString shown(std::string_view x, std::string_view y) {
        // The grid starts at the TDS column: a heading's grid index is its table column minus that
        // of TDS, so TDS itself is grid row and column 0.
        const int tds = state->table.column_of("TDS");
        const QTableWidgetItem* item =
            correlation().grid()->item(state->table.column_of(y) - tds, state->table.column_of(x) - tds);
        // An empty cell has no item; an empty string stands for it.
        return item ? item->text() : QString();
    }
    void enter(QLineEdit* box, const char* text) {
        box->setText(QString::fromUtf8(text));
        // A Return key event applies the field, as the user confirms it.
        press_key(*box, Qt::Key_Return);
    }
};

TEST_F(CorrelationWindowTest, CalculatesOverTheStatRowsWithinTheBalanceAndGroup) {
    open();
    // Rows 1, 2, 4, 7: x = 1 2 4 5, y = 2 4.5 7 9.5, r = 17.5 / sqrt(10 x 31.25) = 0.98995.
    enter(correlation().balance_box(), "10");
    // Values show with two decimals, and the matrix is symmetric.
    EXPECT_EQ(shown("T°C", "pH"), QStringLiteral("0.99"));
    EXPECT_EQ(shown("pH", "T°C"), QStringLiteral("0.99"));
    // The diagonal shows a right-aligned "   1".
    EXPECT_EQ(shown("T°C", "T°C"), QStringLiteral("   1"));
    // The first pair (TDS, TDS) takes no value: 0 rows of the 6 ticked.
    EXPECT_EQ(correlation().count_text(), QStringLiteral("0 sur 6 (7 analyses)"));

    // Every balance: row 5 turns the slope over, r = -0.98910.
    enter(correlation().balance_box(), "100");
    EXPECT_EQ(shown("T°C", "pH"), QStringLiteral("-0.99"));

    // Group 1 only (rows 1, 2, 4), as R²: 0.98198² = 0.96430.
    correlation().type_choice()->button(1)->click();
    enter(correlation().balance_box(), "10");
    // Spaces around the group are dropped, and the field shows the trimmed "1".
    enter(correlation().group_box(), " 1 ");
    EXPECT_EQ(shown("T°C", "pH"), QStringLiteral("0.96"));
    EXPECT_EQ(correlation().group_box()->text(), QStringLiteral("1"));
}

TEST_F(CorrelationWindowTest, MinimumTriangleAndDiagonal) {
    open();
    correlation().triangular_box()->setChecked(true);
    enter(correlation().balance_box(), "10");
    EXPECT_EQ(shown("T°C", "pH"), QStringLiteral("0.99"));  // column before row: the lower triangle
    EXPECT_EQ(shown("pH", "T°C"), QString());

    // A minimum below 2 recomputes, hiding the smaller values; 2 or more only hides.
    correlation().triangular_box()->setChecked(false);
    enter(correlation().minimum_box(), "0.995");
    // 0.99 is below the minimum 0.995, so the cell shows "_".
    EXPECT_EQ(shown("T°C", "pH"), QStringLiteral("_"));
    enter(correlation().minimum_box(), "0.5");
    // Below 2 the grid recomputes, so 0.99 shows again once the minimum drops to 0.5.
    EXPECT_EQ(shown("pH", "T°C"), QStringLiteral("0.99"));
    enter(correlation().minimum_box(), "2");
    EXPECT_EQ(shown("pH", "T°C"), QStringLiteral("_"));
    EXPECT_EQ(shown("T°C", "T°C"), QStringLiteral("_"));

    // The unit diagonal writes a bare "1", without the padding of computed values.
    click(correlation(), ui::correlation_unit_diagonal);
    EXPECT_EQ(shown("T°C", "T°C"), QStringLiteral("1"));
    EXPECT_EQ(shown("pH", "pH"), QStringLiteral("1"));
}

TEST_F(CorrelationWindowTest, CopiesTheColumnsMarkedInTheFirstRow) {
    open();
    enter(correlation().balance_box(), "10");
    const int tds = state->table.column_of("TDS");
    QTableWidget& grid = *correlation().grid();
    for (const char* heading : {"T°C", "pH"}) {
        const int column = state->table.column_of(heading) - tds;
        // The cell is scrolled into view first, because click_cell clicks at the centre of its
        // visual rectangle in the viewport.
        grid.scrollToItem(grid.item(0, column));
        click_cell(grid, 0, column);  // the first click empties the value, the second marks
        click_cell(grid, 0, column);
        EXPECT_EQ(grid.item(0, column)->text(), QStringLiteral("  x"));
    }
    EXPECT_TRUE(correlation().pair_text().contains(QStringLiteral("X=pH")));

    // The first 'N' declines, so no file may appear; the second press, answered 'O', writes the
    // file.
    dialogs.answers = {'N', 'O'};
    click(correlation(), ui::tool_clipboard);
    EXPECT_FALSE(std::filesystem::exists(app_dir() / "presse_papier.txt"));
    click(correlation(), ui::tool_clipboard);
    ASSERT_EQ(dialogs.asked.size(), 2u);
    // The question joins the two messages with a newline, then "\r\r" and the file's path.
    EXPECT_EQ(dialogs.asked[1].text, state->message(ui::correlation_copy_question) + "\n" +
                                         state->message(ui::correlation_copy_question_file) + "\r\r" +
                                         (app_dir() / "presse_papier.txt").string());
    // The header row, then one row per marked column, each cell followed by a tab; the same text
    // goes to the clipboard and is opened once.
    const auto lines = file_lines(app_dir() / "presse_papier.txt");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "\tT°C\tpH\t");
    EXPECT_EQ(lines[1], "T°C\t   1\t0.99\t");
    EXPECT_EQ(lines[2], "pH\t0.99\t   1\t");
    EXPECT_EQ(clipboard.contents, clipboard_text(lines));
    ASSERT_EQ(processes.opened.size(), 1u);
    EXPECT_EQ(processes.opened[0], std::vector<std::filesystem::path>{app_dir() / "presse_papier.txt"});
}

TEST_F(CorrelationWindowTest, TheMenuEntryOpensItAndEscapeGivesTheTableBack) {
    type_table(flagged);
    // The menu entry is found by its localised menu and entry texts.
    QAction* entry = menu_entry(ui::menu_statistics, ui::stats_correlation);
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    ASSERT_TRUE(correlation().isVisible());
    press_key(correlation(), Qt::Key_Escape);
    EXPECT_FALSE(correlation().isVisible());
    EXPECT_TRUE(window->isEnabled());
}

// ---- clustering ----

// Seven samples on two parameters, clustered without normalisation: (0,0) (1,0) (0,1) close
// together, (10,10) (11,10) together, (30,0) and (30,1) together.
const TypedTable points = {{"T°C", "pH"},
                           {{"0", "0"}, {"1", "0"}, {"0", "1"}, {"10", "10"}, {"11", "10"}, {"30", "0"}, {"30", "1"}}};

struct ClusteringWindowTest : StatisticsWindowsTest {
    ClusteringWindow& clustering() { return windows->statistics().clustering_window(); }
    // Writes the column list file that the clustering window reads when it opens, listing the
    // given headings' columns.
    void save_list(std::vector<std::string> headings) {
        std::vector<int> columns;
        for (const auto& h : headings) columns.push_back(state->table.column_of(h));
        ASSERT_TRUE(write_column_list(app_dir() / std::string(clustering_list_file_name),
                                      ColumnList::of_table(state->table, columns, 1)));
    }
    void open() {
        QPushButton* open = main_button(ui::panel_clustering);
        ASSERT_NE(open, nullptr);
        open->click();
        ASSERT_TRUE(clustering().isVisible());
    }
    // Each Groupe cell followed by a space: seven empty cells give seven spaces.
    std::string groups() const {
        std::string all;
        for (int r = 1; r <= state->table.analysis_count(); ++r) all += cell("Groupe", r) + " ";
        return all;
    }
};

TEST_F(ClusteringWindowTest, GroupsTheTableAndAssignsThemAfterTheQuestion) {
    type_table(points);
    save_list({"T°C", "pH"});
    // Unticked before opening, because opening the window already computes.
    clustering().normalisation_box()->setChecked(false);
    open();
    ASSERT_TRUE(clustering().result());
    EXPECT_EQ(clustering().parameter_list()->count(), 2);
    // The three clusters of the points table give three groups.
    EXPECT_EQ(clustering().group_count_text(), QStringLiteral("3 groupes"));
    EXPECT_FALSE(clustering().picture().records().empty());

    dialogs.answers = {'N', 'O'};
    click(clustering(), ui::clustering_assign);
    EXPECT_EQ(groups(), std::string(7, ' '));  // "no" leaves the table alone
    click(clustering(), ui::clustering_assign);
    // The question names the 3 groups and the 7 samples between its messages.
    EXPECT_EQ(dialogs.asked.back().text, " " + state->message(ui::clustering_assign_question) + " 3 " +
                                             state->message(ui::clustering_assign_question_groups) + " 7 " +
                                             state->message(ui::clustering_assign_question_samples));
    EXPECT_EQ(groups(), "1 1 1 2 2 3 3 ");
    // The group table gains a legend for groups 1 to 3 only; group 4 has none.
    EXPECT_EQ(group_legend(state->group_table, 3), "gr3");
    EXPECT_EQ(group_legend(state->group_table, 4), "");
    EXPECT_TRUE(state->modified);
}

TEST_F(ClusteringWindowTest, TheThresholdAndTheTicksRecompute) {
    type_table(points);
    save_list({"T°C", "pH"});
    clustering().normalisation_box()->setChecked(false);
    open();
    clustering().threshold_box()->setText(QStringLiteral("0"));
    press_key(*clustering().threshold_box(), Qt::Key_Return);
    // A threshold of 0 puts each of the seven samples in its own group.
    EXPECT_EQ(clustering().group_count_text(), QStringLiteral("7 groupes"));
    EXPECT_EQ(clustering().real_threshold_text().toStdString(), state->message(ui::clustering_real_threshold) + " 0.000");

    // A point typed in the threshold becomes a comma.
    clustering().threshold_box()->clear();
    // Typed key by key, because the point is turned into a comma on each keystroke, which setText
    // would not trigger.
    type_text(*clustering().threshold_box(), QStringLiteral("99.5"));
    EXPECT_EQ(clustering().threshold_box()->text(), QStringLiteral("99,5"));

    // Unticking leaves one parameter: the message and no computation.
    const auto before = clustering().history();
    clustering().parameter_list()->item(1)->setCheckState(Qt::Unchecked);
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back(), " P = 1\n\n  " + state->message(ui::clustering_too_few_parameters) + "   \n");
    EXPECT_TRUE(clustering().history().startsWith(before));
    EXPECT_TRUE(clustering().history().contains(QStringLiteral("2- ===" "=====" "==== seuil = 99,5")));
    // The export panel's marks follow the ticks.
    EXPECT_EQ(windows->statistics().export_panel().marked_columns(),
              std::vector<int>{state->table.column_of("T°C")});
}

TEST_F(ClusteringWindowTest, AValueThatIsNoNumberStopsWithItsRowAndColumn) {
    TypedTable bad = points;
    // rows[4] is the fifth analysis, so the message gives row 5 and the pH heading, with the value
    // written inside "<" and ">".
    bad.rows[4][1] = "<0.5";
    type_table(bad);
    save_list({"T°C", "pH"});
    open();
    EXPECT_FALSE(clustering().result());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], state->message(ui::clustering_not_a_number) + " 5, pH : <<0.5>");
}

TEST_F(ClusteringWindowTest, AssignmentIsRefusedWhenTheTableChangedSinceTheCalculation) {
    type_table(points);
    save_list({"T°C", "pH"});
    open();
    // Growing the table after the calculation makes the result's rows no longer match the table's.
    state->table.set_analysis_count(8);
    dialogs.answers = {'O'};
    click(clustering(), ui::clustering_assign);
    EXPECT_EQ(dialogs.messages.back(), state->message(ui::clustering_rows_changed));
    // The refused assignment leaves the Groupe cells empty.
    EXPECT_EQ(cell("Groupe", 1), "");
}

TEST_F(ClusteringWindowTest, AMissingListIsNamedAndTheSpareCopyIsTaken) {
    type_table(points);
    open();
    ASSERT_FALSE(dialogs.messages.empty());
    // The message names the spare copy, the list's file name followed by "0", when neither file
    // exists.
    EXPECT_EQ(dialogs.messages[0], "liste-cochée-CHD.dls0 " + state->message(ui::clustering_list_missing));
    EXPECT_FALSE(clustering().result());
    // Escape asks a question before closing, answered 'O'.
    dialogs.answers = {'O'};
    press_key(clustering(), Qt::Key_Escape);
    EXPECT_FALSE(clustering().isVisible());

    save_list({"T°C", "pH"});
    // Only the spare copy remains; opening takes it and writes the list under its own name again.
    std::filesystem::rename(app_dir() / std::string(clustering_list_file_name),
                            app_dir() / (std::string(clustering_list_file_name) + "0"));
    open();
    EXPECT_TRUE(clustering().result());
    EXPECT_TRUE(std::filesystem::exists(app_dir() / std::string(clustering_list_file_name)));
}

TEST_F(ClusteringWindowTest, TheParametersAreChosenInTheExportPanel) {
    type_table(points);
    save_list({"T°C"});
    open();
    // With one column in the list there is nothing to cluster.
    EXPECT_FALSE(clustering().result());  // one parameter only
    dialogs.answers = {'O'};
    click(clustering(), ui::clustering_choose_parameters);
    ExportPanel& panel = windows->statistics().export_panel();
    ASSERT_TRUE(panel.isVisible());
    // Marking two columns and saving the clustering list closes the panel and gives the window two
    // parameters and a result.
    panel.set_marked_columns({state->table.column_of("T°C"), state->table.column_of("pH")});
    QPushButton* save = panel.button(ui::export_save_clustering_list);
    ASSERT_NE(save, nullptr);
    save->click();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(clustering().parameter_list()->count(), 2);
    EXPECT_TRUE(clustering().result());
}

TEST_F(ClusteringWindowTest, RandomModeNeverReachesTheTable) {
    type_table(points);
    save_list({"T°C", "pH"});
    open();
    // Random mode clusters samples that are not the table's, so assignment is hidden and the
    // Groupe cells stay empty.
    click(clustering(), ui::clustering_random);
    ASSERT_TRUE(clustering().result());
    EXPECT_EQ(clustering().result()->cut.group_of_sample.size(), 5u);  // N = 5 by default
    EXPECT_FALSE(clustering().button(ui::clustering_assign)->isVisible());
    EXPECT_EQ(cell("Groupe", 1), "");
}

TEST_F(ClusteringWindowTest, ThePictureIsSavedAndTheHistoryCopied) {
    type_table(points);
    state->current_file = (home / "campagne.qvl").string();  // the history lists the groups of a file
    save_list({"T°C", "pH"});
    open();
    // The chooser answers a path without an extension, and the picture is written with ".bmp"
    // added.
    chosen_files = {(home / "arbre").string()};
    click(clustering(), ui::clustering_save_image);
    const auto saved = read_text(home / "arbre.bmp");
    ASSERT_TRUE(saved);
    // BMP files begin with the two bytes "BM".
    EXPECT_EQ(saved->substr(0, 2), "BM");
    EXPECT_TRUE(requests.back().save);

    // The clipboard gets the history text as it is, with the groups of the named file.
    click(clustering(), ui::clustering_copy_text);
    EXPECT_EQ(clipboard.contents, clustering().history().toStdString());
    EXPECT_NE(clipboard.contents.find("Groupe 1  "), std::string::npos) << clipboard.contents;
}

// ---- group summaries and extraction ----

struct ExtractionPanelTest : StatisticsWindowsTest {
    ExtractionPanel& panel() { return windows->statistics().extraction_panel(); }
    void open() {
        QPushButton* open = main_button(ui::panel_extract);
        ASSERT_NE(open, nullptr);
        open->click();
        ASSERT_TRUE(panel().isVisible());
    }
    // The column grid's columns match the table's columns, with no offset; row 0 holds the marks.
    void mark(std::string_view heading) {
        QTableWidget& grid = *panel().column_grid();
        const int column = state->table.column_of(heading);
        grid.scrollToItem(grid.item(0, column));
        click_cell(grid, 0, column);
    }
};

// Four analyses in groups 1 and 2; δ18O is negative everywhere.
const TypedTable grouped = {{"Groupe", "T°C", "18O"},
                            {{"1", "10", "-7.5"}, {"1", "12", "-8.5"}, {"2", "20", "-6"}, {"2", "", "-6.5"}}};

TEST_F(ExtractionPanelTest, SummaryOfTheMarkedColumnsGoesToTheFileTheClipboardAndTheEditor) {
    type_table(grouped);
    // With a trailing slash, so that extrait.txt is written into the home folder.
    state->settings.document_dir = home.path().string() + "/";
    open();
    mark("T°C");
    mark("18O");
    mark("n");  // before "TDS": not a column to summarise
    // Buttons in this group have the enum's value as their id.
    panel().statistic_choice()->button(static_cast<int>(SummaryStatistic::min_max))->click();
    panel().scope_choice()->button(0)->click();
    click(panel(), ui::extract_calculate);

    const auto path = home / "extrait.txt";
    const auto lines = file_lines(path);
    // Five lines; the fifth holds the values. Each column takes three fields (minimum, "-",
    // maximum), so its heading is followed by two empty ones.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], "4\téchantillons");
    EXPECT_EQ(lines[3], "\tT°C\t\t\t18O");
    // 18O shows its own maximum, not 1E-9.
    EXPECT_EQ(lines[4], "\t" + fixed_text(5, 2, 10) + "\t-\t" + fixed_text(5, 2, 20) + "\t" + fixed_text(5, 2, -8.5) +
                            "\t-\t" + fixed_text(5, 2, -6));
    EXPECT_EQ(clipboard.contents, clipboard_text(lines));
    ASSERT_EQ(processes.opened.size(), 1u);
    EXPECT_EQ(processes.opened[0], std::vector<std::filesystem::path>{path});
    // The message names the result file after the "\r".
    EXPECT_EQ(dialogs.messages.back(), " " + state->message(ui::extraction_result_in) + "\r" + path.string());
}

TEST_F(ExtractionPanelTest, ExtractionPutsEachLegendedGroupInItsColumn) {
    type_table(grouped);
    set_group_legend(state->group_table, 1, "karst");
    set_group_legend(state->group_table, 2, "granite");
    open();
    panel().column_choice()->setCurrentText(QStringLiteral("T°C"));
    click(panel(), ui::extract_run);
    // The group numbers, then the legends, then one line per rank within each group: 10 and 20
    // first, then 12 alone, because group 2's second T°C is empty.
    const auto lines = file_lines(app_dir() / "extrait2.txt");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "1      \t2     ");
    EXPECT_EQ(lines[1], "karst \tgranite");
    EXPECT_EQ(lines[2], fixed_text(5, 2, 10) + " \t" + fixed_text(5, 2, 20));
    EXPECT_EQ(lines[3], fixed_text(5, 2, 12) + " \t");  // the empty cell of group 2 stays empty

    // Value kinds that are not fields of the cells, and groups without legend: a message, no file.
    std::filesystem::remove(app_dir() / "extrait2.txt");
    // Button 7 chooses a value kind that is not a field of the cells.
    panel().value_choice()->button(7)->click();
    click(panel(), ui::extract_run);
    EXPECT_EQ(dialogs.messages.back(), state->message(ui::extraction_kind_unsupported));
    panel().value_choice()->button(1)->click();
    set_group_legend(state->group_table, 1, "");
    set_group_legend(state->group_table, 2, "");
    click(panel(), ui::extract_run);
    // With no legend the run stops before writing, and only the first run opened a file.
    EXPECT_EQ(dialogs.messages.back(), " " + state->message(ui::extraction_no_legend));
    EXPECT_FALSE(std::filesystem::exists(app_dir() / "extrait2.txt"));
    EXPECT_EQ(processes.opened.size(), 1u);
}

TEST_F(ExtractionPanelTest, TheMenuEntryOpensThePanel) {
    QAction* entry = menu_entry(ui::menu_statistics, ui::stats_extract);
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    EXPECT_TRUE(panel().isVisible());
    // The clustering entry must also be in the statistics menu.
    QAction* clustering = menu_entry(ui::menu_statistics, ui::stats_clustering);
    ASSERT_NE(clustering, nullptr);
}

}  // namespace
}  // namespace quelvane
