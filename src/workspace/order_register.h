#pragma once
// Order-number registers of the "Schoeller" (25 slots) and "Stiff" (40 slots) selection columns:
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
    explicit OrderRegister(int capacity) : slots(static_cast<std::size_t>(capacity) + 1) {}
    int capacity() const { return static_cast<int>(slots.size()) - 1; }
    void clear() {
        for (auto& slot : slots) slot = {};
        count = 0;
    }
    // Slots 1..capacity; slot 0 unused.
    std::vector<OrderSlot> slots;
    int count = 0;  // entries in use
    friend bool operator==(const OrderRegister&, const OrderRegister&) = default;
};

inline OrderRegister make_schoeller_register() { return OrderRegister(25); }
inline OrderRegister make_stiff_register() { return OrderRegister(40); }

}  // namespace quelvane
