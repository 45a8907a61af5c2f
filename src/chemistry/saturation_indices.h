#pragma once
// Saturation indices of calcite, aragonite, dolomite, gypsum and anhydrite, the saturation pH,
// and the Ryznar and Langelier indices.

#include <string_view>

namespace quelvane {

struct RowContext;

// The tendency word of a Ryznar index.
std::string_view ryznar_tendency(double rsi);

// Sets the row's log a(CO3) and writes the saturation cells.
void write_saturation_indices(const RowContext& row);

}  // namespace quelvane
