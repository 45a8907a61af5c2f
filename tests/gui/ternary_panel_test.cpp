// The ternary view of the Piper window as the application opens it ("Ternaires"): the quantity
// rows, the zone file opened, edited and saved from the panel, the path files that bring the
// last file back, "Nouveau", the surface table and the assignment by zone.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>

#include "application_fixture.h"
#include "gui/piper_window.h"
#include "gui/ternary_panel.h"
#include "gui/ui_text_ids.h"
#include "workspace/settings.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

namespace ui = ui_text;

// Tests copy this file into the temporary home before opening it, so edits and saves never write
// to the source tree.
const std::filesystem::path facies_file =
    std::filesystem::path(QUELVANE_SOURCE_DIR) / "data" / "zones" / "piper_facies_cations.ternaire.txt";

class TernaryPanelTest : public ApplicationFixture {
protected:
    PiperWindow& piper() { return windows->piper_window(); }
    TernaryPanel& panel() { return piper().ternary_panel(); }
    // Starts on the demo document and enters the ternary view through the main window's button.
    void open() {
        start_on_demo();
        button(ui::button_ternary)->click();
        ASSERT_TRUE(panel().isVisible());
    }
    void press(int caption) {
        QAbstractButton* b = panel().button(caption);
        // On failure the caption's text, not its number, is printed.
        ASSERT_NE(b, nullptr) << state->message(caption);
        b->click();
    }
    static void enter(QLineEdit* field, const QString& text) {
        // The Return key press after setText is what makes the field take the value, as when a
        // user confirms an entry.
        field->setText(text);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(field, &key);
    }
    void choose_quantity(int row, const char* heading) {
        QComboBox* list = panel().quantity_list(row);
        const int index = list->findText(QString::fromUtf8(heading));
        ASSERT_GE(index, 0) << heading;
        // In Qt, setCurrentIndex does not emit activated, so the signal is emitted by hand to run
        // what a user's choice would.
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // The files recording the last zone file and its folder live in the application directory.
    std::filesystem::path path_file(std::string_view name) const { return state->paths.application_directory() / std::string(name); }
    bool drawn_text(const std::string& text) {
        // Only text records of the drawn picture are searched, and a text must match exactly.
        const auto texts = piper().screen_picture().records_of(RecordKind::text);
        return std::any_of(texts.begin(), texts.end(), [&](const Record* r) { return r->text == text; });
    }
    std::filesystem::path copy_of_facies_file() {
        const auto copy = home.path() / "facies.ternaire.txt";
        // Overwriting lets a test call this more than once and still get a fresh copy.
        std::filesystem::copy_file(facies_file, copy, std::filesystem::copy_options::overwrite_existing);
        return copy;
    }
};

TEST_F(TernaryPanelTest, QuantityRowsChangeWhatIsPlottedAndTheAxisTexts) {
    open();
    // labels_cations[1] is compared before and after to show that the plotted point moved.
    const LabelRecord before = state->piper.labels_cations[1];
    // The apex ("gauche") takes sodium: its factor 10 goes in front of the name.
    choose_quantity(2, "Na");
    EXPECT_EQ(panel().quantity_field(2, 0)->text(), QStringLiteral("10 * Na"));
    EXPECT_TRUE(drawn_text("10 * Na"));
    const LabelRecord with_sodium = state->piper.labels_cations[1];
    EXPECT_NE(with_sodium, before);
    // A factor of 1 drops the prefix; meq/L instead of mg/L moves the point again.
    enter(panel().quantity_field(2, 1), QStringLiteral("1"));
    EXPECT_EQ(panel().quantity_field(2, 0)->text(), QStringLiteral("Na"));
    enter(panel().quantity_field(2, 2), QStringLiteral("2"));
    // The unit index is kept as the text entered.
    EXPECT_EQ(piper().ternary().quantities[2].unit_index, "2");
    EXPECT_NE(state->piper.labels_cations[1], with_sodium);
    // A factor that is not a number stops the pass with a message, once.
    dialogs.messages.clear();
    // The field is cleared of messages first so the count shows exactly one message for the
    // refused factor.
    enter(panel().quantity_field(0, 1), QStringLiteral("cinq"));
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(TernaryPanelTest, RefusedSettingsAreToldInTheInterfaceLanguage) {
    open();
    desktop.files = {copy_of_facies_file()};
    press(ui::ternary_open);
    press(ui::ternary_edit);
    ASSERT_TRUE(panel().line_table()->isVisible());
    struct Case {
        int language;
        std::string factor, unit_index, line_count, line_cell;
    };
    const Case cases[] = {
        {ui::language_french, "'cinq' n'est pas une valeur numérique correcte",
         "'deux' n'est pas une valeur entière correcte", "'onze' n'est pas une valeur entière correcte",
         "droite A : 'six' n'est pas une valeur numérique correcte"},
        {ui::language_english, "'cinq' is not a valid number", "'deux' is not a valid whole number",
         "'onze' is not a valid whole number", "line A: 'six' is not a valid number"},
    };
    const auto told = [&](const std::function<void()>& action) {
        dialogs.messages.clear();
        action();
        return dialogs.messages;
    };
    using Messages = std::vector<std::string>;
    for (const Case& c : cases) {
        // Triggering the language action switches every message below to that language.
        window->action_for(c.language)->trigger();
        SCOPED_TRACE(state->settings.language);
        EXPECT_EQ(told([&] { enter(panel().quantity_field(0, 1), QStringLiteral("cinq")); }), Messages{c.factor});
        // Each refused entry is put back to a valid value so the next check starts from a valid
        // panel and yields its own message only.
        enter(panel().quantity_field(0, 1), QStringLiteral("1"));
        EXPECT_EQ(told([&] { enter(panel().quantity_field(0, 2), QStringLiteral("deux")); }), Messages{c.unit_index});
        enter(panel().quantity_field(0, 2), QStringLiteral("1"));
        EXPECT_EQ(told([&] { enter(panel().line_count_field(), QStringLiteral("onze")); }), Messages{c.line_count});
        // The refused line count leaves the opened file's 3 lines in place.
        EXPECT_EQ(piper().ternary().line_count, "3");

        const QString kept = panel().line_table()->item(0, 5)->text();
        panel().line_table()->item(0, 5)->setText(QStringLiteral("six"));
        dialogs.answers = {'O'};  // go on, the assignments of the surfaces will be lost
        // A non-number in row 0 of the line table is reported as line A when detection runs.
        EXPECT_EQ(told([&] { press(ui::ternary_detect); }), Messages{c.line_cell});
        panel().line_table()->item(0, 5)->setText(kept);
    }
}

TEST_F(TernaryPanelTest, AZoneFileIsOpenedEditedAndSavedFromThePanel) {
    open();
    const auto opened = copy_of_facies_file();
    desktop.files = {opened};
    press(ui::ternary_open);
    // Only the base name is kept as file_name, while the path file records the full path and the
    // folder file its directory.
    EXPECT_EQ(piper().ternary().file_name, "facies.ternaire.txt");
    EXPECT_EQ(piper().ternary().line_count, "3");
    EXPECT_EQ(read_one_line_file(path_file(zone_path_file)), opened.string());
    EXPECT_EQ(read_one_line_file(path_file(zone_folder_file)), home.path().string());
    // The file's group legends reach the main window's group table.
    EXPECT_EQ(group_legend(state->group_table, 2), "faciès sodique et potassique");

    press(ui::ternary_edit);
    ASSERT_TRUE(panel().line_table()->isVisible());
    panel().line_table()->item(0, 2)->setText(QStringLiteral("280"));
    // Row 0, column 2 of the widget is row 1, column 2 of the stored lines.
    EXPECT_EQ(piper().ternary().lines.cell(2, 1), "280");

    // Saving under "edited" appends the ".ternaire.txt" extension, and the path file then names
    // the saved file.
    desktop.files = {home.path() / "edited"};
    press(ui::ternary_save);
    const auto saved = home.path() / "edited.ternaire.txt";
    const auto lines = read_text_lines(saved);
    ASSERT_TRUE(lines);
    EXPECT_NE(std::find(lines->begin(), lines->end(), "280,510,725,510,50 % gauche"), lines->end());
    EXPECT_EQ(read_one_line_file(path_file(zone_path_file)), saved.string());

    // The same name again: replaced only after the question.
    panel().line_table()->item(0, 2)->setText(QStringLiteral("290"));
    desktop.files = {saved};
    // With 'N' the existing file keeps its earlier lines; with 'O' it is written over.
    dialogs.answers = {'N'};
    press(ui::ternary_save);
    EXPECT_EQ(read_text_lines(saved), lines);
    desktop.files = {saved};
    dialogs.answers = {'O'};
    press(ui::ternary_save);
    EXPECT_NE(read_text_lines(saved), lines);
}

TEST_F(TernaryPanelTest, EnteringTheViewReadsTheLastZoneFileUnlessTheTableHasUnsavedChanges) {
    start_on_demo();
    ASSERT_TRUE(write_one_line_file(path_file(zone_path_file), copy_of_facies_file().string()));
    // Unsaved changes stop the last zone file from being read on entry, so file_name stays empty.
    state->modified = true;
    button(ui::button_ternary)->click();
    EXPECT_EQ(piper().ternary().file_name, "");
    // Escape leaves the view, so the second click enters it afresh and this time reads the file.
    press_key(&piper(), Qt::Key_Escape);
    state->modified = false;
    button(ui::button_ternary)->click();
    EXPECT_EQ(piper().ternary().file_name, "facies.ternaire.txt");
    EXPECT_TRUE(drawn_text("Faciès cationiques de Piper"));
}

TEST_F(TernaryPanelTest, PathFilesNamingNothingAreEmptiedAtStart) {
    ASSERT_TRUE(write_one_line_file(path_file(zone_path_file), (home.path() / "gone.ternaire.txt").string()));
    ASSERT_TRUE(write_one_line_file(path_file(zone_folder_file), (home.path() / "gone").string()));
    // Rebuilding ApplicationWindows runs its start-up pass, which empties path files naming a file
    // or folder that does not exist.
    windows.reset();
    windows = std::make_unique<ApplicationWindows>(*window, clipboard, processes, state->paths.application_directory(),
                                                   &desktop);
    EXPECT_EQ(read_one_line_file(path_file(zone_path_file)), "");
    EXPECT_EQ(read_one_line_file(path_file(zone_folder_file)), "");
}

TEST_F(TernaryPanelTest, NewUnticksTheLegendForGood) {
    open();
    ASSERT_TRUE(state->piper.show_legend);
    // "Nouveau" unticks the legend and shows the line table; the next apply pass reads the panel
    // and keeps the legend off.
    press(ui::ternary_new);
    EXPECT_FALSE(state->piper.show_legend);
    EXPECT_TRUE(panel().line_table()->isVisible());
    EXPECT_FALSE(drawn_text(group_legend(state->group_table, 1)));
    button_in(piper(), ui::diagram_apply)->click();  // the next pass reads the panel again
    EXPECT_FALSE(state->piper.show_legend);
    EXPECT_FALSE(drawn_text(group_legend(state->group_table, 1)));
}

TEST_F(TernaryPanelTest, SurfaceTableSortsOnTheDoubleClickedColumn) {
    open();
    desktop.files = {copy_of_facies_file()};
    press(ui::ternary_open);
    press(ui::ternary_edit);
    QTableWidget* surfaces = panel().surface_table();
    // The question asks about ascending order, so 'N' sorts descending; it names column 3 for
    // widget column 2.
    dialogs.answers = {'N'};  // descending
    emit surfaces->cellDoubleClicked(0, 2);
    ASSERT_FALSE(dialogs.asked.empty());
    EXPECT_EQ(dialogs.asked.back().text, "Voulez-vous trier de façon croissante le tableau selon la colonne 3  ?");
    std::vector<std::string> groups;
    // Rows 1 to 4 of column 2 of the stored surfaces must run 4, 3, 2, 1, and the widget's first
    // row shows 4.
    for (int r = 1; r <= 4; ++r) groups.emplace_back(piper().ternary().surfaces.cell(2, r));
    EXPECT_EQ(groups, (std::vector<std::string>{"4", "3", "2", "1"}));
    EXPECT_EQ(surfaces->item(0, 2)->text(), QStringLiteral("4"));
}

TEST_F(TernaryPanelTest, EditTextOpensTheLastZoneFileInTheEditor) {
    open();
    const auto opened = copy_of_facies_file();
    desktop.files = {opened};
    press(ui::ternary_open);
    press(ui::ternary_edit);
    press(ui::ternary_edit_text);
    // The editor is launched through the idle process fake, which records exactly one call naming
    // the opened file.
    ASSERT_EQ(processes.opened.size(), 1u);
    EXPECT_EQ(processes.opened[0], std::vector<std::filesystem::path>{opened});
}

TEST_F(TernaryPanelTest, AssignmentPutsEachAnalysisInTheGroupOfItsZone) {
    open();
    desktop.files = {copy_of_facies_file()};
    press(ui::ternary_open);
    dialogs.answers = {'O'};
    // With 'O' every analysis gets a group; the check accepts only 1 to 4 or 30, and the table is
    // marked modified.
    press(ui::ternary_assign);
    for (int row = 1; row <= state->table.analysis_count(); ++row) {
        const std::string group = cell("Groupe", row);
        EXPECT_TRUE(group == "1" || group == "2" || group == "3" || group == "4" || group == "30") << row << " " << group;
    }
    EXPECT_TRUE(state->modified);
}

}  // namespace
}  // namespace quelvane
