#pragma once
// The calculated conductivity: the sum of the ions' contributions at 25 °C brought to the
// reference temperature Tc, with the damping of very saline waters.

#include <string>

namespace quelvane {

// S (µS/cm) from the conductivity sum at 25 °C; a Tc of 0 counts as 25 °C. Above 40 000 µS/cm the
// excess is divided by 1.5.
double calculated_conductivity(double sum_at_25, double tc);
// "cCALC": 5 significant digits, 3 decimals below 1, 1 decimal below 10, none above.
std::string conductivity_text(double s);

}  // namespace quelvane
