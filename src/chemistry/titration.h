#pragma once
// Acid-base titration of a sample holding one polyprotic acid (species A, B, C, D linked by up
// to three dissociations) with a strong reagent: the pH at each added volume, its derivatives,
// the Gran function, the species percentages and the equivalence points. Concentrations in
// mol/L, volumes in mL.
//
// The sample is the acid at Ca in V0 together with the cations that bring it to its initial pH;
// those cations are counted as Vi mL of the reagent's strength. With a basic reagent the sample
// is the acid plus Vi mL of base, and the base added by the user follows; with an acid reagent the
// cations stay in V0 and the acid added by the user dilutes the whole.

#include <array>
#include <optional>
#include <vector>

namespace quelvane {

enum class Reagent { acid, base };

struct TitrationInputs {
    double ca = 1;   // sample acid, mol/L
    double v0 = 50;  // sample volume, mL
    double cb = 3;   // reagent in the burette, mol/L
    // The pKa boxes in order; an unticked box is empty.
    std::array<std::optional<double>, 3> pka{6.35, 10.35, std::nullopt};
    std::array<double, 4> gamma{0.5, 0.6, 0.7, 0.8};  // activity coefficients of A, B, C, D
    bool use_activity = false;
    Reagent reagent = Reagent::acid;
    std::optional<double> initial_ph = 7.85;  // empty: the sample is the acid alone
};

// The ticked pKa values packed into slots 1 to 3 (an empty slot holds 20), the constants
// derived from them, and how many boxes were ticked.
struct TitrationConstants {
    std::array<double, 3> pka_slots{20, 20, 20};
    double k1 = 1e-20, k2 = 1e-20, k3 = 1e-20, kw = 1e-14;
    int ticked = 0;
};
TitrationConstants titration_constants(const TitrationInputs& inputs);

// The sample's acid distributed over its species at a pH: fractions of A, B, C, D (sum 1).
std::array<double, 4> species_fractions(const TitrationConstants& k, double ph);
// Mean number of protons given up per acid molecule at a pH.
double protons_released(const TitrationConstants& k, double ph);

class TitrationModel {
public:
    explicit TitrationModel(const TitrationInputs& inputs);

    const TitrationInputs& inputs() const { return inputs_; }
    const TitrationConstants& constants() const { return constants_; }
    // The sample's cations as mL of reagent (0 without an initial pH).
    double initial_volume() const { return vi_; }

    // The charge balance whose root is the pH after `v` mL of reagent (relative volume).
    double balance(double v, double ph) const;
    // The pH after `v` mL of reagent, by bisection on [0, 14] to 1e-9. When the balance keeps one
    // sign over the whole range, the bound on the root's side.
    double ph_at(double v) const;
    // Total volume after `v` mL of reagent: V0 + Vi + v with a base, V0 + v with an acid.
    double total_volume(double v) const;
    // The Gran function: the amount of H+ in the solution, [H+]·Vtot, relative to the sample's acid
    // Ca·V0 and scaled by 20 so that it reads on the 0-14 pH scale.
    double gran(double v, double ph) const;

private:
    TitrationInputs inputs_;
    TitrationConstants constants_;
    double vi_ = 0;
};

struct CurvePoint {
    double v = 0;   // added reagent, mL (the relative volume the user reads)
    double ph = 0;
    double first_derivative = 0;   // dpH/dv from the previous point (0 at the first)
    double second_derivative = 0;  // d²pH/dv² from the previous two points
    double gran = 0;
    std::array<double, 4> percent{};  // species A to D
};

struct EquivalencePoint {
    double v = 0;
    double ph = 0;
};

struct TitrationCurve {
    std::vector<CurvePoint> points;
    // Up to three, each more than one pH unit from the one before.
    std::vector<EquivalencePoint> equivalences;
};

// The curve from vmin to vmax in `steps` equal steps (at least one), v = vmin + i·(vmax − vmin)/steps,
// stopping after the first point whose pH leaves (0.1, 13.9). An equivalence point is a local maximum
// of |dpH/dv| past 1.5 mL of the model's volume, placed between the steps by a parabola through the
// three slopes around it.
TitrationCurve titration_curve(const TitrationModel& model, double vmin, double vmax, int steps);

// The steps of a drawing are kept below this, whatever the resolution field says.
inline constexpr int max_titration_steps = 100'000;

}  // namespace quelvane
