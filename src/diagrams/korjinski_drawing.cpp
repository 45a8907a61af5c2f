/*
 * Draws the Korjinski diagram: mineral stability fields over a grid of X and Y ratio values, axes
 * with ticks, mineral names, silica lines, and sample symbols with labels. It also converts
 * between frame units and axis values and formats the line through two picked points.
 * draw_korjinski starts a pass and builds a Pass holding the two axes, the mineral records and the
 * Z value. draw_steps then runs in a fixed order: titles, resolution and step checks (which stop
 * the pass on refusal), fields, axes, names, silica lines and samples. The sample step writes its
 * ratio extremes back into the settings' axis grid.
 */
#include "diagrams/korjinski_drawing.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "diagrams/diagram_messages.h"
#include "diagrams/drawing_layer_text.h"
#include "diagrams/symbols.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace {

constexpr int max_resolution = 400;
// More ticks than this along an axis would be solid ink and a pass of seconds.
constexpr double max_ticks = 2000;
constexpr double missing_ratio = -9999;
constexpr double default_ph = 7.01;
constexpr int tick_length = 10;
constexpr Rgb silver{192, 192, 192};
constexpr Rgb red{255, 0, 0};
// The Z extremes are written only when they differ from this value.
constexpr double unwritten_z = -1955;

// Per-pass state shared by every drawing step. Its axes are copies, so step changes made in
// check_steps never reach the settings.
struct Pass {
    const DrawingPass& pass;
    KorjinskiSettings& s;
    const KorjinskiInputs& in;
    KorjinskiAxis x, y;
    std::vector<MineralRecord> records;
    double z = 0;

    Canvas& canvas() const { return pass.canvas; }
    // X runs rightward from the frame's left edge. Y is subtracted from the frame bottom because
    // pixel y grows downward.
    int px(double value) const { return pass.px(korjinski_frame_left + x.offset(value)); }
    int py(double value) const { return pass.py(korjinski_frame_bottom - y.offset(value)); }
    Rgb colour(Rgb c) const { return mode_colour(c, s.colour_mode); }
    Rgb field_colour(std::size_t record) const {
        // A record's row is a 1-based grid row; rows past the colour list get white, and row 0
        // wraps to a huge index and also falls to white.
        const auto k = static_cast<std::size_t>(records[record].row - 1);
        return colour(k < s.field_colours.size() ? s.field_colours[k] : white);
    }
    std::optional<std::size_t> stable_at(double vx, double vy) const {
        // Every lookup in a pass uses the same temperature and the Z value fixed when the Pass was
        // built.
        return stable_mineral(records, s.temperature, ratios_at(s.x_ratio, s.y_ratio, s.z_ratio, vx, vy, z));
    }
    void font(int units, Rgb ink) const {
        Font f = canvas().font();
        // Sizes are given in units and converted to pixels; bold and escapement are cleared on
        // each call.
        f.height = pass.px(units);
        f.bold = false;
        f.escapement = 0;
        f.colour = ink;
        canvas().set_font(f);
    }
};

void draw_titles(const Pass& p) {
    const KorjinskiSettings& s = p.s;
    const DrawingPass& d = p.pass;
    const Rgb ink = p.colour(black);
    p.font(30, ink);
    const auto put = [&](AnchorSpan span, int top, HorizontalAnchor anchor, const std::string& text) {
        draw_anchored_text(p.canvas(), span, d.py(top), anchor, VerticalAnchor::top, true, white, ink, text);
    };
    put({0, d.width}, 940, HorizontalAnchor::centre, s.x_title);
    put({d.px(40), d.px(40)}, 50, HorizontalAnchor::left, s.y_title);
    // The temperature is clamped to 0..5 before it is used as an index.
    const std::string temperature(korjinski_temperatures[static_cast<std::size_t>(std::clamp(s.temperature, 0, 5))]);
    put({d.px(950), d.px(950)}, 50, HorizontalAnchor::right, s.title + " " + temperature);
    put({d.px(950), d.px(950)}, 960, HorizontalAnchor::right, s.subtitle());
}

