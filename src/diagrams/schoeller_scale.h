#pragma once
// The logarithmic columns of the Schoeller-Berkaloff diagram: each ion column is graduated in mg/L
// between Min and Max meq/L times the ion's equivalent weight, so that one height means the same
// meq/L on every column. Positions are diagram units, y downwards.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelvane {

// One of the nine columns: the two meq/L axes at both ends and the seven ions between them.
struct SchoellerColumn {
    int x;
    std::string_view title;  // empty for the meq/L axes
    int title_dx;
    std::string_view first, second;  // the table headings summed (second may be empty)
    double equivalent_weight;        // 1 for the meq/L axes
    bool is_ion() const { return !first.empty(); }
};

// Left axis, Ca, Mg, Na+K, Cl, SO4, HCO3+CO3, NO3, right axis.
const std::array<SchoellerColumn, 9>& schoeller_columns();
inline constexpr int schoeller_ion_count = 7;

// The vertical extent of every column: top t and bottom b, print offset included.
struct SchoellerAxis {
    int top, bottom;
    int length() const { return bottom - top + 1; }  // N = 861
};
SchoellerAxis schoeller_axis(int print_offset);

// Min and Max meq/L as typed; nothing when they give no logarithmic scale (Min ≤ 0, Max ≤ Min, or a
// value that is not a finite number).
struct SchoellerScale {
    double min, max;
};
std::optional<SchoellerScale> schoeller_scale(std::string_view min_text, std::string_view max_text);

// y(v) = b − round(log10(v / m) / (log10 M − log10 m) × N), ties to even, for v > 0 on a column of
// bounds m..M. Values far off the scale are held at a million units so that nothing overflows.
int log_position(double value, double low, double high, const SchoellerAxis& axis);

// One graduation of a column.
struct Graduation {
    double value;
    int y;
    bool major;       // a major tick with its value written beside it
    bool labelled;    // the value is written (every major tick, and the last minor tick kept)
};
// The graduations of a column of bounds m..M: the major ticks at j × 10^k from the first one above m,
// the minor ticks of each decade (kept only down from the top of the axis), and the value of the
// last minor tick kept written as well.
std::vector<Graduation> graduations(double low, double high, const SchoellerAxis& axis);

}  // namespace quelvane
