/*
 * Handles the free segment and the texts placed by clicks. Click points in diagram units are
 * turned back into data through a linear mapping of the axes. The line through the segment's two
 * ends is fitted and its equation written in a general number format. Ends and text positions are
 * written into the lines table or the segment record, and the segment is drawn with its turned
 * text. draw_segment stores the angle it measures, and its text rotation then reads that angle
 * back.
 */
#include "diagrams/xy_segment.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "diagrams/drawing_layer_text.h"
#include "diagrams/xy_pass.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace {

double back_converted(const XyAxis& axis, double along) {
    double range = axis.maxi - axis.mini;
    // A zero range counts as 1000. With 0..100, 400 units along give 50.
    if (range == 0) range = 1000;
    return axis.mini + along * range / xy_frame_size;
}

int slope_degrees(Point first, Point second) {
    // Screen y grows downward, hence first.y - second.y: (100,900) to (900,100) gives atan(1), so
    // 45. segment_line calls this only when the x values differ.
    return static_cast<int>(
        std::lround(std::atan(static_cast<double>(first.y - second.y) / (second.x - first.x)) * 180 / std::numbers::pi));
}

void strip_trailing_zeros(std::string& digits) {
    if (digits.find('.') == std::string::npos) return;
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
}

}  // namespace

XyPoint xy_data_at(const XyAxis& x, const XyAxis& y, Point at) {
    // X is measured from the frame's left edge and Y upward from its bottom. With both axes
    // 0..100, (500,500) gives (50,50).
    return {back_converted(x, at.x - xy_frame_left), back_converted(y, xy_frame_bottom - at.y)};
}

std::optional<SegmentLine> segment_line(const XyAxis& x, const XyAxis& y, Point first, Point second) {
    // A vertical segment gives nothing, so draw_segment keeps the old angle and returns an empty
    // equation.
    if (first.x == second.x) return std::nullopt;
    const XyPoint p1 = xy_data_at(x, y, first), p2 = xy_data_at(x, y, second);
    SegmentLine line;
    line.a = (p2.y - p1.y) / (p2.x - p1.x);
    line.b = p1.y - line.a * p1.x;
    line.angle = slope_degrees(first, second);
    return line;
}

std::string general_text(double value, int precision) {
    if (!std::isfinite(value)) return {};
    if (value == 0) return "0";
    precision = std::clamp(precision, 1, 15);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
    std::string text = buffer;
    const auto e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    // `precision` counts significant digits. 0.5 with 4 has exponent -1 and gives "0.5000", then
    // "0.5". 123456 with 4 has exponent 5 and gives "1.235E+005".
    if (exponent < precision && std::fabs(value) >= 1e-5) {
        std::snprintf(buffer, sizeof buffer, "%.*f", std::max(0, precision - 1 - exponent), value);
        std::string fixed = buffer;
        strip_trailing_zeros(fixed);
        return fixed;
    }
    std::string mantissa = text.substr(0, e);
    strip_trailing_zeros(mantissa);
    std::snprintf(buffer, sizeof buffer, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return mantissa + buffer;
}

std::string segment_equation(const SegmentLine& line) {
    return "y = " + general_text(line.a, 4) + " . x " + (line.b < 0 ? "- " : "+ ") + general_text(std::fabs(line.b), 4);
}

void place_segment_end(XySettings& s, bool first, Point at) {
    (first ? s.segment.first : s.segment.second) = at;
    const int row = s.current_line;
    // The segment end is always stored. The lines table changes only while placing the current
    // line, with its row in 1..6, and the axes are read as linear whatever their log flags.
    if (!s.place_current_line || row < 1 || row > 6) return;
    const XyPoint value =
        xy_data_at(xy_axis(s.axis_table, 1, false), xy_axis(s.axis_table, 2, false), at);
    const int column = first ? 6 : 8;
    s.lines_table.set_cell(column, row, number_text(value.x));
    s.lines_table.set_cell(column + 1, row, number_text(value.y));
    s.lines_table.set_cell(3, row, "x");
}

bool place_xy_text(XySettings& s, Point at, bool reference_text_shown) {
    const auto place_line_text = [&](int row) {
        s.lines_table.set_cell(10, row, std::to_string(at.x));
        s.lines_table.set_cell(11, row, std::to_string(at.y));
    };
    if (s.place_texts) {
        if (s.current_line < 1 || s.current_line > 6) return false;
        place_line_text(s.current_line);
    } else if (s.segment.shown) {
        s.segment.text_at = at;
    } else if (reference_text_shown) {
        place_line_text(6);
    } else {
        return false;
    }
    return true;
}

std::string draw_segment(const DrawingPass& pass, XySettings& s, const XyAxis& x, const XyAxis& y) {
    Canvas& canvas = pass.canvas;
    XySegment& segment = s.segment;
    const Rgb colour = mode_colour(segment.colour, s.colour_mode);
    canvas.set_pen({colour, std::clamp(segment.width, 0, 100), PenStyle::solid, PenMode::mask});
    canvas.line(pass.at(segment.first.x, segment.first.y), pass.at(segment.second.x, segment.second.y));
    std::string equation;
    if (const auto line = segment_line(x, y, segment.first, segment.second)) {
        segment.angle = std::to_string(line->angle);
        equation = segment_equation(*line);
    }
    // (0,0) is the unset position, so the segment text is drawn only after one has been placed.
    if (segment.text_at.x != 0 || segment.text_at.y != 0) {
        // The angle text, freshly stored when segment_line succeeded, is clamped to ±360 degrees
        // and turned into tenths for the font's escapement.
        const int tenths = static_cast<int>(std::clamp(to_number(segment.angle), -360.0, 360.0)) * 10;
        xy_pass::set_text_font(canvas, pass.px(s.title_size), s.title_bold, tenths);
        const Point at = pass.at(segment.text_at.x, segment.text_at.y);
        draw_text(canvas, at.x, at.y, canvas.pen().mode, true, white, colour, tenths, segment.text);
    }
    return equation;
}

}  // namespace quelvane
