/*
 * Shows the mineral Grid in a table: grid row 0 supplies the headings and grid rows 1 onward
 * become table rows 0 onward, so table row r is always grid row r + 1. Edits typed in a cell go
 * back into the grid through cellChanged. A double click on the flag column toggles the mineral, a
 * heading click sorts the grid and the colour list together, and a right click on the flag column
 * picks a colour. Each of these emits minerals_changed. show_minerals rebuilds every item and
 * raises filling_ while it does, so its own setItem calls are not written back.
 */
#include "gui/mineral_table.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <array>

#include "diagrams/korjinski_minerals.h"
#include "gui/desktop_dialogs.h"
#include "gui/message_dialog.h"

namespace quelvane {

namespace {

// show_minerals indexes this array by column number, so it needs one entry for each of the
// mineral_headings columns.
constexpr std::array<int, 12> column_widths = {90, 20, 100, 35, 35, 43, 43, 43, 43, 35, 35, 30};
constexpr int row_height = 16;
const QColor heading_colour(255, 255, 0);
const QColor name_colour(0, 255, 255);

}  // namespace

MineralTable::MineralTable(Grid& minerals, std::vector<Rgb>& colours, DesktopDialogs& desktop, QWidget* parent)
    : QTableWidget(parent), minerals_(minerals), colours_(colours), desktop_(desktop) {
    setObjectName("mineral_table");
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(row_height);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: yellow; }"));
    // Editing starts only from keys. The double click handler below opens the editor itself, for
    // every column except the flag column, where a double click toggles instead.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { sort_by(column); });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column != mineral_flag_column) {
            editItem(item(row, column));
            return;
        }
        // Grid row 0 holds the headings, so table row 0 is grid row 1. The table is rebuilt
        // because the toggle changes the grid rather than the item.
        toggle_mineral(minerals_, row + 1);
        show_minerals();
        emit minerals_changed();
    });
    connect(this, &QTableWidget::cellChanged, this, [this](int row, int column) {
        // Skips the changes show_minerals makes while filling; without this, each setItem would
        // write its own text back and emit minerals_changed.
        if (filling_) return;
        minerals_.set_cell(column, row + 1, item(row, column)->text().toStdString());
        emit minerals_changed();
    });
    show_minerals();
}

void MineralTable::show_minerals() {
    filling_ = true;
    const int columns = static_cast<int>(mineral_headings.size());
    setColumnCount(columns);
    // The grid's rows minus its heading row, clamped so that an empty grid (row_count 0) gives 0
    // rows rather than -1.
    setRowCount(std::max(minerals_.row_count() - 1, 0));
    for (int c = 0; c < columns; ++c) {
        // The heading texts come from grid row 0; mineral_headings only fixes how many columns
        // there are.
        setHorizontalHeaderItem(c, new QTableWidgetItem(to_qt(minerals_.cell(c, 0))));
        setColumnWidth(c, column_widths[static_cast<std::size_t>(c)]);
    }
    for (int r = 1; r < minerals_.row_count(); ++r) {
        for (int c = 0; c < columns; ++c) setItem(r - 1, c, new QTableWidgetItem(to_qt(minerals_.cell(c, r))));
        paint_row(r - 1);
    }
    filling_ = false;
}

void MineralTable::paint_row(int row) {
    item(row, mineral_name_column)->setBackground(name_colour);
    const auto k = static_cast<std::size_t>(row);
    // colours_ may be shorter than the row list; rows without a colour show white, and the vector
    // is not grown here.
    const Rgb fill = k < colours_.size() ? colours_[k] : white;
    item(row, mineral_flag_column)->setBackground(QColor(fill.r, fill.g, fill.b));
    item(row, mineral_flag_column)->setForeground(Qt::black);
    item(row, mineral_name_column)->setForeground(Qt::black);
}

void MineralTable::sort_by(int column) {
    // A new column starts ascending and the same column flips: the first click on column 2 gives
    // ascending (sort_column_ is -1), the second gives descending.
    const bool ascending = next_sort_ascending(column);
    sort_column_ = column;
    sort_ascending_ = ascending;
    // colours_ is sorted with the grid so that each field colour stays on its mineral's row.
    sort_minerals(minerals_, colours_, column, ascending);
    show_minerals();
    scrollToTop();
    emit minerals_changed();
}

void MineralTable::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::RightButton && at.isValid() && at.column() == mineral_flag_column) {
        const auto k = static_cast<std::size_t>(at.row());
        // Pads colours_ with white so the clicked row has an entry to edit: with 3 colours, a
        // click on row 5 makes the size 6.
        if (k >= colours_.size()) colours_.resize(k + 1, white);
        // When the picker gives no colour, nothing changes and no signal is sent; the padding
        // stays.
        if (const auto chosen = desktop_.choose_colour(colours_[k])) {
            colours_[k] = *chosen;
            paint_row(at.row());
            emit minerals_changed();
        }
        // The right click stops here, so the base class neither selects the cell nor starts an
        // edit.
        return;
    }
    QTableWidget::mousePressEvent(event);
}

}  // namespace quelvane
