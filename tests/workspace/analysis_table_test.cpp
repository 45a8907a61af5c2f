/*
 * Tests of the analysis table's columns and rows. The standard headings come first, then the extra
 * ones, and a heading is found by trimmed, case-sensitive lookup. A missing heading either creates
 * a column or asks the user through the dialogs, with a quit handler behind a "no". Further tests
 * cover the bounds of the row count, the reset that clears the table, and the reading of extra
 * headings from a file.
 */
#include "workspace/analysis_table.h"

#include <gtest/gtest.h>

#include "fake_ports.h"
#include "shipped_catalogue.h"

using namespace quelvane;

namespace {

// The 113 standard headings fill columns 0..112, so Zn and Cu land in columns 113 and 114. Entry
// 72 is one heading string holding four names joined by tabs.
TEST(AnalysisTable, StartsWithTheStandardHeadingsThenTheExtraOnes) {
    AnalysisTable table({"Zn", "Cu"});
    const auto& standard = standard_headings();
    ASSERT_EQ(standard.size(), 113u);
    EXPECT_EQ(standard.front(), "n");
    EXPECT_EQ(standard[28], "Ca");
    EXPECT_EQ(standard[56], "SiO2");
    EXPECT_EQ(standard[72], "Ryznar\tR-tendance\tLangelier\tL-tendance");
    EXPECT_EQ(standard.back(), "FI");
    EXPECT_EQ(table.column_count(), 115);
    EXPECT_EQ(table.cell(113, 0), "Zn");
    EXPECT_EQ(table.cell(114, 0), "Cu");
    EXPECT_EQ(table.analysis_count(), 0);
    // The row count is analyses plus the heading row, but never below 2.
    EXPECT_EQ(table.row_count(), 2);  // an empty table still shows one blank row
}

// Keys and headings are compared trimmed and case-sensitive, so "ca" finds nothing. When two
// columns match, the rightmost wins: naming column 30 "Mg" hides the standard Mg in column 29
// until it is renamed.
TEST(AnalysisTable, LookupIsTrimmedCaseSensitiveAndTheRightmostWins) {
    AnalysisTable table({"Ca"});
    EXPECT_EQ(table.find_column("Ca"), 113);
    EXPECT_EQ(table.find_column("  Ca "), 113);
    EXPECT_EQ(table.column_of("ca"), -1);
    EXPECT_EQ(table.column_of(""), -1);
    EXPECT_EQ(table.column_of("   "), -1);
    table.set_cell(30, 0, "  Mg  ");  // a heading with surrounding blanks matches the bare key
    EXPECT_EQ(table.find_column("Mg"), 30);
    table.set_cell(30, 0, "Na2");  // every change of row 0 refreshes the lookup
    EXPECT_EQ(table.column_of("Mg"), 29);
    EXPECT_EQ(table.find_column("Na2"), 30);
    EXPECT_EQ(table.column_of(ryznar_heading()), 72);
    EXPECT_EQ(table.cell(-1, 1), "");  // reads of column -1 are empty
}

// A missing heading first takes the leftmost column whose heading is blank (column 5 here), then a
// new column at the right end; a second lookup finds that column without adding another.
TEST(AnalysisTable, CreatesMissingColumnsInTheFirstBlankHeadingOrAtTheRight) {
    AnalysisTable table;
    table.set_create_missing_columns(true);
    table.set_cell(5, 0, "  ");
    EXPECT_EQ(table.find_column("Zn"), 5);
    const int before = table.column_count();
    EXPECT_EQ(table.find_column("Cu"), before);
    EXPECT_EQ(table.column_count(), before + 1);
    EXPECT_EQ(table.find_column("Cu"), before);
}

// Creation is off, so each failed lookup asks once and returns -1; "O" goes on with the column
// count unchanged and the quit handler not called.
TEST(AnalysisTable, MissingColumnAsksOncePerLookupAndYesChangesNothing) {
    AnalysisTable table;
    ScriptedDialogs dialogs{{'O', 'O'}};
    const MessageCatalogue french = french_catalogue();
    table.set_dialogs(&dialogs, &french);
    bool quit = false;
    table.set_quit_handler([&] { quit = true; });
    const int columns = table.column_count();
    EXPECT_EQ(table.find_column("Zn"), -1);
    EXPECT_EQ(table.find_column("Zn"), -1);
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].text, "0- indice_grid  113/13\nLa colonne <Zn> n'existe pas \n Continuer = Oui\n Quitter = Non\n\n"
                                     "Solution :1\n  Passer par le bouton [ Lire un fichier de données ] après avoir quitté le "
                                     "programme\nSolution :2\nlire le fichier *.qvl avec Excel, le convertir (séparateur , ) "
                                     "virer les lignes inutiles puis l'enregistrer en *.xls  ET... le recharger! ");
    EXPECT_EQ(table.column_count(), columns);
    EXPECT_FALSE(quit);
}

// The English catalogue gives the question its English wording.
TEST(AnalysisTable, AnsweringNoHandsOverToTheQuitHandler) {
    AnalysisTable table;
    ScriptedDialogs dialogs{{'N'}};
    const MessageCatalogue english = shipped_catalogue(english_language_file);
    table.set_dialogs(&dialogs, &english);
    bool quit = false;
    table.set_quit_handler([&] { quit = true; });
    EXPECT_EQ(table.find_column("Zn"), -1);
    EXPECT_TRUE(quit);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_NE(dialogs.asked[0].text.find("The column <Zn> does not exist \n Go on = Yes\n Quit = No"), std::string::npos)
        << dialogs.asked[0].text;
}

// Three analyses give 4 rows and none gives 2; 20000 is cut to max_analyses. Only
// initialise_columns calls the reset listener, once, and it also clears the cells and the count.
TEST(AnalysisTable, CountKeepsAtLeastTwoRowsAndInitialiseResets) {
    AnalysisTable table;
    int resets = 0;
    table.add_reset_listener([&] { ++resets; });
    table.set_analysis_count(3);
    EXPECT_EQ(table.row_count(), 4);
    table.set_cell(1, 3, "Source");
    table.set_analysis_count(0);
    EXPECT_EQ(table.row_count(), 2);
    table.set_analysis_count(20000);
    EXPECT_EQ(table.analysis_count(), max_analyses);
    table.initialise_columns();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(table.analysis_count(), 0);
    EXPECT_EQ(table.cell(1, 1), "");
}

// Blank lines and lines starting with an apostrophe are dropped; the others are trimmed and keep
// their order.
TEST(ExtraColumns, KeepsTrimmedNonCommentHeadingsInFileOrder) {
    const std::vector<std::string> lines = {"Zn  ", "", "   ", "'a comment", "  Cu", "' Pb", "As"};
    EXPECT_EQ(read_extra_columns(lines), (std::vector<std::string>{"Zn", "Cu", "As"}));
}

}  // namespace
