#pragma once
// The drawing routine of the Piper window: every view ("Global", "Cations", "Anions", "Ternaire"),
// titles, axis texts, grids, samples with their symbols, TDS circles and labels, the legend and
// the water-type example, drawn into any Canvas. The pass also rewrites the point records of the
// figures it draws, which picking, label dragging, batch assignment and zones read afterwards.

#include "diagrams/drawing_layer.h"
#include "diagrams/piper_geometry.h"
#include "diagrams/piper_quantities.h"
#include "diagrams/piper_settings.h"
#include "diagrams/ternary_settings.h"
#include "workspace/analysis_table.h"
#include "workspace/groups.h"
#include "workspace/message_catalogue.h"

namespace quelvane {

// What the pass reads besides the window's own settings.
struct PiperInputs {
    const AnalysisTable& table;
    const QuantityReader& quantities;
    const GroupColourTable& colours;
    const MessageCatalogue& messages;  // the water-type names
    const TernarySettings& ternary;    // used in the "Ternaire" view
    DiagramFont font;
    // The window's own screen pass rewrites the point records that picking, label dragging,
    // batches and zone assignment read; exports and prints leave them as the screen drew them.
    bool record_points = true;
};

// Message reported when the water-type example is asked for with a triangle option it has no names for.
inline constexpr int no_water_type_example_message = 1351;

// Draw(canvas, mode, width, height). A style grid or ternary setting that is not a number stops
// the pass there (reported, `stopped` set), leaving on the canvas what was drawn before.
PassReport draw_piper(Canvas& canvas, OutputMode mode, int width, int height, PiperSettings& settings,
                      const PiperInputs& inputs);

// The figures of a view in pixels, for a drawing width and print offset.
struct PiperFrames {
    bool cations = false, anions = false, diamond = false;
    TriangleFrame cation_triangle, anion_triangle;
    DiamondFrame diamond_figure;
};
PiperFrames piper_frames(PiperView view, int width, int print_offset);

}  // namespace quelvane
