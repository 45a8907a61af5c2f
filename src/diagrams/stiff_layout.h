#pragma once
// Where the Stiff and Stabler passes put their samples: the page length, one or two columns of
// polygons (or bars), the band a compact Stiff superposes them in, and the linear meq/L scale of
// the polygons. Diagram units throughout.

#include <optional>
#include <string>

#include "diagrams/drawing_layer.h"
#include "diagrams/stiff_settings.h"

namespace quelvane {

// The page length P: ToUnits(H) on an A4 page (about 1414), ToUnits(W) on a square one (1000).
int page_length(PageFormat format, int width, int height);
// "Format": the drawing size of the page from the default size, A4 portrait (Wd × 210 div 297 by
// Wd) or square (Wd by Hd).
Size page_drawing_size(PageFormat format, const DrawingSizes& sizes);

// The analyses of a page: n samples, one column when (P − 80) div spacing ≥ n, else two, the first
// holding n − n div 2. `first_column_limit` replaces the test when given (compact Stiff).
struct PageColumns {
    int columns = 1;
    int first = 0;  // samples in the first column
    int n = 0;
    // Column and position (from 1) of the i-th sample (from 0).
    int column_of(int i) const { return i < first ? 1 : 2; }
    int number_in_column(int i) const { return i < first ? i + 1 : i - first + 1; }
};
PageColumns page_columns(int n, int page, int spacing, std::optional<int> first_column_limit = std::nullopt);

// One column of polygons: left edge c, scale width E, centre O = c + E div 2.
struct StiffFrame {
    int left = 0, width = 0;
    int centre() const { return left + width / 2; }
};

struct StiffLayout {
    PageColumns columns;
    bool compact = false;
    int spacing = 0;       // F: between two polygons (one and a half times the setting when compact)
    int row_spacing = 0;   // G: between the three rows of a polygon
    int title_offset = 0;  // the title's top is this far above `top`
    int band_offset = 0;   // K: compact polygons are drawn K − F below `top`
    int top = 0, bottom = 0;
    StiffFrame frames[2] = {};
    int frame_count = 1;  // 1 when compact: every polygon is superposed on the one frame
    // The polygon's top y0 for the k-th polygon of a column.
    int polygon_top(int k) const { return compact ? top + band_offset - spacing : top + (k - 1) * spacing; }
    const StiffFrame& frame_of(int column) const { return frames[compact ? 0 : column - 1]; }
};
// `spacing` is the "distance entre polygone" setting, already known to be positive.
StiffLayout stiff_layout(const StiffSettings& settings, int page, int n, int spacing);

// sc(v) = round(v × E / (2 × Max)): Max meq/L reaches the edge of a scale E units wide.
int scale_length(double value, int scale_width, double max);

// "Zoom tout": the largest value read rounded up to its first significant digit (3.7 gives 4,
// 0.048 gives 0.05), the step a tenth of it, both written with a point. Nothing when the largest
// value is 0.00001 or less.
struct ZoomAll {
    std::string max, step;
};
std::optional<ZoomAll> zoom_all(double largest);

}  // namespace quelvane
