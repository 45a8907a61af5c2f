/*
 * Writes one row's hardness, ionic ratios, Chadha and Durov coordinates, residual alkalinities and
 * balancing values, and builds the text of the quality hint. All of them read the meq and mmol
 * entries of the row state. Ratios whose denominators would be zero are written as empty cells, so
 * values left by an earlier pass do not remain.
 */
#include "chemistry/ratios_and_hints.h"

#include <cmath>
#include <iterator>

#include "chemistry/number_patterns.h"
#include "chemistry/row_state.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace {

// Writes the value when the condition holds, empties the cell otherwise.
void put_if(const RowContext& row, int column, bool condition, int width, int decimals, double value) {
    row.put(column, condition ? fixed_text(width, decimals, value) : std::string());
}

}  // namespace

std::string quality_hint(const RowContext& row, double balance, double deviation) {
    const bool same_sign = balance * deviation > 0;
    const char* hint = nullptr;
    // For example, balance 10 with deviation 5 has the same sign and gives "+ cations". Balance 3
    // with deviation −12 gives "tout +et-".
    if (std::fabs(balance) > 7) hint = same_sign ? "+ cations" : "- anions";
    else if (std::fabs(deviation) >= 10) hint = "tout +et-";
    else hint = same_sign ? "+" : "-";

    struct Check {
        bool failed;
        const char* text;
    };
    const Check checks[] = {
        {row.meq(sp_Cl) < row.meq(sp_NO2), "? NO2 <=> Cl "},
        {row.meq(sp_SO4) < row.meq(sp_PO4), "? PO4 <=> SO4 "},
        {row.meq(sp_NO3) < row.meq(sp_Br), "? Br <=> NO3"},
        {row.meq(sp_NO3) * row.molar_mass(sp_NO3) > 50, "? (H)NO3 >50"},
        {row.meq(sp_Na) < row.meq(sp_K), "? Na <=> K "},
        {row.meq(sp_Ca) < row.meq(sp_F), "? F et Ca  "},
    };
    // Each failed test puts its text in front of what is there: the last one ends up first.
    std::string text;
    for (auto check = std::rbegin(checks); check != std::rend(checks); ++check) {
        if (check->failed) text += check->text;
    }
    text += hint;
    return text;
}

