/*
 * Tests the text-file importer, which reads tab- or semicolon-separated analysis files into an
 * AnalysisTable. Each test writes raw bytes into a fresh ImportFixture folder, calls
 * import_text_file or declared_text_unit, and checks the table cells, the returned status, the
 * fixture's log, its dialogs and its pass count. Successful imports replace the table's analyses.
 * Refused and aborted imports must leave the table exactly as it was, so several tests start from
 * a one-analysis table whose name cell reads "kept".
 */
#include "exchange/text_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "import_test_support.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/table_text.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

// Binary mode keeps every byte as given: no newline translation, so CR LF endings, a missing final
// line end and raw non-ASCII bytes reach the importer unchanged.
void write_bytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// Looks the column up by heading and trims the padding the importer adds for alignment, so
// expectations can be written without leading spaces.
std::string cell(const AnalysisTable& table, std::string_view heading, int row) {
    return std::string(trim(table.cell(table.column_of(heading), row)));
}

// A table holding one analysis, to see that failed imports leave it alone.
AnalysisTable table_with_one_analysis() {
    AnalysisTable table;
    table.set_analysis_count(1);
    table.set_cell(table.column_of("Nom"), 1, "kept");
    return table;
}

// One title line, a "Lieu" line that becomes the site title, the headings, a line made only of
// tabs that must not count as a sample, and two samples; CO3 is empty in the first one.
const std::string tab_file =
    "Analyses du 12/03/2024\n"
    "Lieu\tVals-les-Bains\n"
    "n\tNom\tDate\tCalcium (mg/L)\tMg\tNa\tK\tHCO3\tCl\tSO4\tCO3\tpH\n"
    "1\tSource 1\t12/03/2024\t12.5\t3.25\t8\t1.5\t250.4\t10\t20\t\t7.2\n"
    "\t\t\t\t\t\t\t\t\t\t\t\n"
    "2\tSource 2\t13/03/2024\t1250.5\t3\t8\t1.5\t25\t10\t20\t2\t8.3\n";

// Runs the same content as a tab file and as a semicolon file with some decimal commas, and
// expects every column of the two tables to match.
TEST(TextImport, TabAndSemicolonFilesGiveTheSameTable) {
    ImportFixture tab_fixture, csv_fixture;
    std::string csv = tab_file;
    for (char& c : csv) {
        if (c == '\t') c = ';';
    }
    // Decimal commas in the semicolon file.
    for (std::size_t at = csv.find("12.5"); at != std::string::npos; at = std::string::npos) csv[at + 2] = ',';
    // Mg 3.25, K 1.5 and pH 7.2 keep their dots, so the semicolon file mixes both decimal marks
    // and still has to give the same numbers.
    csv.replace(csv.find("250.4"), 5, "250,4");
    csv.replace(csv.find("1250.5"), 6, "1250,5");
    write_bytes(tab_fixture.dir / "a.txt", tab_file);
    write_bytes(csv_fixture.dir / "a.csv", csv);

    AnalysisTable from_tab, from_csv;
    const auto tab_result = import_text_file(from_tab, tab_fixture.dir / "a.txt", {}, tab_fixture.services);
    const auto csv_result = import_text_file(from_csv, csv_fixture.dir / "a.csv", {}, csv_fixture.services);
    ASSERT_EQ(tab_result.status, ImportStatus::imported);
    ASSERT_EQ(csv_result.status, ImportStatus::imported);
    // Three data lines follow the headings, but the all-tab line has no name, so 2 analyses are
    // expected.
    EXPECT_EQ(tab_result.analyses, 2);  // the line without a name is no sample
    EXPECT_EQ(tab_result.site_title, "Vals-les-Bains");
    // "Calcium (mg/L)" has to land in the Ca column in both files before the column-by-column
    // comparison below means anything.
    EXPECT_EQ(from_tab.grid().column(from_tab.column_of("Ca")), from_csv.grid().column(from_csv.column_of("Ca")));
    for (int c = 0; c < from_tab.column_count(); ++c) {
        // Row 0 holds the headings, so a failing column is named in the message.
        EXPECT_EQ(from_tab.grid().column(c), from_csv.grid().column(c)) << from_tab.cell(c, 0);
    }

    // Values aligned on their decimal mark at character 4, text columns as they are.
    EXPECT_EQ(from_tab.cell(from_tab.column_of("Ca"), 1), "  12.5");
    EXPECT_EQ(from_tab.cell(from_tab.column_of("Ca"), 2), "1250.5");
    EXPECT_EQ(from_tab.cell(from_tab.column_of("Mg"), 1), "    3.25");
    EXPECT_EQ(from_tab.cell(from_tab.column_of("Na"), 1), "      8");
    EXPECT_EQ(cell(from_tab, "Nom", 2), "Source 2");
    EXPECT_EQ(cell(from_tab, "Date", 1), "12/03/2024");
    EXPECT_EQ(cell(from_tab, "Groupe", 1), "1");  // no Groupe column: group 1
    EXPECT_EQ(cell(from_tab, "n", 2), "2");
    // A successful import raises the fixture's pass count to 1; the refused and aborted cases
    // below expect 0.
    EXPECT_EQ(tab_fixture.passes, 1);
    // HCO3 and CO3 each in their own column.
    EXPECT_EQ(cell(from_tab, "HCO3", 1), "250.4");
    // The empty CO3 field of sample 1 stays empty rather than being filled from HCO3.
    EXPECT_EQ(cell(from_tab, "CO3", 1), "");
    EXPECT_EQ(cell(from_tab, "CO3", 2), "2");
    // The working copies are left in the working folder.
    EXPECT_TRUE(std::filesystem::exists(tab_fixture.dir / "~tmp_tab0.txt"));
    EXPECT_TRUE(std::filesystem::exists(tab_fixture.dir / "~tmp_tab.txt"));
}

