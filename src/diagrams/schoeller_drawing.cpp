/*
 * Draws the Schoeller-Berkaloff diagram and answers picks on it. draw_schoeller first checks that
 * the pass can start and that the scale is valid. draw_steps then refills the slot rows from the
 * order register and draws the nine columns, placing each occupied slot's points while the ion
 * columns are drawn. After the titles, it draws one legend entry and one broken line per occupied
 * slot. All steps share one SchoellerPass, whose result collects the placed points in pixels and
 * the extreme meq/L sums; pick_schoeller_slot and draw_schoeller_highlight later read those points
 * without touching the table.
 */
#include "diagrams/schoeller_drawing.h"

#include <algorithm>
#include <cmath>

#include "diagrams/diagram_messages.h"
#include "diagrams/drawing_layer_text.h"
#include "diagrams/line_styles.h"
#include "diagrams/titles.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace {

constexpr Rgb column_title_colour = navy;
constexpr Rgb ion_axis_colour{0, 128, 128};
constexpr Rgb meq_axis_colour{128, 0, 128};
constexpr Rgb title2_colour{128, 128, 128};
// The legend: entries 30 units apart from 200 units down, at the right of 730 units.
constexpr int legend_top = 200, legend_step = 30, legend_left = 730;

// What one pass carries from step to step.
struct SchoellerPass {
    const DrawingPass& pass;
    const SchoellerSettings& settings;
    const SchoellerInputs& in;
    const OrderRegister& order;
    SchoellerScale scale;
    SchoellerAxis axis;
    // The caller's result is written in place, so whatever was placed before an exception is still
    // returned.
    SchoellerResult& result;
};

void set_font(Canvas& canvas, int height, bool bold) {
    Font font = canvas.font();
    font.height = height;
    font.bold = bold;
    canvas.set_font(font);
}

// A text of the layout: top-left corner at `at` (pixels) on the white background.
void layout_text(Canvas& canvas, Point at, Rgb colour, std::string_view text) {
    draw_text(canvas, at.x, at.y, canvas.pen().mode, false, white, colour, 0, text);
}

// The mg/L plotted on an ion column for one row: the column's quantities summed, or the empty-cell
// value when they are 0 and that option is on.
double plotted_value(const SchoellerPass& p, const SchoellerColumn& column, int row) {
    const QuantityReader& q = p.in.quantities;
    double c = q.value(column.first, row, QuantityUnit::mg_per_l);
    if (!column.second.empty()) c += q.value(column.second, row, QuantityUnit::mg_per_l);
    // Only an exact 0 sum is replaced. The empty-cell value is scaled by the first heading's
    // mg_per_meq; for example, 0.001 with 20 gives 0.02 mg/L.
    if (c == 0 && p.settings.empty_cell_value_on)
        c = to_number(p.settings.empty_cell_value) * q.mg_per_meq(column.first);
    return c;
}

void place_points(SchoellerPass& p, const SchoellerColumn& column, int ion, double low, double high) {
    const QuantityReader& q = p.in.quantities;
    for (int k = 1; k <= schoeller_slot_count; ++k) {
        SchoellerLine& line = p.result.lines[static_cast<std::size_t>(k)];
        // A free slot keeps all its points empty.
        if (line.row == 0) continue;
        const double c = plotted_value(p, column, line.row);
        // Zero, negative, NaN or infinite values get no point, which leaves a gap in the slot's
        // line; log_position needs a value above 0.
        if (!(c > 0) || !std::isfinite(c)) continue;
        const int y = log_position(c, low, high, p.axis);
        // Stored in pixels at index ion (0 for Ca to 6 for NO3); y already carries the print
        // offset through the axis.
        line.points[static_cast<std::size_t>(ion)] = Point{p.pass.px(column.x), p.pass.px(y)};
        double meq = q.value(column.first, line.row, QuantityUnit::meq_per_l);
        if (!column.second.empty()) meq += q.value(column.second, line.row, QuantityUnit::meq_per_l);
        // The extremes cover only the meq/L sums of points actually placed, so they stay at 0 and
        // 40000 when nothing is plotted.
        p.result.largest = std::max(p.result.largest, meq);
        p.result.smallest = std::min(p.result.smallest, meq);
    }
}