// A zero step is the whole range; a step that gives too many ticks is refused.
bool check_steps(Pass& p, PassReport& report) {
    const MessageCatalogue& m = p.in.messages;
    for (auto [axis, name] : {std::pair{&p.x, "X"}, std::pair{&p.y, "Y"}}) {
        // A zero step becomes the whole range, giving ticks at only mini and maxi.
        if (axis->step == 0) axis->step = axis->range();
        // A range of 10 with a step of 0.001 gives 10000 ticks, more than 2000, so it is refused.
        // fabs also covers negative steps and reversed ranges.
        if (std::fabs(axis->range() / axis->step) > max_ticks) {
            report.add(m.message(diagram_message::axis_step_before_name) + " " + name + " " +
                       m.message(diagram_message::axis_step_before_value) + "  " + number_text(axis->step) + "\n\n" +
                       m.message(diagram_message::axis_step_last_line));
            // The first refused axis ends the check, so Y is not checked once X is refused.
            return false;
        }
    }
    return true;
}

void draw_fields(const Pass& p, int n) {
    Canvas& canvas = p.canvas();
    const DrawingPass& d = p.pass;
    // Half a cell in pixels plus one, so that neighbouring squares overlap by a pixel instead of
    // leaving seams.
    const int half = d.px(static_cast<int>(std::lround(static_cast<double>(korjinski_frame_size) / n)) / 2) + 1;
    const int left = d.px(korjinski_frame_left), right = d.px(korjinski_frame_left + korjinski_frame_size);
    const int top = d.py(korjinski_frame_bottom - korjinski_frame_size), bottom = d.py(korjinski_frame_bottom);
    // n + 1 points per axis, both ends included. Each square is centred on a point and clipped to
    // the frame at the rectangle call.
    for (int i = 0; i <= n; ++i) {
        const double vx = p.x.mini + i * p.x.range() / n;
        for (int j = 0; j <= n; ++j) {
            const double vy = p.y.mini + j * p.y.range() / n;
            const auto stable = p.stable_at(vx, vy);
            const Rgb fill = stable ? p.field_colour(*stable) : white;
            canvas.set_pen({fill, 1, PenStyle::solid, PenMode::copy});
            canvas.set_brush({fill, BrushStyle::solid});
            const int cx = p.px(vx), cy = p.py(vy);
            canvas.rectangle(std::max(cx - half, left), std::max(cy - half, top), std::min(cx + half, right),
                             std::min(cy + half, bottom));
        }
    }
    // Leaves a solid white brush for the steps that follow.
    canvas.set_brush({white, BrushStyle::solid});
}

void draw_axes(const Pass& p) {
    Canvas& canvas = p.canvas();
    const DrawingPass& d = p.pass;
    const auto line = [&](Rgb colour, Point from, Point to) {
        canvas.set_pen({p.colour(colour), 1, PenStyle::solid, PenMode::copy});
        canvas.line(from, to);
    };
    const Rgb ink = p.colour(navy);
    p.font(22, ink);
    const int x0 = korjinski_frame_left, y0 = korjinski_frame_bottom, size = korjinski_frame_size;
    line(silver, d.at(x0, y0), d.at(x0 + size, y0));
    line(silver, d.at(x0, y0), d.at(x0, y0 - size));
    // The tick count is rounded: mini 0, maxi 10 and step 2 give 5, so six ticks from 0 to 10.
    const long x_ticks = std::lround(p.x.range() / p.x.step);
    for (long k = 0; k <= x_ticks; ++k) {
        const double value = p.x.mini + static_cast<double>(k) * p.x.step;
        const int at = p.px(value);
        line(red, {at, d.py(y0)}, {at, d.py(y0 + tick_length)});
        draw_anchored_text(canvas, {at, at}, d.py(y0 + tick_length), HorizontalAnchor::centre, VerticalAnchor::top, true,
                           white, ink, number_text(value));
        line(silver, {at, d.py(y0)}, {at, d.py(y0 - size)});
    }
    const long y_ticks = std::lround(p.y.range() / p.y.step);
    for (long k = 0; k <= y_ticks; ++k) {
        const double value = p.y.mini + static_cast<double>(k) * p.y.step;
        const int at = p.py(value);
        line(red, {d.px(x0), at}, {d.px(x0 - tick_length), at});
        // Y values are right-aligned 15 units left of the frame, with their bottom edge px(10)
        // below the tick.
        draw_anchored_text(canvas, {d.px(x0 - 15), d.px(x0 - 15)}, at + d.px(10), HorizontalAnchor::right,
                           VerticalAnchor::bottom, true, white, ink, number_text(value));
        line(silver, {d.px(x0), at}, {d.px(x0 + size), at});
    }
}

