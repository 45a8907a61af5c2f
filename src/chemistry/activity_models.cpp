/*
 * Maps the activity models to their command-line names and captions, computes the Debye-Hückel A
 * and B terms for a temperature in kelvin, and gives log10 γ of an ion under each of the five
 * laws, with the terms passed in so that one temperature serves many ions.
 */
#include "chemistry/activity_models.h"

#include <array>
#include <cmath>

namespace quelvane {

namespace {
struct ModelName {
    ActivityModel model;
    std::string_view name;
    std::string_view caption;
};
constexpr std::array<ModelName, 5> model_names{{
    {ActivityModel::wateq, "wateq", "WATEQ Debye-Hückel"},
    {ActivityModel::dh_simple, "dh-simple", "Debye-Hückel simple"},
    {ActivityModel::dh, "dh", "Debye-Hückel"},
    {ActivityModel::guntelberg, "guntelberg", "Güntelberg"},
    {ActivityModel::davies, "davies", "Davies"},
}};
}  // namespace

// Unknown names, or names that differ in case, give nullopt.
std::optional<ActivityModel> activity_model_from_name(std::string_view name) {
    for (const auto& entry : model_names) {
        if (entry.name == name) return entry.model;
    }
    return std::nullopt;
}

std::string_view activity_model_caption(ActivityModel model) {
    for (const auto& entry : model_names) {
        if (entry.model == model) return entry.caption;
    }
    return {};
}

// At 298.15 K, 80.3 Tk ≈ 23 941, giving A ≈ 0.491 and B ≈ 0.325.
DebyeHuckelTerms debye_huckel_terms(double tk) {
    const double et = 80.3 * tk;
    return {1820000.0 * std::pow(et, -1.5), 50.3 * std::pow(et, -0.5)};
}

double log_gamma(ActivityModel model, const DebyeHuckelTerms& terms, int z, double size, double coef_b,
                 double ionic_strength, double sqrt_i) {
    // With A ≈ 0.491, z = 2 gives az2 ≈ 1.97 for every law.
    const double az2 = terms.a * z * z;
    switch (model) {
    case ActivityModel::wateq:
        return -az2 * sqrt_i / (1 + terms.b * size * sqrt_i) + coef_b * ionic_strength;
    case ActivityModel::dh_simple:
        return -az2 * sqrt_i;
    case ActivityModel::dh:
        return -az2 * sqrt_i / (1 + terms.b * size * sqrt_i);
    case ActivityModel::guntelberg:
        return -az2 * sqrt_i / (1 + sqrt_i);
    case ActivityModel::davies:
        return -az2 * (sqrt_i / (1 + sqrt_i) - 0.3 * ionic_strength);
    }
    // Reached only for a value outside the enumeration.
    return 0;
}

}  // namespace quelvane
