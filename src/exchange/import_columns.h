#pragma once
// The columns the importers read, in the order they read them.

#include <string>
#include <string_view>
#include <vector>

namespace quelvane {

// Text files: "n" to "TAC" (48 headings); the extra columns follow.
const std::vector<std::string>& text_import_headings();

// Workbooks: the numeric columns, "T°C" to "TAC"; the extra columns follow.
const std::vector<std::string>& workbook_numeric_headings();

// Columns whose values are taken as text rather than numbers.
bool is_text_column(std::string_view heading);
// The character at which the decimal mark of a value of the column is aligned.
inline int mark_position(std::string_view heading) { return heading == "TAC" ? 2 : 4; }
// The columns the conductivity factor and the look-further-right rule apply to.
inline bool look_further_right(std::string_view heading) {
    return heading == "pH" || heading == "c25°C" || heading == "c25Lab";
}

}  // namespace quelvane
