/*
 * Places items left to right and starts a new line when the next one would pass the right edge, so
 * the height depends on the width. heightForWidth and setGeometry share arrange, the first only
 * measuring, the second also placing each item at its size hint. The layout owns the item wrappers
 * in items_.
 */
#include "gui/flow_layout.h"

#include <QWidget>
#include <QWidgetItem>
#include <algorithm>

namespace quelvane {

FlowLayout::FlowLayout(int spacing) {
    setSpacing(spacing);
    setContentsMargins(0, 0, 0, 0);
}

// Deletes the wrappers only; the widgets stay children of the layout's parent widget.
FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::insert_widget(int index, QWidget* widget) {
    addChildWidget(widget);
    // An index below 0 or past the end appends.
    const auto at = index < 0 || index > count() ? count() : index;
    items_.insert(at, new QWidgetItem(widget));
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? items_.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < count() ? items_.takeAt(index) : nullptr;
}

QSize FlowLayout::minimumSize() const {
    // As narrow as the widest item: the others go onto further lines.
    QSize size;
    for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// The one-line size: hinted widths of the visible items with spacing between them, and the tallest
// height.
QSize FlowLayout::sizeHint() const {
    int width = 0, height = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        width += item->sizeHint().width() + (width > 0 ? spacing() : 0);
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x(), y = area.y(), line_height = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        // Wraps only when the line already holds an item, so an item wider than the area still
        // gets a line of its own; right() + 1 is the area's end, since QRect::right() is x + width
        // - 1.
        if (x > area.x() && x + hint.width() > area.right() + 1) {  // the next line
            x = area.x();
            y += line_height + spacing();
            line_height = 0;
        }
        if (apply) item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + spacing();
        line_height = std::max(line_height, hint.height());
    }
    const QMargins m = contentsMargins();
    // Two lines of 24 pixels with spacing 6 and no margins: y ends at 30, so the height is 30 + 24
    // = 54.
    return y + line_height - rect.y() + m.bottom();
}

}  // namespace quelvane
