/*
 * Turns a group's style row into a SampleSymbol sized in pixels and draws it as a circle or
 * regular polygon, with an optional cross. Vertex offsets for each radius, side count and tilt are
 * cached per thread, so drawing a repeated symbol only adds the centre and rounds.
 */
#include "diagrams/symbols.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "workspace/cell_text.h"

namespace quelvane {

namespace {

// A flag cell counts as set when it holds anything other than spaces.
bool is_set(const Grid& grid, const char* heading, int row) {
    return !trim(grid.cell(grid.find_column(heading), row)).empty();
}

int integer_cell(const Grid& grid, const char* heading, int row) {
    return strict_integer(grid.cell(grid.find_column(heading), row));
}

int round_half_even(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

SampleSymbol symbol_of_style_row(const Grid& style_grid, int style_row, int width, ColourMode mode,
                                 const GroupColourTable& colours, int group) {
    const GroupColour pair = group_colours(mode, colours, group);
    SampleSymbol s;
    // Size and pen width are converted to pixels for the drawing width; the side count stays a
    // plain number.
    s.radius = to_pixels(integer_cell(style_grid, "Taille", style_row), width);
    s.sides = integer_cell(style_grid, "Polyg.", style_row);
    s.tilted = is_set(style_grid, "Penché", style_row);
    s.opaque = is_set(style_grid, "Plein", style_row);
    s.pen_width = to_pixels(integer_cell(style_grid, "épais.", style_row), width);
    s.fill = pair.fill;
    s.border = pair.border;
    s.cross = is_set(style_grid, "Croix", style_row);
    return s;
}

namespace {

// The vertices' offsets from the centre, before rounding. A diagram draws the same few symbols
// thousands of times: each is worked out once. Adding the centre to the same offset gives the
// same rounded vertex as computing it again.
struct VertexOffsets {
    int radius, sides;
    bool tilted;
    std::vector<std::pair<double, double>> offsets;
};

// Linear search over at most 64 entries. The returned reference must be used before the next call
// on the same thread, since adding or clearing entries can move them.
const std::vector<std::pair<double, double>>& vertex_offsets(int radius, int sides, bool tilted) {
    thread_local std::vector<VertexOffsets> known;
    for (const VertexOffsets& k : known)
        if (k.radius == radius && k.sides == sides && k.tilted == tilted) return k.offsets;
    // Clearing the cache when it is full keeps it bounded; later lookups simply rebuild their
    // entries.
    if (known.size() >= 64) known.clear();
    using std::numbers::pi;
    // With 4 sides the first vertex sits at 3π/4, giving an axis-aligned square. Tilting adds π/4,
    // which puts vertices at the left, top, right and bottom, so the square becomes a diamond.
    const double phi = tilted ? pi / sides : 0.0;
    VertexOffsets added{radius, sides, tilted, {}};
    // A side count of 0 or less gives no offsets and an empty vertex list.
    added.offsets.reserve(static_cast<std::size_t>(std::max(0, sides)));
    for (int k = 0; k < sides; ++k) {
        const double theta = k * 2 * pi / sides + (phi + pi / 2 + pi / sides);
        added.offsets.emplace_back(radius * std::cos(theta), radius * std::sin(theta));
    }
    return known.emplace_back(std::move(added)).offsets;
}

}  // namespace

std::vector<Point> symbol_vertices(Point c, int radius, int sides, bool tilted) {
    // nearbyint rounds ties to even under the default rounding mode, as the layout expects.
    std::vector<Point> vertices;
    const auto& offsets = vertex_offsets(radius, sides, tilted);
    vertices.reserve(offsets.size());
    for (const auto& [dx, dy] : offsets) vertices.push_back({round_half_even(c.x + dx), round_half_even(c.y + dy)});
    return vertices;
}

void draw_symbol_shape(Canvas& canvas, Point c, const SampleSymbol& s) {
    canvas.set_brush({s.fill, BrushStyle::solid});
    // Only opaque symbols paint in copy mode; the others are combined by mask with what lies
    // beneath.
    canvas.set_pen({s.border, s.pen_width, PenStyle::solid, s.opaque ? PenMode::copy : PenMode::mask});
    if (s.is_circle()) {
        canvas.ellipse(c.x - s.radius, c.y - s.radius, c.x + s.radius, c.y + s.radius);
        return;
    }
    canvas.polygon(symbol_vertices(c, s.radius, s.sides, s.tilted));
}

// Uses the current pen; after draw_symbol_shape, that is the symbol's border colour and width.
void draw_symbol_cross(Canvas& canvas, Point c, int arm) {
    canvas.line({c.x - arm, c.y}, {c.x + arm, c.y});
    canvas.line({c.x, c.y - arm}, {c.x, c.y + arm});
}

void draw_sample_symbol(Canvas& canvas, Point centre, const SampleSymbol& symbol) {
    draw_symbol_shape(canvas, centre, symbol);
    // The cross arm equals the radius, so it reaches the circle's edge.
    if (symbol.cross) draw_symbol_cross(canvas, centre, symbol.radius);
}

}  // namespace quelvane
