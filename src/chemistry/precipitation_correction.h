#pragma once
// The calcite precipitation correction ("Calcul précipitation BCa"): classifies each row by the
// agreement of its TDS with its conductivity and proposes the Ca, HCO3 and TDS it would have had
// before calcite precipitated, with modelled (random) uncertainties.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace quelvane {

struct RowContext;

// Normal deviates by Marsaglia's polar method, from a seedable generator so that a pass can be
// repeated exactly.
class NormalSource {
public:
    explicit NormalSource(std::uint64_t seed) : engine_(seed) {}
    double next(double mean, double deviation);

private:
    std::mt19937_64 engine_;
    bool has_spare_ = false;
    double spare_ = 0;
};

// The legends of groups 1 to 9 when the classes are written to "Groupe" (L: the TDS limit text).
std::vector<std::string> precipitation_group_legends(const std::string& tds_limit);

// Returns true when the row's composition was not dominated by Ca and HCO3 (the status message
// 967 is due); `minor_note` (message 970) then goes into "BCa_tds".
bool apply_precipitation_correction(const RowContext& row, NormalSource& random, const std::string& minor_note);

}  // namespace quelvane
