/*
 * Works out, in diagram units, where the Stiff and Stabler passes put things: the page length, the
 * split into columns, the frame positions, the meq/L scale length and the "Zoom tout" rounding.
 */
#include "diagrams/stiff_layout.h"

#include <algorithm>
#include <cmath>

#include "workspace/cell_text.h"

namespace quelvane {

int page_length(PageFormat format, int width, int height) {
    return format == PageFormat::a4 ? to_units(height, width) : to_units(width, width);
}

Size page_drawing_size(PageFormat format, const DrawingSizes& sizes) {
    if (format == PageFormat::a4) return {sizes.default_width * 210 / 297, sizes.default_width};
    return {sizes.default_width, sizes.default_height};
}

PageColumns page_columns(int n, int page, int spacing, std::optional<int> first_column_limit) {
    // With an A4 page of 1414 units and spacing 100, (1414 − 80) div 100 = 13, so 13 samples fit
    // in one column and 21 split into 11 and 10.
    const bool one = first_column_limit ? *first_column_limit >= n : (page - 80) / spacing >= n;
    PageColumns c;
    c.n = n;
    c.columns = one ? 1 : 2;
    c.first = one ? n : n - n / 2;
    return c;
}

StiffLayout stiff_layout(const StiffSettings& s, int page, int n, int spacing) {
    StiffLayout l;
    l.compact = s.compact;
    l.columns = page_columns(n, page, spacing, s.compact ? std::optional<int>(s.compact_first_column_max) : std::nullopt);
    l.spacing = spacing;
    l.row_spacing = 30;
    l.title_offset = 80;
    l.band_offset = 0;
    // Ten stacked polygons at spacing 100 make a block of 1000, centred on a 1414 page at top 207
    // and bottom 1207. Compact at 100 uses F = 150, G = 130 and a band of 300.
    int block = l.columns.first * spacing;
    if (s.compact) {
        l.title_offset = 50;
        l.spacing = 3 * spacing / 2;
        l.row_spacing = l.spacing - 20;
        block = 2 * l.spacing;
        l.band_offset = 40;
        l.frames[0] = {250, 500};
        l.frame_count = 1;
    } else if (l.columns.columns == 1) {
        l.frames[0] = {350, 300};
        l.frame_count = 1;
    } else {
        l.frames[0] = {160, 240};
        l.frames[1] = {660, 240};
        l.frame_count = 2;
    }
    l.top = (page - block) / 2;
    l.bottom = l.top + block;
    return l;
}

int scale_length(double value, int scale_width, double max) {
    // Max 3 on a 300-unit frame gives 3 × 300 / 6 = 150, half the width; the clamp keeps huge
    // values within int range.
    const double length = std::clamp(std::nearbyint(value * scale_width / (2 * max)), -1e6, 1e6);
    return static_cast<int>(length);
}

std::optional<ZoomAll> zoom_all(double largest) {
    if (!(largest > 0.00001) || !std::isfinite(largest)) return std::nullopt;
    const double decade = std::pow(10.0, std::floor(std::log10(largest)));
    // A value that is a whole digit times its decade, give or take the last bit, stays as it is.
    const double digit = std::ceil(largest / decade - 1e-9);
    const double max = digit * decade;
    return ZoomAll{number_text(max), number_text(max / 10)};
}

}  // namespace quelvane
