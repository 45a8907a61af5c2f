#pragma once
// The species table: the 31 dissolved species every chemical quantity is derived from (molar
// mass, charge, molar conductivity, ion size, WATEQ coefficient), and the conversions between
// mg/L (the unit of the analysis table), mmol/L and meq/L.
//
// The grid texts are the master copy (the constants window edits them); `lire_cond_specifique`
// copies them into the records the calculations read.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "workspace/grid.h"

namespace quelvane {

class AnalysisTable;

inline constexpr int species_count = 31;

// Indices of the species the calculations name directly (the row order of the built-in table).
enum SpeciesIndex : int {
    sp_Cl = 1, sp_F, sp_Br, sp_SO4, sp_PO4, sp_NO3, sp_NO2, sp_NH4, sp_Ca, sp_Mg, sp_Na, sp_K,
    sp_Fer, sp_FeII, sp_FeIII, sp_Mn, sp_Sr, sp_Li, sp_SiO2, sp_HCO3, sp_CO3, sp_H2CO3, sp_H3O,
    sp_OH, sp_CO2, sp_Al, sp_H2SiO4, sp_H3SiO4, sp_H4SiO4, sp_HS, sp_S2
};

struct SpeciesRecord {
    int index = 0;
    std::string name;                 // trimmed, at most 80 characters
    long double molar_mass = 0;       // g/mol
    std::string molar_mass_text;      // the cell text, at most 80 characters
    int charge = 0;                   // the cell value rounded to the nearest integer
    double conductivity = 0;          // µS/cm per mmol/L at 20 °C
    std::string conductivity_text;    // the cell text, at most 80 characters
    double size_nm = 0;               // R[nm], ion size of the Debye-Hückel laws
    double coef_b = 0;                // linear coefficient of the WATEQ Debye-Hückel law
};

class SpeciesTable {
public:
    // The grid holds the built-in rows and the records are read from it.
    SpeciesTable();

    // "espèce", "g/Mol", "charge", "Cond Mol.", "R[nm]", "coef-b".
    static const std::vector<std::string>& headings();
    // Refills the grid with the built-in rows and rereads the records.
    void reset_to_built_in();

    // The master copy. After editing it, call `lire_cond_specifique`.
    Grid& grid() { return grid_; }
    const Grid& grid() const { return grid_; }

    // Rebuilds the records from grid rows 1..31.
    void lire_cond_specifique();

    // Index 1..31 of the first record whose name equals `name`, or 0.
    int indice_espece(std::string_view name) const;
    // 'M' molar mass, 'Q' charge, 'X' molar conductivity, 'A' R[nm], 'B' coef-b; an unknown
    // name or letter gives 0.
    double propriete_espece(char letter, std::string_view name) const;

    // Hot-path accessors by index 1..31 (index 0 or out of range: an empty record, all 0).
    const SpeciesRecord& record(int index) const;
    double molar_mass(int index) const { return static_cast<double>(record(index).molar_mass); }
    int charge(int index) const { return record(index).charge; }
    double conductivity(int index) const { return record(index).conductivity; }
    double size_nm(int index) const { return record(index).size_nm; }
    double coef_b(int index) const { return record(index).coef_b; }

private:
    struct TransparentHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };

    Grid grid_;
    std::vector<SpeciesRecord> records_;  // [0] is the empty record, [1..31] the species
    std::unordered_map<std::string, int, TransparentHash, std::equal_to<>> index_of_;  // first wins
};

// Conversions of one analysis-table cell (column by heading, first field of the cell).
// An empty or unknown heading reads as an empty cell, i.e. 0.
double valeur_mgL(const AnalysisTable& table, const SpeciesTable& species, std::string_view heading, int row);
// mg/L ÷ M; unchanged when the heading is not a species or its molar mass is 0.
double valeur_mmolL(const AnalysisTable& table, const SpeciesTable& species, std::string_view heading, int row);
// mg/L ÷ M × |z|; a neutral species gives its mmol/L.
double valeur_meqL(const AnalysisTable& table, const SpeciesTable& species, std::string_view heading, int row);
// value × M (a value typed in mmol/L); unchanged when the heading is not a species.
double mgL_depuis_mmolL(const SpeciesTable& species, std::string_view heading, double value);

// The unit chosen for an import.
enum class ImportUnit { mg_per_l, meq_per_l, mmol_per_l };

// The cell text an import stores for `text` read under `heading`: converted to mg/L when the
// unit is not mg/L and the column lies between "Ca" and "SiO2" of the table (inclusive),
// formatted with 4 significant digits and 3 decimals; a zero result gives an empty text. A "<"
// (below the detection limit) is kept in front of the converted value. Any other text is returned as it is.
std::string convertir_en_mgL(std::string_view text, std::string_view heading, ImportUnit unit,
                             const AnalysisTable& table, const SpeciesTable& species);

}  // namespace quelvane
