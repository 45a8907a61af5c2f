/*
 * Maps values on the XY plot's axes to diagram units and paints each axis. xy_axis reads one row
 * of the axis table into an XyAxis. Its offset gives a value's distance from the frame origin, on
 * a linear or a log scale. first_tick moves the tick grid through the first-step cell back onto
 * mini. AxisPainter turns offsets into points through at, so the same tick and label routines
 * serve the horizontal and the vertical axis. draw runs either the linear pass, which counts ticks
 * from first_tick, or the log pass, which walks each decade's multiples of its power of ten.
 */
#include <algorithm>
#include <cmath>

#include "diagrams/drawing_layer_text.h"

#include "diagrams/xy_drawing.h"
#include "diagrams/xy_pass.h"
#include "workspace/cell_text.h"

namespace quelvane {

int XyAxis::offset(double value) const {
    if (log) {
        // A value, mini or span that a logarithm can't take puts the point at the origin.
        // Otherwise the offset is the fraction of decades covered: mini 1, maxi 1000 and value 10
        // give a third of xy_frame_size.
        if (!(value > 0) || !(mini > 0) || !(maxi > mini)) return 0;
        return static_cast<int>(std::lround(std::log10(value / mini) / std::log10(maxi / mini) * xy_frame_size));
    }
    double range = maxi - mini;
    // A zero span is taken as 1000 so that the division stays finite.
    if (range == 0) range = 1000;
    const double units = (value - mini) / range * xy_frame_size;
    // Far outside the frame a point is still drawn off it, never wrapped round by the conversion.
    return static_cast<int>(std::lround(std::clamp(units, -1e6, 1e6)));
}

XyAxis xy_axis(const Grid& axis_table, int row, bool log) {
    XyAxis axis;
    axis.mini = to_number(axis_table.cell(1, row));
    axis.maxi = to_number(axis_table.cell(2, row));
    axis.step = to_number(axis_table.cell(3, row));
    axis.first_step = to_number(axis_table.cell(4, row));
    // The label size is kept in 0..1000. The modulo is at least 1, so the k % modulo test in
    // draw_linear never divides by zero.
    axis.label_size = static_cast<int>(std::clamp(to_number(axis_table.cell(7, row)), 0.0, 1000.0));
    axis.modulo = std::max(1, static_cast<int>(std::clamp(to_number(axis_table.cell(8, row)), 1.0, 1e6)));
    axis.log = log;
    return axis;
}

double first_tick(const XyAxis& axis) {
    // Steps back from first_step by whole steps to the last grid value at or below mini. For
    // example, mini 2, first_step 7 and step 2 give 7 - ceil(2.5)·2 = 1. A first_step already at
    // or below mini, or a step that isn't positive, is returned as it stands.
    if (axis.first_step <= axis.mini || !(axis.step > 0)) return axis.first_step;
    return axis.first_step - std::ceil((axis.first_step - axis.mini) / axis.step) * axis.step;
}

namespace xy_pass {

namespace {

constexpr int tick_length = 10;
constexpr Rgb major_grid_grey{100, 100, 100};

// True when q is within 1e-9 of a whole number (relative to |q| above 1), so a sum of h that
// drifts by a rounding error still matches.
bool whole(double q) { return std::fabs(q - std::round(q)) <= 1e-9 * std::max(1.0, std::fabs(q)); }

}  // namespace

AxisPainter::AxisPainter(const Context& context, const XyAxis& axis, bool horizontal)
    : c_(context), axis_(axis), horizontal_(horizontal) {}

Point AxisPainter::at(int along, int across) const {
    // `along` runs with the axis from the frame's origin, `across` away from the frame.
    if (horizontal_) return c_.pass.at(xy_frame_left + along, xy_frame_bottom + across);
    // On the vertical axis `along` goes up the frame (y falls) and `across` goes left of it.
    return c_.pass.at(xy_frame_left - across, xy_frame_bottom - along);
}

void AxisPainter::line(Rgb colour, Point from, Point to) const {
    Canvas& canvas = c_.pass.canvas;
    Pen pen = canvas.pen();
    pen.colour = mode_colour(colour, c_.settings.colour_mode);
    canvas.set_pen(pen);
    canvas.line(from, to);
}

// Draws an outward tick of 10 units for a major mark or 5 for a minor one, then a grid line across
// the whole frame in `grid`.
void AxisPainter::tick(int along, bool major, Rgb grid) const {
    line(c_.settings.tick_colour, at(along, 0), at(along, major ? tick_length : tick_length / 2));
    line(grid, at(along, 0), at(along, -xy_frame_size));
}

void AxisPainter::label(int along, double value, Rgb colour) const {
    Canvas& canvas = c_.pass.canvas;
    const int height = c_.pass.px(axis_.label_size);
    // A label under 6 pixels high is not drawn.
    if (height <= 5) return;
    Font font = canvas.font();
    font.height = height;
    font.bold = false;
    font.escapement = 0;
    canvas.set_font(font);
    const std::string text = number_text(value);
    const Rgb ink = mode_colour(colour, c_.settings.colour_mode);
    if (horizontal_) {
        const Point p = at(along, tick_length);
        draw_anchored_text(canvas, {p.x, p.x}, p.y, HorizontalAnchor::centre, VerticalAnchor::top, true, white, ink, text);
    } else {
        const Point p = at(along, tick_length + 5);
        draw_anchored_text(canvas, {p.x, p.x}, p.y + c_.pass.px(10), HorizontalAnchor::right, VerticalAnchor::bottom, true,
                           white, ink, text);
    }
}

void AxisPainter::draw() const {
    if (axis_.log) {
        draw_log();
    } else {
        draw_linear();
    }
}

void AxisPainter::draw_linear() const {
    const XySettings& s = c_.settings;
    line(s.axis_colour, at(0, 0), at(xy_frame_size, 0));
    label(axis_.offset(axis_.mini), axis_.mini, s.tick_label_colour);
    label(axis_.offset(axis_.maxi), axis_.maxi, s.tick_label_colour);
    line(s.grid_colour, at(axis_.offset(axis_.maxi), 0), at(axis_.offset(axis_.maxi), -xy_frame_size));
    const double t0 = first_tick(axis_);
    // When the step isn't positive or would give more than max_xy_ticks ticks, only the axis line,
    // the mini and maxi labels and the maxi grid line are drawn.
    if (!(axis_.step > 0) || (axis_.maxi - t0) / axis_.step > max_xy_ticks) return;
    // Ticks at or below mini are not drawn: start at the last of them, keeping k counted from t0.
    for (long k = static_cast<long>(std::max(0.0, std::floor((axis_.mini - t0) / axis_.step)));; ++k) {
        const double t = t0 + static_cast<double>(k) * axis_.step;
        if (t > axis_.maxi) break;
        if (t <= axis_.mini) continue;
        // Labels fall on every modulo-th step from t0. With mini 0, maxi 10, step 1, first step 0
        // and modulo 2, ticks go at 1..10 and labels at 2, 4, ..., 10.
        const bool labelled = k % axis_.modulo == 0;
        const int along = axis_.offset(t);
        tick(along, labelled, s.grid_colour);
        if (labelled) label(along, t, s.tick_label_colour);
    }
}

void AxisPainter::draw_log() const {
    const XySettings& s = c_.settings;
    line(s.grid_colour, at(0, 0), at(xy_frame_size, 0));
    label(0, axis_.mini, navy);
    // The first m.10^e at or below mini, scanning the decades downwards.
    double h = 0, value = 0;
    int m = 0;
    // For mini 0.03 the scan stops at e = -2, digit 3, giving m = 3 and h = 0.01. A mini below
    // 1e-8 finds nothing, which leaves only the axis line and mini's label.
    for (int e = 11; e >= -8 && m == 0; --e) {
        for (int digit = 10; digit >= 1; --digit) {
            if (digit * std::pow(10.0, e) <= axis_.mini) {
                m = digit;
                h = std::pow(10.0, e);
                value = digit * h;
                break;
            }
        }
    }
    if (m == 0) return;
    const double t0 = first_tick(axis_);
    double step = axis_.step;
    const auto labelled_inside = [](int along) { return along > 30 && along < xy_frame_size - 30; };
    while (value <= axis_.maxi) {
        // Each pass adds h for j = m..9, so ticks run from (m+1)·h to 10·h. The j = 9 tick is the
        // next power of ten: a grey major line, labelled unless it lies within 30 units of either
        // end.
        for (int j = m; j <= 9; ++j) {
            value += h;
            if (value > axis_.maxi) break;
            const int along = axis_.offset(value);
            if (j == 9) {
                tick(along, true, major_grid_grey);
                if (labelled_inside(along) || along == xy_frame_size) label(along, value, s.tick_label_colour);
            } else {
                tick(along, false, s.grid_colour);
                // A minor tick is labelled when it lies on the step grid through t0. The step
                // grows tenfold with h each decade, while t0 stays where it is.
                if ((labelled_inside(along) && step > 0 && whole((value - t0) / step)) || along == xy_frame_size)
                    label(along, value, s.tick_label_colour);
            }
        }
        // Once past maxi, the frame end gets a major tick and maxi's own label.
        if (value > axis_.maxi) {
            tick(xy_frame_size, true, s.grid_colour);
            label(xy_frame_size, axis_.maxi, s.tick_label_colour);
        }
        h *= 10;
        step *= 10;
        // The next decade starts at 1·h, so its ticks run from 2·h to 10·h.
        m = 1;
    }
}

}  // namespace xy_pass

}  // namespace quelvane
