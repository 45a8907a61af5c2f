#pragma once
// The quantity reader of the application: mg/L, meq/L and mmol/L through the species table.
// Header only, so that the diagrams library itself needs no chemistry; a program that uses it
// links the chemistry library.

#include <cstdlib>

#include "chemistry/species_table.h"
#include "diagrams/piper_quantities.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"

namespace quelvane {

class SpeciesQuantityReader final : public QuantityReader {
public:
    SpeciesQuantityReader(const AnalysisTable& table, const SpeciesTable& species) : table_(table), species_(species) {}
    double value(std::string_view heading, int row, QuantityUnit unit) const override {
        switch (unit) {
            case QuantityUnit::meq_per_l: return valeur_meqL(table_, species_, heading, row);
            case QuantityUnit::mmol_per_l: return valeur_mmolL(table_, species_, heading, row);
            case QuantityUnit::mg_per_l: break;
        }
        return valeur_mgL(table_, species_, heading, row);
    }
    double mg_per_meq(std::string_view heading) const override {
        const int index = species_.indice_espece(heading);
        const int charge = species_.charge(index);
        if (index == 0 || charge == 0 || species_.molar_mass(index) <= 0) return 1;
        return species_.molar_mass(index) / std::abs(charge);
    }

    // valeur_mgL, valeur_mmolL and valeur_meqL with their look-ups made once.
    ColumnValues column_values(std::string_view heading, QuantityUnit unit) const override {
        const bool blank = trim(heading).empty();
        const int column = table_.column_of(heading);
        const double mass = species_.propriete_espece('M', trim(heading));
        const int z = static_cast<int>(species_.propriete_espece('Q', trim(heading)));
        return [this, blank, column, mass, z, unit](int row) {
            const double mg = blank ? 0.0 : to_number(table_.cell(column, row));
            if (unit == QuantityUnit::mg_per_l) return mg;
            const double mmol = mass != 0.0 ? mg / mass : mg;
            if (unit == QuantityUnit::mmol_per_l) return mmol;
            return z != 0 ? mmol * std::abs(z) : mmol;
        };
    }

private:
    const AnalysisTable& table_;
    const SpeciesTable& species_;
};

}  // namespace quelvane
