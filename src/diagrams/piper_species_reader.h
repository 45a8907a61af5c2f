#pragma once
// The quantity reader of the application: mg/L, meq/L and mmol/L through the species table.
// Header only, so that the diagrams library itself needs no chemistry; a program that uses it
// links the chemistry library.

#include <cstdlib>

#include "chemistry/species_table.h"
#include "diagrams/piper_quantities.h"
#include "workspace/analysis_table.h"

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

private:
    const AnalysisTable& table_;
    const SpeciesTable& species_;
};

}  // namespace quelvane
