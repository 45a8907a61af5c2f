/*
 * Draws the Stiff diagram onto a drawing pass. draw_stiff checks the scale and spacing settings,
 * rebuilds the selected slots from the order register and asks stiff_layout for the page geometry.
 * It then draws, frame by frame, the graduated frame and every polygon that belongs to it. A
 * StiffPass bundles the pass, settings, inputs, layout, scale and colour mode, so the helpers
 * share one read-only view while its result field collects the largest value drawn. When graph
 * paper is shown, only the graph paper is drawn and the Stiff checks are skipped.
 */
#include "diagrams/stiff_drawing.h"

#include <algorithm>
#include <cmath>

#include "diagrams/diagram_messages.h"
#include "diagrams/drawing_layer_text.h"
#include "diagrams/graph_paper.h"
#include "diagrams/stiff_layout.h"
#include "diagrams/titles.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace {

constexpr Rgb title2_colour{128, 128, 128};
// More graduations than this would be closer than a pixel on any drawing.
constexpr double most_steps = 1000;

// Only the two monochrome modes change the drawing colours; "couleur groupe" draws in full colour,
// and draw_polygon swaps the fill per sample instead.
ColourMode colour_mode_of(StiffColourMode mode) {
    switch (mode) {
    case StiffColourMode::noir_et_blanc: return ColourMode::noir_et_blanc;
    case StiffColourMode::gris: return ColourMode::gris;
    case StiffColourMode::couleur:
    case StiffColourMode::couleur_groupe: break;
    }
    return ColourMode::couleur;
}

// Built once per draw_stiff call and holding references only, so it must not outlive the pass,
// settings, inputs, layout and result it was built from.
struct StiffPass {
    const DrawingPass& pass;
    const StiffSettings& settings;
    const StiffInputs& in;
    const StiffLayout& layout;
    double max, step;
    ColourMode mode;
    StiffResult& result;

    // Swatch numbers run from 1 to 4 as in the settings (border, fill, frames and ion names,
    // labels); the index is shifted to start from 0.
    Rgb colour(int swatch) const { return mode_colour(settings.colours[static_cast<std::size_t>(swatch - 1)], mode); }
    int px(int units) const { return pass.px(units); }
    // Horizontal length of value v on this frame: Max fills half the frame width, so values up to
    // Max stay inside the frame.
    int sc(double v, const StiffFrame& frame) const { return scale_length(v, frame.width, max); }
    // A transparent text of the layout anchored at a point in diagram units.
    void text(Point at, HorizontalAnchor h, VerticalAnchor v, Rgb text_colour, std::string_view s) const {
        draw_anchored_text(pass.canvas, {px(at.x), px(at.x)}, px(at.y), h, v, true, white, text_colour, s);
    }
    void font(int size, bool bold) const {
        Font f = pass.canvas.font();
        f.height = px(size);
        f.bold = bold;
        pass.canvas.set_font(f);
    }
    // The current font's height in diagram units.
    int font_units() const { return pass.units(pass.canvas.font().height); }
};

void draw_titles(const StiffPass& p) {
    const StiffSettings& s = p.settings;
    const StiffLayout& l = p.layout;
    // Polygons-only output leaves out every title as well as the frames, names and labels.
    if (s.polygons_only) return;
    if (s.show_title)
        draw_title(p.pass, {10, p.px(950)}, s.title_alignment, p.px(l.top - l.title_offset),
                   {s.title_size, s.title_bold, black}, s.title);
    if (s.show_title2) {
        p.font(32, true);
        p.text({30, l.top}, HorizontalAnchor::left, VerticalAnchor::bottom, mode_colour(title2_colour, p.mode), "Stiff");
    }
}

// One frame: four "Meq/L" captions, an optional white band, the top and bottom rules, and
// graduation lines with their values written above and below.
void draw_frame(const StiffPass& p, const StiffFrame& frame) {
    const StiffSettings& s = p.settings;
    const StiffLayout& l = p.layout;
    if (s.polygons_only) return;
    Canvas& canvas = p.pass.canvas;
    const int c = frame.left, e = frame.width, o = frame.centre();
    const Rgb colour = p.colour(3);
    p.font(s.ion_name_size, false);
    using H = HorizontalAnchor;
    using V = VerticalAnchor;
    p.text({c - 15, l.top - 1}, H::right, V::bottom, colour, "Meq/L");
    p.text({c - 15, l.bottom + 1}, H::right, V::top, colour, "Meq/L");
    p.text({c + e + 15, l.top - 1}, H::left, V::bottom, colour, "Meq/L");
    p.text({c + e + 15, l.bottom + 1}, H::left, V::top, colour, "Meq/L");
    // The white band spans centre ± sc(Max), which is the whole frame width.
    if (!s.transparent) {
        canvas.set_brush({white, BrushStyle::solid});
        const int half = p.sc(p.max, frame);
        canvas.fill_rect(p.px(o - half), p.px(l.top), p.px(o + half), p.px(l.bottom));
    }
    // The pass's pen mode is kept, so frame lines combine with what is already drawn the same way
    // as the rest of the pass.
    const PenMode pen_mode = canvas.pen().mode;
    canvas.set_pen({colour, 1, PenStyle::solid, pen_mode});
    canvas.line({p.px(c), p.px(l.top)}, {p.px(c + e), p.px(l.top)});
    canvas.line({p.px(c), p.px(l.bottom)}, {p.px(c + e), p.px(l.bottom)});
    // v = i × step rather than a running sum, so that Max itself is reached whatever the step.
    for (int i = 0; i * p.step <= p.max * (1 + 1e-12); ++i) {
        const double v = i * p.step;
        // The axis at 0 is two units wide; the other graduations are one pixel wide.
        canvas.set_pen({colour, i == 0 ? p.px(2) : 1, PenStyle::solid, pen_mode});
        const std::string value = number_text(v);
        for (const int side : {1, -1}) {
            const int x = o + side * p.sc(v, frame);
            canvas.line({p.px(x), p.px(l.top)}, {p.px(x), p.px(l.bottom)});
            p.text({x, l.top - 1}, H::centre, V::bottom, colour, value);
            p.text({x, l.bottom + 1}, H::centre, V::top, colour, value);
            if (i == 0) break;  // one axis line at 0
        }
    }
}

