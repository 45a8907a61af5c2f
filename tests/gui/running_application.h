#pragma once
// The application as main.cpp builds it (the main window and every window around it), with the
// ports faked: scripted answers, a text clipboard, programs that do nothing, and a file chooser
// that gives the next scripted path.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <deque>
#include <gtest/gtest.h>

#include "fake_ports.h"
#include "gui/application_windows.h"
#include "gui/main_window.h"
#include "qt_application.h"
#include "wired_application.h"

namespace quelvane {

// A press and a release of the left button in the middle of a cell, as a user's click.
inline void click_cell(QAbstractItemView& view, int row, int column) {
    const QPoint at = view.visualRect(view.model()->index(row, column)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, view.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &press);
    QApplication::sendEvent(view.viewport(), &release);
}

// A key pressed and released in a widget, with the text it types.
inline void press_key(QWidget& widget, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
    QApplication::sendEvent(&widget, &release);
}

// Text typed key by key, as the user types it.
inline void type_text(QWidget& widget, const QString& text) {
    for (const QChar c : text) press_key(widget, c.toUpper().unicode(), QString(c));
}

class RunningApplication : public testing::Test, private QtApplicationStarted, protected WiredApplication {
protected:
    // The diagram windows keep Qt's own dialogs; files are chosen from `chosen_files`.
    RunningApplication() : WiredApplication(bin_dir(), true, false) {
        window->set_file_chooser([this](const FileRequest& request) -> std::optional<std::string> {
            requests.push_back(request);
            if (chosen_files.empty()) return std::nullopt;
            auto next = chosen_files.front();
            chosen_files.pop_front();
            return next;
        });
    }

    static std::filesystem::path bin_dir() { return QUELVANE_BIN_DIR; }
    void start_on_demo() {
        const auto demo = bin_dir() / "data" / "demo.qvl";
        ASSERT_TRUE(std::filesystem::exists(demo)) << demo;
        window->process_command_line(demo.string());
        ASSERT_EQ(state->table.analysis_count(), 40);
    }
    std::string cell(std::string_view heading, int row) const {
        return std::string(state->table.cell(state->table.column_of(heading), row));
    }
    const std::filesystem::path& app_dir() const { return state->paths.application_directory(); }
    QAction* menu_entry(int menu, int entry) const {
        for (QAction* m : window->menuBar()->actions()) {
            if (m->text().toStdString() != state->message(menu) || !m->menu()) continue;
            for (QAction* a : m->menu()->actions())
                if (a->text().toStdString() == state->message(entry)) return a;
        }
        return nullptr;
    }
    QPushButton* main_button(int caption) const {
        for (auto* b : window->findChildren<QPushButton*>())
            if (b->text().toStdString() == state->message(caption)) return b;
        return nullptr;
    }

    std::deque<std::string> chosen_files;  // what the file chooser answers, in turn
    std::vector<FileRequest> requests;
};

}  // namespace quelvane
