// The Options and Affichage menus, the display choice, the heading correspondence list and the
// about box, driven through their menu entries in the application as main.cpp builds it.

#include <QAction>
#include <QButtonGroup>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>

#include "demo_application.h"
#include "exchange/heading_synonyms.h"
#include "gui/about_box.h"
#include "gui/group_panel.h"
#include "gui/import_actions.h"
#include "gui/options_menu.h"
#include "gui/piper_window.h"
#include "gui/sheet_choice_window.h"
#include "gui/ui_text_ids.h"
#include "gui/view_menu.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

class MainMenusTest : public DemoApplication {
protected:
    OptionsMenu& options() { return windows->options_menu(); }
    ViewMenu& view_menu() { return windows->view_menu(); }
    // Leaves through the shutdown sequence but stays, so that the settings are written.
    void write_settings_as_at_exit() {
        state->modified = false;
        dialogs.answers = {'N'};
        ASSERT_FALSE(window->request_exit());
    }
    // Finds the correction box by its default value 0.85, since it has no other handle here;
    // returns nullptr when no line edit of the main window shows that text.
    QLineEdit* correction_box() const {
        for (auto* box : window->findChildren<QLineEdit*>())
            if (box->text() == QStringLiteral("0.85")) return box;
        return nullptr;
    }
};

TEST_F(MainMenusTest, OptionsMenuChoicesAreTheSettingsWrittenAtExit) {
    struct Case {
        QAction* entry;
        const char* tableur;
        const char* librairie;
        bool libraries_enabled;
    };
    // For each spreadsheet choice: the setting values written under "tableur" and "librairie", and
    // whether the library entries stay usable; choosing text files only disables them.
    const Case cases[] = {
        {options().spreadsheet_excel(), "Excel", "librairie Excel", true},
        {options().text_files_only(), "texte", "librairie texte", false},
        {options().spreadsheet_openoffice(), "OpenLibreOffice", "librairie OpenLibreOffice", true},
    };
    for (const auto& c : cases) {
        // Names the failing case in gtest's output, because all three cases share the same
        // expectations.
        SCOPED_TRACE(c.tableur);
        c.entry->trigger();
        EXPECT_TRUE(c.entry->isChecked());
        EXPECT_EQ(options().library_excel()->isEnabled(), c.libraries_enabled);
        write_settings_as_at_exit();
        EXPECT_EQ(state->settings_file.read_setting("tableur", ""), c.tableur);
        EXPECT_EQ(state->settings_file.read_setting("librairie", ""), c.librairie);
    }
    // Excel's library picked while the OpenOffice program is the spreadsheet still writes
    // "librairie Excel".
    options().library_excel()->trigger();  // a library of its own for the OpenOffice program
    // Both entries start unticked in the demo, so one trigger each writes "true".
    options().first_sheet()->trigger();
    options().keep_groups()->trigger();
    write_settings_as_at_exit();
    EXPECT_EQ(state->settings_file.read_setting("librairie", ""), "librairie Excel");
    EXPECT_EQ(state->settings_file.read_setting("Feuille1-Only", ""), "true");
    EXPECT_EQ(state->settings_file.read_setting("ne_pas_vider_groupe", ""), "true");

    // An import that ticks the group-keeping item: the menu shows it when it opens.
    options().keep_groups()->trigger();
    // The entry is toggled back off first, so the check below can only come from the setting.
    ASSERT_FALSE(options().keep_groups()->isChecked());
    state->settings.keep_group_when_ion_missing = true;
    // Opening the menu re-reads the settings, so a flag set elsewhere, here directly in state,
    // shows as a tick.
    emit window->options_menu()->aboutToShow();
    EXPECT_TRUE(options().keep_groups()->isChecked());
}

TEST_F(MainMenusTest, OneWorkbookIsImportedFromItsFirstSheetOnlyWhenTheOptionSaysSo) {
    const auto workbook = std::filesystem::path(QUELVANE_SOURCE_DIR) / "tests/fixtures/exchange/same.xlsx";
    // Replaces the file dialog, so each import receives the fixture workbook without any user
    // input.
    windows->import_actions().set_files_chooser([&workbook](const QString&, const QString&, const QString&) {
        return std::vector<std::string>{workbook.string()};
    });
    SheetChoiceWindow& sheets = windows->import_actions().sheet_choice_window();

    button(ui_text::button_import_workbooks)->click();  // the option is off: the sheet is chosen by hand
    // With the first-sheet option off, nothing is imported until a sheet is chosen and processed;
    // the workbook then gives 3 analyses.
    EXPECT_EQ(state->table.analysis_count(), 0);
    ASSERT_TRUE(sheets.isVisible());
    EXPECT_EQ(sheets.workbook(), workbook);
    EXPECT_GE(sheets.sheet_list()->count(), 1);
    sheets.process_button()->click();
    EXPECT_EQ(state->table.analysis_count(), 3);

    sheets.hide();
    // The count is reset so that the second import's 3 analyses come from it alone.
    state->table.set_analysis_count(0);
    options().first_sheet()->trigger();
    button(ui_text::button_import_workbooks)->click();  // "Nom" looked for in the first sheet at once
    EXPECT_EQ(state->table.analysis_count(), 3);
    // With the option on, the first sheet is imported directly and the sheet choice window stays
    // hidden.
    EXPECT_FALSE(sheets.isVisible());
}

