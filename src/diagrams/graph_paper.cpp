#include "diagrams/graph_paper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quelvane {

namespace {

// "multiple" and "diviseur": their digits read as a number, at least 1.
long long calibration(std::string_view text) {
    constexpr int most_digits = 6;
    long long value = 0;
    int digits = 0;
    for (const char c : text)
        if (c >= '0' && c <= '9' && digits++ < most_digits) value = value * 10 + (c - '0');
    return std::max(1LL, value);
}

int rounded(double v) { return static_cast<int>(std::nearbyint(v)); }

void unit_line(const DrawingPass& pass, int x1, int y1, int x2, int y2) {
    pass.canvas.line({pass.px(x1), pass.px(y1)}, {pass.px(x2), pass.px(y2)});
}

// Horizontal lines every s units, and on every other one the two 60° lines through its left end.
void axonometric_horizontal(const DrawingPass& pass, int s) {
    const int t = rounded(std::tan(std::numbers::pi / 3) * 1000);
    bool other = true;
    for (int y = -2000; y < 3000; y += s, other = !other) {
        unit_line(pass, 0, y, 1000, y);
        if (!other) continue;
        unit_line(pass, 0, y, 1000, y + t);
        unit_line(pass, 0, y, 1000, y - t);
    }
}

// Vertical lines every s units, and on every other one the two lines reaching t units aside at
// the foot of the sheet.
void vertical_with_slopes(const DrawingPass& pass, int s, int t) {
    bool other = true;
    for (int x = -2000; x < 4000; x += s, other = !other) {
        unit_line(pass, x, 0, x, 2000);
        if (!other) continue;
        unit_line(pass, x, 0, x + t, 2000);
        unit_line(pass, x, 0, x - t, 2000);
    }
}

void angles_120_150(const DrawingPass& pass, int s) {
    const double cos30 = std::cos(std::numbers::pi / 6);
    const int t30 = rounded(std::tan(std::numbers::pi / 6) * 2000), t60 = rounded(std::tan(std::numbers::pi / 3) * 2000);
    for (int i = 0;; ++i) {
        const int x = rounded(i * s / cos30);
        if (x >= 4000) break;
        unit_line(pass, x, 0, x - t30, 2000);
    }
    for (int i = -rounded(3000.0 / (2 * s));; ++i) {
        const int x = rounded(i * 2.0 * s);
        if (x >= 4000) break;
        unit_line(pass, x, 0, x + t60, 2000);
    }
    for (int i = 0;; ++i) {
        const int x = rounded(i * s * cos30 / 2);
        if (x >= 1001) break;
        unit_line(pass, x, 0, x, 2000);
    }
}

// Squared paper in pixels: lines q × multiple div diviseur apart from the bottom and left edges
// of the usable area, every tenth one bold and twice as wide, the first bold one on the edge.
bool squared(const DrawingPass& pass, const StiffSettings& s) {
    Canvas& canvas = pass.canvas;
    const long long q = pass.px(s.graph_paper_spacing) / 3;
    const long long mul = calibration(s.f_mul), div = calibration(s.f_div);
    // Lines less than a pixel apart would pile up on the same pixels without end.
    if (q == 0 || q * mul < div) return false;
    const int j = static_cast<int>(10 * q);
    const int right = (pass.width - j) / j * j;
    const int bottom = pass.height - j;
    const int top = bottom % j;
    const Pen thin{s.graph_paper_colour, s.graph_paper_pen_width, PenStyle::solid, canvas.pen().mode};
    const Pen bold{s.graph_paper_bold_colour, 2 * s.graph_paper_pen_width, PenStyle::solid, canvas.pen().mode};
    for (long long m = 0;; ++m) {
        const long long offset = m * q * mul / div;
        const bool across = bottom - offset >= top, down = j + offset <= right;
        if (!across && !down) break;
        canvas.set_pen(m % 10 == 0 ? bold : thin);
        const int y = static_cast<int>(bottom - offset), x = static_cast<int>(j + offset);
        if (across) canvas.line({j, y}, {right, y});
        if (down) canvas.line({x, top}, {x, bottom});
    }
    return true;
}

}  // namespace

bool draw_graph_paper(const DrawingPass& pass, const StiffSettings& s) {
    const int spacing = s.graph_paper_spacing;
    if (spacing <= 0) return false;
    pass.canvas.set_pen({s.graph_paper_colour, s.graph_paper_pen_width, PenStyle::solid, pass.canvas.pen().mode});
    switch (s.graph_paper) {
    case GraphPaper::axono_horizontale: axonometric_horizontal(pass, spacing); return true;
    case GraphPaper::axono_verticale:
        vertical_with_slopes(pass, spacing, rounded(std::tan(std::numbers::pi / 3) * 2000));
        return true;
    case GraphPaper::angles_90_135_135: vertical_with_slopes(pass, spacing, rounded(std::tan(std::numbers::pi / 4) * 2000)); return true;
    case GraphPaper::angles_90_120_150: angles_120_150(pass, spacing); return true;
    case GraphPaper::quadrille: return squared(pass, s);
    }
    return false;
}

}  // namespace quelvane
