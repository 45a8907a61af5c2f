#pragma once
// How an imported value becomes a cell: the laboratory's number cleaned of thousands marks and
// put in the table's decimal form, aligned for the proportional font of the grid.

#include <string>
#include <string_view>

namespace quelvane {

// The cell text of an imported number, read from the first "|" field. Thousands marks go ("1.234.567" or "1 234,5" style
// repeated marks; with both kinds the first kind), the remaining mark becomes ".", and the text
// is aligned so that its decimal mark stands at character `mark_position` (two blanks for each
// missing character; a text without a mark is padded to that many characters). A leading "<"
// (below the detection limit) is kept. Text that is not a number gives one blank; an empty cell
// stays empty.
std::string imported_number(std::string_view text, int mark_position = 4);

// Digits only (the "Groupe" cells of a laboratory file may read "gr. 3").
std::string digits_only(std::string_view text);

// The number of an analysis as the importers write it: 4 significant digits, no decimals.
std::string sample_number_text(int n);

}  // namespace quelvane
