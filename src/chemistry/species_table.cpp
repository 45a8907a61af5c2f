/*
 * Holds the species constants twice: as grid texts, which can be edited and are the master copy,
 * and as parsed records that the calculations read. lire_cond_specifique must run after any grid
 * change so that the two agree. The free functions read analysis-table cells in mg/L and convert
 * them through a species' molar mass and charge. The import conversion goes the other way, to
 * mg/L.
 */
#include "chemistry/species_table.h"

#include <cmath>
#include <cstdlib>

#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace {

// The built-in rows: name, molar mass, charge, molar conductivity, R[nm], coef-b as the grid
// shows them (an empty text is a blank cell).
struct BuiltInSpecies {
    // The cells follow the Column order: name, mass, charge, conductivity, size, coef-b.
    const char* cells[6];
};

// Entry i is grid row i + 1 and record i + 1, so this order must match the SpeciesIndex enum
// (sp_Cl = 1 …).
constexpr BuiltInSpecies built_in_species[species_count] = {
    {{"Cl", "35.453", "-1", "68", "5", "0.05"}},
    {{"F", "18.998403", "-1", "55.4", "3.5", "0.0"}},
    {{"Br", "79.904", "-1", "78.1", "4", "0.0"}},
    {{"SO4", "96.0576", "-2", "76", "16", "-0.04"}},
    {{"PO4", "94.97136", "-3", "57", "5", "0.0"}},
    {{"NO3", "62.0049", "-1", "71.44", "2.5", "0.0"}},
    {{"NO2", "46.0055", "-1", "72", "2.5", "0.0"}},
    {{"NH4", "18.0383", "+1", "73.4", "2.5", "0"}},
    {{"Ca", "40.08", "+2", "56", "5", "0.165"}},
    {{"Mg", "24.305", "+2", "53.1", "5.5", "0.20"}},
    {{"Na", "22.98977", "+1", "50.11", "4", "0.075"}},
    {{"K", "39.0983", "+1", "73.5", "3.5", "0.015"}},
    {{"Fer", "55.847", "+3", "70", "9", "0"}},
    {{"Fe(II)", "55.847", "+2", "70", "9", "0"}},
    {{"Fe(III)", "55.847", "+3", "70", "9", "0"}},
    {{"Mn", "54.9", "+4", "", "9", "0.0"}},
    {{"Sr", "87.62", "+2", "59.45", "", "0.0"}},
    {{"Li+", "6.941", "+1", "38.7", "", "0.0"}},
    {{"SiO2", "60.0843", "0", "", "", "0"}},
    {{"HCO3", "61.0171", "-1", "44.5", "5.4", "0.0"}},
    {{"CO3", "60.0092", "-2", "72", "5.4", "0.0"}},
    {{"H2CO3", "62.025", "0", "", "", "0"}},
    {{"H3O+", "19.02322", "+1", "349.85", "", "0"}},
    {{"OH-", "17.00734", "-1", "199.18", "", "0"}},
    {{"CO2", "44.00", "0", "", "", "0"}},
    {{"Al", "26.9815", "+3", "70", "", "0"}},
    {{"H2SiO4", "94.0843", "-2", "70", "", "0"}},
    {{"H3SiO4", "95.0843", "-1", "45", "", "0"}},
    {{"H4SiO4", "96.0843", "0", "", "", "0"}},
    {{"HS-", "33.073", "-1", "70", "", "0"}},
    {{"S2-", "32.065", "-2", "70", "", "0"}},
};

// These are positions in the col[] array of headings, not grid columns. The real column of each
// comes from find_column.
enum Column { c_name, c_mass, c_charge, c_conductivity, c_size, c_coef_b };

constexpr std::size_t max_text = 80;

// Every stored text is cut to its first 80 characters.
std::string bounded(std::string_view text) { return std::string(text.substr(0, max_text)); }

// Charges beyond any real ion would overflow the conversion to int; they read as 0.
int rounded_charge(double value) {
    return std::fabs(value) < 1e6 ? static_cast<int>(std::lround(value)) : 0;
}

}  // namespace

const std::vector<std::string>& SpeciesTable::headings() {
    static const std::vector<std::string> texts{"espèce", "g/Mol", "charge", "Cond Mol.", "R[nm]", "coef-b"};
    return texts;
}

SpeciesTable::SpeciesTable() { reset_to_built_in(); }

void SpeciesTable::reset_to_built_in() {
    // Row 0 holds the headings, and rows 1..species_count hold the species.
    grid_ = Grid(static_cast<int>(headings().size()), species_count + 1);
    for (int c = 0; c < grid_.column_count(); ++c) grid_.set_cell(c, 0, headings()[c]);
    for (int i = 0; i < species_count; ++i) {
        for (int c = 0; c < 6; ++c) grid_.set_cell(c, i + 1, built_in_species[i].cells[c]);
    }
    // Without this reread, the records would keep the values from before the reset.
    lire_cond_specifique();
}

