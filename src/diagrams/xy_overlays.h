#pragma once
// What the XY window's overlay panels and "Zoom tout" write into its settings: the regression and
// reference lines of the lines table, the frequency classes of the X quantity, and the axis bounds
// around the plotted samples. The window and the command line call the same functions.

#include <optional>
#include <string>

#include "diagrams/xy_drawing.h"

namespace quelvane {

inline constexpr int regression_line_row = 5;
inline constexpr int reference_line_row = 6;

// Which plotted samples the regression and the frequencies take: every group, or one.
struct XyGroupFilter {
    bool all_groups = true;
    std::string group;  // trimmed "Groupe" text, when not all groups
};

// The samples a pass plotted (its values), kept by the group filter.
std::vector<XyPoint> filtered_values(const XyPassResult& plotted, const AnalysisTable& table, const XyGroupFilter& filter);

// "Valider les choix": the least-squares line of the plotted samples the filter keeps, written as
// line 5 of the lines table (its ends on the frame, drawn, with `line_text`). Fewer than two
// samples change nothing and give n and a = b = 0.
Regression apply_regression(XySettings& settings, const XyPassResult& plotted, const AnalysisTable& table,
                            const XyGroupFilter& filter, const std::string& line_text);

// The reference line y = a.x + b as line 6, cut to the frame and drawn; false (nothing written)
// when a or b is not a number.
bool apply_reference_line(XySettings& settings);

// "Calcul" of the frequency panel: the axis table set for percentages (Y 0..100 by 10, X from 0 in
// steps of maxi / classes), the Y title, and the classes of the X values the filter keeps.
// Nothing when the number of classes or the width is impossible.
std::optional<Frequencies> apply_frequencies(XySettings& settings, const XyPassResult& plotted,
                                             const AnalysisTable& table, const XyGroupFilter& filter, int classes,
                                             bool cumulative, const std::string& y_title);

// "Zoom tout": a pass to find the plotted extremes, then round bounds on both axes (decades on a
// log axis) with "déb pas" 0. False, with the settings unchanged, when nothing was plotted or an
// axis has no spread.
bool zoom_all(XySettings& settings, const XyInputs& inputs);

// The sample whose point (or, with `by_label`, whose label) lies nearest to `at` (diagram units),
// among rows 1..n, when its squared distance is below `limit`; 0 when none is.
int nearest_xy_sample(const XySettings& settings, int n, Point at, bool by_label, long long limit);
// The rows 1..n whose point, on the screen raster drawn `width` pixels wide, shows the marker
// colour of a painted batch.
std::vector<int> marked_xy_rows(const XySettings& settings, int n, const Canvas& raster, int width, Rgb marker);
// A label dragged to `at` (diagram units): moved there, kept over later drawings.
void move_xy_label(XySettings& settings, int row, Point at);

}  // namespace quelvane
