/*
 * Shows a Grid as a QTableWidget. Grid row 0 holds the headings, which become the header labels,
 * so table row r is grid row r + 1, and every conversion adds or subtracts one. Edits go through
 * set_cell into the grid and raise edited; reload and show_cell copy the grid back into the items.
 * While they do, filling_ is set so that the itemChanged handler does not store the same text
 * again. Colours are not kept in the grid: they sit in the group colour table, indexed by the
 * number in the row's "Gr." cell. hand_out pushes the grid to the other grids when the focus
 * leaves.
 */
#include "gui/style_grid_editor.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "gui/desktop_dialogs.h"
#include "gui/ui_text_ids.h"
#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"

namespace quelvane {

namespace ui = ui_text;

namespace {

// Columns whose cells are flags: a double-click sets or clears them instead of opening an editor.
constexpr std::string_view toggled_columns[] = {"Affiche", "Penché", "Plein", "Croix"};
constexpr int row_height = 15;

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

bool is_toggled_column(std::string_view heading) {
    for (const std::string_view toggled : toggled_columns)
        if (heading == toggled) return true;
    return false;
}

QColor qt_colour(Rgb c) { return QColor(c.r, c.g, c.b); }

}  // namespace

StyleGridEditor::StyleGridEditor(StyleGridContext context, QWidget* parent)
    : QTableWidget(parent), context_(std::move(context)) {
    setObjectName("style_grid");
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(row_height);
    horizontalHeader()->setMinimumSectionSize(16);
    setMouseTracking(true);
    // A double-click toggles or edits by column; typing starts editing anywhere.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Typed edits arrive here. The table row sits one above the grid row, hence the + 1.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_) return;
        set_cell(item->row() + 1, item->column(), item->text().toStdString());
    });
    reload();
}

void StyleGridEditor::take_group_table() {
    copy_group_table_to_style_grid(context_.group_table, context_.grid);
    reload();
}

void StyleGridEditor::reload() {
    filling_ = true;
    const Grid& grid = context_.grid;
    setColumnCount(grid.column_count());
    // The heading row is not a table row; a grid with no rows gives zero table rows rather than
    // -1.
    setRowCount(std::max(grid.row_count() - 1, 0));
    QStringList headings;
    for (int c = 0; c < grid.column_count(); ++c) headings << qt(grid.cell(c, 0));
    setHorizontalHeaderLabels(headings);
    for (int r = 1; r < grid.row_count(); ++r)
        for (int c = 0; c < grid.column_count(); ++c) show_cell(r, c);
    // Widths by position: the first two columns 20 pixels, the third 150, all others 42.
    for (int c = 0; c < grid.column_count(); ++c) setColumnWidth(c, c < 2 ? 20 : c == 2 ? 150 : 42);
    filling_ = false;
}

void StyleGridEditor::show_cell(int grid_row, int column) {
    const Grid& grid = context_.grid;
    // Existing items are reused, so a reload only refreshes their text and colours.
    auto* item = this->item(grid_row - 1, column);
    if (!item) {
        item = new QTableWidgetItem;
        setItem(grid_row - 1, column, item);
    }
    item->setText(qt(grid.cell(column, grid_row)));
    // "Gr." and "Bord" show the group's colours, the text in black.
    const int gr = grid.find_column("Gr."), bord = grid.find_column("Bord");
    if (column == gr || column == bord) {
        const std::string_view group = grid.cell(gr, grid_row);
        const Rgb colour = column == gr ? group_fill(context_.colours, group) : group_border(context_.colours, group);
        item->setBackground(qt_colour(colour));
        item->setForeground(Qt::black);
    }
}

void StyleGridEditor::set_cell(int grid_row, int column, std::string text) {
    // Grid cells are addressed column first, then row.
    context_.grid.set_cell(column, grid_row, std::move(text));
    emit edited();
}

void StyleGridEditor::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) return;
    const int grid_row = index.row() + 1, column = index.column();
    const std::string_view text = context_.grid.cell(column, grid_row);
    // Any column that is not a flag column opens the editor on the double-clicked cell.
    if (!is_toggled_column(trim(context_.grid.cell(column, 0)))) {
        edit(index);
        return;
    }
    // set_cell has already stored the text and emitted edited; filling_ stops itemChanged from
    // storing the refreshed text a second time. A blank cell becomes "x", and any other text
    // becomes empty.
    filling_ = true;
    set_cell(grid_row, column, trim(text).empty() ? "x" : "");
    show_cell(grid_row, column);
    filling_ = false;
}

void StyleGridEditor::mousePressEvent(QMouseEvent* event) {
    // The base class handles the press first, so a right click also selects the cell before the
    // colour dialog opens.
    QTableWidget::mousePressEvent(event);
    if (event->button() != Qt::RightButton) return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) return;
    const std::string_view heading = trim(context_.grid.cell(index.column(), 0));
    if (heading == "Gr." || heading == "Bord") choose_colour(index.row() + 1, heading == "Bord");
}

void StyleGridEditor::choose_colour(int grid_row, bool border) {
    const int group = group_number(context_.grid.cell(context_.grid.find_column("Gr."), grid_row));
    // The group number of the row's "Gr." cell indexes the colour table directly; border decides
    // which colour of the pair the dialog edits.
    GroupColour& pair = context_.colours[static_cast<std::size_t>(group)];
    Rgb& colour = border ? pair.border : pair.fill;
    const std::optional<Rgb> chosen = context_.desktop.choose_colour(colour);
    // Cancelling the dialog changes nothing and emits nothing.
    if (!chosen) return;
    colour = *chosen;
    // A full reload is used because every row of the same group shows the new colour.
    reload();
    emit edited();
}

