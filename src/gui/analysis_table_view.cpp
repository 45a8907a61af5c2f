/*
 * Draws the analysis table as a scrolling grid with up to five frozen columns on its left. The
 * frozen part is a second QTableView laid over the first. It shares the model, the selection model
 * and the vertical scroll position, and shows only the first frozen_count_ columns. configure
 * gives both views the same delegate type, heading header and settings. The delegate picks each
 * cell's colours from the current cell, the group column, the current row and the selection, and
 * hands key events in its line editors to the editor_keys_ hook. Geometry, widths and horizontal
 * scrolling are kept in step so that no scrolling column sits hidden under the frozen ones, and
 * mouse moves over either view report the column under the pointer.
 */
#include "gui/analysis_table_view.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "gui/analysis_table_model.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace {

// Pixels between a cell's top-left corner and its text.
constexpr int text_offset = 2;
const QColor current_cell(255, 255, 0), current_cell_text(0, 0, 128);
const QColor current_row(0, 255, 0), current_row_text(128, 0, 0);
const QColor grid_line(160, 190, 185);

QFont grid_font(const QFont& base) {
    QFont font = base;
    font.setPixelSize(11);
    return font;
}

void draw_cell_text(QPainter* painter, const QRect& rect, QString text, const QColor& colour) {
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));  // the Ryznar-Langelier cells hold four tab-separated fields
    painter->setPen(colour);
    painter->drawText(rect.adjusted(text_offset, text_offset, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      text);
}

}  // namespace

// First match wins: the current cell, then a numbered group cell in its group colour, then the
// rest of the current row, then a numbered "n" cell in its row's group colour, then the selection
// highlight, and last the table background. With Groupe reading 3, both Groupe and n take group
// 3's fill, except on the current row, where only Groupe keeps it.
AnalysisCellDelegate::Colours AnalysisCellDelegate::colours(const QModelIndex& index, const QModelIndex& current,
                                                            bool selected) const {
    const AnalysisTable& table = model_.table();
    const int row = index.row() + 1;
    const int column = index.column();
    if (index == current) return {current_cell, current_cell_text};
    if (column == model_.group_column()) {
        const int group = painted_group(table.cell(column, row));
        if (group >= 0) {
            const QColor fill = model_.group_fill(group);
            return {fill, text_colour_on(fill)};
        }
    }
    const bool on_current_row = current.isValid() && index.row() == current.row();
    if (on_current_row) return {current_row, current_row_text};
    if (column == model_.number_column() && is_number(table.cell(column, row))) {
        // max turns the -1 of a non-numeric group cell into group 0, the no-group fill.
        const QColor fill = model_.group_fill(std::max(0, painted_group(table.cell(model_.group_column(), row))));
        return {fill, text_colour_on(fill)};
    }
    if (selected) return {view_.palette().color(QPalette::Highlight), view_.palette().color(QPalette::HighlightedText)};
    return {table_background, Qt::black};
}

void AnalysisCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The current index comes from the main view's selection model, which the overlay shares, so
    // both views agree on the current cell and row.
    const QModelIndex current = view_.selectionModel() ? view_.selectionModel()->currentIndex() : QModelIndex();
    const auto [background, text] = colours(index, current, option.state & QStyle::State_Selected);
    painter->save();
    painter->fillRect(option.rect, background);
    // Clipping keeps long text from spilling into the next cell.
    painter->setClipRect(option.rect);
    painter->setFont(option.font);
    draw_cell_text(painter, option.rect, index.data().toString(), text);
    painter->restore();
}

QWidget* AnalysisCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    // The cell's place is stored on the editor because eventFilter sees only the editor and must
    // rebuild its index from it.
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    editor->setProperty("cell_row", index.row());
    editor->setProperty("cell_column", index.column());
    return editor;
}

