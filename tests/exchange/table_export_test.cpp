/*
 * These tests check how export_table_text turns an AnalysisTable into tab-separated lines for a
 * spreadsheet or for R. ExportSettings choose the content, ion value kind, R layout, unique index,
 * decimal separator and missing-value text. The Export fixture holds two analyses and a group
 * legend. Its at helper finds a value by looking up the heading in the first output line and then
 * the same position in another line, so most checks also test that columns stay aligned. The last
 * tests cover the exchange file's folder fallback, its shortened caption, and single-column and
 * clipboard text.
 */
#include "exchange/table_export.h"

#include <gtest/gtest.h>

#include "chemistry/species_table.h"
#include "table_rows.h"
#include "temp_dir.h"
#include "workspace/groups.h"
#include "workspace/message_catalogue.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

// Splits on every tab and keeps empty fields. For example, "1\t\t2" gives {"1", "", "2"}, "a\t"
// gives {"a", ""}, and a line without a tab gives one element.
std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) return parts;
        start = tab + 1;
    }
}

// C14calc, age3H, IsCalcite and the Ryznar column hold several parts per cell. Each part becomes
// its own export column, such as "age3H exp" or "R-tendance".
const std::vector<std::string> headings = {"n",   "Nom",     "Libellé", "Date",        "Groupe", "TDS",   "pH",
                                           "Ca",  "Mg",      "SiO2",    "C14calc",     "age3H",  "Débit", "IsCalcite"};

// Two analyses: the first computed (ion fields, Ryznar and tritium ages), the second with gaps.
struct Export : testing::Test {
    // The first analysis's Ca cell has five "|" parts, and value kinds 1, 2, 3 and 5 select parts
    // 1, 2, 3 and 5. Its Mg is "<0.5". The second analysis has "na" for pH, a lower-case duplicate
    // name and many blanks.
    AnalysisTable table = table_of(headings, {{"1", "St. Jean", "l'Aven", "1/2/2020", "1", "350.5", "7.5",
                                               "40.08 | 2 | 0.8 | 0.5 | 1", "<0.5", "12 | 0.2", "", "12.3 \t 15.1",
                                               "", "0.16 | 1.44"},
                                              {"2", "st. jean", "", "", "", "", "na", "", "24.305", "", "", "", "3", ""}});
    Grid groups = make_group_table();
    SpeciesTable species;

    Export() {
        // The four Ryznar parts are padded with spaces and tabs; the exports show them trimmed.
        table.set_cell(table.column_of(ryznar_heading()), 1, "7.03  \tLégèrement corrosive  \t  0.16  \teau incrustante");
        set_group_legend(groups, 1, "Sources karstiques");
    }
    ExportText run(ExportSettings settings, ExportTarget target) const {
        return export_table_text(table, groups, species, settings, target);
    }
    // The cell under a heading, in a line of an export whose first line holds the headings.
    static std::string at(const ExportText& text, std::string_view heading, int row, int shift = 0) {
        const auto names = cells(text.lines.front());
        const auto found = std::find(names.begin(), names.end(), heading);
        if (found == names.end()) return "<no " + std::string(heading) + ">";
        const auto values = cells(text.lines[static_cast<std::size_t>(row)]);
        const auto i = static_cast<std::size_t>(found - names.begin() + shift);
        return i < values.size() ? values[i] : "<short line>";
    }
};

TEST_F(Export, WholeTableForSpreadsheetsTurnsSeparatorsOnlyInNumbersAndKeepsColumnsInPlace) {
    ExportSettings s;
    s.content = ExportContent::whole_table;
    s.decimal_separator = ',';
    // With decimal_separator ',' only numbers change: the name "St. Jean" and the date keep their
    // points and slashes.
    const ExportText text = run(s, ExportTarget::spreadsheet);
    ASSERT_EQ(text.lines.size(), 3u);
    const auto width = cells(text.lines[0]).size();
    for (const auto& line : text.lines) EXPECT_EQ(cells(line).size(), width) << line;
    EXPECT_EQ(at(text, "pH", 1), "7,5");
    EXPECT_EQ(at(text, "Nom", 1), "St. Jean");
    EXPECT_EQ(at(text, "Date", 1), "1/2/2020");
    EXPECT_EQ(at(text, "Ca[mg/L]", 1), "40,08");
    EXPECT_EQ(at(text, "IsCalcite", 1), "0,16");
    EXPECT_EQ(at(text, "R-tendance", 1), "Légèrement corrosive");
    EXPECT_EQ(at(text, "age3H exp", 1), "15,1");
    // The empty computed cells still fill all their parts: "Débit" stays under its heading.
    EXPECT_EQ(at(text, "Débit", 2), "3");
    EXPECT_EQ(at(text, "L-tendance", 2), "");
    EXPECT_EQ(at(text, "C14calc", 2), "");  // an empty cell gives nothing, never a marker text
}

