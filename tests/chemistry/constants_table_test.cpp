/*
 * Checks ConstantsTable, a 13-column grid whose row 0 holds the headings and whose default rows 1
 * to 3 hold the carbonate constants K0 to K2; each row's log K at a temperature follows the
 * constant, van 't Hoff or analytic rule, chosen by which of its cells are blank.
 * add_fallback_rows appends the built-in mineral and silica rows, and charger fills the table from
 * a saved table, a database or those rows, searching folders in order. ecrire_wateq4f_comma and
 * lire_wateq4f_comma write and read the grid, and enregistrer asks before writing. Lookups by code
 * see edits made with set_cell at once.
 */
#include "chemistry/constants_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>

#include "fake_ports.h"
#include "shipped_catalogue.h"
#include "temp_dir.h"
#include "workspace/message_catalogue.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

// Finds a column by its heading text; grid cells are addressed as (column, row).
int column(const ConstantsTable& t, const char* heading) { return t.grid().find_column(heading); }
std::string_view cell(const ConstantsTable& t, const char* heading, int row) {
    return t.grid().cell(column(t, heading), row);
}

// Appends a row with the given "cste", "Log(K(25))", "dH[kcal/Mol]" and "A" to "E" texts.
int add_row(ConstantsTable& t, const char* code, const char* log_k25, const char* dh,
            std::array<const char*, 5> coefficients = {"", "", "", "", ""}) {
    // row_count() is one past the last row, so setting cells there appends a new row; given only a
    // code, a log K(25) and an empty dH, the row follows the constant rule.
    const int row = t.row_count();
    t.set_cell(column(t, "cste"), row, code);
    t.set_cell(column(t, "Log(K(25))"), row, log_k25);
    t.set_cell(column(t, "dH[kcal/Mol]"), row, dh);
    const char* names[5] = {"A", "B", "C", "D", "E"};
    for (int k = 0; k < 5; ++k) t.set_cell(column(t, names[k]), row, coefficients[k]);
    return row;
}

// Ten constants in rows 1 to 10: the three carbonate rows, then Kc, Kr, Kd, Kg, Ka, Ki13 and Ki14.
ConstantsTable fallback_table() {
    ConstantsTable t;
    t.add_fallback_rows();
    return t;
}

// A default-constructed table already holds the heading row and the three carbonate rows, so
// row_count() is 4.
TEST(ConstantsTable, HeadingsAndCarbonateRows) {
    const ConstantsTable t;
    const std::vector<std::string> expected{"n°", "minéral_ions", "équilibre", "cste", "Log(K(T))", "Log(K(25))",
                                            "K(T)", "dH[kcal/Mol]", "A", "B", "C", "D", "E"};
    ASSERT_EQ(t.grid().column_count(), 13);
    for (int c = 0; c < 13; ++c) EXPECT_EQ(t.grid().cell(c, 0), expected[c]);
    ASSERT_EQ(t.row_count(), 4);
    struct Row {
        int row;
        const char* code;
        const char* log_k25;  // recomputed from the analytic expression, "0.##"
    };
    for (const Row& r : {Row{1, "K0", "-1.47"}, Row{2, "K1", "-6.35"}, Row{3, "K2", "-10.33"}}) {
        EXPECT_EQ(cell(t, "cste", r.row), r.code);
        EXPECT_EQ(cell(t, "Log(K(25))", r.row), r.log_k25);
        // A fresh table has not been refreshed at any temperature, so Log(K(T)) still reads "x".
        EXPECT_EQ(cell(t, "Log(K(T))", r.row), "x");
        EXPECT_EQ(t.row_of(r.code), r.row);
    }
    EXPECT_EQ(cell(t, "équilibre", 2), "H2CO3 + H2O <=> H3O+  +  HCO3-");
}