// The file declares meq/L while the options ask for mmol/L; the declaration wins. Ca: 2 meq/L /
// charge 2 x 40.08 = 40.08 mg/L. Cl: 1 x 35.453. SiO2 has no charge, so 1 is read as mmol/L and
// gives 60.0843. Ion cells are compared with fixed_text(4, 3, ...) because converted values are
// stored in that fixed layout.
TEST(TextImport, UnitLineConvertsTheIonBlockToMilligrams) {
    ImportFixture fixture;
    write_bytes(fixture.dir / "meq.txt",
                "#unit=meq/L\nNom\tCa\tCl\tSiO2\tpH\tNa\tK\tMg\tHCO3\tSO4\nS1\t2\t1\t1\t7.5\t1\t1\t1\t1\t1\n");
    AnalysisTable table;
    ImportOptions options;
    options.unit = ImportUnit::mmol_per_l;  // the file's own line wins
    ASSERT_EQ(import_text_file(table, fixture.dir / "meq.txt", options, fixture.services).status,
              ImportStatus::imported);
    EXPECT_EQ(table.cell(table.column_of("Ca"), 1), fixed_text(4, 3, 2.0 / 2 * 40.08));
    EXPECT_EQ(table.cell(table.column_of("Cl"), 1), fixed_text(4, 3, 35.453));
    EXPECT_EQ(table.cell(table.column_of("SiO2"), 1), fixed_text(4, 3, 60.0843));  // neutral: as mmol/L
    EXPECT_EQ(cell(table, "pH", 1), "7.5");  // outside the ion block
    // The conversion is announced in exactly one dialog, which names the unit in square brackets.
    ASSERT_EQ(fixture.dialogs.messages.size(), 1u);
    EXPECT_NE(fixture.dialogs.messages[0].find("[meq/L]"), std::string::npos);
}

