// The tool windows around the main window: they open within the screen, the questions they ask
// stand over them and leave them in front, and the constants window's workbook models open only
// where a spreadsheet program is chosen.

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <fstream>
#include <functional>

#include "application_fixture.h"
#include "gui/constants_window.h"
#include "gui/import_actions.h"
#include "gui/message_dialog.h"
#include "gui/piper_window.h"
#include "gui/prn_panel.h"
#include "gui/sheet_choice_window.h"
#include "gui/ui_text_ids.h"
#include "gui/unit_panel.h"

namespace quelvane {
namespace {

const std::filesystem::path fixtures = std::filesystem::path(QUELVANE_SOURCE_DIR) / "tests/fixtures/exchange";

// Binary mode writes the "\r\n" line ends exactly as given, with no newline translation on any
// platform; an existing file is overwritten.
void write_file(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

using ToolWindows = ApplicationFixture;

// Each case runs its opening action, lets the event loop show the window, and checks that the
// whole frame fits the screen's available area. Only width and height are compared, not the
// window's position.
TEST_F(ToolWindows, EveryToolWindowOpensWithinTheScreen) {
    start_on_demo();
    window->show();
    const QRect screen = window->screen()->availableGeometry();
    // A tab-separated header and one sample, and a line of quoted comma-separated fields: the last
    // two cases import these two files.
    write_file(home / "a.txt", "Nom\tCa\r\nS1\t2\r\n");
    write_file(home / "a.prn", "\"\",\"\",\"Na\"\r\n");
    auto& imports = windows->import_actions();
    struct Case {
        const char* window;
        std::function<void()> open;
        QWidget* opened;
    };
    // Each case holds the window it expects, taken before any opening, so the check looks at the
    // same object the action is meant to show.
    const Case cases[] = {
        {"constants", [this] { menu_entry(ui_text::menu_calculation, ui_text::calc_constants)->trigger(); },
         &windows->constants_window()},
        {"Piper", [this] { button(ui_text::button_piper)->click(); }, &windows->piper_window()},
        {"sheet choice",
         [this] {
             dialogs.answers = {'O'};  // replace the table: the first sheet holds notes only
             state->documents.import_workbook(fixtures / "lab.xlsx");
         },
         &imports.sheet_choice_window()},
        {"unit panel", [this] { state->documents.import_workbook(home / "a.txt"); }, &imports.unit_panel()},
        {"PRN panel", [this] { state->documents.import_workbook(home / "a.prn"); }, &imports.prn_panel()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        c.open();
        // Lets queued show and layout events run before visibility and geometry are read.
        QApplication::processEvents();
        ASSERT_TRUE(c.opened->isVisible());
        // frameGeometry includes the window's title bar and borders, so the size check covers the
        // window as the user sees it.
        const QRect frame = c.opened->frameGeometry();
        EXPECT_LE(frame.width(), screen.width());
        EXPECT_LE(frame.height(), screen.height());
        // Hidden again so that the next case starts from a hidden window of its own, and a window
        // left open does not carry over.
        c.opened->hide();
    }
}

// The model workbook is a dummy file in the application directory. With a spreadsheet program set,
// workbook button 1 must launch exactly one process whose last word is that file's path. With
// "aucun" the button is disabled and its tooltip gives message 897.
TEST_F(ToolWindows, WorkbookModelsOpenWithTheSpreadsheetProgramOrSayWhyNot) {
    write_file(state->paths.application_directory() / "interpolations.xls", "model");
    struct Case {
        const char* spreadsheet;
        bool offered;
    };
    const Case cases[] = {{"OpenLibreOffice", true}, {"aucun", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spreadsheet);
        state->settings.spreadsheet = c.spreadsheet;
        // Clears the recorded calls so that the size check counts only this case's click.
        processes.calls.clear();
        menu_entry(ui_text::menu_calculation, ui_text::calc_constants)->trigger();
        QPushButton* model = windows->constants_window().workbook_button(1);
        EXPECT_EQ(model->isEnabled(), c.offered);
        if (c.offered) {
            model->click();
            ASSERT_EQ(processes.calls.size(), 1u);
            EXPECT_EQ(processes.calls[0].words.back(),
                      (state->paths.application_directory() / "interpolations.xls").string());
        } else {
            EXPECT_EQ(model->toolTip().toStdString(), state->message(897));
        }
        // Hidden so that the next case's menu entry has to show the window again.
        windows->constants_window().hide();
    }
}

// The questions go to the application's own message dialog.
class QuestionsOverToolWindows : public ApplicationFixture {
protected:
    QuestionsOverToolWindows() : ApplicationFixture(false) {}
};

TEST_F(QuestionsOverToolWindows, AQuestionStandsOverTheToolWindowAndLeavesItInFront) {
    window->show();
    menu_entry(ui_text::menu_calculation, ui_text::calc_constants)->trigger();
    ConstantsWindow& constants = windows->constants_window();
    constants.activateWindow();
    QApplication::processEvents();
    // Precondition: the tool window must be the active window before the question is asked, or the
    // final check could not tell a restored focus from one that never moved.
    ASSERT_EQ(QApplication::activeWindow(), &constants);

    QWidget* asked_over = nullptr;
    // The zero-delay timer fires inside the modal loop that the copy click starts. It records the
    // question's parent, then answers 'N' to close it. An ASSERT inside the lambda leaves only the
    // lambda, not the test.
    QTimer::singleShot(0, [&asked_over] {
        auto* question = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(question, nullptr);
        asked_over = question->parentWidget();
        question->button('N')->click();
    });
    // "Presse papier" asks before copying.
    QPushButton* copy = nullptr;
    // The copy button is found by its text, message 622. If several buttons had that text, the
    // last one would win.
    for (auto* b : constants.findChildren<QPushButton*>())
        if (b->text().toStdString() == state->message(622)) copy = b;
    ASSERT_NE(copy, nullptr);
    copy->click();
    // Lets activation changes from closing the question settle before the active window is read.
    QApplication::processEvents();
    EXPECT_EQ(asked_over, &constants);
    EXPECT_EQ(QApplication::activeWindow(), &constants);
    EXPECT_FALSE(window->isEnabled());  // the main window still waits for the tool window
}

}  // namespace
}  // namespace quelvane