TEST(ConstantsTable, LogKOfTheBuiltInAndFallbackRows) {
    const ConstantsTable t = fallback_table();
    struct Case {
        const char* code;
        double tk, log_k;
    };
    // Independently evaluated: analytic A + B.T + C/T + D.log10(T) + E/T², van 't Hoff for dolomite.
    const Case cases[] = {
        {"K0", 298.15, -1.46794}, {"K1", 298.15, -6.35185}, {"K2", 298.15, -10.32885},
        {"K0", 283.15, -1.26938}, {"K1", 283.15, -6.46333}, {"K2", 283.15, -10.48788},
        {"Kc", 298.15, -8.47983}, {"Kr", 298.15, -8.33606}, {"Kg", 298.15, -4.58091},
        {"Ka", 298.15, -4.36081}, {"Kc", 283.15, -8.41048}, {"Ka", 283.15, -4.33568},
        {"Kd", 298.15, -17.09},   {"Kd", 283.15, -16.72393},  // ordered: -17.09 and -9.436 kcal/mol
        {"Ki13", 298.15, -9.83136}, {"Ki13", 283.15, -10.08186}, {"Ki14", 298.15, -22.99870},
        {"Ki14", 283.15, -23.71331},
        {"Kz", 298.15, 0},                                    // no row carries it
        {"kc", 298.15, 0},                                    // codes are case-sensitive
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(t.log_k(c.code, c.tk), c.log_k, 5e-5) << c.code << " at " << c.tk;
    }
    // The dolomite row has a dH but no A to E, which selects van 't Hoff; the calcite row's
    // coefficients select the analytic expression.
    EXPECT_EQ(t.rule_of(t.row_of("Kd")), LogKRule::van_t_hoff);
    EXPECT_EQ(t.rule_of(t.row_of("Kc")), LogKRule::analytic);
}

TEST(ConstantsTable, RuleChosenByWhichCellsAreBlank) {
    ConstantsTable t;
    struct Case {
        const char* log_k25;
        const char* dh;
        std::array<const char*, 5> coefficients;
        LogKRule rule;
        double log_k_at_283;
    };
    const Case cases[] = {
        // dH empty, log K(25) set: the constant, whatever the coefficients.
        {"-4.5", "", {"68.2401", "0", "-3221.51", "-25.0627", "0"}, LogKRule::constant, -4.5},
        {"-4.5", "", {"", "", "", "", ""}, LogKRule::constant, -4.5},
        // "x" is not blank: an "x" in A keeps the row off the van 't Hoff rule, and A = 0 gives 0.
        {"-4.58", "-0.109", {"x", "", "", "", ""}, LogKRule::none, 0},
        {"-4.58", "-0.109", {"0", "1", "1", "1", "1"}, LogKRule::none, 0},
        // van 't Hoff with a decimal comma.
        {"-4,58", "-0,109", {"", "", "", "", ""}, LogKRule::van_t_hoff, -4.575771},
        // E = 0 adds nothing; E given adds E/T².
        {"", "1", {"1", "0", "0", "0", "0"}, LogKRule::analytic, 1},
        {"", "1", {"1", "0", "0", "0", "80172.2"}, LogKRule::analytic, 1 + 80172.2 / (283.15 * 283.15)},
        // Nothing to go on.
        {"", "", {"", "", "", "", ""}, LogKRule::none, 0},
    };
    // Every case appends a row with the same code "Kt"; rule_of and calcul_log_K take the row
    // number, so the repeated code never matters.
    for (const Case& c : cases) {
        const int row = add_row(t, "Kt", c.log_k25, c.dh, c.coefficients);
        SCOPED_TRACE(row);
        EXPECT_EQ(t.rule_of(row), c.rule);
        // For the E case, 283.15² is 80173.9225, so log K is 1 + 80172.2/80173.9225 ≈ 1.99998.
        EXPECT_NEAR(t.calcul_log_K(row, 283.15), c.log_k_at_283, 1e-6);
    }
}

TEST(ConstantsTable, RowsOutsideTheTableAndImpossibleTemperatures) {
    const ConstantsTable t = fallback_table();
    // Row 0 is the heading row and row_count() is one past the last, so both give 0, as a negative
    // row does.
    EXPECT_EQ(t.calcul_log_K(0, 298.15), 0);
    EXPECT_EQ(t.calcul_log_K(-1, 298.15), 0);
    EXPECT_EQ(t.calcul_log_K(t.row_count(), 298.15), 0);
    // Below absolute zero the expressions (log10 T, C/T) have no value: 25 °C is used, never NaN.
    for (double tk : {0.0, -26.85, std::nan("")}) {
        // The comparison is exact, so the fallback yields the very value computed at 298.15 K.
        EXPECT_DOUBLE_EQ(t.calcul_log_K(1, tk), t.calcul_log_K(1, 298.15)) << tk;
    }
}

