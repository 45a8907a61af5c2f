#include "diagrams/piper_pass.h"

namespace quelvane::piper_pass {

namespace {

struct Oblique {
    int p, q;
};

const Pen border_pen{black, 2, PenStyle::solid, PenMode::mask};
const Pen solid_pen{black, 1, PenStyle::solid, PenMode::mask};
const Pen dotted_pen{black, 1, PenStyle::dot, PenMode::mask};

void segment(Canvas& canvas, const TriangleFrame& frame, Oblique a, Oblique b) {
    // At the borders some segments shrink to a point, which draws nothing.
    if (a.p == b.p && a.q == b.q) return;
    const PixelPoint from = frame.at(a.p, a.q), to = frame.at(b.p, b.q);
    canvas.move_to(from.x, from.y);
    canvas.line_to(to.x, to.y);
}

// The segment a-b in two halves split at its midpoint in oblique coordinates; `dotted_first`
// says which half is dotted.
void half_dashed(Canvas& canvas, const TriangleFrame& frame, Oblique a, Oblique b, bool dotted_first) {
    const Oblique middle{(a.p + b.p) / 2, (a.q + b.q) / 2};
    canvas.set_pen(dotted_first ? dotted_pen : solid_pen);
    segment(canvas, frame, a, middle);
    canvas.set_pen(dotted_first ? solid_pen : dotted_pen);
    segment(canvas, frame, middle, b);
}

}  // namespace

void draw_triangle_grid(Canvas& canvas, const TriangleFrame& frame, const TriangleGridStyle& style) {
    const int s = frame.side;
    for (int i = 0; i <= 10; ++i) {
        const int d = s * i / 10;
        const Oblique p_from{d, 0}, p_to{d, s - d};   // constant p, from the base
        const Oblique q_from{0, d}, q_to{s - d, d};   // constant q, from the left edge
        const Oblique pq_from{d, 0}, pq_to{0, d};     // constant p + q, from the base
        const bool border = i == 0 || i == 10;
        const bool middle = i == 5;
        if (middle && style.half_dashed) {
            // Cation triangle: constant p dotted then solid, the other two solid then dotted;
            // the anion triangle takes the other style for every half.
            const bool anion = style.anion_triangle;
            half_dashed(canvas, frame, p_from, p_to, !anion);
            half_dashed(canvas, frame, q_from, q_to, anion);
            half_dashed(canvas, frame, pq_from, pq_to, anion);
            continue;
        }
        const bool dotted = !border && (!middle || style.middle_dotted);
        if (dotted && style.without_scale) continue;
        canvas.set_pen(border ? border_pen : dotted ? dotted_pen : solid_pen);
        segment(canvas, frame, p_from, p_to);
        segment(canvas, frame, q_from, q_to);
        segment(canvas, frame, pq_from, pq_to);
    }
}

void draw_diamond_grid(Canvas& canvas, const DiamondFrame& frame) {
    const int s = frame.side;
    for (int i = 0; i <= 10; ++i) {
        const int e = s * i / 10;
        const bool border = i == 0 || i == 10;
        const bool solid = i == 1 || i == 5 || i == 9;
        canvas.set_pen(border ? border_pen : solid ? solid_pen : dotted_pen);
        for (const auto& [a, b] : {std::pair{frame.at(e, 0), frame.at(e, s)}, std::pair{frame.at(0, e), frame.at(s, e)}}) {
            canvas.move_to(a.x, a.y);
            canvas.line_to(b.x, b.y);
        }
    }
}

}  // namespace quelvane::piper_pass
