#pragma once
// The columns one calculation pass reads and writes, looked up once per pass by heading (-1 when
// the table has no such column: reading gives an empty text, writing is ignored).

#include <string_view>
#include <vector>

namespace quelvane {

class AnalysisTable;
class SpeciesTable;

struct IonColumn {
    int column = -1;
    int species = 0;  // index in the species table
};

struct PassColumns {
    // Measurements and identity.
    int t = -1, ph = -1, c25 = -1, c25lab = -1, groupe = -1, eh = -1, tac = -1, c13_measured = -1,
        tritium = -1;
    // Ion block cells the pass touches by name.
    int ca = -1, hco3 = -1, al = -1, h3o = -1, oh = -1, sio2 = -1, h4sio4 = -1, h3sio4 = -1, h2sio4 = -1;
    // Balance, TDS, conductivity.
    int tds = -1, balance = -1, cations = -1, anions = -1, ccalc = -1, ccdev = -1, refaire = -1,
        bal_hco3 = -1, bal_ca = -1, fi = -1, bca_ca = -1;
    // Hardness, ratios and indices.
    int hardness = -1, ieb = -1, cl_clhco3 = -1, nak_nakca = -1, mg_ca = -1, sr_ca = -1, ca_mg = -1,
        na_k = -1, cl_na = -1, na_k_sum = -1, ca_mg_sum = -1, chadha_cations = -1, durov_y = -1,
        chadha_anions = -1, durov_x = -1, br_cl = -1, residual_ca = -1, residual_camg = -1;
    // Saturation indices and carbonate system.
    int is_calcite = -1, phs_calcite = -1, is_aragonite = -1, phs_aragonite = -1, is_dolomite = -1,
        phs_dolomite = -1, is_gypse = -1, is_anhydrite = -1, ryznar = -1, pco2 = -1, h2co3 = -1, co3calc = -1,
        cmtd = -1, tac_closed = -1, h2co3_closed = -1, hco3_closed = -1, co3_closed = -1, pco2_closed = -1;
    // Isotopes.
    int c14calc = -1, c13calc = -1, age3h = -1, c13_open = -1, c13_closed = -1, c13_gas_open = -1,
        c13_gas_closed = -1;

    // "Ca" to "SiO2" (to the column before "SiO2" without silica in the TDS), species only, without
    // "H2SiO4" and "H3SiO4": the ions read into the sums.
    std::vector<IonColumn> read_block;
    // "Ca" to "H4SiO4", species only, without "SiO2": the cells that receive activities.
    std::vector<IonColumn> activity_block;
    // "Ca" to "H4SiO4", species only: the cells that receive the concentration factor.
    std::vector<IonColumn> factor_block;
    // The species that have a column of their own, whatever its place (an absent one counts with
    // activity 1 in the equilibria).
    std::vector<bool> has_column;

    // Every column the pass derives, emptied when a row cannot be computed.
    std::vector<int> derived() const;
};

PassColumns locate_pass_columns(const AnalysisTable& table, const SpeciesTable& species, bool tds_sans_sio2);

}  // namespace quelvane