bool AnalysisCellDelegate::eventFilter(QObject* watched, QEvent* event) {
    auto* editor = qobject_cast<QLineEdit*>(watched);
    // keys_ must be set and must hold a callable; a true answer from the hook swallows the key
    // before the standard delegate sees it.
    if (editor && keys_ && *keys_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const QModelIndex index =
            model_.index(editor->property("cell_row").toInt(), editor->property("cell_column").toInt());
        if ((*keys_)(*editor, index, *static_cast<QKeyEvent*>(event))) return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

HeadingHeader::HeadingHeader(const AnalysisTableModel& model, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), model_(model) {
    setSectionsClickable(true);
    setHighlightSections(false);
    setMinimumSectionSize(8);
    setFixedHeight(AnalysisTableView::heading_height);
}

void HeadingHeader::paintSection(QPainter* painter, const QRect& rect, int logical_index) const {
    const HeadingLook look = heading_look(model_.heading_style(logical_index));
    painter->save();
    painter->fillRect(rect, look.background);
    painter->setPen(grid_line);
    // The right and bottom grid lines are drawn here, because the section fill covers the whole
    // rect.
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    QFont font = grid_font(this->font());
    font.setBold(look.bold);
    painter->setFont(font);
    painter->setClipRect(rect);
    draw_cell_text(painter, rect, model_.headerData(logical_index, Qt::Horizontal).toString(), look.text);
    painter->restore();
}

AnalysisTableView::AnalysisTableView(AnalysisTableModel& model, QWidget* parent)
    : QTableView(parent), model_(model), frozen_(new QTableView(this)) {
    configure(*this);
    configure(*frozen_);
    // Done after configure has set the model, which the shared selection model must match;
    // afterwards selection and current cell are common to both views.
    frozen_->setSelectionModel(selectionModel());
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setStyleSheet(QStringLiteral("QTableView { border-right: 2px solid rgb(0,0,128); }"));
    // Above the cells and the heading row of the scrolling part, which would otherwise show
    // the headings of columns scrolled away over the frozen ones.
    frozen_->raise();

    // A width change of a frozen column in the main header is copied to the overlay, which is then
    // resized to fit.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column < frozen_count_) {
            frozen_->setColumnWidth(column, size);
            update_frozen_geometry();
        }
    });
    // Two-way link of the vertical scroll bars; setValue with an unchanged value emits nothing, so
    // the pair does not loop.
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(), &QAbstractSlider::setValue);
    connect(&model_, &QAbstractItemModel::modelReset, this, &AnalysisTableView::table_reloaded);
    // The colours of the old and the new current row change with the current cell.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        viewport()->update();
        frozen_->viewport()->update();
    });
    // Applies the default widths and the overlay's hidden columns for the initial model.
    table_reloaded();
    frozen_->show();
}

void AnalysisTableView::configure(QTableView& view) {
    view.setModel(&model_);
    // Each view owns its own delegate, but both refer to this view and to the same editor_keys_.
    auto* delegate = new AnalysisCellDelegate(model_, *this, &view);
    delegate->set_editor_keys(&editor_keys_);
    view.setItemDelegate(delegate);
    view.setHorizontalHeader(new HeadingHeader(model_, &view));
    view.setFont(grid_font(font()));
    view.verticalHeader()->hide();
    view.verticalHeader()->setMinimumSectionSize(1);
    view.verticalHeader()->setDefaultSectionSize(row_height);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view.setGridStyle(Qt::SolidLine);
    view.setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(160,190,185); background: rgb(184,252,240); }"));
    // A double-click toggles selections and groups, and freezes columns on a heading: typing
    // (or F2) edits a cell where the entry mode allows it.
    view.setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Tracking on the view, its viewport and its header lets eventFilter receive moves with no
    // button held.
    view.setMouseTracking(true);
    view.viewport()->setMouseTracking(true);
    view.horizontalHeader()->setMouseTracking(true);
    view.viewport()->installEventFilter(this);
    view.horizontalHeader()->installEventFilter(this);
}

// Every reset restores the heading-based widths, so widths set by hand are lost; in the overlay
// only the frozen columns stay shown.
void AnalysisTableView::table_reloaded() {
    for (int column = 0; column < model_.columnCount(); ++column) {
        const int width = model_.default_width(column);
        setColumnWidth(column, width);
        frozen_->setColumnWidth(column, width);
        frozen_->setColumnHidden(column, column >= frozen_count_);
    }
    update_frozen_geometry();
}

