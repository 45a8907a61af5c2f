#pragma once
// Sorting the analyses by one column: "Tri ab" compares texts byte by byte, "Tri nb" numbers
// (dates in the "Date" column). The sort is stable: rows with equal keys keep their order, so
// sorting by one column and then another groups as the user expects.

#include <optional>
#include <string>
#include <string_view>

namespace quelvane {

class AnalysisTable;
class Progress;

enum class SortKey { texte, nombre };

struct SortOutcome {
    bool sorted = false;
    bool stopped = false;     // the user's stop request
    int bad_date_row = 0;     // a date that cannot be read: its row and its text
    std::string bad_date;
};

// Sorts rows 1..N by `column`. The keys are read first: a date that cannot be read, or a stop
// request seen while reading them, leaves the table as it was.
SortOutcome sort_rows(AnalysisTable& table, int column, SortKey key, bool ascending, Progress* progress = nullptr);

// A date as day/month/year (or year-month-day, as ISO writes it), in days from 1 January 1900.
std::optional<long> days_since_1900(std::string_view text);

}  // namespace quelvane