// row_of returns the first row carrying the code at the time of the call.
TEST(ConstantsTable, LookupByCodeFollowsEditsAndTheFirstRowWins) {
    ConstantsTable t = fallback_table();
    // This second calcite row has an empty dH, so once it is the first Kc it gives the constant
    // -9.
    const int second = add_row(t, "Kc", "-9", "");
    EXPECT_EQ(t.row_of("Kc"), 4);
    EXPECT_NEAR(t.log_k("Kc", 298.15), -8.47983, 5e-5);

    t.set_cell(column(t, "cste"), 4, "Kcx");  // the first calcite row renamed
    EXPECT_EQ(t.row_of("Kc"), second);
    EXPECT_DOUBLE_EQ(t.log_k("Kc", 298.15), -9);

    t.set_cell(column(t, "Log(K(25))"), second, "-9.5");  // a value edit reaches the lookup too
    EXPECT_DOUBLE_EQ(t.log_k("Kc", 298.15), -9.5);
    // An empty code matches no row and gives 0, the not-found value.
    EXPECT_EQ(t.row_of(""), 0);
}

// calcul_tous_les_KT takes degrees Celsius, writes Log(K(T)) and K(T) for every row and returns
// the rows whose value it had to limit; at 25 °C there are none.
TEST(ConstantsTable, AllRowsAtTheWindowTemperature) {
    ConstantsTable t = fallback_table();
    EXPECT_TRUE(t.calcul_tous_les_KT(25).empty());
    EXPECT_EQ(cell(t, "Log(K(T))", 1), "-1.4679");
    // 10^-1.46794 ≈ 0.0340455, shown with ten decimals, while Log(K(T)) keeps up to four.
    EXPECT_EQ(cell(t, "K(T)", 1), "0.0340455307");
    EXPECT_EQ(cell(t, "Log(K(T))", 6), "-17.09");
    EXPECT_EQ(cell(t, "K(T)", 6), "0");  // 10^-17.09 has no digit among ten decimals

    t.calcul_tous_les_KT(10);
    EXPECT_EQ(cell(t, "Log(K(T))", 6), "-16.7239");

    // -300 °C is -26.85 K, below absolute zero, so every row gets its 25 °C value again.
    t.calcul_tous_les_KT(-300);  // treated as 25 °C
    EXPECT_EQ(cell(t, "Log(K(T))", 1), "-1.4679");
    EXPECT_EQ(cell(t, "Log(K(T))", 6), "-17.09");
}

TEST(ConstantsTable, LogKBeyondTheDisplayLimitIsReportedAndShownAtTheLimit) {
    ConstantsTable t;
    const int high = add_row(t, "Kh", "5000", "");
    const int low = add_row(t, "Kl", "-4500", "");
    const int edge = add_row(t, "Ke", "4000", "");
    const int big = add_row(t, "Kb", "20.5", "");
    // Only magnitudes past 4000 are returned: the row at exactly 4000 is shown as 1E4000 but not
    // reported, and 20.5 is far inside the limit.
    EXPECT_EQ(t.calcul_tous_les_KT(25), (std::vector<int>{high, low}));
    EXPECT_EQ(cell(t, "Log(K(T))", high), "4000");
    EXPECT_EQ(cell(t, "K(T)", high), "1E4000");
    // The sign is kept: a vanishing constant is not shown as a huge one.
    EXPECT_EQ(cell(t, "Log(K(T))", low), "-4000");
    EXPECT_EQ(cell(t, "K(T)", low), "0");
    EXPECT_EQ(cell(t, "K(T)", edge), "1E4000");
    // 10^20.5 is √10 × 10^20, written in E notation with fifteen significant digits.
    EXPECT_EQ(cell(t, "K(T)", big), "3.16227766016838E20");
    // The calculations still see the row's own value.
    EXPECT_DOUBLE_EQ(t.log_k("Kh", 298.15), 5000);
}