bool inside(const KorjinskiAxis& axis, double value) {
    // Uses min and max so that an axis with mini above maxi still works.
    return value >= std::min(axis.mini, axis.maxi) && value <= std::max(axis.mini, axis.maxi);
}

void draw_mineral_names(const Pass& p) {
    const Grid& minerals = p.s.minerals;
    p.font(p.s.text_size, black);
    // Row 0 is skipped. Rows with an empty X or Y, a point outside either axis, or no stable
    // mineral are also skipped. Names are drawn on an opaque box in the field colour of the stable
    // mineral.
    for (int r = 1; r < minerals.row_count(); ++r) {
        const std::string_view x_cell = trim(minerals.cell(mineral_x_column, r));
        const std::string_view y_cell = trim(minerals.cell(mineral_y_column, r));
        if (x_cell.empty() || y_cell.empty()) continue;
        const double vx = to_number(x_cell), vy = to_number(y_cell);
        if (!inside(p.x, vx) || !inside(p.y, vy)) continue;
        const auto stable = p.stable_at(vx, vy);
        if (!stable) continue;
        draw_text(p.canvas(), p.px(vx), p.py(vy), PenMode::copy, false, p.field_colour(*stable), p.colour(black), 0,
                  minerals.cell(mineral_name_column, r));
    }
}

void draw_silica_lines(const Pass& p) {
    // Drawn only when X is the H4SiO4 ratio.
    if (p.s.x_ratio != KorjinskiRatio::h4sio4) return;
    Canvas& canvas = p.canvas();
    const Rgb ink = p.colour(p.s.label_colour);
    const int top = p.pass.py(korjinski_frame_bottom - korjinski_frame_size) + p.pass.px(2);
    const auto t = static_cast<std::size_t>(std::clamp(p.s.temperature, 0, 5));
    for (const MineralRecord& m : p.records) {
        // Skips records that are not taken or have no log K at this temperature.
        if (!m.taken || !m.log_k[t]) continue;
        std::string upper(p.s.minerals.cell(mineral_name_column, m.row));
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Matched in upper case. The quartz name is placed 50 units left of its line and the
        // amorphous silica name 5 units right of its line.
        const bool quartz = upper.find("QUARTZ") != std::string::npos;
        if (!quartz && upper.find("SILICE AMORPHE") == std::string::npos) continue;
        const double at = *m.log_k[t];
        const int x = p.px(at);
        p.font(p.s.label_size, ink);
        draw_text(canvas, quartz ? x - p.pass.px(50) : x + p.pass.px(5), top, PenMode::copy, true, white, ink, 0,
                  p.s.minerals.cell(mineral_name_column, m.row));
        canvas.set_pen({ink, 1, PenStyle::dash, PenMode::copy});
        // A dashed vertical line at log K across the whole Y range.
        canvas.line({x, p.py(p.y.maxi)}, {x, p.py(p.y.mini)});
    }
}

bool in_group_table(const Grid& group_table, std::string_view group) {
    // A table without the number heading holds no group.
    const int column = group_table.find_column(group_table_number_heading);
    if (column < 0) return false;
    for (int r = 1; r < group_table.row_count(); ++r)
        if (trim(group_table.cell(column, r)) == group) return true;
    return false;
}

struct Extremes {
    // Sentinels of ±100000, so the first sample replaces them.
    std::array<double, 3> low{100000, 100000, 100000}, high{-100000, -100000, -100000};
};

