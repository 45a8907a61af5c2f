// Reading PHREEQC's WATEQ4F database in its two layouts.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "chemistry/constants_table.h"
#include "shipped_catalogue.h"
#include "temp_dir.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

const std::filesystem::path fixtures = std::filesystem::path(QUELVANE_SOURCE_DIR) / "tests/fixtures/chemistry";
const std::filesystem::path shared_phreeqc = std::filesystem::path(QUELVANE_SHARED_DIR) / "fixtures/phreeqc";

std::string_view cell(const ConstantsTable& t, const char* heading, int row) {
    return t.grid().cell(t.grid().find_column(heading), row);
}

std::vector<std::string> lines_of(const std::filesystem::path& path) {
    auto lines = read_text_lines(path);
    EXPECT_TRUE(lines) << path;
    return lines ? *lines : std::vector<std::string>{};
}

// Loads a database through the start-up path, from a copy of `file` named wateq4f.dat.
ConstantsTable load_database(const std::filesystem::path& file, const TempDir& dir) {
    std::filesystem::copy_file(file, dir / "wateq4f.dat");
    ConstantsTable t;
    EXPECT_EQ(t.charger(dir.path()), ConstantsOrigin::database);
    EXPECT_EQ(t.file_label(french_catalogue()), "de wateq4f.dat");
    return t;
}

// Body lines (reaction, log_k, delta_h, options) must fill the block above them, never open rows.
void expect_no_row_opened_by_a_body_line(const ConstantsTable& t) {
    for (int r = 4; r < t.row_count(); ++r) {
        const std::string_view name = cell(t, "minéral_ions", r);
        EXPECT_TRUE(name != "log_k" && name != "delta_h" && name.front() != '-' && name.find('=') == std::string::npos)
            << "row " << r << " opened by " << name;
    }
}

struct DatabaseConstant {
    const char* code;
    double log_k_in_file;  // the database's own log_k line
};

// The constants the calculations use, with the log_k each one's block gives at 25 °C.
constexpr DatabaseConstant calculation_constants[] = {
    {"Kc", -8.48}, {"Kr", -8.336}, {"Kd", -17.09}, {"Kg", -4.58}, {"Ka", -4.36}, {"Ki13", -9.83}, {"Ki14", -23},
};

class GenuineDatabase : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(shared_phreeqc / GetParam())) {
            GTEST_SKIP() << "no shared PHREEQC database at " << (shared_phreeqc / GetParam());
        }
    }
};

TEST_P(GenuineDatabase, CalculationConstantsFoundWithTheirLogK) {
    const TempDir dir;
    const ConstantsTable t = load_database(shared_phreeqc / GetParam(), dir);
    EXPECT_GT(t.constant_count(), 600);
    EXPECT_EQ(t.row_of("K0"), 1);
    EXPECT_EQ(t.row_of("K2"), 3);
    for (const DatabaseConstant& c : calculation_constants) {
        SCOPED_TRACE(c.code);
        const int row = t.row_of(c.code);
        ASSERT_GT(row, 3);
        EXPECT_NEAR(t.calcul_log_K(row, 298.15), c.log_k_in_file, 0.01);
        EXPECT_EQ(cell(t, "n°", row), std::to_string(row));
    }
    EXPECT_EQ(cell(t, "minéral_ions", t.row_of("Ki13")), "H3SiO4-");
    EXPECT_EQ(cell(t, "équilibre", t.row_of("Ki13")), "H4SiO4 = H3SiO4- + H+");
    EXPECT_EQ(cell(t, "minéral_ions", t.row_of("Kd")), "Dolomite") << "not Dolomite(d)";
    EXPECT_EQ(t.rule_of(t.row_of("Kd")), LogKRule::van_t_hoff);
    // The commented-out H2CO3 block still gives its constant (the window's help names it).
    EXPECT_NEAR(t.log_k("Ki35", 298.15), 6.351, 0.01);
    EXPECT_EQ(cell(t, "équilibre", t.row_of("Ki35")), "HCO3- + H+ = H2CO3");
    // Solution species first, phases after.
    EXPECT_GT(t.last_solution_species_row(), t.row_of("Ki14"));
    EXPECT_LT(t.last_solution_species_row(), t.row_of("Kc"));
    expect_no_row_opened_by_a_body_line(t);
}

