#pragma once
// How the diagrams read a quantity of one analysis in a unit. The species
// conversions belong to the chemistry library; the desktop and the command line plug it in
// (piper_species_reader.h), the tests plug in plain numbers.

#include <functional>
#include <string>
#include <string_view>

namespace quelvane {

// The unit indices of the ternary panel: 1 mg/L (the cell itself), 2 meq/L, 3 mmol/L.
enum class QuantityUnit { mg_per_l = 1, meq_per_l = 2, mmol_per_l = 3 };

class QuantityReader {
public:
    virtual ~QuantityReader() = default;
    virtual double value(std::string_view heading, int row, QuantityUnit unit) const = 0;
    // The mg/L of one meq/L of the species: molar mass ÷ |charge|. 1 when the heading is no
    // charged species, so that a value is taken as it stands.
    virtual double mg_per_meq(std::string_view /*heading*/) const { return 1; }

    // The values of one column in one unit, row by row, for a pass that reads every row: a
    // reader may look the column and the species up once. The same numbers as value().
    using ColumnValues = std::function<double(int row)>;
    virtual ColumnValues column_values(std::string_view heading, QuantityUnit unit) const {
        return [this, heading = std::string(heading), unit](int row) { return value(heading, row, unit); };
    }
};

}  // namespace quelvane
