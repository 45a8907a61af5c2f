/*
 * Checks the species table and the unit conversions built on it. It checks the built-in rows and
 * their properties, that a name lookup must match exactly and gives 0 when it misses, that grid
 * edits count only after lire_cond_specifique rereads the grid, and that reset_to_built_in brings
 * the built-in values back. The SpeciesConversion fixture fills one analysis row with a plain
 * value, a value with several fields, a value below the detection limit, a column that is not a
 * species and an empty cell. The free conversion functions then read that row through the species
 * table.
 */
#include "chemistry/species_table.h"

#include <gtest/gtest.h>

#include "workspace/analysis_table.h"

namespace quelvane {
namespace {

// One expected built-in row: its row in the species grid, which is also the index that
// indice_espece returns, and the numbers that the property letters M, Q, X, A and B must read
// back.
struct SpeciesRow {
    int index;
    const char* name;
    double mass;
    int charge;
    double conductivity, size, coef_b;
};

// Every built-in row: the values the calculations rely on, blank cells reading as 0
// (Mn keeps its charge +4, SO4 its size 16).
constexpr SpeciesRow built_in[] = {
    {1, "Cl", 35.453, -1, 68, 5, 0.05},          {2, "F", 18.998403, -1, 55.4, 3.5, 0},
    {3, "Br", 79.904, -1, 78.1, 4, 0},           {4, "SO4", 96.0576, -2, 76, 16, -0.04},
    {5, "PO4", 94.97136, -3, 57, 5, 0},          {6, "NO3", 62.0049, -1, 71.44, 2.5, 0},
    {7, "NO2", 46.0055, -1, 72, 2.5, 0},         {8, "NH4", 18.0383, 1, 73.4, 2.5, 0},
    {9, "Ca", 40.08, 2, 56, 5, 0.165},           {10, "Mg", 24.305, 2, 53.1, 5.5, 0.20},
    {11, "Na", 22.98977, 1, 50.11, 4, 0.075},    {12, "K", 39.0983, 1, 73.5, 3.5, 0.015},
    {13, "Fer", 55.847, 3, 70, 9, 0},            {14, "Fe(II)", 55.847, 2, 70, 9, 0},
    {15, "Fe(III)", 55.847, 3, 70, 9, 0},        {16, "Mn", 54.9, 4, 0, 9, 0},
    {17, "Sr", 87.62, 2, 59.45, 0, 0},           {18, "Li+", 6.941, 1, 38.7, 0, 0},
    {19, "SiO2", 60.0843, 0, 0, 0, 0},           {20, "HCO3", 61.0171, -1, 44.5, 5.4, 0},
    {21, "CO3", 60.0092, -2, 72, 5.4, 0},        {22, "H2CO3", 62.025, 0, 0, 0, 0},
    {23, "H3O+", 19.02322, 1, 349.85, 0, 0},     {24, "OH-", 17.00734, -1, 199.18, 0, 0},
    {25, "CO2", 44.00, 0, 0, 0, 0},              {26, "Al", 26.9815, 3, 70, 0, 0},
    {27, "H2SiO4", 94.0843, -2, 70, 0, 0},       {28, "H3SiO4", 95.0843, -1, 45, 0, 0},
    {29, "H4SiO4", 96.0843, 0, 0, 0, 0},         {30, "HS-", 33.073, -1, 70, 0, 0},
    {31, "S2-", 32.065, -2, 70, 0, 0},
};

TEST(SpeciesTable, BuiltInRowsInOrderWithTheirProperties) {
    const SpeciesTable species;
    // 32 rows are the heading row 0 plus the 31 species. cell takes the column first and the row
    // second, so cell(3, 0) is a heading and cell(0, 14) is a name.
    ASSERT_EQ(species.grid().row_count(), 32);
    ASSERT_EQ(species.grid().column_count(), 6);
    EXPECT_EQ(species.grid().cell(0, 0), "espèce");
    EXPECT_EQ(species.grid().cell(3, 0), "Cond Mol.");
    for (const SpeciesRow& row : built_in) {
        SCOPED_TRACE(row.name);
        // The index found by name is the index that record, molar_mass and charge take, so every
        // lookup here reaches the same grid row.
        EXPECT_EQ(species.indice_espece(row.name), row.index);
        EXPECT_EQ(species.record(row.index).name, row.name);
        EXPECT_DOUBLE_EQ(species.propriete_espece('M', row.name), row.mass);
        // propriete_espece returns a double for every letter, so the integer charge is compared as
        // a double.
        EXPECT_DOUBLE_EQ(species.propriete_espece('Q', row.name), row.charge);
        EXPECT_DOUBLE_EQ(species.propriete_espece('X', row.name), row.conductivity);
        EXPECT_DOUBLE_EQ(species.propriete_espece('A', row.name), row.size);
        EXPECT_DOUBLE_EQ(species.propriete_espece('B', row.name), row.coef_b);
        EXPECT_DOUBLE_EQ(species.molar_mass(row.index), row.mass);
        EXPECT_EQ(species.charge(row.index), row.charge);
    }
    // The iron rows keep their six cells: the name, then the molar mass in its own cell.
    EXPECT_EQ(species.grid().cell(0, 14), "Fe(II)");
    EXPECT_EQ(species.grid().cell(1, 14), "55.847");
    // Column 5, row 15 is the B coefficient of Fe(III). A zero may be written "0" or left blank,
    // and both read as 0.
    EXPECT_EQ(species.grid().cell(5, 15), "0");
    // Blank cells stay blank in the grid (shown as such in the window).
    EXPECT_EQ(species.grid().cell(3, 16), "");
    // Mn's conductivity cell is blank, so the record keeps the empty text while its conductivity
    // reads as 0.
    EXPECT_EQ(species.record(16).conductivity_text, "");
}

TEST(SpeciesTable, LookupsByNameAreExactAndUnknownsGiveZero) {
    const SpeciesTable species;
    struct Case {
        const char* name;
        int index;
    };
    // Matching is case-sensitive ("fer" misses "Fer"), whole-name ("Li" misses "Li+", "OH" misses
    // "OH-") and untrimmed ("Ca " misses). An empty or unlisted name gives 0.
    for (const Case& c : {Case{"Fer", 13}, Case{"fer", 0}, Case{"Li", 0}, Case{"Li+", 18}, Case{"H3O+", 23},
                          Case{"OH", 0}, Case{"S2-", 31}, Case{"", 0}, Case{"TOC", 0}, Case{"Ca ", 0}}) {
        EXPECT_EQ(species.indice_espece(c.name), c.index) << '"' << c.name << '"';
    }
    EXPECT_EQ(species.propriete_espece('M', "TOC"), 0);
    EXPECT_EQ(species.propriete_espece('m', "Ca"), 0);  // letters are upper case
    // An unknown property letter gives 0, the same as an unknown name.
    EXPECT_EQ(species.propriete_espece('Z', "Ca"), 0);
    // Row 0 is the heading row, 32 is past the last species and -1 is negative: each gives a
    // record with zero values and an empty name.
    EXPECT_EQ(species.record(0).molar_mass, 0);
    EXPECT_EQ(species.record(32).charge, 0);
    EXPECT_EQ(species.record(-1).name, "");
}

// Edits only change grid text. Readings stay on the built-in values until lire_cond_specifique
// rereads the grid, and reset_to_built_in undoes the edits.
TEST(SpeciesTable, GridEditsCountOnlyAfterRereadingUntilReset) {
    SpeciesTable species;
    Grid& grid = species.grid();
    grid.set_cell(1, 9, "40,5");       // Ca molar mass, decimal comma
    grid.set_cell(2, 9, "1.6");        // charge rounded to the nearest integer
    grid.set_cell(0, 10, "  Magn  ");  // names are trimmed
    grid.set_cell(0, 12, "Na");        // a duplicate name: the first record keeps it
    EXPECT_DOUBLE_EQ(species.propriete_espece('M', "Ca"), 40.08) << "edits wait for the reread";

    species.lire_cond_specifique();
    // "40,5" is read with its decimal comma as 40.5.
    EXPECT_DOUBLE_EQ(species.propriete_espece('M', "Ca"), 40.5);
    // "1.6" rounds to 2, so Ca's charge is still 2.
    EXPECT_EQ(species.charge(9), 2);
    // The record keeps the text as typed, comma included.
    EXPECT_EQ(species.record(9).molar_mass_text, "40,5");
    EXPECT_EQ(species.indice_espece("Magn"), 10);
    // Once Mg's row is renamed, the old name is no longer found.
    EXPECT_EQ(species.indice_espece("Mg"), 0);
    // Rows 11 and 12 are both named "Na" now, and the lookup returns the first one, 11.
    EXPECT_EQ(species.indice_espece("Na"), 11);
    // 2 mmol/L × 40.5 = 81 mg/L, so the conversion uses the reread mass, not 40.08.
    EXPECT_DOUBLE_EQ(mgL_depuis_mmolL(species, "Ca", 2), 81.0);

    // The built-in values come back, so Ca's mass is 40.08 again and Mg is found again.
    species.reset_to_built_in();
    EXPECT_DOUBLE_EQ(species.propriete_espece('M', "Ca"), 40.08);
    EXPECT_EQ(species.indice_espece("Mg"), 10);
}

// A 200-character name is cut to 80 characters. A charge of 1E300, far beyond any int, reads as 0.
TEST(SpeciesTable, OverlongTextsAreCutAndAbsurdChargesReadAsZero) {
    SpeciesTable species;
    species.grid().set_cell(0, 1, std::string(200, 'x'));
    species.grid().set_cell(2, 1, "1E300");
    species.lire_cond_specifique();
    EXPECT_EQ(species.record(1).name.size(), 80u);
    EXPECT_EQ(species.record(1).charge, 0);
}

// initialise_columns must run first so that column_of finds the standard headings.
// set_analysis_count(1) opens row 1, which every cell here uses.
class SpeciesConversion : public ::testing::Test {
protected:
    SpeciesConversion() {
        table.initialise_columns();
        table.set_analysis_count(1);
        set("Ca", "40.08");
        set("SiO2", "60,0843 | 1.000 | 0.98");  // the first field is the value
        set("SO4", "<96.0576");
        set("TOC", "12");
        set("Mg", "");
    }
    // Writes the text into row 1 of the column that has this heading.
    void set(const char* heading, const char* text) { table.set_cell(table.column_of(heading), 1, text); }