void draw_column(SchoellerPass& p, const SchoellerColumn& column, int ion) {
    const DrawingPass& pass = p.pass;
    Canvas& canvas = pass.canvas;
    const ColourMode mode = p.settings.colour_mode;
    const Rgb title_colour = mode_colour(column_title_colour, mode);
    set_font(canvas, pass.px(25), true);
    layout_text(canvas, pass.at(column.x + column.title_dx, 50), title_colour, column.title);
    set_font(canvas, pass.px(22), false);
    layout_text(canvas, pass.at(column.x, 80), title_colour, column.is_ion() ? "mg/L" : "meq/L");

    const Rgb axis_colour = mode_colour(column.is_ion() ? ion_axis_colour : meq_axis_colour, mode);
    canvas.set_pen({axis_colour, 1, PenStyle::solid, PenMode::mask});
    canvas.line({pass.px(column.x), pass.px(p.axis.top)}, {pass.px(column.x), pass.px(p.axis.bottom)});

    // The bounds are in mg/L: the meq/L scale times the equivalent weight. For example, Min 0.001
    // on Ca (weight 20.05) gives 0.02005.
    const double low = p.scale.min * column.equivalent_weight, high = p.scale.max * column.equivalent_weight;
    set_font(canvas, pass.px(20), false);
    for (const Graduation& g : graduations(low, high, p.axis)) {
        // Major ticks reach 10 units left of the axis and minor ones 5; both reach 5 units right.
        const int left = g.major ? 10 : 5;
        canvas.line({pass.px(column.x - left), pass.px(g.y)}, {pass.px(column.x + 5), pass.px(g.y)});
        if (g.labelled) layout_text(canvas, {pass.px(column.x + 10), pass.px(g.y - 10)}, axis_colour, number_text(g.value));
    }
    // Points are placed here, so the slot rows must already be set in result.lines before the
    // columns are drawn.
    if (column.is_ion()) place_points(p, column, ion, low, high);
}

void draw_titles(const SchoellerPass& p) {
    const DrawingPass& pass = p.pass;
    const SchoellerSettings& s = p.settings;
    if (s.show_title)
        draw_title(pass, {10, pass.px(950)}, HorizontalAnchor::right, pass.py(10), {32, s.bold, black}, s.title);
    if (s.show_title2) {
        set_font(pass.canvas, pass.px(32), true);
        const Rgb colour = mode_colour(title2_colour, s.colour_mode);
        layout_text(pass.canvas, pass.at(830, 70), colour, "Schöeller");
        layout_text(pass.canvas, pass.at(830, 100), colour, "Berkaloff");
    }
}

// The line-style table's row of a slot, read for drawing.
struct SlotStyle {
    Rgb colour;
    int style;
    int width;  // pixels, at least 1
};

SlotStyle slot_style(const DrawingPass& pass, const Grid& styles, int k) {
    // Rounded and clamped before the int cast, so that a huge typed thickness cannot overflow; the
    // colour and style columns go through strict_integer instead.
    const double thickness = std::clamp(std::nearbyint(to_number(styles.cell(3, k))), -1e6, 1e6);
    return {rgb_from_integer(strict_integer(styles.cell(0, k))), strict_integer(styles.cell(2, k)),
            std::max(1, pass.px(static_cast<int>(thickness)))};
}

