/*
 * Tests for the group panel and the group choice window, driven through their Qt widgets over six
 * analyses named A, B, A, C, B, A. PanelFixture builds a GroupAssignment over the analysis table
 * and the group grid, with scripted dialogs, queued field answers, an in-memory clipboard and a
 * message catalogue, then puts a GroupPanel on the same grid and assignment. Each test clicks
 * buttons, sets cells, emits signals or sends keys, then reads back the "Groupe" column, the
 * legends and the count of signals. Members are initialised in declaration order, so every object
 * in the fixture is built after the objects passed to it.
 */
#include "gui/group_panel.h"

#include <array>

#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "fake_ports.h"
#include "gui/group_choice_window.h"
#include "qt_application.h"
#include "shipped_catalogue.h"
#include "workspace/groups_assignment.h"
#include "workspace/message_catalogue.h"

namespace quelvane {
namespace {

// Returns the queued answers one per ask_fields call, front first, and ignores the prompts; once
// the queue is empty every call gets a default-constructed EditAnswer.
struct ScriptedFields : FieldDialogs {
    EditAnswer ask_fields(std::string_view, std::string_view, const std::vector<EditField>&, std::string_view,
                          std::string_view) override {
        EditAnswer answer = answers.empty() ? EditAnswer{} : answers.front();
        if (!answers.empty()) answers.pop_front();
        return answer;
    }
    // Filled by a test before the click that asks for fields, so the answers must be queued in the
    // order the questions come.
    std::deque<EditAnswer> answers;
};

// Keeps the last text set in a string and returns it, so copy and paste stay inside the test.
struct NoClipboard : Clipboard {
    void set_text(std::string_view text) override { content = text; }
    std::string text() override { return content; }
    std::string content;
};

struct PanelFixture {
    PanelFixture() {
        // Six rows, numbered 1 to 6; row 0 is not an analysis.
        table.set_analysis_count(6);
        const std::vector<std::string> names = {"A", "B", "A", "C", "B", "A"};
        // Row r gets names[r - 1], so rows 1, 3 and 6 are A, rows 2 and 5 are B, and row 4 is C.
        for (int r = 1; r <= 6; ++r) table.set_cell(table.column_of("Nom"), r, names[static_cast<std::size_t>(r - 1)]);
    }
    // Reads a sample's group as text; an unassigned row gives "".
    std::string groupe(int row) const { return std::string(table.cell(table.column_of("Groupe"), row)); }
    // Declared first so that the Qt application exists before the panel's widgets are built.
    QApplication& application = qt_application();  // before any widget
    AnalysisTable table;
    Grid group_table = make_group_table();
    GroupColourTable colours = default_group_colours();
    ScriptedDialogs dialogs;
    ScriptedFields fields;
    NoClipboard clipboard;
    MessageCatalogue messages;
    // Built after the table, the group grid and the four ports because it is given all of them.
    GroupAssignment assignment{table, group_table, {dialogs, fields, clipboard, messages}};
    // Built last, on the same grid and assignment, so its buttons and cells act on the same data
    // the tests read back.
    GroupPanel panel{group_table, colours, assignment, messages};
};

TEST(GroupPanel, ShowsLegendsAndSwatchesAndTakesEdits) {
    PanelFixture f;
    // A legend lives on group number g, but the panel shows it on table row g - 1; this is why
    // group 2's legend is expected at (1, 1).
    set_group_legend(f.group_table, 2, "Sources");
    f.panel.refresh();
    QTableWidget* table = f.panel.table();
    ASSERT_EQ(table->rowCount(), 30);
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("Sources"));
    EXPECT_EQ(table->item(6, 2)->background().color(), QColor(52, 245, 244));
    EXPECT_EQ(table->item(6, 3)->background().color(), QColor(10, 135, 137));

    int legends = 0;
    QObject::connect(&f.panel, &GroupPanel::legendsChanged, [&] { ++legends; });
    // Typing in the legend column writes group 4's legend back into the grid and emits
    // legendsChanged exactly once.
    table->item(3, 1)->setText(QStringLiteral("Forages"));
    EXPECT_EQ(group_legend(f.group_table, 4), "Forages");
    EXPECT_EQ(legends, 1);