// declared_text_unit only looks at lines above the headings, ignores leading blanks and trailing
// semicolons, and gives nullopt for an unknown unit, for no line and for a file that cannot be
// opened.
TEST(TextImport, DeclaredUnitIsReadFromAboveTheHeadingsOnly) {
    struct Case {
        const char* what;
        std::string content;
        std::optional<ImportUnit> unit;
    };
    const Case cases[] = {
        {"meq line", "#unit=meq/L\nNom\tCa\nS1\t2\n", ImportUnit::meq_per_l},
        {"semicolons and blanks", "  #unit= mmol/L ;;\nNom;Ca\nS1;2\n", ImportUnit::mmol_per_l},
        {"mg line", "titre\n#unit=mg/L\nNom\tCa\n", ImportUnit::mg_per_l},
        {"no line", "Nom\tCa\nS1\t2\n", std::nullopt},
        {"unknown unit", "#unit=ppm\nNom\tCa\n", std::nullopt},
        {"below the headings", "Nom\tCa\n#unit=meq/L\n", std::nullopt},
    };
    ImportFixture fixture;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes(fixture.dir / "unit.txt", c.content);
        // The same file is rewritten for each case, so every check reads only that case's content.
        EXPECT_EQ(declared_text_unit(fixture.dir / "unit.txt"), c.unit);
    }
    EXPECT_EQ(declared_text_unit(fixture.dir / "missing.txt"), std::nullopt);
}

// No SO4 column, so both samples lack a major ion. Without keep_group_when_ion_missing, each
// sample logs one problem (2 in all) and loses its group. With it, the group "4" stays and nothing
// is logged.
TEST(TextImport, MissingMajorIonIsLoggedAndEmptiesTheGroupUnlessKept) {
    const std::string text = "Nom\tGroupe\tCa\tMg\tNa\tK\tHCO3\tCl\nS1\t4\t1\t1\t1\t1\t1\t1\nS2\t5\t1\t1\t1\t1\t1\t1\n";
    for (const bool keep : {false, true}) {
        ImportFixture fixture;
        write_bytes(fixture.dir / "a.txt", text);
        AnalysisTable table;
        ImportOptions options;
        options.keep_group_when_ion_missing = keep;
        ASSERT_EQ(import_text_file(table, fixture.dir / "a.txt", options, fixture.services).status,
                  ImportStatus::imported);
        EXPECT_EQ(cell(table, "Groupe", 1), keep ? "4" : "");
        EXPECT_EQ(fixture.services.log.problem_count(), keep ? 0 : 2);  // SO4 missing in both rows
        if (!keep) {
            EXPECT_NE(fixture.services.log.lines().back().find(" 3 : SO4 = "), std::string::npos)
                << fixture.services.log.lines().back();
        }
    }
}

// A heading must match a whole field, not its ending. The "n" column is still filled with the
// running number, 1 for the first sample.
TEST(TextImport, HeadingsMatchWholeFieldsOnly) {
    ImportFixture fixture;
    // "Sample identification" ends with N and "SILICA" with CA: neither is "n" or "Ca"; "Li+"
    // loses its sign in the heading line and is still found.
    write_bytes(fixture.dir / "a.txt", "Sample identification\tSILICA\tLi+\tCa\nS1\t12\t0.5\t40\n");
    AnalysisTable table;
    ASSERT_EQ(import_text_file(table, fixture.dir / "a.txt", {}, fixture.services).status, ImportStatus::imported);
    EXPECT_EQ(cell(table, "Nom", 1), "S1");
    EXPECT_EQ(cell(table, "n", 1), "1");
    EXPECT_EQ(cell(table, "Ca", 1), "40");
    EXPECT_EQ(cell(table, "Li+", 1), "0.5");
}

// "<0,5" becomes "<0.5", and to_number reads 0.5 through the mark. In "1.234,5" the comma is the
// decimal mark, so the dot is taken as a thousands mark: 1234.5. "n.d." is not a number and is
// stored as a single space.
TEST(TextImport, DetectionLimitsAndThousandsMarksAreRead) {
    ImportFixture fixture;
    write_bytes(fixture.dir / "a.csv", "Nom;Ca;Mg;Na;K\nS1;<0,5;1.234,5;1 000;n.d.\n");
    AnalysisTable table;
    ASSERT_EQ(import_text_file(table, fixture.dir / "a.csv", {}, fixture.services).status, ImportStatus::imported);
    EXPECT_EQ(cell(table, "Ca", 1), "<0.5");
    EXPECT_DOUBLE_EQ(to_number(table.cell(table.column_of("Ca"), 1)), 0.5);
    EXPECT_EQ(cell(table, "Mg", 1), "1234.5");
    // Compared untrimmed, since trimming would hide the single space.
    EXPECT_EQ(table.cell(table.column_of("K"), 1), " ");  // not a number
}

