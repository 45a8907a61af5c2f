// The main window while the calculation pass runs: it takes no input that could change the table.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "gui/main_window.h"

namespace quelvane {

void MainWindow::set_busy(bool busy, QWidget* still_working) {
    if (busy == busy_) return;
    busy_ = busy;
    if (!busy) {
        for (const auto& widget : disabled_widgets_)
            if (widget) widget->setEnabled(true);
        for (const auto& action : disabled_actions_)
            if (action) action->setEnabled(true);
        disabled_widgets_.clear();
        disabled_actions_.clear();
        return;
    }
    for (QWidget* widget : centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (widget == still_working || !widget->isEnabled()) continue;
        widget->setEnabled(false);
        disabled_widgets_.emplace_back(widget);
    }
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
