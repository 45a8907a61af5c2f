#pragma once
// What the calculation pass reads from the main window's calculation options and from the
// settings file. A plain record: the window (or the command line) fills it, the pass only reads it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "chemistry/activity_models.h"

namespace quelvane {

// "calcul de HCO3=,,," (used only while "Calcul de HCO3-" is ticked).
enum class Hco3Option { equals_h, ka1_co2_over_h, unchanged, zero, balancing };
// "calcul de Al 3+" (used only while "Calcul de Al 3+" is ticked).
enum class AlOption { equals_h, four_h, unchanged, zero };

// The four boxes that exclude one another: at most one of them is ticked.
enum class ExclusiveOption { none, correction_factors, hco3, al, precipitation };

// "Calcul précipitation BCa" and its settings (read once, at the first row of a pass).
struct PrecipitationSettings {
    double tds_coefficient = 0.85;   // "coef_085_TDS_EC": TDS = coef x EC
    double tds_limit = 20;           // "limite_correction_TDS"
    double balance_limit = 5;        // "balance_limite_correction", %
    double tds_blur = 20;            // "floutage_gaussien": modelled TDS uncertainty
    double balance_blur = 5;         // "floutage_balance": modelled balance uncertainty
    bool groups_2_and_3 = false;     // "groupe 2 et 3 (TDS dessous et dessus la limite)"
    bool reassign_groups = false;    // "Réaffecter tous les Groupes"
    std::uint64_t seed = 5489;       // the random source, so that a pass can be repeated exactly
};

struct CalculationOptions {
    ActivityModel model = ActivityModel::wateq;
    bool sans_h = false;             // H+ mode "sans H+" (else "avec H+")
    std::string tc_text = "25";      // "cCALC=f(Tc)  Tc =": also the temperature of a row without "T°C"

    ExclusiveOption exclusive = ExclusiveOption::none;
    // "Facteurs correctifs ": factor by ion-block heading; a heading not listed has factor 1.
    std::map<std::string, double, std::less<>> correction_factors;
    Hco3Option hco3 = Hco3Option::unchanged;
    AlOption al = AlOption::unchanged;
    PrecipitationSettings precipitation;

    bool tds_sans_sio2 = false;          // menu "TDS sans SiO2"
    bool concentration_factor = false;   // menu "calcul du facteur de concentration"
    // The per-row pH message is not shown while the XY window's frequency panel is visible.
    bool report_ph_errors = true;

    double tritium_c0 = 8.1;           // setting "CO"
    double tritium_half_life = 12.32;  // setting "T1/2", years

    // Seconds spent loading or importing before the pass, for the final timing line of an import.
    std::optional<double> preparation_seconds;
};

}  // namespace quelvane
