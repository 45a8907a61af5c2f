#pragma once
// The mineral grid of the Korjinski window: its cells edited in place, the rows sorted by a click
// on a heading (ascending, then descending), "(x)" toggled by a double click, a field colour
// chosen by a right click on "(x)". The heading row is yellow, the names aqua, "(x)" in the
// mineral's field colour.

#include <QTableWidget>
#include <vector>

#include "workspace/grid.h"
#include "workspace/groups.h"

namespace quelvane {

class DesktopDialogs;

class MineralTable : public QTableWidget {
    Q_OBJECT
public:
    MineralTable(Grid& minerals, std::vector<Rgb>& colours, DesktopDialogs& desktop, QWidget* parent = nullptr);

    // Grid → cells, after a load or a change made elsewhere (a name position stored).
    void show_minerals();
    // The order the next click on `column` gives.
    bool next_sort_ascending(int column) const { return column != sort_column_ || !sort_ascending_; }

signals:
    // The minerals changed: the drawing follows.
    void minerals_changed();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void sort_by(int column);
    void paint_row(int row);

    Grid& minerals_;
    std::vector<Rgb>& colours_;
    DesktopDialogs& desktop_;
    bool filling_ = false;
    int sort_column_ = -1;
    bool sort_ascending_ = false;
};

}  // namespace quelvane