// An empty folder holds neither a saved table nor a database, so charger falls back to the
// built-in rows and refuses no file.
TEST(ConstantsTable, NoDatabaseGivesTheFallbackMineralRows) {
    const TempDir dir;
    ConstantsTable t;
    EXPECT_EQ(t.charger(dir.path()), ConstantsOrigin::fallback);
    EXPECT_EQ(t.file_label(french_catalogue()), "");
    EXPECT_TRUE(t.refused_files().empty());
    EXPECT_TRUE(t.missing_pass_constants().empty()) << "the built-in rows carry every constant the pass uses";
    ASSERT_EQ(t.constant_count(), 10);
    const char* codes[] = {"K0", "K1", "K2", "Kc", "Kr", "Kd", "Kg", "Ka", "Ki13", "Ki14"};
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(cell(t, "cste", r), codes[r - 1]);
        EXPECT_EQ(cell(t, "n°", r), std::to_string(r));
    }
    // The dolomite row keeps A empty, so with its dH it follows van 't Hoff.
    EXPECT_EQ(cell(t, "minéral_ions", 6), "dolomite");
    EXPECT_EQ(cell(t, "A", 6), "");
    EXPECT_EQ(cell(t, "Log(K(25))", 7), "-4.58");
    EXPECT_EQ(cell(t, "Log(K(T))", 4), "-8.4798");  // refreshed at the default 25 °C
}

