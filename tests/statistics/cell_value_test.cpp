/*
 * Tests read_cell_value, which sorts a cell's text into empty, number, below-limit or text and
 * gives its value. The first test walks hand-picked cases. The second checks, on random plain
 * numbers, that its shortcut gives exactly the double that to_number gives.
 */
#include "statistics/cell_value.h"

#include <gtest/gtest.h>
#include <random>

#include "workspace/cell_text.h"

namespace quelvane {
namespace {

TEST(CellValue, TellsEmptyNumbersLimitsAndTextsApart) {
    using Kind = CellValue::Kind;
    // A comma reads as a decimal point ("-0,53" gives -0.53). A leading "<" makes a below-limit
    // whose value is the limit. "1.2.3" still counts as a number, keeping only its leading 1.2.
    const struct {
        const char* text;
        Kind kind;
        double value;
    } cases[] = {
        {"", Kind::empty, 0},          {"   ", Kind::empty, 0},        {"12", Kind::number, 12},
        {" -0,53 ", Kind::number, -0.53}, {"7.", Kind::number, 7},     {"1.2E-3", Kind::number, 0.0012},
        {"<0.5", Kind::below_limit, 0.5}, {"< 2,5", Kind::below_limit, 2.5}, {"n.a.", Kind::text, 0},
        {"trace", Kind::text, 0},      {"1.2.3", Kind::number, 1.2},   {"-", Kind::text, 0},
        {"1e5", Kind::text, 0},  // the table's numbers write the exponent in upper case
    };
    for (const auto& c : cases) {
        const CellValue v = read_cell_value(c.text);
        EXPECT_EQ(v.kind, c.kind) << c.text;
        EXPECT_EQ(v.value, c.value) << c.text;
    }
    // first_field keeps the text before the first "|", trimmed: " 12 | 0,6 | 0.9" gives "12".
    EXPECT_EQ(first_field(" 12 | 0,6 | 0.9"), "12");
}

// Plain numbers are read by a shortcut: it must give the very double the table's reading gives.
TEST(CellValue, ReadsEveryPlainNumberToTheSameDoubleAsTheTable) {
    // A fixed seed makes every run draw the same 20000 texts, so a failing text can be reproduced.
    std::mt19937 random(3);
    const auto digits = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += static_cast<char>('0' + random() % 10);
        return text;
    };
    for (int i = 0; i < 20000; ++i) {
        // The text is an optional minus and 1 to 12 digits. Two draws in three add a point or
        // comma and 0 to 11 digits, so texts like "7," occur. One in five adds an upper-case E
        // exponent up to 29, possibly negative.
        std::string text = (random() % 4 == 0 ? "-" : "") + digits(1 + static_cast<int>(random() % 12));
        if (random() % 3) text += std::string(random() % 2 ? "." : ",") + digits(static_cast<int>(random() % 12));
        if (random() % 5 == 0) text += "E" + std::string(random() % 2 ? "-" : "") + std::to_string(random() % 30);
        const CellValue v = read_cell_value(text);
        ASSERT_TRUE(v.is_numeric()) << text;
        // The comparison is of exact doubles, not within a tolerance: the two readings must not
        // differ even in the last bit.
        ASSERT_EQ(v.value, to_number(text)) << text;
    }
}

}  // namespace
}  // namespace quelvane