void write_hardness_and_ratios(const RowContext& row) {
    const auto& c = row.columns;
    const double m_ca = row.mmol(sp_Ca), m_mg = row.mmol(sp_Mg), m_na = row.mmol(sp_Na), m_k = row.mmol(sp_K);
    const double m_cl = row.mmol(sp_Cl), m_sr = row.mmol(sp_Sr), m_br = row.mmol(sp_Br);
    const double e_ca = row.meq(sp_Ca), e_mg = row.meq(sp_Mg), e_na = row.meq(sp_Na), e_k = row.meq(sp_K);
    const double e_cl = row.meq(sp_Cl), e_hco3 = row.meq(sp_HCO3), e_co3 = row.meq(sp_CO3), e_so4 = row.meq(sp_SO4);

    // Ten times the Ca + Mg mmol gives French degrees: 2 mmol Ca and 1 mmol Mg give 30 °f.
    const double hardness = 10 * (m_ca + m_mg);
    put_if(row, c.hardness, hardness > 0, 3, 0, hardness);
    put_if(row, c.ieb, m_cl > 0, 4, 3, 1 - (e_na + e_k) / e_cl);
    put_if(row, c.cl_clhco3, m_cl > 0, 5, 4, e_cl / (e_hco3 + e_cl));
    put_if(row, c.nak_nakca, m_ca > 0, 5, 4, (e_na + e_k) / (e_ca + e_na + e_k));
    put_if(row, c.mg_ca, m_ca > 0 && m_mg > 0, 4, 3, m_mg / m_ca);
    // The Sr/Ca molar ratio is scaled by 1000.
    put_if(row, c.sr_ca, m_ca > 0 && m_sr > 0, 4, 2, m_sr / m_ca * 1000);
    put_if(row, c.ca_mg, m_ca > 0 && m_mg > 0, 4, 3, m_ca / m_mg);
    put_if(row, c.na_k, m_na > 0 && m_k > 0, 4, 3, m_na / m_k);
    put_if(row, c.cl_na, m_cl > 0 && m_na > 0, 4, 3, m_cl / m_na);
    put_if(row, c.na_k_sum, e_na + e_k > 0, 4, 3, e_na + e_k);
    put_if(row, c.ca_mg_sum, e_ca + e_mg > 0, 4, 3, e_ca + e_mg);

    const double cation_sum = e_ca + e_mg + e_na + e_k;
    if (cation_sum > 0) {
        const double difference = e_ca + e_mg - e_na - e_k;
        // Written as the difference in percent of the cation sum, followed by the raw difference
        // in meq/L.
        row.put_joined(c.chadha_cations, FixedNumber{4, 3, difference / cation_sum * 100}, " | ", FixedNumber{4, 3, difference});
        row.put(c.durov_y, fixed_text(4, 3, (1 - (e_mg / 2 + e_na + e_k) / cation_sum) * 100));
    } else {
        row.put(c.chadha_cations, {});
        row.put(c.durov_y, {});
    }
    const double anion_sum = e_co3 + e_hco3 + e_cl + e_so4;
    if (anion_sum > 0) {
        const double difference = e_co3 + e_hco3 - e_cl - e_so4;
        row.put_joined(c.chadha_anions, FixedNumber{4, 3, difference / anion_sum * 100}, " | ", FixedNumber{4, 3, difference});
        row.put(c.durov_x, fixed_text(4, 3, (1 - (e_cl / 2 + e_so4) / anion_sum) * 100));
    } else {
        row.put(c.chadha_anions, {});
        row.put(c.durov_x, {});
    }
    // Converted from moles to a mass ratio through the molar masses of Br and Cl.
    put_if(row, c.br_cl, m_cl > 0 && m_br > 0, 4, 5,
           (m_br * row.molar_mass(sp_Br)) / (m_cl * row.molar_mass(sp_Cl)));
    // Residual alkalinity is written even when it is zero or negative.
    row.put(c.residual_ca, fixed_text(4, 5, e_co3 + e_hco3 - e_ca));
    row.put(c.residual_camg, fixed_text(4, 5, e_co3 + e_hco3 - e_ca - e_mg));
}

double write_balancing_values(const RowContext& row, double gamma_ca) {
    const auto& state = row.state;
    const double e_hco3 = row.meq(sp_HCO3), e_ca = row.meq(sp_Ca);
    const double m_hco3 = row.molar_mass(sp_HCO3);

    // The HCO3 that cancels the balance is the current meq plus the cation excess, converted to
    // mg/L. With HCO3 at 4 meq, cations at 6 and anions at 5, this gives 5 × 61.02 ≈ 305.
    const double balancing_hco3 = (e_hco3 + state.cations - state.anions) * m_hco3;
    row.put_joined(row.columns.bal_hco3, FixedNumber{5, 0, balancing_hco3}, " |", FixedNumber{4, 1, e_hco3 * m_hco3});

    const double balancing_ca_meq = e_ca + state.anions - state.cations;
    // Ca is divalent, so the meq are halved before the molar mass is applied.
    const double balancing_ca = balancing_ca_meq * row.molar_mass(sp_Ca) / 2;
    const double f1 = e_ca == 0 ? 0 : balancing_ca_meq / e_ca;
    std::string f1_text = "-";
    // f1 is shown only between 0.1 and 10, and a "1.0" result is cut to "1".
    if (f1 >= 0.1 && f1 <= 10) {
        f1_text = fixed_text(2, 1, f1);
        if (f1_text == "1.0") f1_text = "1";
    }
    // The conductivity factor needs this row's measured conductivity: without one it is not known.
    double f2 = 0;
    if (e_ca != 0 && state.has_measured) {
        f2 = (state.measured_conductivity - state.calculated_conductivity) * 20.04 / 56 / (e_ca * 20.04) / gamma_ca + 1;
    }
    const std::string f2_text = (f2 >= 0.1 && f2 <= 10) ? fixed_text(2, 1, f2) + "  |  " : "-  | ";
    row.put_joined(row.columns.bal_ca, "   ", f1_text, "  |  ", f2_text, FixedNumber{5, 2, balancing_ca});
    // The balancing HCO3 in mg/L is returned to the caller.
    return balancing_hco3;
}

}  // namespace quelvane
