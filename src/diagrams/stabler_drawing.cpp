/*
 * Draws Stabler bars: for each analysis numbered in the "Stiff" column, a cation bar above an
 * anion bar, each split by whole percentages of meq/L. draw_stabler validates the element height,
 * rebuilds the register, and lays the occupied slots out in one or two columns on the page. It
 * then writes the titles and calls draw_sample for each slot, which computes the ten percentages
 * and draws both bars through draw_bar. Positions are in diagram units, turned into pixels by the
 * pass at each drawing call.
 */
#include "diagrams/stabler_drawing.h"

#include <algorithm>
#include <cmath>

#include "diagrams/diagram_messages.h"
#include "diagrams/drawing_layer_text.h"
#include "diagrams/stiff_layout.h"
#include "diagrams/titles.h"

namespace quelvane {

namespace {

constexpr Rgb title2_colour{128, 128, 128};
// In diagram units; the anion bar starts right where the cation bar ends.
constexpr int bar_height = 20;

// One segment of a bar: its ion and the name written on it.
struct Segment {
    StablerIon ion;
    std::string_view name;
};

struct StablerPass {
    const DrawingPass& pass;
    const StablerSettings& settings;
    const StablerInputs& in;

    // Converts diagram units to pixels.
    int px(int units) const { return pass.px(units); }
    void font(int size, bool bold) const {
        Font f = pass.canvas.font();
        f.height = px(size);
        f.bold = bold;
        pass.canvas.set_font(f);
    }
    void text(Point at, HorizontalAnchor h, VerticalAnchor v, Rgb colour, std::string_view s) const {
        draw_anchored_text(pass.canvas, {px(at.x), px(at.x)}, px(at.y), h, v, true, white, colour, s);
    }
};

// The bar from `top` to `top + 20` starting at x0, E units long, one segment per ion in bar order.
void draw_bar(const StablerPass& p, int x0, int width, int top, bool cations, const std::array<Segment, 5>& segments,
              const std::array<int, stabler_ion_count>& percent) {
    Canvas& canvas = p.pass.canvas;
    const int bottom = top + bar_height;
    int x = x0, last_end = x0;
    for (const Segment& segment : segments) {
        const int share = percent[static_cast<std::size_t>(segment.ion)];
        // Each segment's length is truncated on its own, so a bar can stop short: at width 240,
        // shares of 33, 33 and 34 give 79 + 79 + 81 = 239.
        const int next = x + width * share / 100;
        canvas.set_brush({p.settings.fill_colours[static_cast<std::size_t>(segment.ion)], BrushStyle::solid});
        canvas.fill_rect(p.px(x), p.px(top), p.px(next), p.px(bottom));
        // The font is set before measuring, so the measured width matches the drawn text.
        p.font(15, false);
        // The name's width in diagram units, so that it adds to diagram-unit positions.
        const int name_width = p.pass.units(canvas.text_extent(segment.name).width);
        // Centred on the segment, but never left of its start or over the end of the previous
        // name.
        const int at = std::max({(x + next) / 2 - name_width / 2, x, last_end});
        // A segment with a 0 share is still filled with zero width, but it gets no name and does
        // not move last_end.
        if (share > 0) {
            // With outside writing, cation names go above the bar and anion names below it, all in
            // one text colour.
            if (!p.settings.outside_writing)
                p.text({at, top + 5}, HorizontalAnchor::left, VerticalAnchor::top,
                       p.settings.text_colours[static_cast<std::size_t>(segment.ion)], segment.name);
            else if (cations)
                p.text({at, top}, HorizontalAnchor::left, VerticalAnchor::bottom, p.settings.text_colour, segment.name);
            else
                p.text({at, bottom}, HorizontalAnchor::left, VerticalAnchor::top, p.settings.text_colour, segment.name);
            last_end = at + name_width;
        }
        x = next;
    }
}

std::array<int, stabler_ion_count> sample_percentages(const StablerPass& p, int row) {
    const auto meq = [&](std::string_view heading) {
        return p.in.quantities.value(heading, row, QuantityUnit::meq_per_l);
    };
    // Read in table order, and the first of the largest takes the rounding remainder, so ties go
    // to Ca among cations and to Cl among anions.
    const auto cations = whole_percentages({meq("Ca"), meq("Mg"), meq("Na"), meq("K"), meq("H3O+")});
    const auto anions =
        whole_percentages({meq("Cl"), meq(p.settings.alkalinity_column), meq("SO4"), meq("NO3"), meq("OH-")});
    // The anions are reordered from read order (Cl first) so that Cl sits fourth, after
    // alkalinity, SO4 and NO3.
    return {cations[0], cations[1], cations[2], cations[3], cations[4],
            anions[1],  anions[2],  anions[3],  anions[0],  anions[4]};
}

void draw_sample(const StablerPass& p, int x0, int width, int y, int row, const LabelSource& labels) {
    const StablerSettings& s = p.settings;
    p.font(s.label_size, false);
    // The label is right-anchored at x0, so it ends just left of the bars, with a trailing space.
    p.text({x0, y}, HorizontalAnchor::right, VerticalAnchor::top, s.text_colour, labels.text(row) + " ");
    const auto percent = sample_percentages(p, row);
    draw_bar(p, x0, width, y, true,
             {{{stabler_ca, "Ca"}, {stabler_mg, "Mg"}, {stabler_k, "K"}, {stabler_na, "Na"}, {stabler_h, "H3O+"}}},
             percent);
    draw_bar(p, x0, width, y + bar_height, false,
             {{{stabler_alkalinity, s.alkalinity_text}, {stabler_so4, "SO4"}, {stabler_no3, "NO3"}, {stabler_cl, "Cl"},
               {stabler_oh, "OH-"}}},
             percent);
}

}  // namespace

std::array<int, 5> whole_percentages(const std::array<double, 5>& values) {
    std::array<double, 5> v{};
    double sum = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        v[i] = std::isfinite(values[i]) ? std::max(0.0, values[i]) : 0;
        sum += v[i];
    }
    std::array<int, 5> percent{};
    // Any sum of 0.00001 or less leaves every percentage at 0.
    if (!(sum > 0.00001)) return percent;
    // For example, 1, 1, 1, 0, 0 rounds to 33, 33, 33, 0, 0, and the first then becomes 100 − 66 =
    // 34.
    for (std::size_t i = 0; i < v.size(); ++i) percent[i] = static_cast<int>(std::nearbyint(100 * v[i] / sum));
    const auto largest = std::max_element(percent.begin(), percent.end());  // the first of the largest
    int others = 0;
    for (auto it = percent.begin(); it != percent.end(); ++it)
        if (it != largest) others += *it;
    *largest = 100 - others;
    return percent;
}

