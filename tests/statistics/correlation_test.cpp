/*
 * Tests the correlation statistics. CorrelationData takes the rows whose Stat cell is not blank
 * and whose balance is within the limit, optionally only those of one group. For each pair of
 * columns it uses the rows where both hold a number. correlation_matrix lays the coefficients into
 * a grid with headings in row 0 and column 0, TDS first. Further tests cover the minimum and
 * triangular settings, the ion-block diagonal, and copying the grid as tab-separated lines.
 */
#include "statistics/correlation.h"

#include <gtest/gtest.h>

#include "chemistry/species_table.h"
#include "table_rows.h"
#include "workspace/cell_text.h"

namespace quelvane {
namespace {

// Seven analyses: row 3 lacks its pH, row 5's balance is 12 %, row 6 is not flagged "Stat".
AnalysisTable flagged_table() {
    // "oui" counts as flagged like "x", and " " does not, so six of the seven rows are Stat rows.
    return table_of({"Stat", "Balance", "Groupe", "TDS", "T°C", "pH"},
                    {{"x", "1", "1", "100", "1", "2"},
                     {"oui", "-2", "1", "110", "2", "4.5"},
                     {"x", "3", "1", "120", "3", ""},
                     {"x", "1", "1", "130", "4", "7"},
                     {"x", "12", "2", "140", "100", "-50"},
                     {" ", "0", "1", "150", "200", "300"},
                     {"x", "0", "2", "160", "5", "9.5"}});
}

// The fixture keeps the table and species table alive with the matrix built from them.
struct MatrixFixture {
    AnalysisTable table;
    SpeciesTable species;
    CorrelationMatrix matrix;

