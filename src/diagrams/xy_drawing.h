#pragma once
// The drawing routine of the XY window: frame, titles, the additional lines under the axes, the
// linear or logarithmic axes with their ticks and grid, the bisector, the samples (symbols, bars or
// joined points, labels, moved labels) or the frequency points, the legend and the axis titles,
// drawn into any Canvas. The pass also rewrites the sample records that picking and label dragging
// read, and the "minLU"/"maxLU" cells of the axis table.

#include <optional>
#include <string>
#include <vector>

#include "diagrams/drawing_layer.h"
#include "diagrams/piper_quantities.h"
#include "diagrams/xy_fit.h"
#include "diagrams/xy_settings.h"
#include "workspace/analysis_table.h"
#include "workspace/message_catalogue.h"

namespace quelvane {

// The overlays whose panels the window shows: what the pass draws besides the samples.
struct XyOverlays {
    bool regression_title = false;  // "Titre" of the regression panel
    std::string regression_title_text;
    bool equation_text = false;  // "y = a.x + b" with "Texte": the reference equation at the top left
    std::string equation;
    // The free segment, while the lines panel is open and its segment is shown.
    bool segment = false;
    // Shown instead of the samples while the frequency panel is open.
    std::optional<Frequencies> frequencies;
    int frequency_sides = 4, frequency_size = 6;
    Rgb frequency_fill{0, 255, 255}, frequency_border = navy;
};

struct XyInputs {
    const AnalysisTable& table;
    const QuantityReader& quantities;
    const GroupColourTable& colours;
    const MessageCatalogue& messages;
    DiagramFont font;
    XyOverlays overlays;
    // The window's own screen pass rewrites the sample records; exports and prints leave them.
    bool record_points = true;
};

struct XyPassResult {
    PassReport report;
    int samples = 0, drawn = 0;
    int empty_x = 0, empty_y = 0;
    // The plotted values of the samples drawn, in row order, for the regression and "Zoom tout".
    std::vector<int> rows;
    std::vector<XyPoint> values;
    // The status lines of the window: points shown, then the empty cells of X and of Y.
    std::string points_text, first_empty_text, second_empty_text;
    // The line through the segment's ends, "y = a . x + b" (empty: no segment, or a vertical one).
    std::string segment_equation;
};

// Draw(canvas, mode, width, height). A log axis with mini <= 0 is corrected in the axis table (with
// its message) and drawn; a step that is not positive, or too small for its range, stops the pass
// after the titles, with its message.
XyPassResult draw_xy(Canvas& canvas, OutputMode mode, int width, int height, XySettings& settings,
                     const XyInputs& inputs);

// The plot frame of every XY drawing, diagram units.
inline constexpr int xy_frame_left = 100, xy_frame_bottom = 900, xy_frame_size = 800;

// One axis of the drawing: its bounds, steps and the mapping from data to diagram units.
struct XyAxis {
    double mini = 0, maxi = 0, step = 0, first_step = 0;
    int label_size = 22, modulo = 1;
    bool log = false;
    // Diagram units along the axis from the frame's origin (0 .. 800).
    int offset(double value) const;
};

// The axis of row 1 (X) or 2 (Y) of the axis table.
XyAxis xy_axis(const Grid& axis_table, int row, bool log);

// The first tick at or below mini counted from "déb pas" in steps of "pas".
double first_tick(const XyAxis& axis);

}  // namespace quelvane
