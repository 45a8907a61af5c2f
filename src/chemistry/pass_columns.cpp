/*
 * Finds, once per pass, the column of every heading the calculation reads or writes. It then
 * builds the ion blocks from the "Ca"…"SiO2" and "Ca"…"H4SiO4" ranges and records which species
 * have a column anywhere in the table. RowContext reads the result for every row, and derived()
 * gives the list of columns to empty when a row cannot be computed.
 */
#include "chemistry/pass_columns.h"

#include "chemistry/species_table.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace {

// The species columns from `first` to `last` (inclusive, by heading), in table order.
std::vector<IonColumn> species_between(const AnalysisTable& table, const SpeciesTable& species,
                                       std::string_view first, std::string_view last) {
    std::vector<IonColumn> block;
    const int from = table.column_of(first);
    const int to = table.column_of(last);
    // If either end heading is absent, the block is empty, and so are the sums built from it.
    if (from < 0 || to < 0) return block;
    for (int c = from; c <= to; ++c) {
        // The heading of each column in the range, with blanks trimmed, is looked up as a species.
        // Headings that give no index above 0 are skipped, so non-species columns between the two
        // ends do not enter the block.
        if (const int index = species.indice_espece(trim_blanks(table.cell(c, 0))); index > 0) {
            block.push_back({c, index});
        }
    }
    return block;
}

}  // namespace

PassColumns locate_pass_columns(const AnalysisTable& table, const SpeciesTable& species, bool tds_sans_sio2) {
    PassColumns c;
    auto at = [&](std::string_view heading) { return table.column_of(heading); };
    // Each lookup gives -1 for a heading the table lacks, and later reads and writes on that
    // column do nothing.
    c.t = at("T°C"), c.ph = at("pH"), c.c25 = at("c25°C"), c.c25lab = at("c25Lab"), c.groupe = at("Groupe");
    c.eh = at("eH"), c.tac = at("TAC"), c.c13_measured = at("13C"), c.tritium = at("3H");
    c.ca = at("Ca"), c.hco3 = at("HCO3"), c.al = at("Al"), c.h3o = at("H3O+"), c.oh = at("OH-");
    c.sio2 = at("SiO2"), c.h4sio4 = at("H4SiO4"), c.h3sio4 = at("H3SiO4"), c.h2sio4 = at("H2SiO4");
    c.tds = at("TDS"), c.balance = at("Balance"), c.cations = at("Cations[meq]"), c.anions = at("Anions[meq]");
    c.ccalc = at("cCALC"), c.ccdev = at("cC±%"), c.refaire = at("refaire");
    c.bal_hco3 = at("Bal=0% si HCO3="), c.bal_ca = at("Bal=0% si Ca="), c.fi = at("FI"), c.bca_ca = at("BCa_ca");
    c.hardness = at("dureté[°THf]"), c.ieb = at("IEB"), c.cl_clhco3 = at("Cl/Cl+HCO3");
    c.nak_nakca = at("Na+K/Na+K+Ca"), c.mg_ca = at("Mg/Ca"), c.sr_ca = at("Sr/Ca"), c.ca_mg = at("Ca/Mg");
    c.na_k = at("Na/K"), c.cl_na = at("Cl/Na"), c.na_k_sum = at("Na+K"), c.ca_mg_sum = at("Ca+Mg");
    c.chadha_cations = at("Ca+Mg-Na-K"), c.durov_y = at("Durov_Y_NaK_Ca"), c.chadha_anions = at("HCO3+CO3-Cl-SO4");
    c.durov_x = at("Durov_X_SO4_HCO3"), c.br_cl = at("Br/Cl"), c.residual_ca = at("Act.Rés.Ca");
    c.residual_camg = at("Act.Rés.Ca+Mg");
    c.is_calcite = at("IsCalcite"), c.phs_calcite = at("pHs calcite"), c.is_aragonite = at("IsAragonite");
    c.phs_aragonite = at("pHs aragonite"), c.is_dolomite = at("IsDolomite"), c.phs_dolomite = at("pHs dolomite");
    c.is_gypse = at("IsGypse"), c.is_anhydrite = at("IsAnhydrite"), c.ryznar = at(ryznar_heading());
    c.pco2 = at("pCO2 éq.[atm]"), c.h2co3 = at("H2CO3 éq.[mmol/L]"), c.co3calc = at("CO3calc"), c.cmtd = at("CMTD");
    c.tac_closed = at("_TAC"), c.h2co3_closed = at("_H2CO3"), c.hco3_closed = at("_HCO3"), c.co3_closed = at("_CO3");
    c.pco2_closed = at("_pCO2");
    c.c14calc = at("C14calc"), c.c13calc = at("C13calc"), c.age3h = at("age3H"), c.c13_open = at("C13Ouvert");
    c.c13_closed = at("C13Fermé"), c.c13_gas_open = at("C13gazOuvert"), c.c13_gas_closed = at("C13gazFermé");

    // H2SiO4 and H3SiO4 are left out of the read sums because the pass writes them itself: they
    // appear in derived(). SiO2 is also dropped when the TDS excludes silica.
    for (const auto& ion : species_between(table, species, "Ca", "SiO2")) {
        if (ion.species == sp_H2SiO4 || ion.species == sp_H3SiO4) continue;
        if (tds_sans_sio2 && ion.column == c.sio2) continue;
        c.read_block.push_back(ion);
    }
    // The factor block keeps every species column from "Ca" to "H4SiO4", including SiO2. The
    // activity block below is the same list without the SiO2 column.
    c.factor_block = species_between(table, species, "Ca", "H4SiO4");
    for (const auto& ion : c.factor_block) {
        if (ion.column != c.sio2) c.activity_block.push_back(ion);
    }
    // Species indices start at 1, so the vector has species_count + 1 slots and slot 0 stays
    // false.
    c.has_column.assign(species_count + 1, false);
    for (int index = 1; index <= species_count; ++index) {
        // A species counts as present wherever its column sits, even outside the ion blocks.
        c.has_column[index] = table.column_of(species.record(index).name) >= 0;
    }
    return c;
}

std::vector<int> PassColumns::derived() const {
    std::vector<int> columns = {
        tds, balance, cations, anions, ccalc, ccdev, refaire, bal_hco3, bal_ca, fi, h3o, oh, h4sio4, h3sio4,
        h2sio4, hardness, ieb, cl_clhco3, nak_nakca, mg_ca, sr_ca, ca_mg, na_k, cl_na, na_k_sum, ca_mg_sum,
        chadha_cations, durov_y, chadha_anions, durov_x, br_cl, residual_ca, residual_camg, is_calcite,
        phs_calcite, is_aragonite, phs_aragonite, is_dolomite, phs_dolomite, is_gypse, is_anhydrite, ryznar,
        pco2, h2co3, co3calc, cmtd, tac_closed, h2co3_closed, hco3_closed, co3_closed, pco2_closed, c14calc,
        c13calc, age3h, c13_open, c13_closed, c13_gas_open, c13_gas_closed};
    // "BCa_ca" is followed by two more output columns, which the precipitation correction fills.
    // All three are added only when the first is found.
    if (bca_ca >= 0) {
        for (int k = 0; k < 3; ++k) columns.push_back(bca_ca + k);
    }
    return columns;
}

}  // namespace quelvane
