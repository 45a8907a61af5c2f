/*
 * Draws the titration plot in diagram units, where the plot square runs from 100 to 900 and is
 * scaled to pixels by the output width. It also converts between units and (volume, pH) for the
 * pointer readout and for zooming. `draw_titration` clears the background and draws the title,
 * then has `TitrationPainter` draw the axes, pKa lines, turning bars and curve, in that order, so
 * that later marks lie over the grid. The painter shares the canvas, width and style among its
 * methods, and `curve` returns the labels computed while drawing.
 */
#include "diagrams/titration_drawing.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "diagrams/titles.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace {

constexpr Rgb aqua{0, 255, 255};
constexpr Rgb silver{192, 192, 192};
constexpr Rgb red{255, 0, 0};
constexpr Rgb green{0, 128, 0};
constexpr Rgb maroon{128, 0, 0};
// A tick step far smaller than its range would draw a wall of ticks: the count is held to this.
constexpr int max_ticks = 1000;
constexpr int axis_font_size = 22;

// Example: 3e9 is held to 1e6 before rounding, so the later cast to int cannot overflow.
int rounded_units(double value) {
    // Far outside the drawing a point still maps to a number a pixel can hold.
    return static_cast<int>(std::nearbyint(std::clamp(value, -1e6, 1e6)));
}

// Example: span 10 with step 2.5 gives 4, so the loops draw ticks e = 0…4. A negative or NaN
// quotient gives −1, and no tick is drawn. Span 100 with step 0.001 is held to 1000.
int tick_count(double span, double step) {
    const double count = std::floor(span / step);
    if (!(count >= 0)) return -1;
    return static_cast<int>(std::min<double>(count, max_ticks));
}

// A zero step means a tenth of the range. Example: volume 0 to 20 gives ticks every 2.
double tick_step(double step, const TitrationAxes& axes, bool volume) {
    if (step != 0) return step;
    return volume ? (axes.vmax - axes.vmin) / 10 : (axes.phmax - axes.phmin) / 10;
}

class TitrationPainter {
public:
    TitrationPainter(Canvas& canvas, int width, const TitrationStyle& style)
        : canvas_(canvas), width_(width), style_(style) {}

    // Units are rounded and clamped first, so to_pixels always receives an int.
    int px(double units) const { return to_pixels(rounded_units(units), width_); }
    Point at(double v, double ph) const {
        const Point u = titration_point(style_.axes, v, ph);
        return {px(u.x), px(u.y)};
    }
    void set_pen(Rgb colour, int width, PenMode mode) { canvas_.set_pen({colour, width, PenStyle::solid, mode}); }
    void line(Point a, Point b) { canvas_.line(a, b); }
    void dot(Point p) { canvas_.line(p, p); }
    // The box is 2 × (diameter / 2) wide, so odd diameters lose one. Example: 5 gives r = 2 and a
    // box 4 wide. The outline uses the current pen.
    void circle(Point centre, int diameter, Rgb colour) {
        canvas_.set_brush({colour, BrushStyle::solid});
        const int r = diameter / 2;
        canvas_.ellipse(centre.x - r, centre.y - r, centre.x + r, centre.y + r);
    }
    void axis_font(Rgb colour) {
        Font font = canvas_.font();
        font.face = "Arial";
        font.height = px(axis_font_size);
        font.bold = false;
        font.italic = false;
        font.escapement = 0;
        font.colour = colour;
        canvas_.set_font(font);
    }
    // The brush style is switched to clear only for the text and then restored, so fills drawn
    // afterwards keep their style.
    void text(int x, int y, const std::string& text) {
        const Brush kept = canvas_.brush();
        canvas_.set_brush({kept.colour, BrushStyle::clear});
        canvas_.text_out(x, y, text);
        canvas_.set_brush(kept);
    }

