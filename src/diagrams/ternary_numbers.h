#pragma once
// Strict readings of the zone editor's texts: a count, an index or a line end that is not a
// number must stop the action with a message, not read as 0 the way table cells do.

#include <optional>
#include <string_view>

namespace quelvane {

// An optional sign and digits, blanks around allowed.
std::optional<int> zone_integer(std::string_view text);
// A decimal number with "." or "," as decimal point (and an optional exponent).
std::optional<double> zone_decimal(std::string_view text);

}  // namespace quelvane
