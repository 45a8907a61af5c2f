#pragma once
// The quantity reader of the application: mg/L, meq/L and mmol/L through the species table.
// Header only, so that the diagrams library itself needs no chemistry; a program that uses it
// links the chemistry library.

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

private:
    const AnalysisTable& table_;
    const SpeciesTable& species_;
};

}  // namespace quelvane