// The byte order mark must not become part of the first heading, or "Nom" would not be found and
// the import would fail.
TEST(TextImport, Utf8WithByteOrderMarkAndMisreadAccents) {
    ImportFixture fixture;
    write_bytes(fixture.dir / "bom.txt", "\xEF\xBB\xBFNom\tConductivit\xC3\xA9\tHydrog\xC3\xA9nocarbonates (mg/L)\n"
                                         "\xC3\x89tang\t1\t305\n");
    AnalysisTable table;
    ASSERT_EQ(import_text_file(table, fixture.dir / "bom.txt", {}, fixture.services).status, ImportStatus::imported);
    EXPECT_EQ(cell(table, "Nom", 1), "Étang");
    EXPECT_EQ(cell(table, "HCO3", 1), "305");

    // The same heading written in UTF-8 and read back as Windows-1252 is repaired.
    write_bytes(fixture.dir / "mixed.txt",
                "Nom\tHydrog\xC3\xA9nocarbonates (mg/L)\n\xE9tang\t305\n");  // the name is Windows-1252
    AnalysisTable mixed;
    ASSERT_EQ(import_text_file(mixed, fixture.dir / "mixed.txt", {}, fixture.services).status,
              ImportStatus::imported);
    EXPECT_EQ(cell(mixed, "HCO3", 1), "305");
    EXPECT_EQ(cell(mixed, "Nom", 1), "étang");
}

// The same values under headings with charge signs, parenthesised or bracketed units, upper or
// lower case and a quoted field in the semicolon version.
TEST(TextImport, HeadingsWithASignOrABracketedUnitReachTheirColumns) {
    // The same analysis under the table's own headings, written as laboratories write them.
    const std::string values = "S1\t0.12\t0.34\t1.5\t0.2\t0.05\t12\t450\n";
    const std::pair<const char*, std::string> cases[] = {
        {"own.txt", "Nom\tFe(II)\tFe(III)\tHS-\tS2-\tLi+\tH4SiO4\tc25°C\n" + values},
        {"units.txt", "Nom\tFe(II) (mg/L)\tFe(III) [mg/L]\tHS- (mg/L)\tS2- (mg/L)\tLi+ (mg/L)\tH4SiO4 (mg/L)\tc25°C (µS/cm)\n" +
                          values},
        {"upper.csv", "Nom;FE(II);\"fe(iii)\";HS- (MG/L);S2-;LI+;h4sio4;C25°C\n" + values},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        ImportFixture fixture;
        std::string bytes = text;
        // Only the .csv case is made semicolon-separated; the others stay tab-separated.
        if (std::string_view(name).ends_with(".csv")) std::replace(bytes.begin(), bytes.end(), '\t', ';');
        write_bytes(fixture.dir / name, bytes);
        AnalysisTable table;
        ImportOptions options;
        // The majors are absent here; keeping groups avoids logging them, so any dialog would come
        // from heading matching.
        options.keep_group_when_ion_missing = true;
        ASSERT_EQ(import_text_file(table, fixture.dir / name, options, fixture.services).status, ImportStatus::imported);
        EXPECT_EQ(cell(table, "Fe(II)", 1), "0.12");
        EXPECT_EQ(cell(table, "Fe(III)", 1), "0.34");
        EXPECT_EQ(cell(table, "HS-", 1), "1.5");
        EXPECT_EQ(cell(table, "S2-", 1), "0.2");
        EXPECT_EQ(cell(table, "Li+", 1), "0.05");
        EXPECT_EQ(cell(table, "H4SiO4", 1), "12");
        EXPECT_EQ(cell(table, "c25°C", 1), "450");
        // The streamed front() is only evaluated when the check fails, which means the vector is
        // not empty.
        EXPECT_TRUE(fixture.dialogs.messages.empty()) << fixture.dialogs.messages.front();
    }
}

