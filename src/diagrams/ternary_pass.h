#pragma once
// What the "Ternaire" view changes in the Piper drawing pass.

#include <stdexcept>
#include <vector>

#include "diagrams/piper_pass.h"

namespace quelvane::ternary_pass {

// A ternary setting that must be a number is not one (a factor, a unit index): the pass stops.
class InvalidTernarySetting : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The three quantities of every analysis as the cation triangle's Ca, Na+K and Mg, mirrored when
// "symétrie gauche/droite" is checked (index r - 1 for row r).
std::vector<MajorIons> ternary_values(const AnalysisTable& table, const QuantityReader& quantities,
                                      const TernarySettings& ternary);

// The axis names, the zone texts and the 0/100 ticks.
void draw_ternary_axis_texts(const DrawingPass& pass, const TernarySettings& ternary);
// The zone lines over the triangle grid.
void draw_zone_lines(const DrawingPass& pass, const TernarySettings& ternary);
// A dashed segment that starts and ends with a dash, dashes and gaps ToPixels(12) long.
void draw_dashed_segment(Canvas& canvas, Point from, Point to, int dash);

}  // namespace quelvane::ternary_pass
