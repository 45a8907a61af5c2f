#include "diagrams/line_styles.h"

#include <algorithm>
#include <cmath>

namespace quelvane {

namespace {

enum class Mark { small_square, circle, cross, big_square, triangle };

// The marks of styles 1..9 at even and odd positions.
struct MarkPair {
    Mark even, odd;
};
constexpr MarkPair mark_styles[] = {
    {Mark::small_square, Mark::small_square},  // 1
    {Mark::circle, Mark::circle},              // 2
    {Mark::cross, Mark::cross},                // 3
    {Mark::big_square, Mark::big_square},      // 4
    {Mark::small_square, Mark::circle},        // 5
    {Mark::small_square, Mark::cross},         // 6
    {Mark::small_square, Mark::big_square},    // 7
    {Mark::triangle, Mark::big_square},        // 8
    {Mark::cross, Mark::circle},               // 9
};

void draw_mark(const DrawingPass& pass, Point p, Mark mark) {
    Canvas& canvas = pass.canvas;
    const int small = pass.px(2), big = pass.px(5);
    switch (mark) {
    case Mark::small_square: canvas.rectangle(p.x - small, p.y - small, p.x + small, p.y + small); return;
    case Mark::big_square: canvas.rectangle(p.x - big, p.y - big, p.x + big, p.y + big); return;
    case Mark::circle: canvas.ellipse(p.x - big, p.y - big, p.x + big, p.y + big); return;
    case Mark::cross:
        canvas.line({p.x - big, p.y}, {p.x + big, p.y});
        canvas.line({p.x, p.y - big}, {p.x, p.y + big});
        return;
    case Mark::triangle: {
        const Point corners[] = {{p.x - big, p.y - big}, {p.x + big, p.y - big}, {p.x, p.y + big}};
        canvas.polygon(corners);
        return;
    }
    }
}

}  // namespace

std::vector<Point> segment_marks(Point from, Point to, int step) {
    // A point far off the scale must not make a segment of millions of marks: no canvas is
    // longer than this many steps.
    constexpr double most_marks = 10000;
    const double length = std::hypot(double(from.x - to.x), double(from.y - to.y));
    const long c = step > 0 ? static_cast<long>(std::min(std::nearbyint(length / step), most_marks)) : 0;
    std::vector<Point> marks{to};
    for (long i = 1; i <= c; ++i)
        marks.push_back({to.x + static_cast<int>(std::nearbyint(double(from.x - to.x) / double(c) * double(i))),
                         to.y + static_cast<int>(std::nearbyint(double(i) * double(from.y - to.y) / double(c)))});
    return marks;
}

PenStyle line_style_pattern(int style) {
    constexpr PenStyle patterns[] = {PenStyle::solid, PenStyle::dash, PenStyle::dot, PenStyle::dash_dot,
                                     PenStyle::dash_dot_dot};
    return patterns[((style % 5) + 5) % 5];
}

bool is_mark_style(int style) { return style >= 1 && style <= 9; }

void draw_styled_segment(const DrawingPass& pass, Point from, Point to, int style, int step, int width) {
    Canvas& canvas = pass.canvas;
    const Pen kept = canvas.pen();
    if (is_mark_style(style)) {
        const MarkPair& pair = mark_styles[style - 1];
        const auto marks = segment_marks(from, to, step);
        for (std::size_t i = 0; i < marks.size(); ++i) draw_mark(pass, marks[i], i % 2 == 0 ? pair.even : pair.odd);
    } else {
        // The parallel lines run from S to every mark; their patterns all start at S, so the one
        // to E covers the others exactly and is the only one drawn.
        Pen pen = kept;
        pen.width = 1;
        pen.style = line_style_pattern(style);
        canvas.set_pen(pen);
        for (int l = -(width / 2); l <= (width - 1) / 2; ++l) canvas.line({from.x, from.y + l}, {to.x, to.y + l});
    }
    canvas.set_pen(kept);
    canvas.move_to(to.x, to.y);
}

}  // namespace quelvane
