/*
 * Draws the XY scatter diagram of the analysis table onto a canvas in one pass and reports what it
 * drew. draw_xy begins the pass, draws the titles, and reads and checks both axes from the axis
 * table. It then lays down, in order, the extra lines, the axes, the bisector, the samples, the
 * frequency classes, the segment, the legend and the axis titles, each later layer over the
 * earlier ones. The pass writes back into the settings: mended log bounds, line angles, label
 * positions and the plotted extremes. Counts gathered while the samples are drawn become the
 * status texts in write_status.
 */
#include "diagrams/xy_drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <unordered_map>

#include "diagrams/legend.h"
#include "diagrams/symbols.h"
#include "diagrams/titles.h"
#include "diagrams/xy_pass.h"
#include "diagrams/xy_segment.h"
#include "diagrams/xy_values.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace {

using xy_pass::Context;
using xy_pass::set_text_font;

constexpr std::string_view axis_names[] = {"X", "Y"};
// Indexed by the axis's unit number. Index 3 has no text, and unit_text gives none for an index
// outside the array.
constexpr std::string_view unit_texts[] = {"(meq/L)", "(mg/L)", "(mmol/L)", "", "(µS/cm)", "(mS/cm)", "‰"};

int font_height(const DrawingPass& pass, int units) { return pass.px(units); }

// Checks the bounds and steps of both axes. A log axis whose mini is not positive is mended in
// the table and drawn; a step that is not positive or too fine for its range stops the pass.
bool check_axes(XySettings& s, XyAxis (&axes)[2], PassReport& report, const MessageCatalogue& m) {
    bool drawable = true;
    for (int i = 0; i < 2; ++i) {
        XyAxis& axis = axes[i];
        const int row = i + 1;
        const std::string name(axis_names[i]);
        if (!std::isfinite(axis.mini) || !std::isfinite(axis.maxi) || !std::isfinite(axis.step) ||
            !std::isfinite(axis.first_step)) {
            report.add(name + " : " + m.message(1068));
            drawable = false;
            continue;
        }
        // A log axis whose mini is not above zero is mended rather than stopped. maxi becomes
        // |maxi|, or 100 when it is zero, and mini becomes a hundredth of that; both are written
        // back to the table. For example, mini -5 and maxi 0 become 1 and 100.
        if (axis.log && axis.mini <= 0) {
            report.add(m.message(1067) + name + " ! " + number_text(axis.mini) + "\n\n" + m.message(1068));
            axis.maxi = axis.maxi == 0 ? 100 : std::fabs(axis.maxi);
            axis.mini = axis.maxi / 100;
            s.axis_table.set_cell(1, row, number_text(axis.mini));
            s.axis_table.set_cell(2, row, number_text(axis.maxi));
        }
        // After mending, mini is positive, so this stops only a log axis whose maxi is not above
        // its mini.
        if (axis.log && !(axis.maxi > axis.mini)) {
            report.add(name + " : mini = " + number_text(axis.mini) + ", maxi = " + number_text(axis.maxi) + "\n\n" +
                       m.message(1068));
            drawable = false;
            continue;
        }
        const double range = std::fabs(axis.maxi - axis.mini);
        // Log axes are spared the tick count because draw_log places its ticks by decades, not by
        // this step. The loop goes on to the other axis, so the report names every axis at fault.
        if (axis.step <= 0 || (!axis.log && range / axis.step > xy_pass::max_xy_ticks)) {
            report.add(m.message(1069) + " " + name + " " + m.message(1070) + "  " + number_text(axis.step) + "\n\n" +
                       m.message(1068));
            drawable = false;
        }
    }
    return drawable;
}

