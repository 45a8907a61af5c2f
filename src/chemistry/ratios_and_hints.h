#pragma once
// Hardness, ionic ratios, Chadha and Durov coordinates, the balancing values and the quality hint
// ("refaire") of one row.

#include <string>

namespace quelvane {

struct RowContext;

// What to recheck, from the balance and the conductivity deviation (%), preceded by the texts of
// the failed plausibility tests.
std::string quality_hint(const RowContext& row, double balance, double deviation);

void write_hardness_and_ratios(const RowContext& row);

// "Bal=0% si HCO3=" and "Bal=0% si Ca="; returns the HCO3 (mg/L) that gives a zero balance.
// `gamma_ca` is the activity coefficient of Ca at the sample temperature.
double write_balancing_values(const RowContext& row, double gamma_ca);

}  // namespace quelvane