void SpeciesTable::lire_cond_specifique() {
    // Columns by heading, so that a grid shown with other column orders still reads right.
    const int col[6] = {grid_.find_column("espèce"), grid_.find_column("g/Mol"), grid_.find_column("charge"),
                        grid_.find_column("Cond Mol."), grid_.find_column("R[nm]"), grid_.find_column("coef-b")};
    // Slot 0 stays a default record, all zero, which is what record() returns for an index of 0.
    records_.assign(species_count + 1, SpeciesRecord{});
    index_of_.clear();
    for (int i = 1; i <= species_count; ++i) {
        SpeciesRecord& r = records_[i];
        r.index = i;
        // Only the name is trimmed, because it is a lookup key. The mass and conductivity texts
        // are kept as the grid has them.
        r.name = bounded(trim(grid_.cell(col[c_name], i)));
        r.molar_mass_text = bounded(grid_.cell(col[c_mass], i));
        r.molar_mass = static_cast<long double>(to_number(r.molar_mass_text));
        r.charge = rounded_charge(to_number(grid_.cell(col[c_charge], i)));
        r.conductivity_text = bounded(grid_.cell(col[c_conductivity], i));
        r.conductivity = to_number(r.conductivity_text);
        r.size_nm = to_number(grid_.cell(col[c_size], i));
        r.coef_b = to_number(grid_.cell(col[c_coef_b], i));
        // A later row with a duplicate name is still reachable by index, but never by name.
        index_of_.try_emplace(r.name, i);  // the first record of a name wins
    }
}

int SpeciesTable::indice_espece(std::string_view name) const {
    const auto found = index_of_.find(name);
    // 0 marks an unknown name. record(0) then yields the zero record, so every property of an
    // unknown name reads as 0.
    return found == index_of_.end() ? 0 : found->second;
}

double SpeciesTable::propriete_espece(char letter, std::string_view name) const {
    const SpeciesRecord& r = record(indice_espece(name));
    switch (letter) {
        case 'M': return static_cast<double>(r.molar_mass);
        case 'Q': return r.charge;
        case 'X': return r.conductivity;
        case 'A': return r.size_nm;
        case 'B': return r.coef_b;
        default: return 0.0;
    }
}

const SpeciesRecord& SpeciesTable::record(int index) const {
    static const SpeciesRecord none;
    // The records_ size check also covers a table whose records have not been filled.
    return index >= 1 && index <= species_count && index < static_cast<int>(records_.size()) ? records_[index] : none;
}

double valeur_mgL(const AnalysisTable& table, const SpeciesTable&, std::string_view heading, int row) {
    // A blank heading gives 0 without a column lookup.
    if (trim(heading).empty()) return 0.0;
    return to_number(table.cell(table.column_of(heading), row));
}

double valeur_mmolL(const AnalysisTable& table, const SpeciesTable& species, std::string_view heading, int row) {
    const double mg = valeur_mgL(table, species, heading, row);
    const double mass = species.propriete_espece('M', trim(heading));
    // A zero mass, either from an unknown species or a blank cell, leaves the mg/L value unchanged
    // rather than dividing by zero.
    return mass != 0.0 ? mg / mass : mg;
}

double valeur_meqL(const AnalysisTable& table, const SpeciesTable& species, std::string_view heading, int row) {
    const int z = static_cast<int>(species.propriete_espece('Q', trim(heading)));
    const double mmol = valeur_mmolL(table, species, heading, row);
    // For example, 40.08 mg/L of Ca (M 40.08, z +2) gives 1 mmol/L and 2 meq/L.
    return z != 0 ? mmol * std::abs(z) : mmol;
}

double mgL_depuis_mmolL(const SpeciesTable& species, std::string_view heading, double value) {
    const double mass = species.propriete_espece('M', trim(heading));
    return mass != 0.0 ? value * mass : value;
}

std::string convertir_en_mgL(std::string_view text, std::string_view heading, ImportUnit unit,
                             const AnalysisTable& table, const SpeciesTable& species) {
    // An mg/L import is stored as typed.
    if (unit == ImportUnit::mg_per_l) return std::string(text);
    const int column = table.column_of(heading);
    const int first = table.column_of("Ca");
    const int last = table.column_of("SiO2");
    // Only columns from "Ca" through "SiO2" in the table's own order are converted. A missing
    // column or anything outside that range keeps its text.
    if (column < 0 || first < 0 || last < 0 || column < first || column > last) return std::string(text);
    // A column of the ion block that is not a species has no molar mass: converting it would
    // empty the cell and lose the value, so it keeps its text.
    const int index = species.indice_espece(trim(heading));
    if (index == 0) return std::string(text);

    const double v = to_number(text);
    const double mass = species.molar_mass(index);
    const int z = species.charge(index);
    // For meq/L with a nonzero charge, the value is divided by |z| before multiplying by M. For
    // example, 2 meq/L of Ca gives 1 mmol/L, which is 40.08 mg/L. Every other case multiplies by M
    // directly.
    const double mg = unit == ImportUnit::meq_per_l && z != 0 ? v / std::abs(z) * mass : v * mass;
    if (mg == 0.0) return {};
    // A value below the detection limit stays one after conversion: "<0.05" meq/L of K is
    // "<1.955" mg/L, not a measured 1.955.
    const auto trimmed = trim(text);
    const bool below_limit = !trimmed.empty() && trimmed.front() == '<';
    std::string converted = fixed_text(4, 3, mg);
    // The "<" goes before the first non-blank character, so any leading padding from fixed_text
    // stays in front.
    if (below_limit) converted.insert(converted.find_first_not_of(' '), "<");
    return converted;
}

}  // namespace quelvane
