/*
 * Turns the ternary settings into input and overlays for the Piper drawing pass. ternary_values
 * reads each analysis's three quantities, converts them and stores them in the Ca, Na and Mg slots
 * of MajorIons, so the cation triangle code places them as ternary points. draw_ternary_axis_texts
 * writes the axis names, the surface labels and the ticks, and draw_zone_lines draws the zone
 * lines, dashed through draw_dashed_segment. Both zone tables keep their headings in row 0 and
 * data from row 1, and mirroring maps a diagram x to 1000 - x.
 */
#include <cmath>

#include "diagrams/ternary_numbers.h"
#include "diagrams/ternary_pass.h"
#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"

namespace quelvane::ternary_pass {

namespace {

// Pen colour of the row being edited, used only while the zone editor is shown.
constexpr Rgb editor_red{255, 0, 0};
constexpr int not_a_number = 1406;  // " n'est pas une valeur numérique correcte", after the text
// Passed as the rotation of the left axis text and, negated, of the right one.
constexpr int deg60 = 600;

// Unit index 2 reads meq/L, 3 reads mmol/L and any other value mg/L. The value is multiplied by
// the factor, then divided by the divisor only when the divisor reads as nonzero, so a divisor of
// 0 leaves it undivided. Example: 40 mg/L with factor 5 and divisor 2 gives 100.
double quantity_value(const QuantityReader& quantities, const TernaryQuantity& q, int row, int unit_index,
                      double factor) {
    const auto unit = unit_index == 2 ? QuantityUnit::meq_per_l
                      : unit_index == 3 ? QuantityUnit::mmol_per_l
                                        : QuantityUnit::mg_per_l;
    double value = quantities.value(q.heading, row, unit) * factor;
    const double divisor = to_number(q.divisor);
    if (divisor != 0) value /= divisor;
    return value;
}

// Number of characters (not bytes) of a UTF-8 text.
int character_count(std::string_view text) {
    int n = 0;
    // Counts every byte that is not a continuation byte (10xxxxxx), so a two-byte "é" counts once.
    for (const unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// An empty or non-numeric cell reads as 0. A number is rounded with nearbyint, so 12.6 gives 13
// and, in the default rounding mode, 12.5 gives 12.
int cell_or_zero(const Grid& grid, int column, int row) {
    const auto value = zone_decimal(grid.cell(column, row));
    return value ? static_cast<int>(std::nearbyint(*value)) : 0;
}

}  // namespace

InvalidTernarySetting::InvalidTernarySetting(std::string_view text) : std::runtime_error(std::string(text)) {}

// The refused text in single quotes, followed by catalogue text 1406.
std::string InvalidTernarySetting::message(const MessageCatalogue& messages) const {
    return "'" + std::string(what()) + "'" + messages.message(not_a_number);
}

// The settings are read once, before any row, so a bad factor or unit index throws before any
// value is computed. Row r fills index r - 1.
std::vector<MajorIons> ternary_values(const AnalysisTable& table, const QuantityReader& quantities,
                                      const TernarySettings& ternary) {
    int units[3];
    double factors[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& q = ternary.quantities[i];
        units[i] = strict_integer(q.unit_index);
        const auto factor = zone_decimal(q.factor);
        if (!factor) throw InvalidTernarySetting(q.factor);
        factors[i] = *factor;
    }
    const int n = table.analysis_count();
    std::vector<MajorIons> values(static_cast<std::size_t>(n));
    for (int row = 1; row <= n; ++row) {
        double q[3];
        for (std::size_t i = 0; i < 3; ++i)
            q[i] = quantity_value(quantities, ternary.quantities[i], row, units[i], factors[i]);
        // Mirroring exchanges the first two quantities before storing, so the second quantity goes
        // to the Ca slot and the first to the Na slot.
        if (ternary.mirrored) std::swap(q[0], q[1]);
        MajorIons& v = values[static_cast<std::size_t>(row - 1)];
        v.ca = q[0];
        v.na = q[1];
        v.mg = q[2];
    }
    return values;
}

// Quantity 0 labels the bottom axis, 1 the right and 2 the left. Mirroring swaps the left and
// right texts.
void draw_ternary_axis_texts(const DrawingPass& pass, const TernarySettings& t) {
    const bool m = t.mirrored;
    const std::string& bas = t.quantities[0].axis_text;
    const std::string& droite = t.quantities[1].axis_text;
    const std::string& gauche = t.quantities[2].axis_text;
    piper_pass::draw_axis_texts(pass, 45,
                                {{187, 541, deg60, m ? droite : gauche}, {393, 910, 0, bas}, {753, 426, -deg60, m ? gauche : droite}});

    // Labels are drawn only with more than one surface. A count that is not an integer reads as 0,
    // so no labels are drawn.
    const int surface_count = zone_integer(t.surface_count).value_or(0);
    if (surface_count > 1) {
        Canvas& canvas = pass.canvas;
        const int s = strict_integer(t.text_size);
        Font font = canvas.font();
        font.height = pass.px(s);
        canvas.set_font(font);
        // Bounded by both the count and the table's rows, so a count larger than the table never
        // reads past its last row.
        for (int r = 1; r <= surface_count && r < t.surfaces.row_count(); ++r) {
            const Rgb colour = t.editor_shown && r == t.current_surface_row ? editor_red : black;
            canvas.set_pen({colour, canvas.pen().width, PenStyle::solid, canvas.pen().mode});
            const auto x_text = trim(t.surfaces.cell(4, r));
            // An empty X or "0" means the surface has no label position.
            if (x_text.empty() || x_text == "0") continue;
            const int x = strict_integer(x_text), y = strict_integer(t.surfaces.cell(5, r));
            const std::string_view text = t.surfaces.cell(3, r);
            const int len = character_count(text);
            // The box ends at x + 6·len + s/2 and is s + 1 wide. Example: len 2 and s 25 give a
            // box from x - 2 to x + 24. Mirrored, the text starts at 1000 - x - 24 and the box
            // runs from 976 - x to 1002 - x.
            int text_x = x, box_left = x + 6 * len + s / 2 - s - 1, box_right = x + 6 * len + s / 2;
            if (t.mirrored) {
                text_x = 1000 - x - 12 * len;
                box_left = 1000 - x - 6 * len - s / 2;
                box_right = box_left + s + 1;
            }
            draw_text(canvas, pass.px(text_x), pass.py(y), PenMode::copy, true, white, colour, 0, text);
            // The brush is cleared for the outline so the box or ellipse does not fill over the
            // text, then restored.
            const Brush kept = canvas.brush();
            canvas.set_brush({kept.colour, BrushStyle::clear});
            if (t.box_numbers) canvas.rectangle(pass.px(box_left), pass.py(y), pass.px(box_right), pass.py(y + s));
            if (t.circle_numbers) canvas.ellipse(pass.px(box_left), pass.py(y), pass.px(box_right), pass.py(y + s));
            canvas.set_brush(kept);
        }
        // Resets the pen, since the edited row may have left it red.
        canvas.set_pen({black, canvas.pen().width, PenStyle::solid, canvas.pen().mode});
    }
    piper_pass::draw_axis_texts(pass, 38, piper_pass::single_triangle_ticks(t.mirrored));
}

// A dash of zero or less draws a solid line. The segment is cut into l equal steps, with l made
// odd: even points move and odd points draw, so the first and last pieces are dashes. Example:
// length 100 and dash 12 give h = 8 and l = 9, so 5 dashes and 4 gaps. A zero-length segment gives
// l = 1.
void draw_dashed_segment(Canvas& canvas, Point from, Point to, int dash) {
    const double dx = to.x - from.x, dy = to.y - from.y;
    if (dash <= 0) {
        canvas.line({from.x, from.y}, {to.x, to.y});
        return;
    }
    const int h = static_cast<int>(std::nearbyint(std::sqrt(dx * dx + dy * dy) / dash));
    const int l = h % 2 == 1 ? h : h + 1;
    for (int i = 0; i <= l; ++i) {
        const int x = from.x + static_cast<int>(std::nearbyint(dx * i / l));
        const int y = from.y + static_cast<int>(std::nearbyint(dy * i / l));
        if (i % 2 == 0) canvas.move_to(x, y);
        else canvas.line_to(x, y);
    }
}

void draw_zone_lines(const DrawingPass& pass, const TernarySettings& t) {
    Canvas& canvas = pass.canvas;
    // A width that is not an integer gives a pen of 3 pixels, not converted through px.
    const auto width = zone_integer(t.line_width);
    const int pen_width = width ? pass.px(*width) : 3;
    const int count = zone_integer(t.line_count).value_or(0);
    for (int r = 1; r <= count && r < t.lines.row_count(); ++r) {
        const Rgb colour = t.editor_shown && r == t.current_line_row ? editor_red : t.line_colour;
        canvas.set_pen({colour, pen_width, PenStyle::solid, PenMode::copy});
        // Empty or non-numeric coordinates read as 0.
        int x1 = cell_or_zero(t.lines, 2, r), y1 = cell_or_zero(t.lines, 3, r);
        int x2 = cell_or_zero(t.lines, 4, r), y2 = cell_or_zero(t.lines, 5, r);
        // Only x is mirrored. The triangle's y does not change under the left/right symmetry.
        if (t.mirrored) {
            x1 = 1000 - x1;
            x2 = 1000 - x2;
        }
        const Point from = pass.at(x1, y1), to = pass.at(x2, y2);
        if (t.dashed_lines) draw_dashed_segment(canvas, from, to, pass.px(12));
        else canvas.line(from, to);
    }
}

}  // namespace quelvane::ternary_pass
