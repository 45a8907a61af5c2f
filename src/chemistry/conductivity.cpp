/*
 * Brings the 25 °C conductivity sum to Tc at 2.3 % per degree and formats the result by size.
 */
#include "chemistry/conductivity.h"

#include "chemistry/number_patterns.h"
#include "workspace/cell_text.h"

namespace quelvane {

double calculated_conductivity(double sum_at_25, double tc) {
    if (tc == 0) tc = 25;
    // Tc 20 gives a divisor of 1.115.
    double s = sum_at_25 / ((25 - tc) * 0.023 + 1);
    if (s > 40000) s = (s - 40000) / 1.5 + 40000;
    return s;
}

std::string conductivity_text(double s) { return fixed_text(5, s < 1 ? 3 : (s < 10 ? 1 : 0), s); }

}  // namespace quelvane