TEST(TextImport, BelowDetectionLimitKeepsItsMarkThroughUnitConversion) {
    struct Case {
        ImportUnit unit;
        const char *potassium, *calcium;  // of "<0.05" K and "<0.1" Ca
    };
    const Case cases[] = {
        {ImportUnit::mg_per_l, "<0.05", "<0.1"},
        {ImportUnit::meq_per_l, "<1.955", "<2.004"},   // 0.05 x 39.0983; 0.1 / 2 x 40.08
        {ImportUnit::mmol_per_l, "<1.955", "<4.008"},  // 0.1 x 40.08
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.potassium);
        ImportFixture fixture;
        write_bytes(fixture.dir / "a.txt", "Nom\tK\tCa\tNa\nS1\t<0.05\t<0.1\t1\n");
        AnalysisTable table;
        ImportOptions options;
        options.unit = c.unit;
        ASSERT_EQ(import_text_file(table, fixture.dir / "a.txt", options, fixture.services).status, ImportStatus::imported);
        EXPECT_EQ(cell(table, "K", 1), c.potassium);
        EXPECT_EQ(cell(table, "Ca", 1), c.calcium);
        // Na "1" has no mark, and the conversion must not give it one.
        EXPECT_NE(cell(table, "Na", 1).front(), '<');  // a measured value stays measured
    }
}

// In a text file, a millisiemens unit in the heading is not converted. The value stays 0.452, one
// problem is logged, and the same note (message 1133 plus the heading in angle brackets) is the
// only dialog.
TEST(TextImport, ConductivityHeadingInMillisiemensIsKeptAsMicrosiemensWithANote) {
    ImportFixture fixture;
    write_bytes(fixture.dir / "a.txt", "Nom\tc25°C (mS/cm)\tc25Lab\nS1\t0.452\t460\n");
    AnalysisTable table;
    ImportOptions options;
    options.keep_group_when_ion_missing = true;
    ASSERT_EQ(import_text_file(table, fixture.dir / "a.txt", options, fixture.services).status, ImportStatus::imported);
    EXPECT_EQ(cell(table, "c25°C", 1), "0.452");  // kept as it stands
    ASSERT_EQ(fixture.services.log.problem_count(), 1);
    const std::string note = fixture.messages.message(1133) + " <c25°C (mS/cm)>";
    EXPECT_EQ(fixture.services.log.lines().back(), note);
    EXPECT_EQ(fixture.dialogs.messages, std::vector<std::string>{note});
}

// A table written by this system: multi-field ion cells, a tritium age of two parts before "eH",
// the Ryznar/Langelier cell of four parts before the extra columns.
TEST(TextImport, OwnTableTextGivesBackItsAnalyses) {
    // The written table has an extra column so that the round trip also covers columns beyond the
    // standard ones.
    AnalysisTable written({"Turbidité (NTU)"});
    written.initialise_columns();
    written.set_analysis_count(2);
    const auto set = [&](std::string_view heading, int row, std::string text) {
        written.set_cell(written.column_of(heading), row, std::move(text));
    };
    // Ion cells hold several "|"-separated parts; only the first part is the measured value the
    // import should give back.
    for (int row = 1; row <= 2; ++row) {
        set("n", row, std::to_string(row));
        set("Nom", row, "Source " + std::to_string(row));
        set("Groupe", row, std::to_string(row + 2));
        set("Ca", row, "98                 | 4.89020  | 0.67908  | 1.66040");
        set("Mg", row, "6.5               | 0.53487  | 0.68305  | 0.18267");
        set("Na", row, "4.8  | 0.20879");
        set("K", row, "1.1  | 0.02813");
        set("HCO3", row, "305 | 4.99");
        set("Cl", row, "8.5 | 0.24");
        set("SO4", row, "12 | 0.25");
        set("Fe(II)", row, "                     | 0.00000  | 0.86723  | 0.00000");
        set("3H", row, "6.5");
        set("eH", row, "  462.1");
        set("TAC", row, "5.1");
        set("Turbidité (NTU)", row, "0.8");
    }
    set("age3H", 1, "  12.3\t  15.1");  // a filled age: two parts
    set(ryznar_heading(), 1, "  7.03  \tLégèrement corrosive  \t  0.16  \teau incrustante");

    for (const char* name : {"table.txt", "table.csv"}) {
        SCOPED_TRACE(name);
        ImportFixture fixture;
        auto lines = table_text_lines(written);
        // The .csv run swaps every tab, including the ones inside the age and Ryznar cells, for
        // semicolons.
        if (std::string_view(name).ends_with(".csv"))
            for (auto& line : lines) std::replace(line.begin(), line.end(), '\t', ';');
        ASSERT_TRUE(write_text_lines(fixture.dir / name, lines));
        AnalysisTable table({"Turbidité (NTU)"});
        // Lets the import add a column for any heading the table lacks, so the column counts can
        // be compared afterwards.
        table.set_create_missing_columns(true);
        ASSERT_EQ(import_text_file(table, fixture.dir / name, {}, fixture.services).status, ImportStatus::imported);
        ASSERT_EQ(table.analysis_count(), 2);
        for (int row = 1; row <= 2; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(cell(table, "Groupe", row), std::to_string(row + 2));
            EXPECT_EQ(cell(table, "Ca", row), "98");
            EXPECT_EQ(cell(table, "Mg", row), "6.5");
            EXPECT_EQ(cell(table, "SO4", row), "12");
            // Fe(II) has an empty first part, so nothing is imported for it.
            EXPECT_EQ(cell(table, "Fe(II)", row), "");
            EXPECT_EQ(cell(table, "eH", row), "462.1");
            EXPECT_EQ(cell(table, "TAC", row), "5.1");
            EXPECT_EQ(cell(table, "Turbidité (NTU)", row), "0.8");
        }
        EXPECT_EQ(fixture.services.log.problem_count(), 0) << fixture.services.log.lines().back();
        // Headings of computed columns are not taken for the older short ones.
        EXPECT_EQ(table.column_of("Cations"), -1);
        EXPECT_EQ(table.column_count(), written.column_count());
    }
}

