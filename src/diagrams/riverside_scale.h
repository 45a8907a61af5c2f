#pragma once
// The scales of the three irrigation diagrams and the sodium-hazard quantities they plot: where a
// conductivity and a sodium value land in the plot frame, the class boundaries of the Riverside
// and Wilcox log diagrams, and SAR, Na% and ESP from the meq/L of calcium, magnesium, sodium and
// potassium.

#include <array>
#include <vector>

#include "diagrams/riverside_settings.h"

namespace quelvane {

// Plot frame, diagram units: x 200 to 900, y 800 (bottom) to 100 (top).
inline constexpr int riverside_left = 200, riverside_bottom = 800, riverside_frame = 700;

struct RiversideScale {
    bool log = true;
    double xmin = 20, xmax = 10000;
    std::vector<double> ticks;
    double ymax = 32, ystep = 2;
    // Sodium classes (SAR values): the tops of the vertical lines at the ticks, the three sloping
    // boundaries from their value at xmin (left) to their value at xmax (right), the separators of
    // the sodium bar. Empty for the Wilcox diagram.
    std::vector<double> tops;
    std::vector<std::array<double, 2>> boundaries;
    std::vector<double> separators;
    // 1 for SAR, 3.125 when the same lines are stretched over the 0 to 100 scale.
    double factor = 1;
    int y_title_x = 15, x_title_top = 940;

    // X(c) and Y(v) in diagram units, rounded to the nearest (ties to even). A conductivity that
    // has no logarithm lands on the frame's left edge; one far off the scale stays far off it.
    int x_units(double conductivity) const;
    int y_units(double value) const;
    // A sodium-class value of the variant table (a SAR) on this y scale.
    int class_y(double sar) const { return y_units(factor * sar); }
};

RiversideScale riverside_scale(RiversideVariant variant, SodiumQuantity quantity);

// The meq/L the sodium quantities are made of.
struct SodiumCations {
    double ca = 0, mg = 0, na = 0, k = 0;
};

// SAR = Na / √((Ca + Mg) / 2), −1 without calcium and magnesium. Na% = 100 (Na + K) / (Ca + Mg +
// Na + K), −10 when they are all 0. ESP = 100 e / (1 + e) with e = 0.01475 SAR − 0.0126, 0 when e
// is not positive (a low SAR exchanges no sodium), −10 without calcium and magnesium.
double sodium_hazard(SodiumQuantity quantity, const SodiumCations& cations);

}  // namespace quelvane
