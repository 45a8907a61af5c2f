/*
 * Lays out the nine Schoeller columns and turns meq/L bounds into logarithmic positions and
 * graduations. schoeller_scale validates the typed bounds, and schoeller_axis fixes the vertical
 * extent from the print offset. log_position maps a value between a column's bounds to a y.
 * graduations builds each column's ticks through log_position, using the same bounds and axis.
 */
#include "diagrams/schoeller_scale.h"

#include <algorithm>
#include <cmath>

#include "workspace/cell_text.h"

namespace quelvane {

namespace {

// Clamp used by log_position so that the int cast cannot overflow for values far off the scale.
constexpr double far_off_scale = 1e6;
// Beyond these the graduation loop would never reach Max, or the texts would mean nothing.
constexpr int lowest_decade = -9, highest_decade = 10;

}  // namespace

const std::array<SchoellerColumn, 9>& schoeller_columns() {
    // Columns are 80 units apart from 60 to 700. Each weight is the ion's molar mass over its
    // charge, and title_dx moves the longer titles left.
    static const std::array<SchoellerColumn, 9> columns = {{
        {60, "", 0, "", "", 1},
        {140, "Ca", 0, "Ca", "", 40.1 / 2},
        {220, "Mg", -10, "Mg", "", 24.3 / 2},
        {300, "Na+K", -20, "Na", "K", 23},
        {380, "Cl", 0, "Cl", "", 35.5},
        {460, "SO4", -20, "SO4", "", 96.1 / 2},
        {540, "HCO3+CO3", -40, "HCO3", "CO3", 61},
        {620, "NO3", 0, "NO3", "", 62},
        {700, "", 0, "", "", 1},
    }};
    return columns;
}

// Top 120 and bottom 980, a length of 861.
SchoellerAxis schoeller_axis(int print_offset) { return {print_offset + 120, print_offset + 980}; }

std::optional<SchoellerScale> schoeller_scale(std::string_view min_text, std::string_view max_text) {
    const double min = to_number(min_text), max = to_number(max_text);
    if (!std::isfinite(min) || !std::isfinite(max) || min <= 0 || max <= min) return std::nullopt;
    return SchoellerScale{min, max};
}

int log_position(double value, double low, double high, const SchoellerAxis& axis) {
    // A value equal to low gives 0 and y = bottom. A value equal to high gives 861 and y = 980 −
    // 861 = 119, one above the top; this is why graduations keep ticks down to top − 1.
    const double fraction = std::log10(value / low) / (std::log10(high) - std::log10(low));
    // nearbyint rounds ties to even in the default rounding mode.
    const double offset = std::clamp(std::nearbyint(fraction * axis.length()), -far_off_scale, far_off_scale);
    return axis.bottom - static_cast<int>(offset);
}

std::vector<Graduation> graduations(double low, double high, const SchoellerAxis& axis) {
    std::vector<Graduation> ticks;
    // The smallest j × 10^k strictly above m; of two equal forms (10 × 10^k, 1 × 10^(k+1)) the one
    // that starts a decade.
    double o = 0;
    int s = 0;
    // Stops at the first decade holding a candidate; for example, low 0.02005 gives 3 × 0.01, so o
    // = 0.03 and s = 3. A low of 9 × 10^10 or more leaves s at 0 and gives no ticks.
    for (int k = lowest_decade; k <= highest_decade && s == 0; ++k)
        for (int j = 1; j <= 9; ++j) {
            const double candidate = j * std::pow(10.0, k);
            if (candidate > low) {
                o = candidate, s = j;
                break;
            }
        }
    if (s == 0) return ticks;

    std::optional<std::size_t> last_minor;
    // The decade count caps this loop at 21 passes.
    for (int decade = 0; o <= high && decade <= highest_decade - lowest_decade + 1; ++decade) {
        ticks.push_back({o, log_position(o, low, high, axis), true, true});
        const double unit = o / s;
        // Minor ticks start at the major value itself and may run past high within the last
        // decade; ticks above top − 1 are dropped.
        for (int j = s; j <= 9; ++j) {
            const double v = unit * j;
            const int y = log_position(v, low, high, axis);
            if (y < axis.top - 1) continue;
            last_minor = ticks.size();
            ticks.push_back({v, y, false, false});
        }
        // The next decade starts at 10 units, for example 0.1 after 0.03 to 0.09.
        o = unit * 10;
        s = 1;
    }
    // Labels the highest minor tick still on the axis.
    if (last_minor) ticks[*last_minor].labelled = true;
    return ticks;
}

}  // namespace quelvane
