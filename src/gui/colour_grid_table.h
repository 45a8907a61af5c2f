#pragma once
// A settings grid of a diagram window edited in place: rows 1.. of a Grid shown as the table's
// rows, typed cells written back to the Grid, some columns kept from typing, and one column that
// holds a colour integer painted in its colour, which the colour dialog changes. The Schoeller
// line styles and the XY additional lines are built on it.

#include <QTableWidget>
#include <set>

#include "workspace/grid.h"

namespace quelvane {

class DesktopDialogs;

class ColourGridTable : public QTableWidget {
    Q_OBJECT
public:
    ColourGridTable(Grid& grid, int colour_column, DesktopDialogs& desktop, QWidget* parent = nullptr);

    // The grid into the cells, after a document was read or a pass rewrote some of them.
    void reload();

signals:
    // A cell or a colour changed: the Grid holds it, the document keeps it.
    void edited();

protected:
    Grid& grid() const { return grid_; }
    // Grid row r is table row r − 1.
    static int grid_row_of(int table_row) { return table_row + 1; }
    void keep_from_typing(int column) { read_only_.insert(column); }
    // One row again from the grid, then painted.
    void show_row(int grid_row);
    // What a table paints on a row beyond its colour cell.
    virtual void paint_row(int /*grid_row*/) {}
    // The colour dialog on the row's colour; the cell (and the grid) take the chosen one.
    void choose_colour(int grid_row);
    // Writes a cell as the user would: the grid, the row shown again, `edited`.
    void set_cell_text(int grid_row, int column, const QString& text);

private:
    Grid& grid_;
    int colour_column_;
    DesktopDialogs& desktop_;
    std::set<int> read_only_;
    bool filling_ = false;
};

}  // namespace quelvane
