#pragma once
// The drawing routine of the Riverside/Wilcox window: titles, axis titles, the logarithmic or
// linear conductivity axis and the sodium axis, the conductivity and sodium classes (Riverside,
// Wilcox log) or the Wilcox curves and quality names, the samples with their group symbols and
// labels, and the legend, drawn into any Canvas. The screen pass also rewrites the point list that
// picking and batch assignment read.

#include <string>
#include <vector>

#include "diagrams/drawing_layer.h"
#include "diagrams/piper_quantities.h"
#include "diagrams/riverside_scale.h"
#include "workspace/analysis_table.h"
#include "workspace/message_catalogue.h"

namespace quelvane {

struct RiversideInputs {
    const AnalysisTable& table;
    const QuantityReader& quantities;
    const GroupColourTable& colours;
    const MessageCatalogue& messages;
    DiagramFont font;
    // The window's own screen pass rewrites the point list; exports and prints leave it.
    bool record_points = true;
};

struct RiversidePassResult {
    PassReport report;
    int drawn = 0;
    // Samples of a shown group left out because their conductivity cannot be placed.
    std::vector<int> skipped_rows;
};

// Draw(canvas, mode, width, height). A sample whose conductivity is not a number, is 0 or is
// negative is left out and named in the report; the others are drawn. A style grid integer that
// is not one stops the pass there.
RiversidePassResult draw_riverside(Canvas& canvas, OutputMode mode, int width, int height, RiversideSettings& settings,
                                   const RiversideInputs& inputs);

// The nearest point of the last screen pass to `at` (diagram units): its row, 0 when none lies
// within the squared distance limit. The first point wins ties.
int nearest_riverside_sample(const RiversideSettings& settings, Point at);

// The rows whose plotted point shows `marker` on the screen raster (the painted batch).
std::vector<int> marked_riverside_rows(const RiversideSettings& settings, const Canvas& raster, int width, Rgb marker);

}  // namespace quelvane
