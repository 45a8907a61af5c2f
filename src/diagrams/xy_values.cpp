#include "diagrams/xy_values.h"

#include <cmath>

#include "workspace/cell_text.h"

namespace quelvane {

XyValues::XyValues(const AnalysisTable& table, const QuantityReader& quantities, XyUnitMode unit_mode)
    : table_(table),
      quantities_(quantities),
      unit_mode_(unit_mode),
      first_ion_(table.column_of("Ca")),
      last_ion_(table.column_of("SiO2")) {}

int XyValues::column(std::string_view quantity) const {
    if (trim(quantity) == "n") return 0;
    return table_.column_of(trim(quantity));
}

double XyValues::value(int column, int row, bool x_axis, bool absolute) const {
    if (column < 0) return 0;
    if (column == 0) return row;
    const std::string& cell = table_.cell(column, row);
    if (!in_ion_block(column)) {
        const double v = to_number(cell);
        return absolute ? std::fabs(v) : v;
    }
    const std::string& heading = table_.cell(column, 0);
    switch (unit_mode_) {
        case XyUnitMode::meq_l: return quantities_.value(heading, row, QuantityUnit::meq_per_l);
        case XyUnitMode::mg_l: return to_number(cell);
        case XyUnitMode::facteur_concentration: {
            if (!x_axis) return quantities_.value(heading, row, QuantityUnit::mmol_per_l);
            const std::string factor = field(cell, 5, '|', false);
            return factor == "_extraitUTIL.PAS<>" ? 0 : to_number(factor);
        }
    }
    return 0;
}

bool XyValues::missing(int column, int row) const {
    if (column <= 0) return false;
    const std::string& cell = table_.cell(column, row);
    return trim(cell).empty() || field(cell, 1).empty();
}

bool XyValues::numeric(int column, int row) const {
    if (column == 0) return true;
    if (column < 0) return false;
    return is_number(trim(field(table_.cell(column, row), 1)));
}

bool is_isotope_quantity(std::string_view quantity) {
    const auto q = trim(quantity);
    return q == "18O" || q == "2H" || q == "3H";
}

}  // namespace quelvane
