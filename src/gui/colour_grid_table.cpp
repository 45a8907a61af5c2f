/*
 * Shows rows 1 onward of a Grid in a QTableWidget, with grid row r at table row r − 1 so row 0
 * never appears, and writes each typed cell straight back to the Grid. filling_ separates the two
 * directions: while cells are being filled from the Grid, itemChanged is ignored. Each fill
 * restores the flag's previous value, so fills nested inside one another keep it set.
 */
#include "gui/colour_grid_table.h"

#include <algorithm>
#include <utility>

#include "gui/desktop_dialogs.h"
#include "gui/diagram_controls.h"
#include "workspace/cell_text.h"
#include "workspace/groups.h"

namespace quelvane {

namespace {

Rgb colour_of(std::string_view cell) {
    // The number is clamped to 0..16777215, so negative or oversized text still gives a colour;
    // for example, "-5" gives 0.
    return rgb_from_integer(static_cast<long>(std::clamp(to_number(cell), 0.0, 16777215.0)));
}

}  // namespace

// max(row_count − 1, 0) leaves out row 0 and gives an empty table for an empty grid.
ColourGridTable::ColourGridTable(Grid& grid, int colour_column, DesktopDialogs& desktop, QWidget* parent)
    : QTableWidget(std::max(grid.row_count() - 1, 0), grid.column_count(), parent),
      grid_(grid),
      colour_column_(colour_column),
      desktop_(desktop) {
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_) return;
        const int row = grid_row_of(item->row());
        grid_.set_cell(item->column(), row, item->text().toStdString());
        // The row is shown again, so a typed colour number repaints its cell.
        show_row(row);
        emit edited();
    });
}

void ColourGridTable::reload() {
    const bool was_filling = std::exchange(filling_, true);
    for (int row = 1; row < grid_.row_count(); ++row) show_row(row);
    filling_ = was_filling;
}

void ColourGridTable::show_row(int grid_row) {
    const bool was_filling = std::exchange(filling_, true);
    const int table_row = grid_row - 1;
    for (int c = 0; c < columnCount(); ++c) {
        QTableWidgetItem* cell = item(table_row, c);
        // Items are created on first show.
        if (!cell) setItem(table_row, c, cell = new QTableWidgetItem);
        cell->setText(qt_text(grid_.cell(c, grid_row)));
        if (read_only_.count(c)) cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    }
    // The colour cell is painted in its colour, its number written in the same colour.
    const Rgb colour = colour_of(grid_.cell(colour_column_, grid_row));
    QTableWidgetItem* colour_cell = item(table_row, colour_column_);
    colour_cell->setBackground(QColor(colour.r, colour.g, colour.b));
    colour_cell->setForeground(QColor(colour.r, colour.g, colour.b));
    paint_row(grid_row);
    filling_ = was_filling;
}

void ColourGridTable::choose_colour(int grid_row) {
    // A cancelled dialog changes nothing.
    if (const auto chosen = desktop_.choose_colour(colour_of(grid_.cell(colour_column_, grid_row))))
        set_cell_text(grid_row, colour_column_, QString::number(colour_integer(*chosen)));
}

void ColourGridTable::set_cell_text(int grid_row, int column, const QString& text) {
    // When the row has no item yet, nothing is written.
    if (QTableWidgetItem* cell = item(grid_row - 1, column)) cell->setText(text);  // itemChanged writes it
}

}  // namespace quelvane
