/*
 * Drives MessageDialog and QtDialogs with synthetic key presses and button clicks against a small
 * catalogue, checking which answer each input gives. The letters O, N, E and K name the four
 * buttons, and the answers read back are 'O', 'N' or 'E', the K button answering 'E'. prepare()
 * (or prepare_choice()) sets title, buttons and text and is followed by show(), or ask() and
 * choose() run the dialog modally; answer(), choice() and count_value() are read once the dialog
 * has hidden.
 */
#include "gui/message_dialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "gui/ui_text_ids.h"
#include "qt_application.h"
#include "workspace/message_catalogue.h"

namespace quelvane {
namespace {

// A catalogue whose message k reads "M<k>", with an accelerator "Y" in message 9.
MessageCatalogue test_catalogue() {
    // Message 9 is "Y&es go on", so its accelerator letter is Y; every other message k reads
    // "M<k>", for k from 1 to 700.
    std::vector<std::string> lines;
    for (int k = 1; k <= 700; ++k) lines.push_back(std::to_string(k) + (k == 9 ? " Y&es go on" : " M" + std::to_string(k)));
    MessageCatalogue catalogue;
    catalogue.load_lines(lines, true);
    return catalogue;
}

// Sends the key to the focused child when there is one, as a real key press would go, so typing
// can reach a line edit instead of the dialog.
void press(QWidget& dialog, int key, const QString& text = {}) {
    QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &event);
}

// buttons is the letters passed to prepare(); answer is checked only when closes says the key ends
// the dialog.
struct KeyCase {
    const char* buttons;
    int key;
    const char* text;
    char answer;
    bool closes;
};

class MessageDialogKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(MessageDialogKeys, AnswersByKey) {
    qt_application();
    const auto catalogue = test_catalogue();
    MessageDialog dialog(catalogue);
    const KeyCase& c = GetParam();
    dialog.prepare("title", c.buttons, "question");
    dialog.show();
    press(dialog, c.key, c.text);
    // A key that answers hides the dialog; one that does not leaves it open.
    EXPECT_EQ(dialog.isVisible(), !c.closes);
    if (c.closes) {
        EXPECT_EQ(dialog.answer(), c.answer);
    }
}

// Each case builds its own dialog from the same catalogue.
INSTANTIATE_TEST_SUITE_P(
    Keys, MessageDialogKeys,
    testing::Values(KeyCase{"ONE", Qt::Key_Return, "\r", 'O', true}, KeyCase{"ONE", Qt::Key_Enter, "\r", 'O', true},
                    KeyCase{"ONE", Qt::Key_Escape, "", 'E', true},
                    // the letter before the first "&" of message 9, either case, answers yes
                    KeyCase{"ON", Qt::Key_Y, "y", 'O', true}, KeyCase{"ON", Qt::Key_Y, "Y", 'O', true},
                    // any other key answers cancel, even with the no button shown
                    KeyCase{"ON", Qt::Key_N, "n", 'E', true}, KeyCase{"ONE", Qt::Key_X, "x", 'E', true},
                    // a modifier pressed alone is no answer
                    KeyCase{"ONE", Qt::Key_Shift, "", 'E', false},
                    // Enter with no yes button is the OK button: not a yes
                    KeyCase{"K", Qt::Key_Return, "\r", 'E', true}));

TEST(MessageDialog, ButtonsAnswerTheirLetters) {
    qt_application();
    const auto catalogue = test_catalogue();
    MessageDialog dialog(catalogue);
    // Each pass prepares and shows all four buttons again, since a click hides the dialog;
    // clicking K answers 'E'.
    for (const auto& [letter, answer] : {std::pair{'O', 'O'}, {'N', 'N'}, {'E', 'E'}, {'K', 'E'}}) {
        dialog.prepare("t", "ONEK", "q");
        dialog.show();
        dialog.button(letter)->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.answer(), answer) << letter;
    }
}

TEST(MessageDialog, ShowsOnlyTheAskedButtonsWithTheirCaptions) {
    qt_application();
    const auto catalogue = test_catalogue();
    MessageDialog dialog(catalogue);
    // Only O and N are asked, so E and K must stay hidden.
    dialog.prepare("t", "ON", "q");
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(465, 184));
    EXPECT_TRUE(dialog.button('O')->isVisible());
    EXPECT_TRUE(dialog.button('N')->isVisible());
    EXPECT_FALSE(dialog.button('E')->isVisible());
    EXPECT_FALSE(dialog.button('K')->isVisible());
    EXPECT_EQ(dialog.button('O')->text(), "M286");  // default captions
    EXPECT_EQ(dialog.button('N')->text(), "M287");
    EXPECT_EQ(dialog.button('O')->font().pointSize(), 11);

    // The fourth argument becomes the N caption and the fifth the O caption; "Remplacer le
    // tableau" has 20 characters, "M286" only 4, hence 9 points against 11.
    dialog.prepare("t", "ONE", "q", "Libellés", "Remplacer le tableau");
    EXPECT_EQ(dialog.button('O')->text(), "Remplacer le tableau");
    EXPECT_EQ(dialog.button('O')->font().pointSize(), 9);  // 8 characters or more
    EXPECT_EQ(dialog.button('N')->text(), "Libellés");
    // The buttons stand twice their height above the bottom edge.
    const QPushButton* yes = dialog.button('O');
    EXPECT_EQ(yes->geometry().top(), dialog.height() - 2 * yes->height());
}

