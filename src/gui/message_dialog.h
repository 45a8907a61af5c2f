#pragma once
// The system's own question box: borderless, rounded, a blue gradient, navy buttons with yellow
// captions. `QtDialogs` puts it behind the engine's Dialogs port.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

#include "workspace/ports.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quelvane {

class MessageCatalogue;

class MessageDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int base_width = 465;
    static constexpr int base_height = 184;

    explicit MessageDialog(const MessageCatalogue& catalogue, QWidget* parent = nullptr);

    // Lays the box out for one question; `buttons` holds the letters O, N, E, K.
    void prepare(const QString& title, const QString& buttons, const QString& text, const QString& no_caption = {},
                 const QString& yes_caption = {});
    // 'O' for the yes button, 'N' for the no button, 'E' for anything else.
    char answer() const { return answer_; }
    char ask(const QString& title, const QString& buttons, const QString& text, const QString& no_caption = {},
             const QString& yes_caption = {});
    // Lays the box out for a choice: one button per caption, then the cancel button.
    void prepare_choice(const QString& title, const QString& text, const QStringList& captions);
    // The index of the chosen caption, or -1 for cancel, Escape or any other key.
    int choice() const { return answer_ == choice_answer ? choice_ : -1; }
    int choose(const QString& title, const QString& text, const QStringList& captions);

    // The optional edit fields a caller shows before asking and reads afterwards.
    void show_count_field(const QString& label, const QString& value = QStringLiteral("20"));
    void show_length_field(const QString& value = {});
    QString count_value() const;
    QString length_value() const;

    QPushButton* button(char letter) const;
    QPushButton* choice_button(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static constexpr char choice_answer = 'C';

    void finish(char answer);
    void remove_choices();
    std::vector<QPushButton*> buttons_in_order() const;
    bool fields_shown() const;
    QChar accelerator() const;

    const MessageCatalogue& catalogue_;
    QLabel* title_;
    QLabel* text_;
    QPushButton* yes_;
    QPushButton* no_;
    QPushButton* cancel_;
    QPushButton* ok_;
    std::vector<QPushButton*> choices_;  // the buttons of a choice, before the cancel button
    int choice_ = -1;
    QLabel* count_label_;
    QLineEdit* count_field_;
    QLabel* length_before_;
    QLineEdit* length_field_;
    QLabel* length_after_;
    bool picture_ = false;
    char answer_ = 'E';
    QPoint drag_offset_;
};

class QtDialogs : public Dialogs {
public:
    QtDialogs(const MessageCatalogue& catalogue, QWidget* parent = nullptr) : catalogue_(catalogue), parent_(parent) {}
    char ask(std::string_view title, std::string_view buttons, std::string_view text, std::string_view no_caption = {},
             std::string_view yes_caption = {}) override;
    void show_message(std::string_view text) override;
    int choose(std::string_view title, std::string_view text, const std::vector<std::string>& captions) override;

private:
    QWidget* owner() const;
    static void bring_to_front(QWidget* owner);

    const MessageCatalogue& catalogue_;
    QWidget* parent_;
};

// A text of the engine (UTF-8, "\r" line breaks) as Qt shows it.
QString to_qt(std::string_view text);

}  // namespace quelvane
