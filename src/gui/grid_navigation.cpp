/*
 * Adds a row of six column-jump buttons to the main window and ties the table views to
 * TableEditor: the editor works out target columns and frozen columns, and this class applies them
 * to AnalysisTableView. A double click on a heading in the main or frozen view changes the frozen
 * columns. When the application loses focus the editor is given the first visible column, and when
 * it regains it the frozen columns, current cell and scroll position are put back. A wheel filter
 * on both viewports moves the current row one step per event instead of scrolling.
 */
#include "gui/grid_navigation.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QWheelEvent>
#include <algorithm>
#include <tuple>

#include "gui/analysis_table_model.h"
#include "gui/analysis_table_view.h"
#include "gui/main_window.h"
#include "gui/ui_text_ids.h"

namespace quelvane {

GridNavigation::GridNavigation(MainWindow& window, TableEditor& editor)
    : window_(window), editor_(editor) {
    add_buttons();
    AnalysisTableView& view = window_.table_view();
    // The main view and its frozen-columns view both get the wheel filter and the heading double
    // click.
    for (QTableView* grid : {static_cast<QTableView*>(&view), view.frozen_view()}) {
        grid->viewport()->installEventFilter(this);
        connect(grid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
                [this](int column) { toggle_frozen_to(column); });
    }
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        state == Qt::ApplicationActive ? focus_gained() : focus_lost();
    });
}

void GridNavigation::add_buttons() {
    namespace ui = ui_text;
    using Move = TableEditor::Move;
    // Caption, hint and the TableEditor move each button triggers.
    const std::tuple<int, int, Move> buttons[] = {
        {ui::button_go_first_column, ui::button_go_first_column_hint, Move::debut},
        {ui::button_go_left, ui::button_go_left_hint, Move::gauche},
        {ui::button_go_cations, ui::button_go_cations_hint, Move::cations},
        {ui::button_go_anions, ui::button_go_anions_hint, Move::anions},
        {ui::button_go_right, ui::button_go_right_hint, Move::droite},
        {ui::button_go_last_column, ui::button_go_last_column_hint, Move::fin}};
    auto* row = new QWidget(&window_);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (const auto& [caption, hint, where] : buttons) {
        auto* button = new QPushButton(row);
        button->setStyleSheet(QStringLiteral("QPushButton { padding: 1px 6px; }"));  // six in a row of labels
        window_.label(button, caption, hint);
        connect(button, &QPushButton::clicked, this, [this, where] { move(where); });
        layout->addWidget(button);
    }
    window_.add_label_row_tool(row);
}

void GridNavigation::make_current(int column, int row) {
    AnalysisTableView& view = window_.table_view();
    const int last_row = view.model()->rowCount() - 1;
    // `row` counts from 1 as the editor does; it is clamped into the model's rows, an empty model
    // giving row 0.
    view.setCurrentIndex(view.model()->index(std::clamp(row - 1, 0, std::max(last_row, 0)), column));
}

void GridNavigation::move(TableEditor::Move where) {
    AnalysisTableView& view = window_.table_view();
    // The editor computes the new leftmost column from the current one; the current cell moves
    // there in the editor's row and the view scrolls that column to first place.
    const int left = editor_.move_to(where, view.first_visible_column());
    make_current(left, editor_.current_row());
    view.show_first_visible(left);
}

void GridNavigation::toggle_frozen_to(int column) {
    editor_.toggle_frozen_to(column);
    // The view's frozen columns are reapplied from the editor after every toggle.
    window_.table_view().set_frozen_columns(editor_.frozen_columns());
}

void GridNavigation::focus_lost() { editor_.focus_lost(window_.table_view().first_visible_column()); }

void GridNavigation::focus_gained() {
    const auto first_visible = editor_.focus_gained();
    AnalysisTableView& view = window_.table_view();
    view.set_frozen_columns(editor_.frozen_columns());
    // Without a column from the editor, only the frozen columns are restored.
    if (!first_visible) return;
    make_current(editor_.current_column(), editor_.current_row());
    view.show_first_visible(*first_visible);
}

bool GridNavigation::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::Wheel) return false;
    const int steps = static_cast<QWheelEvent*>(event)->angleDelta().y();
    // Only vertical wheel movement is taken.
    if (steps == 0) return false;  // a sideways wheel scrolls the columns
    const QModelIndex current = window_.table_view().currentIndex();
    // With no current cell the wheel is swallowed, so the grid doesn't scroll.
    if (!current.isValid()) return true;
    // Converts the view's row to the editor's count and steps it: current row 4 with the wheel
    // turned down gives 6, which make_current turns into row 5.
    make_current(current.column(), current.row() + 1 + (steps < 0 ? 1 : -1));
    return true;
}

}  // namespace quelvane
