#pragma once
// Choosing what the XY window plots: a quantity from the lists, the Durov and Chadha coordinate
// plots, the isotope presets. Each sets the quantities, the axis titles, the main title and the
// bounds as the window's buttons and lists do.

#include <string_view>

#include "diagrams/xy_settings.h"
#include "workspace/grid.h"

namespace quelvane {

enum class CoordinatePlot { durov, chadha };

// The quantity lists rebuilt from the table's headings (after an import or a document read); the
// chosen positions follow their headings, or are forgotten when a heading has gone.
void rebuild_quantity_lists(XySettings& settings, const Grid& table);

// The unit text an axis shows for a quantity (an index of the unit lists: 0 "(meq/L)", 1 "(mg/L)",
// 3 none, 4 "(µS/cm)", 6 "‰"): conductivities in µS/cm, isotopes in ‰, TDS and the BCa values in
// mg/L, the ion sums in meq/L, ions in the unit mode, the other columns none.
int axis_unit_item(std::string_view heading, XyUnitMode mode);
// "unités": meq/L and mg/L set both unit lists; "Fact. Conc." leaves them.
void choose_unit_mode(XySettings& settings, XyUnitMode mode);

// A quantity chosen by its list position on one axis: the axis title is the item, the unit its
// own, the main title "Y=f(X)". False when the position is outside the list.
bool choose_quantity(XySettings& settings, bool x_axis, int index);
// The same by heading ("n", "TDS", "Ca"...); false when the list has no such item.
bool choose_quantity(XySettings& settings, bool x_axis, std::string_view heading);

// Durov: X "Durov_X_SO4_HCO3", Y "Durov_Y_NaK_Ca", 0..100 by 10. Chadha: X "Ca+Mg-Na-K", Y
// "HCO3+CO3-Cl-SO4", -100..100 by 20 (both differences run from -100 % to 100 %).
void choose_coordinate_plot(XySettings& settings, CoordinatePlot plot);

// The isotope presets: quantities, titles and bounds; the bisector and main title off; the
// meteoric reference line only with "18O / 2H". "autres" changes nothing but the choice.
void choose_isotope_preset(XySettings& settings, IsotopePreset preset);

}  // namespace quelvane
