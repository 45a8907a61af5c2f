#include "statistics/cell_value.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "workspace/cell_text.h"

namespace quelvane {

std::string_view first_field(std::string_view cell) { return trim(cell.substr(0, cell.find('|'))); }

namespace {

// A plain decimal number ("12", "-0.53", "7,5", "1.2E-3"), read at once to the value the general
// reading gives it: with at most 15 digits and a power of ten up to 22, the digits as a whole
// number and the power are both exact doubles, so one multiplication or division rounds the
// value correctly; anything longer goes to std::from_chars. Dates, formulas and texts are not
// plain numbers and take the general reading.
std::optional<double> plain_number(std::string_view text) {
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    char buffer[64];
    if (text.empty() || text.size() >= sizeof buffer) return std::nullopt;
    bool separator = false, exponent = false, negative = false, exponent_negative = false;
    std::uint64_t mantissa = 0;
    int digits = 0, decimals = 0, power = 0, exponent_digits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (exponent) {
                if (++exponent_digits > 4) return std::nullopt;
                power = power * 10 + (c - '0');
            } else {
                if (mantissa || c != '0') ++digits;
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
                if (separator) ++decimals;
                if (digits > 18) return std::nullopt;
            }
        } else if ((c == '.' || c == ',') && !separator && !exponent) {
            separator = true;
        } else if (c == 'E' && !exponent && i > 0) {
            exponent = true;
        } else if ((c == '+' || c == '-') && (i == 0 || text[i - 1] == 'E')) {
            (i == 0 ? negative : exponent_negative) = c == '-';
        } else {
            return std::nullopt;
        }
        buffer[i] = c == ',' ? '.' : c;
    }
    const char last = text.back();
    if (last < '0' || last > '9') {
        if (!(last == '.' || last == ',') || exponent) return std::nullopt;
    }
    const int scale = (exponent_negative ? -power : power) - decimals;
    if (digits <= 15 && scale >= -22 && scale <= 22) {
        const double whole = static_cast<double>(mantissa);
        const double value = scale >= 0 ? whole * powers[scale] : whole / powers[-scale];
        return negative ? -value : value;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + text.size(), value);
    if (error != std::errc() || end != buffer + text.size()) return std::nullopt;
    return value;
}

}  // namespace

CellValue read_cell_value(std::string_view field_text) {
    std::string_view text = trim(field_text);
    if (text.empty()) return {};
    CellValue::Kind kind = CellValue::Kind::number;
    if (text.front() == '<') {
        kind = CellValue::Kind::below_limit;
        text = trim(text.substr(1));
    }
    if (const auto value = plain_number(text)) return {kind, *value};
    if (!is_number(text)) return {CellValue::Kind::text, 0};
    return {kind, to_number(text)};
}

}  // namespace quelvane