TEST_F(MainMenusTest, SimplifiedDisplayKeepsGroupsAndHidesTheCorrectionBoxes) {
    window->show();
    QLineEdit* box = correction_box();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    // The simplified display also turns on group keeping and hides the correction box; the choice
    // is saved as "options_minimum".
    options().display_choice()->button(0)->click();  // " simplifié"
    EXPECT_TRUE(state->settings.simplified_display);
    EXPECT_TRUE(state->settings.keep_group_when_ion_missing);
    EXPECT_FALSE(box->isVisible());
    write_settings_as_at_exit();
    EXPECT_EQ(state->settings_file.read_setting("options_minimum", ""), "true");

    // Going back to the advanced display shows the box again.
    options().display_choice()->button(1)->click();  // " avancé"
    EXPECT_FALSE(state->settings.simplified_display);
    EXPECT_TRUE(box->isVisible());
}

TEST_F(MainMenusTest, LargeTableGivesTheWholeWindowToTheGridAndBack) {
    open_demo();
    window->show();
    QWidget* groups = &windows->group_panel();
    QAbstractButton* quit = button(ui_text::button_quit);
    ASSERT_TRUE(groups->isVisible() && quit && quit->isVisible());
    // Large table hides the groups panel and the quit button, leaving the grid; a second trigger
    // brings them back.
    view_menu().large_table()->trigger();
    EXPECT_TRUE(view().isVisible());
    EXPECT_FALSE(groups->isVisible());
    EXPECT_FALSE(quit->isVisible());
    view_menu().large_table()->trigger();
    EXPECT_TRUE(groups->isVisible());
    EXPECT_TRUE(quit->isVisible());
}

TEST_F(MainMenusTest, TheWheelZoomsTheDiagramOnlyWhenAskedTo) {
    open_demo();
    window->show();
    button(ui_text::button_piper)->click();
    PiperWindow& piper = windows->piper_window();
    ASSERT_TRUE(piper.isVisible());
    // The drawing area sits in the scroll area's viewport, so its grandparent is the scroll area
    // that receives wheel events.
    auto* drawing = qobject_cast<QScrollArea*>(piper.drawing_area()->parentWidget()->parentWidget());
    ASSERT_NE(drawing, nullptr);
    const auto wheel_towards_the_user = [drawing] {
        const QPointF at(50, 50);
        // An angle delta of -120 on y is one notch towards the user.
        QWheelEvent event(at, drawing->viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(drawing->viewport(), &event);
    };
    const int width = piper.drawing_width();
    wheel_towards_the_user();
    // Before the wheel-zoom option the event only scrolls, so the drawing width is unchanged;
    // after it, the same notch widens the drawing.
    EXPECT_EQ(piper.drawing_width(), width) << "the wheel scrolls until the option is ticked";
    view_menu().wheel_zoom()->trigger();
    wheel_towards_the_user();
    EXPECT_GT(piper.drawing_width(), width);

    // The scroll-bar entry toggles the policy between always off and as needed.
    view_menu().scroll_bars()->trigger();  // off
    EXPECT_EQ(drawing->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    view_menu().scroll_bars()->trigger();
    EXPECT_EQ(drawing->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

TEST_F(MainMenusTest, CorrespondenceListIsExplainedThenOpenedAsTheUsersOwnCopy) {
    QAction* entry = window->action_for(ui_text::edit_heading_correspondence);
    ASSERT_NE(entry, nullptr);
    // 'E' answers the explanation the entry shows first; exactly one question must have been asked
    // before the list opens.
    dialogs.answers = {'E'};
    entry->trigger();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, state->message(814));
    EXPECT_EQ(dialogs.asked[0].text, state->message(815));
    const auto list = state->paths.application_directory() / std::string(correspondence_file_name);
    // The list is opened by the external program from the application directory, where a missing
    // list is first created.
    EXPECT_EQ(processes.opened, std::vector<std::vector<std::filesystem::path>>{{list}});
    const auto lines = read_text_lines(list);
    ASSERT_TRUE(lines && !lines->empty());
    EXPECT_EQ(lines->front().front(), '\'') << "a new list starts with a comment, which the importer passes over";

    // A list the user already wrote is opened as it stands.
    ASSERT_TRUE(write_text_lines(list, {"Ca,CALCIUM TOTAL"}));
    entry->trigger();
    EXPECT_EQ(read_text_lines(list), (std::vector<std::string>{"Ca,CALCIUM TOTAL"}));
}

TEST_F(MainMenusTest, AboutBoxShowsTheTitleAndTheTemporaryFolder) {
    QAction* entry = window->action_for(ui_text::help_about);
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    AboutBox& box = windows->about_box();
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(box.text().contains(QString::fromStdString(product_title())));
    const auto temporary = temporary_directory(state->paths.application_directory());
    // The about box quotes the temporary folder after "rep. tmp = ", computed from the application
    // directory.
    EXPECT_TRUE(box.text().contains(QStringLiteral("rep. tmp = ") + QString::fromStdString(temporary.string())));
    // Closes the box so it does not stay open after the test.
    box.accept();
}

}  // namespace
}  // namespace quelvane