    // Selecting legend row 4 makes group 5 the assignment's current group.
    table->setCurrentCell(4, 1);
    EXPECT_EQ(f.assignment.current_group(), 5);
}

// The buttons reach the engine: automatic grouping of A, B, A, C, B, A with minimum 2, then the
// assignment by legend of the grouping panel.
TEST(GroupPanel, AutomaticGroupingThenAssignmentByLegend) {
    PanelFixture f;
    int assigned = 0;
    QObject::connect(&f.panel, &GroupPanel::groupsAssigned, [&] { ++assigned; });
    // The minimum is the first field; the empty second field is passed as given. A occurs three
    // times and B twice, both at least 2, so they become legends 1 and 2; C occurs once and gets
    // no group.
    f.fields.answers.push_back({'O', {"2", ""}});
    f.panel.button(QStringLiteral("Echantillons => Légende"))->click();
    EXPECT_EQ(f.panel.table()->item(0, 1)->text(), QStringLiteral("A"));
    EXPECT_EQ(f.panel.table()->item(1, 1)->text(), QStringLiteral("B"));
    EXPECT_EQ(f.panel.table()->item(2, 1)->text(), QString());
    EXPECT_FALSE(f.panel.grouping_panel()->isHidden());

    // One 'N' is queued for the dialogs consulted while the grouping panel processes.
    f.dialogs.answers = {'N'};
    f.panel.grouping_panel()->findChild<QPushButton*>(QStringLiteral("Traiter "))->click();
    EXPECT_EQ(assigned, 1);
    // Each sample goes to the group whose legend is its name: row 1 (A) to 1, row 2 (B) to 2, and
    // row 4 (C) has no legend and stays empty.
    EXPECT_EQ(f.groupe(1), "1");
    EXPECT_EQ(f.groupe(2), "2");
    EXPECT_EQ(f.groupe(4), "");
}

TEST(GroupPanel, GroupPerRowOffersNamesOrLabelsInTheInterfaceLanguage) {
    const std::array<std::array<std::string_view, 3>, 2> cases = {
        {{french_language_file, "Noms", "Libellés"}, {english_language_file, "Names", "Labels"}}};
    for (const auto& [language, names, labels] : cases) {
        SCOPED_TRACE(language);
        PanelFixture f;
        // The catalogue is assigned after the panel and the assignment were built, yet the
        // captions are expected to follow it.
        f.messages = shipped_catalogue(language);
        // 'E' ends the question without choosing names or labels, so no group is assigned.
        f.dialogs.answers = {'E'};
        f.panel.button(QStringLiteral("Nom/Libellé => Légende"))->click();
        ASSERT_EQ(f.dialogs.asked.size(), 1u);
        EXPECT_EQ(f.dialogs.asked[0].yes_caption, names);
        EXPECT_EQ(f.dialogs.asked[0].no_caption, labels);
        EXPECT_EQ(f.groupe(1), "");  // cancelled: nothing assigned
    }
}

TEST(GroupPanel, CyclicAssignmentStartsAtTheMainWindowRowAndF9CopiesDown) {
    PanelFixture f;
    // Groups 1 to 3 get legends so that the cyclic assignment has groups to cycle through.
    for (int g = 1; g <= 3; ++g) set_group_legend(f.group_table, g, "g");
    f.panel.refresh();
    // Processing starts at main-window row 4, so rows 1 to 3 keep their empty groups.
    f.panel.set_current_row_source([] { return 4; });
    // With 2 groups the rows cycle 1, 2, 1, …: row 4 gets 1, row 5 gets 2 and row 6 gets 1 again.
    f.fields.answers.push_back({'O', {"2"}});
    f.panel.button(QStringLiteral("=> 1..30"))->click();
    EXPECT_EQ(f.groupe(3), "");
    EXPECT_EQ(f.groupe(4), "1");
    EXPECT_EQ(f.groupe(5), "2");
    EXPECT_EQ(f.groupe(6), "1");

    // The current legend is group 3's "g". F9, once confirmed with 'O', copies it down through the
    // last row, 29 (group 30).
    f.panel.table()->setCurrentCell(2, 1);
    f.dialogs.answers = {'O'};
    QKeyEvent f9(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
    QCoreApplication::sendEvent(f.panel.table(), &f9);
    EXPECT_EQ(f.panel.table()->item(29, 1)->text(), QStringLiteral("g"));
}

// Marks rows 1 and 2 only, so a batch assignment reaches exactly those two samples.
struct Marked : MarkedSamples {
    bool is_marked(int row) const override { return row == 1 || row == 2; }
};

TEST(GroupChoiceWindow, SingleAndBatchAssignmentThroughTheWindow) {
    PanelFixture f;
    // Rows 1 and 2 start in group 3, so opening on row 1 has a group row to select.
    f.table.set_cell(f.table.column_of("Groupe"), 1, "3");
    f.table.set_cell(f.table.column_of("Groupe"), 2, "3");
    GroupChoice choice(f.table, f.dialogs, f.messages);
    GroupChoiceWindow window(choice, f.colours, f.messages);
    int redraws = 0;
    const auto redraw = [&] { ++redraws; };
    int changed = 0;
    QObject::connect(&window, &GroupChoiceWindow::tableChanged, [&] { ++changed; });
    const Grid styles = make_style_grid();

    // Opened for sample row 1 (name A, group 3). Its group row is table row 2, and choosing table
    // row 7 with Ok writes group 8.
    window.open_for({GroupCaller::xy, 1, ' ', &styles, &styles, nullptr}, redraw);
    EXPECT_EQ(window.name_field(), QStringLiteral("A"));
    EXPECT_EQ(window.grid()->currentRow(), 2) << "the sample's group row is selected";
    EXPECT_EQ(window.grid()->item(2, 0)->background().color(), QColor(255, 229, 61));
    window.grid()->setCurrentCell(7, 0);
    window.button(QStringLiteral("Ok"))->click();
    EXPECT_EQ(f.groupe(1), "8");
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(changed, 1);

    // Row 0 with a marked set is a batch: the number field shows a catalogue message instead of
    // one sample's group, and double-clicking table row 4 gives group 5 to both marked rows.
    window.open_for({GroupCaller::xy, 0, ' ', &styles, &styles, std::make_shared<const Marked>()}, redraw);
    EXPECT_EQ(window.number_field(), QString::fromStdString(f.messages.message(549)));
    emit window.grid()->cellDoubleClicked(4, 0);
    EXPECT_EQ(f.groupe(1), "5");
    EXPECT_EQ(f.groupe(2), "5");
    EXPECT_EQ(redraws, 2);

    window.open_for({GroupCaller::xy, 1, ' ', &styles, &styles, nullptr}, redraw);
    // "afficher" writes "oui" in row 1's XY column. "Annuler" then leaves the group as it was, but
    // still counts a redraw.
    window.button(QStringLiteral("afficher"))->click();
    EXPECT_EQ(f.table.cell(f.table.column_of("XY"), 1), "oui");
    window.button(QStringLiteral("Annuler"))->click();
    EXPECT_EQ(f.groupe(1), "5");
    EXPECT_EQ(redraws, 3) << "closing always redraws the caller";
}

}  // namespace
}  // namespace quelvane
