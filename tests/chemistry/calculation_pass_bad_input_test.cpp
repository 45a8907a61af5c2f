// Bad values in the table: the pass reads them as the cell conventions say, reports what the user
// must fix, and never writes a number that is not finite.

#include <gtest/gtest.h>

#include "calculation_pass_fixture.h"
#include "workspace/cell_text.h"

namespace quelvane {
namespace {

// Every cell of rows 1..N.
std::vector<std::string> non_finite_cells(const AnalysisTable& table) {
    // Collects each cell of the analysis rows that holds_non_finite flags, labelled with the
    // heading from row 0 and the row number, so a failing EXPECT_EQ against an empty vector prints
    // which column and row went wrong.
    std::vector<std::string> found;
    for (int r = 1; r <= table.analysis_count(); ++r) {
        for (int c = 0; c < table.column_count(); ++c) {
            if (holds_non_finite(std::string(table.cell(c, r)))) found.push_back(std::string(table.cell(c, 0)) + " row " + std::to_string(r) + ": " + std::string(table.cell(c, r)));
        }
    }
    return found;
}

TEST(CalculationPassBadInput, ConcentrationsThatAreNegativeTextOrBelowDetection) {
    struct Case {
        const char* ca;
        double ca_meq;
    };
    // Ca at 40.08 mg/L is 1 mmol/L, or 2 meq/L. Negative, text and empty values give 0. "<0,5"
    // reads as 0.5, so 0.5 / 40.08 × 2 ≈ 0.02495 meq. A comma is a decimal point. "40.08 | 9 | 9"
    // keeps only its first field, and "1.2.3" keeps 1.2.
    const Case cases[] = {{"-40.08", 0}, {"abc", 0}, {"", 0}, {"<0,5", 0.5 / 40.08 * 2}, {"40,08", 2},
                          {"40.08 | 9 | 9", 2}, {"1.2.3", 1.2 / 40.08 * 2}};
    for (const auto& c : cases) {
        PassBench bench;
        bench.options.sans_h = true;
        const int r = bench.add_row({{"Ca", c.ca}, {"Cl", "35.453"}});
        bench.run();
        EXPECT_EQ(bench.at("Cations[meq]", r), fixed_text(5, 5, c.ca_meq)) << c.ca;
        // None of these texts raises a message, unlike the number-like texts of the next test.
        EXPECT_TRUE(bench.dialogs.messages.empty()) << c.ca;
    }
}

// A text that starts like a number but cannot be converted reads as 0, and the user is told
// which once the pass is over: one message for the whole pass, whatever the number of cells.
TEST(CalculationPassBadInput, NumberLikeTextsThatDoNotConvertAreNamedOnceAfterThePass) {
    PassBench bench;
    bench.use_language(french_language_file);
    bench.options.sans_h = true;
    // Thirty rows carry the same two bad texts. Each text should appear once in the single
    // message, even though the pass also runs twice.
    for (int k = 0; k < 30; ++k) bench.add_row({{"Ca", "--5"}, {"Mg", "E5"}, {"Cl", "35.453"}});
    const int good = bench.add_row({{"Ca", "40.08"}, {"Cl", "35.453"}});
    bench.options.exclusive = ExclusiveOption::hco3;
    bench.options.hco3 = Hco3Option::balancing;  // the pass runs twice
    bench.run();
    // Row 1 reads both Ca and Mg as 0, so its cations are 0. The good row still gives its 2 meq.
    EXPECT_EQ(bench.at("Cations[meq]", 1), fixed_text(5, 5, 0));
    EXPECT_EQ(bench.at("Cations[meq]", good), fixed_text(5, 5, 2));
    ASSERT_EQ(bench.dialogs.messages.size(), 1u);
    EXPECT_EQ(bench.dialogs.messages[0], "EConvertError\n\r'--5' n'est pas une valeur numérique correcte\n"
                                         "'E5' n'est pas une valeur numérique correcte");

    bench.dialogs.messages.clear();
    // With every bad cell replaced, a new run must not repeat the earlier message.
    for (int r = 1; r < good; ++r) bench.table.set_cell(bench.table.column_of("Ca"), r, "5");
    for (int r = 1; r < good; ++r) bench.table.set_cell(bench.table.column_of("Mg"), r, "1");
    bench.run();
    EXPECT_TRUE(bench.dialogs.messages.empty()) << "nothing left to report";
}

TEST(CalculationPassBadInput, AbsurdPhAndTemperatureLeaveTheRowUncomputedWithAMessage) {
    PassBench bench;
    bench.use_language(french_language_file);
    // "old" in Balance checks that an uncomputed row has its earlier result cleared, not kept.
    const int ph15 = bench.add_row({{"pH", "15"}, {"Ca", "40"}, {"HCO3", "122"}, {"SiO2", "12"}, {"Balance", "old"}});
    const int cold = bench.add_row({{"T°C", "-300"}, {"pH", "7"}, {"Ca", "40"}, {"HCO3", "122"}});
    const int minus = bench.add_row({{"pH", "-1"}, {"Ca", "40"}, {"HCO3", "122"}});
    const int good = bench.add_row({{"pH", "7.2"}, {"Ca", "40"}, {"HCO3", "122"}});
    const auto summary = bench.run();

    const std::vector<std::string> expected = {
        "la ligne n° 1 contient un pH erroné de 15",
        "la ligne n° 2 contient une température erronée de -300",
        "la ligne n° 3 contient un pH erroné de -1",
    };
    EXPECT_EQ(bench.dialogs.messages, expected);
    // The rows with pH 15 and -300 °C keep their inputs (Ca, and SiO2 on ph15), but every derived
    // column is left empty.
    for (int r : {ph15, cold}) {
        for (const char* heading : {"Balance", "TDS", "H3O+", "OH-", "cCALC", "IsCalcite", "FI", "H4SiO4"}) {
            EXPECT_EQ(bench.at(heading, r), "") << heading << " row " << r;
        }
        EXPECT_EQ(bench.at("Ca", r), "40");
    }
    EXPECT_EQ(bench.at("SiO2", ph15), "12");
    // A negative pH is reported but computable: H3O+ and OH- fall back on 10^-7 mol/L.
    EXPECT_EQ(field(bench.at("H3O+", minus), 1), number_text(1e-7 * 19.02322 * 1000));
    EXPECT_NE(bench.at("Balance", good), "");
    // rows_computed counts all four rows. balance_count counts only the two that got a balance,
    // minus and good.
    EXPECT_EQ(summary.rows_computed, 4);
    EXPECT_EQ(summary.balance_count, 2);
    EXPECT_TRUE(non_finite_cells(bench.table).empty());
}

TEST(CalculationPassBadInput, PhOutsideRangeButComputableIsReportedAndComputed) {
    PassBench bench;
    bench.use_language(french_language_file);
    const int text = bench.add_row({{"pH", "abc"}, {"Ca", "40"}, {"HCO3", "122"}});
    // pH 14 is not reported even with report_ph_errors on, and its row gets a balance. Only the
    // text pH gives a message.
    const int high = bench.add_row({{"pH", "14"}, {"Ca", "40"}, {"HCO3", "122"}});
    bench.options.report_ph_errors = true;
    bench.run();
    ASSERT_EQ(bench.dialogs.messages.size(), 1u);
    EXPECT_EQ(bench.dialogs.messages[0], "la ligne n° 1 contient un pH erroné de abc");
    // A text pH reads as 0: H3O+ and OH- fall back on 10^-7 mol/L.
    EXPECT_EQ(field(bench.at("H3O+", text), 1), number_text(1e-7 * 19.02322 * 1000));
    EXPECT_NE(bench.at("Balance", high), "");
}

TEST(CalculationPassBadInput, NoCellIsEverNonFiniteWhateverTheModel) {
    for (const char* model : {"wateq", "dh-simple", "dh", "guntelberg", "davies"}) {
        PassBench bench;
        bench.options.model = *activity_model_from_name(model);
        // Each row mixes overflowing values (1E300), underflowing ones (1E-300), negative, zero,
        // empty and text inputs, and an absolute-zero temperature. Concentration factors are on,
        // so they pass through that step too.
        bench.add_row({{"Ca", "1E300"}, {"Cl", "1E300"}, {"HCO3", "1E300"}, {"SO4", "5"}, {"c25°C", "1E300"}});
        bench.add_row({{"Na", "300000"}, {"Cl", "460000"}, {"pH", "13.9"}, {"T°C", "-273"}, {"c25°C", "-5"}});
        bench.add_row({{"Ca", "1E-300"}, {"HCO3", "1E-300"}, {"SiO2", "-5"}, {"eH", "abc"}, {"3H", "1E-300"},
                       {"TAC", "-3"}, {"13C", "x"}});
        bench.add_row({{"pH", ""}, {"T°C", ""}, {"c25°C", "0"}, {"Ca", "40"}, {"HCO3", "0.00001"}});
        bench.options.concentration_factor = true;
        bench.run();
        EXPECT_EQ(non_finite_cells(bench.table), std::vector<std::string>{}) << model;
    }
}

TEST(CalculationPassBadInput, NegativeCorrectionFactorEndsThePassAtThatRow) {
    PassBench bench;
    bench.options.exclusive = ExclusiveOption::correction_factors;
    // A negative Ca factor stops the pass at row 1. The second row, which has no Ca, is not
    // computed either, and rows_computed stays 0.
    bench.options.correction_factors = {{"Ca", -5.0}};
    const int first = bench.add_row({{"Ca", "40"}, {"Cl", "35"}});
    const int second = bench.add_row({{"Na", "23"}, {"Cl", "35"}});
    const auto summary = bench.run();
    EXPECT_TRUE(summary.ended_early);
    EXPECT_EQ(summary.rows_computed, 0);
    EXPECT_EQ(bench.at("Balance", first), "");
    EXPECT_EQ(bench.at("Balance", second), "");
}

TEST(CalculationPassAbort, StopRequestHonouredBetweenRows) {
    PassBench bench;
    for (int r = 1; r <= 10; ++r) bench.add_row({{"Ca", "40"}, {"HCO3", "122"}});
    // The pass asks once before the first row, then after every row: the fourth question comes
    // after row 3.
    bench.progress.abort_after_checks = 3;
    // With three allowed checks, the pass stops at the check after row 3. Rows 1 to 3 get a
    // balance, while rows 4 to 10 keep their input untouched.
    const auto summary = bench.run();
    EXPECT_TRUE(summary.aborted);
    EXPECT_EQ(summary.rows_computed, 3);
    for (int r = 1; r <= 3; ++r) EXPECT_NE(bench.at("Balance", r), "") << r;
    for (int r = 4; r <= 10; ++r) {
        EXPECT_EQ(bench.at("Balance", r), "") << r;
        EXPECT_EQ(bench.at("Ca", r), "40") << r;
    }
    // An aborted pass leaves the balance label empty.
    EXPECT_EQ(summary.balance_label, "");
}

TEST(CalculationPassAbort, StopRequestBeforeTheFirstRowChangesNothing) {
    PassBench bench;
    bench.add_row({{"Ca", "40"}});
    // Zero allowed checks stop the pass at its first question, before row 1. No cell is written.
    bench.progress.abort_after_checks = 0;
    EXPECT_TRUE(bench.run().aborted);
    EXPECT_EQ(bench.at("Ca", 1), "40");
    EXPECT_EQ(bench.at("H3O+", 1), "");
}

// The English interface tells the same faults in English.
TEST(CalculationPassBadInput, MessagesAreInTheChosenLanguage) {
    struct Case {
        std::string_view language;
        std::vector<std::string> messages;
        const char* range;
    };
    // The order of messages is the order in each list: the pH and temperature faults come as their
    // rows are met, and the conversion error comes last.
    const Case cases[] = {
        {french_language_file,
         {"la ligne n° 1 contient un pH erroné de abc", "la ligne n° 2 contient une température erronée de -300",
          "EConvertError\n\r'--5' n'est pas une valeur numérique correcte"},
         " étendue = "},
        {english_language_file,
         {"row no. 1 has a wrong pH of abc", "row no. 2 has a wrong temperature of -300",
          "EConvertError\n\r'--5' is not a valid number"},
         " range = "},
    };
    for (const auto& c : cases) {
        PassBench bench;
        bench.use_language(c.language);
        bench.options.report_ph_errors = true;
        bench.add_row({{"pH", "abc"}, {"Ca", "40"}, {"HCO3", "122"}});
        bench.add_row({{"T°C", "-300"}, {"pH", "7"}, {"Ca", "40"}});
        bench.add_row({{"pH", "7"}, {"Ca", "--5"}, {"Na", "23"}, {"Cl", "35.453"}});
        const auto summary = bench.run();
        EXPECT_EQ(bench.dialogs.messages, c.messages) << c.language;
        // rfind(range, 0) == 0 checks that the range label starts with the language's own wording.
        EXPECT_EQ(summary.balance_range_label.rfind(c.range, 0), 0u) << summary.balance_range_label;
    }
}

}  // namespace
}  // namespace quelvane