void AnalysisTableView::set_frozen_columns(int count) {
    const int first = first_visible_column();
    // The count is clamped to 0..5. With column 7 first in sight, freezing 3 keeps 7 first after
    // them; with column 2 first, freezing 4 shows column 4 next.
    frozen_count_ = std::clamp(count, 0, 5);
    for (int column = 0; column < model_.columnCount(); ++column)
        frozen_->setColumnHidden(column, column >= frozen_count_);
    update_frozen_geometry();
    // The overlay is hidden altogether when nothing is frozen.
    frozen_->setVisible(frozen_count_ > 0);
    // The column that was first in sight stays so, unless it is frozen now.
    show_first_visible(std::max(first, frozen_count_));
}

int AnalysisTableView::first_visible_column() const {
    // The column at the x just past the overlay, in viewport coordinates; -1 past the last column.
    const int at = columnAt(frozen_width());
    if (at < 0) return frozen_count_;
    // A column partly hidden under the frozen ones is not the first one in sight.
    const bool partly_hidden = columnViewportPosition(at) < frozen_width() && at + 1 < model_.columnCount();
    return std::max(partly_hidden ? at + 1 : at, frozen_count_);
}

void AnalysisTableView::show_first_visible(int column) {
    if (column < 0 || column >= model_.columnCount()) return;
    // Scrolls so the column's left edge sits just right of the frozen part.
    horizontalScrollBar()->setValue(horizontalHeader()->sectionPosition(column) - frozen_width());
}

void AnalysisTableView::finish_editing(QWidget* editor) {
    QAbstractItemDelegate* delegate =
        editor->parentWidget() == frozen_->viewport() ? frozen_->itemDelegate() : itemDelegate();
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
}

int AnalysisTableView::frozen_width() const {
    int width = 0;
    // Widths are read from the main view; the overlay copies them through sectionResized and
    // table_reloaded.
    for (int column = 0; column < std::min(frozen_count_, model_.columnCount()); ++column) width += columnWidth(column);
    return width;
}

void AnalysisTableView::update_frozen_geometry() {
    // Two extra pixels for the overlay's border; the height spans header and viewport so the
    // frozen headings are covered too.
    frozen_->setGeometry(frameWidth(), frameWidth(), frozen_width() + 2,
                         viewport()->height() + horizontalHeader()->height());
}

void AnalysisTableView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    update_frozen_geometry();
}

QModelIndex AnalysisTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    // Example: frozen width 150 and the new column's left edge at 100 give 50, so moving left
    // scrolls back 50 px to bring it fully into sight.
    const int hidden_by_frozen = frozen_width() - visualRect(current).left();
    if (action == MoveLeft && current.column() >= frozen_count_ && hidden_by_frozen > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden_by_frozen);
    return current;
}

void AnalysisTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.column() >= frozen_count_) {
        QTableView::scrollTo(index, hint);
        return;
    }
    // A frozen column is always in sight: only the row needs scrolling to.
    const QModelIndex same_row = model_.index(index.row(), std::min(frozen_count_, model_.columnCount() - 1));
    const int keep = horizontalScrollBar()->value();
    QTableView::scrollTo(same_row, hint);
    horizontalScrollBar()->setValue(keep);
}

int AnalysisTableView::column_at_global(const QPoint& global) const {
    // The overlay is tried first because it lies above the main view, so a point over both belongs
    // to the overlay.
    for (const QTableView* view : {static_cast<const QTableView*>(frozen_), static_cast<const QTableView*>(this)}) {
        const QPoint in_header = view->horizontalHeader()->mapFromGlobal(global);
        if (view->horizontalHeader()->rect().contains(in_header) && view->isVisible())
            return view->horizontalHeader()->logicalIndexAt(in_header);
        const QPoint in_cells = view->viewport()->mapFromGlobal(global);
        if (view->viewport()->rect().contains(in_cells)) return view->columnAt(in_cells.x());
    }
    // -1 when the point is over neither view.
    return -1;
}

bool AnalysisTableView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        emit column_hovered(column_at_global(global), global);
    } else if (event->type() == QEvent::Leave) {
        // Leaving reports column -1 with a null point.
        emit column_hovered(-1, {});
    }
    // Events always continue to the base handler, so hover reporting never blocks other handling.
    return QTableView::eventFilter(watched, event);
}

}  // namespace quelvane