// The additional lines of the lines table, under the axes; each drawn line gets its angle in "at".
void draw_lines(const Context& c, XySettings& s, const XyAxis& x, const XyAxis& y) {
    Canvas& canvas = c.pass.canvas;
    const double band = std::trunc(to_number(s.reference_band));
    const std::string band_text(trim(s.reference_band));
    // The band's half-width in diagram units is the vertical distance between y values 0 and the
    // truncated band number. An empty cell, or one holding "0", gives no band.
    const int band_units = band_text.empty() || band_text == "0" ? 0 : std::abs(y.offset(band) - y.offset(0));
    Grid& lines = s.lines_table;
    // Handles at most rows 1 to 6, and only the rows marked "x" in column 3.
    for (int r = 1; r <= 6 && r < lines.row_count(); ++r) {
        if (trim(lines.cell(3, r)) != "x") continue;
        int width = static_cast<int>(std::clamp(to_number(lines.cell(2, r)), 0.0, 100.0));
        // A zero width becomes 3.
        if (width == 0) width = 3;
        const Rgb colour = mode_colour(rgb_from_integer(static_cast<long>(std::clamp(to_number(lines.cell(1, r)), 0.0, 16777215.0))), s.colour_mode);
        // Columns 6 to 9 hold the two ends in axis values. y is subtracted from the frame bottom
        // because diagram y grows downwards.
        const int x1 = xy_frame_left + x.offset(to_number(lines.cell(6, r)));
        const int y1 = xy_frame_bottom - y.offset(to_number(lines.cell(7, r)));
        const int x2 = xy_frame_left + x.offset(to_number(lines.cell(8, r)));
        const int y2 = xy_frame_bottom - y.offset(to_number(lines.cell(9, r)));
        canvas.set_pen({colour, width, PenStyle::solid, PenMode::mask});
        canvas.line(c.pass.at(x1, y1), c.pass.at(x2, y2));
        if (band_units > 0) {
            canvas.set_pen({mode_colour({200, 240, 200}, s.colour_mode), c.pass.px(2 * band_units), PenStyle::solid,
                            PenMode::mask});
            canvas.line(c.pass.at(x1, y1), c.pass.at(x2, y2));
        }
        if (x1 != x2) {
            // Using y1 - y2 makes a rising line positive. Ends (100, 900) and (900, 100) give
            // atan(1) = 45 degrees, stored rounded in column 5. A vertical line leaves column 5 as
            // it was.
            const double degrees = std::atan(static_cast<double>(y1 - y2) / (x2 - x1)) * 180 / std::numbers::pi;
            lines.set_cell(5, r, std::to_string(std::lround(degrees)));
        }
        const std::string text(trim(lines.cell(4, r)));
        const int xt = static_cast<int>(std::clamp(to_number(lines.cell(10, r)), -1e5, 1e5));
        const int yt = static_cast<int>(std::clamp(to_number(lines.cell(11, r)), -1e5, 1e5));
        // The column 4 text is drawn at columns 10 and 11 (diagram units), and only when that
        // position isn't (0, 0). Its escapement is column 5 in tenths of a degree, so the text
        // follows the angle just stored.
        if (!text.empty() && (xt != 0 || yt != 0)) {
            set_text_font(canvas, font_height(c.pass, s.title_size), s.title_bold,
                          static_cast<int>(std::clamp(to_number(lines.cell(5, r)), -360.0, 360.0)) * 10);
            const Point at = c.pass.at(xt, yt);
            draw_text(canvas, at.x, at.y, canvas.pen().mode, true, white, colour, canvas.font().escapement, text);
        }
    }
}

void draw_bisector(const Context& c, const XyAxis& x, const XyAxis& y) {
    // The y = x line over the span both axes share: x 0..50 and y 10..100 give 10 to 50.
    const double lo = std::max(x.mini, y.mini), hi = std::min(x.maxi, y.maxi);
    Canvas& canvas = c.pass.canvas;
    canvas.set_pen({mode_colour(c.settings.grid_colour, c.settings.colour_mode), 1, PenStyle::solid, PenMode::mask});
    canvas.line(c.pass.at(xy_frame_left + x.offset(lo), xy_frame_bottom - y.offset(lo)),
                c.pass.at(xy_frame_left + x.offset(hi), xy_frame_bottom - y.offset(hi)));
}