    void axes();
    void pka_lines(const TitrationConstants& k);
    void turning_bars();
    TitrationDrawing curve(const TitrationModel& model);

private:
    // A mark of the curve or of a species: a dot, or a filled circle.
    void mark(Point p, bool circles, int pen_width, int diameter, Rgb colour) {
        if (circles) {
            set_pen(colour, 1, PenMode::copy);
            circle(p, diameter, colour);
        } else {
            set_pen(colour, pen_width, PenMode::copy);
            dot(p);
        }
    }

    Canvas& canvas_;
    int width_;
    const TitrationStyle& style_;
};

void TitrationPainter::axes() {
    const TitrationAxes& a = style_.axes;
    axis_font(navy);
    set_pen(aqua, 1, PenMode::mask);
    // The volume axis lies along y = 900 units. Its ticks hang 10 units below it, the labels are
    // centred under the ticks, and silver grid lines run up to y = 100.
    line({px(100), px(900)}, {px(900), px(900)});
    const double vstep = tick_step(a.vstep, a, true);
    const int v_ticks = tick_count(volume_span(a), vstep);
    for (int e = 0; e <= v_ticks; ++e) {
        const double v = a.vmin + e * vstep;
        const int x = at(v, a.phmin).x;
        set_pen(aqua, 1, PenMode::mask);
        line({x, px(900)}, {x, px(910)});
        const std::string label = number_text(v);
        text(x - canvas_.text_extent(label).width / 2, px(910), label);
        set_pen(silver, 1, PenMode::mask);
        line({x, px(900)}, {x, px(100)});
    }
    set_pen(aqua, 1, PenMode::mask);
    line({px(100), px(900)}, {px(100), px(100)});
    const double phstep = tick_step(a.phstep, a, false);
    const int ph_ticks = tick_count(ph_span(a), phstep);
    for (int e = 0; e <= ph_ticks; ++e) {
        const double ph = a.phmin + e * phstep;
        const int y = at(a.vmin, ph).y;
        set_pen(red, 1, PenMode::mask);
        line({px(100), y}, {px(90), y});
        const std::string label = number_text(ph);
        const Size extent = canvas_.text_extent(label);
        // Labels end at 85 units, right-aligned, with their bottom 10 units below the tick.
        text(px(85) - extent.width, y + px(10) - extent.height, label);  // baseline at y + 10 units
        set_pen(silver, 1, PenMode::mask);
        line({px(100), y}, {px(900), y});
    }
}

void TitrationPainter::pka_lines(const TitrationConstants& k) {
    set_pen(green, 2, PenMode::mask);
    for (const double slot : k.pka_slots) {
        // Slots above 15 are not drawn.
        if (slot <= 15) line(at(style_.axes.vmin, slot), at(style_.axes.vmax, slot));
    }
}

void TitrationPainter::turning_bars() {
    const double vmax = style_.axes.vmax;
    const auto fill = [&](double v1, double v2, double ph1, double ph2, Rgb colour) {
        // `at` turns higher pH into smaller y, so the corners are ordered with min and max before
        // filling. Example: with vmax = 20, the bars fill volumes 20–22 and 22–24.
        const Point a = at(v1, ph1), b = at(v2, ph2);
        canvas_.set_brush({colour, BrushStyle::solid});
        canvas_.fill_rect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    };
    // Each column is split at its turning pH: from pH 14 down to that pH in one colour, and from
    // there down to 0 in pink.
    fill(vmax, vmax + 2, 14, style_.turning_ph1, {200, 220, 220});
    fill(vmax, vmax + 2, style_.turning_ph1, 0, {255, 185, 255});
    fill(vmax + 2, vmax + 4, 14, style_.turning_ph2, {255, 185, 255});
    fill(vmax + 2, vmax + 4, style_.turning_ph2, 0, {240, 240, 240});
}

