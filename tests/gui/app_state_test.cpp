/*
 * Tests the plain functions of the application state: turning the command line into a document
 * path, the title text, writing and reading the session settings file, the language fallback, the
 * count label and the reserved-words list. The settings tests share a fixture whose settings file
 * lives in a temporary folder made for each test.
 */
#include "gui/app_state.h"

#include <gtest/gtest.h>

#include "temp_dir.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

// Each case is a list of arguments and the path expected from it. No arguments give an empty path,
// split arguments are joined with single spaces, and one pair of surrounding double quotes is
// dropped. The two "_exe.qvl" cases come back without their folder.
TEST(CommandLineDocument, TakesThePathWholeAndRecognisesTheEmptyStart) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, ""},
        {{"/data/étude 2024/puits.qvl"}, "/data/étude 2024/puits.qvl"},
        {{"/data/étude", "2024/puits.qvl"}, "/data/étude 2024/puits.qvl"},  // split by an unquoting caller
        {{"\"/data/a b.qvl\""}, "/data/a b.qvl"},
        {{"/tmp/x/z_exe.qvl"}, "z_exe.qvl"},
        {{"z_exe.qvl"}, "z_exe.qvl"},
    };
    for (const auto& [arguments, expected] : cases) EXPECT_EQ(command_line_document(arguments), expected);
}

TEST(ProductTitle, SpacesTheNameOut) {
    // The title is compared whole, blanks included, so any change of spacing fails the test.
    EXPECT_EQ(product_title(), "   Q  u  e  l  v  a  n  e  s     ( v 9.33 )    ");
}

class SessionSettingsTest : public testing::Test {
protected:
    TempDir dir;
    SettingsFile file{dir / "~quelvanes.~prm"};
};

// Keys are taken from the lines that do not start with an apostrophe, each cut at " = ". All 16
// keys must come in this fixed order, whatever order the fields were set in, including keys this
// test never set such as options_minimum.
TEST_F(SessionSettingsTest, ExitWritesTheSettingsInTheirFixedOrder) {
    SessionSettings settings;
    settings.language = "Quelvane_lng.en.txt";
    settings.floating_help = true;
    settings.spreadsheet = "Excel";
    settings.workbook_library = "librairie Excel";
    settings.tds_ec_coefficient = "0.9";
    settings.stiff_multiplier = "2";
    settings.stiff_divisor = "3";
    ASSERT_TRUE(write_session_settings(file, settings));
    const auto lines = read_text_lines(file.path());
    ASSERT_TRUE(lines);
    std::vector<std::string> keys;
    for (const auto& line : *lines)
        if (line.front() != '\'') keys.push_back(line.substr(0, line.find(" = ")));
    const std::vector<std::string> order = {"langage", "options_minimum", "aide_flottante", "ne_pas_vider_groupe",
                                            "librairie", "tableur", "Feuille1-Only", "quit_direct", "TDS_sans_SiO2",
                                            "f_mul", "f_div", "coef_085_TDS_EC", "limite_correction_TDS",
                                            "floutage_gaussien", "balance_limite_correction", "floutage_balance"};
    EXPECT_EQ(keys, order);
    // A boolean is written as "true", and the library text keeps its blank.
    EXPECT_EQ(file.read_setting("aide_flottante", ""), "true");
    EXPECT_EQ(file.read_setting("librairie", ""), "librairie Excel");
    EXPECT_EQ(file.read_setting("coef_085_TDS_EC", ""), "0.9");
}

// Each case gives a spreadsheet choice, a stored library and the library expected in the file. The
// first choice writes its own library. The second keeps the first choice's library when that one
// is stored, and otherwise writes its own. The text choice replaces the stored library.
TEST_F(SessionSettingsTest, LibraryIsWrittenFromTheSpreadsheetChoice) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Excel", "librairie Excel", "librairie Excel"},
        {"OpenLibreOffice", "librairie Excel", "librairie Excel"},
        {"OpenLibreOffice", "anything", "librairie OpenLibreOffice"},
        {"texte", "librairie Excel", "librairie texte"},
    };
    for (const auto& [spreadsheet, library, written] : cases) {
        SessionSettings settings;
        settings.spreadsheet = spreadsheet;
        settings.workbook_library = library;
        // Every case rewrites the same file, so each read sees only the last write.
        write_session_settings(file, settings);
        EXPECT_EQ(file.read_setting("librairie", ""), written) << spreadsheet;
    }
}

