#pragma once
// The group style grid of a diagram window as the user edits it: ten columns ("Gr.", "Bord",
// "Légende", "Affiche", "Taille", "Polyg.", "Penché", "Plein", "épais.", "Croix") over the window's
// Grid. Cells are typed in place; a double-click toggles "Affiche", "Penché", "Plein" and "Croix";
// a right click on "Gr." or "Bord" opens the colour dialog on the group's fill or border colour;
// F9 copies the current cell (or colour) to every row below; pointing at a column shows its help
// lines. Leaving the grid hands it out: the ten columns to the other diagrams' grids and the
// legends to the main window's group table.

#include <QTableWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "workspace/grid.h"
#include "workspace/groups.h"

namespace quelvane {

class DesktopDialogs;
class Dialogs;
class MessageCatalogue;

struct StyleGridContext {
    Grid& grid;
    GroupColourTable& colours;
    Grid& group_table;           // the main window's groups: receives the legends
    std::vector<Grid*> copies;   // the other diagram windows' grids: receive all ten columns
    DesktopDialogs& desktop;
    Dialogs& dialogs;
    const MessageCatalogue& messages;
};

class StyleGridEditor : public QTableWidget {
    Q_OBJECT
public:
    StyleGridEditor(StyleGridContext context, QWidget* parent = nullptr);

    // The grid's cells and colours shown again (after a document or a zone file changed them).
    void reload();
    // The group numbers and legends of the main window's group table, as when the focus leaves it.
    void take_group_table();
    // Leaving the grid (or the window): the copies and the group table take its contents;
    // `edited` is signalled when that changed any of them.
    void hand_out();

signals:
    // A cell or a colour changed: the document is modified, the next pass draws it.
    void edited();
    // The help lines of the column under the pointer.
    void help(const std::array<std::string, 3>& lines);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void show_cell(int row, int column);
    void set_cell(int grid_row, int column, std::string text);
    void choose_colour(int grid_row, bool border);
    void copy_down(int grid_row, int column);
    std::array<std::string, 3> help_of(int column) const;

    StyleGridContext context_;
    int hovered_column_ = -1;
    bool filling_ = false;
};

}  // namespace quelvane
