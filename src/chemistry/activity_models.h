#pragma once
// The five laws of the activity coefficient offered by the main window ("Approximation"), and the
// temperature terms A and B of the Debye-Hückel family.

#include <optional>
#include <string_view>

namespace quelvane {

enum class ActivityModel { wateq, dh_simple, dh, guntelberg, davies };

// The command-line names: "wateq", "dh-simple", "dh", "guntelberg", "davies".
std::optional<ActivityModel> activity_model_from_name(std::string_view name);
// The captions of the "Approximation" choice, in its order.
std::string_view activity_model_caption(ActivityModel model);

// A = 1 820 000 (80.3 Tk)^-1.5 and B = 50.3 (80.3 Tk)^-0.5.
struct DebyeHuckelTerms {
    double a = 0;
    double b = 0;
};
DebyeHuckelTerms debye_huckel_terms(double tk);

// log10 γ of an ion of charge z, size å (R[nm]) and WATEQ coefficient b at ionic strength I
// (mol/L, sqrt_i its square root).
double log_gamma(ActivityModel model, const DebyeHuckelTerms& terms, int z, double size, double coef_b,
                 double ionic_strength, double sqrt_i);

}  // namespace quelvane
