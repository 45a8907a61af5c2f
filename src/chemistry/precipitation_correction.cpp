/*
 * Sorts each row into one of groups 1 to 9 from its TDS, its conductivity, its balance and whether
 * Ca and HCO3 are present, and proposes corrected Ca, HCO3 and TDS in the three columns starting
 * at "BCa_ca". The corrections work on copies of the row sums. A seeded NormalSource adds a
 * Gaussian blur to the balance correction and the TDS target, so the same seed repeats a pass
 * exactly.
 */
#include "chemistry/precipitation_correction.h"

#include <cmath>

#include "chemistry/number_patterns.h"
#include "chemistry/row_state.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace {

constexpr double calcium_bicarbonate_mass = 162.1142;  // Ca(HCO3)2, g/mol

bool blank_cell(std::string_view text) { return trim(text).empty(); }

}  // namespace

// The polar method makes two deviates at once: the second is kept and returned by the next call.
double NormalSource::next(double mean, double deviation) {
    if (has_spare_) {
        has_spare_ = false;
        return mean + deviation * spare_;
    }
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    double u = 0, v = 0, s = 0;
    do {
        u = uniform(engine_);
        v = uniform(engine_);
        s = u * u + v * v;
    } while (s >= 1 || s == 0);
    const double factor = std::sqrt(-2 * std::log(s) / s);
    spare_ = v * factor;
    has_spare_ = true;
    return mean + deviation * u * factor;
}

std::vector<std::string> precipitation_group_legends(const std::string& tds_limit) {
    return {"1-ca bic cter : TDS = .8 x cter => g1=OK",
            "2-ca bic cter : TDS < de " + tds_limit + "  BCa_..",
            "3-ca bic cter : TDS > de " + tds_limit + " BCa_..",
            "4-copier c25Lab sur c25°C (clab sur cter)...",
            "5-cter? clab? mais tous les ions => cter=cCalc",
            "6-cter? clab? ou TDS = 0",
            "7-Bic vide parmis les anions, Ca<>0 ",
            "8-Ca vide parmis les cations, bic<>0 => BCa_ca",
            "9-Bic et Ca vides"};
}

bool apply_precipitation_correction(const RowContext& row, NormalSource& random, const std::string& minor_note) {
    const auto& settings = row.options.precipitation;
    const auto& state = row.state;
    const auto& c = row.columns;
    const double bal = state.balance;

    // Working copies: the correction never changes the row's own sums.
    double mass = state.mass;
    double ca_mmol = row.mmol(sp_Ca);
    double hco3_mmol = row.mmol(sp_HCO3);
    const double m_ca = row.molar_mass(sp_Ca), m_hco3 = row.molar_mass(sp_HCO3);
    const double e_ca = row.meq(sp_Ca), e_hco3 = row.meq(sp_HCO3);

    // Every branch below replaces this value, so each row ends up in a group from 1 to 9.
    int group = 10;
    const bool no_field = blank_cell(row.cell(c.c25)), no_lab = blank_cell(row.cell(c.c25lab));
    // No conductivity at all, or a TDS below 1 mg/L, puts the row in group 5 when Ca, Mg, Na and
    // HCO3 are all nonzero, and in group 6 otherwise.
    if ((no_field && no_lab) || mass < 1) {
        const bool all_major = e_ca != 0 && row.meq(sp_Mg) != 0 && row.meq(sp_Na) != 0 && e_hco3 != 0;
        group = all_major ? 5 : 6;
    } else if (no_field) {
        group = 4;
    } else {
        // g is the TDS minus the TDS predicted from conductivity. With TDS 400, conductivity 600,
        // coefficient 0.8 and limit 50, g = −80, which gives group 2.
        const double g = mass - state.measured_conductivity * settings.tds_coefficient;
        group = std::fabs(g) <= settings.tds_limit ? 1 : (g < -settings.tds_limit ? 2 : 3);
        // The later tests override the earlier ones: group 7 replaces group 8, and group 9
        // replaces both. The missing ion is estimated from |g| in mmol, using 40.08 for Ca and
        // 60.01 for HCO3.
        if (e_ca == 0 && e_hco3 != 0 && bal != -100) {
            group = 8;
            ca_mmol = std::fabs(g) / 40.08;
        }
        if (e_hco3 == 0 && e_ca != 0 && bal != 100) {
            group = 7;
            hco3_mmol = std::fabs(g) / 60.01;
        }
        if ((e_ca == 0 && e_hco3 == 0) || std::fabs(bal) > 99.9) group = 9;
    }
    if (settings.reassign_groups) row.put(c.groupe, std::to_string(group));

    // A positive balance means cations are in excess, so HCO3 is raised by that excess. Otherwise
    // Ca is raised, and its meq is halved back to mmol because Ca is divalent. The TDS copy swaps
    // the old mass for the new.
    if (ca_mmol != 0 && std::fabs(bal) > settings.balance_limit) {
        // e is a multiplying factor drawn around 1, with a deviation of balance_blur percent.
        const double e = 1 + random.next(0, settings.balance_blur / 100);
        if (bal >= 0) {
            mass -= hco3_mmol * m_hco3;
            hco3_mmol = (hco3_mmol + state.cations - state.anions) * e;
            mass += hco3_mmol * m_hco3;
        } else {
            mass -= ca_mmol * m_ca;
            ca_mmol = (2 * ca_mmol + state.anions - state.cations) * e / 2;
            mass += ca_mmol * m_ca;
        }
    }
    // Drawn on every row, even when the group does not use it.
    const double tds_noise = random.next(0, settings.tds_blur / 3);

    const int bca_bic = c.bca_ca + 1, bca_tds = c.bca_ca + 2;
    if (group == 1) {
        row.put(c.bca_ca, field(std::string(row.cell(c.ca)) + " ", 1));
        row.put(bca_bic, field(std::string(row.cell(c.hco3)) + " ", 1));
        row.put(bca_tds, field(std::string(row.cell(c.tds)) + " ", 1));
    } else if (group == 2 || (group == 3 && settings.groups_2_and_3)) {
        const double target = state.measured_conductivity * settings.tds_coefficient + tds_noise;
        const double excess = mass - target;
        // The TDS excess is removed as Ca(HCO3)2: an excess of 162.1142 mg lowers Ca by 40.08 mg
        // and HCO3 by 122.03 mg.
        row.put(c.bca_ca, fixed_text(4, 2, ca_mmol * m_ca - excess / calcium_bicarbonate_mass * 40.08));
        row.put(bca_bic, fixed_text(4, 2, hco3_mmol * m_hco3 - excess / calcium_bicarbonate_mass * 2 * 61.0171));
        row.put(bca_tds, fixed_text(4, 2, target));
    }

    // Ca below half the cation sum, or HCO3 below half the anion sum, replaces whatever the group
    // wrote with the working Ca and HCO3 and the note. A balance of ±100, where one side is empty,
    // is excluded.
    const bool minor_ca_hco3 = e_ca < state.cations / 2 || e_hco3 < state.anions / 2;
    if (minor_ca_hco3 && std::fabs(bal) != 100) {
        row.put(c.bca_ca, fixed_text(4, 2, ca_mmol * m_ca));
        row.put(bca_bic, fixed_text(4, 2, hco3_mmol * m_hco3));
        row.put(bca_tds, " | " + minor_note);
        return true;
    }
    return false;
}

}  // namespace quelvane
