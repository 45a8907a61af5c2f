#pragma once
// What the "Ternaire" view changes in the Piper drawing pass.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "diagrams/piper_pass.h"

namespace quelvane::ternary_pass {

// A ternary factor that must be a number is not one: the pass stops. what() is the text refused;
// the user is told in the catalogue's words. (A unit index that is not an integer stops it with
// InvalidIntegerSetting.)
class InvalidTernarySetting : public std::runtime_error {
public:
    explicit InvalidTernarySetting(std::string_view text);
    std::string message(const MessageCatalogue& messages) const;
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
