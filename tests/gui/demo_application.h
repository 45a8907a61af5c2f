#pragma once
// The application as main.cpp builds it, started on the demo document with nothing asked yet;
// helpers act on the real widgets: cells by heading, clicks and keys sent to the grid.

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "application_fixture.h"
#include "gui/analysis_table_model.h"
#include "gui/analysis_table_view.h"

namespace quelvane {

// The application fixture with helpers for the grid: cells by heading, keys typed into cells.
class DemoApplication : public ApplicationFixture {
protected:
    // Starts on the demo document, with nothing asked or modified yet.
    void open_demo() {
        if (!std::filesystem::exists(demo_document)) GTEST_SKIP() << "no demo document at " << demo_document;
        window->process_command_line(demo_document.string());
        ASSERT_EQ(state->table.analysis_count(), 40);
        dialogs.messages.clear();
        dialogs.asked.clear();
        state->modified = false;
    }

    AnalysisTableView& view() const { return window->table_view(); }
    int column(std::string_view heading) const { return state->table.column_of(heading); }
    QModelIndex index(std::string_view heading, int row) const {
        return window->table_model().index(row - 1, column(heading));
    }
    void make_current(std::string_view heading, int row) const { view().setCurrentIndex(index(heading, row)); }
    // The table row and heading of the grid's current cell.
    int current_row() const { return view().currentIndex().row() + 1; }
    std::string current_heading() const { return std::string(state->table.cell(view().currentIndex().column(), 0)); }

    // A key pressed (and released) on a widget, as the keyboard sends it.
    static void key(QWidget* widget, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(widget, &release);
    }
    // Text typed key by key into whatever has the keyboard in the grid (a cell opens its editor).
    void type_into_grid(const QString& text) const {
        for (const QChar c : text) {
            QWidget* target = QApplication::focusWidget() && view().isAncestorOf(QApplication::focusWidget())
                                  ? QApplication::focusWidget()
                                  : static_cast<QWidget*>(&view());
            key(target, c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode(), QString(c));
        }
    }
};

}  // namespace quelvane
