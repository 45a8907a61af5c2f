/*
 * Arithmetic for the XY overlays: a least-squares fit on centred sums and the two text forms of
 * its equation, the reference line cut to the frame, frequency classes with optional running
 * totals, and the rounded bounds and step of "Zoom tout". Every function works only on its
 * arguments and keeps no state. The titles go through pattern_number, the result line through
 * number_text. zoom_all_linear and round_step share power_of_ten and first_digit, and first_digit
 * reads the leading digit from the written number.
 */
#include "diagrams/xy_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "workspace/cell_text.h"

namespace quelvane {

Regression fit_line(const std::vector<XyPoint>& points) {
    Regression fit;
    fit.n = static_cast<int>(points.size());
    // n is already set here, so a caller can tell "too few points" from "no spread" by n alone.
    if (fit.n < 2) return fit;
    double mean_x = 0, mean_y = 0;
    for (const auto& p : points) {
        mean_x += p.x;
        mean_y += p.y;
    }
    mean_x /= fit.n;
    mean_y /= fit.n;
    double sxx = 0, syy = 0, sxy = 0;
    for (const auto& p : points) {
        const double dx = p.x - mean_x, dy = p.y - mean_y;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    // The negated test also stops on a NaN sum, leaving a = b = r2 = 0.
    if (!(sxx > 0)) return fit;
    fit.a = sxy / sxx;
    fit.b = mean_y - fit.a * mean_x;
    // Example (0,1),(1,3),(2,5): means 1 and 3, sxx 2, sxy 4, syy 8, so a = 2, b = 1 and r2 =
    // 16/16 = 1. Y all equal gives r2 = 0.
    fit.r2 = syy > 0 ? sxy * sxy / (sxx * syy) : 0;
    return fit;
}

std::string pattern_number(double value, int decimals) {
    if (!std::isfinite(value)) return {};
    char buffer[64];
    // snprintf rounds to `decimals`, and only a text with a point is stripped: 2.3 gives "2.3000"
    // then "2.3", and 5 gives "5".
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A small negative value such as -0.00001 prints "-0.0000", which stripping turns into "-0".
    if (text == "-0") text = "0";
    return text;
}

namespace {

std::string signed_term(double b, const std::string& magnitude) { return (b < 0 ? " - " : " + ") + magnitude; }

}  // namespace

std::string regression_equation(const Regression& fit) {
    // substr(1) drops the leading space of " + 0.5" so that it follows "x " with a single space.
    return "Y = " + number_text(fit.a) + " . x " + signed_term(fit.b, number_text(std::fabs(fit.b))).substr(1);
}

std::string regression_title(const Regression& fit) {
    return pattern_number(fit.a, 4) + " . X" + signed_term(fit.b, pattern_number(std::fabs(fit.b), 4)) +
           "   R²=" + pattern_number(fit.r2, 2);
}

LineEnds clip_reference_line(double a, double b, double x_min, double x_max, double y_min, double y_max) {
    // Example a = 1, b = 0, X 0..10, Y 2..8: the left end (0,0) lies below 2 and becomes (2,2);
    // the right end (10,10) lies above 8 and becomes (8,8).
    LineEnds ends{{x_min, a * x_min + b}, {x_max, a * x_max + b}};
    if (a != 0) {
        if (ends.first.y < y_min) ends.first = {(y_min - b) / a, y_min};
        if (ends.second.y > y_max) ends.second = {(y_max - b) / a, y_max};
    }
    return ends;
}

std::optional<Frequencies> frequency_classes(const std::vector<double>& values, int classes, double width,
                                             bool cumulative) {
    if (classes < 1 || classes > max_frequency_classes || !(width > 0) || !std::isfinite(width)) return std::nullopt;
    Frequencies result;
    result.classes.resize(static_cast<std::size_t>(classes));
    // Class k is centred at (k + 0.5)·w, so a width of 2 gives centres 1, 3, 5...
    for (int k = 0; k < classes; ++k) result.classes[static_cast<std::size_t>(k)].centre = (k + 1) * width - width / 2;
    for (const double v : values) {
        if (!std::isfinite(v) || v < 0) {
            ++result.outside;
            continue;
        }
        auto k = static_cast<long long>(std::trunc(v / width));
        // With 5 classes of width 2, v = 10 gives k = 5 and is put in class 4, while v = 10.5 also
        // gives k = 5 but lies beyond 10 and is counted outside.
        if (k == classes && v <= classes * width) k = classes - 1;  // the upper bound closes the last class
        if (k >= classes) {
            ++result.outside;
            continue;
        }
        ++result.classes[static_cast<std::size_t>(k)].count;
        ++result.counted;
    }
    // The guard avoids dividing by zero. Percentages are of the counted values only, so with
    // `cumulative` the last class reads 100.
    if (result.counted > 0) {
        int running = 0;
        for (auto& c : result.classes) {
            running += c.count;
            if (cumulative) c.count = running;
            c.percent = c.count * 100.0 / result.counted;
        }
    }
    return result;
}

namespace {

// sign(v).10^e with e the whole part of log10|v| (a logarithm within 1e-4 of a whole number
// counts as that number, so 1000 is not taken for 999.99...).
double power_of_ten(double v) {
    if (v == 0) return 0;
    double e = std::log10(std::fabs(v));
    if (std::fabs(e - std::round(e)) < 1e-4) e = std::round(e);
    return std::copysign(std::pow(10.0, std::floor(e)), v);
}

// The first non-zero digit of the number as written, one more for a negative value.
int first_digit(double v) {
    for (const char c : number_text(v))
        if (c >= '1' && c <= '9') return (c - '0') + (v < 0 ? 1 : 0);
    return 0;
}

}  // namespace

double round_step(double range) {
    // 1070 gives a power of 1000 and a first digit of 1, so the step is 100.
    const double power = std::fabs(range) <= 1e-5 ? 1 : power_of_ten(range);
    return first_digit(range) * power / 10;
}

AxisBounds zoom_all_linear(double low, double high) {
    // -7 gives a power of -1 times a first digit of 8 (7 plus one for the sign), so -8. 108 gives
    // 100 times (1+1), so 200.
    double lo = std::fabs(low) <= 1e-5 ? 0 : power_of_ten(low) * first_digit(low);
    // The upper bound rounds away from the values: up for a positive one, towards zero for a
    // negative one (all-negative isotope data keep their points inside the frame).
    const double hi = std::fabs(high) <= 1e-5 ? 0
                      : high > 0          ? power_of_ten(high) * (first_digit(high) + 1)
                                          : power_of_ten(high) * (first_digit(high) - 1);
    if (lo == 0 && hi == 0) lo = low;
    // Any non-negative low becomes 0, so a linear zoom on positive data always starts at zero (37
    // gives 30, then 0).
    if (lo > -1e-5) lo = 0;
    AxisBounds bounds{lo, hi, 0};
    // -8..200 spans 208, so the step is 100 × 2 / 10 = 20.
    bounds.step = round_step(std::fabs(hi - lo));
    return bounds;
}

std::optional<AxisBounds> zoom_all_log(double low, double high) {
    if (!(high > 0) || !std::isfinite(high)) return std::nullopt;
    // With no positive low, the single decade of the high value is used.
    if (!(low > 0) || !std::isfinite(low)) low = high;
    // The 1e-9 nudges keep exact powers of ten on their own decade: 0.3 gives 0.1 and 450 gives
    // 1000. A single value of 100 gives lo = hi = 100, which becomes 100..1000.
    const double lo = std::pow(10.0, std::floor(std::log10(low) + 1e-9));
    double hi = std::pow(10.0, std::ceil(std::log10(high) - 1e-9));
    if (hi <= lo) hi = lo * 10;
    // Labels at 1, 5 and 10 times each decade: the labelling step grows tenfold with the decade.
    return AxisBounds{lo, hi, 5 * lo};
}

}  // namespace quelvane