struct BadFile {
    std::string name, bytes;
    bool opens_editor;
};

// Each bad file is refused with a non-empty message and exactly one dialog, and the one-analysis
// table is unchanged. opens_editor cases expect two opened files, the others none.
TEST(TextImport, BadFilesLeaveTheTableAsItWas) {
    static const char elf[] = "\x7F" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0\xFF\xFE\xFD\n\x89PNG\r\n\x1A\n";
    // The array is built from a literal with embedded zero bytes, so its length comes from sizeof,
    // less the final terminator, rather than from strlen.
    const std::string binary(elf, sizeof elf - 1);
    const std::vector<BadFile> cases = {
        {"no heading.txt", "Ca\tMg\n1\t2\n", true},
        {"heading without tab.txt", "Nom\nS1\n", false},
        {"binary.txt", binary, true},
        {"empty.txt", "", true},
        {"no sample.txt", "Nom\tCa\n\t1\n", false},
    };
    for (const auto& c : cases) {
        ImportFixture fixture;
        write_bytes(fixture.dir / c.name, c.bytes);
        auto table = table_with_one_analysis();
        const auto result = import_text_file(table, fixture.dir / c.name, {}, fixture.services);
        EXPECT_EQ(result.status, ImportStatus::refused) << c.name;
        EXPECT_FALSE(result.message.empty()) << c.name;
        EXPECT_EQ(fixture.dialogs.messages.size(), 1u) << c.name;
        EXPECT_EQ(table.analysis_count(), 1) << c.name;
        EXPECT_EQ(cell(table, "Nom", 1), "kept") << c.name;
        EXPECT_EQ(fixture.passes, 0) << c.name;
        EXPECT_EQ(fixture.processes.opened_files().size(), c.opens_editor ? 2u : 0u) << c.name;
    }

    ImportFixture fixture;
    auto table = table_with_one_analysis();
    // A file that does not exist is refused too, and the table still holds its analysis.
    EXPECT_EQ(import_text_file(table, fixture.dir / "missing.txt", {}, fixture.services).status, ImportStatus::refused);
    EXPECT_EQ(cell(table, "Nom", 1), "kept");
}