// Each case writes one file to a fresh folder; charger refuses it, records its path, whether no
// constant was found at all and which needed constants were absent by name, then loads the
// built-in rows.
TEST(ConstantsTable, AFileLackingAConstantIsReportedAndNotUsed) {
    struct Case {
        const char* name;
        const char* file;
        std::vector<std::string> lines;
        bool no_constants;
        std::vector<std::string_view> missing;
    };
    const std::string headings = "n°,minéral_ions,équilibre,cste,Log(K(T)),Log(K(25)),K(T),dH[kcal/Mol],A,B,C,D,E";
    // Neither "not a database" nor "garbage" has the structure its name calls for, so both are
    // refused as holding no constants rather than as missing some.
    const Case cases[] = {
        {"not a database", "wateq4f.dat", {"not a database", "log_k 5", "Calcite 12"}, true, {}},
        {"database without calcite or silica", "wateq4f.dat",
         {"SOLUTION_SPECIES", "PHASES", "Aragonite 21", "  log_k -8.336", "Dolomite 401", "  log_k -17.09",
          "Gypsum 18", "  log_k -4.58", "Anhydrite 17", "  log_k -4.36"},
         false, {"Calcite", "H3SiO4- 13", "H2SiO4-2 14"}},
        {"saved table without dolomite", "wateq4f_comma.dat",
         {headings, "1,Carbone,,K0,x,x,x,-4.776,108.3865,0.01985076,-6919.53,-40.45154,669365.0",
          "2,Carbone,,K1,x,-6.35", "3,Carbone,,K2,x,-10.33", "4,calcite,,Kc,x,-8.48", "5,aragonite,,Kr,x,-8.336",
          "6,gypse,,Kg,x,-4.58", "7,anhydrite,,Ka,x,-4.36", "8,H3SiO4-,,Ki13,x,-9.83", "9,H2SiO4--,,Ki14,x,-23"},
         false, {"Dolomite"}},
        {"saved table that is not one", "wateq4f_comma.dat", {"garbage"}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        ASSERT_TRUE(write_text_lines(dir / c.file, c.lines));
        ConstantsTable t;
        EXPECT_EQ(t.charger(dir.path()), ConstantsOrigin::fallback);
        ASSERT_EQ(t.refused_files().size(), 1u);
        EXPECT_EQ(t.refused_files()[0].file, dir / c.file);
        EXPECT_EQ(t.refused_files()[0].no_constants, c.no_constants);
        EXPECT_EQ(t.refused_files()[0].missing, c.missing);
        // The calculations get the built-in rows, never log K = 0.
        EXPECT_EQ(t.constant_count(), 10);
        EXPECT_NEAR(t.log_k("Kc", 298.15), -8.47983, 5e-5);
        EXPECT_NEAR(t.log_k("Kd", 298.15), -17.09, 5e-5);
    }
}

// The folders are tried in the order given, and the first one holding a file supplies it.
TEST(ConstantsTable, FilesAreTakenFromTheFirstFolderHoldingThem) {
    const TempDir user, beside_program, share;
    const std::vector<std::filesystem::path> folders{user.path(), beside_program.path(), share.path()};
    const std::vector<std::string> database = {"SOLUTION_SPECIES", "#H3SiO4-  13", "  log_k -9.5", "#H2SiO4-2  14",
                                               "  log_k -22", "PHASES", "Calcite 12", "  log_k -8.4",
                                               "Aragonite 21", "  log_k -8.3", "Dolomite 401", "  log_k -17",
                                               "Gypsum 18", "  log_k -4.5", "Anhydrite 17", "  log_k -4.3"};
    ASSERT_TRUE(write_text_lines(share / "wateq4f.dat", database));
    ConstantsTable t;
    EXPECT_EQ(t.charger(folders), ConstantsOrigin::database);
    EXPECT_DOUBLE_EQ(t.log_k("Kc", 298.15), -8.4);

    auto beside = database;
    // Index 7 is calcite's log_k line, so the changed value shows which copy was read.
    beside[7] = "  log_k -8.45";
    ASSERT_TRUE(write_text_lines(beside_program / "wateq4f.dat", beside));
    // Calling charger again on the same table replaces what the earlier call loaded.
    EXPECT_EQ(t.charger(folders), ConstantsOrigin::database);
    EXPECT_DOUBLE_EQ(t.log_k("Kc", 298.15), -8.45) << "the copy beside the program comes before the share folder";

    // The table the user saved wins over any database.
    ConstantsTable saved;
    saved.add_fallback_rows();
    ASSERT_TRUE(saved.ecrire_wateq4f_comma(user / "wateq4f_comma.dat"));
    // The saved table in the first folder wins even though both databases are still present, and
    // its calcite row gives the built-in -8.47983.
    EXPECT_EQ(t.charger(folders), ConstantsOrigin::saved_table);
    EXPECT_NEAR(t.log_k("Kc", 298.15), -8.47983, 5e-5);
}

TEST(ConstantsTable, SavedTableRoundTrip) {
    const TempDir dir;
    ConstantsTable original = fallback_table();
    // Texts that need quoting: blanks, commas, quotes, an empty cell, accents.
    original.set_cell(column(original, "équilibre"), 4, "CaCO3, \"calcite\" <=> Ca++");
    original.set_cell(column(original, "minéral_ions"), 5, "aragonite é");
    // "-16,54" is stored as text, decimal comma included, and must come back unchanged.
    original.set_cell(column(original, "Log(K(25))"), 6, "-16,54");
    // Refreshing at 12 °C fills Log(K(T)) and K(T), which the reload at the same 12 °C must
    // reproduce exactly.
    original.calcul_tous_les_KT(12);
    ASSERT_TRUE(original.ecrire_wateq4f_comma(dir / "wateq4f_comma.dat"));

    const auto bytes = read_text(dir / "wateq4f_comma.dat");
    ASSERT_TRUE(bytes);
    // Binary mode keeps the CR that ends each line, so getline leaves it in first_line.
    std::ifstream raw(dir / "wateq4f_comma.dat", std::ios::binary);
    std::string first_line;
    std::getline(raw, first_line);
    EXPECT_EQ(first_line, "n\xb0,min\xe9ral_ions,\xe9quilibre,cste,Log(K(T)),Log(K(25)),K(T),dH[kcal/Mol],A,B,C,D,E\r")
        << "Windows-1252 text, CR LF line ends";

    // A database beside the saved table is not read: the saved table replaces everything.
    ASSERT_TRUE(write_text_lines(dir / "wateq4f.dat", {"SOLUTION_SPECIES", "#X 1", "  log_k 1"}));
    ConstantsTable reloaded;
    EXPECT_EQ(reloaded.charger(dir.path(), 12), ConstantsOrigin::saved_table);
    EXPECT_EQ(reloaded.file_label(french_catalogue()), "de wateq4f_comma.dat");
    ASSERT_EQ(reloaded.row_count(), original.row_count());
    ASSERT_EQ(reloaded.grid().column_count(), 13);
    // Every one of the 13 cells of every row, headings included, must match as text.
    for (int r = 0; r < original.row_count(); ++r) {
        for (int c = 0; c < 13; ++c) EXPECT_EQ(reloaded.grid().cell(c, r), original.grid().cell(c, r)) << c << "," << r;
    }
    EXPECT_EQ(reloaded.row_of("Kd"), 6);
}

TEST(ConstantsTable, SavedTableWithShortOrMissingParts) {
    ConstantsTable t;
    // Short rows leave their last cells empty; blank lines are skipped; extra items are dropped.
    EXPECT_TRUE(t.lire_wateq4f_comma({"n°,minéral_ions,équilibre,cste,Log(K(T)),Log(K(25)),K(T),dH[kcal/Mol],A,B,C,D,E",
                                      "1,calcite,\"a = b\",Kc,x,-8.48", "", "2,gypse,,Kg,x,-4.58,x,,1,2,3,4,5,6,7"}));
    // The heading row, the calcite row and the gypsum row: the blank line adds no row.
    EXPECT_EQ(t.row_count(), 3);
    // The Kc row's dH is empty, so the constant rule gives -8.48 at 10 °C too.
    EXPECT_DOUBLE_EQ(t.log_k("Kc", 283.15), -8.48);
    EXPECT_EQ(cell(t, "équilibre", 1), "a = b");
    // Items 8 to 12 of the gypsum line fill A to E, so E gets "5" and the trailing "6" and "7" are
    // dropped.
    EXPECT_EQ(cell(t, "E", 2), "5");
    EXPECT_EQ(t.row_of("K0"), 0) << "the saved table replaces the carbonate rows too";

    // A file without a heading row carrying "cste" is not a saved table: the table stays as it was.
    ConstantsTable kept;
    EXPECT_FALSE(kept.lire_wateq4f_comma({"1,2,3", "4,5,6"}));
    EXPECT_FALSE(kept.lire_wateq4f_comma({}));
    // K0 still in row 1 shows that both rejected reads changed nothing.
    EXPECT_EQ(kept.row_of("K0"), 1);

    const TempDir dir;
    ASSERT_TRUE(write_text_lines(dir / "wateq4f_comma.dat", {"garbage"}));
    ConstantsTable fallback;
    // A saved table that cannot be read is refused and the built-in rows are loaded; no database
    // is there to try.
    EXPECT_EQ(fallback.charger(dir.path()), ConstantsOrigin::fallback);
    EXPECT_EQ(fallback.row_of("Kc"), 4);
}

TEST(ConstantsTable, SaveAsksFirstAndReportsAFailedWrite) {
    const TempDir dir;
    MessageCatalogue messages;
    const ConstantsTable t = fallback_table();
    const auto path = dir / "wateq4f_comma.dat";

    ScriptedDialogs no({'N'});
    // The answer 'N' declines, so enregistrer returns false before any file is written.
    EXPECT_FALSE(t.enregistrer(path, no, messages));
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(no.asked.size(), 1u);
    EXPECT_EQ(no.asked[0].title, messages.message(524));
    EXPECT_EQ(no.asked[0].buttons, "ONE");
    EXPECT_EQ(no.asked[0].text, messages.message(525) + "\r\r" + messages.message(526) + "\r\r" + messages.message(527));

    ScriptedDialogs yes({'O'});
    EXPECT_TRUE(t.enregistrer(path, yes, messages));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(yes.messages.empty());

    ScriptedDialogs unwritable({'O'});
    // The folder does not exist, so the write fails after the 'O' answer; enregistrer returns
    // false and reports it with exactly one message.
    EXPECT_FALSE(t.enregistrer(dir / "missing folder" / "wateq4f_comma.dat", unwritable, messages));
    EXPECT_EQ(unwritable.messages.size(), 1u);
}

TEST(ConstantsTable, SearchByNameOrReactionInAsciiUpperCase) {
    const ConstantsTable t = fallback_table();
    struct Case {
        const char* text;
        int current;
        bool forward;
        int found;
    };
    // Name and reaction cells are compared with a-z upper-cased, starting next to current in the
    // chosen direction; the search does not wrap, and 0 means no match.
    const Case cases[] = {
        {"ca", 0, true, 1},       // "Carbone", in upper case
        {"ca", 3, true, 4},       // "CaCO3(c)" of calcite: the first match after the current row
        {"ca", 4, true, 5},
        {"ca", 8, true, 0},       // nothing after the last row
        {"ca", 8, false, 7},      // backwards: anhydrite is the current row, gypse before it
        {"h2co3", 0, true, 1},    // the reaction text
        {"GYPSE", 0, true, 7},    // the name
        {"carb", 3, false, 2},
        {"zzz", 0, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chercher_constante(t, c.text, c.current, c.forward), c.found) << c.text << " from " << c.current;
    }
    // The default table ends at row 3, so setting row 4 appends a row holding only this name.
    ConstantsTable accents;
    accents.set_cell(accents.grid().find_column("minéral_ions"), 4, "Hématite");
    EXPECT_EQ(chercher_constante(accents, "HéMAT", 0, true), 4) << "only a-z change case";
    EXPECT_EQ(chercher_constante(accents, "HÉMAT", 0, true), 0);
}

}  // namespace
}  // namespace quelvane