// Writes the six ion names on the polygon's three rows, cations right-aligned to the left of the
// frame and anions left-aligned to the right. Each name's bottom sits at y0 + font height + row ×
// G, level with its vertex row.
void draw_ion_names(const StiffPass& p, const StiffFrame& frame, int y0) {
    const int c = frame.left, e = frame.width, g = p.layout.row_spacing;
    p.font(p.settings.ion_name_size, false);
    const int s = p.font_units();
    const Rgb colour = p.colour(3);
    using H = HorizontalAnchor;
    const auto name = [&](int x, int row, H anchor, std::string_view text) {
        p.text({x, y0 + s + row * g}, anchor, VerticalAnchor::bottom, colour, text);
    };
    name(c - 6, 1, H::right, "Na+K");
    name(c + e + 6, 1, H::left, "Cl");
    name(c - 6, 2, H::right, "Ca");
    name(c + e + 6, 2, H::left, "HCO3+CO3");
    name(c - 6, 3, H::right, "Mg");
    name(c + e + 6, 3, H::left, "SO4+NO3");
}

// The polygon of the i-th sample drawn (from 0), with its ion names, label or legend entry.
void draw_polygon(const StiffPass& p, int i, int row, const LabelSource& labels) {
    const StiffSettings& s = p.settings;
    const StiffLayout& l = p.layout;
    Canvas& canvas = p.pass.canvas;
    // The column and the 1-based position k in it choose the frame and the polygon's top; compact
    // layouts give every polygon the same top.
    const int column = l.columns.column_of(i), k = l.columns.number_in_column(i);
    const StiffFrame& frame = l.frame_of(column);
    const int c = frame.left, g = l.row_spacing;
    const int y0 = l.polygon_top(k);
    // Superposed polygons share their ion names: they are written once.
    if (!s.polygons_only && (!l.compact || i == 0)) draw_ion_names(p, frame, y0);

    p.font(s.label_size, true);
    const std::string label = labels.text(row);
    const Rgb label_colour = p.colour(4);
    // Stacked polygons get their label left of the frame on the middle row; compact ones get it in
    // the legend instead.
    if (!s.polygons_only && !l.compact)
        p.text({c - 30, y0 + p.font_units() + 2 * g}, HorizontalAnchor::right, VerticalAnchor::bottom, label_colour,
               label);

    const StiffValues v = stiff_values(p.in.quantities, row);
    // Every polygon drawn can raise the result's largest value, which "Zoom tout" later rounds up.
    p.result.largest = std::max(p.result.largest, v.largest());

    // Without a "Groupe" column, the group text passed to the fill lookup is empty.
    const int group_column = p.in.table.column_of("Groupe");
    const Rgb sample_fill = group_fill(p.in.colours, group_column < 0 ? std::string() : p.in.table.cell(group_column, row));
    Brush brush{p.colour(2), BrushStyle::solid};
    if (s.colour_mode == StiffColourMode::couleur_groupe) brush.colour = sample_fill;
    // In transparent output the border is combined by mask instead of copied.
    Pen pen{p.colour(1), p.px(2), PenStyle::solid, s.transparent ? PenMode::mask : PenMode::copy};
    // Compact polygons are outlines only: a clear brush and a pen in the sample's group colour, so
    // superposed samples stay apart.
    if (l.compact) {
        pen.width = p.px(s.compact_line_width);
        pen.colour = mode_colour(sample_fill, p.mode);
        brush = {pen.colour, BrushStyle::clear};
        if (!s.polygons_only) {
            // Each column of samples has its column of legend entries; the name spacing is
            // already in diagram units.
            const int entries = l.columns.first;
            // Legend rows stack up above the band. With 36 units between names and 12 entries, k =
            // 1 sits 468 units above top and k = 12 sits 72 units above.
            const int y = l.top - s.compact_name_spacing * (entries - k + 2);
            // With one column of entries the legend starts at c + 170; with two, it starts at c +
            // 70, and the second column sits half a frame width further right.
            const int x = l.columns.columns == 1 ? c - 30 + 200 : c - 30 + 100 + (column - 1) * frame.width / 2;
            canvas.set_pen(pen);
            canvas.line({p.px(x), p.px(y - 10)}, {p.px(x + 60), p.px(y - 10)});
            p.text({x + 60, y}, HorizontalAnchor::left, VerticalAnchor::bottom, label_colour, " " + label);
        }
    }
    canvas.set_pen(pen);
    canvas.set_brush(brush);
    const int r = p.px(frame.centre());
    const auto sc = [&](double value) { return p.px(p.sc(value, frame)); };
    // The hexagon goes down the cation side (Na+K, Ca, Mg rows) and back up the anion side. SO4
    // and NO3 are scaled separately and added, so each is rounded on its own.
    const Point vertices[] = {
        {r - sc(v.na_k), p.px(y0 + g)},
        {r - sc(v.ca), p.px(y0 + 2 * g)},
        {r - sc(v.mg), p.px(y0 + 3 * g)},
        {r + sc(v.so4) + sc(v.no3), p.px(y0 + 3 * g)},
        {r + sc(v.hco3_co3), p.px(y0 + 2 * g)},
        {r + sc(v.cl), p.px(y0 + g)},
    };
    canvas.polygon(vertices);
}

