#pragma once
// The line-style table of the Schoeller-Berkaloff window: one row per slot 1..25 with the line's
// colour (its cell painted in it), the analysis row drawn there ("n"), the dash style and the width.
// A right click on a colour chooses it; on a style it shows the picture list of the 14 styles,
// whose left click writes the style; F9 copies a cell into every row below after a question.

#include <QListWidget>

#include "gui/colour_grid_table.h"

namespace quelvane {

class DesktopDialogs;
class Dialogs;
class MessageCatalogue;

class LineStyleTable : public ColourGridTable {
    Q_OBJECT
public:
    LineStyleTable(Grid& styles, DesktopDialogs& desktop, Dialogs& dialogs, const MessageCatalogue& messages,
                   QWidget* parent = nullptr);

    // The list of the 14 dash styles, shown over the table by a right click in "style tirets".
    QListWidget* style_list() const { return styles_list_; }
    void hide_style_list() { styles_list_->hide(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void copy_down(int slot, int column);
    void build_style_list();

    Dialogs& dialogs_;
    const MessageCatalogue& messages_;
    QListWidget* styles_list_ = nullptr;
};

}  // namespace quelvane
