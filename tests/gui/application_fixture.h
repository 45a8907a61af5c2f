#pragma once
// The application as main.cpp builds it (the main window, the windows around it, the document
// reader given the calculation pass), with the ports answered by the test: questions, processes,
// the text clipboard and the diagram windows' standard dialogs. Started on the shipped demo
// document, it is what the window tests drive with clicks and keys.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

#include "fake_ports.h"
#include "gui/application_windows.h"
#include "gui/main_window.h"
#include "gui/message_dialog.h"
#include "qt_application.h"
#include "wired_application.h"

namespace quelvane {

inline const std::filesystem::path test_bin_dir = QUELVANE_BIN_DIR;
inline const std::filesystem::path demo_document = test_bin_dir / "data" / "demo.qvl";

class ApplicationFixture : public testing::Test, private QtApplicationStarted, protected WiredApplication {
protected:
    // `scripted_questions` false: the questions go to the application's own message dialog.
    explicit ApplicationFixture(bool scripted_questions = true) : WiredApplication(test_bin_dir, scripted_questions) {}

    std::string cell(std::string_view heading, int row) const {
        return std::string(state->table.cell(state->table.column_of(heading), row));
    }
    void set_cell(std::string_view heading, int row, std::string text) {
        state->table.set_cell(state->table.column_of(heading), row, std::move(text));
    }
    QAction* menu_entry(int menu, int entry) const {
        for (QAction* m : window->menuBar()->actions()) {
            if (m->text().toStdString() != state->message(menu) || !m->menu()) continue;
            for (QAction* a : m->menu()->actions())
                if (a->text().toStdString() == state->message(entry)) return a;
        }
        return nullptr;
    }
    // The button of `parent` whose caption is message `caption` (blanks around it aside).
    QAbstractButton* button_in(const QWidget& parent, int caption) const {
        const QString text = to_qt(state->message(caption)).trimmed();
        for (auto* b : parent.findChildren<QAbstractButton*>())
            if (b->text().trimmed() == text) return b;
        return nullptr;
    }
    QAbstractButton* button(int caption) const { return button_in(*window, caption); }
    void start_on_demo() {
        ASSERT_TRUE(std::filesystem::exists(demo_document)) << demo_document;
        window->process_command_line(demo_document.string());
        ASSERT_EQ(state->table.analysis_count(), 40);
    }

    static void send_mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
                           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, modifiers);
        QApplication::sendEvent(target, &event);
    }
    static void click(QWidget* target, QPoint at, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        send_mouse(target, QEvent::MouseButtonPress, at, button, modifiers);
        send_mouse(target, QEvent::MouseButtonRelease, at, button, modifiers);
    }
    static void press_key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &press);
    }
};

}  // namespace quelvane
