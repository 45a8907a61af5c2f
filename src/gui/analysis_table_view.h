#pragma once
// The grid of the main window: the analysis table with its heading colours, group colours and
// current-row colours, and the first columns frozen at the left while the rest scrolls.

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

namespace quelvane {

class AnalysisTableModel;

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

private:
    const AnalysisTableModel& model_;
    const QTableView& view_;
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

    // Up to five columns stay at the left while the others scroll (two at start-up).
    void set_frozen_columns(int count);
    int frozen_columns() const { return frozen_count_; }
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
};

}  // namespace quelvane
