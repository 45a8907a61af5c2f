#pragma once
// The numbers behind the XY overlays: the least-squares line of the plotted samples, the
// reference line cut to the frame, the frequency classes of the X quantity, and the bounds
// "Zoom tout" chooses. Plain arithmetic on values the drawing has already read, so the fitted
// points are the plotted ones.

#include <optional>
#include <string>
#include <vector>

namespace quelvane {

struct XyPoint {
    double x = 0, y = 0;
};

// y = a.x + b over n points, with R².
struct Regression {
    int n = 0;
    double a = 0, b = 0, r2 = 0;
};

// Least squares on sums taken about the means, so that values far from zero (dates, x offset by
// 1e8) keep their digits. Fewer than two points, or x all equal, give a = b = 0 (no line).
Regression fit_line(const std::vector<XyPoint>& points);

// "Y = 2.3 . x + 0.5": the result line of the regression panel, in the general number format.
std::string regression_equation(const Regression& fit);
// "2.3 . X + 0.5   R²=0.99": the regression title drawn at the top right.
std::string regression_title(const Regression& fit);

// The pattern "#0.####" of the titles: at least one whole digit, at most `decimals` decimals,
// no trailing zeros.
std::string pattern_number(double value, int decimals);

// The two ends of y = a.x + b across the frame: the left end at mini(X), raised to mini(Y) when
// it falls below it; the right end at maxi(X), lowered to maxi(Y) when it rises above it. A flat
// line (a = 0) keeps its ends at the X bounds.
struct LineEnds {
    XyPoint first, second;
};
LineEnds clip_reference_line(double a, double b, double x_min, double x_max, double y_min, double y_max);

// Frequency classes of width w over [0, classes·w]: class k counts the values v with
// k·w <= v < (k+1)·w, the value classes·w itself falling in the last class. Values outside are
// not counted (`outside` says how many).
struct FrequencyClass {
    double centre = 0;
    int count = 0;
    double percent = 0;
};
struct Frequencies {
    std::vector<FrequencyClass> classes;
    int counted = 0;
    int outside = 0;
};
inline constexpr int max_frequency_classes = 255;
// `classes` from 1 to 255 and a width > 0, else nothing (the caller reports it).
std::optional<Frequencies> frequency_classes(const std::vector<double>& values, int classes, double width,
                                             bool cumulative);

// The bounds and step "Zoom tout" gives an axis whose plotted values run from `low` to `high`.
struct AxisBounds {
    double mini = 0, maxi = 0, step = 0;
};
// Linear axis: round numbers around the values (-7 .. 108 gives -8 .. 200 step 20).
AxisBounds zoom_all_linear(double low, double high);
// Logarithmic axis: the decades holding the positive values (0.3 .. 450 gives 0.1 .. 1000); no
// positive value gives nothing.
std::optional<AxisBounds> zoom_all_log(double low, double high);
// The step "Zoom tout" and the edited "maxi" give a range: its first digit times its power of ten
// divided by ten (1070 gives 100).
double round_step(double range);

}  // namespace quelvane
