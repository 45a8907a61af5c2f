/*
 * Tests importing one sheet of a workbook, held in memory by MemoryWorkbook, through
 * import_workbook_sheet. Each test fills a sheet with rows of strings, runs the import with an
 * ImportFixture whose queued answers drive the yes/no questions, and checks the table, the result
 * fields, the log, the dialogs and the progress record. The checks cover finding the heading row
 * below a title block, passing over notes and unit rows, choosing samples by filter and range,
 * converting units, appending with a given group, and leaving the table untouched when refused or
 * stopped.
 */
#include "exchange/workbook_import.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "import_test_support.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"

namespace quelvane {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Trims the alignment padding so expectations can be written plainly.
std::string cell(const AnalysisTable& table, std::string_view heading, int row) {
    return std::string(trim(table.cell(table.column_of(heading), row)));
}

// Sample names of rows 1 to analysis_count(), in table order.
std::vector<std::string> names(const AnalysisTable& table) {
    std::vector<std::string> out;
    for (int r = 1; r <= table.analysis_count(); ++r) out.push_back(cell(table, "Nom", r));
    return out;
}

// A laboratory sheet: a title block, the headings on row 4, a notes row between samples.
Rows laboratory_sheet() {
    // Sheet rows counted from 1: headings on row 4, FV 1 on 5, a "Cations" note on 6, Source 2 on
    // 7 and FV 3 on 8. FV 3 has no SO4. The two words under the Groupe column after a blank row
    // are group legends.
    return {
        {"Lieu : Vals-les-Bains"},
        {"Campagne 2024"},
        {},
        {"N°", "Nom", "Libellé", "Date", "CALCIUM (mg/L)", "Mg2+", "Na", "K+", "Bicarb.", "Chlorures", "S04",
         "COND. mS/cm", "pH", "Groupe"},
        {"1", "FV 1", "forage", "12/03/2024", "12,5", "3.2", "8", "1", "250", "10", "20", "0.45", "7.2", "2"},
        {"", "Cations"},
        {"2", "Source 2", "source", "13/03/2024", "<0,5", "3", "8", "1", "25", "10", "20", "1.2", "8.3", "gr. 3"},
        {"3", "FV 3", "", "", "40", "3", "8", "1", "25", "10", "", "0.3", "7", "1"},
        {},
        {"", "", "", "", "", "", "", "", "", "", "", "", "", "Calcaires"},
        {"", "", "", "", "", "", "", "", "", "", "", "", "", "Granites"},
    };
}

TEST(WorkbookImport, LaboratorySheetWithForeignHeadingsAndNotes) {
    ImportFixture fixture;
    MemoryWorkbook book;
    book.sheet("Analyses", laboratory_sheet());
    AnalysisTable table;
    const auto result = import_workbook_sheet(table, book, {}, fixture.services);
    ASSERT_EQ(result.status, ImportStatus::imported);
    // The "Cations" note row and the legend rows give no sample.
    EXPECT_EQ(names(table), (std::vector<std::string>{"FV 1", "Source 2", "FV 3"}));
    EXPECT_EQ(cell(table, "n", 3), "3");
    // Each imported sample is marked "oui" in the XY, Stat and Korjinski columns.
    EXPECT_EQ(cell(table, "XY", 1), "oui");
    EXPECT_EQ(cell(table, "Stat", 1), "oui");
    EXPECT_EQ(cell(table, "Korjinski", 1), "oui");
    EXPECT_EQ(cell(table, "Libellé", 1), "forage");
    EXPECT_EQ(cell(table, "Date", 2), "13/03/2024");
    EXPECT_EQ(table.cell(table.column_of("Ca"), 1), "  12.5");
    // "<0,5" keeps its detection mark and gets a decimal dot.
    EXPECT_EQ(cell(table, "Ca", 2), "<0.5");
    EXPECT_EQ(cell(table, "Mg", 1), "3.2");
    EXPECT_EQ(cell(table, "HCO3", 1), "250");
    EXPECT_EQ(cell(table, "SO4", 1), "20");
    // "gr. 3" keeps only its digits.
    EXPECT_EQ(cell(table, "Groupe", 2), "3");  // digits only
    // Conductivity in mS/cm: multiplied by 1000.
    EXPECT_EQ(cell(table, "c25°C", 1), "450");
    EXPECT_EQ(cell(table, "c25°C", 2), "1200");
    // Sample 3 misses SO4: logged with its sheet row, group emptied.
    EXPECT_EQ(cell(table, "Groupe", 3), "");
    ASSERT_EQ(fixture.services.log.problem_count(), 1);
    // FV 3 sits on sheet row 8, so the log line carries " 8 : SO4".
    EXPECT_NE(fixture.services.log.lines().back().find(" 8 : SO4"), std::string::npos);
    // Legends under the samples, site title, small sets numbered for Stiff and Schoeller.
    EXPECT_EQ(result.group_legends, (std::vector<std::string>{"Calcaires", "Granites"}));
    EXPECT_EQ(result.site_title, "Vals-les-Bains");
    // With three samples, Stiff and Schoeller get the sample's number.
    EXPECT_EQ(cell(table, "Stiff", 3), "3");
    EXPECT_EQ(cell(table, "Schoeller", 2), "2");
    EXPECT_EQ(fixture.passes, 1);
    // The percentage of the columns read only grows, and reaches 100 once every column is read.
    const auto& percent = fixture.progress.percentages;
    ASSERT_GE(percent.size(), 2u);
    EXPECT_TRUE(std::is_sorted(percent.begin(), percent.end()));
    EXPECT_LT(percent.front(), 100);
    EXPECT_EQ(percent.back(), 100);
    // last_seconds records the time taken and must not be negative.
    EXPECT_GE(fixture.progress.last_seconds, 0);
}

struct RangeCase {
    std::string filter, from, to;
    std::vector<std::string> expected;
};

// "FV" keeps names containing it. A leading "-" excludes, and matching ignores case, since "-fv"
// drops the FV names. "5" to "10" keeps samples 5 through 10 in sheet order, and an empty "from"
// starts at the first sample.
TEST(WorkbookImport, FilterAndRowRangeChooseTheSamples) {
    Rows rows = {{"Nom", "Ca"}};
    for (int i = 1; i <= 12; ++i) rows.push_back({(i % 2 ? "FV" : "S") + std::to_string(i), "1"});
    MemoryWorkbook book;
    book.sheet("s", rows);
    const std::vector<RangeCase> cases = {
        {"FV", "", "", {"FV1", "FV3", "FV5", "FV7", "FV9", "FV11"}},
        {"-fv", "", "", {"S2", "S4", "S6", "S8", "S10", "S12"}},
        {"", "5", "10", {"FV5", "S6", "FV7", "S8", "FV9", "S10"}},  // six samples
        {"", "", "3", {"FV1", "S2", "FV3"}},
    };
    for (const auto& c : cases) {
        ImportFixture fixture;
        ImportOptions options;
        options.filter = c.filter;
        options.from_text = c.from;
        options.to_text = c.to;
        AnalysisTable table;
        ASSERT_EQ(import_workbook_sheet(table, book, options, fixture.services).status, ImportStatus::imported)
            << c.filter << c.from << c.to;
        EXPECT_EQ(names(table), c.expected) << c.filter << c.from << c.to;
    }
}

// One sample, then 90, 91 or 92 blank rows, then another. Up to 90 blanks, B is still read. From
// 91 on, the data is taken as ended and only A is imported.
TEST(WorkbookImport, NinetyOneBlankRowsEndTheData) {
    for (const int blanks : {90, 91, 92}) {
        Rows rows = {{"Nom", "Ca"}, {"A", "1"}};
        rows.resize(rows.size() + static_cast<std::size_t>(blanks));
        rows.push_back({"B", "2"});
        MemoryWorkbook book;
        book.sheet("s", rows);
        ImportFixture fixture;
        AnalysisTable table;
        ASSERT_EQ(import_workbook_sheet(table, book, {}, fixture.services).status, ImportStatus::imported);
        EXPECT_EQ(table.analysis_count(), blanks < 91 ? 2 : 1) << blanks;
    }
}

// Ca 2: meq/L gives 2 / 2 x 40.08 = 40.08, mmol/L gives 2 x 40.08 = 80.16. Cl has charge 1, so 1 x
// 35.453 either way. pH is not an ion and stays 7.
TEST(WorkbookImport, UnitOfTheSheetChoiceConvertsIons) {
    MemoryWorkbook book;
    book.sheet("s", {{"Nom", "Ca", "Cl", "pH"}, {"A", "2", "1", "7"}});
    for (const auto unit : {ImportUnit::meq_per_l, ImportUnit::mmol_per_l}) {
        ImportFixture fixture;
        ImportOptions options;
        options.unit = unit;
        AnalysisTable table;
        ASSERT_EQ(import_workbook_sheet(table, book, options, fixture.services).status, ImportStatus::imported);
        EXPECT_EQ(table.cell(table.column_of("Ca"), 1), fixed_text(4, 3, unit == ImportUnit::meq_per_l ? 40.08 : 80.16));
        EXPECT_EQ(table.cell(table.column_of("Cl"), 1), fixed_text(4, 3, 35.453));
        EXPECT_EQ(cell(table, "pH", 1), "7");
    }
}

// Headings in the table's own names, with signs, units in parentheses or brackets, or capitals,
// must reach their columns; "pH (unités)" still reaches pH.
TEST(WorkbookImport, OwnHeadingsWithASignOrABracketedUnitReachTheirColumns) {
    MemoryWorkbook book;
    book.sheet("s", {{"Nom", "Fe(II) (mg/L)", "FE(III) [mg/L]", "HS- (mg/L)", "Li+ (mg/L)", "pH (unités)", "Ca", "Mg",
                      "Na", "K", "HCO3", "Cl", "SO4"},
                     {"A", "0.12", "0.34", "1.5", "0.05", "7.2", "1", "1", "1", "1", "1", "1", "1"}});
    ImportFixture fixture;
    AnalysisTable table;
    ASSERT_EQ(import_workbook_sheet(table, book, {}, fixture.services).status, ImportStatus::imported);
    EXPECT_EQ(cell(table, "Fe(II)", 1), "0.12");
    EXPECT_EQ(cell(table, "Fe(III)", 1), "0.34");
    EXPECT_EQ(cell(table, "HS-", 1), "1.5");
    EXPECT_EQ(cell(table, "Li+", 1), "0.05");
    EXPECT_EQ(cell(table, "pH", 1), "7.2");
}

// In a sheet, "mS/cm" read outside brackets multiplies by 1000. A unit in parentheses is not read:
// the value is kept and one note, message 1133 with the heading in angle brackets, goes to the log
// and to the dialogs.
TEST(WorkbookImport, ConductivityInMillisiemensIsConvertedOrNamedInTheLog) {
    struct Case {
        const char* heading;
        const char* value;
        const char* stored;
        bool noted;  // the values were taken as µS/cm: the log and the end of the import say so
    };
    const Case cases[] = {
        {"Conductivité (mS/cm)", "0.452", "0.452", true},  // the unit in brackets is not read
        {"COND. mS/cm", "0.452", "452", false},            // multiplied by 1000
        {"Conductivité à 25°C", "452", "452", false},
        {"c25°C (µS/cm)", "452", "452", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        MemoryWorkbook book;
        book.sheet("s", {{"Nom", c.heading, "Ca", "Mg", "Na", "K", "HCO3", "Cl", "SO4"},
                         {"A", c.value, "1", "1", "1", "1", "1", "1", "1"}});
        ImportFixture fixture;
        AnalysisTable table;
        ASSERT_EQ(import_workbook_sheet(table, book, {}, fixture.services).status, ImportStatus::imported);
        EXPECT_EQ(cell(table, "c25°C", 1), c.stored);
        const std::string note = fixture.messages.message(1133) + " <" + c.heading + ">";
        EXPECT_EQ(fixture.services.log.problem_count(), c.noted ? 1 : 0);
        if (c.noted) {
            EXPECT_EQ(fixture.services.log.lines().back(), note);
            EXPECT_EQ(fixture.dialogs.messages, std::vector<std::string>{note});
        } else {
            EXPECT_TRUE(fixture.dialogs.messages.empty());
        }
    }
}

// Neither sheet has a usable heading row, so each gives choose_sheet with message 673, the kept
// row stays, and no pass runs.
TEST(WorkbookImport, SheetWithoutHeadingRowAsksForTheSheetAndKeepsTheTable) {
    ImportFixture fixture;
    MemoryWorkbook book;
    // sheet() returns the workbook, so the two sheets can be added in one chained call.
    book.sheet("vide", {}).sheet("notes", {{"Relevé"}, {"rien"}});
    AnalysisTable table;
    table.set_analysis_count(1);
    table.set_cell(table.column_of("Nom"), 1, "kept");
    for (const int sheet : {1, 2}) {
        book.select_sheet(sheet);
        const auto result = import_workbook_sheet(table, book, {}, fixture.services);
        EXPECT_EQ(result.status, ImportStatus::choose_sheet);
        EXPECT_NE(result.message.find(fixture.messages.message(673)), std::string::npos);
        EXPECT_EQ(cell(table, "Nom", 1), "kept");
    }
    EXPECT_EQ(fixture.passes, 0);
}

// "Sample name" is taken as the name heading only after the user agrees: 'O' imports the one
// sample, 'N' aborts with nothing written.
TEST(WorkbookImport, NameHeadingFoundThroughNameIsConfirmedFirst) {
    MemoryWorkbook book;
    book.sheet("s", {{"Sample name", "Ca"}, {"A", "1"}});
    for (const char answer : {'O', 'N'}) {
        // The fixture is built with the answers the dialog stub will give, in order.
        ImportFixture fixture({answer});
        AnalysisTable table;
        const auto status = import_workbook_sheet(table, book, {}, fixture.services).status;
        ASSERT_EQ(fixture.dialogs.asked.size(), 1u);
        EXPECT_NE(fixture.dialogs.asked[0].text.find("trouvé <Sample name>"), std::string::npos);
        EXPECT_EQ(status, answer == 'O' ? ImportStatus::imported : ImportStatus::aborted);
        EXPECT_EQ(table.analysis_count(), answer == 'O' ? 1 : 0);
    }
}

// With no name heading, the question offers column 2, "Station", the column of the longest texts
// next to Mg. After 'O', names come from it and the unit row under the headings gives no sample.
TEST(WorkbookImport, WithoutNameHeadingTheWordiestColumnNearMgHoldsTheNames) {
    MemoryWorkbook book;
    book.sheet("s", {{"Code", "Station", "Mg", "Ca"},
                     {"", "", "mg/L", "mg/L"},  // units under the headings: passed over
                     {"12", "Puits du Moulin", "3", "40"},
                     {"13", "Source Haute", "4", "41"}});
    ImportFixture fixture({'O'});
    AnalysisTable table;
    ASSERT_EQ(import_workbook_sheet(table, book, {}, fixture.services).status, ImportStatus::imported);
    EXPECT_NE(fixture.dialogs.asked.at(0).text.find("en colonne 2"), std::string::npos);
    EXPECT_EQ(names(table), (std::vector<std::string>{"Puits du Moulin", "Source Haute"}));
    EXPECT_EQ(cell(table, "Mg", 2), "4");

    // Any answer other than agreement, here 'E', aborts the import.
    ImportFixture declined({'E'});
    AnalysisTable untouched;
    EXPECT_EQ(import_workbook_sheet(untouched, book, {}, declined.services).status, ImportStatus::aborted);
}

// With 51 samples, the user is asked whether to empty the groups of incomplete samples. 'O'
// empties them, while 'N' keeps them and reports keep_groups_ticked. No Stiff numbers are given
// for a set this large.
TEST(WorkbookImport, LargeSetsAskWhetherToKeepTheGroupsOfIncompleteSamples) {
    Rows rows = {{"Nom", "Ca", "Groupe"}};
    for (int i = 1; i <= 51; ++i) rows.push_back({"S" + std::to_string(i), "1", "2"});
    MemoryWorkbook book;
    book.sheet("s", rows);
    for (const char answer : {'O', 'N'}) {
        ImportFixture fixture({answer});
        AnalysisTable table;
        const auto result = import_workbook_sheet(table, book, {}, fixture.services);
        ASSERT_EQ(result.status, ImportStatus::imported);
        EXPECT_EQ(result.keep_groups_ticked, answer == 'N');
        EXPECT_EQ(cell(table, "Groupe", 1), answer == 'N' ? "2" : "");
        EXPECT_EQ(cell(table, "Stiff", 1), "");  // more than 40 samples: not numbered
    }
}

TEST(WorkbookImport, AppendKeepsTheRowsAndGivesTheGroup) {
    MemoryWorkbook book;
    book.sheet("s", {{"Nom", "Ca"}, {"A", "1"}, {"Cations"}, {"B", "2"}});
    ImportFixture fixture;
    AnalysisTable table;
    table.set_analysis_count(1);
    table.set_cell(table.column_of("Nom"), 1, "kept");
    // The last argument, 7, is the group given to appended samples. The earlier row stays first,
    // the note row is passed over, and numbering goes on from it.
    ASSERT_EQ(import_workbook_sheet(table, book, {}, fixture.services, 7).status, ImportStatus::imported);
    EXPECT_EQ(names(table), (std::vector<std::string>{"kept", "A", "B"}));
    // A and B have no full set of majors, so without the keep option the group 7 is emptied again.
    EXPECT_EQ(cell(table, "Groupe", 2), "");  // majors missing: emptied
    EXPECT_EQ(cell(table, "n", 3), "3");
    EXPECT_EQ(cell(table, "Stat", 2), "");
    ImportOptions keep;
    keep.keep_group_when_ion_missing = true;
    // With the keep option, a second append keeps the group, even when it is 0.
    ASSERT_EQ(import_workbook_sheet(table, book, keep, fixture.services, 0).status, ImportStatus::imported);
    EXPECT_EQ(cell(table, "Groupe", 4), "0");
}

TEST(WorkbookImport, TooManySamplesAreRefusedBeforeAnyRowIsWritten) {
    Rows rows = {{"Nom", "Ca"}};
    for (int i = 1; i <= max_analyses + 1; ++i) rows.push_back({"S" + std::to_string(i), "1"});
    MemoryWorkbook book;
    book.sheet("s", rows);
    // One 'O' answer is queued, yet the count is refused before anything reaches the table, and no
    // pass runs.
    ImportFixture fixture({'O'});
    AnalysisTable table;
    EXPECT_EQ(import_workbook_sheet(table, book, {}, fixture.services).status, ImportStatus::refused);
    EXPECT_EQ(table.analysis_count(), 0);
    EXPECT_EQ(fixture.passes, 0);
}

TEST(WorkbookImport, StopRequestLeavesTheTableAsItWas) {
    MemoryWorkbook book;
    book.sheet("s", laboratory_sheet());
    ImportFixture fixture;
    // Stopping at the third progress call aborts the import, and only the kept row remains.
    fixture.progress.abort_after = 3;
    AnalysisTable table;
    table.set_analysis_count(1);
    table.set_cell(table.column_of("Nom"), 1, "kept");
    EXPECT_EQ(import_workbook_sheet(table, book, {}, fixture.services).status, ImportStatus::aborted);
    EXPECT_EQ(names(table), std::vector<std::string>{"kept"});
}

// Ca sits at index 55, which the one dialog reports as column 56 (counted from 1), while the value
// is still imported.
TEST(WorkbookImport, FarColumnIsReported) {
    Rows rows = {{"Nom"}, {"A"}};
    rows[0].resize(60);
    rows[1].resize(60);
    rows[0][55] = "Ca";
    rows[1][55] = "3";
    MemoryWorkbook book;
    book.sheet("s", rows);
    ImportFixture fixture;
    AnalysisTable table;
    ASSERT_EQ(import_workbook_sheet(table, book, {}, fixture.services).status, ImportStatus::imported);
    EXPECT_EQ(cell(table, "Ca", 1), "3");
    ASSERT_EQ(fixture.dialogs.messages.size(), 1u);
    EXPECT_NE(fixture.dialogs.messages[0].find(" 56 "), std::string::npos);
}

}  // namespace
}  // namespace quelvane