// The R export uses "NA" for missing values, and at the end every line is checked to have as many
// cells as the heading line.
TEST_F(Export, ForRNumbersKeepThePointAndMissingValuesAreNamed) {
    ExportSettings s;
    s.content = ExportContent::whole_table;
    const ExportText text = run(s, ExportTarget::r);
    const struct {
        const char* heading;
        int row;
        const char* value;
    } cases[] = {
        {"pH", 1, "7.5"},          {"pH", 2, "NA"},  // "na" is the missing-value text in any case
        {"TDS", 2, "NA"},          {"Ca[mg/L]", 2, "NA"},
        {"Mg[mg/L]", 1, "0.5"},    // "<" would be R syntax
        {"Libellé", 1, "l Aven"},  // and so would the apostrophe
        {"Libellé", 2, ""},        // columns before "TDS" keep their blanks
        {"C14calc", 2, ""},        {"Ryznar", 2, ""},  // written as they are
        {"Ryznar", 1, "7.03"},     {"R-tendance", 1, "Légèrement corrosive"},
        {"age3H", 2, "NA"},        {"age3H exp", 2, "NA"},
        {"Débit", 1, "NA"},        {"Débit", 2, "3"},
    };
    for (const auto& c : cases) EXPECT_EQ(at(text, c.heading, c.row), c.value) << c.heading << " " << c.row;
    const auto width = cells(text.lines[0]).size();
    for (const auto& line : text.lines) EXPECT_EQ(cells(line).size(), width);
}

// Kind 7 is computed as mg/L divided by the ion's molar mass and written with five decimals:
// 40.08/40.08 = 1.00000, 0.5/24.305 ≈ 0.02057, and 24.305/24.305 = 1.00000. For kind 2 the second
// analysis's Ca stays blank, so that branch checks silica instead.
TEST_F(Export, IonValueKindsGiveTheirFieldUnitAndExtraColumn) {
    struct Case {
        int kind;
        const char* heading;
        const char* first;
        const char* second;
    } cases[] = {
        {2, "Ca[meq/L]", "2", ""},
        {3, "Ca[coef_activité]", "0.8", "NA"},
        {5, "Ca[F.C.]", "1", "NA"},
        {7, "Ca[mmol/L]", "1.00000", "NA"},  // 40.08 / 40.08
        {7, "Mg[mmol/L]", "0.02057", "1.00000"},  // "<0.5" reads 0.5, as in mg/L
    };
    for (const auto& c : cases) {
        ExportSettings s;
        s.content = ExportContent::marked_columns;
        s.marked = {table.column_of("Nom"), table.column_of("Ca"), table.column_of("Mg"), table.column_of("SiO2")};
        s.value_kind = c.kind;
        const ExportText text = run(s, ExportTarget::r);
        SCOPED_TRACE(c.heading);
        EXPECT_EQ(at(text, c.heading, 1), c.first);
        if (c.kind == 2) EXPECT_EQ(at(text, "SiO2[mmol/L]", 1), "0.2");  // silica has no charge
        else EXPECT_EQ(at(text, c.heading, 2), c.second);
    }
    ExportSettings both;
    both.content = ExportContent::marked_columns;
    both.marked = {table.column_of("Ca")};
    // value_mg_and_meq writes two columns per ion; the blank second analysis gives a lone tab.
    both.value_kind = value_mg_and_meq;
    EXPECT_EQ(run(both, ExportTarget::spreadsheet).lines,
              (std::vector<std::string>{"Ca[mg/L]\tCa[meq/L]", "40.08\t2", "\t"}));
}

