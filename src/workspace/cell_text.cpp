#include "workspace/cell_text.h"
#include "workspace/cell_text_append.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace quelvane {

namespace {

NumberErrorHandler& number_error_handler() {
    static NumberErrorHandler handler;
    return handler;
}

bool is_trim_char(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Reading a cell: the first "." or "," of the first field becomes the decimal point (a value
// typed with a decimal comma must not change meaning once derived fields with "." follow it).
// Returns the trimmed text with that substitution, written into `buffer` when a copy is needed.
std::string_view with_decimal_point(std::string_view text, std::string& buffer) {
    const auto bar = text.find('|');
    const auto first_field = text.substr(0, bar);
    if (first_field.find('.') == std::string_view::npos) {
        const auto comma = first_field.find(',');
        if (comma != std::string_view::npos) {
            buffer.assign(text);
            buffer[comma] = '.';
            text = buffer;
        }
    }
    return trim_blanks(text);
}

bool is_number_char(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'E' || c == '.';
}

// Decimal digits and exponent of a finite non-zero value: value = 0.d1d2...dn x 10^(exponent+1),
// that is d1.d2...dn x 10^exponent. `significant` 0 asks for the shortest round-trip digits.
struct Decimal {
    std::array<char, 24> digits{};
    int count = 0;
    int exponent = 0;
};

Decimal decimal_of(double magnitude, int significant) {
    char buffer[48];
    const auto result = significant > 0
        ? std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, significant - 1)
        : std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    Decimal d;
    const char* p = buffer;
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9' && d.count < static_cast<int>(d.digits.size())) d.digits[d.count++] = *p;
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), result.ptr, exponent);
    d.exponent = exponent;
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the decimal digits.
// Returns false when nothing is left (the value rounds to zero).
bool round_decimal(Decimal& d, int keep) {
    if (keep >= d.count) return true;
    if (keep < 0) return false;
    const bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (!up) {
        while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
        return d.count > 0;
    }
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') --i;
    if (i < 0) {  // 9.99 -> 10.0: one more integer digit
        d.digits[0] = '1';
        d.count = 1;
        ++d.exponent;
    } else {
        ++d.digits[i];
        d.count = i + 1;
    }
    return true;
}

constexpr double powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// 10^(k - 22) for k = 0..44, each the double nearest the power: a value reads (shortest text) at
// least 10^e exactly when it is at least that double.
constexpr double scale[] = {1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11,
                            1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,
                            1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,
                            1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22};
// The shortcut multiplies by a power of ten: exact enough to tell a tie while the scaled value
// stays below 10^9.
constexpr int max_quick_precision = 9;

// Largest e with 10^e <= magnitude, for normal magnitudes from 1e-20 to 1e15: an estimate from
// the binary exponent (log10 2 ~ 77/256), settled against the table.
int decimal_exponent(double magnitude) {
    const int binary_exponent = static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7ff) - 1023;
    int e = (binary_exponent * 77) >> 8;
    while (e > -22 && magnitude < scale[e + 22]) --e;
    while (e < 22 && magnitude >= scale[e + 23]) ++e;
    return e;
}


