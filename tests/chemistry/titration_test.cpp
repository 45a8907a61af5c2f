// The titration model against pH values worked out separately: a charge balance written species by
// species and solved by bisection in 50-digit decimal arithmetic (Python's decimal module), with
// the same constants (Kw = 1E-14, no activity correction).

#include "chemistry/titration.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quelvane {
namespace {

TitrationInputs carbonic_acid_with_soda() {
    TitrationInputs in;
    in.ca = 0.1;
    in.v0 = 50;
    in.cb = 0.1;
    in.pka = {6.35, 10.35, std::nullopt};
    in.reagent = Reagent::base;
    in.initial_ph.reset();
    return in;
}

// pH of a 0.1 M NaHCO3 solution with pK 6.35 and 10.35.
constexpr double bicarbonate_ph = 8.349505699871616;

TitrationInputs bicarbonate_with_hydrochloric_acid() {
    TitrationInputs in = carbonic_acid_with_soda();
    in.reagent = Reagent::acid;
    in.initial_ph = bicarbonate_ph;
    return in;
}

TEST(Titration, CarbonicAcidWithSodaFollowsTheChargeBalance) {
    const TitrationModel model(carbonic_acid_with_soda());
    EXPECT_EQ(model.initial_volume(), 0);
    const std::pair<double, double> expected[] = {
        {0, 3.67546}, {25, 6.34988}, {50, 8.34901}, {75, 10.34062}, {100, 11.41865}};
    for (const auto& [v, ph] : expected) EXPECT_NEAR(model.ph_at(v), ph, 1e-4) << v << " mL";
    // Half-way to the first equivalence the pH is pK1; the first equivalence is at 50 mL.
    EXPECT_NEAR(model.ph_at(25), 6.35, 0.01);
    const TitrationCurve curve = titration_curve(model, 0, 100, 1000);
    ASSERT_EQ(curve.points.size(), 1001u);
    EXPECT_NEAR(curve.points[500].v, 50, 1e-12);
    EXPECT_NEAR(curve.points[500].ph, 8.34901, 1e-4);
    ASSERT_GE(curve.equivalences.size(), 1u);
    EXPECT_NEAR(curve.equivalences[0].v, 50, 0.5);
    EXPECT_NEAR(curve.equivalences[0].ph, 8.35, 0.1);
}

TEST(Titration, BicarbonateSampleNeedsExactlyItsEquivalenceVolumeOfAcid) {
    const TitrationModel model(bicarbonate_with_hydrochloric_acid());
    // The sample's cations, counted in mL of 0.1 M reagent: 5 mmol of sodium.
    EXPECT_NEAR(model.initial_volume(), 50, 1e-9);
    const std::pair<double, double> expected[] = {{0, 8.34951}, {25, 6.34988}, {50, 3.82616}, {60, 2.04129}, {70, 1.77812}};
    for (const auto& [v, ph] : expected) EXPECT_NEAR(model.ph_at(v), ph, 1e-4) << v << " mL";
    const TitrationCurve curve = titration_curve(model, 0, 100, 1000);
    ASSERT_GE(curve.equivalences.size(), 1u);
    EXPECT_NEAR(curve.equivalences[0].v, 50, 0.5);
    // Past the equivalence the Gran function grows linearly and points back at the equivalence.
    const auto gran = [&](double v) { return model.gran(v, model.ph_at(v)); };
    const double slope = (gran(70) - gran(60)) / 10;
    EXPECT_NEAR(60 - gran(60) / slope, 50, 0.5);
}

TEST(Titration, DefaultSampleStartsAtItsInitialPhAndFalls) {
    const TitrationModel model{TitrationInputs{}};
    EXPECT_GT(model.initial_volume(), 16);
    EXPECT_LT(model.initial_volume(), 17);
    const TitrationCurve curve = titration_curve(model, 0, 50, 1000);
    ASSERT_FALSE(curve.points.empty());
    EXPECT_NEAR(curve.points.front().ph, 7.85, 1e-6);
    EXPECT_LT(curve.points[100].ph, curve.points.front().ph);
    // The pH leaves (0.1, 13.9) on the way: the curve stops one point after.
    EXPECT_LT(curve.points.size(), 1001u);
    EXPECT_LE(curve.points.back().ph, 0.1);
    EXPECT_GT(curve.points[curve.points.size() - 2].ph, 0.1);
}

TEST(Titration, PhosphoricAcidShowsTwoEquivalencePointsApart) {
    TitrationInputs in = carbonic_acid_with_soda();
    in.pka = {2.15, 7.20, 12.35};
    const TitrationModel model(in);
    EXPECT_NEAR(model.ph_at(50), 4.7039, 1e-3);
    EXPECT_NEAR(model.ph_at(100), 9.6630, 1e-3);
    const TitrationCurve curve = titration_curve(model, 0, 150, 1500);
    ASSERT_GE(curve.equivalences.size(), 2u);
    EXPECT_NEAR(curve.equivalences[0].v, 50, 1);
    EXPECT_NEAR(curve.equivalences[1].v, 100, 1);
    for (std::size_t i = 1; i < curve.equivalences.size(); ++i)
        EXPECT_GT(std::abs(curve.equivalences[i].ph - curve.equivalences[i - 1].ph), 1);
}

TEST(Titration, NoEquivalenceIsTakenFromTheFirstOneAndAHalfMillilitres) {
    // A strong acid (pKa far below 0) reaches its equivalence at 1 mL.
    TitrationInputs in = carbonic_acid_with_soda();
    in.pka = {-3.0, std::nullopt, std::nullopt};
    in.ca = 0.01;
    in.v0 = 10;
    const TitrationModel model(in);
    const TitrationCurve curve = titration_curve(model, 0, 3, 300);
    EXPECT_TRUE(curve.equivalences.empty());
    in.v0 = 20;  // 2 mL: found
    const TitrationCurve later = titration_curve(TitrationModel(in), 0, 4, 400);
    ASSERT_EQ(later.equivalences.size(), 1u);
    EXPECT_NEAR(later.equivalences[0].v, 2, 0.02);
    EXPECT_NEAR(later.equivalences[0].ph, 7, 0.05);
}

TEST(Titration, TickedBoxesArePackedAndActivityShiftsTheConstants) {
    TitrationInputs in;
    in.pka = {6.35, std::nullopt, 13};
    TitrationConstants k = titration_constants(in);
    EXPECT_EQ(k.pka_slots, (std::array<double, 3>{6.35, 13, 20}));
    EXPECT_EQ(k.ticked, 2);
    in.pka = {std::nullopt, std::nullopt, std::nullopt};
    k = titration_constants(in);
    EXPECT_EQ(k.pka_slots, (std::array<double, 3>{20, 20, 20}));
    // No dissociation (K = 1E-20): everything stays as A at any pH.
    EXPECT_NEAR(species_fractions(k, 12)[0], 1, 1e-7);
    EXPECT_NEAR(species_fractions(k, 12)[1], 0, 1e-7);

    in.pka = {6.35, 10.35, std::nullopt};
    in.use_activity = true;  // γ 0.5, 0.6, 0.7
    k = titration_constants(in);
    EXPECT_NEAR(-std::log10(k.k1), 6.35 - std::log10(0.5 / 0.6), 1e-12);
    EXPECT_NEAR(-std::log10(k.k2), 10.35 - std::log10(0.6 / 0.7), 1e-12);
    // At pH = pK1' the first two species are half and half.
    const auto half = species_fractions(k, -std::log10(k.k1));
    EXPECT_NEAR(half[0], half[1], 1e-3);
    EXPECT_NEAR(half[0] + half[1] + half[2] + half[3], 1, 1e-12);
}

TEST(Titration, ARootBeyondTheRangeGivesTheBoundOnItsSide) {
    TitrationInputs in = carbonic_acid_with_soda();
    in.reagent = Reagent::acid;
    in.cb = 10;
    // 10 M acid swamps the sample: the root is below pH 0, so the curve reads 0, never 14.
    EXPECT_EQ(TitrationModel(in).ph_at(200), 0);
    in.reagent = Reagent::base;
    EXPECT_EQ(TitrationModel(in).ph_at(200), 14);
}

TEST(Titration, UnusableRangesAndResolutionsEndAtOnce) {
    const TitrationModel model(carbonic_acid_with_soda());
    struct Case {
        const char* what;
        double vmin, vmax;
        int steps;
        std::size_t points;
    };
    const Case cases[] = {
        {"no step: one volume", 10, 10, 1000, 1},
        {"resolution 0", 0, 10, 0, 2},
        {"negative resolution", 0, 10, -5, 2},
        {"minimum above maximum", 10, 0, 1000, 0},
        {"range not a number", std::nan(""), 10, 1000, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(titration_curve(model, c.vmin, c.vmax, c.steps).points.size(), c.points) << c.what;
    // A resolution beyond the cap is held to it.
    EXPECT_LE(titration_curve(model, 0, 1, 2'000'000'000).points.size(), std::size_t{max_titration_steps} + 1);

    // An acid volume taken below −V0 leaves no solution: those volumes give no point.
    TitrationInputs in = bicarbonate_with_hydrochloric_acid();
    const TitrationModel acid(in);
    EXPECT_TRUE(std::isnan(acid.ph_at(-50)));
    const TitrationCurve curve = titration_curve(acid, -60, 10, 70);
    ASSERT_FALSE(curve.points.empty());
    EXPECT_GT(curve.points.front().v, -50);
    for (const auto& p : curve.points) EXPECT_FALSE(std::isnan(p.ph));
}

TEST(Titration, UnreachableInitialPhKeepsTheVolumeWithinItsRange) {
    TitrationInputs in = carbonic_acid_with_soda();
    in.initial_ph = 2;  // below the acid's own pH: no base at all
    EXPECT_EQ(TitrationModel(in).initial_volume(), 0);
    in.initial_ph = 13.5;  // 0.1 M soda never gets there
    EXPECT_EQ(TitrationModel(in).initial_volume(), 500);
    in.reagent = Reagent::acid;
    in.cb = 0;
    EXPECT_EQ(TitrationModel(in).initial_volume(), 500);
}

}  // namespace
}  // namespace quelvane
