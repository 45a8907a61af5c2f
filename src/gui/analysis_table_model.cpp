/*
 * Adapts the engine's analysis table to Qt's model interface and supplies the colours the grid
 * paints with. Counts, cell text and headings are read from the table on every call, with model
 * rows shifted one past the heading row. refresh_columns gives each column a heading style by its
 * place between pairs of named headings and records the group and number columns; it runs at
 * construction and inside reload's reset. setData writes through to the table, then announces the
 * change to views and through cell_edited.
 */
#include "gui/analysis_table_model.h"

#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/groups.h"

namespace quelvane {

namespace {

// A range counts only when both bounding headings were found, since a negative bound switches it
// off; with bounds 10 and 14, columns 10 to 14 match.
bool within(int column, int first, int last) { return first >= 0 && last >= 0 && column >= first && column <= last; }

}  // namespace

HeadingLook heading_look(HeadingStyle style) {
    switch (style) {
    // Only the measured headings are bold; every other look keeps bold false.
    case HeadingStyle::measured: return {heading_colour, QColor(128, 0, 0), true};
    case HeadingStyle::major_cation: return {heading_colour, QColor(255, 0, 0)};
    case HeadingStyle::anion_or_index: return {Qt::white, QColor(0, 0, 128)};
    case HeadingStyle::selection: return {Qt::white, QColor(0, 0, 255)};
    case HeadingStyle::plain: break;
    }
    return {heading_colour, QColor(0, 0, 128)};
}

QColor default_group_fill(int group) {
    // The default table is built on first use and kept for the rest of the run.
    static const GroupColourTable colours = default_group_colours();
    const Rgb fill = quelvane::group_fill(colours, group);
    return QColor(fill.r, fill.g, fill.b);
}

QColor text_colour_on(const QColor& fill) {
    const Rgb text = contrast_text_colour(
        {static_cast<std::uint8_t>(fill.red()), static_cast<std::uint8_t>(fill.green()), static_cast<std::uint8_t>(fill.blue())});
    return QColor(text.r, text.g, text.b);
}

// A cell holding no number gives -1, so the delegate paints it like any other cell.
int painted_group(std::string_view group_cell) { return is_number(group_cell) ? group_number(group_cell) : -1; }

AnalysisTableModel::AnalysisTableModel(AnalysisTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
    refresh_columns();
}

int AnalysisTableModel::rowCount(const QModelIndex& parent) const {
    // Table row 0 holds the headings, so table rows 1..n-1 become model rows 0..n-2; at least one
    // row is reported even when only the headings exist.
    return parent.isValid() ? 0 : std::max(1, table_.row_count() - 1);
}

int AnalysisTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.column_count();
}

QVariant AnalysisTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const std::string_view text = table_.cell(index.column(), index.row() + 1);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QVariant AnalysisTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Row numbers start at 1, matching the table row of the analysis.
    if (orientation == Qt::Vertical) return section + 1;
    const std::string_view text = table_.cell(section, 0);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Qt::ItemFlags AnalysisTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // The selection columns are toggled by double-clicks, never typed into.
    if (heading_style(index.column()) == HeadingStyle::selection) return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Without an editable predicate, every column except the selection columns can be typed into.
    if (editable_ && !editable_(index.column())) return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool AnalysisTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const int row = index.row() + 1;
    const QByteArray utf8 = value.toString().toUtf8();
    const std::string_view text(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    // Unchanged text returns false without writing or emitting, so committing the same value again
    // does not count as an edit.
    if (table_.cell(index.column(), row) == text) return false;
    table_.set_cell(index.column(), row, text);
    // A group change repaints the "n" cell of the row too.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    // cell_edited carries the table row, that is the model row plus one.
    emit cell_edited(index.column(), row);
    return true;
}

void AnalysisTableModel::reload() {
    beginResetModel();
    refresh_columns();
    endResetModel();
}

void AnalysisTableModel::cells_changed() {
    // An empty model has no valid corner indexes, so nothing is emitted.
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

HeadingStyle AnalysisTableModel::heading_style(int column) const {
    return column >= 0 && column < static_cast<int>(styles_.size()) ? styles_[static_cast<std::size_t>(column)]
                                                                   : HeadingStyle::plain;
}

// Pixel widths for the known headings, compared after trimming blanks; any other heading gets 42.
int AnalysisTableModel::default_width(int column) const {
    static const std::pair<std::string_view, int> widths[] = {{"n", 28},     {"Nom", 120},   {"Libellé", 120},
                                                              {"Date", 70},  {"Groupe", 40}, {"Schoeller", 50}};
    const auto heading = trim_blanks(table_.cell(column, 0));
    for (const auto& [name, width] : widths)
        if (heading == name) return width;
    return 42;
}

void AnalysisTableModel::refresh_columns() {
    // Ranges are found once per change of the headings; painting only reads the result.
    const auto at = [this](std::string_view heading) { return table_.column_of(heading); };
    // Each range runs inclusively from its first heading to its last. The if-chain gives the
    // measured range precedence, then cations, then anions and indices, where ranges overlap.
    const int measured_first = at("T°C"), measured_last = at("c25°C");
    const int cation_first = at("Ca"), cation_last = at("K");
    const int anion_first = at("HCO3"), anion_last = at("Br");
    const int index_first = at("IEB"), index_last = at("Durov_Y_NaK_Ca");
    const int selection_first = at("Piper"), selection_last = at("Stat");
    // Resized to the current column count, so styles_ never describes a column layout from before
    // the change.
    styles_.assign(static_cast<std::size_t>(table_.column_count()), HeadingStyle::plain);
    for (int c = 0; c < table_.column_count(); ++c) {
        auto& style = styles_[static_cast<std::size_t>(c)];
        if (within(c, measured_first, measured_last)) style = HeadingStyle::measured;
        else if (within(c, cation_first, cation_last)) style = HeadingStyle::major_cation;
        else if (within(c, anion_first, anion_last) || within(c, index_first, index_last))
            style = HeadingStyle::anion_or_index;
        else if (within(c, selection_first, selection_last)) style = HeadingStyle::selection;
    }
    group_column_ = at("Groupe");
    number_column_ = at("n");
}

}  // namespace quelvane