    MatrixFixture(AnalysisTable t, const CorrelationSettings& settings) : table(std::move(t)) {
        matrix = correlation_matrix(table, species, settings);
    }
    // The matrix cell at (column of `x`, row of `y`).
    std::string at(std::string_view x, std::string_view y) const {
        const int tds = table.column_of("TDS");
        // Grid column and row 1 belong to TDS, and 0 holds the headings, hence the offset of one
        // from TDS.
        return std::string(matrix.cells.cell(table.column_of(x) - tds + 1, table.column_of(y) - tds + 1));
    }
};

TEST(Correlation, PairOverTheTakenRowsMatchesTheHandComputedCoefficient) {
    const AnalysisTable table = flagged_table();
    const int tds = table.column_of("TDS");
    // CorrelationData numbers its columns from TDS, so table columns are shifted by TDS's
    // position.
    const int x = table.column_of("T°C") - tds, y = table.column_of("pH") - tds;
    struct Case {
        const char* what;
        CorrelationSettings settings;
        double r;
        int rows;
    } cases[] = {
        // Rows 1, 2, 4, 7: x = 1 2 4 5, y = 2 4.5 7 9.5; r = 17.5 / sqrt(10 x 31.25).
        {"balance at most 10 %", {0.0, 10, "", false, false}, 0.9899494936611665, 4},
        {"R²", {0.0, 10, "", true, false}, 0.98, 4},
        {"group 1 only (rows 1, 2, 4)", {0.0, 10, " 1 ", false, false}, 0.9819805060619657, 3},
        {"every balance (row 5 too)", {0.0, 100, "", false, false}, -0.9890978253842874, 5},
        {"a group nobody is in", {0.0, 100, "7", false, false}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CorrelationData data(table, c.settings);
        const PairStatistic s = data.pair(x, y);
        // With R² on, the value is 0.98995 squared, 0.98.
        EXPECT_NEAR(s.value, c.r, 1e-9);
        EXPECT_EQ(s.rows, c.rows);
        // The Stat count ignores balance and group: it is six in every case.
        EXPECT_EQ(data.stat_rows(), 6);
    }
}

TEST(Correlation, MatrixShowsTheCoefficientsBothWaysAndCountsTheRows) {
    const MatrixFixture f(flagged_table(), {0.0, 10, "", false, false});
    EXPECT_EQ(f.at("T°C", "pH"), "0.99");
    EXPECT_EQ(f.at("pH", "T°C"), "0.99");
    // The diagonal of a plain column shows "   1", padded, while coefficients show two decimals.
    EXPECT_EQ(f.at("T°C", "T°C"), "   1");
    EXPECT_EQ(f.matrix.cells.cell(0, 0), "");
    EXPECT_EQ(f.matrix.cells.cell(1, 0), "TDS");
    EXPECT_EQ(f.matrix.cells.cell(0, 1), "TDS");
    // The first pair computed is (TDS, T°C): rows 1, 2, 3, 4 and 7.
    EXPECT_EQ(f.matrix.rows_taken, 5);
    EXPECT_EQ(f.matrix.stat_rows, 6);
    EXPECT_EQ(f.matrix.analyses, 7);
    // Columns without any value: no row taken, "  0".
    EXPECT_EQ(f.at("T°C", "Ca"), "  0");
}

TEST(Correlation, MinimumHidesSmallValuesAndTheTriangularMatrixKeepsOneHalf) {
    // A minimum of 0.995 is above 0.99, so that coefficient is shown as "_".
    const MatrixFixture hidden(flagged_table(), {0.995, 10, "", false, false});
    EXPECT_EQ(hidden.at("T°C", "pH"), "_");
    EXPECT_EQ(hidden.at("T°C", "Ca"), "_");  // 0 is below any positive minimum

    const MatrixFixture triangular(flagged_table(), {0.0, 10, "", false, true});
    EXPECT_EQ(triangular.at("T°C", "pH"), "0.99");  // column T°C, row pH: below the diagonal
    EXPECT_EQ(triangular.at("pH", "T°C"), "");

    // From 2 on nothing is computed: the values already shown below the minimum are hidden.
    MatrixFixture shown(flagged_table(), {0.0, 10, "", false, false});
    // A minimum of 2 leaves the cells empty. hide_small_values, applied to an already filled grid,
    // turns both halves of the pair into "_".
    const MatrixFixture none(flagged_table(), {2, 10, "", false, false});
    EXPECT_EQ(none.at("T°C", "pH"), "");
    hide_small_values(shown.matrix.cells, 2, false);
    EXPECT_EQ(shown.at("T°C", "pH"), "_");
    EXPECT_EQ(shown.at("pH", "T°C"), "_");
}

// The 50 values near 1e8 differ by steps of 0.1. The expected exact 1.0 and 0.0 check that
// deviations from the mean are taken in a second pass, so the coefficient stays within one and a
// constant column keeps zero spread.
TEST(Correlation, TwoPassesKeepTheCoefficientWithinOneAndConstantColumnsAtZero) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 50; ++i) {
        const std::string big = number_text(1e8 + 0.1 * i);
        rows.push_back({"x", big, big, "0.1"});
    }
    const MatrixFixture f(table_of({"Stat", "T°C", "pH", "O2"}, rows), {});
    const AnalysisTable& t = f.table;
    const int tds = t.column_of("TDS");
    const CorrelationData data(t, {});
    EXPECT_EQ(data.pair(t.column_of("T°C") - tds, t.column_of("pH") - tds).value, 1.0);
    // 0.1 summed 50 times is not 50 x 0.1: a constant column still has no spread.
    EXPECT_EQ(data.pair(t.column_of("T°C") - tds, t.column_of("O2") - tds).value, 0.0);
    EXPECT_EQ(f.at("T°C", "pH"), "1.00");
    EXPECT_EQ(f.at("T°C", "O2"), "  0");
}

// Row 3 already had no pH, so "n.a." there must give the same four rows and coefficient as the
// empty cell.
TEST(Correlation, TextsThatAreNoNumberAreLeftOutLikeEmptyCells) {
    AnalysisTable with_text = flagged_table();
    with_text.set_cell(with_text.column_of("pH"), 3, "n.a.");
    const int tds = with_text.column_of("TDS");
    const CorrelationData data(with_text, {0.0, 10, "", false, false});
    const PairStatistic s = data.pair(with_text.column_of("T°C") - tds, with_text.column_of("pH") - tds);
    EXPECT_EQ(s.rows, 4);
    EXPECT_NEAR(s.value, 0.9899494936611665, 1e-9);
}

TEST(Correlation, IonDiagonalShowsTheMeanCompositionInPercent) {
    // Two waters: Ca 40.08 and 80.16 mg/L (2 and 4 meq/L), Mg 24.305 both (2 meq/L); cations 4 and
    // 6 meq/L; HCO3 61.0171 and 122.0342 mg/L (1 and 2 meq/L), anions 2 meq/L.
    const MatrixFixture f(table_of({"Stat", "Cations[meq]", "Anions[meq]", "Ca", "Mg", "HCO3"},
                                   {{"x", "4", "2", "40.08", "24.305", "61.0171 | 1"},
                                    {"x", "6", "2", "80.16 | 4", "24.305", "122.0342"}}),
                          {});
    EXPECT_EQ(f.at("Cations[meq]", "Cations[meq]"), "5.00");
    EXPECT_EQ(f.at("Anions[meq]", "Anions[meq]"), "2.00");
    // Row 1's Ca meq is derived from 40.08 mg/L as 2, and row 2's stated 4 is used. The mean of 3
    // over mean cations of 5 gives 60 %.
    EXPECT_EQ(f.at("Ca", "Ca"), "60.0%");  // 3 of 5 meq/L
    EXPECT_EQ(f.at("Mg", "Mg"), "40.0%");
    EXPECT_EQ(f.at("HCO3", "HCO3"), "75.0%");  // 1.5 of 2 meq/L
    EXPECT_EQ(f.at("TDS", "TDS"), "   1");    // outside the ion block
    EXPECT_EQ(f.at("FI", "FI"), "   1");
}

// Every copied line, the heading line included, ends with a tab.
TEST(Correlation, CopyWritesEverythingOrTheMarkedColumnsWithTheCornerCell) {
    Grid m(4, 4);
    const char* headings[] = {"", "TDS", "pH", "Ca"};
    for (int i = 1; i < 4; ++i) {
        m.set_cell(i, 0, headings[i]);
        m.set_cell(0, i, headings[i]);
    }
    for (int c = 1; c < 4; ++c) {
        for (int r = 1; r < 4; ++r) m.set_cell(c, r, std::to_string(10 * c + r));
    }
    EXPECT_EQ(correlation_copy_lines(m), (std::vector<std::string>{
                                             "\tTDS\tpH\tCa\t",
                                             "TDS\t1\t\t\t",  // row 1 holds the export marks
                                             "pH\t12\t22\t32\t",
                                             "Ca\t13\t23\t33\t",
                                         }));
    // With the corner value cleared and a trimmed "x" under Ca in row 1, only the Ca column and
    // row are copied, after the blank corner cell.
    m.set_cell(1, 1, "");
    m.set_cell(3, 1, "  x");
    EXPECT_EQ(correlation_copy_lines(m), (std::vector<std::string>{"\tCa\t", "Ca\t33\t"}));
}

}  // namespace
}  // namespace quelvane
