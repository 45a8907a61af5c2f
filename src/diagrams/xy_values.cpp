/*
 * Reads the value the XY window plots from one table cell. The constructor fixes the ion block as
 * the columns from "Ca" to "SiO2". value chooses how to read a cell from its column and the unit
 * mode, and column_reader keeps one QuantityReader column per column and unit, so later rows reuse
 * it. missing and numeric test the same cells the values come from.
 */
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

// "n" maps to column 0, which value and numeric treat as the row number rather than as a table
// column.
int XyValues::column(std::string_view quantity) const {
    if (trim(quantity) == "n") return 0;
    return table_.column_of(trim(quantity));
}

double XyValues::value(int column, int row, bool x_axis, bool absolute) const {
    // A heading that was not found (-1) plots as 0, and column 0 plots as the row index itself.
    if (column < 0) return 0;
    if (column == 0) return row;
    const std::string_view cell = table_.cell(column, row);
    // Only columns outside the ion block honour `absolute`; ion values are returned with their
    // sign whatever the flag.
    if (!in_ion_block(column)) {
        const double v = to_number(cell);
        return absolute ? std::fabs(v) : v;
    }
    switch (unit_mode_) {
        case XyUnitMode::meq_l: return column_reader(column, QuantityUnit::meq_per_l)(row);
        case XyUnitMode::mg_l: return to_number(cell);
        case XyUnitMode::facteur_concentration: {
            // Y gives mmol/L. X gives the fifth '|' field, and that exact literal text counts as
            // 0.
            if (!x_axis) return column_reader(column, QuantityUnit::mmol_per_l)(row);
            const std::string factor = field(cell, 5, '|', false);
            return factor == "_extraitUTIL.PAS<>" ? 0 : to_number(factor);
        }
    }
    return 0;
}

// Linear search over the cached readers; readers_ is mutable so the const value() can fill it on
// first use.
const QuantityReader::ColumnValues& XyValues::column_reader(int column, QuantityUnit unit) const {
    for (const ColumnReader& reader : readers_)
        if (reader.column == column && reader.unit == unit) return reader.values;
    // The reader is built from the column's heading in row 0.
    readers_.push_back({column, unit, quantities_.column_values(table_.cell(column, 0), unit)});
    return readers_.back().values;
}

bool XyValues::missing(int column, int row) const {
    // Column 0 and columns that were not found never count as missing.
    if (column <= 0) return false;
    const std::string_view cell = table_.cell(column, row);
    return trim(cell).empty() || field(cell, 1).empty();
}

bool XyValues::numeric(int column, int row) const {
    // Column 0 is always numeric because its value is the row number.
    if (column == 0) return true;
    if (column < 0) return false;
    return is_number(trim(field(table_.cell(column, row), 1)));
}

bool is_isotope_quantity(std::string_view quantity) {
    const auto q = trim(quantity);
    return q == "18O" || q == "2H" || q == "3H";
}

}  // namespace quelvane
