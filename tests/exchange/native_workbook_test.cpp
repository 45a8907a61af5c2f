/*
 * Checks the native reading and writing of XLSX, ODS and XLS workbooks against fixture files, and
 * the import path that turns a workbook sheet into analysis rows. A workbook is opened with
 * open_native_workbook, a sheet is picked with select_sheet, and cells are then read by row and
 * column with sheet_cell, which gives the text a spreadsheet would show; displayed_number is
 * tested on its own for that formatting. The import tests build a NativeSpreadsheet from an
 * ImportFixture and call import_files, whose batch reports the files imported or failed and
 * whether a sheet must be chosen by hand. Writing is checked on a temporary copy that is edited,
 * saved and opened again.
 */
#include "exchange/native_workbooks.h"

#include <gtest/gtest.h>

#include <fstream>

#include "exchange/cell_display.h"
#include "exchange/import_files.h"
#include "exchange/spreadsheet_program.h"
#include "exchange/text_import.h"
#include "exchange/workbook_import.h"
#include "import_test_support.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"

namespace quelvane {
namespace {

// Every workbook fixture is found under the source tree, so the tests do not depend on the working
// directory.
const std::filesystem::path fixtures = std::filesystem::path(QUELVANE_SOURCE_DIR) / "tests/fixtures/exchange";

// EXPECT rather than ASSERT so the failure is recorded with the file name and error text while the
// caller still gets the null pointer back; callers ASSERT_TRUE on it before use.
std::unique_ptr<Workbook> open(const std::string& name) {
    std::string error;
    auto book = open_native_workbook(fixtures / name, error);
    EXPECT_TRUE(book) << name << ": " << error;
    return book;
}

// Sheets are counted from 1 here: sheet 2 is "Analyses" and sheet 3 is "Vide", so asking for sheet
// 6 of five sheets must fail.
TEST(NativeWorkbook, SheetsOfTheLaboratoryWorkbookInEveryFormat) {
    for (const std::string format : {"xlsx", "ods", "xls"}) {
        SCOPED_TRACE(format);
        auto book = open("lab." + format);
        ASSERT_TRUE(book);
        EXPECT_EQ(book->sheet_names(), (std::vector<std::string>{"Lisez-moi", "Analyses", "Vide", "meq", "mmol"}));
        ASSERT_TRUE(book->select_sheet(2));
        // Row and column are both counted from 1: row 2, column 1 is the first cell of the sheet's
        // second line.
        EXPECT_EQ(book->sheet_cell(2, 1), "Lieu : Vals-les-Bains");
        EXPECT_EQ(book->sheet_cell(30, 4), "Calcium (mg/L)");
        EXPECT_EQ(book->sheet_cell(31, 2), "Source A");
        EXPECT_EQ(book->sheet_cell(31, 3), "12/03/2024");  // a date shows as a date
        // A value stored as text keeps its decimal comma, while the numeric cell at row 31, column
        // 8 shows with a point.
        EXPECT_EQ(book->sheet_cell(31, 11), "<0,5");
        EXPECT_EQ(book->sheet_cell(32, 2), "Cations");      // merged: the first cell only
        EXPECT_EQ(book->sheet_cell(32, 3), "");
        EXPECT_EQ(book->sheet_cell(33, 4), "125,75");       // text with a decimal comma
        if (format != "xls") {
            // freexl does not give the cached results of formulas: they read empty from XLS.
            EXPECT_EQ(book->sheet_cell(33, 5), "30");   // a formula shows its result
            EXPECT_EQ(book->sheet_cell(34, 4), "0.3");  // never 0.30000000000000004
        }
        EXPECT_EQ(book->sheet_cell(31, 8), "250.4");
        // A cell far beyond the used range reads empty rather than failing.
        EXPECT_EQ(book->sheet_cell(500, 500), "");
        EXPECT_FALSE(book->select_sheet(6));
        ASSERT_TRUE(book->select_sheet(3));
        // The empty sheet reports no used rows at all, so no stray formatting counts as data.
        EXPECT_EQ(book->used_rows(), 0);
    }
}

TEST(NativeWorkbook, NumberFormatDecimalsShowWhereTheFormatIsStored) {
    // XLSX and ODS keep the cell's format: 3.25 with two decimals; XLS through freexl shows the
    // general form, which reads as the same number.
    for (const std::string name : {"lab.xlsx", "lab.ods"}) {
        auto book = open(name);
        ASSERT_TRUE(book->select_sheet(2));
        // The value is read at the same cell the first test checks, so both tests rely on row 31,
        // column 5 of "Analyses" holding 3.25.
        EXPECT_EQ(book->sheet_cell(31, 5), "3.25") << name;
    }
}

// One formatting case: a stored number, the format code it carries, and the text a spreadsheet
// would show for it.
struct DisplayCase {
    double value;
    std::string format, expected;
};

// Traced values: 0.256 under "0.0%" is multiplied by 100 to give 25.6%; 0.75 of a day is 18 hours,
// so "h:mm" gives 18:00; 45363.5 adds half a day, so the time reads 12:00; -0.0001 rounded to two
// decimals loses its sign. Serials 59 and 61 sit either side of 60, which the 1900 date system
// spends on a 29 February that never existed, so 61 must land on 1 March.
TEST(CellDisplay, NumbersShowAsTheirFormatAsks) {
    const std::vector<DisplayCase> cases = {
        {0.1 + 0.2, "General", "0.3"},
        {12.5, "0.00", "12.50"},
        {2.345, "#,##0.0", "2.3"},
        {0.256, "0.0%", "25.6%"},
        {1234.5, "0.00E+00", "1.23E+03"},
        {-0.0001, "0.00", "0.00"},
        {45363, "dd/mm/yyyy", "12/03/2024"},
        {45363.5, "dd/mm/yyyy hh:mm", "12/03/2024 12:00"},
        {45363, "[$-40C]d mmm yyyy;@", "12 mars 2024"},
        {0.75, "h:mm", "18:00"},
        {59, "yyyy-mm-dd", "1900-02-28"},
        {61, "yyyy-mm-dd", "1900-03-01"},
        {7, "0 \"mg/L\"", "7"},
        {1e20, "General", "1E+20"},
    };
    // The format is streamed on failure so a broken case is named by its format code.
    for (const auto& c : cases) EXPECT_EQ(displayed_number(c.value, c.format), c.expected) << c.format;
    // The third argument selects the 1904 date system, in which serial 0 is the first day of 1904
    // rather than of 1900.
    EXPECT_EQ(displayed_number(0, "yyyy-mm-dd", true), "1904-01-01");
}

// Every import of the same analyses gives the same table, whatever the file format.
TEST(NativeWorkbook, SameAnalysesFromEveryFormatGiveIdenticalTables) {
    // Each entry pairs the file name with its table, so a failing comparison can name the format
    // it came from.
    std::vector<std::pair<std::string, AnalysisTable>> tables;
    for (const std::string name : {"same.txt", "same.csv", "same.xlsx", "same.ods", "same.xls"}) {
        // 'O' is the scripted answer given in advance to any question the import asks.
        ImportFixture fixture({'O'});
        NativeSpreadsheet spreadsheet(fixture.processes, fixture.dialogs, fixture.messages, fixture.dir.path());
        AnalysisTable table;
        // The empty option set leaves sheet and unit to the import's own choices, so each workbook
        // must be readable with no hand-picked sheet.
        const auto batch = import_files(table, {fixtures / name}, {}, fixture.services, spreadsheet);
        // The first batch message is appended so a refused file explains itself in the test log.
        ASSERT_EQ(batch.files_imported, 1) << name << (batch.messages.empty() ? "" : batch.messages[0]);
        tables.emplace_back(name, std::move(table));
    }
    // The tab-separated text file, first in the list, is the reference every other format is
    // compared with.
    const auto& reference = tables.front().second;
    ASSERT_EQ(reference.analysis_count(), 3);
    for (const auto& [name, table] : tables) {
        ASSERT_EQ(table.analysis_count(), 3) << name;
        for (const std::string heading : {"n", "Nom", "Date", "Groupe", "Ca", "Mg", "Na", "K", "HCO3", "Cl", "SO4", "NO3",
                                          "pH", "c25°C"}) {
            // Columns are found by heading in each table, so a format that places a column
            // elsewhere still compares the right values.
            EXPECT_EQ(table.grid().column(table.column_of(heading)), reference.grid().column(reference.column_of(heading)))
                << name << " " << heading;
        }
    }
    // The workbooks agree on every column, the selection marks included.
    for (std::size_t i = 3; i < tables.size(); ++i) {
        // Index 2 is the XLSX table; indices 3 and 4, the ODS and XLS tables, are compared with it
        // column by column, so the three workbooks must agree even on columns the text files lack.
        // Row 0 holds the heading, used to name a failing column.
        for (int c = 0; c < tables[2].second.column_count(); ++c) {
            EXPECT_EQ(tables[i].second.grid().column(c), tables[2].second.grid().column(c))
                << tables[i].first << " " << tables[2].second.cell(c, 0);
        }
    }
}

TEST(NativeWorkbook, LaboratorySheetImportsFromEveryFormat) {
    for (const std::string format : {"xlsx", "ods", "xls"}) {
        SCOPED_TRACE(format);
        ImportFixture fixture({'O'});
        NativeSpreadsheet spreadsheet(fixture.processes, fixture.dialogs, fixture.messages, fixture.dir.path());
        ImportOptions options;
        // Sheet 2 is "Analyses", the sheet checked cell by cell in the first test.
        options.sheet = 2;
        AnalysisTable table;
        const auto batch = import_files(table, {fixtures / ("lab." + format)}, options, fixture.services, spreadsheet);
        ASSERT_EQ(batch.files_imported, 1);
        // The site title is the text after "Lieu : " in row 2, column 1 of the sheet.
        EXPECT_EQ(batch.site_title, "Vals-les-Bains");
        ASSERT_EQ(table.analysis_count(), 3);  // the block after 92 blank rows is not read
        // Cells are trimmed because table cells may carry padding that is not part of the value.
        auto cell = [&](std::string_view heading, int row) { return std::string(trim(table.cell(table.column_of(heading), row))); };
        EXPECT_EQ(cell("Nom", 2), "Puits B");
        EXPECT_EQ(cell("Date", 3), "14/03/2024");
        // "125,75" is text in the sheet at row 33, column 4 and arrives with a decimal point; with
        // "0.3" from row 34 and the first analysis from row 31, this shows that the merged
        // "Cations" row 32 does not become an analysis.
        EXPECT_EQ(cell("Ca", 2), "125.75");
        if (format != "xls") {
            EXPECT_EQ(cell("Ca", 3), "0.3");
            EXPECT_EQ(cell("Mg", 2), "30");
        }
        // The text "<0,5" keeps its "<" and only has its comma turned into a point.
        EXPECT_EQ(cell("NO3", 1), "<0.5");
        EXPECT_EQ(cell("HCO3", 1), "250.4");
        EXPECT_EQ(cell("c25°C", 2), "1020");
        EXPECT_EQ(cell("T°C", 1), "12.5");
        EXPECT_EQ(cell("pH", 3), "6.5");
    }
}

// Sheets 4 and 5 are read with the unit each holds; both must be converted to the same milligrams
// per litre.
TEST(NativeWorkbook, SheetsInMilliequivalentsAndMillimolesGiveTheSameMilligrams) {
    std::vector<std::string> calcium;
    for (const auto& [sheet, unit] : std::vector<std::pair<int, ImportUnit>>{{4, ImportUnit::meq_per_l}, {5, ImportUnit::mmol_per_l}}) {
        ImportFixture fixture;
        NativeSpreadsheet spreadsheet(fixture.processes, fixture.dialogs, fixture.messages, fixture.dir.path());
        ImportOptions options;
        options.sheet = sheet;
        options.unit = unit;
        AnalysisTable table;
        ASSERT_EQ(import_files(table, {fixtures / "lab.xlsx"}, options, fixture.services, spreadsheet).files_imported, 1);
        calcium.push_back(std::string(table.cell(table.column_of("Ca"), 1)) + "|" + std::string(table.cell(table.column_of("SO4"), 1)));
    }
    EXPECT_EQ(calcium[0], calcium[1]);
    // 40.08 and 96.0576 are the molar masses of calcium and sulfate in g/mol, so the expected
    // values are one millimole of calcium and a quarter millimole of sulfate per litre, written
    // the way the table writes numbers.
    EXPECT_EQ(calcium[0], fixed_text(4, 3, 40.08) + "|" + fixed_text(4, 3, 0.25 * 96.0576));
}

TEST(NativeWorkbook, NotesSheetAndEmptySheetAskForTheSheetByHand) {
    // Sheet 1 holds only notes and sheet 3 is empty; neither yields an analysis, so the import
    // must stop and offer the five sheet names instead of importing nothing silently.
    for (const int sheet : {1, 3}) {
        ImportFixture fixture;
        NativeSpreadsheet spreadsheet(fixture.processes, fixture.dialogs, fixture.messages, fixture.dir.path());
        ImportOptions options;
        options.sheet = sheet;
        AnalysisTable table;
        const auto batch = import_files(table, {fixtures / "lab.ods"}, options, fixture.services, spreadsheet);
        EXPECT_EQ(batch.files_imported, 0);
        ASSERT_TRUE(batch.choose_sheet_for);
        EXPECT_EQ(batch.sheet_names.size(), 5u);
        EXPECT_EQ(table.analysis_count(), 0);
    }
}

// Binary mode writes the bytes exactly, with no newline translation, so damaged files stay as
// built.
void write_bytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// Reads the whole file as raw bytes, used to build damaged copies of the fixtures.
std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(NativeWorkbook, DamagedAndProtectedWorkbooksAreRefusedWithAReason) {
    TempDir dir;
    const auto xlsx = file_bytes(fixtures / "same.xlsx");
    const auto ods = file_bytes(fixtures / "same.ods");
    const auto xls = file_bytes(fixtures / "same.xls");
    struct Case {
        std::string name, bytes, reason;
    };
    std::string flipped = xlsx;
    // XOR with a constant scrambles bytes 200 to 1199 while leaving the start of the file intact,
    // so the file still looks like a workbook at first sight; both bounds stop short of the end of
    // a small file.
    for (std::size_t i = 200; i < flipped.size() && i < 1200; ++i) flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
    // An empty reason only requires some error text; a non-empty one must appear in the error.
    const std::vector<Case> cases = {
        {"truncated.xlsx", xlsx.substr(0, xlsx.size() / 2), ""},
        {"truncated.ods", ods.substr(0, ods.size() - 100), ""},
        {"truncated.xls", xls.substr(0, 1500), ""},
        {"scrambled.xlsx", flipped, ""},
        {"empty.xlsx", "", ""},
        {"text.xls", "Nom\tCa\nA\t1\n", "not a workbook"},
        {"protected.ods", file_bytes(fixtures / "protected.ods"), "password"},
    };
    for (const auto& c : cases) {
        write_bytes(dir / c.name, c.bytes);
        std::string error;
        EXPECT_FALSE(open_native_workbook(dir / c.name, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        if (!c.reason.empty()) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        }

        // Through the import, the user choosing to replace the table: a message, the table as it was.
        ImportFixture fixture({'O'});
        NativeSpreadsheet spreadsheet(fixture.processes, fixture.dialogs, fixture.messages, fixture.dir.path());
        AnalysisTable table;
        // The table is filled beforehand so the test can see that a failed import changes nothing,
        // even when the user agreed to replace it.
        table.set_analysis_count(1);
        table.set_cell(table.column_of("Nom"), 1, "kept");
        const auto batch = import_files(table, {dir / c.name}, {}, fixture.services, spreadsheet);
        EXPECT_EQ(batch.files_failed, 1) << c.name;
        // Exactly one message dialog: the failure is reported once, not once per stage of the
        // import.
        EXPECT_EQ(fixture.dialogs.messages.size(), 1u) << c.name;
        EXPECT_EQ(table.cell(table.column_of("Nom"), 1), "kept") << c.name;
    }
}

TEST(NativeWorkbook, WrittenCellsAreReadBackAndTheRestIsKept) {
    for (const std::string format : {"xlsx", "ods"}) {
        SCOPED_TRACE(format);
        TempDir dir;
        const auto copy = dir / ("lab." + format);
        // The edit is made on a copy so the fixture used by the other tests is never changed.
        std::filesystem::copy_file(fixtures / ("lab." + format), copy);
        {
            std::string error;
            auto book = open_native_workbook(copy, error);
            ASSERT_TRUE(book);
            ASSERT_TRUE(book->select_sheet(2));
            // The accent, ampersand and angle brackets must survive the XML that both formats are
            // stored in.
            EXPECT_TRUE(book->set_sheet_cell(31, 2, "Source Å & <co>"));  // over a value
            EXPECT_TRUE(book->set_sheet_cell(32, 3, "dans une fusion"));   // a covered cell
            // Writing at row 200, column 30 must extend the sheet rather than be refused.
            EXPECT_TRUE(book->set_sheet_cell(200, 30, "loin"));            // beyond the data
            EXPECT_TRUE(book->set_sheet_cell(1, 1, "Résultats"));
            ASSERT_TRUE(book->save(error)) << error;
        }
        std::string error;
        auto book = open_native_workbook(copy, error);
        ASSERT_TRUE(book) << error;
        ASSERT_TRUE(book->select_sheet(2));
        EXPECT_EQ(book->sheet_cell(31, 2), "Source Å & <co>");
        EXPECT_EQ(book->sheet_cell(200, 30), "loin");
        EXPECT_EQ(book->sheet_cell(1, 1), "Résultats");
        EXPECT_EQ(book->sheet_cell(31, 3), "12/03/2024");  // neighbours untouched
        // A formula stays, without the result it had before the edit: the spreadsheet program
        // computes it again from the new cells.
        EXPECT_TRUE(book->is_formula(33, 5));
        EXPECT_EQ(book->sheet_cell(33, 5), "");
        EXPECT_EQ(book->sheet_cell(34, 2), "Forage C");
        // Sheet 4 was not edited; its cell still reads "2", so saving one sheet leaves the others
        // as they were.
        ASSERT_TRUE(book->select_sheet(4));
        EXPECT_EQ(book->sheet_cell(2, 2), "2");
    }
    // XLS cannot be written: the write is refused and the file left alone.
    std::string error;
    // Opened straight from the fixtures, since the refused write must leave the file untouched.
    auto xls = open_native_workbook(fixtures / "lab.xls", error);
    EXPECT_FALSE(xls->set_sheet_cell(1, 1, "x"));
}

TEST(SpreadsheetProgram, WorkbookIsShownWithTheNamedProgramElseTheDesktopOpener) {
    // 'N' is the scripted answer to any question asked while the program is started.
    ImportFixture fixture({'N'});
    NativeSpreadsheet spreadsheet(fixture.processes, fixture.dialogs, fixture.messages, fixture.dir.path());
    // Each name is one word of the call, whatever it holds: no shell reads it.
    const std::string awkward = "/data/lab 1 \"$(rm -rf x)\";'.xlsx";
    EXPECT_TRUE(spreadsheet.open_workbook(awkward));
    ASSERT_EQ(fixture.processes.calls.size(), 1u);
    EXPECT_EQ(fixture.processes.calls.back().words, (ProgramCall{"xdg-open", awkward}));
    // The working folder is the workbook's own folder, "/data" for this path.
    EXPECT_EQ(fixture.processes.calls.back().folder, "/data");
    EXPECT_FALSE(fixture.processes.calls.back().waited);  // the program lives on beside the system

    // The path file's first line, starting with a quote, is a comment; the next two lines give a
    // folder and a program name, joined here as "/bin/sh".
    write_bytes(fixture.dir / "rep_nom_openoffice_scalc.txt", "'LibreOffice\n/bin\nsh\n");
    EXPECT_TRUE(spreadsheet.open_workbook("/data/lab.xlsx"));
    EXPECT_EQ(fixture.processes.calls.back().words, (ProgramCall{"/bin/sh", "/data/lab.xlsx"}));

    write_bytes(fixture.dir / "rep_nom_openoffice_scalc.txt", "'LibreOffice\n/nowhere\nscalc\n");
    // The folder and name do not lead to a program, so nothing is started and the user is asked
    // instead.
    EXPECT_FALSE(spreadsheet.open_workbook("/data/lab.xlsx"));
    ASSERT_EQ(fixture.dialogs.asked.size(), 1u);
    EXPECT_EQ(fixture.dialogs.asked[0].title, " Problème de lancement de Open/LibreOffice ");
    EXPECT_EQ(fixture.processes.calls.size(), 2u);  // nothing started for the wrong path
}

}  // namespace
}  // namespace quelvane
