/*
 * Adds three checkable actions to the main window's view menu and connects two of them. The
 * wheel-zoom action has no slot; its checked state is read on each wheel event. Each diagram
 * window registers through add_diagram, which makes this object the event filter of its drawing's
 * viewport and applies the current scroll-bar choice to it. The large-table mode hides the table's
 * visible siblings, remembers them, and shows exactly those again.
 */
#include "gui/view_menu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>
#include <QWheelEvent>

#include "gui/analysis_table_view.h"
#include "gui/main_window.h"
#include "gui/ui_text_ids.h"

namespace quelvane {

ViewMenu::ViewMenu(MainWindow& window) : window_(window) {
    namespace ui = ui_text;
    QMenu* menu = window_.view_menu();
    // Adds an action with an empty caption, then lets the main window set its caption and hint
    // from the catalogue ids.
    const auto check = [&](int caption, int hint, bool on) {
        auto* action = menu->addAction(QString());
        action->setCheckable(true);
        action->setChecked(on);
        window_.label(action, caption, hint);
        return action;
    };
    large_table_ = check(ui::view_large_table, ui::view_large_table_hint, false);
    scroll_bars_ = check(ui::view_scroll_bars, ui::view_scroll_bars_hint, true);
    // Not connected: eventFilter checks this action's state every time the wheel turns.
    wheel_zoom_ = check(ui::view_wheel_zoom, ui::view_wheel_zoom_hint, false);
    connect(large_table_, &QAction::toggled, this, [this](bool on) { show_large_table(on); });
    connect(scroll_bars_, &QAction::toggled, this, [this](bool on) { show_scroll_bars(on); });
}

void ViewMenu::add_diagram(QWidget* diagram_window, QScrollArea* drawing) {
    diagrams_.push_back({diagram_window, drawing});
    drawing->viewport()->installEventFilter(this);
    // Reapplies the policy to every registered area, so a window added while the bars are off
    // opens without them.
    show_scroll_bars(scroll_bars_->isChecked());
}

void ViewMenu::show_large_table(bool large) {
    // Everything around the table steps aside; what was hidden before stays hidden after.
    QWidget* table = &window_.table_view();
    QWidget* content = table->parentWidget();
    if (large) {
        hidden_for_table_.clear();
        for (QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Skips the table itself and top-level windows parented here. isVisibleTo(content)
            // judges visibility relative to the content widget, so children that were already
            // hidden are not collected and stay hidden.
            if (child == table || !child->isVisibleTo(content) || child->isWindow()) continue;
            child->hide();
            hidden_for_table_.push_back(child);
        }
    } else {
        // Shows only what this mode hid, then forgets the list.
        for (QWidget* child : hidden_for_table_) child->show();
        hidden_for_table_.clear();
    }
}

void ViewMenu::show_scroll_bars(bool shown) {
    const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    std::vector<QScrollArea*> areas;
    // The main window's central widget counts only when it is a scroll area.
    if (auto* main = qobject_cast<QScrollArea*>(window_.centralWidget())) areas.push_back(main);
    for (const Diagram& diagram : diagrams_) areas.push_back(diagram.drawing);
    for (QScrollArea* area : areas) {
        area->setHorizontalScrollBarPolicy(policy);
        area->setVerticalScrollBarPolicy(policy);
    }
}

bool ViewMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel || !wheel_zoom_->isChecked()) return false;
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
    for (const Diagram& diagram : diagrams_) {
        // A purely horizontal wheel turn has a y delta of 0 and is not consumed, so the viewport
        // handles it as usual.
        if (watched != diagram.drawing->viewport() || delta == 0) continue;
        // Towards the user zooms in, as Page Down; away zooms out, as Page Up.
        QKeyEvent key(QEvent::KeyPress, delta < 0 ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::NoModifier);
        // The key event is delivered synchronously to the diagram window, as if the key had been
        // pressed. Returning true consumes the wheel event, so the drawing does not also scroll.
        QApplication::sendEvent(diagram.window, &key);
        return true;
    }
    // Wheel events on any other watched viewport are passed on.
    return false;
}

}  // namespace quelvane
