/*
 * A ColourGridTable over the lines grid in settings, with its colour in column 1. It keeps
 * settings.current_line matched to the table's current row and paints that line's value cells
 * white on maroon through paint_row. Clicks set a line's colour or flip its drawn mark, and
 * allow_typing turns cell editing on or off. Grid rows are numbered from 1 and table rows from 0,
 * so grid row n is table row n-1.
 */
#include "gui/xy_lines_table.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "gui/diagram_controls.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace {

// Column 0 and columns 1 to 3 are narrow, column 4 is the text, and every column from 5 on is a
// value painted for the current line.
constexpr int colour_column = 1, drawn_column = 3, text_column = 4, first_current_column = 5;
constexpr int narrow_width = 15, text_width = 40, value_width = 38, row_height = 16;
const QColor maroon(128, 0, 0);

}  // namespace

XyLinesTable::XyLinesTable(XySettings& settings, DesktopDialogs& desktop, QWidget* parent)
    : ColourGridTable(settings.lines_table, colour_column, desktop, parent), settings_(settings) {
    setObjectName("xy_lines_table");
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(row_height);
    verticalHeader()->setDefaultSectionSize(row_height);
    QStringList headings;
    for (const auto heading : xy_lines_headings) headings << qt_text(heading);
    setHorizontalHeaderLabels(headings);
    // Widths: 15 pixels for columns 0 to 3, 40 for the text column, and 38 for each value column.
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, c <= drawn_column ? narrow_width : c == text_column ? text_width : value_width);
    // Every line in sight; the columns scroll sideways.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Height is the header, every row at 16 pixels, the horizontal scroll bar and 4 pixels more;
    // with six rows the rows take 96 pixels.
    setFixedHeight(horizontalHeader()->sizeHint().height() + row_height * rowCount() +
                   horizontalScrollBar()->sizeHint().height() + 4);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Columns 0, colour and drawn are never typed into; the colour and the drawn mark change only
    // through clicks.
    keep_from_typing(0);
    keep_from_typing(colour_column);
    keep_from_typing(drawn_column);
    allow_typing(settings_.place_texts);
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        // A row below 0 means no current cell, and moving between columns of the same row changes
        // no line.
        if (row < 0 || row == previous) return;
        const int old_line = settings_.current_line;
        settings_.current_line = grid_row_of(row);
        // The old line's row is shown again after current_line has moved, but only when it lies in
        // 1 to row_count-1; a stale or zero value is skipped.
        if (old_line >= 1 && old_line < grid().row_count()) show_row(old_line);
        show_row(settings_.current_line);
        emit current_line_changed(settings_.current_line);
    });
    reload();
    show_current_line();
}

void XyLinesTable::allow_typing(bool allowed) {
    setEditTriggers(allowed ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed
                            : QAbstractItemView::NoEditTriggers);
}

void XyLinesTable::show_current_line() {
    // Clamps to 1 through row_count-1; std::max keeps the upper bound at least 1 so the clamp
    // range stays valid on a tiny grid. Example: current_line 9 with 7 grid rows gives 6, which is
    // table row 5.
    const int line = std::clamp(settings_.current_line, 1, std::max(1, grid().row_count() - 1));
    // Keeps the current column, or column 0 when there is none. Changing the row runs the
    // currentCellChanged handler, which writes current_line and emits current_line_changed.
    if (currentRow() != line - 1) setCurrentCell(line - 1, std::max(currentColumn(), 0));
    reload();
}

void XyLinesTable::paint_row(int grid_row) {
    const bool current = grid_row == settings_.current_line;
    for (int c = first_current_column; c < columnCount(); ++c) {
        // Grid row n is table row n-1.
        QTableWidgetItem* cell = item(grid_row - 1, c);
        cell->setBackground(current ? QBrush(maroon) : QBrush());
        cell->setForeground(current ? QBrush(Qt::white) : QBrush());
    }
}

void XyLinesTable::mousePressEvent(QMouseEvent* event) {
    // The base class handles selection and the current cell first, then the clicked cell is
    // checked.
    ColourGridTable::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // A click outside every cell emits nothing.
    if (!index.isValid()) return;
    const int line = grid_row_of(index.row());
    if (index.column() == colour_column) {
        choose_colour(line);
    } else if (index.column() == drawn_column) {
        // Flips the mark: a cell whose trimmed text is "x" is emptied, and any other text, empty
        // included, becomes "x".
        set_cell_text(line, drawn_column, trim(grid().cell(drawn_column, line)) == "x" ? QString() : QStringLiteral("x"));
    }
    // Sent for every click on a cell, whether or not anything changed.
    emit clicked_on_table();
}

}  // namespace quelvane