// In format A the index is written without a heading, so the heading line shows only pH; the
// marked n and Date columns do not appear. The index joins the parts named by UniqueIndex with
// linking, and an apostrophe becomes a space, as in "l Aven".
TEST_F(Export, FormatAWritesTheUniqueIndexFirstWithoutHeadingAndCountsDuplicates) {
    ExportSettings s;
    s.content = ExportContent::marked_columns;
    s.r_format = RFormat::a;
    s.marked = {table.column_of("n"), table.column_of("Date"), table.column_of("pH"), table.column_of("Nom")};
    const ExportText by_name = run(s, ExportTarget::r);
    // "St. Jean" and "st. jean" are the same index without regard to case.
    EXPECT_EQ(by_name.duplicates, 1);
    EXPECT_EQ(by_name.lines, (std::vector<std::string>{"pH", "St. Jean\t7.5", "st. jean\tNA"}));

    s.unique_index = UniqueIndex::nom_n;
    s.linking = "#";
    const ExportText by_name_and_number = run(s, ExportTarget::r);
    EXPECT_EQ(by_name_and_number.duplicates, 0);
    EXPECT_EQ(by_name_and_number.lines[1], "St. Jean#1\t7.5");

    const std::pair<UniqueIndex, const char*> indexes[] = {
        {UniqueIndex::nom_date, "St. Jean#1/2/2020"}, {UniqueIndex::nom_libelle, "St. Jean#l Aven"},
        {UniqueIndex::n_nom, "1#St. Jean"},           {UniqueIndex::n, "1"},
        {UniqueIndex::libelle, "l Aven"},
    };
    for (const auto& [index, expected] : indexes) {
        s.unique_index = index;
        EXPECT_EQ(cells(run(s, ExportTarget::r).lines[1])[0], expected);
    }
    // For spreadsheets the layout is the plain one.
    EXPECT_EQ(run(s, ExportTarget::spreadsheet).lines[0], "n\tNom\tDate\tpH");
}

// The first call swaps n for Nom and returns true. The second call has nothing to change and
// returns false.
TEST_F(Export, FormatANeedsNomMarkedAndTheOtherIdentitiesUnmarked) {
    std::vector<int> marked{table.column_of("n"), table.column_of("pH")};
    EXPECT_TRUE(force_index_marks(table, marked));
    EXPECT_EQ(marked, (std::vector<int>{table.column_of("Nom"), table.column_of("pH")}));
    EXPECT_FALSE(force_index_marks(table, marked));
}

TEST_F(Export, SelectionContentsGiveTheRectangleWithOrWithoutNameAndHeadings) {
    ExportSettings s;
    // The selection is {first column, last column, first row, last row}. Mg has no second part in
    // either analysis, so kind 2 leaves it blank.
    s.selection = {table.column_of("Ca"), table.column_of("Mg"), 1, 2};
    s.value_kind = 2;
    EXPECT_EQ(run(s, ExportTarget::spreadsheet).lines, (std::vector<std::string>{"2\t", "\t"}));
    // For R a blank outside the ion block is the missing-value text; the ion block keeps its blank.
    s.value_kind = 1;
    EXPECT_EQ(run(s, ExportTarget::r).lines, (std::vector<std::string>{"40.08\t0.5", "\t24.305"}));
    // Rows 2 to 5 give only one line, because the table has two analyses. Date and Groupe are both
    // blank there, so both take the missing text.
    s.selection = {table.column_of("Date"), table.column_of("Groupe"), 2, 5};
    s.missing_text = "manque";
    EXPECT_EQ(run(s, ExportTarget::r).lines, (std::vector<std::string>{"manque\tmanque"}));

    s.content = ExportContent::selection_with_name;
    s.selection = {table.column_of("Ca"), table.column_of("Ca"), 1, 1};
    s.value_kind = value_mg_and_meq;
    EXPECT_EQ(run(s, ExportTarget::spreadsheet).lines,
              (std::vector<std::string>{"n\tNom\tCa[mg/L]\tCa[meq/L]", "1\tSt. Jean\t40.08\t2"}));
}

// IsCalcite's second part is 1.44. For R, the second analysis's blank IsCalcite becomes NA, while
// its blank group stays blank even with legends on.
TEST_F(Export, GridContentsFollowTheHeadingAndLegendChoices) {
    ExportSettings s;
    s.content = ExportContent::marked_columns;
    s.marked = {table.column_of("Groupe"), table.column_of("IsCalcite")};
    s.value_kind = 2;  // other columns give their second field when they have one
    s.without_headings = true;
    EXPECT_EQ(run(s, ExportTarget::spreadsheet).lines, (std::vector<std::string>{"1\t1.44", "\t"}));
    s.group_legends = true;
    s.without_headings = false;
    EXPECT_EQ(run(s, ExportTarget::r).lines,
              (std::vector<std::string>{"Groupe\tIsCalcite", "Sources karstiques\t1.44", "\tNA"}));

    s.content = ExportContent::main_columns;
    const auto main = cells(run(s, ExportTarget::spreadsheet).lines[0]);
    EXPECT_EQ(std::vector<std::string>(main.begin(), main.begin() + 3), (std::vector<std::string>{"n", "Nom", "Libellé"}));
    EXPECT_NE(std::find(main.begin(), main.end(), "Débit"), main.end());
    EXPECT_NE(std::find(main.begin(), main.end(), "pCO2 éq.[atm]"), main.end());
    EXPECT_EQ(std::find(main.begin(), main.end(), "Stat"), main.end());
}

