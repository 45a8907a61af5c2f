/*
 * Tests of the conversions between cell texts and numbers. to_number reads the leading number of a
 * cell and reports texts that look numeric but fail. is_number accepts numbers, formulas and
 * dates. fixed_text writes a value with a precision and a number of decimals and is checked
 * against a digit-by-digit rounding over random and edge values. number_text gives a short form
 * that to_number reads back, and field picks one separated field.
 */
#include "workspace/cell_text.h"
#include "workspace/cell_text_append.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace quelvane;

namespace {

// A cell text with the value to_number must give for it.
struct NumberCase {
    const char* text;
    double value;
};

// A leading "<" is skipped and a comma reads as the decimal point. The longest numeric prefix is
// taken, so "1.2.3" gives 1.2 and "12mg" gives 12. Only a capital E starts an exponent, so "1e3"
// gives 1, and "<  1" gives 0 because blanks after "<" end the number.
TEST(ToNumber, ReadsCellTextsAsTheTableConventionsSay) {
    const NumberCase cases[] = {
        {"<0,5", 0.5},         {"0,5", 0.5},           {"0.5", 0.5},        {"1.2.3", 1.2},
        {"12 | 0,3 | x", 12},  {"-", 0},               {"", 0},             {"   ", 0},
        {"+", 0},              {"E", 0},               {".", 0},            {",", 0},
        {"  42  ", 42},        {"-3.5", -3.5},         {"+7", 7},           {"1E3", 1000},
        {"2.5E-3", 0.0025},    {"3,942 | 0.12", 3.942}, {"<  1", 0},        {"12mg", 12},
        {"1,2,3", 1.2},        {"1/2/1960", 1},        {"abc", 0},          {"1e3", 1},
        {"-0", 0},             {".5", 0.5},            {"12\t3", 12},       {"7 | 2", 7},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(to_number(c.text), c.value) << '"' << c.text << '"';
}

// The handler is swapped in and the previous one restored, so later tests keep theirs. "E5", "+-3"
// and "1E999" are reported in that order, the overflow third.
TEST(ToNumber, ReportsTextsThatLookNumericButDoNotConvert) {
    std::vector<std::string> reports;
    auto previous = exchange_number_error_handler([&](std::string_view kind, std::string_view text) {
        reports.push_back(std::string(kind) + ":" + std::string(text));
    });
    EXPECT_EQ(to_number("E5"), 0.0);
    EXPECT_EQ(to_number("+-3"), 0.0);
    EXPECT_EQ(to_number("1E999"), 0.0);
    EXPECT_EQ(to_number("1.2.3"), 1.2);  // a longest prefix converts: no message
    EXPECT_EQ(to_number("-"), 0.0);      // nothing number-like: no message
    exchange_number_error_handler(std::move(previous));
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_NE(reports[2].find("EOverflow"), std::string::npos);
}

// A formula such as 2*3+4 and a date with two slashes count as numbers; three slashes, "<", a
// lower-case e or "|" do not.
TEST(IsNumber, AcceptsNumbersFormulasAndDates) {
    const std::pair<const char*, bool> cases[] = {
        {"12", true},      {"0,5", true},     {" 3.2 ", true},  {"2*3+4", true},    {"1/2/1960", true},
        {"1/2/3/4", false}, {"-", false},     {"", false},      {"  ", false},      {"<0,5", false},
        {"abc", false},    {"1,2,3", false},  {"1E5", true},    {"1e5", false},     {"12 | 3", false},
        {"7", true},       {"-5", true},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(is_number(text), expected) << '"' << text << '"';
}

// precision is the count of significant digits and decimals the count of digits after the point;
// text is the exact result expected.
struct FixedCase {
    int precision;
    int decimals;
    double value;
    const char* text;
};

// A positive result is padded to P characters with two blanks per missing character: {5,0,12}
// gives "12", three short, so six blanks come first.
TEST(FixedText, RoundsOnceAndPadsForProportionalFonts) {
    const FixedCase cases[] = {
        {4, 3, 48.0288, "48.030"},       // four significant digits, shown with three decimals
        {4, 2, 1.245, "1.25"},           // ties away from zero, on the decimal digits typed
        {4, 2, -1.245, "-1.25"},         // one blank pair short: P + 1 characters for a negative
        {4, 2, 0.004, "0.00"},
        {4, 2, -0.004, "0.00"},          // never "-0.00"
        {4, 2, 0.005, "0.01"},
        {4, 0, 43420, "4.342E4"},        // integer part longer than P digits
        {4, 0, 43000, "4.3E4"},
        {4, 1, 9999.96, "  1E4"},        // rounding up adds an integer digit
        {4, 2, 12.5, "12.50"},
        {3, 1, 7, "7.0"},
        {4, 1, 7, "  7.0"},
        {4, 2, 0, "0.00"},
        {4, -3, 3.14159, "3.14"},        // negative decimals: -D-1 decimals, no padding
        {4, -1, 3.7, "4"},
        {5, 0, 12, "      12"},          // three missing characters: six blanks
        {4, 2, 1234.5, "1235.00"},       // digits beyond P are zeros
        {2, 3, 0.123456, "0.120"},
        {6, 4, 0.1 + 0.2, "0.3000"},     // no binary noise
        {4, 2, 99.995, "100.00"},
        {3, 0, -12345, "-1.23E4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fixed_text(c.precision, c.decimals, c.value), c.text)
            << c.precision << "," << c.decimals << " " << c.value;
        // The appending form leaves what the text held and adds the same characters.
        std::string cell = "1.5 | ";
        // The appending form must keep the text already in the cell and add the same characters.
        append_fixed_text(cell, c.precision, c.decimals, c.value);
        EXPECT_EQ(cell, "1.5 | " + std::string(c.text)) << c.precision << "," << c.decimals << " " << c.value;
    }
}

// fixed_text takes a shortcut for values away from a rounding tie; it must give the very text of
// the rounding on decimal digits, in every format the system writes.
TEST(FixedText, ShortcutGivesTheTextOfTheDigitRounding) {
    // Pairs of precision and decimals. The fixed seed makes the 200000 draws repeatable: mantissas
    // 1..10, exponents -12..12, signs alternating. Each draw is compared with
    // fixed_text_by_digits, then each edge value near a tie, such as 2.675 or 99999.5, is checked
    // in every format.
    const std::pair<int, int> formats[] = {{2, 1}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 5}, {5, 0},
                                           {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 10}, {6, 5}, {9, 8},
                                           {10, 3}, {15, 2}};
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> mantissa(1, 10);
    std::uniform_int_distribution<int> exponent(-12, 12);
    for (int k = 0; k < 200000; ++k) {
        const double value = (k % 2 ? -1 : 1) * mantissa(random) * std::pow(10.0, exponent(random));
        const auto [p, d] = formats[static_cast<std::size_t>(k) % std::size(formats)];
        ASSERT_EQ(fixed_text(p, d, value), fixed_text_by_digits(p, d, value)) << p << "," << d << " " << value;
    }
    const double edges[] = {0.0,  -0.0,   0.125,   2.675,   0.005,   0.006, -0.004, 9.99996, 99999.5,
                            1e-7, 1e-20,  1e15,    123456,  0.1,     0.01,  1e-5,   9.5,     0.95,
                            1e-3, 1000,   999.95,  0.0625,  -9.99999, 1.0000000000000002, 0.29999999999999999};
    for (const double value : edges) {
        for (const auto& [p, d] : formats) EXPECT_EQ(fixed_text(p, d, value), fixed_text_by_digits(p, d, value)) << p << "," << d << " " << value;
    }
}

// NaN and both infinities give an empty text.
TEST(FixedText, NeverWritesNanOrInfinity) {
    EXPECT_EQ(fixed_text(4, 2, std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(fixed_text(4, 2, std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(number_text(-std::numeric_limits<double>::infinity()), "");
}

// At most 15 significant digits are kept (1/3 gives 0.333333333333333). 1e-5 stays plain while
// 3.8e-6 and 1e15 take the E form; the capital E lets to_number read each text back to within a
// relative 1e-14.
TEST(NumberText, ShortestGeneralFormReadBackByToNumber) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {1, "1"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.3"},
        {3.80871259775639e-6, "3.80871259775639E-6"},
        {1e-5, "0.00001"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {-1.5e20, "-1.5E20"},
        {1234.5678, "1234.5678"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(number_text(value), text) << value;
        EXPECT_NEAR(to_number(number_text(value)), value, std::fabs(value) * 1e-14) << value;
    }
}

// k counts from 1 and each field is trimmed. With collapse, empty fields are skipped, so field 2
// of "12||3" is "3" and of "|a|b|" is "b"; without it, field 2 of "12||3" is empty. A k past the
// last field gives an empty text.
TEST(Field, ExtractsTrimmedFieldsAndSkipsEmptyOnes) {
    struct Case {
        const char* text;
        int k;
        char separator;
        bool collapse;
        const char* expected;
    };
    const Case cases[] = {
        {"12 | 0.599 | 0.8 | 0.48", 1, '|', true, "12"},
        {"12 | 0.599 | 0.8 | 0.48", 3, '|', true, "0.8"},
        {"12 | 0.599", 5, '|', true, ""},
        {"12||3", 2, '|', true, "3"},         // doubled separators count as one
        {"12||3", 2, '|', false, ""},
        {"|a|b|", 2, '|', true, "b"},
        {"", 1, '|', true, "_extraitUTIL.PAS<>"},
        {" ", 1, '|', true, ""},              // callers append a blank so an empty cell gives an empty field
        {"key = b=c", 2, '=', true, "b"},
        {"a\tb\tc", 3, '\t', true, "c"},
    };
    for (const auto& c : cases) EXPECT_EQ(field(c.text, c.k, c.separator, c.collapse), c.expected) << c.text << " #" << c.k;
}

}  // namespace
