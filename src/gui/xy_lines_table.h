#pragma once
// The table of the six additional lines of the XY window ("n°", colour, "ep", "?", "texte", "at",
// "x1", "y1", "x2", "y2", "xt", "yt"; line 5 the regression, line 6 the reference line). A click
// on the colour opens the colour dialog, a click on "?" draws or hides the line; the cells are
// typed in only while "Positionnement des textes" is checked. The current row, whose ends and
// text the mouse places, has its cells from "at" on in white on maroon.

#include "gui/colour_grid_table.h"
#include "diagrams/xy_settings.h"

namespace quelvane {

class XyLinesTable : public ColourGridTable {
    Q_OBJECT
public:
    XyLinesTable(XySettings& settings, DesktopDialogs& desktop, QWidget* parent = nullptr);

    // Typing in the cells, while "Positionnement des textes" is checked.
    void allow_typing(bool allowed);
    // The settings' current line as the current row.
    void show_current_line();

signals:
    // A click on a cell: the drawing follows (after a colour or "?" changed, if one did).
    void clicked_on_table();
    void current_line_changed(int line);

protected:
    void paint_row(int grid_row) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    XySettings& settings_;
};

}  // namespace quelvane