TitrationDrawing TitrationPainter::curve(const TitrationModel& model) {
    const TitrationAxes& a = style_.axes;
    TitrationDrawing drawing;
    drawing.curve = titration_curve(model, a.vmin, a.vmax, style_.steps);
    const int w = std::max(0, style_.curve_width);
    const int c = px(4 * w);
    // In line mode the pen width is `curve_width` taken directly as pixels. In the other modes it
    // is px(4 × width). Example: width 2 gives px(8).
    const int curve_pen = style_.curve == CurveStyle::lines ? w : c;
    const int species_dot = std::max(2, px(2 * std::max(0, style_.species_width)));
    const int species_circle = px(4 * std::max(0, style_.species_width));
    // Example: `ticked` = 2 marks species 0, 1 and 2. Any `ticked` value marks between two and
    // four species.
    const int shown_species = std::clamp(model.constants().ticked, 1, 3) + 1;  // A and B always
    const double span = ph_span(a);
    std::optional<Point> last_drawn;
    bool first_label_kept = false;
    for (const CurvePoint& p : drawing.curve.points) {
        const Point here = at(p.v, p.ph);
        // The label follows every point until a line is started. In points or circles mode it is
        // never frozen, so it ends on the last point.
        if (!first_label_kept) drawing.point_label = "pH(" + number_text(p.v) + ")=" + fixed_text(5, 3, p.ph);
        if (p.v >= a.vmin && p.v <= a.vmax && p.ph >= a.phmin && p.ph <= a.phmax) {
            switch (style_.curve) {
            case CurveStyle::points: mark(here, false, c, c, navy); break;
            case CurveStyle::circles: mark(here, true, c, c, navy); break;
            case CurveStyle::lines:
                set_pen(navy, w, PenMode::copy);
                if (!last_drawn) first_label_kept = true;  // the label stays on the line's first point
                else if (here != *last_drawn) line(*last_drawn, here);  // steps within one pixel add nothing
                last_drawn = here;
                break;
            }
        }
        if (style_.second_derivative) {
            // The magnitude is drawn on a log scale above phmin. Example: 0 sits at phmin, and 1
            // gives ln 501 ≈ 6.22, so phmin + 0.62 of the pH span. These marks are not held to the
            // axis ranges.
            const double y = a.phmin + std::log(std::sqrt(std::abs(p.second_derivative)) * 500 + 1) * span / 10;
            mark(at(p.v, y), false, curve_pen, curve_pen, red);
        }
        if (style_.gran && p.gran < 14) mark(at(p.v, a.phmin + p.gran), false, curve_pen, curve_pen, maroon);
        if (style_.species != SpeciesMarks::none) {
            for (int s = 0; s < shown_species; ++s) {
                // 0–100 % is drawn over pH 0–14. Example: 50 % sits at height pH 7.
                const Point mark_at = at(p.v, 14 * p.percent[static_cast<std::size_t>(s)] / 100);
                mark(mark_at, style_.species == SpeciesMarks::circles, species_dot, species_circle,
                     style_.species_colours[static_cast<std::size_t>(s)]);
            }
        }
    }
    for (std::size_t i = 0; i < drawing.curve.equivalences.size() && i < 3; ++i) {
        const auto& e = drawing.curve.equivalences[i];
        drawing.equivalence_labels[i] = "pH(" + fixed_text(5, 3, e.v) + ")=" + fixed_text(5, 3, e.ph);
    }
    return drawing;
}

}  // namespace

double volume_span(const TitrationAxes& axes) {
    const double span = axes.vmax - axes.vmin;
    // A zero span is taken as 100, so the mappings never divide by zero.
    return span == 0 ? 100 : span;
}

double ph_span(const TitrationAxes& axes) {
    const double span = axes.phmax - axes.phmin;
    return span == 0 ? 100 : span;
}

Point titration_point(const TitrationAxes& axes, double v, double ph) {
    // vmin maps to x = 100 and vmax to 900; phmin maps to y = 900 and phmax to 100. Example:
    // volume 0–20 and v = 5 give x = 100 + 200 = 300.
    return {100 + rounded_units((v - axes.vmin) / volume_span(axes) * 800),
            900 - rounded_units((ph - axes.phmin) / ph_span(axes) * 800)};
}

