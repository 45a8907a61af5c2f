/*
 * Runs one Riverside/Wilcox pass: draw_riverside begins the pass, builds the variant's scale and a
 * Context, then draw_steps draws titles, axis titles, axes, either the Wilcox curves or the class
 * lines, the samples and the legend, each layer over the ones before. SampleDrawer walks the
 * analysis table, reports samples it cannot place into the pass result and, when asked, refills
 * the settings' point list in diagram units. nearest_riverside_sample and marked_riverside_rows
 * read that list, so they follow the last pass that recorded points.
 */
#include "diagrams/riverside_drawing.h"

#include <algorithm>

#include "diagrams/diagram_messages.h"
#include "diagrams/drawing_layer_text.h"
#include "diagrams/legend.h"
#include "diagrams/riverside_pass.h"
#include "diagrams/symbols.h"
#include "diagrams/titles.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace {

using riverside_pass::Context;
namespace msg = diagram_message;

constexpr Rgb silver{192, 192, 192};
// Beyond this many samples left out, the report gives only their count.
constexpr int skipped_samples_named = 10;
// Squared distance in diagram units within which a right click picks a sample.
constexpr long long pick_limit = 500000;
// A Wilcox conductivity beyond the scale is drawn here, just right of the frame.
constexpr double wilcox_conductivity_cap = 3700;

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so "µS" counts 2, not 3.
int character_count(std::string_view text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char ch) { return (ch & 0xC0) != 0x80; }));
}

void draw_titles(const Context& c) {
    const RiversideSettings& s = c.settings;
    const DrawingPass& p = c.pass;
    if (s.show_title)
        draw_title(p, {0, p.width}, HorizontalAnchor::centre, p.px(30), {s.title_size, s.title_bold, c.ink}, s.title);
    if (s.show_variant_title)
        draw_title(p, {p.px(800), p.width}, HorizontalAnchor::centre, p.px(15),
                   {s.title_size, s.title_bold, c.mode(silver)},
                   riverside_variant_names[static_cast<std::size_t>(s.variant)]);
}

void draw_axis_titles(const Context& c, const MessageCatalogue& messages) {
    const RiversideSettings& s = c.settings;
    const DrawingPass& p = c.pass;
    Canvas& canvas = p.canvas;
    c.font(s.title_size, s.title_bold, c.ink);
    // The angle is in tenths of a degree, so 900 is a quarter turn; transparent is off for these
    // texts.
    const auto rotated = [&](int x, int y, std::string_view text) {
        draw_text(canvas, p.px(x), p.py(y), canvas.pen().mode, false, white, c.ink, 900, text);
    };
    const std::string& y_title = s.y_title();
    // The start y moves down 22 / 4 units per character so longer titles start lower: "% Na" has 4
    // characters and starts at 500 + 22 = 522.
    rotated(c.scale.y_title_x, 500 + character_count(y_title) * 22 / 4, y_title);
    draw_anchored_text(canvas, {0, p.width}, p.py(c.scale.x_title_top), HorizontalAnchor::centre, VerticalAnchor::top,
                       true, white, c.ink, s.x_title);
    // The class labels sit at x 100, inside the sodium bar (95 to 150); Riverside takes them from
    // the catalogue, Wilcox log uses S4 to S1 from top to bottom, and Wilcox has none.
    if (s.variant == RiversideVariant::riverside) {
        rotated(100, 260, messages.message(745));
        rotated(100, 480, messages.message(746));
        rotated(100, 740, messages.message(747));
    } else if (s.variant == RiversideVariant::wilcox_log) {
        rotated(100, 185, "S4");
        rotated(100, 338, "S3");
        rotated(100, 505, "S2");
        rotated(100, 717, "S1");
    }
}

std::string unusable_message(const MessageCatalogue& m, const std::string& text, int row) {
    return m.message(msg::riverside_conductivity_value) + text + m.message(msg::riverside_conductivity_unusable) +
           "\n " + m.message(msg::riverside_for_sample) + " " + std::to_string(row) + "\n " +
           m.message(msg::riverside_number_needed) + "\n " + m.message(msg::riverside_or_calculated);
}

