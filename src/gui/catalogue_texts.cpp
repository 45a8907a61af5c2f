/*
 * Keeps, for each control, a closure that sets its caption, tooltip or list items from the message
 * catalogue. `add` runs each closure once when it is registered and keeps it, and `apply` runs
 * every kept closure again in registration order, so a language change needs one call. The
 * closures hold raw widget pointers and `this`, so every registered widget must still exist
 * whenever `apply` runs.
 */
#include "gui/catalogue_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "gui/message_dialog.h"
#include "workspace/message_catalogue.h"

namespace quelvane {

// Reads the catalogue at call time, so re-applied closures follow the current language.
QString CatalogueTexts::text(int message) const { return to_qt(messages_.message(message)); }

// A hint number of 0 registers no tooltip.
void CatalogueTexts::caption(QAbstractButton* widget, int message, int hint_message) {
    add([this, widget, message] { widget->setText(text(message)); });
    if (hint_message) hint(widget, hint_message);
}

void CatalogueTexts::caption(QLabel* widget, int message, int hint_message) {
    add([this, widget, message] { widget->setText(text(message)); });
    if (hint_message) hint(widget, hint_message);
}

void CatalogueTexts::caption(QGroupBox* widget, int message, int hint_message) {
    add([this, widget, message] { widget->setTitle(text(message)); });
    if (hint_message) hint(widget, hint_message);
}

void CatalogueTexts::caption(QAction* action, int message, int hint_message) {
    // The tooltip shares the caption's closure, since an action takes no `hint` closure.
    add([this, action, message, hint_message] {
        action->setText(text(message));
        if (hint_message) action->setToolTip(text(hint_message));
    });
}

void CatalogueTexts::hint(QWidget* widget, int message) {
    add([this, widget, message] { widget->setToolTip(text(message)); });
}

void CatalogueTexts::items(QComboBox* list, std::initializer_list<int> messages) {
    // The numbers are copied into a vector because the initializer list does not outlive this
    // call. Existing items are renamed and missing ones appended; a list with no current item ends
    // on item 0.
    add([this, list, numbers = std::vector<int>(messages)] {
        const int current = list->currentIndex();
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const int index = static_cast<int>(i);
            if (index < list->count()) list->setItemText(index, text(numbers[i]));
            else list->addItem(text(numbers[i]));
        }
        list->setCurrentIndex(current < 0 ? 0 : current);
    });
}

// Runs at once, so the text is in place from registration on, and is kept for `apply`.
void CatalogueTexts::add(std::function<void()> apply) {
    apply();
    appliers_.push_back(std::move(apply));
}

void CatalogueTexts::apply() const {
    for (const auto& apply : appliers_) apply();
}

}  // namespace quelvane
