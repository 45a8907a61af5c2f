#pragma once
// The analysis table as Qt sees it: model row r is analysis r + 1 of the engine table, whose
// row 0 (the headings) becomes the horizontal header. No copy is kept: every read goes to the
// engine, so a document or a calculation pass only needs `reload` (or `cells_changed`) afterwards.

#include <QAbstractTableModel>
#include <QColor>
#include <functional>
#include <vector>

namespace quelvane {

class AnalysisTable;

// How a heading is painted, by the column's place among the standard headings.
enum class HeadingStyle { plain, measured, major_cation, anion_or_index, selection };
struct HeadingLook {
    QColor background, text;
    bool bold = false;
};
HeadingLook heading_look(HeadingStyle style);

inline const QColor table_background(184, 252, 240);
inline const QColor heading_colour(243, 227, 195);

// The fill colour of group 0..30 (0: no group) from the default colour table.
QColor default_group_fill(int group);
// Black on a light fill, white on a dark one.
QColor text_colour_on(const QColor& fill);
// The colour index a "Groupe" cell paints with: its number when 1..30, else 0; -1 when the cell
// holds no number at all (painted like any other cell).
int painted_group(std::string_view group_cell);

class AnalysisTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit AnalysisTableModel(AnalysisTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    AnalysisTable& table() { return table_; }
    const AnalysisTable& table() const { return table_; }

    // After the whole table changed (document, import, new columns): rows, columns and styles.
    void reload();
    // After values changed in place (a calculation pass): repaint only.
    void cells_changed();

    HeadingStyle heading_style(int column) const;
    int group_column() const { return group_column_; }
    int number_column() const { return number_column_; }
    // Default width of a column from its heading.
    int default_width(int column) const;

    // Which columns may be typed into in place (the entry mode decides); all but the selection
    // columns when nothing is set.
    void set_editable(std::function<bool(int column)> editable) { editable_ = std::move(editable); }

    // The live group colour table, once the groups are part of the window.
    void set_group_fill(std::function<QColor(int group)> fill) { group_fill_ = std::move(fill); }
    QColor group_fill(int group) const { return group_fill_(group); }

signals:
    void cell_edited(int column, int table_row);

private:
    void refresh_columns();

    AnalysisTable& table_;
    std::vector<HeadingStyle> styles_;
    int group_column_ = -1;
    int number_column_ = -1;
    std::function<QColor(int)> group_fill_ = default_group_fill;
    std::function<bool(int)> editable_;
};

}  // namespace quelvane