void draw_slot(SchoellerPass& p, int k, const LabelSource& labels) {
    const DrawingPass& pass = p.pass;
    Canvas& canvas = pass.canvas;
    const SchoellerSettings& s = p.settings;
    const SchoellerLine& line = p.result.lines[static_cast<std::size_t>(k)];
    const SlotStyle style = slot_style(pass, s.line_styles, k);
    const Rgb colour = mode_colour(style.colour, s.colour_mode);
    const int x_width = style.width;
    // The dash step is at least 2 pixels.
    const int step = std::max(2, pass.px(s.step));
    const Pen line_pen{colour, x_width, PenStyle::solid, PenMode::mask};
    canvas.set_brush({white, BrushStyle::solid});
    canvas.set_pen(line_pen);
    const std::string text = " " + labels.text(line.row);

    // The legend entry.
    const int v = pass.py(legend_step * k + legend_top);
    const int mark_y = v + pass.px(10);
    // Styled lines move the text from 760 to 785 units to make room for a dashed sample from 740
    // to 780; plain lines draw a solid mark from 730 to 760.
    if (s.styled_lines) {
        layout_text(canvas, {pass.px(25) + pass.px(760), v}, colour, text);
        draw_styled_segment(pass, {pass.px(740), mark_y}, {pass.px(20) + pass.px(760), mark_y}, style.style, step,
                            x_width);
    } else {
        layout_text(canvas, {pass.px(760), v}, colour, text);
        canvas.line({pass.px(legend_left), mark_y}, {pass.px(760), mark_y});
    }

    // The broken line over the seven ion columns, from the first point inside the canvas. After a
    // gap the next segment is a dotted one-pixel bridge, also between styled segments.
    std::optional<Point> current;
    bool bridging = false;
    for (const auto& point : line.points) {
        // A point above y = 1 pixel counts as missing, just like an ion without a value.
        const bool inside = point && point->y >= 1;
        // Leading missing points are skipped, so the line starts at the first point inside the
        // canvas.
        if (!current && !inside) continue;
        if (inside) {
            // A ring of radius X in a solid pen of width X; the pen in use comes back.
            const Pen kept = canvas.pen();
            canvas.set_pen(line_pen);
            canvas.set_brush({white, BrushStyle::clear});
            // The ring is drawn with the full line pen even while the dotted bridge pen is set;
            // that pen is put back afterwards so the pending segment keeps its style.
            canvas.ellipse(point->x - x_width, point->y - x_width, point->x + x_width, point->y + x_width);
            canvas.set_brush({white, BrushStyle::solid});
            canvas.set_pen(kept);
        }
        if (!current) {
            canvas.move_to(point->x, point->y);
            current = point;
        } else if (!inside) {
            canvas.set_pen({colour, 1, PenStyle::dot, PenMode::mask});
            bridging = true;
        } else {
            // The segment that closes a gap is drawn straight in the dotted pen, never styled, and
            // then the full pen returns. For example, with points at Ca, Mg, none, Cl, Ca–Mg is
            // full and Mg–Cl is dotted.
            if (s.styled_lines && !bridging) {
                draw_styled_segment(pass, *current, *point, style.style, step, x_width);
            } else {
                canvas.move_to(current->x, current->y);
                canvas.line_to(point->x, point->y);
            }
            current = point;
            bridging = false;
            canvas.set_pen(line_pen);
        }
    }
}

void draw_steps(SchoellerPass& p, SchoellerSettings& s, OrderRegister& order) {
    const DrawingPass& pass = p.pass;
    // Rebuilt on every pass, so the slot rows follow the "Schoeller" column as it stands now.
    rebuild_order_register(p.in.table, "Schoeller", order);
    for (int k = 1; k <= schoeller_slot_count; ++k) {
        const int row = order.entries[static_cast<std::size_t>(k)].row;
        p.result.lines[static_cast<std::size_t>(k)].row = row;
        // Column 1 shows each slot's row, left empty for a free slot; this write is why the
        // settings are taken non-const.
        s.line_styles.set_cell(1, k, row ? std::to_string(row) : "");
    }

    for (std::size_t i = 0; i < schoeller_columns().size(); ++i)
        draw_column(p, schoeller_columns()[i], static_cast<int>(i) - 1);
    draw_titles(p);

    set_font(pass.canvas, pass.px(s.legend_size), s.bold);
    const LabelSource labels(p.in.table, s.label_choice, true);
    // Drawn after the columns, so the lines lie over the axes.
    for (int k = 1; k <= schoeller_slot_count; ++k)
        if (p.result.lines[static_cast<std::size_t>(k)].row != 0) draw_slot(p, k, labels);
    // Leaves a solid white brush after the clear one used for the rings.
    pass.canvas.set_brush({white, BrushStyle::solid});
}

}  // namespace

