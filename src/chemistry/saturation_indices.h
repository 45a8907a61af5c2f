#pragma once
// Saturation indices of calcite, aragonite, dolomite, gypsum and anhydrite, the saturation pH,
// and the Ryznar and Langelier indices.

#include <string>
#include <string_view>

namespace quelvane {

struct RowContext;

// The tendency word of a Ryznar index.
std::string_view ryznar_tendency(double rsi);

// The cell of the Ryznar/Langelier column: each index to two decimals and its tendency word, the
// word read from the index as shown (6.996 shows "7.00" and reads as 7.00 does).
std::string ryznar_langelier_text(double rsi, double lsi);

// Sets the row's log a(CO3) and writes the saturation cells.
void write_saturation_indices(const RowContext& row);

}  // namespace quelvane
