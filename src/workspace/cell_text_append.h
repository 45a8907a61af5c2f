#pragma once
// The appending form of the number texts, for code that builds a multi-field cell in one string
// (the calculation pass writes about a hundred numbers per analysis) instead of joining
// temporary texts.

#include <string>

namespace quelvane {

// `fixed_text(precision, decimals, value)` appended to `out`; what `out` held is kept.
void append_fixed_text(std::string& out, int precision, int decimals, double value);

}  // namespace quelvane
