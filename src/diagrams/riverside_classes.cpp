/*
 * Draws the fixed background of the Riverside/Wilcox diagrams in diagram units: the two axes with
 * ticks, values and optional grid, the class bars and class lines of the Riverside and Wilcox log
 * variants, and the five Wilcox quality curves with their optional names. Every routine maps its
 * coordinates through the pass (at, px, py) and the variant's RiversideScale held in the Context.
 * Each one sets the pen and font it needs itself, so none relies on state left by another.
 */
#include <algorithm>
#include <cmath>
#include <array>
#include <span>
#include <string>

#include "diagrams/drawing_layer_text.h"
#include "diagrams/riverside_pass.h"
#include "workspace/cell_text.h"

namespace quelvane::riverside_pass {

namespace {

constexpr Rgb aqua{0, 255, 255}, red{255, 0, 0}, silver{192, 192, 192};
// From the frame constants, frame_top is 800 − 700 = 100 and frame_right is 200 + 700 = 900: the
// top and right edges of the plot frame.
constexpr int frame_top = riverside_bottom - riverside_frame;
constexpr int frame_right = riverside_left + riverside_frame;

// A curve vertex in data units, converted only when drawn, so the same tables serve any output
// size.
struct CurvePoint {
    double conductivity, percent;
};
// The quality curves of the Wilcox diagram, (µS/cm, Na %).
constexpr std::array<CurvePoint, 2> curve_1{{{800, 0}, {800, 62.4}}};
constexpr std::array<CurvePoint, 2> curve_2{{{2000, 0}, {2000, 75.87}}};
constexpr std::array<CurvePoint, 3> curve_3{{{2978, 0}, {2978, 91.36}, {0, 100}}};
constexpr std::array<CurvePoint, 6> curve_4{{{0, 100.12903226},
                                             {1344.37086093, 82.83870968},
                                             {1605.13245033, 79.74193548},
                                             {1761.58940397, 78.06451613},
                                             {1871.68874172, 77.03225806},
                                             {2000, 75.87096774}}};
constexpr std::array<CurvePoint, 13> curve_5{{{0, 100},
                                              {197.01986755, 88},
                                              {411.42384106, 77.03225806},
                                              {550.49668874, 70.70967742},
                                              {683.77483444, 65.80645161},
                                              {799.66887417, 62.4516129},
                                              {950.33112583, 58.83870968},
                                              {1124.17218543, 55.74193548},
                                              {1274.83443709, 53.67741935},
                                              {1425.49668874, 52.12903226},
                                              {1593.54304636, 50.70967742},
                                              {1807.94701987, 49.16129032},
                                              {1999.17218543, 48}}};

void put_text(const Context& c, int x, int y, bool transparent, Rgb colour, int angle, std::string_view text) {
    const Point at = c.pass.at(x, y);
    draw_text(c.pass.canvas, at.x, at.y, c.pass.canvas.pen().mode, transparent, white, colour, angle, text);
}

// Each vertex goes through the x and y scales; on the Wilcox scale (0 to 3500 µS/cm, 0 to 100 %)
// the vertex (2000, 75.87) lands at x 200 + 400 = 600 and y 800 − 531 = 269.
void draw_curve(const Context& c, std::span<const CurvePoint> curve) {
    std::vector<Point> points;
    for (const CurvePoint& p : curve) points.push_back(c.pass.at(c.scale.x_units(p.conductivity), c.scale.y_units(p.percent)));
    c.pass.canvas.polyline(points);
}

}  // namespace

// Starts from the canvas's current font so its other fields carry over; escapement is reset so
// text after a rotated title is horizontal again.
void Context::font(int units, bool bold, Rgb colour) const {
    Font f = pass.canvas.font();
    f.height = pass.px(units);
    f.bold = bold;
    f.escapement = 0;
    f.colour = colour;
    pass.canvas.set_font(f);
}

void Context::pen(Rgb colour, int width, PenMode pen_mode) const {
    pass.canvas.set_pen({mode(colour), width, PenStyle::solid, pen_mode});
}

void Context::line(int x1, int y1, int x2, int y2) const { pass.canvas.line(pass.at(x1, y1), pass.at(x2, y2)); }

void draw_axes(const Context& c) {
    const RiversideScale& s = c.scale;
    Canvas& canvas = c.pass.canvas;
    const bool grid = c.settings.grid_lines;
    // The x tick values keep the title style: bold when "Gras" is checked.
    c.font(22, c.settings.title_bold, c.ink);
    c.pen(aqua, 1);
    c.line(riverside_left, riverside_bottom, frame_right, riverside_bottom);
    // px keeps the last tick's position after the loop; with no ticks it stays on the left edge.
    int px = riverside_left;
    for (const double t : s.ticks) {
        px = s.x_units(t);
        c.pen(red, 1);
        c.line(px, riverside_bottom, px, riverside_bottom + 10);
        const int x = c.pass.px(px);
        draw_anchored_text(canvas, {x, x}, c.pass.py(riverside_bottom + 10), HorizontalAnchor::centre,
                           VerticalAnchor::top, true, white, c.ink, number_text(t));
        c.pen(silver, 1);
        if (grid) c.line(px, riverside_bottom, px, frame_top);
    }
    // Drawn even without grid lines: every variant's last tick is xmax, so this line lands on x
    // 900 and closes the frame's right side.
    c.pen(silver, 1);
    c.line(px, riverside_bottom, px, frame_top);

    c.font(22, false, c.ink);
    c.pen(aqua, 1);
    c.line(riverside_left, riverside_bottom, riverside_left, frame_top);
    int py = riverside_bottom;
    // 32 / 2 = 16 steps for SAR, 100 / 10 = 10 otherwise, so the loop draws 17 or 11 ticks
    // including 0.
    const int ticks = static_cast<int>(std::lround(s.ymax / s.ystep));
    for (int k = 0; k <= ticks; ++k) {
        const double v = k * s.ystep;
        py = s.y_units(v);
        c.pen(red, 1);
        c.line(riverside_left, py, riverside_left - 10, py);
        // Values end at x 185, 15 units left of the axis, with their bottom 10 units below the
        // tick.
        const int x = c.pass.px(185);
        draw_anchored_text(canvas, {x, x}, c.pass.py(py + 10), HorizontalAnchor::right, VerticalAnchor::bottom, true,
                           white, c.ink, number_text(v));
        c.pen(silver, 1);
        if (grid) c.line(riverside_left, py, frame_right, py);
    }
    // As on x, the last tick (ymax) gives the frame's top edge at y 100 whatever the grid setting.
    c.pen(silver, 1);
    c.line(riverside_left, py, frame_right, py);
}

void draw_classes(const Context& c) {
    const RiversideScale& s = c.scale;
    const RiversideSettings& settings = c.settings;
    Canvas& canvas = c.pass.canvas;
    c.pen(settings.line_colour, std::max(0, settings.line_width));
    const Brush brush = canvas.brush();
    // A clear brush makes the rectangles outlines only; the caller's brush is saved above and put
    // back at the end.
    canvas.set_brush({white, BrushStyle::clear});
    const auto outline = [&](int x1, int y1, int x2, int y2) {
        const Point a = c.pass.at(x1, y1), b = c.pass.at(x2, y2);
        canvas.rectangle(a.x, a.y, b.x, b.y);
    };
    outline(95, frame_top, 150, riverside_bottom);
    // Separators are SAR values placed by class_y: with SAR on the Riverside scale, 13 maps to 800
    // − round(284.375) = 516.
    for (const double l : s.separators) c.line(95, s.class_y(l), 148, s.class_y(l));

    c.font(settings.title_size, false, c.ink);
    const int first = s.x_units(s.ticks.front()), last = s.x_units(s.ticks.back());
    outline(first, 850, last, 900);
    // Riverside has 7 ticks, so 6 classes named 0 to 5; Wilcox log has 5, so 4 classes C1 to C4.
    // No divider follows the last class because the outline closes it.
    const int n = static_cast<int>(s.ticks.size());
    const bool riverside = settings.variant == RiversideVariant::riverside;
    for (int i = 1; i < n; ++i) {
        const int left = s.x_units(s.ticks[static_cast<std::size_t>(i - 1)]), right = s.x_units(s.ticks[static_cast<std::size_t>(i)]);
        const std::string name = riverside ? std::to_string(i - 1) : "C" + std::to_string(i);
        put_text(c, (left + right) / 2, 855, false, c.ink, 0, name);
        if (i < n - 1) c.line(right, 850, right, 900);
    }
    // tops is indexed like ticks, so each variant's tops needs as many entries as its ticks (7 and
    // 5).
    for (std::size_t i = 0; i < s.ticks.size(); ++i) {
        const int x = s.x_units(s.ticks[i]);
        c.line(x, s.y_units(0), x, s.class_y(s.tops[i]));
    }
    // Each boundary runs from its left value at xmin to its right value at xmax; class_y stretches
    // the same SAR tables onto the 0 to 100 scale, 32 × 3.125 being 100.
    for (const auto& [left, right] : s.boundaries) c.line(s.x_units(s.xmin), s.class_y(left), s.x_units(s.xmax), s.class_y(right));
    c.line(s.x_units(s.xmin), s.y_units(0), s.x_units(s.xmax), s.y_units(0));
    canvas.set_brush(brush);
}

void draw_wilcox_curves(const Context& c) {
    const RiversideSettings& settings = c.settings;
    c.pen(settings.line_colour, std::max(0, settings.line_width));
    draw_curve(c, curve_1);
    draw_curve(c, curve_2);
    draw_curve(c, curve_3);
    draw_curve(c, curve_4);
    draw_curve(c, curve_5);
    if (!settings.show_quality_names) return;
    Font f = c.pass.canvas.font();
    // Names use half the title height, in black, placed at each row's X and Y cells read as µS/cm
    // and Na %.
    f.height = c.pass.px(settings.title_size) / 2;
    f.bold = false;
    c.pass.canvas.set_font(f);
    const Grid& names = settings.quality_names;
    for (int row = 1; row <= quality_name_count; ++row) {
        const int x = c.scale.x_units(to_number(names.cell(2, row))), y = c.scale.y_units(to_number(names.cell(3, row)));
        put_text(c, x, y, false, black, 0, names.cell(1, row));
    }
}

}  // namespace quelvane::riverside_pass
