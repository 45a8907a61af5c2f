#pragma once
// Dissolved silica split between H4SiO4, H3SiO4- and H2SiO4-- at the row's pH and temperature.

namespace quelvane {

struct RowContext;

// Writes "H4SiO4", "H3SiO4", "H2SiO4" (mg/L) and the derived fields of "SiO2" when the first value
// of the "SiO2" cell is not empty. Silica never enters the balance or the ionic strength.
void write_silica_species(const RowContext& row);

}  // namespace quelvane