PassReport draw_stabler(Canvas& canvas, OutputMode mode, int width, int height, const StablerSettings& s,
                        OrderRegister& order, const StablerInputs& in) {
    PassReport report;
    const auto pass = begin_pass(canvas, mode, width, height, {in.font, false, false});
    if (!pass) return report;
    canvas.set_brush({white, BrushStyle::solid});
    const int h = s.element_height;
    // Refused before the register is rebuilt or anything is drawn.
    if (h <= 0) {
        report.add(in.messages.message(diagram_message::stabler_height_refused));
        report.stopped = true;
        return report;
    }
    rebuild_order_register(in.table, "Stiff", order);
    const std::vector<int> slots = occupied_slots(order);
    // No selection is reported only when the table holds analyses; the titles are still drawn.
    if (slots.empty() && in.table.analysis_count() > 0)
        report.add(in.messages.message(diagram_message::stabler_no_selection));

    const StablerPass p{*pass, s, in};
    const int page = page_length(s.page_format, width, height);
    const PageColumns columns = page_columns(static_cast<int>(slots.size()), page, h);
    // Centres the first column's rows on the page; for example, page 1000 with 10 samples and h 80
    // gives top 100.
    const int top = (page - columns.first * h) / 2;

    // The title's font also writes "Stabler", with or without the title.
    if (s.show_title)
        draw_title(*pass, {10, p.px(950)}, s.title_alignment, p.px(top - 80), {s.title_size, s.title_bold, s.text_colour},
                   s.title);
    // "Stabler" sits bottom-anchored at the first row's top, while the title is placed 80 units
    // above that.
    if (s.show_title2) {
        p.font(s.title_size, s.title_bold);
        p.text({30, top}, HorizontalAnchor::left, VerticalAnchor::bottom, title2_colour, "Stabler");
    }

    const LabelSource labels(in.table, s.label_choice, true);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const int index = static_cast<int>(i);
        const int column = columns.column_of(index), k = columns.number_in_column(index);
        // One column puts the bars at 350 units, 300 long; two columns put them at 170 and 670
        // units, 240 long.
        const int x0 = columns.columns == 1 ? 350 : column == 1 ? 170 : 670;
        const int bar_width = columns.columns == 1 ? 300 : 240;
        // Each sample is one element height below the previous one in its column.
        draw_sample(p, x0, bar_width, top + (k - 1) * h, order.entries[static_cast<std::size_t>(slots[i])].row, labels);
    }
    return report;
}

}  // namespace quelvane
