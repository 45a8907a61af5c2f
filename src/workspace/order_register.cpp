/*
 * Reads order numbers from selection cells, rebuilds an order register from one table column, and
 * lists its used slots. The rebuild clears the register first, then walks rows in order, so a
 * later row naming the same number takes that slot while the count still rises.
 */
#include "workspace/order_register.h"

#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"

namespace quelvane {

int order_number(std::string_view cell) {
    // Six digits are far beyond any register and cannot overflow.
    constexpr int most_digits = 6;
    int value = 0, digits = 0;
    for (const char c : trim(cell)) {
        if (c < '0' || c > '9') continue;
        // A seventh digit makes the cell name nothing: "1234567" gives 0.
        if (++digits > most_digits) return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

void rebuild_order_register(const AnalysisTable& table, std::string_view heading, OrderRegister& order) {
    order.clear();
    const int column = table.column_of(heading);
    if (column < 0) return;
    for (int row = 1; row <= table.analysis_count(); ++row) {
        const std::string_view cell = table.cell(column, row);
        const int k = order_number(cell);
        // 0 and numbers beyond capacity are skipped, for example 26 in the 25-entry Schoeller
        // register.
        if (k < 1 || k > order.capacity()) continue;
        order.entries[static_cast<std::size_t>(k)] = {std::string(trim(cell)), row};
        ++order.count;
    }
}

std::vector<int> occupied_slots(const OrderRegister& order) {
    std::vector<int> slots;
    for (int k = 1; k <= order.capacity(); ++k)
        if (order.entries[static_cast<std::size_t>(k)].row != 0) slots.push_back(k);
    return slots;
}

}  // namespace quelvane
