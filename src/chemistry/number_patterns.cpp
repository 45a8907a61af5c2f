#include "chemistry/number_patterns.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "workspace/cell_text.h"

namespace quelvane {

namespace {

constexpr double powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// 10^(k - 22) for k = 0..44, each the double nearest the power: a value reads (shortest text) at
// least 10^e exactly when it is at least that double.
constexpr double scale[] = {1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11,
                            1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,
                            1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,
                            1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22};
constexpr int max_quick_precision = 15;

// Largest e with 10^e <= magnitude, for normal magnitudes from 1e-20 to 1e15: an estimate from
// the binary exponent (log10 2 ~ 77/256), settled against the table.
int decimal_exponent(double magnitude) {
    const int binary_exponent = static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7ff) - 1023;
    int e = (binary_exponent * 77) >> 8;
    while (e > -22 && magnitude < scale[e + 22]) --e;
    while (e < 22 && magnitude >= scale[e + 23]) ++e;
    return e;
}

}  // namespace

std::string quick_fixed_text(int precision, int decimals, double value) {
    const double magnitude = std::fabs(value);
    if (decimals < 0 || precision < 1 || precision > max_quick_precision || !(magnitude >= 1e-20) ||
        !(magnitude < 1e15)) {
        return fixed_text(precision, decimals, value);
    }
    const int exponent = decimal_exponent(magnitude);
    if (exponent + 1 > precision) return fixed_text(precision, decimals, value);
    const int kept = std::min(decimals, precision - 1 - exponent);
    if (kept < 0 || kept > 22 || decimals > 60) return fixed_text(precision, decimals, value);
    const double scaled = magnitude * powers_of_ten[kept];
    const auto integer_part = static_cast<std::uint64_t>(scaled);  // below 10^15
    const double fraction = scaled - static_cast<double>(integer_part);
    // The product is within 1e-6 of the decimal value (it stays below 10^15): only a near-tie
    // needs the exact decimal digits.
    if (std::fabs(fraction - 0.5) < 1e-6) return fixed_text(precision, decimals, value);
    const std::uint64_t rounded = integer_part + (fraction > 0.5 ? 1 : 0);
    // A carry into one more integer digit than the precision allows is written in scientific notation.
    if (exponent + 2 > precision && rounded >= static_cast<std::uint64_t>(powers_of_ten[exponent + 1 + kept])) {
        return fixed_text(precision, decimals, value);
    }

    char digits[24];
    int count = 0;
    for (auto n = rounded; n > 0; n /= 10) digits[count++] = static_cast<char>('0' + n % 10);
    // Built in a buffer: the usual result fits a short string and needs no allocation.
    char text[96];
    int length = 0;
    if (rounded != 0 && value < 0) text[length++] = '-';
    // digits[] holds the rounded value backwards; position k is 10^(k - kept).
    const int integer_digits = std::max(count - kept, 1);
    for (int k = integer_digits - 1 + kept; k >= kept; --k) text[length++] = k < count ? digits[k] : '0';
    if (decimals > 0) {
        text[length++] = '.';
        for (int k = kept - 1; k >= 0; --k) text[length++] = k < count ? digits[k] : '0';
        for (int k = kept; k < decimals; ++k) text[length++] = '0';
    }
    const int wanted = precision + (text[0] == '-' ? 1 : 0);
    const int padding = std::max(0, 2 * (wanted - length));
    std::string out(static_cast<std::size_t>(padding), ' ');
    out.append(text, static_cast<std::size_t>(length));
    return out;
}

std::string picture_number(double value, int decimals) {
    // fixed_text with a negative decimal count: -decimals-1 decimals and no padding.
    return fixed_text(17, -decimals - 1, value);
}

std::string signed_percent_text(double value) {
    if (!std::isfinite(value)) return {};
    std::string text = value > -0.5 ? "+" : "";
    text += picture_number(value > -0.5 ? std::fabs(value) : value);
    text += '%';
    return text;
}

}  // namespace quelvane
