// The quick number text of the pass must be the very text of fixed_text.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "chemistry/number_patterns.h"
#include "workspace/cell_text.h"

namespace quelvane {
namespace {

// The fixed seed makes the 200000 values the same on every run; signs alternate, magnitudes run
// from 1e-12 to below 1e13, and the index cycles through all sixteen (p, d) formats.
TEST(QuickFixedText, SameTextAsFixedTextOverManyValuesAndFormats) {
    const std::pair<int, int> formats[] = {{2, 1}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 5}, {5, 0},
                                           {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 10}, {6, 5}, {9, 8}};
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> mantissa(1, 10);
    std::uniform_int_distribution<int> exponent(-12, 12);
    for (int k = 0; k < 200000; ++k) {
        const double value = (k % 2 ? -1 : 1) * mantissa(random) * std::pow(10.0, exponent(random));
        const auto [p, d] = formats[static_cast<std::size_t>(k) % std::size(formats)];
        // ASSERT stops at the first mismatch, so one fault does not flood the output with
        // thousands of failures.
        ASSERT_EQ(quick_fixed_text(p, d, value), fixed_text(p, d, value)) << p << "," << d << " " << value;
    }
}

TEST(QuickFixedText, TiesCarriesZeroAndEdges) {
    // Values at or near rounding ties, carries that lengthen the text such as 9.99996 and 99999.5,
    // signed zero, a double one step above 1, very small and very large magnitudes, NaN and both
    // infinities.
    const double values[] = {0.0,     -0.0,  0.125,  2.675,  0.005,  0.006,  -0.004, 9.99996, 99999.5, 99999.4,
                             1e-7,    1e-20, 1e15,   123456, 0.1,    0.01,   1e-5,   9.5,     0.95,    -9.99999,
                             1e-3,    1000,  999.95, 0.0625, 1.0000000000000002, 0.29999999999999999,
                             std::nan(""), INFINITY, -INFINITY};
    for (const double value : values) {
        for (const auto& [p, d] : {std::pair{5, 5}, std::pair{5, 2}, std::pair{4, 0}, std::pair{2, 1}, std::pair{5, 0},
                                  std::pair{9, 8}, std::pair{6, 5}, std::pair{4, 3}}) {
            EXPECT_EQ(quick_fixed_text(p, d, value), fixed_text(p, d, value)) << p << "," << d << " " << value;
        }
    }
}

}  // namespace
}  // namespace quelvane
