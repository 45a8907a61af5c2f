#pragma once
// The captions, hints and list items of a window's controls, taken from the message catalogue
// and set again whenever the language changes.

#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

class QAbstractButton;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QWidget;

namespace quelvane {

class MessageCatalogue;

class CatalogueTexts {
public:
    explicit CatalogueTexts(const MessageCatalogue& messages) : messages_(messages) {}
    const MessageCatalogue& messages() const { return messages_; }

    QString text(int message) const;
    void caption(QAbstractButton* widget, int message, int hint = 0);
    void caption(QLabel* widget, int message, int hint = 0);
    void caption(QGroupBox* widget, int message, int hint = 0);
    // The same, giving the widget back, so a control is made and labelled in one expression.
    template <class Widget>
    Widget* labelled(Widget* widget, int message, int hint = 0) {
        caption(widget, message, hint);
        return widget;
    }
    void hint(QWidget* widget, int message);
    // The items of a list, in order; the current item is kept.
    void items(QComboBox* list, std::initializer_list<int> messages);
    // Any other text that follows the language: applied now and after every change.
    void add(std::function<void()> apply);
    void apply() const;
    // A menu entry: its caption and its hint.
    void caption(QAction* action, int message, int hint = 0);

private:
    const MessageCatalogue& messages_;
    std::vector<std::function<void()>> appliers_;
};

}  // namespace quelvane
