/*
 * Draws and runs the application's frameless, rounded, gradient-filled modal question box, and the
 * QtDialogs adapter that asks through it. A question is set up by prepare (title, text, buttons
 * picked by the letters O, N, E and K, captions from the catalogue, height grown to fit the text),
 * run with exec, and answered through finish, which stores a letter and accepts. choose adds one
 * button per caption, deleted again afterwards. resizeEvent cuts the rounded mask and lays out the
 * centred button row and the optional count and length fields; showEvent centres the box on its
 * screen and picks the focused control. QtDialogs makes a fresh dialog for each question and
 * raises the window it stood over once answered.
 */
#include "gui/message_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#include "gui/ui_text_ids.h"
#include "workspace/message_catalogue.h"

namespace quelvane {

namespace {

constexpr int corner_radius = 40;
constexpr int margin = 24;
constexpr int text_top = 38;
constexpr int button_height = 26;
constexpr int field_height = 22;
const QColor gradient_top(0, 0, 140);
const QColor gradient_bottom(28, 205, 208);

QPushButton* make_button(QWidget* parent) {
    auto* button = new QPushButton(parent);
    // Enter answers yes whichever button has the focus, so no button may take Enter for itself.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: rgb(0,0,128); color: rgb(255,255,0); border: 1px solid rgb(0,0,70);"
        " border-radius: 3px; padding: 0 10px; }"
        "QPushButton:focus { border: 1px solid rgb(255,255,0); }"
        "QPushButton:hover { background: rgb(0,0,170); }"));
    button->hide();
    return button;
}

void set_caption(QPushButton* button, const QString& caption) {
    button->setText(caption);
    QFont font = button->font();
    // Captions shorter than 8 characters get 11 points, longer ones 9 points, so long captions
    // stay in a reasonable width.
    font.setPointSize(caption.size() < 8 ? 11 : 9);
    button->setFont(font);
    // At least 84 pixels wide: a caption advancing 100 pixels gives a 124-pixel button, one
    // advancing 40 still gives 84.
    const int width = std::max(84, QFontMetrics(font).horizontalAdvance(caption) + 24);
    button->resize(width, button_height);
}

}  // namespace