// max_analyses + 1 samples are refused with message 673 before the kept row is touched; exactly
// max_analyses are imported.
TEST(TextImport, MoreThanTheTableHoldsIsRefusedBeforeAnyRowIsWritten) {
    ImportFixture fixture;
    std::string text = "Nom\tCa\n";
    for (int i = 1; i <= max_analyses + 1; ++i) text += "S" + std::to_string(i) + "\t1\n";
    write_bytes(fixture.dir / "big.txt", text);
    auto table = table_with_one_analysis();
    const auto result = import_text_file(table, fixture.dir / "big.txt", {}, fixture.services);
    EXPECT_EQ(result.status, ImportStatus::refused);
    EXPECT_NE(result.message.find(fixture.messages.message(673)), std::string::npos);
    EXPECT_EQ(cell(table, "Nom", 1), "kept");

    // Exactly the limit is taken.
    text = "Nom\tCa\n";
    for (int i = 1; i <= max_analyses; ++i) text += "S" + std::to_string(i) + "\t1\n";
    write_bytes(fixture.dir / "full.txt", text);
    // The table held one analysis before this import and holds max_analyses after it, so the text
    // import replaces the earlier analyses rather than appending to them.
    EXPECT_EQ(import_text_file(table, fixture.dir / "full.txt", {}, fixture.services).status, ImportStatus::imported);
    EXPECT_EQ(table.analysis_count(), max_analyses);
}

TEST(TextImport, ALastLineCutInTheMiddleIsLeftOutAndNamed) {
    struct Case {
        std::string name, text;
        int analyses;
        std::string last_complete;  // empty: nothing to report
    };
    const std::vector<Case> cases = {
        {"cut.txt", "Nom\tCa\tMg\r\nSource\t1\t2\r\nPuits\t3\t4\r\nCaptag", 2, "3 <Puits>"},
        {"cut.csv", "Nom;Ca;Mg\nSource;1;2\nCaptage;5", 1, "2 <Source>"},
        // Without its line end but with every field, a last line is taken: some programs omit it.
        {"whole.txt", "Nom\tCa\tMg\nSource\t1\t2\nPuits\t3\t4", 2, ""},
        {"ended.txt", "Nom\tCa\tMg\nSource\t1\t2\nCaptag\n", 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImportFixture fixture;
        write_bytes(fixture.dir / c.name, c.text);
        AnalysisTable table;
        const auto result = import_text_file(table, fixture.dir / c.name, {}, fixture.services);
        ASSERT_EQ(result.status, ImportStatus::imported);
        EXPECT_EQ(table.analysis_count(), c.analyses);
        if (c.last_complete.empty()) {
            EXPECT_TRUE(result.incomplete.empty()) << result.incomplete;
            continue;
        }
        EXPECT_NE(result.incomplete.find(c.name), std::string::npos) << result.incomplete;
        EXPECT_NE(result.incomplete.find(fixture.messages.message(1141) + " " + c.last_complete), std::string::npos)
            << result.incomplete;
        EXPECT_EQ(fixture.dialogs.messages.back(), result.incomplete);
    }
}

// abort_after = 1 makes the progress stub ask to stop, and the import returns aborted with the
// kept row intact and no pass run.
TEST(TextImport, StopRequestBetweenRowsLeavesTheTableAsItWas) {
    ImportFixture fixture;
    fixture.progress.abort_after = 1;
    write_bytes(fixture.dir / "a.txt", tab_file);
    auto table = table_with_one_analysis();
    EXPECT_EQ(import_text_file(table, fixture.dir / "a.txt", {}, fixture.services).status, ImportStatus::aborted);
    EXPECT_EQ(cell(table, "Nom", 1), "kept");
    EXPECT_EQ(fixture.passes, 0);
}

// The correspondence entry is given in capitals and still matches "Silice dissoute", sending it to
// SiO2. "Bore" is read because the table was built with it as an extra column.
TEST(TextImport, CorrespondenceFileAndExtraColumnsAreUsed) {
    ImportFixture fixture;
    fixture.services.correspondence = Correspondence({"SiO2,SILICE DISSOUTE"});
    write_bytes(fixture.dir / "a.txt", "Nom\tSilice dissoute\tBore\nS1\t12\t0.3\n");
    AnalysisTable table({"Bore"});
    ASSERT_EQ(import_text_file(table, fixture.dir / "a.txt", {}, fixture.services).status, ImportStatus::imported);
    EXPECT_EQ(cell(table, "SiO2", 1), "12");
    EXPECT_EQ(cell(table, "Bore", 1), "0.3");
}

}  // namespace
}  // namespace quelvane
