#include "statistics/cell_value.h"

#include "workspace/cell_text.h"

namespace quelvane {

std::string_view first_field(std::string_view cell) { return trim(cell.substr(0, cell.find('|'))); }

CellValue read_cell_value(std::string_view field_text) {
    std::string_view text = trim(field_text);
    if (text.empty()) return {};
    CellValue::Kind kind = CellValue::Kind::number;
    if (text.front() == '<') {
        kind = CellValue::Kind::below_limit;
        text = trim(text.substr(1));
    }
    if (!is_number(text)) return {CellValue::Kind::text, 0};
    return {kind, to_number(text)};
}

}  // namespace quelvane