SchoellerResult draw_schoeller(Canvas& canvas, OutputMode mode, int width, int height, SchoellerSettings& s,
                               OrderRegister& order, const SchoellerInputs& in) {
    SchoellerResult result;
    const auto pass = begin_pass(canvas, mode, width, height, {in.font, true, true});
    // A pass that cannot start gives an empty result with no report.
    if (!pass) return result;
    const auto scale = schoeller_scale(s.scale_min, s.scale_max);
    // Refused before anything is drawn or the register is touched.
    if (!scale) {
        result.report.add(in.messages.message(diagram_message::schoeller_scale_refused));
        result.report.stopped = true;
        return result;
    }
    // The pass's const views and the mutable s and order passed to draw_steps refer to the same
    // objects.
    SchoellerPass p{*pass, s, in, order, *scale, schoeller_axis(pass->print_offset), result};
    try {
        draw_steps(p, s, order);
    } catch (const InvalidIntegerSetting& error) {
        result.report.add(error.message(in.messages));
        result.report.stopped = true;
    }
    return result;
}

int pick_schoeller_slot(const std::array<SchoellerLine, schoeller_slot_count + 1>& lines, Point at, int width) {
    const auto holds_row = [&](long k) { return k >= 1 && k <= schoeller_slot_count && lines[static_cast<std::size_t>(k)].row != 0; };
    // Right of 730 units, the pick goes by legend row. For example, y at 265 units gives round(65
    // / 30) = 2, which picks slot 2 if it holds a row.
    if (at.x >= to_pixels(legend_left, width)) {
        const long k = std::lround(std::nearbyint(double(to_units(at.y, width) - legend_top) / legend_step));
        return holds_row(k) ? static_cast<int>(k) : 0;
    }
    // Only points closer than 500000 squared pixels (about 707 pixels) can be picked; the strict <
    // keeps the lower slot on ties.
    long long best = 500000;
    int picked = 0;
    for (int k = 1; k <= schoeller_slot_count; ++k) {
        if (!holds_row(k)) continue;
        for (const auto& point : lines[static_cast<std::size_t>(k)].points) {
            if (!point) continue;
            // long long keeps the squares of large coordinates from overflowing.
            const long long dx = point->x - at.x, dy = point->y - at.y;
            if (dx * dx + dy * dy < best) best = dx * dx + dy * dy, picked = k;
        }
    }
    return picked;
}

void draw_schoeller_highlight(Canvas& canvas, const SchoellerLine& line, int slot, int width) {
    const Pen kept = canvas.pen();
    constexpr Rgb yellow{255, 255, 0};
    std::vector<Point> through;
    // Missing points are left out, so the yellow line runs straight across gaps.
    for (const auto& point : line.points)
        if (point) through.push_back(*point);
    // With the XOR pen, drawing the same marks again restores the pixels. The pen is 9 units wide
    // over the line and 20 over the legend mark, from 720 to 750 units at 30 × slot + 210.
    canvas.set_pen({yellow, to_pixels(9, width), PenStyle::solid, PenMode::xor_pen});
    canvas.polyline(through);
    canvas.set_pen({yellow, to_pixels(20, width), PenStyle::solid, PenMode::xor_pen});
    const int y = to_pixels(legend_step * slot + legend_top + 10, width);
    canvas.line({to_pixels(750, width), y}, {to_pixels(720, width), y});
    canvas.set_pen(kept);
}

std::string schoeller_pick_text(const AnalysisTable& table, int row) {
    const auto cell = [&](std::string_view heading) {
        const int column = table.column_of(heading);
        // A missing heading gives an empty part; for example, row 12 with Nom "P1" and no Balance
        // column gives "12 : P1 ".
        return column < 0 ? std::string() : std::string(table.cell(column, row));
    };
    return std::to_string(row) + " : " + cell("Nom") + " " + cell("Balance");
}

}  // namespace quelvane