// The scale: Max and step positive and not so far apart that the graduations would never end.
bool read_scale(const StiffSettings& s, double& max, double& step) {
    max = to_number(s.scale_max);
    step = to_number(s.scale_step);
    // The ratio test bounds draw_frame's graduation loop to at most 1001 steps; isfinite also
    // rejects NaN and infinite values.
    return std::isfinite(max) && std::isfinite(step) && max > 0 && step > 0 && max / step <= most_steps;
}

}  // namespace

// SO4 and NO3 are summed because the polygon's lower-right vertex reaches their sum.
double StiffValues::largest() const { return std::max({na_k, ca, mg, cl, hco3_co3, so4 + no3}); }

// Every value is read in meq/L for the given table row; Na with K and HCO3 with CO3 are summed
// because each pair shares a vertex.
StiffValues stiff_values(const QuantityReader& q, int row) {
    const auto meq = [&](std::string_view heading) { return q.value(heading, row, QuantityUnit::meq_per_l); };
    return {meq("Na") + meq("K"), meq("Ca"), meq("Mg"), meq("Cl"), meq("HCO3") + meq("CO3"), meq("SO4"), meq("NO3")};
}

StiffResult draw_stiff(Canvas& canvas, OutputMode mode, int width, int height, const StiffSettings& s,
                       OrderRegister& order, const StiffInputs& in) {
    StiffResult result;
    const auto pass = begin_pass(canvas, mode, width, height, {in.font, !s.transparent && !s.polygons_only, false});
    // If the pass cannot begin, the empty result returns with nothing reported.
    if (!pass) return result;
    // Adds the numbered message, marks the report stopped and returns a copy of the result so far.
    const auto refuse = [&](int message) {
        result.report.add(in.messages.message(message));
        result.report.stopped = true;
        return result;
    };
    // Graph paper replaces the whole diagram: its own spacing check is the only one made, and the
    // scale is never read.
    if (s.graph_paper_shown) {
        if (!draw_graph_paper(*pass, s)) return refuse(diagram_message::graph_paper_spacing_refused);
        return result;
    }
    double max = 0, step = 0;
    if (!read_scale(s, max, step)) return refuse(diagram_message::stiff_scale_refused);
    // stiff_layout divides by this spacing, so it must be positive before the layout is built.
    if (s.polygon_spacing <= 0) return refuse(diagram_message::stiff_spacing_refused);

    // Rebuilt first so the slots follow the current "Stiff" column. An empty selection in a
    // non-empty table is reported, but titles and frames are still drawn.
    rebuild_order_register(in.table, "Stiff", order);
    const std::vector<int> slots = occupied_slots(order);
    if (slots.empty() && in.table.analysis_count() > 0)
        result.report.add(in.messages.message(diagram_message::stiff_no_selection));

    const int n = static_cast<int>(slots.size());
    const StiffLayout layout = stiff_layout(s, page_length(s.page_format, width, height), n, s.polygon_spacing);
    const StiffPass p{*pass, s, in, layout, max, step, colour_mode_of(s.colour_mode), result};
    draw_titles(p);
    const LabelSource labels(in.table, s.label_choice, true);
    // Each frame is drawn before its polygons. A compact layout has one frame carrying every
    // polygon; otherwise each polygon goes to its column's frame.
    for (int column = 1; column <= layout.frame_count; ++column) {
        draw_frame(p, layout.frames[column - 1]);
        for (int i = 0; i < n; ++i)
            if (layout.compact || layout.columns.column_of(i) == column)
                draw_polygon(p, i, order.entries[static_cast<std::size_t>(slots[static_cast<std::size_t>(i)])].row,
                             labels);
    }
    return result;
}

}  // namespace quelvane