void StyleGridEditor::keyPressEvent(QKeyEvent* event) {
    // F9 acts only with at most one cell selected and a valid current cell; otherwise the key
    // reaches the table as usual.
    if (event->key() == Qt::Key_F9 && selectedIndexes().size() <= 1 && currentIndex().isValid()) {
        copy_down(currentIndex().row() + 1, currentIndex().column());
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void StyleGridEditor::copy_down(int grid_row, int column) {
    Grid& grid = context_.grid;
    const std::string_view heading = trim(grid.cell(column, 0));
    const bool colour_column = heading == "Gr." || heading == "Bord";
    const std::string_view text = grid.cell(column, grid_row);
    // The question names what will be copied: " couleur" for a colour column, "< > " for an empty
    // cell, and otherwise the cell text, such as "x", followed by the catalogue question.
    const std::string shown(colour_column ? " couleur" : text.empty() ? "< > " : text);
    // Only the answer 'O' copies; any other answer leaves the grid unchanged.
    if (context_.dialogs.ask("", "ON", shown + context_.messages.message(ui::style_copy_down_question)) != 'O') return;
    const int gr = grid.find_column("Gr.");
    const auto colour_of = [&](int row) -> GroupColour& {
        return context_.colours[static_cast<std::size_t>(group_number(grid.cell(gr, row)))];
    };
    // Every row below grid_row is overwritten. For colour columns, the source row's colour is
    // written into each lower row's group entry, so rows that share a group end with the same
    // colour.
    for (int row = grid_row + 1; row < grid.row_count(); ++row) {
        if (!colour_column) grid.set_cell(column, row, text);
        // A row without a group number has no colour of its own to take.
        else if (group_number(grid.cell(gr, row)) == 0) continue;
        else if (heading == "Gr.") colour_of(row).fill = colour_of(grid_row).fill;
        else colour_of(row).border = colour_of(grid_row).border;
    }
    reload();
    emit edited();
}

void StyleGridEditor::hand_out() {
    const Grid& grid = context_.grid;
    bool changed = false;
    // Nothing is written when the heading is missing from the target (a negative column) or the
    // text is already equal, so changed turns true only on a real change.
    const auto copy_cell = [&changed](Grid& to, int column, int row, std::string_view text) {
        if (column < 0 || to.cell(column, row) == text) return;
        to.set_cell(column, row, text);
        changed = true;
    };
    for (Grid* copy : context_.copies)
        for (int c = 0; c < grid.column_count(); ++c) {
            const int target = copy->find_column(grid.cell(c, 0));
            // Columns are matched by heading and rows by position; only the rows both grids have
            // are copied, and extra rows on either side stay as they are.
            for (int r = 1; r < grid.row_count() && r < copy->row_count(); ++r) copy_cell(*copy, target, r, grid.cell(c, r));
        }
    Grid& groups = context_.group_table;
    const int legend = groups.find_column(group_table_legend_heading);
    // The legend column is copied before the change so that comparing it afterwards tells whether
    // the group table changed.
    const std::vector<std::string> legends_before = groups.column(legend);
    copy_style_legends_to_group_table(grid, groups);
    if (changed || groups.column(legend) != legends_before) emit edited();
}

void StyleGridEditor::focusOutEvent(QFocusEvent* event) {
    QTableWidget::focusOutEvent(event);
    // The cell editor takes the focus while a cell is typed: the grid is not left then.
    if (state() != QAbstractItemView::EditingState) hand_out();
}

std::array<std::string, 3> StyleGridEditor::help_of(int column) const {
    const std::string_view heading = trim(context_.grid.cell(column, 0));
    struct Help { std::string_view heading; int lines[3]; };
    static constexpr Help helps[] = {
        {"Affiche", {ui::style_shown_help, ui::style_double_click_help, 0}},
        {"Taille", {ui::style_size_help, ui::style_units_help, 0}},
        {"Gr.", {ui::style_colours_help, ui::style_group_help, 0}},
        {"Bord", {ui::style_colours_help, ui::style_border_help, 0}},
        {"Polyg.", {ui::style_sides_help, ui::style_circle_help, 0}},
        {"Penché", {ui::style_tilted_help, ui::style_double_click_help, 0}},
        {"Plein", {ui::style_filled_help, ui::style_double_click_help, 0}},
        {"épais.", {ui::style_pen_help, ui::style_units_help, 0}},
        {"Croix", {ui::style_cross_help, ui::style_double_click_help, 0}},
        {"Légende", {ui::style_legend_help, ui::style_legend_copied_help, ui::style_f9_help}},
    };
    // Lines stay empty when the heading matches no entry or a slot is 0; "Taille", for example,
    // gives two lines and an empty third.
    std::array<std::string, 3> lines;
    for (const Help& help : helps) {
        if (help.heading != heading) continue;
        for (int i = 0; i < 3; ++i)
            if (help.lines[i]) lines[static_cast<std::size_t>(i)] = context_.messages.message(help.lines[i]);
    }
    return lines;
}

bool StyleGridEditor::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        const int column = columnAt(static_cast<QMouseEvent*>(event)->position().toPoint().x());
        // Help is emitted only when the pointer enters another column, not on every move; a
        // position outside every column (-1) emits nothing.
        if (column >= 0 && column != hovered_column_) {
            hovered_column_ = column;
            emit help(help_of(column));
        }
    }
    // The event always reaches the base class, so the table's own mouse handling still runs.
    return QTableWidget::viewportEvent(event);
}

}  // namespace quelvane
