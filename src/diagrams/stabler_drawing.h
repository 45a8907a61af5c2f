#pragma once
// The drawing routine of the Stabler window: for each analysis numbered in the "Stiff" column, a
// bar dividing 100 % of the cations over a bar dividing 100 % of the anions, each segment in its
// ion's colour and named, in one or two columns on a square or A4 page.

#include <array>

#include "diagrams/drawing_layer.h"
#include "diagrams/piper_quantities.h"
#include "diagrams/stabler_settings.h"
#include "workspace/analysis_table.h"
#include "workspace/message_catalogue.h"
#include "workspace/order_register.h"

namespace quelvane {

struct StablerInputs {
    const AnalysisTable& table;
    const QuantityReader& quantities;  // meq/L
    const MessageCatalogue& messages;
    DiagramFont font;
};

// Whole percentages of five meq/L values, rounded (ties to even) and corrected to sum to exactly
// 100: the first of the largest takes what the others leave. All 0 when the sum is 0.00001 or
// less. Negative values count as 0.
std::array<int, 5> whole_percentages(const std::array<double, 5>& values);

// Draw(canvas, mode, width, height). The slots are rebuilt from the "Stiff" column into `order`.
// An element height of 0 or less is refused (reported, `stopped`).
PassReport draw_stabler(Canvas& canvas, OutputMode mode, int width, int height, const StablerSettings& settings,
                        OrderRegister& order, const StablerInputs& inputs);

}  // namespace quelvane