// The balance layout always has 23 columns. A column the layout cannot fill is named "problème
// <TOC>" in both the heading and the data line. Without headings, the first line is already the
// first analysis.
TEST_F(Export, BalanceTemplateHasItsColumnsAndNamesAMissingIon) {
    table.set_cell(table.column_of("TOC"), 0, "COT");
    ExportSettings s;
    s.content = ExportContent::balance_with_headings;
    const ExportText text = run(s, ExportTarget::spreadsheet);
    const auto names = cells(text.lines[0]);
    ASSERT_EQ(names.size(), 23u);
    EXPECT_EQ(names[0], "Nom");
    EXPECT_EQ(names[7], "c25Lab");
    EXPECT_EQ(names[8], "HCO3[mg/L]");
    EXPECT_EQ(names[20], "Ca[mg/L]");
    EXPECT_EQ(names[21], "problème <TOC>");
    EXPECT_EQ(cells(text.lines[1])[21], "problème <TOC>");
    EXPECT_EQ(cells(text.lines[1])[20], "40.08");
    s.content = ExportContent::balance_without_headings;
    EXPECT_EQ(cells(run(s, ExportTarget::spreadsheet).lines[0])[0], "St. Jean");
}

// The first folder does not exist, so the file is written as presse_papier.txt in the second
// folder, with two messages saying why. When both folders are missing nothing is written, and
// three messages result.
TEST(ExchangeFile, FallsBackToTheApplicationFolderSayingWhy) {
    TempDir dir;
    MessageCatalogue french;
    french.load_language(std::filesystem::path(QUELVANE_SOURCE_DIR) / "lang/Quelvane_lng.fr.txt", nullptr);
    const auto written = write_exchange_file(dir / "absent", dir.path(), {"a\tb", "1\t2"}, french);
    EXPECT_TRUE(written.written);
    EXPECT_EQ(written.path, dir / "presse_papier.txt");
    ASSERT_EQ(written.messages.size(), 2u);
    EXPECT_EQ(written.messages[0].rfind("impossible d'ouvrir <", 0), 0u);
    EXPECT_EQ(written.messages[1], "tentative avec " + (dir / "presse_papier.txt").string());
    EXPECT_EQ(read_text_lines(written.path), (std::vector<std::string>{"a\tb", "1\t2"}));

    const auto nowhere = write_exchange_file(dir / "absent", dir / "absent too", {"x"}, french);
    EXPECT_FALSE(nowhere.written);
    EXPECT_EQ(nowhere.messages.size(), 3u);
}

// A short folder is shown whole. A long one keeps its first three characters, then "...", then its
// last 43 bytes, as substr counts them.
TEST(ExchangeFile, LongFoldersAreShownCut) {
    EXPECT_EQ(exchange_file_caption("/home/eau"), "/home/eau/presse_papier.txt");
    const std::string long_folder = "/home/hydro/" + std::string(30, 'e') + "/campagne-été";
    EXPECT_EQ(exchange_file_caption(long_folder), "/ho..." + long_folder.substr(long_folder.size() - 43) + "/presse_papier.txt");
}

// Cells are trimmed and a blank cell still yields an empty line. clipboard_text ends every line
// with CR LF, the last one included.
TEST(ColumnCopy, GivesTheHeadingAndEveryCellTrimmed) {
    const AnalysisTable table = table_of({"pH"}, {{" 7.5 "}, {""}, {"8"}});
    EXPECT_EQ(column_copy_lines(table, table.column_of("pH")), (std::vector<std::string>{"pH", "7.5", "", "8"}));
    EXPECT_EQ(clipboard_text({"a", "b"}), "a\r\nb\r\n");
}

}  // namespace
}  // namespace quelvane
