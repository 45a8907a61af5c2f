/*
 * Shows a line-style grid in three columns: colour, analysis row and dash style; the colour cells
 * and the colour choice come from ColourGridTable. A hidden list of the 14 style pictures pops up
 * under a right-clicked style cell, and clicking one of its items writes that style's number into
 * the current style cell. F9 copies the current cell into every grid row below it after a yes/no
 * question, then reloads the table and emits edited.
 */
#include "gui/line_style_table.h"

#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QKeyEvent>
#include <QMouseEvent>

#include "diagrams/line_styles.h"
#include "diagrams/recorded_picture.h"
#include "gui/desktop_dialogs.h"
#include "gui/diagram_controls.h"
#include "gui/ui_text_ids.h"
#include "render/picture_files.h"
#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"

namespace quelvane {

namespace {

constexpr int colour_column = 0, row_column = 1, style_column = 2;
// Styles are numbered 1 to 14, matching the list's rows 0 to 13.
constexpr int mark_styles = 14;

// A short segment in the style, as the diagram draws it at a drawing width of 1000 pixels.
QIcon style_picture(int style) {
    constexpr Size size{72, 14};
    RecordedPicture picture(size);
    // A pass of width 1000 makes the segment's dashes look as on a 1000-pixel drawing.
    const auto pass = begin_pass(picture, OutputMode::file, 1000, size.height);
    picture.set_pen({black, 2, PenStyle::solid, PenMode::copy});
    // The segment runs from x 4 to 68 along the middle line, y 7.
    draw_styled_segment(*pass, {4, size.height / 2}, {size.width - 4, size.height / 2}, style, 15, 2);
    return QIcon(QPixmap::fromImage(render_image(picture)));
}

}  // namespace

LineStyleTable::LineStyleTable(Grid& styles, DesktopDialogs& desktop, Dialogs& dialogs, const MessageCatalogue& messages,
                               QWidget* parent)
    : ColourGridTable(styles, colour_column, desktop, parent), dialogs_(dialogs), messages_(messages) {
    setObjectName("line_styles");
    // Rows 15 pixels high, the same step as the style list's height.
    verticalHeader()->setDefaultSectionSize(15);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    keep_from_typing(row_column);  // the pass writes it
    build_style_list();
    reload();
}

void LineStyleTable::build_style_list() {
    styles_list_ = new QListWidget(this);
    styles_list_->setObjectName("dash_styles");
    styles_list_->setIconSize({72, 14});
    for (int style = 1; style <= mark_styles; ++style)
        styles_list_->addItem(new QListWidgetItem(style_picture(style), QString::number(style)));
    // 15 pixels per style plus 4: 214 pixels for the 14 styles.
    styles_list_->setGeometry(0, 0, 120, 15 * mark_styles + 4);
    styles_list_->hide();
    connect(styles_list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // Writes only while the current cell is a style cell; list row 0 gives style "1".
        if (currentColumn() != style_column || currentRow() < 0) return;
        this->item(currentRow(), style_column)->setText(QString::number(styles_list_->row(item) + 1));
    });
    // A double click or a right click on the list hides it.
    connect(styles_list_, &QListWidget::itemDoubleClicked, styles_list_, &QWidget::hide);
    styles_list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(styles_list_, &QWidget::customContextMenuRequested, styles_list_, &QWidget::hide);
}

void LineStyleTable::mousePressEvent(QMouseEvent* event) {
    // The base handler runs first, so a click still selects as usual before the right-button
    // handling.
    QTableWidget::mousePressEvent(event);
    if (event->button() != Qt::RightButton) return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) return;
    setCurrentCell(index.row(), index.column());
    if (index.column() == style_column) {
        // Placed at the cell's bottom-left, mapped from viewport to table coordinates; a second
        // right click on a style cell hides it again.
        styles_list_->move(viewport()->mapTo(this, visualRect(index).bottomLeft()));
        styles_list_->setVisible(!styles_list_->isVisible());
        styles_list_->raise();
        return;
    }
    styles_list_->hide();
    // The colour choice gets the grid row behind the table row.
    if (index.column() == colour_column) choose_colour(grid_row_of(index.row()));
}

void LineStyleTable::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F9 && selectedIndexes().size() <= 1 && currentIndex().isValid()) {
        // Slot is the table row plus 1: F9 on table row 0 copies grid row 1 into rows 2 and after.
        copy_down(currentRow() + 1, currentColumn());
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void LineStyleTable::copy_down(int slot, int column) {
    if (column == row_column) return;  // the pass writes it
    Grid& styles = grid();
    const std::string text(styles.cell(column, slot));
    // An empty cell is shown as "< > " in the question.
    const std::string shown = text.empty() ? "< > " : text;
    // Only the answer 'O' copies; anything else leaves the grid unchanged.
    if (dialogs_.ask("", "ON", shown + messages_.message(ui_text::diagram_copy_down_question)) != 'O') return;
    for (int row = slot + 1; row < styles.row_count(); ++row) styles.set_cell(column, row, text);
    reload();
    emit edited();
}

}  // namespace quelvane
