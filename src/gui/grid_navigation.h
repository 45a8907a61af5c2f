#pragma once
// Moving along the wide analysis table: the move buttons ("<< Début", "<", "Cations", "Anions",
// ">", "Fin >>"), freezing columns by double-clicking the heading of "n" to "Groupe", the mouse
// wheel stepping the current row, and the place in the table kept while the user is in another
// program (the columns frozen again and the scroll and current cell put back on return).

#include <QObject>

#include "workspace/table_editing.h"

namespace quelvane {

class MainWindow;

class GridNavigation : public QObject {
public:
    GridNavigation(MainWindow& window, TableEditor& editor);

    void move(TableEditor::Move move);
    // The heading of a column was double-clicked.
    void toggle_frozen_to(int column);
    // The application lost or regained the user's attention.
    void focus_lost();
    void focus_gained();

protected:
    // The wheel over the grid steps the current row.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void add_buttons();
    void make_current(int column, int row);

    MainWindow& window_;
    TableEditor& editor_;
};

}  // namespace quelvane