// Values safely away from a rounding tie need no decimal conversion: the pass writes about a
// hundred numbers per analysis. Appends the text to `out` and returns true, or returns false
// (`out` untouched) where the digit rounding must decide.
bool append_fixed_shortcut(std::string& out, int precision, int decimals, double value) {
    const double magnitude = std::fabs(value);
    if (decimals < 0 || precision < 1 || precision > max_quick_precision || !(magnitude >= 1e-20) ||
        !(magnitude < 1e15)) {
        return false;
    }
    const int exponent = decimal_exponent(magnitude);
    if (exponent + 1 > precision) return false;
    const int kept = std::min(decimals, precision - 1 - exponent);
    if (kept < 0 || kept > 22 || decimals > 60) return false;
    const double scaled = magnitude * powers_of_ten[kept];
    // Below 10^precision, so below 10^9: the rounded value fits 32 bits.
    const auto integer_part = static_cast<std::uint32_t>(scaled);
    const double fraction = scaled - static_cast<double>(integer_part);
    // The product is within 1e-6 of the decimal value (it stays below 10^9): only a near-tie
    // needs the exact decimal digits.
    if (std::fabs(fraction - 0.5) < 1e-6) return false;
    const std::uint32_t rounded = integer_part + (fraction > 0.5 ? 1 : 0);
    // A carry into one more integer digit than the precision allows is written in scientific notation.
    if (exponent + 2 > precision && rounded >= static_cast<std::uint32_t>(powers_of_ten[exponent + 1 + kept])) {
        return false;
    }

    // The rounded value is the number times 10^kept. The text is written backwards into one
    // buffer and appended at once: zeros up to `decimals` (digits beyond the precision), the
    // `kept` decimals, the point, at least one integer digit, the sign and the padding.
    char buffer[128];  // at most 60 decimals, 23 digits, a point, a sign and 18 blanks
    char* const end = buffer + sizeof buffer;
    char* p = end;
    for (int k = kept; k < decimals; ++k) *--p = '0';
    std::uint32_t n = rounded;
    for (int k = 0; k < kept; ++k, n /= 10) *--p = static_cast<char>('0' + n % 10);
    if (decimals > 0) *--p = '.';
    do {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    const bool negative = rounded != 0 && value < 0;
    if (negative) *--p = '-';
    const auto length = static_cast<int>(end - p);
    for (int missing = precision + negative - length; missing > 0; --missing) {
        *--p = ' ';
        *--p = ' ';
    }
    out.append(p, static_cast<std::size_t>(end - p));
    return true;
}

void append_scientific(std::string& out, const Decimal& d) {
    out.push_back(d.digits[0]);
    if (d.count > 1) {
        out.push_back('.');
        out.append(d.digits.data() + 1, d.count - 1);
    }
    out.push_back('E');
    char exp[8];
    const auto r = std::to_chars(exp, exp + sizeof exp, d.exponent);
    out.append(exp, r.ptr);
}

// Fixed notation of d with exactly `decimals` decimals (digits beyond the kept ones are zeros).
void append_fixed(std::string& out, const Decimal& d, int decimals) {
    auto digit_at = [&](int power) {  // digit of 10^power
        const int index = d.exponent - power;
        return index >= 0 && index < d.count ? d.digits[index] : '0';
    };
    const int top = d.exponent >= 0 ? d.exponent : 0;
    for (int power = top; power >= 0; --power) out.push_back(digit_at(power));
    if (decimals > 0) {
        out.push_back('.');
        for (int power = -1; power >= -decimals; --power) out.push_back(digit_at(power));
    }
}

}  // namespace

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_trim_char(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_trim_char(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}


NumberErrorHandler exchange_number_error_handler(NumberErrorHandler handler) {
    return std::exchange(number_error_handler(), std::move(handler));
}

bool is_number(std::string_view text) {
    std::string buffer;
    const auto t = with_decimal_point(text, buffer);
    if (t.empty() || t == "-") return false;
    int slashes = 0;
    for (char c : t) {
        if (c == '/') {
            if (++slashes > 2) return false;  // a date d/m/y has two
        } else if (c != '*' && !is_number_char(c)) {
            return false;
        }
    }
    return true;
}

double to_number(std::string_view text) {
    std::string buffer;
    auto t = with_decimal_point(text, buffer);
    if (!t.empty() && t.front() == '<') t.remove_prefix(1);
    if (t == ".") return 0.0;
    std::size_t length = 0;
    while (length < t.size() && is_number_char(t[length])) ++length;
    const auto prefix = t.substr(0, length);
    if (prefix.empty() || prefix == "+" || prefix == "-" || prefix == "E") return 0.0;
    // from_chars takes the longest prefix that converts ("1.2.3" reads as 1.2) but knows no "+".
    const bool plus = prefix.front() == '+';
    const char* first = prefix.data() + plus;
    const char* last = prefix.data() + prefix.size();
    double value = 0.0;
    const auto result = (plus && first < last && *first == '-') ? std::from_chars_result{first, std::errc::invalid_argument}
                                                                : std::from_chars(first, last, value);
    if (result.ec == std::errc{} && std::isfinite(value)) return value;
    if (auto& handler = number_error_handler())
        handler(result.ec == std::errc::result_out_of_range ? "EOverflow" : "EConvertError", prefix);
    return 0.0;
}

std::string number_text(double value) {
    if (!std::isfinite(value)) return {};
    if (value == 0.0) return "0";
    Decimal d = decimal_of(std::fabs(value), 15);
    std::string out;
    if (value < 0) out.push_back('-');
    if (d.exponent >= -5 && d.exponent < 15) {
        const int decimals = std::max(0, d.count - 1 - d.exponent);
        append_fixed(out, d, decimals);
    } else {
        append_scientific(out, d);
    }
    return out;
}

std::string fixed_text(int precision, int decimals, double value) {
    std::string out;
    append_fixed_text(out, precision, decimals, value);
    return out;
}

void append_fixed_text(std::string& out, int precision, int decimals, double value) {
    if (!append_fixed_shortcut(out, precision, decimals, value)) out += fixed_text_by_digits(precision, decimals, value);
}

std::string fixed_text_by_digits(int precision, int decimals, double value) {
    if (!std::isfinite(value)) return {};
    const bool pad = decimals >= 0;
    if (!pad) decimals = -decimals - 1;
    if (precision < 1) precision = 1;

    std::string out;
    out.reserve(32);
    bool zero = value == 0.0;
    Decimal d;
    bool scientific = false;
    if (!zero) {
        d = decimal_of(std::fabs(value), 0);
        if (d.exponent + 1 > precision) {
            scientific = true;
            round_decimal(d, precision);
        } else {
            // One rounding, at whichever comes first: the last significant digit or the last decimal.
            const int kept_decimals = std::min(decimals, precision - 1 - d.exponent);
            const int keep = d.exponent + 1 + kept_decimals;
            if (keep == 0) {  // only the rounding digit itself decides: 0.006 at 2 decimals is 0.01
                const bool up = d.digits[0] >= '5';
                d.digits[0] = '1';
                d.count = 1;
                d.exponent = -kept_decimals;
                zero = !up;
            } else {
                zero = !round_decimal(d, keep);
            }
            scientific = !zero && d.exponent + 1 > precision;
        }
    }
    if (!zero && value < 0) out.push_back('-');
    if (zero) {
        out.push_back('0');
        if (decimals > 0) {
            out.push_back('.');
            out.append(decimals, '0');
        }
    } else if (scientific) {
        append_scientific(out, d);
    } else {
        append_fixed(out, d, decimals);
    }
    if (pad) {
        const int wanted = precision + (out.front() == '-' ? 1 : 0);
        const int missing = wanted - static_cast<int>(out.size());
        if (missing > 0) {
            std::string padded(static_cast<std::size_t>(2 * missing), ' ');
            padded += out;
            return padded;
        }
    }
    return out;
}

std::string_view first_field(std::string_view cell) { return trim(cell.substr(0, cell.find('|'))); }

std::string field(std::string_view text, int k, char separator, bool collapse) {
    if (text.empty()) return "_extraitUTIL.PAS<>";
    std::string s;
    s.reserve(text.size() + 2);
    if (text.front() != separator) s.push_back(separator);
    for (char c : text) {
        if (collapse && c == separator && !s.empty() && s.back() == separator) continue;
        s.push_back(c);
    }
    if (s.back() != separator) s.push_back(separator);
    // s now reads |f1|f2|...|fn|
    std::size_t start = 0;
    for (int i = 1; i < k; ++i) {
        start = s.find(separator, start + 1);
        if (start == std::string::npos || start + 1 >= s.size()) return {};
    }
    const auto end = s.find(separator, start + 1);
    return std::string(trim(std::string_view(s).substr(start + 1, end - start - 1)));
}

std::string with_first_field(std::string_view text, std::string_view value) {
    const auto bar = text.find('|');
    std::string out(value);
    if (bar == std::string_view::npos) return out;
    out += ' ';
    out.append(text.substr(bar));
    return out;
}

}  // namespace quelvane
