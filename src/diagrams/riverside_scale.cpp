/*
 * Maps conductivities and sodium values onto the 700-unit plot frame, sets up each variant's ticks
 * and class tables, and computes the plotted sodium quantity from four cation concentrations in
 * meq/L, returning negative flags when a denominator is zero. The scale functions rely on the
 * tables riverside_scale fills.
 */
#include "diagrams/riverside_scale.h"

#include <algorithm>
#include <cmath>

namespace quelvane {

namespace {

// Far outside the frame a point is still drawn off it, never wrapped round by the conversion.
int rounded_units(double units) { return static_cast<int>(std::nearbyint(std::clamp(units, -1e6, 1e6))); }

}  // namespace

int RiversideScale::x_units(double conductivity) const {
    // Linear: on 0 to 3500, 1750 gives 350 + 200 = 550.
    if (!log) return rounded_units((conductivity - xmin) / (xmax - xmin) * riverside_frame) + riverside_left;
    if (!(conductivity > 0)) return riverside_left;
    // Log: on the Riverside scale 250 gives log10(12.5) / log10(500) × 700 = 284.49, rounded to
    // 284, so x 484.
    return rounded_units(std::log10(conductivity / xmin) / std::log10(xmax / xmin) * riverside_frame) + riverside_left;
}

// SAR 13 on the 0 to 32 scale gives 800 − 284 = 516.
int RiversideScale::y_units(double value) const { return riverside_bottom - rounded_units(value / ymax * riverside_frame); }

RiversideScale riverside_scale(RiversideVariant variant, SodiumQuantity quantity) {
    RiversideScale s;
    const bool sar = quantity == SodiumQuantity::sar;
    // 3.125 is 100 / 32, so SAR class lines stretched by it fill a 0 to 100 axis.
    s.factor = sar ? 1 : 3.125;
    s.ymax = sar ? 32 : 100;
    s.ystep = sar ? 2 : 10;
    switch (variant) {
        case RiversideVariant::riverside:
            s.xmin = 20, s.xmax = 10000;
            s.ticks = {20, 100, 250, 750, 2250, 5000, 10000};
            s.tops = {32, 25.8, 22.3, 18, 13.8, 10.7, 8};
            s.boundaries = {{13, 1}, {22.5, 4}, {32, 8}};
            s.separators = {13, 22.5};
            break;
        case RiversideVariant::wilcox_log:
            s.xmin = 100, s.xmax = 5000;
            s.ticks = {100, 250, 750, 2250, 5000};
            s.tops = {26, 22.5, 18.2, 14, 11};
            s.boundaries = {{10, 2.5}, {18, 6.6}, {26, 11}};
            s.separators = {10, 18, 26};
            break;
        case RiversideVariant::wilcox:
            s.log = false;
            s.xmin = 0, s.xmax = 3500;
            for (int t = 0; t <= 3500; t += 500) s.ticks.push_back(t);
            // Wilcox sets 0 to 100 whatever quantity is passed, and leaves tops, boundaries and
            // separators empty.
            s.ymax = 100, s.ystep = 10, s.factor = 3.125;
            s.y_title_x = 90, s.x_title_top = 861;
            break;
    }
    return s;
}

double sodium_hazard(SodiumQuantity quantity, const SodiumCations& c) {
    const double h = (c.ca + c.mg) / 2;
    switch (quantity) {
        case SodiumQuantity::sar: return h > 0 ? c.na / std::sqrt(h) : -1;
        case SodiumQuantity::na_percent: {
            const double s = c.ca + c.mg + c.na + c.k;
            return s > 0 ? (c.na + c.k) * 100 / s : -10;
        }
        case SodiumQuantity::esp: {
            if (!(h > 0)) return -10;
            // SAR 10, for instance, gives e = 0.1349 and ESP 100 × 0.1349 / 1.1349 = 11.89.
            const double e = 0.01475 * (c.na / std::sqrt(h)) - 0.0126;
            return e > 0 ? 100 * e / (1 + e) : 0;
        }
    }
    // Reached only for a value outside the three enumerators.
    return -10;
}

}  // namespace quelvane