// Without the database the built-in rows give the same constants, so the saturation indices and
// the silica species of a machine without it are those PHREEQC's database gives.
TEST_P(GenuineDatabase, BuiltInRowsGiveItsConstants) {
    const TempDir dir;
    const ConstantsTable database = load_database(shared_phreeqc / GetParam(), dir);
    ConstantsTable built_in;
    built_in.add_fallback_rows();
    for (const PassConstant& constant : pass_constants) {
        for (const double celsius : {0.0, 5.0, 10.5, 25.0, 40.0, 60.0, 90.0}) {
            EXPECT_NEAR(built_in.log_k(constant.code, celsius + 273.15), database.log_k(constant.code, celsius + 273.15),
                        0.005)
                << constant.name << " at " << celsius << " °C";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, GenuineDatabase, ::testing::Values("wateq4f.dat", "wateq4f_tab.dat"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Blank" : "Tab"); });

TEST(Wateq4fReader, MalformedLinesNeitherCrashNorShiftLaterRows) {
    ConstantsTable t;
    t.traite_wateq4f_espace(lines_of(fixtures / "wateq4f_malformed.dat"));

    struct Row {
        int row;
        const char* code;
        const char* equation;
        const char* log_k25;
        const char* dh;
        const char* a;
        const char* e;
    };
    const Row rows[] = {
        // Body lines before the first block leave the carbonate rows alone.
        {3, "K2", "HCO3- + H2O <=> H3O+  +  CO3--", "-10.33", "3.561", "-107.8871", "-563713.9"},
        // log_k without a value; an analytic line with two coefficients: the rest stays empty.
        {4, "Ki13", "H4SiO4 = H3SiO4- + H+", "-317.49", "6.12", "-302.3724", ""},
        // log_k with a word for a value; a stray indented line of symbols.
        {5, "Ki14", "H4SiO4 = H2SiO4-2 + 2 H+", "-23", "17.6", "-294.0184", "-1119669"},
        // Reaction and log_k that lost their indentation; the unit glued to delta_h; extra coefficients.
        {6, "Kc", "CaCO3 = Ca+2 + CO3-2", "-8.48", "-2.297", "-171.9065", "0"},
        // A decimal comma.
        {7, "Kg", "CaSO4:2H2O = Ca+2 + SO4-2 + 2 H2O", "-4.58", "-0.109", "", ""},
        // delta_h given in kJ/mol, stored in kcal/mol.
        {8, "Ka", "CaSO4 = Ca+2 + SO4-2", "-4.36", "-1.71", "", ""},
    };
    ASSERT_EQ(t.row_count(), 9) << "one row per block, nothing after EXCHANGE_MASTER_SPECIES";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(cell(t, "cste", r.row), r.code);
        EXPECT_EQ(cell(t, "équilibre", r.row), r.equation);
        EXPECT_EQ(cell(t, "Log(K(25))", r.row), r.log_k25);
        EXPECT_EQ(cell(t, "dH[kcal/Mol]", r.row), r.dh);
        EXPECT_EQ(cell(t, "A", r.row), r.a);
        EXPECT_EQ(cell(t, "E", r.row), r.e);
    }
    EXPECT_EQ(cell(t, "minéral_ions", 4), "H3SiO4-");
    EXPECT_EQ(cell(t, "B", 4), "-0.050698");
    EXPECT_EQ(cell(t, "C", 4), "");
    EXPECT_EQ(t.last_solution_species_row(), 5);
    EXPECT_NEAR(t.log_k("Kg", 283.15), -4.575771, 1e-6);  // van 't Hoff: no analytic line
    EXPECT_EQ(t.row_of("KBog"), 0);
}

TEST(Wateq4fReader, TabLayoutMixedWithBlankIndentedLines) {
    ConstantsTable t;
    const auto lines = lines_of(fixtures / "wateq4f_mixed_tab.dat");
    t.traite_wateq4f_tab(lines);

    struct Row {
        int row;
        const char* name;
        const char* code;
        const char* equation;
        const char* log_k25;
        const char* dh;
        const char* a;
    };
    const Row rows[] = {
        {4, "H2AsO3-", "Ki478", "H3AsO3 = H2AsO3- + H+", "-9.15", "6.58221797323136", ""},
        {5, "HCO3-", "Ki68", "H+ + CO3-2 = HCO3-", "10.33", "-3.561", "107.8871"},
        // A block commented out line by line, with blanks or a tab after the "#".
        {6, "H2CO3", "Ki35", "HCO3- + H+ = H2CO3", "6.35", "-2.247", "356.3094"},
        {7, "As_native", "Kp557", "As + 3H2O = H3AsO3 + 3H+ + 3e-", "-12.532", "27.5169694072658", ""},
        {8, "Calcite", "Kc", "CaCO3 = Ca+2 + CO3-2", "-8.48", "-2.297", "-171.9065"},
    };
    ASSERT_EQ(t.row_count(), 9);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(cell(t, "minéral_ions", r.row), r.name);
        EXPECT_EQ(cell(t, "cste", r.row), r.code);
        EXPECT_EQ(cell(t, "équilibre", r.row), r.equation);
        EXPECT_EQ(cell(t, "Log(K(25))", r.row), r.log_k25);
        EXPECT_EQ(cell(t, "dH[kcal/Mol]", r.row), r.dh);
        EXPECT_EQ(cell(t, "A", r.row), r.a);
    }
    EXPECT_EQ(cell(t, "E", 8), "") << "four coefficients given";
    EXPECT_EQ(t.last_solution_species_row(), 6);

    // The file reader picks this layout because the file holds tabs.
    ConstantsTable loaded;
    ASSERT_TRUE(loaded.lire_wateq4f(fixtures / "wateq4f_mixed_tab.dat"));
    EXPECT_EQ(loaded.row_of("Ki478"), 4);
}

TEST(Wateq4fReader, HeaderCodes) {
    struct Case {
        const char* header;
        const char* code;
    };
    const Case cases[] = {
        {"Calcite 12", "Kc"},       {"Aragonite 21", "Kr"},    {"Dolomite 401", "Kd"},
        {"Dolomite(d) 11", "Kp11"}, {"Gypsum 18", "Kg"},       {"Anhydrite 17", "Ka"},
        {"Brucite 19", "Kp19"},     {"Fluorite", "KFlu"},      {"#Ca+2 primary master species", "KCa+"},
    };
    std::vector<std::string> lines{"SOLUTION_SPECIES", "#H3SiO4-  13", "PHASES"};
    for (const Case& c : cases) lines.emplace_back(c.header);
    ConstantsTable t;
    t.traite_wateq4f_espace(lines);
    EXPECT_EQ(cell(t, "cste", 4), "Ki13");
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cell(t, "cste", 5 + static_cast<int>(i)), cases[i].code);
}

TEST(Wateq4fReader, NothingBeforeSolutionSpeciesIsRead) {
    ConstantsTable t;
    t.traite_wateq4f_espace({"Calcite 12", "    log_k -8.48", "EXCHANGE_MASTER_SPECIES"});
    EXPECT_EQ(t.row_count(), 4);
    t.traite_wateq4f_tab({});
    EXPECT_EQ(t.row_count(), 4);
}

}  // namespace
}  // namespace quelvane
