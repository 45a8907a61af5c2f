// The spreadsheet templates we ship (written by tools/make_templates at build time), the user's
// copies of them, the carbon-14 sheet filled from the table, and the cleaning of an instrument's
// result sheet (tests/fixtures/exchange/instrument.xlsx, made by make_workbooks.py). Where
// LibreOffice is installed, it recalculates the filled carbon-14 sheet.

#include "exchange/spreadsheet_templates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "exchange/native_workbooks.h"
#include "exchange/sheet_cleaning.h"
#include "fake_ports.h"
#include "temp_dir.h"
#include "workspace/cell_text.h"
#include "workspace/external_programs.h"
#include "workspace/message_catalogue.h"
#include "workspace/system_processes.h"
#include "workspace/table_text.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

// The templates are read from the build tree, where tools/make_templates writes them, so these
// tests need a completed build; the instrument fixture comes from the source tree instead.
const std::filesystem::path shipped = std::filesystem::path(QUELVANE_BIN_DIR) / "data/templates";
const std::filesystem::path fixtures = std::filesystem::path(QUELVANE_SOURCE_DIR) / "tests/fixtures/exchange";

// Each fixture gets its own temporary folder with an empty "user" subfolder for the copies. The
// French catalogue is loaded so that dialog titles and messages can be compared with their French
// texts.
struct TemplateFixture {
    TemplateFixture() {
        catalogue.load_language(std::filesystem::path(QUELVANE_SOURCE_DIR) / "lang/Quelvane_lng.fr.txt", nullptr);
        std::filesystem::create_directories(dir / "user");
    }
    // The lookup lambda returns a shipped path only when that file exists. Returning nullopt for
    // any other name is how the "Modèle absent" case reaches prepare_template's not-found message.
    // The copies go to dir/user.
    std::optional<std::filesystem::path> prepare(std::string_view name) {
        const TemplateFiles files{[](std::string_view file) -> std::optional<std::filesystem::path> {
                                      const auto path = shipped / std::string(file);
                                      return std::filesystem::exists(path) ? std::optional(path) : std::nullopt;
                                  },
                                  dir / "user"};
        return prepare_template(name, files, dialogs, catalogue);
    }

    TempDir dir;
    MessageCatalogue catalogue;
    // The tests queue answers here and read back what prepare_template asked (asked) and what it
    // reported (messages).
    ScriptedDialogs dialogs;
};

// ASSERT_TRUE stops the test at the first template that fails to open. The spot checks that follow
// open two templates by their full file names.
TEST(SpreadsheetTemplates, EveryTemplateIsShippedAndOpens) {
    for (const auto name : {standard_workbook_template, balance_template, drift_template, c14_template}) {
        const auto path = shipped / (std::string(name) + ".xlsx");
        std::string error;
        const auto workbook = open_native_workbook(path, error);
        ASSERT_TRUE(workbook) << path << ": " << error;
        EXPECT_GE(workbook->used_rows(), 1) << name;
    }
    std::string error;
    const auto standard = open_native_workbook(shipped / "__Fichier exemple1.xlsx", error);
    EXPECT_EQ(standard->sheet_cell(1, 1), "Nom");
    const auto c14 = open_native_workbook(shipped / "C14 FH RS 2f.xlsx", error);
    EXPECT_EQ(c14->sheet_cell(11, 7), "a14C (pcm)");
    EXPECT_TRUE(c14->is_formula(12, 16));
}