    AnalysisTable table;
    SpeciesTable species;
};

// mmol/L is mg/L divided by the molar mass, and meq/L is mmol/L times the size of the charge. For
// Ca, 40.08 / 40.08 = 1 mmol/L, × 2 = 2 meq/L. For SO4 the "<" is dropped from the value and the
// result is 1 mmol/L, 2 meq/L.
TEST_F(SpeciesConversion, MgMmolMeqOfOneCell) {
    struct Case {
        const char* heading;
        double mg, mmol, meq;
    };
    const Case cases[] = {
        {"Ca", 40.08, 1.0, 2.0},
        {"SiO2", 60.0843, 1.0, 1.0},    // neutral: meq/L is its mmol/L
        {"SO4", 96.0576, 1.0, 2.0},
        {"TOC", 12, 12, 12},            // not a species: unconverted
        {"Mg", 0, 0, 0},                // empty cell
        {"", 0, 0, 0},                  // no column named
        {"Absent", 0, 0, 0},            // no such column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        EXPECT_DOUBLE_EQ(valeur_mgL(table, species, c.heading, 1), c.mg);
        EXPECT_DOUBLE_EQ(valeur_mmolL(table, species, c.heading, 1), c.mmol);
        EXPECT_DOUBLE_EQ(valeur_meqL(table, species, c.heading, 1), c.meq);
    }
}

// With Ca's mass blank it reads as 0. mmol/L then stays at the mg/L value 40.08, and meq/L still
// applies the charge: 40.08 × 2 = 80.16.
TEST_F(SpeciesConversion, ZeroMolarMassNeverDivides) {
    species.grid().set_cell(1, 9, "");  // Ca without molar mass
    species.lire_cond_specifique();
    EXPECT_DOUBLE_EQ(valeur_mmolL(table, species, "Ca", 1), 40.08);
    EXPECT_DOUBLE_EQ(valeur_meqL(table, species, "Ca", 1), 80.16);
}

TEST_F(SpeciesConversion, ValueTypedInMmolL) {
    // mg/L is mmol/L times the molar mass: 0.5 × 60.0843 = 30.04215. TOC has no species row, so 3
    // comes back unchanged.
    EXPECT_DOUBLE_EQ(mgL_depuis_mmolL(species, "Ca", 1), 40.08);
    EXPECT_DOUBLE_EQ(mgL_depuis_mmolL(species, "SiO2", 0.5), 30.04215);
    EXPECT_DOUBLE_EQ(mgL_depuis_mmolL(species, "TOC", 3), 3);
}

// The input text is converted to mg/L text. From meq/L the value is v × M / |charge|: for SO4,
// 96.0576 / 2 = 48.0288, written "48.030". For Na, 0.5 × 22.98977 = 11.494885, written "11.490". A
// "<" is kept and leading spaces go. A zero or non-numeric value gives "". mg/L input, pH, TOC and
// an absent column are returned as they are.
TEST_F(SpeciesConversion, ImportConversionToMgL) {
    struct Case {
        const char* text;
        const char* heading;
        ImportUnit unit;
        const char* expected;
    };
    const Case cases[] = {
        {"1", "SO4", ImportUnit::meq_per_l, "48.030"},    // 48.0288: 4 significant digits, 3 decimals
        {"1", "SO4", ImportUnit::mmol_per_l, "96.060"},
        {"2", "Ca", ImportUnit::meq_per_l, "40.080"},
        {"1", "SiO2", ImportUnit::meq_per_l, "60.080"},    // neutral: v x M
        {"0,5", "Na", ImportUnit::meq_per_l, "11.490"},
        {"<1", "Cl", ImportUnit::mmol_per_l, "<35.450"},   // still below the detection limit
        {"  <0.05", "K", ImportUnit::meq_per_l, "<1.955"},
        {"0", "Ca", ImportUnit::meq_per_l, ""},            // a zero result empties the cell
        {"n.d.", "Ca", ImportUnit::meq_per_l, ""},
        {"1", "SO4", ImportUnit::mg_per_l, "1"},           // already in mg/L
        {"7.2", "pH", ImportUnit::meq_per_l, "7.2"},       // outside the ion block
        {"3", "TOC", ImportUnit::mmol_per_l, "3"},
        {"5", "Absent", ImportUnit::meq_per_l, "5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(convertir_en_mgL(c.text, c.heading, c.unit, table, species), c.expected)
            << c.text << " under " << c.heading;
    }
}

TEST_F(SpeciesConversion, IonBlockColumnThatIsNotASpeciesKeepsItsValue) {
    // A species renamed in the species grid leaves its table column without a molar mass:
    // the imported value must not be emptied.
    species.grid().set_cell(0, 11, "Sodium");
    species.lire_cond_specifique();
    // "Na" no longer names a species, so 2.5 is kept as it stands and the cell is not emptied.
    EXPECT_EQ(convertir_en_mgL("2.5", "Na", ImportUnit::meq_per_l, table, species), "2.5");
}

}  // namespace
}  // namespace quelvane
