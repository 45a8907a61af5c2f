#pragma once
// Comma text: one table row per line, the items separated by commas; an item holding a blank,
// a control character, a comma or a double quote (or an empty item) is written between double
// quotes with its quotes doubled. This is the layout of the saved constants table.

#include <string>
#include <string_view>
#include <vector>

namespace quelvane {

std::string comma_text(const std::vector<std::string>& items);
// Reading also accepts unquoted blanks as separators, as the layout always has.
std::vector<std::string> split_comma_text(std::string_view line);

}  // namespace quelvane