std::string zero_message(const MessageCatalogue& m, int row) {
    return " " + m.message(msg::riverside_conductivity_zero) + std::to_string(row) + " " +
           m.message(msg::riverside_zero_problem);
}

class SampleDrawer {
public:
    SampleDrawer(const Context& c, RiversideSettings& s, const RiversideInputs& in, RiversidePassResult& result)
        : c_(c), s_(s), in_(in), result_(result), labels_(in.table, s.label_choice) {}

    void draw_all() {
        const AnalysisTable& table = in_.table;
        const int group_column = table.column_of("Groupe");
        const int flag_column = table.column_of("XY");
        const int conductivity_column =
            table.column_of(s_.conductivity == ConductivitySource::calculee ? "cCALC" : "c25°C");
        // Emptied first so the list holds only this pass's points in drawing order; passes that do
        // not record leave it as it was.
        if (in_.record_points) s_.points.clear();
        for (int row = 1; row <= table.analysis_count(); ++row) {
            // A sample whose group is not shown is not looked at any further.
            const std::string_view group_cell = table.cell(group_column, row);
            const int style_row = style_row_of_group(s_.style_grid, group_cell);
            if (style_row < 1 || !group_shown(s_.style_grid, style_row)) continue;
            const std::string text(trim(table.cell(conductivity_column, row)));
            const bool number = is_number(text);
            const double c = number ? to_number(text) : 0;
            // is_number is tested first, so to_number only sees numbers; a negative value gets the
            // same message as text.
            if (!number || c < 0) {
                skip(row, unusable_message(in_.messages, text, row));
                continue;
            }
            if (c == 0) {
                skip(row, zero_message(in_.messages, row));
                continue;
            }
            // A sample is labelled when its XY cell holds anything besides spaces.
            draw_sample(row, c, style_row, group_number(group_cell), !trim(table.cell(flag_column, row)).empty());
        }
        // 13 skipped rows, for instance, give 10 named messages and one line with the count 3.
        const int unnamed = static_cast<int>(result_.skipped_rows.size()) - skipped_samples_named;
        if (unnamed > 0)
            result_.report.add(in_.messages.message(msg::riverside_more_skipped) + " " + std::to_string(unnamed));
    }

private:
    void skip(int row, std::string message) {
        // Messages stop after ten, but every skipped row still goes into skipped_rows.
        if (static_cast<int>(result_.skipped_rows.size()) < skipped_samples_named) result_.report.add(std::move(message));
        result_.skipped_rows.push_back(row);
    }

    void draw_sample(int row, double conductivity, int style_row, int group, bool labelled) {
        const RiversideScale& scale = c_.scale;
        const bool wilcox = s_.variant == RiversideVariant::wilcox;
        if (wilcox) conductivity = std::min(conductivity, wilcox_conductivity_cap);
        const auto meq = [&](std::string_view ion) { return in_.quantities.value(ion, row, QuantityUnit::meq_per_l); };
        double y = sodium_hazard(s_.quantity, {meq("Ca"), meq("Mg"), meq("Na"), meq("K")});
        // A value over the scale is put 1 above ymax: with SAR, 33 lands at 800 − 722 = 78, above
        // the top at 100. Negative flags from sodium_hazard stay as they are: −10 on the 0 to 100
        // scale lands at 870, below the baseline.
        if (y > scale.ymax) y = scale.ymax + 1;
        const int px = scale.x_units(conductivity), py = scale.y_units(y);
        const DrawingPass& pass = c_.pass;
        SampleSymbol symbol =
            symbol_of_style_row(s_.style_grid, style_row, pass.width, s_.colour_mode, in_.colours, group);
        // The cross is switched off so only the group's shape is drawn.
        symbol.cross = false;
        draw_symbol_shape(pass.canvas, pass.at(px, py), symbol);
        if (labelled) draw_label(px, py, row);
        ++result_.drawn;
        // Stored in diagram units, the units nearest_riverside_sample compares in.
        if (in_.record_points) s_.points.push_back({px, py, row});
    }

