#pragma once
// Order-number registers of the "Schoeller" (25 entries) and "Stiff" (40 entries) selection columns:
// which analysis row carries which order number. The main window keeps them, double-clicks in
// those columns toggle them, and documents save them with the diagram settings.

#include <string>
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

}  // namespace quelvane
