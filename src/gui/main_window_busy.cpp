// The main window while the calculation pass runs or a document is read: it takes no input that
// could change the table.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "gui/main_window.h"

namespace quelvane {
namespace {

// Disables the children of `parent`, except `still_working` and the widgets that hold it (the
// side column sits in a scroll area), whose other children are disabled instead.
void disable_around(QWidget* parent, QWidget* still_working, std::vector<QPointer<QWidget>>& disabled) {
    for (QWidget* widget : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (widget == still_working || !widget->isEnabled()) continue;
        if (still_working && widget->isAncestorOf(still_working)) {
            disable_around(widget, still_working, disabled);
            continue;
        }
        widget->setEnabled(false);
        disabled.emplace_back(widget);
    }
}

}  // namespace

void MainWindow::set_busy(bool busy, QWidget* still_working) {
    if (busy && busy_depth_++ > 0) return;  // an outer operation holds the window already
    if (!busy) {
        if (busy_depth_ == 0 || --busy_depth_ > 0) return;
        for (const auto& widget : disabled_widgets_)
            if (widget) widget->setEnabled(true);
        for (const auto& action : disabled_actions_)
            if (action) action->setEnabled(true);
        disabled_widgets_.clear();
        disabled_actions_.clear();
        return;
    }
    disable_around(centralWidget(), still_working, disabled_widgets_);
    // The entries themselves, not only the menu bar: their keyboard shortcuts would still work.
    const QList<QAction*> menus = menuBar()->actions();
    std::vector<QAction*> pending(menus.begin(), menus.end());
    while (!pending.empty()) {
        QAction* action = pending.back();
        pending.pop_back();
        if (QMenu* menu = action->menu()) {
            for (QAction* entry : menu->actions()) pending.push_back(entry);
            continue;
        }
        if (action->isSeparator() || !action->isEnabled()) continue;
        action->setEnabled(false);
        disabled_actions_.emplace_back(action);
    }
}

}  // namespace quelvane
