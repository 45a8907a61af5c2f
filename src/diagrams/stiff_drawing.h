#pragma once
// The drawing routine of the Stiff window: one polygon per analysis numbered 1..40 in the "Stiff"
// column — cations to the left of the central axis, anions to the right, in meq/L on a linear
// scale — stacked in one or two columns or superposed with a legend ("Stiff compact"), on a square
// or A4 page; or, while its panel is shown, a sheet of graph paper.

#include "diagrams/drawing_layer.h"
#include "diagrams/piper_quantities.h"
#include "diagrams/stiff_settings.h"
#include "workspace/analysis_table.h"
#include "workspace/groups.h"
#include "workspace/message_catalogue.h"
#include "workspace/order_register.h"

namespace quelvane {

struct StiffInputs {
    const AnalysisTable& table;
    const QuantityReader& quantities;  // meq/L
    const GroupColourTable& colours;   // "couleur groupe" and the compact outlines
    const MessageCatalogue& messages;
    DiagramFont font;
};

struct StiffResult {
    PassReport report;
    // "valeurs lues": the largest meq/L value drawn, the value "Zoom tout" starts from.
    double largest = 0;
};

// Draw(canvas, mode, width, height). The slots are rebuilt from the "Stiff" column into `order`.
// A scale whose Max or step is not positive, or a polygon spacing of 0 or less, is refused
// (reported, `stopped`); so is graph paper whose spacing gives no line.
StiffResult draw_stiff(Canvas& canvas, OutputMode mode, int width, int height, const StiffSettings& settings,
                       OrderRegister& order, const StiffInputs& inputs);

// The meq/L values of one polygon.
struct StiffValues {
    double na_k = 0, ca = 0, mg = 0, cl = 0, hco3_co3 = 0, so4 = 0, no3 = 0;
    double largest() const;
};
StiffValues stiff_values(const QuantityReader& quantities, int row);

}  // namespace quelvane