void draw_samples(const Pass& p, KorjinskiPassResult& result) {
    const AnalysisTable& table = p.in.table;
    const int flag = table.column_of("Korjinski");
    const int group_column = table.column_of("Groupe");
    // Without a "Korjinski" column nothing is drawn and the axis grid is left untouched.
    if (flag < 0) return;
    Canvas& canvas = p.canvas();
    const LabelSource labels(table, p.s.label_choice);
    LabelStyle style;
    style.height = p.pass.px(p.s.label_size);
    style.colour = p.colour(p.s.label_colour);
    Extremes extremes;
    bool any = false;
    const std::array<KorjinskiRatio, 3> axes = {p.s.x_ratio, p.s.y_ratio, p.s.z_ratio};
    for (int row = 1; row <= table.analysis_count(); ++row) {
        // Every flagged row counts in samples and extremes, even if it is later not drawn.
        if (trim(table.cell(flag, row)).empty()) continue;
        ++result.samples;
        const RatioValues ratios = sample_ratios(table, p.in.quantities, row);
        any = true;
        for (std::size_t a = 0; a < 3; ++a) {
            const double v = ratios[static_cast<std::size_t>(axes[a])];
            extremes.low[a] = std::min(extremes.low[a], v);
            extremes.high[a] = std::max(extremes.high[a], v);
        }
        const std::string group(group_column >= 0 ? trim(table.cell(group_column, row)) : std::string_view());
        // With no group column every group is empty, so such samples count in the extremes but are
        // never drawn.
        if (group.empty()) continue;
        if (!in_group_table(p.in.group_table, group)) {
            // The unknown group is reported as the catalogue message, then the group, then ">".
            result.report.add(p.in.messages.message(diagram_message::korjinski_unknown_group) + group + ">");
            continue;
        }
        const int style_row = style_row_of_group(p.in.style_grid, group);
        // The style row must be 1 or more and its group shown.
        if (style_row < 1 || !group_shown(p.in.style_grid, style_row)) continue;
        SampleSymbol symbol = symbol_of_style_row(p.in.style_grid, style_row, p.pass.width, p.s.colour_mode,
                                                  p.in.colours, group_number(group));
        symbol.cross = false;
        const Point centre{p.px(ratios[static_cast<std::size_t>(axes[0])]), p.py(ratios[static_cast<std::size_t>(axes[1])])};
        draw_sample_symbol(canvas, centre, symbol);
        // The label starts 2 pixels past the symbol's right edge, at the centre's height.
        draw_label(canvas, {centre.x + symbol.radius + 2, centre.y}, style, labels.text(row));
        ++result.drawn;
    }
    if (!any) return;
    Grid& grid = p.s.axis_grid;
    for (int a = 0; a < 3; ++a) {
        const auto i = static_cast<std::size_t>(a);
        // The Z extremes are skipped when either equals the unwritten value; X and Y are always
        // written.
        if (a == 2 && (extremes.low[i] == unwritten_z || extremes.high[i] == unwritten_z)) continue;
        // Rows 1..3 of the axis grid receive X, Y and Z in turn.
        grid.set_cell(axis_low_column, a + 1, fixed_text(7, 3, extremes.low[i]));
        grid.set_cell(axis_high_column, a + 1, fixed_text(7, 3, extremes.high[i]));
    }
}

int resolution_of(const std::string& text) {
    const std::string_view digits = trim(text);
    // Only 1 to 6 digits are accepted, which keeps stoi within int range; anything else gives 0,
    // which draw_steps then refuses as below 1.
    if (digits.empty() || digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(std::string(digits));
}

void draw_steps(Pass& p, KorjinskiPassResult& result) {
    draw_titles(p);
    const int n = resolution_of(p.s.resolution);
    // Resolution must lie in 1..400, or the pass stops after the titles.
    if (n < 1 || n > max_resolution) {
        result.report.add(p.in.messages.message(diagram_message::korjinski_resolution_refused) + " " + p.s.resolution);
        result.report.stopped = true;
        return;
    }
    if (!check_steps(p, result.report)) {
        result.report.stopped = true;
        return;
    }
    draw_fields(p, n);
    draw_axes(p);
    draw_mineral_names(p);
    draw_silica_lines(p);
    draw_samples(p, result);
}

}  // namespace

int KorjinskiAxis::offset(double value) const {
    // mini 2, maxi 6 and value 5 give 0.75 of the frame size. The clamp keeps the int conversion
    // bounded.
    const double units = (value - mini) / range() * korjinski_frame_size;
    // Far outside the frame a point is still drawn off it, never wrapped round by the conversion.
    return static_cast<int>(std::lround(std::clamp(units, -1e6, 1e6)));
}

// The inverse of offset, without rounding.
double KorjinskiAxis::value_at(int units) const { return mini + static_cast<double>(units) / korjinski_frame_size * range(); }

KorjinskiAxis korjinski_axis(const Grid& axis_grid, int row) {
    KorjinskiAxis axis;
    axis.mini = to_number(axis_grid.cell(axis_min_column, row));
    axis.maxi = to_number(axis_grid.cell(axis_max_column, row));
    axis.step = to_number(axis_grid.cell(axis_step_column, row));
    return axis;
}

DataPoint korjinski_point_at(const KorjinskiSettings& settings, Point units) {
    // Y is counted up from the frame bottom because units grow downward.
    return {korjinski_axis(settings.axis_grid, 1).value_at(units.x - korjinski_frame_left),
            korjinski_axis(settings.axis_grid, 2).value_at(korjinski_frame_bottom - units.y)};
}