// The first copy keeps the shipped file's modification time. Later calls rely on that equal date
// to tell an untouched copy from one the user has worked in.
TEST(SpreadsheetTemplates, TheUsersCopyIsReplacedOnlyWhenUnchangedOrAfterYes) {
    TemplateFixture f;
    const auto copy = f.prepare(balance_template);
    ASSERT_TRUE(copy);
    EXPECT_EQ(*copy, f.dir / "user" / "Balance.xlsx");
    EXPECT_EQ(std::filesystem::last_write_time(*copy), std::filesystem::last_write_time(shipped / "Balance.xlsx"));
    // Read-only as a shipped file may be: the copy is made writable again.
    std::filesystem::permissions(*copy, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    ASSERT_TRUE(f.prepare(balance_template));  // same date: copied again, no question
    EXPECT_TRUE(f.dialogs.asked.empty());
    // The replacement copy must be writable again, or the user could not save work in it.
    EXPECT_NE(std::filesystem::status(*copy).permissions() & std::filesystem::perms::owner_write, std::filesystem::perms::none);

    // The user works in the copy: its date changes.
    ASSERT_TRUE(write_text(*copy, "mon travail"));
    // Answering 'N' keeps the user's work, yet prepare still returns the copy's path.
    f.dialogs.answers = {'N'};
    ASSERT_TRUE(f.prepare(balance_template));
    ASSERT_EQ(f.dialogs.asked.size(), 1u);
    EXPECT_EQ(f.dialogs.asked[0].title, "Modèle déjà modifié");
    EXPECT_EQ(read_text(*copy).value(), "mon travail");
    // Answering 'O' overwrites the work; matching file sizes show the shipped workbook is back.
    f.dialogs.answers = {'O'};
    ASSERT_TRUE(f.prepare(balance_template));
    EXPECT_EQ(std::filesystem::file_size(*copy), std::filesystem::file_size(shipped / "Balance.xlsx"));

    // No shipped file matches, so the call fails, and the message names the file with ".xlsx"
    // added.
    EXPECT_FALSE(f.prepare("Modèle absent"));
    EXPECT_EQ(f.dialogs.messages.back(), "Le fichier < Modèle absent.xlsx > n'a pas été trouvé");
}

// The heading line is followed by two analyses. They mix decimal commas and points, and one has a
// "value | extra" field. The first row has TAC empty and _TAC filled, and the second the reverse;
// both end up in sheet column 6 as 5.2 and 3.1.
const std::vector<std::string> c14_analyses = {
    "n\tNom\tT°C\tpH\tTAC\t_TAC\ta_C14\t13C",
    "1\tForage profond\t18,5\t7.4\t\t5.2 | x\t40\t-12",
    "2\tSource\t11\t7.1\t3,1\t\t85\t-15",
};

TEST(SpreadsheetTemplates, CarbonFourteenSheetIsFilledFromTheTable) {
    TemplateFixture f;
    AnalysisTable table;
    table.initialise_columns();
    // An empty string from read_table_text means the table text was read without error.
    ASSERT_EQ(read_table_text(c14_analyses, table), "");
    const auto copy = f.prepare(c14_template);
    ASSERT_TRUE(copy);
    std::string error;
    {
        auto workbook = open_native_workbook(*copy, error);
        ASSERT_TRUE(workbook) << error;
        // The return value counts the analyses written: two rows here.
        EXPECT_EQ(fill_c14_sheet(table, *workbook), 2);
        ASSERT_TRUE(workbook->save(error)) << error;
    }
    const auto filled = open_native_workbook(*copy, error);
    // These are the expected cells of sheet row 12, the first analysis, keyed by column. Commas
    // come out as points, and only the first part of "5.2 | x" is kept. Columns 10 to 13 hold
    // values that are not in the table; they are the ones the formulas below use.
    const std::pair<int, const char*> first[] = {{1, "Forage profond"}, {4, "18.5"}, {5, "7.4"}, {6, "5.2"}, {7, "40"},
                                                 {9, "-12"},           {10, "-21"},  {11, "100"}, {12, "0"}, {13, "0"}};
    for (const auto& [column, text] : first) EXPECT_EQ(filled->sheet_cell(12, column), text) << column;
    EXPECT_EQ(filled->sheet_cell(13, 6), "3.1");
    // With only two analyses, writing stops at row 13.
    EXPECT_EQ(filled->sheet_cell(14, 1), "");
    EXPECT_TRUE(filled->is_formula(12, 16));  // the template's formulas are still there

    // A spreadsheet program recalculates the sheet from the numbers written: q = (-12 - 0) / (-21 - 0),
    // a0 = 100 q, age = 8267 ln(a0 / 40).
    const auto soffice = find_program("soffice");
    if (!soffice) GTEST_SKIP() << "LibreOffice (libreoffice-calc-nogui) is not installed: the recalculation is not checked";
    // HOME points at the temporary folder so soffice keeps its profile there. The cd makes the
    // relative "out" folder land there too.
    const std::string command = "cd '" + f.dir.path().string() + "' && HOME='" + f.dir.path().string() + "' '" +
                                soffice->string() + "' --headless --norestore --convert-to csv --outdir out '" +
                                copy->string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The CSV takes the workbook's base name, and sheet row 12 is the 12th line, index 11.
    const auto csv = read_text_lines(f.dir / "out" / "C14 FH RS 2f.csv");
    ASSERT_TRUE(csv && csv->size() >= 12);
    const std::string& row = (*csv)[11];
    // Worked numbers: q = 12/21 ≈ 0.5714, a0 ≈ 57.14, and age = 8267 × ln(1.4286) ≈ 8267 × 0.3567
    // ≈ 2949.
    const double q = 12.0 / 21.0, age = 8267 * std::log(100 * q / 40);
    EXPECT_NEAR(to_number(field(row, 14, ',', false)), q, 0.01) << row;
    EXPECT_NEAR(to_number(field(row, 15, ',', false)), 100 * q, 0.01) << row;
    EXPECT_NEAR(to_number(field(row, 16, ',', false)), age, 1) << row;
}

TEST(SheetCleaning, EmptiesNotAvailableCellsAndMakesCommaNumbersNumbers) {
    TempDir dir;
    // Cleaning works on a copy so that saving never changes the fixture itself.
    std::filesystem::copy_file(fixtures / "instrument.xlsx", dir / "instrument.xlsx");
    std::string error;
    {
        auto workbook = open_native_workbook(dir / "instrument.xlsx", error);
        ASSERT_TRUE(workbook) << error;
        // The expected counts are: results end at row 11, two cells are emptied, and nine comma
        // numbers are turned into numbers.
        const SheetCleaning done = clean_laboratory_sheet(*workbook, nullptr);
        EXPECT_EQ(done.last_row, 11);
        EXPECT_EQ(done.emptied, 2);
        EXPECT_EQ(done.numbers, 9);
        ASSERT_TRUE(workbook->save(error)) << error;
    }
    const auto cleaned = open_native_workbook(dir / "instrument.xlsx", error);
    struct Case {
        int row, column;
        const char* text;
    };
    // Rows 3, 4 and 11 lie inside the results. Row 13 lies past last_row, so its "9,9" and "n.a."
    // are left as they were.
    const Case cases[] = {
        {3, 2, "12.5"}, {3, 3, ""},   {3, 4, "20.1"}, {3, 5, "Dupont, J."},  // a text keeps its comma
        {4, 2, "3.25"}, {4, 3, ""},
        {11, 2, "1.5"}, {13, 2, "9,9"}, {13, 3, "n.a."},                      // past the results: untouched
    };
    for (const auto& c : cases) EXPECT_EQ(cleaned->sheet_cell(c.row, c.column), c.text) << c.row << "," << c.column;
    // The formulas showing "n.a." and "1,5" are still formulas.
    EXPECT_TRUE(cleaned->is_formula(4, 4));
    EXPECT_TRUE(cleaned->is_formula(4, 5));
}

}  // namespace
}  // namespace quelvane
