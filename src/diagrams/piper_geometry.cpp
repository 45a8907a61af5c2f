/*
 * Places the Piper figures and the analyses within them. piper_layout_units gives each view's
 * figures in diagram units, and piper_percentages turns one analysis's meq/L values into the
 * oblique percentages of the cation triangle, the anion triangle and the diamond. Options 1 and 2
 * change which ion group sits at which triangle corner; any other value keeps the default order.
 */
#include "diagrams/piper_geometry.h"

namespace quelvane {

namespace {

// The layout constants of the "Global" view; the single-figure views widen the triangle to
// 900 units by changing I and J.
constexpr int K = 50;
// K is the left x and L the base y of the first figure, in diagram units.
constexpr int L = 900;

struct Corners {
    double bottom_left, bottom_right, apex;
};

Corners cation_corners(const MajorIons& ions, int option) {
    const double alkali = ions.na + ions.k;
    switch (option) {
        case 1: return {ions.mg, ions.ca, alkali};
        case 2: return {alkali, ions.mg, ions.ca};
    }
    return {ions.ca, alkali, ions.mg};
}

Corners anion_corners(const MajorIons& ions, int option, bool without_nitrate) {
    const double chloride_nitrate = ions.cl + (without_nitrate ? 0.0 : ions.no3);
    const double carbonates = ions.hco3 + ions.co3;
    switch (option) {
        case 1: return {ions.so4, carbonates, chloride_nitrate};
        case 2: return {chloride_nitrate, ions.so4, carbonates};
    }
    return {carbonates, chloride_nitrate, ions.so4};
}

}  // namespace

PiperLayoutUnits piper_layout_units(PiperView view, int print_offset) {
    PiperLayoutUnits layout;
    switch (view) {
        case PiperView::global: {
            constexpr int I = 450, J = 25;
            layout.cations = layout.anions = layout.diamond = true;
            layout.cation_triangle = {K, L + print_offset, I - J};
            layout.anion_triangle = {K + I + J, L + print_offset, I - J};
            // In "Global" both triangles have side 425, at x 50 and x 525. The diamond's bottom
            // vertex is at x 500, lifted round_even(25 × √3) = 43 units above the base line.
            layout.diamond_figure = {K + I, L + print_offset - round_even(J * std::sqrt(3.0)), I - J};
            break;
        }
        case PiperView::cations:
        case PiperView::ternaire:
            layout.cations = true;
            layout.cation_triangle = {K, L + print_offset, 900};
            break;
        case PiperView::anions:
            layout.anions = true;
            layout.anion_triangle = {K, L + print_offset, 900};
            break;
    }
    return layout;
}

ObliquePercent triangle_percent(double bottom_left, double bottom_right, double apex) {
    const double sum = bottom_left + bottom_right + apex;
    // A zero sum returns {0, 0}, the bottom-left corner, instead of dividing by zero.
    if (sum == 0) return {};
    // Example: bottom-left 2, bottom-right 1 and apex 1 give a sum of 4, so p = q = 25.
    return {100.0 * bottom_right / sum, 100.0 * apex / sum};
}

PiperPercentages piper_percentages(const MajorIons& ions, int cation_option, int anion_option,
                                   bool without_nitrate) {
    const Corners cations = cation_corners(ions, cation_option);
    const Corners anions = anion_corners(ions, anion_option, without_nitrate);
    const double cation_sum = cations.bottom_left + cations.bottom_right + cations.apex;
    const double anion_sum = anions.bottom_left + anions.bottom_right + anions.apex;

    PiperPercentages result;
    result.cation = triangle_percent(cations.bottom_left, cations.bottom_right, cations.apex);
    result.anion = triangle_percent(anions.bottom_left, anions.bottom_right, anions.apex);
    // The diamond's bottom vertex is where the cation triangle's bottom-right quantity and the
    // anion triangle's bottom-left quantity are both 100 %.
    if (cation_sum != 0) result.diamond.p = 100.0 - 100.0 * cations.bottom_right / cation_sum;
    if (anion_sum != 0) result.diamond.q = 100.0 - 100.0 * anions.bottom_left / anion_sum;
    return result;
}

}  // namespace quelvane
