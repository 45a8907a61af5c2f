#pragma once
// Row texts of documents: the cells of one grid row joined by commas. A cell holding a blank, a
// control character, a comma or a double quote is put in double quotes with inner quotes doubled;
// a row whose only cell is empty is written as two double quotes. Reading also splits on runs of
// blanks outside quotes, so every cell with a blank must have been quoted.

#include <string>
#include <string_view>
#include <vector>

namespace quelvane {

std::string row_text(const std::vector<std::string>& cells);
// Appends the row text to `out` (the writer builds whole documents this way without copies).
void append_row_text(std::string& out, const std::vector<std::string_view>& cells);
std::vector<std::string> split_row_text(std::string_view text);
// The same cells as views, into `text` or, for a quoted cell with doubled quotes, into `scratch`:
// valid while both are (the readers put them straight into a grid).
void split_row_text(std::string_view text, std::vector<std::string_view>& cells, std::string& scratch);

}  // namespace quelvane