std::optional<int> stable_mineral_row(const KorjinskiSettings& s, DataPoint at) {
    // Mineral records are rebuilt from the settings on each call.
    const auto records = mineral_records(s.minerals);
    const auto stable = stable_mineral(records, s.temperature,
                                       ratios_at(s.x_ratio, s.y_ratio, s.z_ratio, at.x, at.y, to_number(s.z_value)));
    if (!stable) return std::nullopt;
    // Returns the record's grid row, not its index among the records.
    return records[*stable].row;
}

RatioValues sample_ratios(const AnalysisTable& table, const QuantityReader& quantities, int row) {
    const int ph_column = table.column_of("pH");
    // pH comes from the first field of the cell; a missing column or a non-numeric value gives
    // 7.01.
    const std::string ph_text(ph_column >= 0 ? trim(field(table.cell(ph_column, row), 1)) : std::string_view());
    const double ph = ph_column >= 0 && is_number(ph_text) ? to_number(ph_text) : default_ph;
    // mmol/L times 0.001 gives mol/L.
    const auto molar = [&](std::string_view species) { return quantities.value(species, row, QuantityUnit::mmol_per_l) * 0.001; };
    RatioValues ratios;
    const double silica = molar("SiO2");
    // SiO2 at 1 mmol/L gives 0.001 mol/L, whose log is -3.
    ratios[0] = silica > 0 ? std::log10(silica) : missing_ratio;
    // A logarithm needs a positive concentration; a negative one is as missing as an empty one.
    const auto over_h = [&](std::string_view species, double charge) {
        const double m = molar(species);
        // log m + charge × pH: Na at 10 mmol/L and pH 7 gives -2 + 7 = 5. A pH of 0 also counts as
        // missing.
        return m > 0 && ph != 0 ? std::log10(m) + charge * ph : missing_ratio;
    };
    ratios[1] = over_h("Na", 1);
    ratios[2] = over_h("K", 1);
    ratios[3] = over_h("Ca", 2);
    ratios[4] = over_h("Mg", 2);
    return ratios;
}

std::string line_through(DataPoint a, DataPoint b) {
    const auto text = [](double v) { return std::string(trim(fixed_text(5, 2, v))); };
    // Nearly vertical pairs are tested first, so a pair within 0.03 on both axes gives "X=".
    if (std::fabs(b.x - a.x) < 0.03) return "X=" + text(a.x);
    if (std::fabs(b.y - a.y) < 0.03) return "Y=" + text(a.y);
    const double slope = (b.y - a.y) / (b.x - a.x);
    // Two-point form: a = (0, 1) and b = (2, 5) give slope 2 and intercept (2 − 0) / 2 = 1. An
    // intercept of 0 takes the ".X -" branch.
    const double intercept = (b.x * a.y - a.x * b.y) / (b.x - a.x);
    return "Y=" + text(slope) + (intercept > 0 ? ".X +" + text(intercept) : ".X -" + text(std::fabs(intercept)));
}

std::string first_point_text(DataPoint first, const MessageCatalogue& messages) {
    const auto text = [](double v) { return std::string(trim(fixed_text(5, 2, v))); };
    // Writes the opening parenthesis and both coordinates; the catalogue message completes the
    // text.
    return "(" + text(first.x) + "," + text(first.y) + messages.message(diagram_message::korjinski_point_invitation);
}

KorjinskiPassResult draw_korjinski(Canvas& canvas, OutputMode mode, int width, int height, KorjinskiSettings& s,
                                   const KorjinskiInputs& inputs) {
    KorjinskiPassResult result;
    PassStart start;
    start.font = inputs.font;
    const auto pass = begin_pass(canvas, mode, width, height, start);
    // When begin_pass gives nothing, the result is returned empty.
    if (!pass) return result;
    // A navy pen in mask mode is set before any step runs.
    canvas.set_pen({mode_colour(navy, s.colour_mode), 1, PenStyle::solid, PenMode::mask});
    Pass p{*pass, s, inputs, korjinski_axis(s.axis_grid, 1), korjinski_axis(s.axis_grid, 2), mineral_records(s.minerals),
           to_number(s.z_value)};
    try {
        draw_steps(p, result);
    } catch (const InvalidIntegerSetting& error) {
        result.report.add(error.message(inputs.messages));
        result.report.stopped = true;
    }
    return result;
}

}  // namespace quelvane
