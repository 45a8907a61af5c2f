/*
 * Prepares and draws the sample symbols of one Piper figure. SampleContext is built once per pass:
 * it finds the Groupe, Piper and TDS columns, sets the label style, and turns each row's group
 * cell into a shown style row and a group number; symbol() builds one symbol per style row on
 * first use and caches it. draw_samples then walks the rows, may write each point into the
 * figure's label records, and draws the symbol, an optional TDS circle and cross, and the label
 * beside the point or at its moved place with a leader line. One context serves every figure, so
 * these look-ups happen once.
 */
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "diagrams/piper_pass.h"
#include "workspace/cell_text.h"

namespace quelvane::piper_pass {

SampleContext::SampleContext(const DrawingPass& p, const PiperSettings& s, const PiperInputs& in)
    : pass(p),
      settings(s),
      inputs(in),
      group_column(in.table.column_of("Groupe")),
      piper_column(in.table.column_of("Piper")),
      tds_column(in.table.column_of("TDS")),
      labels(in.table, s.label_choice),
      symbols_(static_cast<std::size_t>(s.style_grid.row_count())) {
    // Label size is in diagram units, turned to pixels for this pass.
    label_style.height = p.px(s.label_size);
    label_style.angle_tenths = label_angle_tenths(std::to_string(s.label_angle));
    // Labels are transparent in transparent colour mode whatever the label flag says.
    label_style.transparent = s.colour_mode == ColourMode::transparent || s.transparent_labels;

    // The same few group texts come again on thousands of rows: each is looked up once.
    std::unordered_map<std::string_view, int> shown_rows;
    // The same row limit as draw_samples, so samples_ covers each row it draws; a negative count
    // gives an empty vector.
    const int n = std::min(in.table.analysis_count(), LabelArray::slot_count);
    samples_.resize(static_cast<std::size_t>(std::max(0, n)));
    for (int row = 1; row <= n; ++row) {
        const std::string_view cell = in.table.cell(group_column, row);
        // Keyed on the trimmed text, so cells differing only by surrounding blanks share a
        // look-up; the group number is still read from each row's cell.
        auto [known, added] = shown_rows.try_emplace(trim(cell), 0);
        if (added) {
            const int style_row = style_row_of_group(s.style_grid, cell);
            // 0 marks a group that is unknown or not shown.
            known->second = style_row >= 1 && group_shown(s.style_grid, style_row) ? style_row : 0;
        }
        samples_[static_cast<std::size_t>(row - 1)] = {known->second, group_number(cell)};
    }
}

const SampleSymbol& SampleContext::symbol(int style_row, int group) {
    // The style row indexes symbols_ directly, so it must be below the grid's row count.
    auto& cached = symbols_[static_cast<std::size_t>(style_row)];
    // The group passed on the first call for a style row fixes its symbol; later rows with the
    // same style row reuse it whatever their group.
    if (!cached)
        cached = symbol_of_style_row(settings.style_grid, style_row, pass.width, settings.colour_mode, inputs.colours, group);
    return *cached;
}

namespace {

// Radius of the TDS circle in diagram units.
int tds_radius(double tds, double factor, bool area_proportional) {
    // Example with factor 10: a TDS of 500 gives 500·10·100 = 500000, /100/100 = 50 units;
    // area-proportional gives √5000000 ≈ 2236, /100 = 22 units.
    if (area_proportional) return static_cast<int>(std::nearbyint(std::sqrt(tds * factor * factor * 100))) / 100;
    return static_cast<int>(std::nearbyint(tds * factor * 100)) / 100 / 100;
}

// The letter may stand anywhere in the cell, so "AC" labels both the anion and the cation figures.
bool piper_cell_has(std::string_view cell, char letter) { return trim(cell).find(letter) != std::string_view::npos; }

}  // namespace

void draw_samples(SampleContext& c, const FigureSamples& figure) {
    Canvas& canvas = c.pass.canvas;
    const PiperSettings& s = c.settings;
    const int n = std::min(c.inputs.table.analysis_count(), LabelArray::slot_count);
    for (int row = 1; row <= n; ++row) {
        const PixelPoint point = figure.points[static_cast<std::size_t>(row - 1)];
        LabelRecord& record = figure.records[row];
        // The record is rewritten before the group test, so a hidden sample can still be picked.
        if (c.inputs.record_points) {
            record.x = point.x;
            record.y = point.y;
            record.row = row;
            record.mark = figure.record_letter;
        }

        const int style_row = c.shown_style_row(row);
        // Hidden groups draw nothing, but their records are already up to date.
        if (style_row == 0) continue;
        const int group = c.group(row);
        const SampleSymbol& symbol = c.symbol(style_row, group);
        const Point centre{point.x, point.y};
        draw_symbol_shape(canvas, centre, symbol);

        // The cross reaches the symbol's radius, or the TDS circle's radius when circles are
        // drawn.
        int cross_arm = symbol.radius;
        if (s.tds_circles) {
            const int radius_units =
                tds_radius(to_number(c.inputs.table.cell(c.tds_column, row)), s.tds_factor, s.tds_area_proportional);
            const int radius = c.pass.px(radius_units);
            Rgb colour = mode_colour(s.tds_circle_colour, s.colour_mode);
            // A circle larger than the symbol takes the fill colour, otherwise the border colour.
            if (s.tds_group_colour) colour = symbol.radius < radius ? symbol.fill : symbol.border;
            canvas.set_pen({colour, s.tds_pen_width, PenStyle::solid, PenMode::mask});
            // The brush colour is kept, only its style cleared, so the circle is hollow.
            canvas.set_brush({canvas.brush().colour, BrushStyle::clear});
            canvas.ellipse(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
            cross_arm = radius;
        }
        if (symbol.cross || s.tds_circles) draw_symbol_cross(canvas, centre, cross_arm);
        canvas.set_brush({white, BrushStyle::solid});

        if (s.label_choice != LabelChoice::rien && piper_cell_has(c.inputs.table.cell(c.piper_column, row), figure.piper_letter)) {
            LabelStyle style = c.label_style;
            style.colour = label_colour(s.colour_mode, c.inputs.colours, group, s.label_colour_override, s.label_colour);
            const std::string text = c.labels.text(row);
            // An unmoved label starts at the symbol's right edge; a moved label with empty text
            // draws nothing.
            if (!record.moved) {
                draw_label(canvas, {centre.x + symbol.radius, centre.y}, style, text);
            } else if (!text.empty()) {
                const int lx = c.pass.px(record.label_x), ly = c.pass.py(record.label_y);
                // The leader ends below the label: half its height plus 15 units lower than its
                // top.
                const int leader_y = ly + style.height / 2 + c.pass.px(15);
                // The leader keeps the current pen colour but is one pixel wide in copy mode.
                canvas.set_pen({canvas.pen().colour, 1, PenStyle::solid, PenMode::copy});
                canvas.move_to(centre.x, centre.y);
                canvas.line_to(lx, leader_y);
                canvas.line_to(lx + c.pass.px(30), leader_y);
                draw_label(canvas, {lx, ly}, style, text);
            }
        }
        // Whatever the label branch set, the next sample starts with a mask-mode pen.
        Pen pen = canvas.pen();
        pen.mode = PenMode::mask;
        canvas.set_pen(pen);
    }
}

}  // namespace quelvane::piper_pass