std::pair<double, double> titration_values(const TitrationAxes& axes, Point units) {
    // The inverse of titration_point, without rounding. Example: x = 300 with volume 0–20 gives v
    // = 5.
    return {axes.vmin + (units.x - 100) * volume_span(axes) / 800, axes.phmin + (900 - units.y) * ph_span(axes) / 800};
}

std::array<int, 4> TitrationReadout::bar_segments(int height) const {
    std::array<int, 4> segments{};
    for (std::size_t s = 0; s < 4; ++s) {
        const double hundredths = std::nearbyint(std::clamp(percent[s], 0.0, 100.0) * 100);
        // Example: 33.333 % of height 200 becomes 3333 hundredths, so 3333 × 200 / 10000 = 66.66,
        // truncated to 66.
        segments[s] = static_cast<int>(hundredths * height / 10000);
    }
    return segments;
}

TitrationReadout titration_readout(const TitrationModel& model, const TitrationAxes& axes, Point units) {
    TitrationReadout r;
    std::tie(r.v, r.pointer_ph) = titration_values(axes, units);
    r.model_ph = model.ph_at(r.v);
    r.position_text = "(" + fixed_text(5, 2, r.v) + " ; " + fixed_text(5, 2, r.pointer_ph) + ")";
    // Min and max let reversed axes still count as in range.
    r.in_volume_range = std::min(axes.vmin, axes.vmax) <= r.v && r.v <= std::max(axes.vmin, axes.vmax);
    // With no pH, the texts, percentages and marker keep their defaults.
    if (std::isnan(r.model_ph)) return r;  // no solution at that volume
    r.ph_text = " pH(" + fixed_text(5, 2, r.v) + ")=" + fixed_text(5, 2, r.model_ph) + " ";
    const auto fractions = species_fractions(model.constants(), r.model_ph);
    for (std::size_t s = 0; s < 4; ++s) {
        r.percent[s] = 100 * fractions[s];
        r.percent_texts[s] = fixed_text(5, 1, r.percent[s]);
    }
    r.marker = titration_point(axes, r.v, r.model_ph);
    return r;
}

void titration_zoom(TitrationAxes& axes, Point press, Point release) {
    auto [v1, ph1] = titration_values(axes, press);
    auto [v2, ph2] = titration_values(axes, release);
    if (v2 < v1) std::swap(v1, v2);
    if (ph2 < ph1) std::swap(ph1, ph2);
    // A drag under 0.1 in either direction, such as a plain click, restores the default axes
    // instead of zooming.
    if (v2 - v1 < 0.1 || ph2 - ph1 < 0.1) {
        axes = TitrationAxes{};
        return;
    }
    axes.vmin = v1;
    axes.vmax = v2;
    axes.phmin = ph1;
    axes.phmax = ph2;
}

TitrationDrawing draw_titration(Canvas& canvas, OutputMode mode, bool over, int width, int height,
                                const TitrationModel& model, const TitrationStyle& style) {
    // The nothing mode draws nothing and returns empty labels.
    if (mode == OutputMode::nothing) return {};
    TitrationPainter painter(canvas, width, style);
    // With `over` set, the drawing goes onto what the canvas already shows, with no white fill and
    // no frame.
    if (!over) {
        canvas.set_brush({white, BrushStyle::solid});
        canvas.fill_rect(0, 0, width, height);
        if (mode == OutputMode::screen) {
            painter.set_pen(navy, 1, PenMode::mask);
            // The screen frame is 1000 units wide and as tall as the height converted to units.
            canvas.rectangle(0, 0, painter.px(1000), painter.px(to_units(height, width)));
        }
    }
    if (style.title_shown) {
        DrawingPass pass{canvas, mode, width, height, 0};
        Font font = canvas.font();
        font.face = "Arial";
        canvas.set_font(font);
        draw_title(pass, {0, width}, HorizontalAnchor::centre, pass.px(30), {style.title_size, style.title_bold, black},
                   style.title);
    }
    painter.axes();
    painter.pka_lines(model.constants());
    painter.turning_bars();
    return painter.curve(model);
}

}  // namespace quelvane
