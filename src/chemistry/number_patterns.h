#pragma once
// The picture formats of the pass ("+0%", "0%", "0 %   ", "0.0 s"): the value rounded half away
// from zero to the digits shown, every other character of the picture written as it stands.

#include <string>

namespace quelvane {

// The value rounded to `decimals` decimals, without padding ("0" or "0.0" pictures). A value that
// is not finite gives an empty text.
std::string picture_number(double value, int decimals = 0);

// The balance and conductivity-deviation picture: "+" and the rounded magnitude when the value is
// above -0.5, otherwise the rounded (negative) value; both followed by "%".
std::string signed_percent_text(double value);

}  // namespace quelvane
