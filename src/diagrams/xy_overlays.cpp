/*
 * Writes what the overlay panels and "Zoom tout" decide into the settings: cells of the lines
 * table and the axis table, and the label records. The fit and the frequencies take the values of
 * an earlier draw_xy pass, filtered by group through the table rows recorded beside them. zoom_all
 * runs its own pass on a copy of the settings. Picking reads the label records of a screen pass,
 * where a slot whose row field equals its index marks a drawn sample.
 */
#include "diagrams/xy_overlays.h"

#include <algorithm>

#include "diagrams/recorded_picture.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace {

// Columns 6 to 9 hold the ends as x1, y1, x2, y2. The "x" in column 3 is the drawn mark that
// place_segment_end also sets.
void write_line(Grid& lines, int row, const LineEnds& ends) {
    lines.set_cell(6, row, number_text(ends.first.x));
    lines.set_cell(7, row, number_text(ends.first.y));
    lines.set_cell(8, row, number_text(ends.second.x));
    lines.set_cell(9, row, number_text(ends.second.y));
    lines.set_cell(3, row, "x");
}

double bound(const Grid& axes, int column, int row) { return to_number(axes.cell(column, row)); }

// Column 1 is mini and column 2 is maxi, on row 1 for X and row 2 for Y.
LineEnds line_on_frame(const XySettings& s, double a, double b) {
    const Grid& axes = s.axis_table;
    return clip_reference_line(a, b, bound(axes, 1, 1), bound(axes, 2, 1), bound(axes, 1, 2), bound(axes, 2, 2));
}

}  // namespace

std::vector<XyPoint> filtered_values(const XyPassResult& plotted, const AnalysisTable& table, const XyGroupFilter& filter) {
    const int group_column = table.column_of("Groupe");
    std::vector<XyPoint> kept;
    kept.reserve(plotted.values.size());
    for (std::size_t i = 0; i < plotted.values.size(); ++i) {
        // rows[i] is the table row of values[i], so the two vectors must stay the same length.
        // Without a "Groupe" column, only "all groups" keeps anything.
        if (!filter.all_groups &&
            (group_column < 0 || trim(table.cell(group_column, plotted.rows[i])) != trim(filter.group)))
            continue;
        kept.push_back(plotted.values[i]);
    }
    return kept;
}

Regression apply_regression(XySettings& s, const XyPassResult& plotted, const AnalysisTable& table,
                            const XyGroupFilter& filter, const std::string& line_text) {
    const Regression fit = fit_line(filtered_values(plotted, table, filter));
    // a = b = 0 is fit_line's "no line" result (x all equal), so the lines table is left
    // untouched.
    if (fit.n < 2 || (fit.a == 0 && fit.b == 0)) return fit;
    write_line(s.lines_table, regression_line_row, line_on_frame(s, fit.a, fit.b));
    s.lines_table.set_cell(4, regression_line_row, line_text);
    // Ctrl + left now places the regression line's text.
    s.place_texts = true;
    s.segment.shown = false;
    s.current_line = regression_line_row;
    return fit;
}

bool apply_reference_line(XySettings& s) {
    const auto a = trim(s.reference_a), b = trim(s.reference_b);
    if (!is_number(a) || !is_number(b)) return false;
    write_line(s.lines_table, reference_line_row, line_on_frame(s, to_number(a), to_number(b)));
    // With the text switched off, column 4 keeps whatever text it held before.
    if (s.reference_text_on) s.lines_table.set_cell(4, reference_line_row, s.reference_text);
    return true;
}

std::optional<Frequencies> apply_frequencies(XySettings& s, const XyPassResult& plotted, const AnalysisTable& table,
                                             const XyGroupFilter& filter, int classes, bool cumulative,
                                             const std::string& y_title) {
    if (classes < 1 || classes > max_frequency_classes) return std::nullopt;
    Grid& axes = s.axis_table;
    // X maxi 100 and 10 classes give a width of 10. A maxi that is not positive makes
    // frequency_classes refuse before any axis cell changes.
    const double width = bound(axes, 2, 1) / classes;
    std::vector<double> xs;
    for (const auto& p : filtered_values(plotted, table, filter)) xs.push_back(p.x);
    auto result = frequency_classes(xs, classes, width, cumulative);
    if (!result) return std::nullopt;
    // X maxi stays as it is, so the classes × width span it. X runs from 0 in class steps, and Y
    // from 0 to 100 percent by 10.
    axes.set_cell(1, 1, "0");
    axes.set_cell(3, 1, number_text(width));
    axes.set_cell(1, 2, "0");
    axes.set_cell(2, 2, "100");
    axes.set_cell(3, 2, "10");
    s.y_title = y_title;
    return result;
}

