/*
 * Runs one Piper drawing pass: it sets up the pass, then writes the titles and axis texts. For
 * each figure the view has, it draws the grid, places every analysis and hands the points to the
 * sample drawing, and it ends with the legend and the water-type example. The ionic values come
 * from the quantity reader in meq/L, or from the ternary settings in the "Ternaire" view, and are
 * turned into percentages once before any figure is drawn. A setting that cannot be read as a
 * number is caught in draw_piper, which reports it and marks the pass stopped.
 */
#include "diagrams/piper_drawing.h"

#include "diagrams/legend.h"
#include "diagrams/piper_pass.h"
#include "diagrams/ternary_pass.h"
#include "diagrams/titles.h"

namespace quelvane {

namespace {

// The meq/L values of every analysis, each ion column and its species looked up once.
std::vector<MajorIons> major_ions(const AnalysisTable& table, const QuantityReader& quantities) {
    const int n = table.analysis_count();
    std::vector<MajorIons> ions(static_cast<std::size_t>(n));
    // Fills one MajorIons member for every analysis from one column; table rows start at 1, so row
    // r goes to element r − 1.
    auto read_column = [&](std::string_view heading, double MajorIons::*ion) {
        const QuantityReader::ColumnValues meq = quantities.column_values(heading, QuantityUnit::meq_per_l);
        for (int row = 1; row <= n; ++row) ions[static_cast<std::size_t>(row - 1)].*ion = meq(row);
    };
    read_column("Ca", &MajorIons::ca);
    read_column("Mg", &MajorIons::mg);
    read_column("Na", &MajorIons::na);
    read_column("K", &MajorIons::k);
    read_column("Cl", &MajorIons::cl);
    read_column("NO3", &MajorIons::no3);
    read_column("SO4", &MajorIons::so4);
    read_column("HCO3", &MajorIons::hco3);
    read_column("CO3", &MajorIons::co3);
    return ions;
}

const std::string& view_title(const PiperSettings& s, const TernarySettings& ternary) {
    switch (s.view) {
        case PiperView::cations: return s.cation_title;
        case PiperView::anions: return s.anion_title;
        case PiperView::ternaire: return ternary.title;
        // The "Global" view falls through to the window's main title.
        case PiperView::global: break;
    }
    return s.title;
}

}  // namespace

PiperFrames piper_frames(PiperView view, int width, int print_offset) {
    const PiperLayoutUnits units = piper_layout_units(view, print_offset);
    // The figure flags are copied unchanged; only the origins and sides are scaled from diagram
    // units to pixels for this width.
    auto px = [width](int v) { return to_pixels(v, width); };
    PiperFrames frames;
    frames.cations = units.cations;
    frames.anions = units.anions;
    frames.diamond = units.diamond;
    const auto& c = units.cation_triangle;
    const auto& a = units.anion_triangle;
    const auto& d = units.diamond_figure;
    frames.cation_triangle = {px(c.x0), px(c.y0), px(c.side)};
    frames.anion_triangle = {px(a.x0), px(a.y0), px(a.side)};
    frames.diamond_figure = {px(d.x0), px(d.y0), px(d.side)};
    return frames;
}

namespace {

void draw_piper_steps(const DrawingPass& pass, PiperSettings& s, const PiperInputs& in, PassReport& report) {
    Canvas& canvas = pass.canvas;
    const int width = pass.width;
    const bool ternaire = s.view == PiperView::ternaire;
    const TernarySettings& ternary = in.ternary;

    Font font = canvas.font();
    const Font diagram_font = font;
    font.height = pass.px(40);
    canvas.set_font(font);
    // Shapes drawn with this brush are not filled.
    canvas.set_brush({canvas.brush().colour, BrushStyle::clear});

    const TitleStyle title_style{s.title_size, s.title_bold, black};
    const AnchorSpan across{0, pass.width};
    if (s.show_title) draw_title(pass, across, HorizontalAnchor::centre, pass.py(40), title_style, view_title(s, ternary));
    if (s.show_title2) draw_title(pass, across, HorizontalAnchor::centre, pass.py(950), title_style, s.title2);

    font = canvas.font();
    font.height = pass.px(25);
    font.italic = false;
    canvas.set_font(font);
    if (!s.hide_axis_texts) {
        if (ternaire) ternary_pass::draw_ternary_axis_texts(pass, ternary);
        else piper_pass::draw_piper_axis_texts(pass, s);
    }
    // Restores the diagram font but keeps the height the axis texts left on the canvas.
    font = diagram_font;
    font.height = canvas.font().height;
    canvas.set_font(font);

    // A true result from draw_water_types adds message 1351 to the report. Before the samples the
    // example is tried in every view; after them it is tried only in "Global".
    if (s.water_types_before && piper_pass::draw_water_types(pass, s, ternary.mirrored, in.messages))
        report.add(in.messages.message(no_water_type_example_message));

    const PiperFrames frames = piper_frames(s.view, width, pass.print_offset);
    // At most LabelArray::slot_count analyses are placed, matching the number of label slots.
    const int n = std::min(in.table.analysis_count(), LabelArray::slot_count);
    const std::vector<MajorIons> values =
        ternaire ? ternary_pass::ternary_values(in.table, in.quantities, ternary) : major_ions(in.table, in.quantities);
    std::vector<PiperPercentages> percentages(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        percentages[static_cast<std::size_t>(i)] =
            piper_percentages(values[static_cast<std::size_t>(i)], s.cation_option, s.anion_option, s.without_nitrate);

    piper_pass::SampleContext samples(pass, s, in);
    std::vector<PixelPoint> points(static_cast<std::size_t>(n));
    // The single points vector is overwritten for each figure before draw_samples reads it, so
    // each figure sees its own positions, while samples carries the context shared by all three
    // calls.
    auto place_all = [&](auto frame, ObliquePercent PiperPercentages::*figure) {
        for (int i = 0; i < n; ++i) points[static_cast<std::size_t>(i)] = place(frame, percentages[static_cast<std::size_t>(i)].*figure);
    };

    if (frames.cations) {
        piper_pass::TriangleGridStyle grid;
        // In the "Ternaire" view the dashing follows the ternary reading direction, and without a
        // reading direction the middle lines are dotted instead.
        grid.half_dashed = ternaire ? ternary.reading_direction : s.half_dashed_middle_lines;
        grid.middle_dotted = ternaire && !ternary.reading_direction;
        grid.without_scale = ternaire && ternary.without_scale;
        piper_pass::draw_triangle_grid(canvas, frames.cation_triangle, grid);
        if (ternaire) ternary_pass::draw_zone_lines(pass, ternary);
        place_all(frames.cation_triangle, &PiperPercentages::cation);
        // The mirrored ternary view marks its cation-triangle samples 'A'; every other case marks
        // them 'C'.
        const char letter = ternaire && ternary.mirrored ? 'A' : 'C';
        piper_pass::draw_samples(samples, {points, s.labels_cations, letter, letter});
    }
    if (frames.anions) {
        piper_pass::TriangleGridStyle grid;
        grid.anion_triangle = true;
        grid.half_dashed = s.half_dashed_middle_lines;
        piper_pass::draw_triangle_grid(canvas, frames.anion_triangle, grid);
        place_all(frames.anion_triangle, &PiperPercentages::anion);
        piper_pass::draw_samples(samples, {points, s.labels_anions, 'A', 'A'});
    }
    if (frames.diamond) {
        piper_pass::draw_diamond_grid(canvas, frames.diamond_figure);
        place_all(frames.diamond_figure, &PiperPercentages::diamond);
        piper_pass::draw_samples(samples, {points, s.labels_diamond, 'B', 'L'});
    }

    font = canvas.font();
    font.height = pass.px(25);
    canvas.set_font(font);
    if (s.show_legend)
        draw_legend(pass, s.style_grid, in.colours,
                    {s.legend_size, s.legend_x, s.legend_y, s.colour_mode, s.label_colour_override, s.label_colour});

    if (s.water_types_after && s.view == PiperView::global &&
        piper_pass::draw_water_types(pass, s, ternary.mirrored, in.messages))
        report.add(in.messages.message(no_water_type_example_message));
}

}  // namespace

PassReport draw_piper(Canvas& canvas, OutputMode mode, int width, int height, PiperSettings& s, const PiperInputs& in) {
    PassReport report;
    const auto pass =
        begin_pass(canvas, mode, width, height, {in.font, s.colour_mode != ColourMode::transparent, true});
    // With no pass to draw into, an empty report comes back and nothing is drawn.
    if (!pass) return report;
    try {
        draw_piper_steps(*pass, s, in, report);
    } catch (const InvalidIntegerSetting& error) {
        report.add(error.message(in.messages));
        report.stopped = true;
    } catch (const ternary_pass::InvalidTernarySetting& error) {
        report.add(error.message(in.messages));
        report.stopped = true;
    }
    return report;
}

}  // namespace quelvane