LabelChoice label_source(XyLabel choice) {
    switch (choice) {
        case XyLabel::rien: return LabelChoice::rien;
        case XyLabel::libelle: return LabelChoice::libelle;
        case XyLabel::nom: return LabelChoice::nom;
        case XyLabel::numero: return LabelChoice::numero;
    }
    // Reached only by a value outside the four named ones.
    return LabelChoice::rien;
}

// The quantities plotted: the chosen list items, or the axis titles when nothing was chosen from
// a list (the command line names the quantities by heading).
std::string x_quantity(const XySettings& s) { return s.x_quantity().empty() ? s.x_title : s.x_quantity(); }
std::string y_quantity(const XySettings& s) { return s.y_quantity().empty() ? s.y_title : s.y_quantity(); }

// Starts with low above high, so any() is false until the first take. take(3) then take(-1) leaves
// low -1 and high 3.
struct Extremes {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void take(double v) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    bool any() const { return low <= high; }
};

// The style row of each group text and the symbol of each style row, found once per pass rather
// than once per sample: a pass over 10 500 samples meets a few groups many times.
class GroupStyles {
public:
    GroupStyles(const Grid& style_grid, int width, ColourMode mode, const GroupColourTable& colours)
        : grid_(style_grid), width_(width), mode_(mode), colours_(colours),
          symbols_(static_cast<std::size_t>(std::max(style_grid.row_count(), 0))) {
        // Without a "Gr." column the map stays empty, so no sample has a shown row and none is
        // drawn.
        const int number = style_grid.find_column("Gr.");
        for (int r = 1; number >= 0 && r < style_grid.row_count(); ++r)
            rows_.try_emplace(std::string(trim(style_grid.cell(number, r))), group_shown(style_grid, r) ? r : 0);
    }
    // The row of the group when it has one and it is shown ("Affiche"), else 0.
    int shown_row_of(std::string_view group_cell) const {
        const auto key = trim(group_cell);
        if (key.empty()) return 0;
        const auto found = rows_.find(key);
        return found != rows_.end() ? found->second : 0;
    }
    // The symbol is built on the first use of a style row and reused after that. It keeps the
    // group passed at that first call, so later groups sharing the row get the same symbol.
    const SampleSymbol& symbol(int style_row, int group) {
        auto& cached = symbols_[static_cast<std::size_t>(style_row)];
        if (!cached) cached = symbol_of_style_row(grid_, style_row, width_, mode_, colours_, group);
        return *cached;
    }

private:
    struct TextHash {
        using is_transparent = void;
        // The transparent hash and equal_to<> let find take a string_view without building a
        // std::string for each sample.
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    const Grid& grid_;
    int width_;
    ColourMode mode_;
    const GroupColourTable& colours_;
    // Each "Gr." text with its row (the first one holding it), 0 when that row is not shown.
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> rows_;
    std::vector<std::optional<SampleSymbol>> symbols_;
};

// Maps each row up to n through both axes, then hides it, draws it as a symbol, a bar or a joined
// point, or only records it. It also fills the label records, the result's counts and point lists,
// and the extremes.
void draw_samples(const Context& c, XySettings& s, const XyAxis& x, const XyAxis& y, XyPassResult& result) {
    Canvas& canvas = c.pass.canvas;
    const AnalysisTable& table = c.inputs.table;
    const XyValues values(table, c.inputs.quantities, s.unit_mode);
    const int x_column = values.column(x_quantity(s));
    const int y_column = values.column(y_quantity(s));
    const bool x_isotope = is_isotope_quantity(x_quantity(s));
    const bool y_isotope = is_isotope_quantity(y_quantity(s));
    const int group_column = table.column_of("Groupe");
    const int flag_column = table.column_of("XY");
    const LabelSource labels(table, label_source(s.label_choice));
    LabelStyle label_style;
    label_style.height = c.pass.px(s.label_size);
    label_style.angle_tenths = label_angle_tenths(std::to_string(s.label_angle));
    label_style.transparent = true;
    const bool frequencies_shown = c.inputs.overlays.frequencies.has_value();

    GroupStyles styles(s.style_grid, c.pass.width, s.colour_mode, c.inputs.colours);
    Extremes x_range, y_range;
    int last_radius = 0;
    bool first_joined = true;
    // At most LabelArray::slot_count rows, since each row has a label slot in s.labels.
    const int n = std::min(table.analysis_count(), LabelArray::slot_count);
    result.samples = n;
    // Recording points without keeping label positions starts from empty label records.
    if (c.inputs.record_points && !s.keep_label_positions) s.labels.clear();
    for (int row = 1; row <= n; ++row) {
        const double vx = values.value(x_column, row, true, s.abs_x);
        const double vy = values.value(y_column, row, false, s.abs_y);
        const int ux = xy_frame_left + x.offset(vx), uy = xy_frame_bottom - y.offset(vy);
        LabelRecord& record = s.labels[row];
        if (c.inputs.record_points) {
            record.x = ux;
            record.y = uy;
            record.row = row;
            record.mark = ' ';
            // A label that hasn't been moved follows its point.
            if (!record.moved) record.label_x = ux, record.label_y = uy;
        }
        const Point centre = c.pass.at(ux, uy);
        // When circle_points is on, rings the current position with the radius of the last drawn
        // symbol. It also runs for rows that are skipped, and the radius is 0 until a symbol has
        // been drawn.
        const auto circle_last = [&] {
            if (!s.circle_points) return;
            canvas.set_pen({black, 1, PenStyle::solid, PenMode::copy});
            canvas.set_brush({white, BrushStyle::clear});
            canvas.ellipse(centre.x - last_radius, centre.y - last_radius, centre.x + last_radius, centre.y + last_radius);
            canvas.set_brush({white, BrushStyle::solid});
        };

        // Without a "Groupe" column every row reads cell (0, 0) as its group.
        const std::string_view group_cell = group_column >= 0 ? table.cell(group_column, row) : table.cell(0, 0);
        const int style_row = styles.shown_row_of(group_cell);
        // An empty cell matters only for the isotopes and when missing data are skipped.
        const bool x_missing = (x_isotope || s.skip_missing) && values.missing(x_column, row);
        const bool y_missing = (y_isotope || s.skip_missing) && values.missing(y_column, row);
        bool drawn = style_row >= 1;
        // A missing isotope value hides the point without counting it. Only the skip-missing rule
        // adds to empty_x and empty_y, so a row already hidden for an isotope is not counted
        // there.
        if (drawn && ((x_isotope && x_missing) || (y_isotope && y_missing))) drawn = false;
        if (drawn && s.skip_missing && (x_missing || y_missing)) {
            result.empty_x += x_missing ? 1 : 0;
            result.empty_y += y_missing ? 1 : 0;
            drawn = false;
        }
        if (!drawn) {
            circle_last();
            continue;
        }
        // Kept points enter the extremes and the result even when frequency classes are shown
        // instead. In that case nothing is drawn for them and result.drawn is not incremented.
        x_range.take(vx);
        y_range.take(vy);
        result.rows.push_back(row);
        result.values.push_back({vx, vy});
        if (frequencies_shown) continue;

        const int group = group_number(group_cell);
        const SampleSymbol& symbol = styles.symbol(style_row, group);
        last_radius = symbol.radius;
        if (s.histogram) {
            canvas.set_pen({symbol.border, 1, PenStyle::solid, PenMode::mask});
            canvas.set_brush({symbol.fill, BrushStyle::solid});
            // A bar 2·radius wide, from the point down to the frame bottom.
            canvas.rectangle(centre.x - symbol.radius, centre.y, centre.x + symbol.radius, c.pass.py(xy_frame_bottom));
            canvas.set_brush({white, BrushStyle::solid});
        } else if (s.join_points) {
            canvas.set_pen({symbol.border, std::max(0, s.join_width), PenStyle::solid, PenMode::mask});
            // The first kept point only moves the pen. Each later one is joined to the previous
            // kept point, bridging any rows skipped in between.
            if (first_joined) {
                canvas.move_to(centre.x, centre.y);
                first_joined = false;
            } else {
                canvas.line_to(centre.x, centre.y);
            }
        } else {
            draw_sample_symbol(canvas, centre, symbol);
        }
        ++result.drawn;

        // Labels are drawn only for rows with a non-empty "XY" cell and a label choice other than
        // rien.
        if (flag_column >= 0 && !trim(table.cell(flag_column, row)).empty() && s.label_choice != XyLabel::rien) {
            LabelStyle style = label_style;
            style.colour = label_colour(s.colour_mode, c.inputs.colours, group, s.use_label_colour, s.label_colour);
            const std::string text = labels.text(row);
            if (!record.moved) {
                // A label that hasn't been moved sits right of the symbol, offset by its radius
                // plus 4 pixels.
                draw_label(canvas, {centre.x + symbol.radius + c.pass.px(4), centre.y}, style, text);
            } else if (!text.empty()) {
                // A moved label gets a leader from the point to 5 units below the label position,
                // then 20 pixels to the right. The label itself is set label_size + 1 units above
                // that position.
                const Point leader = c.pass.at(record.label_x, record.label_y + 5);
                canvas.set_pen({style.colour, 1, PenStyle::solid, PenMode::copy});
                canvas.move_to(centre.x, centre.y);
                canvas.line_to(leader.x, leader.y);
                canvas.line_to(leader.x + c.pass.px(20), leader.y);
                draw_label(canvas, c.pass.at(record.label_x, record.label_y - s.label_size - 1), style, text);
            }
        }
        circle_last();
    }
    // The plotted extremes go to "minLU" and "maxLU", which "Zoom tout" reads.
    if (x_range.any()) {
        s.axis_table.set_cell(5, 1, number_text(x_range.low));
        s.axis_table.set_cell(6, 1, number_text(x_range.high));
    }
    if (y_range.any()) {
        s.axis_table.set_cell(5, 2, number_text(y_range.low));
        s.axis_table.set_cell(6, 2, number_text(y_range.high));
    }
}

void draw_frequencies(const Context& c, const XyAxis& x, const XyAxis& y) {
    const XyOverlays& o = c.inputs.overlays;
    Canvas& canvas = c.pass.canvas;
    SampleSymbol symbol;
    symbol.radius = c.pass.px(o.frequency_size);
    symbol.sides = o.frequency_sides;
    symbol.opaque = true;
    symbol.fill = mode_colour(o.frequency_fill, c.settings.colour_mode);
    symbol.border = mode_colour(o.frequency_border, c.settings.colour_mode);
    for (const auto& k : o.frequencies->classes) {
        const Point centre = c.pass.at(xy_frame_left + x.offset(k.centre), xy_frame_bottom - y.offset(k.percent));
        if (c.settings.histogram) {
            canvas.set_pen({symbol.border, 1, PenStyle::solid, PenMode::mask});
            canvas.set_brush({symbol.fill, BrushStyle::solid});
            canvas.rectangle(centre.x - symbol.radius, centre.y, centre.x + symbol.radius, c.pass.py(xy_frame_bottom));
            canvas.set_brush({white, BrushStyle::solid});
        } else {
            draw_sample_symbol(canvas, centre, symbol);
        }
    }
}

std::string unit_text(const XySettings& s, int unit, const std::string& title) {
    if (!s.show_units || unit < 0 || unit >= static_cast<int>(std::size(unit_texts))) return {};
    std::string text(unit_texts[static_cast<std::size_t>(unit)]);
    // In mg/L the two balance quantities get " %" after the unit.
    if (s.unit_mode == XyUnitMode::mg_l && (title == "Ca+Mg-Na-K" || title == "HCO3+CO3-Cl-SO4")) text += " %";
    return text;
}

// A title beginning with a lower-case d is a delta value: δ, the isotope's mass as a superscript
// and its letter, then ‰ and what follows the first % of the title.
struct DeltaParts {
    std::string superscript, letter, rest;
};
DeltaParts delta_parts(const std::string& title) {
    DeltaParts parts;
    // "d18O" gives superscript 18 and letter O, and "d2H" gives a space-padded 2 and letter H.
    // Other d titles leave both empty, so only δ, ‰ and the rest are drawn.
    if (title.starts_with("d18O")) parts = {"18", "O", {}};
    if (title.starts_with("d2H")) parts = {"  2", "H", {}};
    if (const auto percent = title.find('%'); percent != std::string::npos) parts.rest = title.substr(percent + 1);
    return parts;
}

void draw_axis_titles(const Context& c) {
    const XySettings& s = c.settings;
    Canvas& canvas = c.pass.canvas;
    const DrawingPass& p = c.pass;
    const int t = s.title_size;
    const Rgb colour = mode_colour(s.title_colour, s.colour_mode);
    // plain means no isotope preset and no delta title. Only then are the unit texts drawn.
    const bool plain = s.isotope_preset == IsotopePreset::autres && !s.x_title.starts_with('d') && !s.y_title.starts_with('d');
    const auto put = [&](int x, int y, int size, int escapement, std::string_view text, std::string_view face = {}) {
        set_text_font(canvas, p.px(size), s.title_bold, escapement, face);
        const Point at = p.at(x, y);
        draw_text(canvas, at.x, at.y, canvas.pen().mode, true, white, colour, escapement, text);
    };
    const auto centred_x_title = [&] {
        set_text_font(canvas, p.px(t), s.title_bold, 0);
        draw_anchored_text(canvas, {0, p.width}, p.py(940), HorizontalAnchor::centre, VerticalAnchor::top, true, white,
                           colour, s.x_title);
    };
    // Counts bytes, so a title with multibyte characters pushes its unit further along.
    const auto title_length = [](const std::string& text) { return static_cast<int>(text.size()); };
    if (plain) {
        centred_x_title();
        if (const auto unit = unit_text(s, s.x_unit, s.x_title); !unit.empty())
            put(500 + title_length(s.x_title) * t * 20 / 60, 949, 2 * t / 3, 0, unit);
        // Escapement 900 turns the y title a quarter turn.
        put(5, 550, t, 900, s.y_title);
        if (const auto unit = unit_text(s, s.y_unit, s.y_title); !unit.empty())
            put(15, 490 - title_length(s.y_title) * t * 20 / 40, 2 * t / 3, 900, unit);
        return;
    }
    if (s.x_title.starts_with('d')) {
        const auto parts = delta_parts(s.x_title);
        // Places δ, the superscript, the letter, ‰ and the rest at fixed x positions, with the
        // smaller ‰ and rest 12 units lower.
        put(430, 935, t, 0, "δ");
        if (!parts.superscript.empty()) put(450, 935, t / 2, 0, parts.superscript);
        if (!parts.letter.empty()) put(465, 935, t, 0, parts.letter);
        put(495, 947, 2 * t / 3, 0, "‰");
        put(525, 947, 2 * t / 3, 0, parts.rest);
    } else {
        centred_x_title();
    }
    if (s.y_title.starts_with('d')) {
        const auto parts = delta_parts(s.y_title);
        put(5, 550, t, 900, "δ");
        if (!parts.superscript.empty()) put(5, 530, t / 2, 900, parts.superscript);
        if (!parts.letter.empty()) put(5, 515, t, 900, parts.letter);
        put(17, 485, 2 * t / 3, 900, "‰");
        put(17, 455, 2 * t / 3, 900, parts.rest);
    } else {
        put(5, 550, t, 900, s.y_title);
    }
}

std::string empty_cells_text(int count, const std::string& quantity, const MessageCatalogue& m) {
    if (count == 0) return {};
    if (count == 1) return "1 " + m.message(847) + " " + quantity + " " + m.message(842);
    return std::to_string(count) + " " + m.message(843) + " " + quantity + " " + m.message(844);
}

void write_status(const XySettings& s, const MessageCatalogue& m, XyPassResult& result) {
    result.points_text = std::to_string(result.drawn) + m.message(729);
    // The total is added only when some samples were not drawn.
    if (result.drawn != result.samples) result.points_text += m.message(846) + " " + std::to_string(result.samples);
    std::string x_text = empty_cells_text(result.empty_x, x_quantity(s), m);
    std::string y_text = empty_cells_text(result.empty_y, y_quantity(s), m);
    // The y text moves first when x has none, so first_empty_text is empty only when both counts
    // are zero.
    if (x_text.empty()) std::swap(x_text, y_text);
    result.first_empty_text = std::move(x_text);
    result.second_empty_text = std::move(y_text);
}

}  // namespace

