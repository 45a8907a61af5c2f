#pragma once
// What the XY window plots for a row: one value function shared by the drawing, the regression and
// the frequencies, so that the fitted and counted values are the plotted ones.

#include <string>
#include <string_view>
#include <vector>

#include "diagrams/piper_quantities.h"
#include "diagrams/xy_settings.h"
#include "workspace/analysis_table.h"

namespace quelvane {

class XyValues {
public:
    XyValues(const AnalysisTable& table, const QuantityReader& quantities, XyUnitMode unit_mode);

    // The column of a quantity chosen by its heading ("n" is column 0), or -1.
    int column(std::string_view quantity) const;

    // The value of column `column` at `row`:
    // - "n" gives the row number; a column that is not found gives 0;
    // - in the ion block ("Ca" to "SiO2"): meq/L (mmol/L for a neutral species), the cell's mg/L,
    //   or with "Fact. Conc." the concentration factor (fifth field) on X and mmol/L on Y;
    // - any other column gives its own number (its first field) in every unit mode, its magnitude
    //   with `absolute`.
    double value(int column, int row, bool x_axis, bool absolute) const;

    // The cell, or its first field, is empty: the sample has no value to plot.
    bool missing(int column, int row) const;
    // The cell's text holds a number (the regression takes only such rows).
    bool numeric(int column, int row) const;

    bool in_ion_block(int column) const { return column >= first_ion_ && column <= last_ion_ && first_ion_ >= 0; }

private:
    // The reader of a column in a unit, made on first use: a pass reads the same two columns
    // for every row.
    const QuantityReader::ColumnValues& column_reader(int column, QuantityUnit unit) const;

    struct ColumnReader {
        int column;
        QuantityUnit unit;
        QuantityReader::ColumnValues values;
    };
    mutable std::vector<ColumnReader> readers_;
    const AnalysisTable& table_;
    const QuantityReader& quantities_;
    XyUnitMode unit_mode_;
    int first_ion_, last_ion_;
};

// The isotope columns whose empty cells are never plotted.
bool is_isotope_quantity(std::string_view quantity);

}  // namespace quelvane
