/*
 * Reads the zone editor's numbers strictly. Blanks are trimmed and one leading '+' is dropped, and
 * the whole remaining text must be consumed, otherwise the result is empty.
 */
#include "diagrams/ternary_numbers.h"

#include <charconv>
#include <cmath>
#include <string>

#include "workspace/cell_text.h"

namespace quelvane {

std::optional<int> zone_integer(std::string_view text) {
    text = trim(text);
    // Only one '+' is dropped, so "+-3" fails, while "-3" is accepted by from_chars.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> zone_decimal(std::string_view text) {
    std::string s(trim(text));
    if (!s.empty() && s.front() == '+') s.erase(0, 1);
    if (s.empty()) return std::nullopt;
    // "2,5" reads as 2.5.
    for (char& c : s)
        if (c == ',') c = '.';
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // "inf" and "nan" parse, so they are rejected through isfinite. Overflow fails through the
    // error code.
    if (error != std::errc{} || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace quelvane
