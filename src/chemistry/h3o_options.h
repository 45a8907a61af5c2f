#pragma once
// The calculation options that write a cell from the H3O+ of the row: "Calcul de HCO3-" (in the
// mode "avec H+") and "Calcul de Al 3+".

namespace quelvane {

struct RowContext;

// Writes the HCO3 or Al cell the ticked option computes from H3O+ (mg/L), unless the cell already
// holds that value to twelve digits. True when a cell changed, so that the caller reads the ions
// again.
bool write_values_from_h3o(const RowContext& row, double h3o_mgl);

}  // namespace quelvane