TEST_F(SessionSettingsTest, StiffScalesAreNotWrittenBeforeTheStiffWindowSetsThem) {
    // A default SessionSettings leaves the Stiff scales unset, and then no f_mul line is written
    // at all.
    write_session_settings(file, SessionSettings{});
    const auto text = read_text(file.path());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find("f_mul"), std::string::npos);
}

// The read skips lines without a key, a lone "=" and ";;;". It strips the tabs around "=" and a
// trailing ";", so "tableur\t=\tExcel;" gives Excel. A folder that does not exist, and a folder
// the file never names, fall back to the folder passed in. The value 61.6 is rounded to 62. A
// setting missing from the file gets its default, and that default is written back into the file.
TEST_F(SessionSettingsTest, StartReadsGarbledFilesAndFallsBackForVanishedFolders) {
    write_text_lines(file.path(), {"garbage without key", "=", ";;;", "quit_direct = true", "tableur\t=\tExcel;",
                                   "repertoire_presse_papier = /no/such/folder", "n_col_lointaine = 61.6"});
    SessionSettings settings;
    read_session_settings(file, dir.path(), settings);
    EXPECT_TRUE(settings.quit_without_confirmation);
    EXPECT_EQ(settings.spreadsheet, "Excel");
    EXPECT_EQ(settings.clipboard_dir, dir.path().string());
    EXPECT_EQ(settings.document_dir, dir.path().string());
    EXPECT_EQ(settings.far_column_count, 62);
    EXPECT_EQ(settings.tritium_initial, "8.1");
    EXPECT_EQ(file.read_setting("CO", "?"), "8.1");  // every setting shows in the file after its first use
}

TEST_F(SessionSettingsTest, MissingLanguageFileFallsBackToFrench) {
    // AppPaths takes the executable path and the home folder. The language file is looked for in
    // the home folder.
    const AppPaths paths(dir / "bin" / "quelvane", dir / "home");
    file.write_setting("langage", "Quelvane_lng.it.txt");
    // The Italian file is not there yet, so the French one is chosen. Once the file exists in the
    // home folder, the stored choice is kept.
    EXPECT_EQ(read_language_setting(file, paths), "Quelvane_lng.fr.txt");
    write_text_lines(dir / "home" / "Quelvane_lng.it.txt", {"1 uno"});
    EXPECT_EQ(read_language_setting(file, paths), "Quelvane_lng.it.txt");
}

TEST(CountLabel, ShowsTheCountAndTheHeadingLineOfTheLastImport) {
    TempDir dir;
    AppState state{AppPaths(dir / "quelvane", dir.path())};
    std::vector<std::string> lines;
    // Message k is loaded as the text "Mk", so the expected label shows which messages it is built
    // from. The trailing L- turns into L7 once the import's heading line is known.
    for (int k = 1; k <= 400; ++k) lines.push_back(std::to_string(k) + " M" + std::to_string(k));
    state.catalogue.load_lines(lines, true);
    state.table.set_analysis_count(3);
    EXPECT_EQ(count_label_text(state), "3 M97    (\"M345\" M47 M48 L-)");
    state.import_heading_line = 7;
    EXPECT_EQ(count_label_text(state), "3 M97    (\"M345\" M47 M48 L7)");
}

TEST(ReservedWords, ListsEveryHeadingNumberedFromOne) {
    // "Bore" is given to the table's constructor and comes last, as heading number 114.
    AnalysisTable table({"Bore"});
    table.initialise_columns();
    MessageCatalogue catalogue;
    const auto lines = reserved_words_lines(table, catalogue);
    // The list is a title message, a blank line, then one line per heading in the form number, two
    // blanks, a tab and the heading.
    ASSERT_EQ(lines.size(), 2u + 114u);
    EXPECT_EQ(lines[0], catalogue.message(871));
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "1  \tn");
    EXPECT_EQ(lines.back(), "114  \tBore");
}

}  // namespace
}  // namespace quelvane
