#pragma once
// The marker drawn for one analysis, from its group's row of a window's group style grid.

#include <vector>

#include "diagrams/canvas.h"
#include "diagrams/drawing_layer.h"
#include "workspace/grid.h"

namespace quelvane {

// A sample symbol with its sizes already in pixels.
struct SampleSymbol {
    int radius = 0;
    int sides = 0;         // "Polyg.": below 3 or above 49 draws a circle
    bool tilted = false;   // "Penché": turned by half a side step
    bool opaque = false;   // "Plein": painted in copy mode; otherwise combined by mask
    int pen_width = 1;
    Rgb fill = white, border = black;
    bool cross = false;

    bool is_circle() const { return sides < 3 || sides > 49; }
};

// The symbol of style grid row `style_row` at drawing width `width`, coloured in the colour mode
// for group `group`. Throws InvalidIntegerSetting when "Taille", "Polyg." or "épais." is not an
// integer.
SampleSymbol symbol_of_style_row(const Grid& style_grid, int style_row, int width, ColourMode mode,
                                 const GroupColourTable& colours, int group);

// The vertices of the regular polygon: vertex k at angle k × 2π / n + φ + π/2 + π/n, φ = π / n when
// tilted, rounded to the nearest pixel (ties to even), y downwards.
std::vector<Point> symbol_vertices(Point centre, int radius, int sides, bool tilted);

// Steps 1 to 4: brush, pen, and the circle or polygon.
void draw_symbol_shape(Canvas& canvas, Point centre, const SampleSymbol& symbol);
// Step 5: the cross, with the current pen, arms of `arm` pixels.
void draw_symbol_cross(Canvas& canvas, Point centre, int arm);
// DrawSampleSymbol: the whole symbol.
void draw_sample_symbol(Canvas& canvas, Point centre, const SampleSymbol& symbol);

}  // namespace quelvane