// Line breaks become single newlines: "\r\n" is replaced first so the pair does not turn into two
// newlines, then any lone '\r'. "a\r\nb\rc" becomes "a\nb\nc".
QString to_qt(std::string_view text) {
    QString result = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

MessageDialog::MessageDialog(const MessageCatalogue& catalogue, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), catalogue_(catalogue) {
    // Every answer button and field widget is made once here, hidden; prepare and the show_*
    // functions decide what each question shows. Cancel and OK both answer 'E'.
    setModal(true);
    title_ = new QLabel(this);
    title_->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    text_ = new QLabel(this);
    text_->setStyleSheet(QStringLiteral("color: cyan;"));
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    yes_ = make_button(this);
    no_ = make_button(this);
    cancel_ = make_button(this);
    ok_ = make_button(this);
    connect(yes_, &QPushButton::clicked, this, [this] { finish('O'); });
    connect(no_, &QPushButton::clicked, this, [this] { finish('N'); });
    connect(cancel_, &QPushButton::clicked, this, [this] { finish('E'); });
    connect(ok_, &QPushButton::clicked, this, [this] { finish('E'); });
    const auto field_label = [this] {
        auto* label = new QLabel(this);
        label->setStyleSheet(QStringLiteral("color: white;"));
        label->hide();
        return label;
    };
    count_label_ = field_label();
    count_field_ = new QLineEdit(this);
    count_field_->hide();
    length_before_ = field_label();
    length_field_ = new QLineEdit(this);
    length_field_->hide();
    length_after_ = field_label();
    // The base size; prepare only ever grows the height from it, never the width.
    resize(base_width, base_height);
}

void MessageDialog::prepare(const QString& title, const QString& buttons, const QString& text,
                            const QString& no_caption, const QString& yes_caption) {
    // Any ending that does not pass through finish reports 'E'.
    answer_ = 'E';
    // Choice buttons left from an earlier question are dropped, and the choice goes back to -1.
    remove_choices();
    const QString message9 = to_qt(catalogue_.message(ui_text::dialog_picture_text));
    QString plain9 = message9;
    plain9.remove(QLatin1Char('&'));
    // The catalogue's picture text decides the picture: with its '&' removed, any text containing
    // it gets the drops and the yes focus; a text equal to it exactly hides the title and text,
    // leaving the picture alone.
    const bool only_picture = text == message9;
    picture_ = !plain9.isEmpty() && text.contains(plain9);
    title_->setText(title);
    text_->setText(text);
    title_->setVisible(!only_picture);
    text_->setVisible(!only_picture);

    const auto catalogue_text = [this](int n) { return to_qt(catalogue_.message(n)); };
    set_caption(yes_, yes_caption.isEmpty() ? catalogue_text(ui_text::dialog_yes_default) : yes_caption);
    set_caption(no_, no_caption.isEmpty() ? catalogue_text(ui_text::dialog_no_default) : no_caption);
    set_caption(cancel_, catalogue_text(ui_text::dialog_cancel));
    set_caption(ok_, catalogue_text(ui_text::dialog_ok));
    length_before_->setText(catalogue_text(ui_text::dialog_field_of));
    length_after_->setText(catalogue_text(ui_text::dialog_field_characters));
    setToolTip(catalogue_text(ui_text::dialog_drag_hint));
    // Each letter in `buttons` shows one button: O yes, N no, E cancel, K OK. "ON" shows yes and
    // no; a string with none of them shows no button.
    yes_->setVisible(buttons.contains(QLatin1Char('O')));
    no_->setVisible(buttons.contains(QLatin1Char('N')));
    cancel_->setVisible(buttons.contains(QLatin1Char('E')));
    ok_->setVisible(buttons.contains(QLatin1Char('K')));

    // A long question would be cut off at the fixed height: the box grows downwards instead.
    const int text_width = base_width - 2 * margin;
    title_->setGeometry(margin, 10, text_width, 22);
    const int text_height = text_->heightForWidth(text_width);
    const int fields = fields_shown() ? field_height + 8 : 0;
    // Example: a text 200 pixels high without fields needs 38 + 200 + 8 + 0 + 52 = 298 pixels; the
    // box takes that or its base height, whichever is larger. The fields count only if they were
    // already shown before the question was prepared.
    const int needed = text_top + text_height + 8 + fields + 2 * button_height;
    resize(base_width, std::max(base_height, needed));
    text_->setGeometry(margin, text_top, text_width, text_height);
}

char MessageDialog::ask(const QString& title, const QString& buttons, const QString& text, const QString& no_caption,
                        const QString& yes_caption) {
    prepare(title, buttons, text, no_caption, yes_caption);
    exec();
    // The fields are hidden after each question, so the next one starts without them unless they
    // are shown again.
    for (QWidget* field : {static_cast<QWidget*>(count_label_), static_cast<QWidget*>(count_field_),
                           static_cast<QWidget*>(length_before_), static_cast<QWidget*>(length_field_),
                           static_cast<QWidget*>(length_after_)})
        field->hide();
    return answer_;
}

void MessageDialog::prepare_choice(const QString& title, const QString& text, const QStringList& captions) {
    // Only the cancel button of the fixed ones is shown; clicking choice i stores i and finishes
    // with choice_answer.
    prepare(title, QStringLiteral("E"), text);
    for (int i = 0; i < captions.size(); ++i) {
        QPushButton* button = make_button(this);
        set_caption(button, captions[i]);
        button->show();
        connect(button, &QPushButton::clicked, this, [this, i] {
            choice_ = i;
            finish(choice_answer);
        });
        choices_.push_back(button);
    }
}

int MessageDialog::choose(const QString& title, const QString& text, const QStringList& captions) {
    prepare_choice(title, text, captions);
    exec();
    // Read before remove_choices, which resets the choice to -1.
    const int chosen = choice();
    remove_choices();
    return chosen;
}

void MessageDialog::remove_choices() {
    for (QPushButton* button : choices_) {
        button->hide();
        // Hidden at once so the layout of a later question skips it; the event loop deletes it
        // later.
        button->deleteLater();
    }
    choices_.clear();
    choice_ = -1;
}

std::vector<QPushButton*> MessageDialog::buttons_in_order() const {
    std::vector<QPushButton*> buttons = choices_;
    // Choices come first: this order is both the left-to-right layout and the order in which the
    // first visible button takes the focus.
    buttons.insert(buttons.end(), {yes_, no_, cancel_, ok_});
    return buttons;
}

QPushButton* MessageDialog::choice_button(int index) const {
    // Nothing for -1 or an index past the last choice.
    return index >= 0 && static_cast<std::size_t>(index) < choices_.size() ? choices_[static_cast<std::size_t>(index)]
                                                                            : nullptr;
}

void MessageDialog::show_count_field(const QString& label, const QString& value) {
    count_label_->setText(label);
    count_field_->setText(value);
    count_label_->show();
    count_field_->show();
}

void MessageDialog::show_length_field(const QString& value) {
    length_field_->setText(value);
    length_before_->show();
    length_field_->show();
    length_after_->show();
}

QString MessageDialog::count_value() const { return count_field_->text(); }
QString MessageDialog::length_value() const { return length_field_->text(); }

QPushButton* MessageDialog::button(char letter) const {
    switch (letter) {
    case 'O': return yes_;
    case 'N': return no_;
    case 'E': return cancel_;
    case 'K': return ok_;
    default: return nullptr;
    }
}

bool MessageDialog::fields_shown() const { return !count_field_->isHidden() || !length_field_->isHidden(); }

QChar MessageDialog::accelerator() const {
    const QString message9 = to_qt(catalogue_.message(ui_text::dialog_picture_text));
    const auto amp = message9.indexOf(QLatin1Char('&'));
    // The letter just before the '&', in upper case; a '&' at the start or none at all gives a
    // null character, so no key answers yes.
    return amp > 0 ? message9.at(amp - 1).toUpper() : QChar();
}

void MessageDialog::finish(char answer) {
    answer_ = answer;
    accept();
}

void MessageDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    QPainterPath outline;
    // Outside the rounded outline the window is cut away, matching the painted border.
    outline.addRoundedRect(QRectF(rect()), corner_radius, corner_radius);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));

    const int buttons_top = height() - 2 * button_height;
    int total = 0;
    const auto buttons = buttons_in_order();
    for (auto* b : buttons)
        if (!b->isHidden()) total += b->width() + 12;
    // The gap after the last button is taken back out to centre the row: in a 400-pixel box, two
    // 84-pixel buttons give total 192 and start at (400 - 180) / 2 = 110, then 206.
    int x = (width() - (total - 12)) / 2;
    for (auto* b : buttons) {
        if (b->isHidden()) continue;
        b->move(x, buttons_top);
        x += b->width() + 12;
    }
    // The fields row sits 30 pixels above the buttons, laid out from the left margin in a fixed
    // order; hidden widgets still get a place.
    const int fields_top = buttons_top - field_height - 8;
    int fx = margin;
    for (QWidget* w : {static_cast<QWidget*>(count_label_), static_cast<QWidget*>(count_field_),
                       static_cast<QWidget*>(length_before_), static_cast<QWidget*>(length_field_),
                       static_cast<QWidget*>(length_after_)}) {
        const bool edit = qobject_cast<QLineEdit*>(w) != nullptr;
        // Line edits are 48 pixels wide; every other widget in the list is a label, sized to its
        // text plus 4, at least 20.
        const int width = edit ? 48 : std::max(20, w->fontMetrics().horizontalAdvance(static_cast<QLabel*>(w)->text()) + 4);
        w->setGeometry(fx, fields_top, width, field_height);
        fx += width + 6;
    }
}

void MessageDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the screen's available area, not over the parent.
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    resizeEvent(nullptr);  // lays the buttons out now that their visibility is final
    // Focus goes to the count field when fields are shown, to yes in a picture question, else to
    // the first visible button in layout order.
    if (fields_shown()) {
        count_field_->setFocus();
    } else if (picture_ && !yes_->isHidden()) {
        yes_->setFocus();
    } else {
        for (auto* b : buttons_in_order())
            if (!b->isHidden()) {
                b->setFocus();
                break;
            }
    }
}

void MessageDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, gradient_top);
    gradient.setColorAt(1, gradient_bottom);
    painter.fillRect(rect(), gradient);
    if (picture_) {  // drops rising through the water, behind the texts
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < 14; ++i) {
            // The drops come from the index alone, so every paint draws the same pattern: radii
            // from 6 to 27, e.g. i = 3 gives 27 and i = 4 gives 12.
            const int r = 6 + (i * 7) % 22;
            const QPointF centre(30 + (i * 83) % (width() - 40), height() - 20 - (i * 53) % (height() - 30));
            painter.setBrush(QColor(255, 255, 255, 30 + (i * 11) % 40));
            painter.drawEllipse(centre, r, r);
        }
    }
    painter.setPen(QPen(QColor(0, 0, 90), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), corner_radius, corner_radius);
}

void MessageDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // In a choice, Enter takes the button that has the focus, else the first one, as it
        // takes the yes button of a question.
        if (!choices_.empty()) {
            const auto focused = std::find(choices_.begin(), choices_.end(), focusWidget());
            (focused != choices_.end() ? *focused : choices_.front())->click();
            return;
        }
        // Without choices, Enter answers yes when the yes button is shown, else cancel.
        finish(yes_->isHidden() ? 'E' : 'O');
        return;
    case Qt::Key_Escape:
        finish('E');
        return;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
        return;  // a modifier alone is not an answer
    default:
        break;
    }
    // With fields shown, typing goes to the line edits instead of answering.
    if (fields_shown()) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Any other key ends the question: the accelerator letter answers yes when the yes button is
    // shown, every other key cancels. With accelerator 'O', typing "o" answers yes.
    const QString typed = event->text().toUpper();
    const QChar letter = accelerator();
    finish(!letter.isNull() && typed.size() == 1 && typed.at(0) == letter && !yes_->isHidden() ? 'O' : 'E');
}

void MessageDialog::mousePressEvent(QMouseEvent* event) {
    // The pointer's offset from the window corner at the press, kept while dragging so the box
    // moves with the pointer.
    drag_offset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void MessageDialog::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton) move(event->globalPosition().toPoint() - drag_offset_);
}

QWidget* QtDialogs::owner() const {
    // A question asked from a tool window stands over that window, not over the main window it covers.
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : parent_;
}

char QtDialogs::ask(std::string_view title, std::string_view buttons, std::string_view text,
                    std::string_view no_caption, std::string_view yes_caption) {
    // Guarded, so bring_to_front skips an owner destroyed while the question was open.
    const QPointer<QWidget> owner = this->owner();
    char answer = 'E';
    {
        // The dialog lives in its own block so it is gone before the owner is raised.
        MessageDialog dialog(catalogue_, owner);
        answer = dialog.ask(to_qt(title), to_qt(buttons), to_qt(text), to_qt(no_caption), to_qt(yes_caption));
    }
    bring_to_front(owner);
    return answer;
}

int QtDialogs::choose(std::string_view title, std::string_view text, const std::vector<std::string>& captions) {
    // A choice always stands over the parent and does not raise any window afterwards.
    MessageDialog dialog(catalogue_, parent_);
    QStringList list;
    for (const auto& caption : captions) list.push_back(to_qt(caption));
    return dialog.choose(to_qt(title), to_qt(text), list);
}

void QtDialogs::show_message(std::string_view text) {
    const QPointer<QWidget> owner = this->owner();
    {
        MessageDialog dialog(catalogue_, owner);
        // Only the OK button and no title; the answer is not used.
        dialog.ask(QString(), QStringLiteral("K"), to_qt(text));
    }
    bring_to_front(owner);
}

void QtDialogs::bring_to_front(QWidget* owner) {
    // The window the question stood over stays in front once it is answered.
    if (!owner || !owner->isVisible()) return;
    owner->raise();
    owner->activateWindow();
}

}  // namespace quelvane
