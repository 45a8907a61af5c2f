/*
 * Watches the mouse on the group panel table's viewport: moving over the number or legend column
 * writes that column's help into the main window's help area, and a right press on a swatch column
 * shows a message instead of reaching the table. Mouse tracking is turned on so that moves arrive
 * even with no button held.
 */
#include "gui/group_table_help.h"

#include <QMouseEvent>
#include <QTableWidget>

#include "gui/group_panel.h"
#include "gui/main_window.h"
#include "gui/ui_text_ids.h"
#include "workspace/groups_assignment.h"
#include "workspace/ports.h"

namespace quelvane {

namespace {

// Columns of the group table as the panel shows them.
enum Column { number_column, legend_column, fill_column, border_column };
constexpr int number_help = 239;
constexpr int legend_help = 240;
constexpr int colours_are_set_in_diagrams = 935;

}  // namespace

GroupTableHelp::GroupTableHelp(MainWindow& window, GroupPanel& panel, const GroupAssignment& assignment)
    : window_(window), table_(panel.table()), assignment_(assignment) {
    table_->setMouseTracking(true);
    table_->viewport()->setMouseTracking(true);
    // Mouse events go to the viewport, not the table itself, so the filter sits there.
    table_->viewport()->installEventFilter(this);
}

void GroupTableHelp::show_column_help(int column) {
    const AppState& state = window_.state();
    const int group = assignment_.current_group();
    // columnAt gives -1 outside any column; that and the swatch columns leave the help as it was.
    if (column == number_column) {
        window_.show_help({state.message(number_help), "", ""});
    } else if (column == legend_column) {
        // The second line names the current group with its legend in brackets, e.g. group 3
        // followed by its legend.
        window_.show_help({state.message(legend_help),
                           state.message(ui_text::help_current_group) + " " + std::to_string(group) + "     (" +
                               group_legend(state.group_table, group) + ")",
                           ""});
    }
}

bool GroupTableHelp::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        show_column_help(table_->columnAt(static_cast<QMouseEvent*>(event)->position().toPoint().x()));
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const int column = table_->columnAt(press->position().toPoint().x());
        if (press->button() == Qt::RightButton && (column == fill_column || column == border_column)) {
            window_.dialogs().show_message(window_.state().message(colours_are_set_in_diagrams));
            // Returning true consumes the press, so the right click does not reach the table;
            // every other event goes on.
            return true;
        }
    }
    return false;
}

}  // namespace quelvane
