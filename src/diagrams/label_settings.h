#pragma once
// Label records of the Piper and XY windows: one record per sample row (slots 1..10 500) saying
// where the sample's point was drawn and, when the user dragged its label away, where the label
// now stands. Documents keep the records whose label was moved.

#include <vector>

#include "workspace/analysis_table.h"

namespace quelvane {

struct LabelRecord {
    int x = 0, y = 0;              // the point (pixels in the Piper window, diagram units in XY)
    int row = 0;                   // the sample's row in the analysis table (equals the slot)
    int label_x = 0, label_y = 0;  // diagram units, valid when `moved`
    char mark = ' ';               // Piper: 'A', 'C' or 'B'; XY: ' '
    bool moved = false;
    friend bool operator==(const LabelRecord&, const LabelRecord&) = default;
};

// Slots 1..max_analyses; slot 0 is unused so that a slot is the sample's row number.
class LabelArray {
public:
    LabelArray() : records_(max_analyses + 1) {}
    static constexpr int slot_count = max_analyses;

    LabelRecord& operator[](int slot) { return records_[static_cast<std::size_t>(slot)]; }
    const LabelRecord& operator[](int slot) const { return records_[static_cast<std::size_t>(slot)]; }

    int moved_count() const {
        int n = 0;
        for (const auto& record : records_) n += record.moved ? 1 : 0;
        return n;
    }
    void clear() { std::fill(records_.begin(), records_.end(), LabelRecord{}); }
    void clear_moved() {
        for (auto& record : records_) record.moved = false;
    }
    friend bool operator==(const LabelArray&, const LabelArray&) = default;

private:
    std::vector<LabelRecord> records_;
};

}  // namespace quelvane
