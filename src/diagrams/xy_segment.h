#pragma once
// The free segment of the XY window and what the mouse places on the lines: Shift + left and
// Shift + right set the segment's ends (and, when asked, the current line's ends in data units),
// Ctrl + left places a text. The drawing shows the segment after the samples with the equation
// of the line through its ends.

#include <optional>
#include <string>

#include "diagrams/xy_drawing.h"

namespace quelvane {

// The data values under a point of the drawing (diagram units), read back along linear axes
// whatever the axes are: x = mini − (X0 − px)·R/800, R = maxi − mini (1000 when 0).
XyPoint xy_data_at(const XyAxis& x, const XyAxis& y, Point at);

// The line through the segment's ends, in data units, and its slope on the drawing in degrees.
struct SegmentLine {
    double a = 0, b = 0;
    int angle = 0;
};
// Nothing when both ends stand on the same vertical.
std::optional<SegmentLine> segment_line(const XyAxis& x, const XyAxis& y, Point first, Point second);

// "y = 1.5 . x + 2": a and |b| in the general format with 4 significant digits.
std::string segment_equation(const SegmentLine& line);
// The general format with `precision` significant digits: fixed while the whole part has at most
// `precision` digits and the value is at least 1E-5, else "1.235E+005" (an exponent of at least
// three digits).
std::string general_text(double value, int precision);

// Shift + left (`first`) or Shift + right: the segment's end at `at`; with "Positionner la ligne
// courante" also x1, y1 (or x2, y2) of the current line, which is then drawn.
void place_segment_end(XySettings& settings, bool first, Point at);

// Ctrl + left: with "Positionnement des textes" the current line's text, else with the segment
// shown the segment's text, else with the reference line's text shown the text of line 6. False
// when the click places nothing.
bool place_xy_text(XySettings& settings, Point at, bool reference_text_shown);

// The segment and its text, drawn after the samples; its slope goes to the segment's angle.
// Gives the equation of its line, empty when its ends stand on one vertical.
std::string draw_segment(const DrawingPass& pass, XySettings& settings, const XyAxis& x, const XyAxis& y);

}  // namespace quelvane