void xy_pass::set_text_font(Canvas& canvas, int height, bool bold, int escapement, std::string_view face) {
    Font font = canvas.font();
    font.height = height;
    font.bold = bold;
    font.escapement = escapement;
    // The face changes only when one is given; the other font fields are kept.
    if (!face.empty()) font.face = std::string(face);
    canvas.set_font(font);
}

XyPassResult draw_xy(Canvas& canvas, OutputMode mode, int width, int height, XySettings& s, const XyInputs& inputs) {
    XyPassResult result;
    PassStart start;
    start.font = inputs.font;
    start.paint_white = s.colour_mode != ColourMode::transparent;
    const auto pass = begin_pass(canvas, mode, width, height, start);
    // A pass that can't begin returns an empty result with nothing drawn.
    if (!pass) return result;
    const Context c{*pass, s, inputs};
    canvas.set_pen({mode_colour(navy, s.colour_mode), std::max(0, s.line_width), PenStyle::solid, PenMode::mask});

    const TitleStyle title{s.title_size, s.title_bold, mode_colour(s.title_colour, s.colour_mode)};
    // The titles are drawn before the axes are checked, so a stopped pass still shows them.
    if (s.show_title) draw_title(*pass, {0, width}, HorizontalAnchor::centre, pass->px(30), title, s.title);
    const TitleStyle small{2 * s.title_size / 3, s.title_bold, title.colour};
    if (inputs.overlays.regression_title)
        draw_title(*pass, {width - 10, width - 10}, HorizontalAnchor::right, pass->px(10), small,
                   inputs.overlays.regression_title_text);
    if (inputs.overlays.equation_text)
        draw_title(*pass, {10, 10}, HorizontalAnchor::left, pass->px(10), small, inputs.overlays.equation);

    XyAxis axes[2] = {xy_axis(s.axis_table, 1, s.log_x), xy_axis(s.axis_table, 2, s.log_y)};
    // check_axes may rewrite the log bounds in the axis table, and the pass then draws with the
    // mended values.
    if (!check_axes(s, axes, result.report, inputs.messages)) {
        result.report.stopped = true;
        return result;
    }
    const XyAxis& x = axes[0];
    const XyAxis& y = axes[1];
    // The navy pen is saved here because draw_lines, the bisector and draw_segment leave their own
    // pens set.
    const Pen frame_pen = canvas.pen();
    draw_lines(c, s, x, y);
    canvas.set_pen(frame_pen);
    // The axes are painted after the extra lines, so those lines lie under them.
    xy_pass::AxisPainter(c, x, true).draw();
    xy_pass::AxisPainter(c, y, false).draw();
    if (s.bisector) draw_bisector(c, x, y);
    canvas.set_pen(frame_pen);

    // The samples record their positions in s.labels and their extremes in the axis table.
    draw_samples(c, s, x, y, result);
    if (inputs.overlays.frequencies) draw_frequencies(c, x, y);
    if (inputs.overlays.segment) {
        result.segment_equation = draw_segment(*pass, s, x, y);
        canvas.set_pen(frame_pen);
    }

    if (s.show_legend) {
        LegendSettings legend;
        legend.size = s.legend_size;
        legend.x = s.legend_x;
        legend.y = s.legend_y;
        legend.colour_mode = s.colour_mode;
        legend.colour_override = !s.legend_in_group_colour;
        legend.override_colour = s.title_colour;
        legend.layout = side_symbol_legend_layout;
        draw_legend(*pass, s.style_grid, inputs.colours, legend);
    }
    // The axis titles come last, over the plot.
    draw_axis_titles(c);
    write_status(s, inputs.messages, result);
    return result;
}

}  // namespace quelvane
