#pragma once
// How the statistics read a cell: its first field, told apart as empty, a number, a value below
// the detection limit ("<0.5") or a text that is no number at all ("n.a.", "trace").

#include <string_view>

namespace quelvane {

struct CellValue {
    enum class Kind { empty, number, below_limit, text };
    Kind kind = Kind::empty;
    double value = 0;  // number and below_limit only

    bool is_numeric() const { return kind == Kind::number || kind == Kind::below_limit; }
};

// The text up to the first "|", trimmed.
std::string_view first_field(std::string_view cell);
CellValue read_cell_value(std::string_view field_text);

}  // namespace quelvane
