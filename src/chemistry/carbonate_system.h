#pragma once
// Equilibrium H2CO3 and pCO2, the computed CO3, and the closed-system carbonate distribution
// (total dissolved carbonate from the alkalinity).

namespace quelvane {

struct RowContext;

// Runs after the saturation indices (it uses the row's log a(CO3)); fills the row's carbonate
// values used by the isotope steps.
void write_carbonate_system(const RowContext& row);

}  // namespace quelvane
