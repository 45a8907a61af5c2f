// The main window's group table in the application as main.cpp builds it: every group in sight,
// its help lines and the message of its colour swatches, and its legends reaching the style grids
// of the diagram windows and coming back from them.

#include <QScrollBar>
#include <QTableWidget>

#include "demo_application.h"
#include "gui/group_panel.h"
#include "gui/piper_window.h"
#include "gui/ui_text_ids.h"
#include "workspace/groups.h"

namespace quelvane {
namespace {

class GroupTableTest : public DemoApplication {
protected:
    QTableWidget* groups() { return windows->group_panel().table(); }
    QPoint cell_centre(int group, int column) {
        return groups()->visualRect(groups()->model()->index(group - 1, column)).center();
    }
    void send_mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
        QMouseEvent event(type, at, groups()->viewport()->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(groups()->viewport(), &event);
    }
    std::string style_legend(const Grid& styles, int group) const {
        return std::string(styles.cell(styles.find_column("Légende"), group));
    }
};

TEST_F(GroupTableTest, AllThirtyGroupsAreInSightAtOnce) {
    window->show();
    EXPECT_EQ(group_table_row_height(1366), 15);
    EXPECT_EQ(group_table_row_height(1400), 15);
    EXPECT_EQ(group_table_row_height(1920), 19);
    const int screen_width = QGuiApplication::primaryScreen()->geometry().width();
    EXPECT_EQ(groups()->rowHeight(29), group_table_row_height(screen_width));
    EXPECT_EQ(groups()->verticalScrollBar()->maximum(), 0) << "no group is scrolled out of sight";
    EXPECT_TRUE(groups()->viewport()->rect().contains(groups()->visualRect(groups()->model()->index(29, 1))));
    // Only a legend is painted as the current cell.
    EXPECT_FALSE(groups()->item(3, 0)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(groups()->item(3, 1)->flags() & Qt::ItemIsSelectable);
}

TEST_F(GroupTableTest, PointingAtTheTableExplainsItAndTheSwatchesSayWhereColoursChange) {
    open_demo();
    window->show();
    groups()->setCurrentCell(2, 1);  // group 3
    set_group_legend(state->group_table, 3, "Thermes");
    send_mouse(QEvent::MouseMove, cell_centre(10, 0));
    EXPECT_EQ(window->help_text().section(QLatin1Char('\n'), 0, 0).toStdString(), state->message(239));
    send_mouse(QEvent::MouseMove, cell_centre(10, 1));
    EXPECT_EQ(window->help_text().toStdString(),
              state->message(240) + "\nGroupe courant = 3     (Thermes)\n");

    for (const int swatch : {2, 3}) {
        dialogs.messages.clear();
        send_mouse(QEvent::MouseButtonPress, cell_centre(5, swatch), Qt::RightButton);
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{state->message(935)}) << swatch;
    }
}

TEST_F(GroupTableTest, LegendsTypedInTheGroupTableReachTheDiagramsAndComeBack) {
    open_demo();
    groups()->item(7, 1)->setText(QStringLiteral("Sources chaudes"));  // group 8, typed by the user
    EXPECT_EQ(style_legend(state->piper.style_grid, 8), "Sources chaudes");
    EXPECT_EQ(style_legend(state->xy.style_grid, 8), "Sources chaudes");
    EXPECT_EQ(state->piper.style_grid.cell(state->piper.style_grid.find_column("Gr."), 8), "8");

    // A legend changed with the Piper diagram's groups comes back when the diagram hands over,
    // and is saved with the document.
    window->show();
    button(ui_text::button_piper)->click();
    Grid& styles = state->piper.style_grid;
    styles.set_cell(styles.find_column("Légende"), 9, "Forages profonds");
    state->modified = false;
    emit windows->piper_window().back_to_table();
    EXPECT_TRUE(state->modified);
    EXPECT_EQ(group_legend(state->group_table, 9), "Forages profonds");
    EXPECT_EQ(groups()->item(8, 1)->text(), QStringLiteral("Forages profonds"));
    EXPECT_EQ(group_legend(state->group_table, 8), "Sources chaudes");
}

TEST_F(GroupTableTest, LegendsKeptWhenADocumentIsOpenedAreTheOnesTheDiagramsShow) {
    open_demo();
    set_group_legend(state->group_table, 1, "Mes sources");
    window->set_file_chooser([](const FileRequest&) { return std::optional<std::string>(demo_document.string()); });
    dialogs.answers = {'O', 'O'};  // replace the table, keep the current legends
    window->action_for(ui_text::file_open_complete)->trigger();
    ASSERT_EQ(state->table.analysis_count(), 40);
    EXPECT_EQ(group_legend(state->group_table, 1), "Mes sources");
    EXPECT_EQ(style_legend(state->piper.style_grid, 1), "Mes sources");
    EXPECT_EQ(style_legend(state->xy.style_grid, 1), "Mes sources");
}

}  // namespace
}  // namespace quelvane
