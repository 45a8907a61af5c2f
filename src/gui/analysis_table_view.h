#pragma once
// The grid of the main window: the analysis table with its heading colours, group colours and
// current-row colours, and the first columns frozen at the left while the rest scrolls.

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

class QKeyEvent;
class QLineEdit;

namespace quelvane {

class AnalysisTableModel;

// A key on the editor of a cell being typed into; true when the handler took it.
using EditorKeys = std::function<bool(QLineEdit& editor, const QModelIndex& index, QKeyEvent& event)>;

class AnalysisCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    AnalysisCellDelegate(const AnalysisTableModel& model, const QTableView& view, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), model_(model), view_(view) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    struct Colours {
        QColor background, text;
    };
    // The colours of one cell, given the current cell of the grid.
    Colours colours(const QModelIndex& index, const QModelIndex& current, bool selected) const;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void set_editor_keys(const EditorKeys* keys) { keys_ = keys; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const AnalysisTableModel& model_;
    const QTableView& view_;
    const EditorKeys* keys_ = nullptr;
};

class HeadingHeader : public QHeaderView {
    Q_OBJECT
public:
    HeadingHeader(const AnalysisTableModel& model, QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logical_index) const override;

private:
    const AnalysisTableModel& model_;
};

class AnalysisTableView : public QTableView {
    Q_OBJECT
public:
    static constexpr int heading_height = 18;
    static constexpr int row_height = 15;

    explicit AnalysisTableView(AnalysisTableModel& model, QWidget* parent = nullptr);

    // Up to five columns stay at the left while the others scroll (two at start-up, none at all
    // while the whole table is typed into).
    void set_frozen_columns(int count);
    int frozen_columns() const { return frozen_count_; }
    // The first column shown right of the frozen ones, and scrolling so that a column is it.
    int first_visible_column() const;
    void show_first_visible(int column);
    // Keys typed into a cell's editor go to `keys` first.
    void set_editor_keys(EditorKeys keys) { editor_keys_ = std::move(keys); }
    // Ends typing into a cell as Enter does: the text goes to the table.
    void finish_editing(QWidget* editor);
    QTableView* frozen_view() const { return frozen_; }
    // The column under a point of the grid (its headings included), in global coordinates.
    int column_at_global(const QPoint& global) const;

signals:
    // The pointer moved over a column (-1: left the grid).
    void column_hovered(int column, const QPoint& global);

protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void table_reloaded();
    void update_frozen_geometry();
    int frozen_width() const;
    void configure(QTableView& view);

    AnalysisTableModel& model_;
    QTableView* frozen_;
    int frozen_count_ = 2;
    EditorKeys editor_keys_;
};

}  // namespace quelvane
