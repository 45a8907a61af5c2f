/*
 * Sorts analysis rows 1..N by one column. It reads every key first, orders a list of row numbers
 * with a stable sort, and reorders the grid in one step only at the end. Numeric keys come from
 * to_number, except in the "Date" column, where days_since_1900 splits the text and converts it
 * through days_from_civil. Text keys are compared byte by byte.
 */
#include "workspace/table_editing_sort.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <vector>

#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/ports.h"

namespace quelvane {

namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian calendar).
long days_from_civil(long y, long m, long d) {
    // Years are counted from March, so 29 February is the last day of a year; an era is a 400-year
    // cycle of 146097 days. For 1900-01-01: y = 1899, era 4, yoe 299, doy 306, doe 109513, so
    // 584388 + 109513 - 719468 = -25567.
    y -= m <= 2 ? 1 : 0;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The whole text must be read by from_chars: an empty text, a leading '+' or trailing characters
// such as "5a" give no value.
std::optional<long> parse_part(std::string_view text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

constexpr int progress_step = 1000;

}  // namespace

std::optional<long> days_since_1900(std::string_view text) {
    text = trim(text);
    // A slash is chosen over a dash, and a dash over a dot; the text must then split into exactly
    // three parts.
    const char separator = text.find('/') != std::string_view::npos ? '/' : text.find('-') != std::string_view::npos ? '-' : '.';
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    if (parts.size() != 3) return std::nullopt;
    const bool iso = separator == '-' && parts[0].size() == 4;
    auto day = parse_part(parts[iso ? 2 : 0]), month = parse_part(parts[1]), year = parse_part(parts[iso ? 0 : 2]);
    if (!day || !month || !year || *month < 1 || *month > 12 || *day < 1) return std::nullopt;
    // Two-digit years pivot at 50: "3/4/49" is 2049 and "3/4/50" is 1950.
    if (*year < 100) *year += *year < 50 ? 2000 : 1900;
    static constexpr int month_days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0;
    // The table allows 29 February, which is then refused outside leap years, so "29/2/1900" is
    // rejected.
    if (*day > month_days[*month - 1] || (*month == 2 && *day == 29 && !leap)) return std::nullopt;
    return days_from_civil(*year, *month, *day) - days_from_civil(1900, 1, 1);
}

SortOutcome sort_rows(AnalysisTable& table, int column, SortKey key, bool ascending, Progress* progress) {
    const int n = table.analysis_count();
    if (column < 0 || n < 2) return {};
    const bool dates = key == SortKey::nombre && column == table.column_of("Date");

    std::vector<double> numbers;
    if (key == SortKey::nombre) {
        numbers.resize(static_cast<std::size_t>(n) + 1);
        for (int r = 1; r <= n; ++r) {
            // A stop request is checked every thousand rows and returns before the table is
            // touched.
            if (progress && r % progress_step == 0 && progress->abort_requested()) return {false, true, 0, {}};
            if (!dates) {
                numbers[static_cast<std::size_t>(r)] = to_number(table.cell(column, r));
                continue;
            }
            const auto days = days_since_1900(table.cell(column, r));
            if (!days)
                return {false, false, r, std::string(table.cell(column, r))};
            numbers[static_cast<std::size_t>(r)] = static_cast<double>(*days);
        }
    }

    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 1);
    // Descending order uses > instead of reversing the result, so rows with equal keys keep their
    // original order in both directions.
    const auto before = [&](int a, int b) {
        if (key == SortKey::nombre) {
            const double x = numbers[static_cast<std::size_t>(a)], y = numbers[static_cast<std::size_t>(b)];
            return ascending ? x < y : x > y;
        }
        const std::string_view x = table.cell(column, a), y = table.cell(column, b);
        return ascending ? x < y : x > y;
    };
    std::stable_sort(order.begin(), order.end(), before);
    if (progress && progress->abort_requested()) return {false, true, 0, {}};

    // This is the only change to the grid, and it comes after every early return.
    table.grid().reorder_rows(1, order);
    return {true, false, 0, {}};
}

}  // namespace quelvane
