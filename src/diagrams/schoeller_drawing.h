#pragma once
// The drawing routine of the Schoeller-Berkaloff window: the nine logarithmic columns with their
// graduations, the titles, and one broken line per analysis numbered 1..25 in the "Schoeller"
// column, each in its slot's colour and line style with its legend entry. The pass also gives back
// where it put every point, which picking reads.

#include <array>
#include <optional>
#include <string>

#include "diagrams/drawing_layer.h"
#include "diagrams/piper_quantities.h"
#include "diagrams/schoeller_scale.h"
#include "diagrams/schoeller_settings.h"
#include "workspace/analysis_table.h"
#include "workspace/message_catalogue.h"
#include "workspace/order_register.h"

namespace quelvane {

struct SchoellerInputs {
    const AnalysisTable& table;
    const QuantityReader& quantities;  // mg/L for the positions, meq/L for the values read
    const MessageCatalogue& messages;
    DiagramFont font;
};

// One slot's line: its analysis row (0 for a free slot) and its seven points in pixels, from Ca to
// NO3; no point where the ion has no value.
struct SchoellerLine {
    int row = 0;
    std::array<std::optional<Point>, schoeller_ion_count> points;
};

struct SchoellerResult {
    PassReport report;
    // "valeurs lues": the largest and the smallest meq/L sum plotted (0 and 40000 when none was).
    double largest = 0, smallest = 40000;
    std::array<SchoellerLine, schoeller_slot_count + 1> lines;  // slots 1..25; [0] unused
};

// Draw(canvas, mode, width, height). The slots are rebuilt from the "Schoeller" column into
// `order` and the "n" column of the line-style table rewritten before anything is placed. A scale
// with Min ≤ 0 or Max ≤ Min is refused (reported, `stopped`); a line-style cell that is not an
// integer stops the pass there, what was drawn staying on the canvas.
SchoellerResult draw_schoeller(Canvas& canvas, OutputMode mode, int width, int height, SchoellerSettings& settings,
                               OrderRegister& order, const SchoellerInputs& inputs);

// Picking on the screen drawing (no print offset) at pixel `at`: at the right of 730 units, the
// legend entry at that height; elsewhere the slot with the point nearest to `at`. 0 for none.
int pick_schoeller_slot(const std::array<SchoellerLine, schoeller_slot_count + 1>& lines, Point at, int width);
// The picked line marked in yellow XOR through its points and on its legend entry; drawing it
// twice takes it away.
void draw_schoeller_highlight(Canvas& canvas, const SchoellerLine& line, int slot, int width);
// The info panel's text: row " : " "Nom" " " "Balance".
std::string schoeller_pick_text(const AnalysisTable& table, int row);

}  // namespace quelvane
