/*
 * Tests the entry helpers of table editing. evaluate_arithmetic computes typed sums,
 * evaluate_entry turns a cell's text into a typed value and a stored value, typed_decimal_mark
 * chooses what a decimal key enters, and ends_with_mmol_mark tests the end of a text. Errors go to
 * an optional callback that receives the offending text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "workspace/table_editing_entry.h"

namespace quelvane {
namespace {

TEST(EntryEvaluator, ArithmeticCases) {
    struct Case {
        const char* text;
        double value;
    };
    // * and / bind before + and -, and equal operators apply left to right, so "8/2*2" is (8/2)*2
    // = 8 and "1-5+2" is -2. A comma counts as a decimal point, a trailing operator is ignored and
    // "1E-3" is read as an exponent.
    for (const auto& c : std::vector<Case>{{"2*3+4", 10}, {"10-2-3", 5}, {"1+2*3", 7}, {"-5", -5}, {"6/2", 3},
                                           {"8/2*2", 8}, {"2*3+2", 8}, {"4-2-1", 1}, {"1-5+2", -2}, {"2,5*2", 5},
                                           {"1.5+1,5", 3}, {"7", 7}, {"5*", 5}, {"1E-3*1000", 1}, {"+4", 4}}) {
        EXPECT_DOUBLE_EQ(evaluate_arithmetic(c.text), c.value) << c.text;
    }
}

TEST(EntryEvaluator, InvalidOperandIsReportedAndCountsAsZero) {
    std::vector<std::string> errors;
    // "1E" has no exponent digits, so it is reported as written and counts as zero, which makes
    // "2+1E" give 2.
    EXPECT_DOUBLE_EQ(evaluate_arithmetic("2+1E", [&](const std::string& m) { errors.push_back(m); }), 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "1E");
}

TEST(EntryEvaluation, ShortcutFormulaAndText) {
    const MolarMassOf mass = [](std::string_view heading) { return heading == "Ca" ? 40.08 : 0.0; };
    struct Case {
        const char* text;
        const char* heading;
        const char* typed;
        const char* value;
    };
    // A trailing m or M multiplies by the heading's molar mass, so 2,5 × 40.08 = 100.2, and
    // typed_value keeps the number before the mark. TOC gets mass 0 here, so 3 stays 3. Without
    // the mark typed_value is empty, and "1/2/1960" is 0.5/1960 = 0.000255102040816327. Text that
    // is not arithmetic is trimmed and kept.
    for (const auto& c : std::vector<Case>{{"2,5m", "Ca", "2,5", "100.2"},
                                           {" 1M ", "Ca", "1", "40.08"},
                                           {"3m", "TOC", "3", "3"},
                                           {"2*3+4", "Cl", "", "10"},
                                           {"1/2/1960", "Cl", "", "0.000255102040816327"},
                                           {"  sec ", "Débit", "", "sec"},
                                           {"", "Ca", "", ""}}) {
        const EntryResult result = evaluate_entry(c.text, c.heading, mass);
        EXPECT_EQ(result.typed_value, c.typed) << c.text;
        EXPECT_EQ(result.value, c.value) << c.text;
    }
}

TEST(EntryEvaluation, DivisionByZeroKeepsTheTypedText) {
    std::vector<std::string> errors;
    const EntryResult result = evaluate_entry("1/0", "Cl", {}, [&](const std::string& m) { errors.push_back(m); });
    // Division by zero keeps the typed text as the value and reports once, with an empty message.
    EXPECT_EQ(result.value, "1/0");
    EXPECT_EQ(errors, std::vector<std::string>{""});
}

TEST(TypedKeys, DecimalMarkBecomesThePointOnlyInsideANumber) {
    struct Case {
        const char* before;
        char typed, entered;
    };
    // A comma becomes a point only after empty text, a lone minus or a number. "Puits 3" ends in a
    // digit but is not a number, so it keeps the comma. A point and any other key pass through
    // unchanged.
    for (const auto& c : std::vector<Case>{{"2", ',', '.'}, {"", ',', '.'}, {"-", ',', '.'}, {"12", '.', '.'},
                                           {"Puits 3", ',', ','}, {"n", '.', '.'}, {"Source", '.', '.'},
                                           {"abc", ',', ','}, {"2", 'x', 'x'}}) {
        EXPECT_EQ(typed_decimal_mark(c.before, c.typed), c.entered) << c.before << " + " << c.typed;
    }
}

TEST(TypedKeys, OnlyANumberFollowedByMIsEnteredByTheMKey) {
    // The mark must follow a number, which may carry a sign and surrounding blanks. A lone letter,
    // a word, or "n.m" does not count.
    for (const char* text : {"2,5m", "1M", " 3.2m ", "-1m"}) EXPECT_TRUE(ends_with_mmol_mark(text)) << text;
    for (const char* text : {"m", "M", "Marne", "Puits m", "2,5", "", "n.m"}) EXPECT_FALSE(ends_with_mmol_mark(text)) << text;
}

}  // namespace
}  // namespace quelvane