    void draw_label(int px, int py, int row) {
        const std::string text = labels_.text(row);
        if (text.empty()) return;
        Canvas& canvas = c_.pass.canvas;
        Pen pen = canvas.pen();
        // Only the pen's mode changes for the label; it is put back after the text.
        const PenMode before = pen.mode;
        pen.mode = PenMode::copy;
        canvas.set_pen(pen);
        Font font = canvas.font();
        font.height = c_.pass.px(s_.label_size);
        canvas.set_font(font);
        const Rgb colour = c_.mode(s_.use_label_colour ? s_.label_colour : s_.text_colour);
        // The label starts 9 units right of the sample's point.
        const Point at = c_.pass.at(px + 9, py);
        draw_text(canvas, at.x, at.y, PenMode::copy, true, white, colour, label_angle_tenths(s_.label_angle), text);
        pen.mode = before;
        canvas.set_pen(pen);
    }

    const Context& c_;
    RiversideSettings& s_;
    const RiversideInputs& in_;
    RiversidePassResult& result_;
    LabelSource labels_;
};

void draw_steps(const Context& c, RiversideSettings& s, const RiversideInputs& in, RiversidePassResult& result) {
    draw_titles(c);
    draw_axis_titles(c, in.messages);
    riverside_pass::draw_axes(c);
    if (s.variant == RiversideVariant::wilcox) {
        riverside_pass::draw_wilcox_curves(c);
    } else {
        riverside_pass::draw_classes(c);
    }
    // The samples start from a navy pen of width 1 whatever the background steps left.
    c.pen(navy, 1);
    SampleDrawer(c, s, in, result).draw_all();
    if (s.show_legend) {
        LegendSettings legend;
        legend.size = s.label_size;
        legend.x = s.legend_x;
        legend.y = s.legend_y;
        legend.colour_mode = s.colour_mode;
        legend.layout = side_symbol_legend_layout;
        draw_legend(c.pass, s.style_grid, in.colours, legend);
    }
}

}  // namespace

RiversidePassResult draw_riverside(Canvas& canvas, OutputMode mode, int width, int height, RiversideSettings& s,
                                   const RiversideInputs& in) {
    RiversidePassResult result;
    // If the pass cannot begin, an empty result comes back and nothing is drawn.
    const auto pass = begin_pass(canvas, mode, width, height, {in.font, true, false});
    if (!pass) return result;
    const RiversideScale scale = riverside_scale(s.variant, s.quantity);
    const Context c{*pass, s, scale, mode_colour(s.text_colour, s.colour_mode)};
    c.pen(navy, 1);
    Font font = canvas.font();
    font.colour = c.ink;
    canvas.set_font(font);
    // An InvalidIntegerSetting from any step ends the pass: what was drawn stays, its message goes
    // into the report and stopped is set.
    try {
        draw_steps(c, s, in, result);
    } catch (const InvalidIntegerSetting& error) {
        result.report.add(error.message(in.messages));
        result.report.stopped = true;
    }
    return result;
}

int nearest_riverside_sample(const RiversideSettings& settings, Point at) {
    // Starting at the limit with a strict comparison, a point exactly at the limit is not picked
    // and an equal later distance does not replace an earlier one.
    long long best = pick_limit;
    int row = 0;
    for (const RiversidePoint& p : settings.points) {
        const long long dx = p.x - at.x, dy = p.y - at.y;
        const long long d = dx * dx + dy * dy;
        if (d < best) best = d, row = p.row;
    }
    return row;
}

std::vector<int> marked_riverside_rows(const RiversideSettings& settings, const Canvas& raster, int width, Rgb marker) {
    std::vector<int> rows;
    for (const RiversidePoint& p : settings.points) {
        // Both coordinates are converted with the width, so both axes share one scale factor; a
        // point whose pixel yields no colour is passed over.
        const auto colour = raster.pixel(to_pixels(p.x, width), to_pixels(p.y, width));
        if (colour && *colour == marker) rows.push_back(p.row);
    }
    return rows;
}

}  // namespace quelvane