TEST(MessageDialog, LongQuestionGrowsInsteadOfBeingCutOff) {
    qt_application();
    const auto catalogue = test_catalogue();
    MessageDialog dialog(catalogue);
    QString text;
    // Fourteen lines of about 45 characters separated by "\r": the width stays at 465 while the
    // height grows.
    for (int i = 0; i < 14; ++i) text += QStringLiteral("La colonne <x> n'existe pas, continuer = Oui\r");
    dialog.prepare("t", "ON", text);
    EXPECT_EQ(dialog.width(), 465);
    EXPECT_GT(dialog.height(), 184);
}

TEST(MessageDialog, KeptFieldValuesAreReadAfterTheAnswer) {
    qt_application();
    const auto catalogue = test_catalogue();
    MessageDialog dialog(catalogue);
    // The count field must be set up before ask(), which blocks in the modal loop.
    dialog.show_count_field("minimum", "20");
    // A zero timer runs only once ask() has entered its loop, so the keys reach a dialog that is
    // already showing.
    QTimer::singleShot(0, [&dialog] {
        dialog.findChild<QLineEdit*>()->setText("3");
        press(dialog, Qt::Key_A, "a");  // typed into the field, not an answer
        EXPECT_TRUE(dialog.isVisible());
        press(dialog, Qt::Key_Return, "\r");
    });
    EXPECT_EQ(dialog.ask("t", "ON", "q"), 'O');
    // The field keeps "3" plus the typed "a" after the dialog has closed.
    EXPECT_EQ(dialog.count_value(), "3a");
}

TEST(MessageDialog, ChoiceHasAButtonPerAnswerAndCancelOrEscapeAnswersNone) {
    qt_application();
    const auto catalogue = test_catalogue();
    MessageDialog dialog(catalogue);
    const QStringList units = {"mg/L", "meq/L", "mmol/L"};
    struct Case {
        const char* what;
        std::function<void()> answer;
        int expected;
    };
    const Case cases[] = {
        {"first", [&] { dialog.choice_button(0)->click(); }, 0},
        {"third", [&] { dialog.choice_button(2)->click(); }, 2},
        {"cancel", [&] { dialog.button('E')->click(); }, -1},
        {"Escape", [&] { press(dialog, Qt::Key_Escape); }, -1},
        {"Enter", [&] { press(dialog, Qt::Key_Return, "\r"); }, 0},
        {"Enter on the third", [&] {
             dialog.choice_button(2)->setFocus();
             press(dialog, Qt::Key_Return, "\r");
         }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case prepares the choice again, so one dialog object is reused for every case.
        dialog.prepare_choice("t", "Unité ?", units);
        dialog.show();
        for (int i = 0; i < units.size(); ++i) {
            ASSERT_NE(dialog.choice_button(i), nullptr);
            EXPECT_TRUE(dialog.choice_button(i)->isVisible());
            EXPECT_EQ(dialog.choice_button(i)->text(), units[i]);
        }
        EXPECT_EQ(dialog.choice_button(3), nullptr);
        // Of the standard buttons only cancel shows, captioned with the cancel message.
        EXPECT_TRUE(dialog.button('E')->isVisible());
        EXPECT_EQ(dialog.button('E')->text(), "M" + QString::number(ui_text::dialog_cancel));
        EXPECT_FALSE(dialog.button('O')->isVisible());
        EXPECT_FALSE(dialog.button('N')->isVisible());
        c.answer();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.choice(), c.expected);
    }
    // A question asked afterwards shows no button of the choice.
    dialog.prepare("t", "ON", "q");
    // prepare() removes the choice buttons left from prepare_choice().
    EXPECT_EQ(dialog.choice_button(0), nullptr);
}

TEST(QtDialogs, ChooseRunsTheModalDialogAndReturnsTheIndex) {
    qt_application();
    const auto catalogue = test_catalogue();
    QtDialogs dialogs(catalogue);
    for (const auto& [key, answer] : {std::pair{Qt::Key_Escape, -1}, {Qt::Key_Return, 0}}) {
        // The modal dialog exists only while choose() runs, so the key is sent from a zero timer
        // that finds the active modal widget.
        QTimer::singleShot(0, [key] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            press(*modal, key, key == Qt::Key_Return ? "\r" : "");
        });
        // Escape answers -1 and Return the first entry, index 0.
        EXPECT_EQ(dialogs.choose("", "Unité ?", {"mg/L", "meq/L", "mmol/L"}), answer);
    }
}

TEST(QtDialogs, AskRunsTheModalDialogAndReturnsTheLetter) {
    qt_application();
    const auto catalogue = test_catalogue();
    QtDialogs dialogs(catalogue);
    for (const auto& [key, text, answer] : {std::tuple{Qt::Key_Escape, "", 'E'}, {Qt::Key_Return, "\r", 'O'}}) {
        QTimer::singleShot(0, [key, text] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            press(*modal, key, text);
        });
        // Escape answers 'E'; Return answers 'O' because a yes button is among the buttons asked.
        EXPECT_EQ(dialogs.ask("titre", "ONE", "texte\r\rsuite"), answer);
    }
}

}  // namespace
}  // namespace quelvane
