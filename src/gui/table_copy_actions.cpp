/*
 * Adds two keyboard actions to the main window's analysis table view. The standard Copy shortcut
 * copies the selected cells as tab-separated lines, and F8 copies a whole column after a yes/no
 * question. Both take their text from the AnalysisTable rather than the view; table row 0 holds
 * the headings, so view row r is table row r + 1. Each action returns false when nothing was
 * copied.
 */
#include "gui/table_copy_actions.h"

#include <QAction>
#include <algorithm>

#include "exchange/table_export.h"
#include "gui/analysis_table_view.h"
#include "gui/main_window.h"
#include "gui/ui_text_ids.h"
#include "workspace/ports.h"

namespace quelvane {

TableCopyActions::TableCopyActions(MainWindow& window, Clipboard& clipboard)
    : QObject(&window), window_(window), clipboard_(clipboard) {
    AnalysisTableView& view = window_.table_view();
    const auto key = [&](const QKeySequence& sequence, bool (TableCopyActions::*copy)()) {
        auto* action = new QAction(&view);
        action->setShortcut(sequence);
        // The keys act only while the table view or one of its children, such as a cell editor,
        // has the focus.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        view.addAction(action);
        connect(action, &QAction::triggered, this, [this, copy] { (this->*copy)(); });
    };
    key(QKeySequence::Copy, &TableCopyActions::copy_selection);
    key(QKeySequence(Qt::Key_F8), &TableCopyActions::copy_column);
}

bool TableCopyActions::copy_selection() {
    const QTableView& view = window_.table_view();
    const QModelIndexList cells = view.selectionModel()->selectedIndexes();
    if (cells.isEmpty()) return false;
    // The selection's bounding rectangle: cells at rows 2 and 4 and columns 1 and 3 give rows 2 to
    // 4 and columns 1 to 3.
    int top = cells.front().row(), bottom = top, left = cells.front().column(), right = left;
    for (const QModelIndex& cell : cells) {
        top = std::min(top, cell.row());
        bottom = std::max(bottom, cell.row());
        left = std::min(left, cell.column());
        right = std::max(right, cell.column());
    }
    const AnalysisTable& table = window_.state().table;
    std::vector<std::string> lines;
    for (int row = top; row <= bottom; ++row) {
        std::string line;
        for (int column = left; column <= right; ++column) {
            if (column > left) line += '\t';
            // Unselected cells inside the rectangle stay empty but keep their tab, so the columns
            // still line up when the selection is not a rectangle.
            if (view.selectionModel()->isSelected(view.model()->index(row, column))) line += table.cell(column, row + 1);
        }
        lines.push_back(std::move(line));
    }
    clipboard_.set_text(clipboard_text(lines));
    return true;
}

bool TableCopyActions::copy_column() {
    const QTableView& view = window_.table_view();
    const QModelIndexList cells = view.selectionModel()->selectedIndexes();
    // The one selected cell, or the current cell when nothing is selected; a selection of several
    // cells gives an invalid index and copies nothing.
    const QModelIndex cell = cells.size() == 1 ? cells.front() : cells.isEmpty() ? view.currentIndex() : QModelIndex();
    if (!cell.isValid()) return false;
    const AnalysisTable& table = window_.state().table;
    const auto m = [this](int n) { return window_.state().message(n); };
    // The question shows the column heading and the row count without the heading row, for example
    // 25 for a table of 26 rows.
    const std::string question = m(ui_text::copy_column_line1) + " " + std::string(table.cell(cell.column(), 0)) + "\n\n" +
                                 m(ui_text::copy_column_line2) + "\n\n" + "  " + std::to_string(table.row_count() - 1) +
                                 m(ui_text::copy_column_line3);
    // Only the answer 'O' copies the column.
    if (window_.dialogs().ask("", "ON", question) != 'O') return false;
    clipboard_.set_text(clipboard_text(column_copy_lines(table, cell.column())));
    return true;
}

}  // namespace quelvane
