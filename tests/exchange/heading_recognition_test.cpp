/*
 * Exercises heading recognition on import. Text is upper-cased with French accents kept, reduced
 * to its name without units, repaired when UTF-8 bytes were read as Windows-1252, and mapped to
 * canonical headings through a correspondence list. Text heading lines are normalised field by
 * field. Workbook cells are matched against one canonical heading at a time, with a
 * WorkbookHeadingContext that carries the correspondence list, the conductivity factor and whether
 * a Libellé column exists. In-memory workbooks then test the searches for a heading's column, the
 * sample-name heading and the site cell.
 */
#include "exchange/heading_recognition.h"

#include <gtest/gtest.h>

#include "import_test_support.h"
#include "workspace/analysis_table.h"

namespace quelvane {
namespace {

TEST(HeadingText, UpperCaseKnowsFrenchAccentsAndReducedFormDropsUnits) {
    EXPECT_EQ(upper_text("Conductivité à 25°c"), "CONDUCTIVITÉ À 25°C");
    EXPECT_EQ(upper_text("œuf ÷"), "ŒUF ÷");
    EXPECT_EQ(reduced_heading("  Calcium (mg/L) [x]", Recogniser::text), "CALCIUM");
    EXPECT_EQ(reduced_heading("Mg2+ [meq/L]", Recogniser::text), "MG2+");
    // The text recogniser keeps sign characters (MG2+), while the workbook recogniser drops them
    // as well, so "CA++" reduces to "CA".
    EXPECT_EQ(reduced_heading("Mg2+ [meq/L]", Recogniser::workbook), "MG2");
    EXPECT_EQ(reduced_heading("CA++", Recogniser::workbook), "CA");
}

TEST(HeadingText, AccentRepairUndoesUtf8ReadAsWindows1252) {
    // Every pair of the repair table, and one occurring twice.
    EXPECT_EQ(repair_accents("HydrogÃ©nocarbonates Ã©tÃ©"), "Hydrogénocarbonates été");
    EXPECT_EQ(repair_accents("TÂ°C Ã´Ã¨Ã§Ã\u00A0Ã¢ÃªÃ®Ã»"), "T°C ôèçàâêîû");
    EXPECT_EQ(repair_accents("plain"), "plain");
    // A lone "Â" that is no repair pair stays (and the repair ends).
    EXPECT_EQ(repair_accents("Â x"), "Â x");
}

TEST(Correspondence, ItemsAreTrimmedCommentsSkippedAndDoubledCommasIgnored) {
    // The first line begins with an apostrophe, so it is a comment and maps nothing, which is why
    // X has no canonical name. The doubled comma adds no empty item, and "  Ca2+ " is trimmed,
    // then found without regard to case as "CA2+".
    const Correspondence list({"'comment, Ca,X", "", "Ca,CALCIUM TOTAL,,  Ca2+ ", "SiO2,SILICE DISSOUTE"});
    EXPECT_EQ(list.canonical_for("CALCIUM TOTAL"), "Ca");
    EXPECT_EQ(list.canonical_for("CA2+"), "Ca");
    EXPECT_EQ(list.canonical_for("CA"), "Ca");  // the first item counts too
    EXPECT_EQ(list.canonical_for("X"), std::nullopt);
    // lists() also trims and ignores case, so " silice dissoute" matches the item "SILICE
    // DISSOUTE".
    EXPECT_TRUE(list.lists("SiO2", " silice dissoute"));
    EXPECT_FALSE(list.lists("SiO2", "SiO2"));  // only the other items
}

TEST(Correspondence, MissingFileIsAnEmptyList) {
    TempDir dir;
    // A correspondence file that does not exist loads as an empty list, with no error.
    EXPECT_TRUE(Correspondence::load(dir / "Quelvanes_correspondance.txt").empty());
}

struct NormaliseCase {
    std::string line, expected;
};

TEST(TextHeadingLine, FieldsAreReducedAndMappedKeepingTheirPlaces) {
    const Correspondence list({"SiO2,SILICE DISSOUTE", "Ca,CALCIUM TOTAL"});
    // Fields keep their places, the empty one included. Units and quotes go, the mojibake is
    // repaired and known names become canonical headings, while "MAGNÉSIUM", in neither list, is
    // only upper-cased.
    const std::vector<NormaliseCase> cases = {
        {" Nom \tCalcium (mg/L)\tChlorures\t\tK+", "Nom\tCa\tCl\t\tK"},
        {"Nom\tHydrogÃ©nocarbonates (mg/L)", "Nom\tHCO3"},
        {"Nom\tSilice dissoute\tcalcium total\tMAGNÉSIUM", "Nom\tSiO2\tCa\tMAGNÉSIUM"},
        {"Nom\t\"Nitrates\"\tAluminium\tPotentiel redox [mV]", "Nom\tNO3\tAl\teH"},
        // The table's own headings, alone or with a unit, stay whole: signs and brackets included.
        {"Nom\tc25°C (µS/cm)\tph", "Nom\tc25°C\tpH"},
        {"Nom\tFe(II)\tFE(III) (mg/L)\tHS- [mg/L]\tCations[meq]\tNa+K", "Nom\tFe(II)\tFe(III)\tHS-\tCations[meq]\tNa+K"},
        {"Nom\tTurbidité (NTU)\tTurbidité", "Nom\tTurbidité (NTU)\tTURBIDITÉ"},
    };
    std::vector<std::string> headings = standard_headings();
    // This heading carries its unit in its own name and is kept whole, while a bare "Turbidité" is
    // no table heading and is only reduced.
    headings.push_back("Turbidité (NTU)");
    for (const auto& c : cases) EXPECT_EQ(normalise_heading_line(c.line, list, headings), c.expected) << c.line;
}

TEST(TextHeadingLine, KeyWordAndNameFieldComeFromTheFirstOccurrence) {
    // name_field counts from zero: "Sample name" follows "n", so it is field 1.
    EXPECT_EQ(text_heading("n\tSample name\tCa")->key_word, "SAMPLE");
    EXPECT_EQ(text_heading("n\tSample name\tCa")->name_field, 1);
    EXPECT_EQ(text_heading("N°\tx\tName")->name_field, 2);
    EXPECT_EQ(text_heading("n\tnom\tCa")->key_word, "NOM");
    // With no key word the line is no heading line and the optional is empty.
    EXPECT_FALSE(text_heading("n\tCa\tMg"));
}

TEST(TextHeadingLine, UnitLineNamesOneOfThreeUnits) {
    // Leading blanks and the trailing tab and semicolon are ignored. "ppm" is no accepted unit,
    // and without "#" a line is no unit line even with a known unit.
    EXPECT_EQ(declared_unit("  #unit= meq/L\t;"), "meq/L");
    EXPECT_EQ(declared_unit("#unit=mmol/L"), "mmol/L");
    EXPECT_EQ(declared_unit("#unit=ppm"), std::nullopt);
    EXPECT_EQ(declared_unit("unit=mg/L"), std::nullopt);
}

struct MatchCase {
    std::string canonical, cell;
    bool matches;
};

TEST(WorkbookHeading, EachRuleAcceptsItsHeadingsAndRefusesTheLookAlikes) {
    const Correspondence list({"SiO2,SILICE DISSOUTE"});
    const std::vector<MatchCase> cases = {
        {"Ca", "Ca", true},                     // exact
        {"Ca", "CALCIUM", true},                // synonym
        {"Ca", "CALCIUM (MG/L)", true},         // W3 on the reduced form
        {"Ca", "CA++", true},
        {"Ca", "CATIONS", false},               // W3 excludes CAT
        {"Cl", "Chlorures", true},
        {"K", "K+", true},                      // W4
        {"K", "KCL", false},
        {"Na", "NA", true},                     // W11
        {"Na", "NAT", false},
        {"Mg", "MG2+", true},                   // W14
        {"Mg", "Magnésium", true},
        {"NO3", "NO3 (MG/L)", true},
        {"Cl", "CL-", true},
        {"HCO3", "Bicarbonates", true},         // W5
        {"HCO3", "CO3H", true},
        {"CO3", "CO3H", false},                 // step 2
        {"CO3", "CO3", true},
        {"SO4", "S04", true},                   // W10, digit zero
        {"Li+", "Li", true},                    // W6
        {"T°C", "T°C eau", true},               // W7
        {"Débit", "Debit l/s", true},           // W8
        {"TAC", "TAC °F", true},                // W9
        {"Date", "Date prélèvement", true},     // W13
        {"Libellé", "Libellé station", true},   // W12
        {"SiO2", "silice dissoute", true},      // W1
        {"SiO2", "SILICE", true},
        {"c25°C", "Conductivité à 25°C", true}, // synonym
        {"c25°C", "COND. (µS/cm)", true},       // W2
        {"pH", "PH", true},
        {"pH", "pH labo", false},               // excluded from W14
        {"Al", "ALUMINIUM", false},             // only through the correspondence file
        {"Groupe", "Groupes", true},
        {"Ca", "", false},
        // The table's own headings, in any case, alone or with a unit.
        {"Fe(II)", "FE(II) (mg/L)", true},
        {"Fe(III)", "Fe(III) [mg/L]", true},
        {"Fe(II)", "Fe(III)", false},
        {"HS-", "HS- (mg/L)", true},
        {"Li+", "li+ (mg/L)", true},
        {"pH", "pH (unités)", true},
        {"c25°C", "C25°C (µS/cm)", true},
    };
    for (const auto& c : cases) {
        // A fresh context is made for each case, since matching writes into it and what one case
        // sets must not reach the next.
        WorkbookHeadingContext context{&list};
        EXPECT_EQ(workbook_heading_matches(c.canonical, c.cell, context), c.matches) << c.canonical << " / " << c.cell;
    }
}

TEST(WorkbookHeading, ConductivityInMillisiemensSetsTheFactorOnlyOutsideBrackets) {
    struct Case {
        std::string cell;
        double factor;
    };
    // Only an mS/cm outside brackets gives 1000, the number of µS in a mS. The bracketed unit and
    // a heading with no unit leave the factor at 1.
    for (const auto& c : std::vector<Case>{{"COND. mS/cm", 1000}, {"Conductivité (mS/cm)", 1}, {"Conductivité à 25°C", 1}}) {
        WorkbookHeadingContext context;
        EXPECT_TRUE(workbook_heading_matches("c25°C", c.cell, context)) << c.cell;
        EXPECT_EQ(context.conductivity_factor, c.factor) << c.cell;
    }
}

TEST(WorkbookHeading, SampleSiteNameIsTheLabelOnlyWithoutALibellColumn) {
    // The second field says whether the sheet has a Libellé column; SampleSiteName stands for the
    // label only when there is none.
    WorkbookHeadingContext without{nullptr, false};
    WorkbookHeadingContext with{nullptr, true};
    EXPECT_TRUE(workbook_heading_matches("Libellé", "SampleSiteName", without));
    EXPECT_FALSE(workbook_heading_matches("Libellé", "SampleSiteName", with));
}

TEST(WorkbookHeading, SearchLooksFurtherRightWhenTheCellBelowIsEmpty) {
    MemoryWorkbook book;
    book.sheet("s", {{"Nom", "pH terrain", "CO3H", "CO3", "pH labo", "pH"},
                     {"A", "", "120", "3", "7.1", "7.2"}});
    WorkbookHeadingContext context;
    // "pH terrain" is no pH (excluded from W14); the exact "pH" matches at column 6.
    EXPECT_EQ(find_workbook_heading(book, "pH", 1, 1, true, context).column, 6);
    // Columns count from 1: HCO3 takes "CO3H" at column 3, while CO3 passes it over for the exact
    // "CO3" at column 4. Mg is found nowhere, so the result is empty.
    EXPECT_EQ(find_workbook_heading(book, "HCO3", 1, 1, false, context).column, 3);
    EXPECT_EQ(find_workbook_heading(book, "CO3", 1, 1, false, context).column, 4);
    EXPECT_FALSE(find_workbook_heading(book, "Mg", 1, 1, false, context));

    MemoryWorkbook empty_below;
    empty_below.sheet("s", {{"Nom", "c25°C", "Cond"}, {"A", "", "450"}});
    // With the flag true, a match with an empty cell below is passed over. The search goes from
    // "c25°C" at column 2 to "Cond" at column 3; with the flag false, column 2 is kept.
    EXPECT_EQ(find_workbook_heading(empty_below, "c25°C", 1, 1, true, context).column, 3);
    EXPECT_EQ(find_workbook_heading(empty_below, "c25°C", 1, 1, false, context).column, 2);
}

TEST(WorkbookHeading, NameHeadingIsSearchedColumnByColumnInTheFirst39Rows) {
    MemoryWorkbook book;
    std::vector<std::vector<std::string>> rows(45);
    rows[0] = {"Lieu : Vals"};
    rows[5] = {"", "", "Sample name"};
    // rows[i] is sheet row i + 1, so "Nom" sits at row 4, column 4, and "Sample name" at row 6,
    // column 3.
    rows[3] = {"", "", "", "Nom"};  // higher, but in a later column
    book.sheet("s", rows);
    // The search runs column by column, so "Sample name" in column 3 wins over the higher "Nom" in
    // column 4.
    EXPECT_EQ(find_name_heading(book).row, 6);
    EXPECT_EQ(find_name_heading(book).column, 3);
    EXPECT_EQ(find_site_cell(book).row, 1);

    MemoryWorkbook too_low;
    std::vector<std::vector<std::string>> low(45);
    // Row 41 lies below the first 39 rows searched.
    low[40] = {"Nom"};
    too_low.sheet("s", low);
    EXPECT_FALSE(find_name_heading(too_low));

    // "NAME" inside a site-name heading is not the sample column, unless it begins with SAMPLE.
    MemoryWorkbook site_name;
    site_name.sheet("s", {{"Code_SampleSiteName", "SampleSiteName"}});
    // "Code_SampleSiteName" holds NAME without beginning with SAMPLE, so it is skipped and
    // "SampleSiteName" in column 2 is taken.
    EXPECT_EQ(find_name_heading(site_name).column, 2);
}

}  // namespace
}  // namespace quelvane
