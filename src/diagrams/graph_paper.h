#pragma once
// The sheets of graph paper the Stiff window draws instead of its polygons: axonometric grids
// (horizontal or vertical), the 90°/135°/135° and 90°/120°/150° angled grids, and squared paper
// whose spacing a printer calibration ("multiple", "diviseur") turns into millimetres.

#include "diagrams/drawing_layer.h"
#include "diagrams/stiff_settings.h"

namespace quelvane {

// Draws the sheet chosen in the settings; false, drawing nothing, when its spacing is too small to
// give any line (0, or squared paper whose step rounds to no pixel at this drawing width).
bool draw_graph_paper(const DrawingPass& pass, const StiffSettings& settings);

}  // namespace quelvane
