/*
 * Turns a laboratory's text into cell text. imported_number keeps the first "|" field and a
 * leading "<", removes repeated or first-kind thousands marks, and makes the remaining mark a ".".
 * It then rejects text that is not a number and pads on the left so that decimal marks line up.
 * digits_only and sample_number_text give the group and sample-number cells.
 */
#include "exchange/import_values.h"

#include <algorithm>

#include "workspace/cell_text.h"

namespace quelvane {

std::string imported_number(std::string_view text, int mark_position) {
    // A cell of a table this system wrote carries its value in the first field, then the
    // derived ones ("40.08 | 2.000 | 0.79 | 0.63").
    auto trimmed = first_field(text);
    if (trimmed.empty()) return {};
    std::string prefix;
    if (trimmed.front() == '<') {
        prefix = "<";
        trimmed = trim(trimmed.substr(1));
    }
    std::string value(trimmed);
    const auto points = std::count(value.begin(), value.end(), '.');
    const auto commas = std::count(value.begin(), value.end(), ',');
    auto remove_all = [&value](char mark) { value.erase(std::remove(value.begin(), value.end(), mark), value.end()); };
    if (points > 0 && commas > 0) {
        // With both kinds of mark, the one appearing first is taken as the thousands mark:
        // "1.234,5" loses its "." to give "1234,5", and the replace below makes it "1234.5".
        remove_all(value.find('.') < value.find(',') ? '.' : ',');
    } else if (points > 1) {
        remove_all('.');
    } else if (commas > 1) {
        remove_all(',');
    }
    std::replace(value.begin(), value.end(), ',', '.');
    if (!is_number(value)) return " ";
    value = prefix + value;
    const auto mark = value.find('.');
    // Length counts up to and including the mark. For example, "<2.5" has length 3; with
    // mark_position 4 one character is missing and two blanks are inserted, giving "  <2.5".
    const int length = static_cast<int>(mark == std::string::npos ? value.size() : mark + 1);
    const int missing = mark_position - length;
    if (missing > 0) value.insert(0, static_cast<std::size_t>(2 * missing), ' ');
    return value;
}

std::string digits_only(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c >= '0' && c <= '9') out.push_back(c);
    }
    return out;
}

std::string sample_number_text(int n) { return fixed_text(4, 0, n); }

}  // namespace quelvane
