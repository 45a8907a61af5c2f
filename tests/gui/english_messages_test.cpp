// In English, the messages, questions and file-chooser titles the program puts together itself
// come in English too, with their data (a path, a count, a program) in place: the application as
// main builds it, switched through the "Langue" menu, the dialogs and file chooser recording what
// the user would see.

#include <QButtonGroup>
#include <QPushButton>
#include <QTableWidget>

#include "export_panel_fixture.h"
#include "gui/statistics_windows.h"
#include "gui/ui_text_ids.h"
#include "shipped_catalogue.h"

namespace quelvane {
namespace {

namespace ui = ui_text;

// Every test here begins in English, because SetUp switches the language before any test body
// runs.
class EnglishMessages : public ExportPanelFixture {
protected:
    // Triggering the menu action, rather than setting the language directly, goes through the same
    // wiring a user click does. The assert then checks that the switch reached the stored settings
    // and not only the menu.
    void SetUp() override {
        QAction* english = window->action_for(ui::language_english);
        ASSERT_NE(english, nullptr);
        english->trigger();
        ASSERT_EQ(state->settings.language, english_language_file);
    }

    // The French texts whose English differs, long enough not to be an English word as well.
    static const std::vector<std::string>& french_only() {
        // The lambda runs once, on the first call, and its result stays in this function-local
        // static. Every later expect_no_french call reuses the same list instead of reloading both
        // catalogues.
        static const std::vector<std::string> texts = [] {
            const MessageCatalogue french = shipped_catalogue(french_language_file);
            const MessageCatalogue english = shipped_catalogue(english_language_file);
            std::vector<std::string> out;
            // Messages are paired by number across the two catalogues, starting at 1, so entry 0
            // is never compared.
            for (int n = 1; n < french.size(); ++n) {
                // Leading spaces are stripped so that a French message shown indented still
                // matches when searched as a substring. Trailing spaces stay.
                std::string text = french.message(n);
                while (!text.empty() && text.front() == ' ') text.erase(text.begin());
                // Texts under 8 characters are skipped, as are texts equal to their English
                // message, because neither can show that French leaked into a dialog.
                if (text.size() >= 8 && text != english.message(n)) out.push_back(text);
            }
            return out;
        }();
        return texts;
    }
    // Fails on any French message found in a text the user is shown.
    static void expect_no_french(const std::string& shown) {
        // The search is a plain substring search over the whole shown text. One dialog can
        // therefore fail once for each French text it contains.
        for (const auto& french : french_only())
            EXPECT_EQ(shown.find(french), std::string::npos) << "French \"" << french << "\" in: " << shown;
    }

};

TEST_F(EnglishMessages, EditMenuPathFilesSayInEnglishWhichLineHoldsWhat) {
    // One Edit-menu entry: the path file it opens and the lines its explanation adds after the
    // file and folder lines.
    struct Case {
        int entry;
        std::string file;
        std::vector<std::string> lines;  // after the file and the folder
    };
    // The leading spaces are part of the expected message; the comparison is exact.
    const std::string program_line = "                 and the name of the program on its 3rd line";
    const Case cases[] = {
        {ui::edit_winphreeqc_path, "rep_nom_winphreeqc.txt",
         {"should hold the folder of WinPhreeqc on its 2nd line", program_line}},
        {ui::edit_openoffice_path, "rep_nom_openoffice_scalc.txt",
         {"should hold the folder of Open(Libre)Office on its 2nd line", program_line}},
        {ui::edit_r_path, "rep_nom_R_script.txt",
         {"should hold the folder of R on line 7", "                 and the name of the program on line 8",
          "   the script of the initial libraries on line 9 and ", "   on line 10 the calculation script"}},
    };
    // All three path files follow the same two-part pattern, so one loop checks both the message
    // and the file the editor opens.
    for (const auto& c : cases) {
        // Each failure names its path file, so it is clear which of the three cases broke.
        SCOPED_TRACE(c.file);
        QAction* entry = menu_entry(ui::menu_edit, c.entry);
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        ASSERT_FALSE(dialogs.messages.empty());
        // The parts are joined by "\r". For WinPhreeqc the message is "  the file
        // <rep_nom_winphreeqc.txt>", then "\r  in the folder " and the application directory, then
        // each line of the case, each preceded by "\r".
        std::string expected = "  the file <" + c.file + ">\r  in the folder " + app_dir().string();
        for (const auto& line : c.lines) expected += "\r" + line;
        EXPECT_EQ(dialogs.messages.back(), expected);
        // The editor receives the bare file name, not a path under app_dir, so the expectation is
        // a one-element vector holding just the name.
        EXPECT_EQ(processes.opened.back(), std::vector<std::filesystem::path>{c.file});
        expect_no_french(dialogs.messages.back());
    }
}

// The first trigger, with nothing running, only reports. The second trigger runs with two
// processes, so the question, the report and the fake's count can all be checked.
TEST_F(EnglishMessages, StoppingTheSpreadsheetProcessesAsksAndReportsInEnglish) {
    QAction* stop = menu_entry(ui::menu_options, ui::options_stop_spreadsheet_processes);
    ASSERT_NE(stop, nullptr);
    stop->trigger();
    EXPECT_EQ(dialogs.messages.back(), "No process Open/LibreOffice running");

    // The fake process table now reports two spreadsheet processes under this name.
    processes.running["SOFFICE"] = 2;
    // The single answer 'O' accepts the stop question. It is consumed by that one question.
    dialogs.answers = {'O'};
    stop->trigger();
    EXPECT_EQ(dialogs.asked.back().text, "Stop every Open/LibreOffice process running?\n n=2");
    EXPECT_EQ(dialogs.messages.back(), "2  process(es) Open/LibreOffice stopped");
    EXPECT_EQ(processes.running["SOFFICE"], 0);
    // The first report, made when nothing was running, is checked for French as well.
    for (const auto& shown : dialogs.messages) expect_no_french(shown);
}

TEST_F(EnglishMessages, ExportPanelWarningsAndListChoosersAreInEnglish) {
    open_panel();
    mark("n");
    mark("pH");
    // Copying row 1's name into row 2 gives the first column exactly one repeated name, which the
    // second warning counts as "1 repetition(s)".
    state->table.set_cell(state->table.column_of("Nom"), 2, cell("Nom", 1));
    // Button 0 of the format choice is layout a, which is the layout that needs a unique index.
    panel().format_choice()->button(0)->click();
    click(ui::export_for_r);
    // The export gives two warnings, first the untick/tick advice and then the duplicate count, in
    // that order.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0], "For the PCA, untick n, Libellé, Date and tick Nom \n so as to choose the UNIQUE index ");
    EXPECT_EQ(dialogs.messages[1], " pca and hcpc.FactomineR do not accept repeated names in the first column, 1 "
                                   "repetition(s) found, choose a unique index");

    // The chosen name has no extension; the report shows that ".dls" is appended.
    chosen_files = {(home / "choix").string()};
    click(ui::export_save_list_as);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().title.toStdString(), "SAVE the list of ticked boxes");
    // Only the first filter entry is checked, so other filters may follow it.
    EXPECT_TRUE(requests.back().filter.startsWith(QStringLiteral("List files  (*.dls);;")));
    // rfind with position 0 tests for a prefix, so the counts that follow the file name are not
    // checked here.
    EXPECT_EQ(dialogs.messages.back().rfind("choix.dls was saved ", 0), 0u) << dialogs.messages.back();

    // The ".txt" name is refused by its extension, so the file is never read; it does not even
    // need to exist.
    chosen_files = {(home / "liste.txt").string()};
    click(ui::export_read_list);
    EXPECT_EQ(requests.back().title.toStdString(), "READ the list of ticked boxes");
    EXPECT_EQ(dialogs.messages.back(), "READ the list of ticked boxes  impossible, wrong file extension *.dls");

    // Every message from the whole sequence is checked, including both warnings.
    for (const auto& shown : dialogs.messages) expect_no_french(shown);
}

}  // namespace
}  // namespace quelvane
