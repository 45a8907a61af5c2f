#pragma once
// Order-number registers of the "Schoeller" (25 entries) and "Stiff" (40 entries) selection columns:
// which analysis row carries which order number. The main window keeps them, double-clicks in
// those columns toggle them, and documents save them with the diagram settings.

#include <string>
#include <string_view>
#include <vector>

namespace quelvane {

struct OrderSlot {
    std::string text;  // the number written in the cell
    int row = 0;       // 0: free
    friend bool operator==(const OrderSlot&, const OrderSlot&) = default;
};

struct OrderRegister {
    explicit OrderRegister(int capacity) : entries(static_cast<std::size_t>(capacity) + 1) {}
    int capacity() const { return static_cast<int>(entries.size()) - 1; }
    void clear() {
        for (auto& slot : entries) slot = {};
        count = 0;
    }
    // Entries 1..capacity (the order numbers); entry 0 unused. Not named "slots": Qt takes that word.
    std::vector<OrderSlot> entries;
    int count = 0;  // entries in use
    friend bool operator==(const OrderRegister&, const OrderRegister&) = default;
};

inline OrderRegister make_schoeller_register() { return OrderRegister(25); }
inline OrderRegister make_stiff_register() { return OrderRegister(40); }

class AnalysisTable;

// The order number a selection cell names: its digits read as one integer, whatever stands
// between them ("03" is 3, "3.0" is 30); 0 when it has none or too many to be an order number.
int order_number(std::string_view cell);

// What a diagram pass rebuilds from every analysis row before it draws: slot k holds the last row
// whose cell in column `heading` names k, with that cell's text. The count is the number of
// rows naming a slot 1..capacity (a number given twice counts twice). A missing column empties
// the register.
void rebuild_order_register(const AnalysisTable& table, std::string_view heading, OrderRegister& order);

// The occupied slots in order: the samples a Stiff or Stabler pass draws, one each.
std::vector<int> occupied_slots(const OrderRegister& order);

}  // namespace quelvane