bool zoom_all(XySettings& s, const XyInputs& inputs) {
    // The values do not depend on the axes: the probe draws on plain ones, so that bounds the user
    // made impossible can still be replaced.
    XySettings probe = s;
    probe.log_x = probe.log_y = false;
    for (int row = 1; row <= 2; ++row)
        for (const auto& [column, text] : {std::pair{1, "0"}, {2, "1"}, {3, "1"}, {4, "0"}})
            probe.axis_table.set_cell(column, row, text);
    RecordedPicture picture({1000, 1000});
    XyInputs quiet = inputs;
    // No recording, so the label records of the screen pass survive. No frequencies, so the
    // samples themselves are drawn.
    quiet.record_points = false;
    quiet.overlays.frequencies.reset();
    const XyPassResult plotted = draw_xy(picture, OutputMode::file, 1000, 1000, probe, quiet);
    if (plotted.values.empty()) return false;
    double low[2] = {plotted.values[0].x, plotted.values[0].y};
    double high[2] = {low[0], low[1]};
    for (const auto& p : plotted.values) {
        low[0] = std::min(low[0], p.x), high[0] = std::max(high[0], p.x);
        low[1] = std::min(low[1], p.y), high[1] = std::max(high[1], p.y);
    }
    AxisBounds bounds[2];
    const bool log[2] = {s.log_x, s.log_y};
    for (int i = 0; i < 2; ++i) {
        // A linear axis with all values equal is refused. A log axis goes on, since zoom_all_log
        // widens a single value to a decade.
        if (!(low[i] < high[i]) && !log[i]) return false;
        if (log[i]) {
            const auto decades = zoom_all_log(low[i], high[i]);
            if (!decades) return false;
            bounds[i] = *decades;
        } else {
            bounds[i] = zoom_all_linear(low[i], high[i]);
        }
    }
    for (int i = 0; i < 2; ++i) {
        s.axis_table.set_cell(1, i + 1, number_text(bounds[i].mini));
        s.axis_table.set_cell(2, i + 1, number_text(bounds[i].maxi));
        s.axis_table.set_cell(3, i + 1, number_text(bounds[i].step));
        s.axis_table.set_cell(4, i + 1, "0");
    }
    return true;
}

int nearest_xy_sample(const XySettings& s, int n, Point at, bool by_label, long long limit) {
    int best = 0;
    // Starting from `limit` means only a sample strictly closer counts, and on a tie the lower row
    // stays.
    long long best_distance = limit;
    for (int row = 1; row <= std::min(n, LabelArray::slot_count); ++row) {
        const LabelRecord& r = s.labels[row];
        if (r.row != row) continue;  // never drawn
        const long long dx = (by_label ? r.label_x : r.x) - at.x, dy = (by_label ? r.label_y : r.y) - at.y;
        const long long d = dx * dx + dy * dy;
        if (d < best_distance) best_distance = d, best = row;
    }
    return best;
}

std::vector<int> marked_xy_rows(const XySettings& s, int n, const Canvas& raster, int width, Rgb marker) {
    std::vector<int> rows;
    for (int row = 1; row <= std::min(n, LabelArray::slot_count); ++row) {
        const LabelRecord& r = s.labels[row];
        if (r.row != row) continue;  // never drawn
        // Diagram units are scaled to the raster width. A point off the raster yields no colour
        // and is skipped.
        const auto colour = raster.pixel(to_pixels(r.x, width), to_pixels(r.y, width));
        if (colour && *colour == marker) rows.push_back(row);
    }
    return rows;
}

void move_xy_label(XySettings& s, int row, Point at) {
    if (row < 1 || row > LabelArray::slot_count) return;
    LabelRecord& r = s.labels[row];
    r.moved = true;
    r.label_x = at.x;
    r.label_y = at.y;
    // Without this flag later passes would not keep the moved position.
    s.keep_label_positions = true;
}

}  // namespace quelvane
