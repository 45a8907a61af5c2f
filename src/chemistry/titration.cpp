#include "chemistry/titration.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quelvane {

namespace {

// The sample's cations are looked for in this volume range of reagent, as far as the user could
// titrate.
constexpr double max_initial_volume = 500;
constexpr double ph_tolerance = 1e-9;
// Equivalence points are looked for only past this model volume, as the curve's start is steep
// for every sample.
constexpr double equivalence_start = 1.5;
// Slopes below this are flat: a flat run never holds an equivalence point.
constexpr double flat_slope = 1e-6;

struct Terms {
    double t1, t2, t3;  // K1/h, K1K2/h², K1K2K3/h³
};

Terms terms(const TitrationConstants& k, double ph) {
    const double h = std::pow(10.0, -ph);
    const double t1 = k.k1 / h;
    const double t2 = t1 * k.k2 / h;
    return {t1, t2, t2 * k.k3 / h};
}

}  // namespace

TitrationConstants titration_constants(const TitrationInputs& inputs) {
    TitrationConstants k;
    for (const auto& pka : inputs.pka) {
        if (pka) k.pka_slots[static_cast<std::size_t>(k.ticked++)] = *pka;
    }
    k.k1 = std::pow(10.0, -k.pka_slots[0]);
    k.k2 = std::pow(10.0, -k.pka_slots[1]);
    k.k3 = std::pow(10.0, -k.pka_slots[2]);
    if (inputs.use_activity) {
        const auto& g = inputs.gamma;
        // A zero coefficient would make a constant infinite: such a ratio is left at 1.
        const auto ratio = [](double a, double b) { return b != 0 ? a / b : 1.0; };
        k.k1 *= ratio(g[0], g[1]);
        k.k2 *= ratio(g[1], g[2]);
        k.k3 *= ratio(g[2], g[3]);
    }
    return k;
}

std::array<double, 4> species_fractions(const TitrationConstants& k, double ph) {
    const auto [t1, t2, t3] = terms(k, ph);
    const double a = 1 / (1 + t1 + t2 + t3);
    return {a, t1 * a, t2 * a, t3 * a};
}

double protons_released(const TitrationConstants& k, double ph) {
    const auto [t1, t2, t3] = terms(k, ph);
    return (t1 + 2 * t2 + 3 * t3) / (1 + t1 + t2 + t3);
}

TitrationModel::TitrationModel(const TitrationInputs& inputs)
    : inputs_(inputs), constants_(titration_constants(inputs)) {
    if (!inputs.initial_ph) return;
    // The balance is linear in the volume at a fixed pH, so the cations that give the sample its
    // initial pH follow exactly from it: (Vi·Cb − n·Ca·V0) / V = −(h − Kw/h), with V = V0 + Vi when
    // the sample is the acid plus base, V = V0 when the cations are in the sample's own volume.
    const double h = std::pow(10.0, -*inputs.initial_ph);
    const double excess = h - constants_.kw / h;
    const double needed = inputs.v0 * (protons_released(constants_, *inputs.initial_ph) * inputs.ca - excess);
    const double strength = inputs.reagent == Reagent::base ? inputs.cb + excess : inputs.cb;
    if (needed <= 0) vi_ = 0;
    else if (strength <= 0) vi_ = max_initial_volume;  // no volume of this reagent gets there
    else vi_ = std::min(needed / strength, max_initial_volume);
}

double TitrationModel::total_volume(double v) const {
    return inputs_.v0 + v + (inputs_.reagent == Reagent::base ? vi_ : 0);
}

double TitrationModel::balance(double v, double ph) const {
    const double h = std::pow(10.0, -ph);
    const double base_amount = inputs_.reagent == Reagent::base ? (vi_ + v) * inputs_.cb : (vi_ - v) * inputs_.cb;
    const double acid_amount = protons_released(constants_, ph) * inputs_.ca * inputs_.v0;
    return h - constants_.kw / h + (base_amount - acid_amount) / total_volume(v);
}

double TitrationModel::ph_at(double v) const {
    if (!(total_volume(v) > 0)) return std::numeric_limits<double>::quiet_NaN();  // no solution left
    // The balance falls as the pH rises; without a sign change the root lies beyond a bound.
    double lower = 0, upper = 14;
    const double at_lower = balance(v, lower);
    if (at_lower <= 0) return lower;
    if (balance(v, upper) >= 0) return upper;
    while (upper - lower >= ph_tolerance) {
        const double middle = (lower + upper) / 2;
        if (balance(v, middle) > 0) lower = middle;
        else upper = middle;
    }
    return (lower + upper) / 2;
}

double TitrationModel::gran(double v, double ph) const {
    const double acid = inputs_.ca * inputs_.v0;
    if (!(acid > 0)) return 0;
    return 20 * std::pow(10.0, -ph) * total_volume(v) / acid;
}

namespace {

// The equivalence points among the slopes: local maxima of |dpH/dv|, refined between the steps.
std::vector<EquivalencePoint> equivalence_points(const TitrationModel& model, const std::vector<CurvePoint>& points,
                                                 double step) {
    std::vector<EquivalencePoint> found;
    const double model_offset = model.inputs().reagent == Reagent::base ? model.initial_volume() : 0;
    // points[i].first_derivative is the slope between points i − 1 and i.
    for (std::size_t i = 2; i + 1 < points.size() && found.size() < 3; ++i) {
        const double before = std::abs(points[i - 1].first_derivative);
        const double here = std::abs(points[i].first_derivative);
        const double after = std::abs(points[i + 1].first_derivative);
        if (!(here > before && here >= after && here > flat_slope)) continue;
        const double curvature = before - 2 * here + after;
        const double shift = curvature != 0 ? std::clamp((before - after) / (2 * curvature), -0.5, 0.5) : 0.0;
        const double v = points[i].v - step / 2 + shift * step;
        if (!(v + model_offset > equivalence_start)) continue;
        const double ph = model.ph_at(v);
        if (std::isnan(ph)) continue;
        // Each point must stand more than one pH unit apart from the one found before it.
        if (found.empty() || std::abs(ph - found.back().ph) > 1) found.push_back({v, ph});
    }
    return found;
}

}  // namespace

TitrationCurve titration_curve(const TitrationModel& model, double vmin, double vmax, int steps) {
    steps = vmax == vmin ? 0 : std::clamp(steps, 1, max_titration_steps);
    const double step = steps ? (vmax - vmin) / steps : 0;
    TitrationCurve curve;
    std::optional<double> previous_ph, previous_slope;
    for (int i = 0; i <= steps; ++i) {
        const double v = i == steps ? vmax : vmin + i * step;  // the last step lands on vmax exactly
        if (!(v >= vmin && v <= vmax)) break;  // min above max, or a range that is not a number
        if (previous_ph && !(*previous_ph > 0.1 && *previous_ph < 13.9)) break;
        const double ph = model.ph_at(v);
        if (std::isnan(ph)) continue;  // no solution at this volume
        CurvePoint point;
        point.v = v;
        point.ph = ph;
        if (previous_ph && step != 0) {
            point.first_derivative = (ph - *previous_ph) / step;
            if (previous_slope) point.second_derivative = (point.first_derivative - *previous_slope) / step;
            previous_slope = point.first_derivative;
        }
        previous_ph = ph;
        point.gran = model.gran(v, ph);
        const auto fractions = species_fractions(model.constants(), ph);
        for (std::size_t s = 0; s < 4; ++s) point.percent[s] = 100 * fractions[s];
        curve.points.push_back(point);
    }
    curve.equivalences = equivalence_points(model, curve.points, step);
    return curve;
}

}  // namespace quelvane
