/*
 * Tests the XY-diagram helpers as free functions on plain values: a least-squares line with its
 * title and equation text, a reference line clipped to a frame, frequency classes, and round axis
 * bounds for linear and logarithmic zoom-all.
 */
#include "diagrams/xy_fit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quelvane {
namespace {

// Worked fit: the means are 2.5 and 6.25, Sxx = 5, Sxy = 11.5 and Syy = 26.75, so the slope is
// 11.5/5 = 2.3, the intercept is 6.25 − 2.3·2.5 = 0.5, and r² = 11.5²/(5·26.75) = 0.98879, which
// the title shows rounded to 0.99.
TEST(XyRegression, FitsTheLineTheHandCalculationGives) {
    const auto fit = fit_line({{1, 3}, {2, 5}, {3, 7}, {4, 10}});
    EXPECT_EQ(fit.n, 4);
    EXPECT_NEAR(fit.a, 2.3, 1e-12);
    EXPECT_NEAR(fit.b, 0.5, 1e-12);
    EXPECT_NEAR(fit.r2, 0.988785, 1e-6);
    EXPECT_EQ(regression_title(fit), "2.3 . X + 0.5   R²=0.99");
    EXPECT_EQ(regression_equation(fit), "Y = 2.3 . x + 0.5");
}

TEST(XyRegression, XFarFromZeroKeepsTheSlopeAndFit) {
    // Raw sums of squares near 1e16 lose every digit of the slope; sums about the means do not.
    const double offset = 1e8;
    const auto fit = fit_line({{offset + 1, 3}, {offset + 2, 5}, {offset + 3, 7}, {offset + 4, 10}});
    EXPECT_NEAR(fit.a, 2.3, 1e-9);
    // Shifting every x by the offset moves the intercept by −a·offset, while the slope and r² stay
    // those of the unshifted points.
    EXPECT_NEAR(fit.b, 0.5 - 2.3 * offset, 1e-6);
    EXPECT_NEAR(fit.r2, 0.988785, 1e-6);
}

TEST(XyRegression, MeteoricLineIsExact) {
    // The three points lie exactly on y = 8x + 10, so r² is 1 and the title prints whole numbers
    // with no decimals.
    const auto fit = fit_line({{-10, -70}, {-5, -30}, {-2, -6}});
    EXPECT_NEAR(fit.a, 8, 1e-12);
    EXPECT_NEAR(fit.b, 10, 1e-12);
    EXPECT_NEAR(fit.r2, 1, 1e-12);
    EXPECT_EQ(regression_title(fit), "8 . X + 10   R²=1");
}

TEST(XyRegression, NoLineFromTooFewPointsOrOneX) {
    struct Case {
        const char* what;
        std::vector<XyPoint> points;
    };
    // No points, one point, and three points sharing x = 2 all leave the slope undefined, and each
    // must give a, b and r² of zero.
    for (const auto& c : {Case{"none", {}}, Case{"one", {{1, 2}}}, Case{"constant x", {{2, 1}, {2, 5}, {2, 9}}}}) {
        const auto fit = fit_line(c.points);
        EXPECT_EQ(fit.a, 0) << c.what;
        EXPECT_EQ(fit.b, 0) << c.what;
        EXPECT_EQ(fit.r2, 0) << c.what;
    }
    // Through (1, −4) and (2, −5) the line is y = −x − 3, and the title writes a negative
    // intercept as "- 3", not "+ -3".
    EXPECT_EQ(regression_title(fit_line({{1, -4}, {2, -5}})), "-1 . X - 3   R²=1");
}

TEST(XyReferenceLine, MeteoricLineIsCutAtTheFrameOfTheIsotopePreset) {
    // At x = −15 the line gives −110, which is below the frame, so it is cut at y = −100, where x
    // = (−100 − 10)/8 = −13.75. At x = 10 it gives 90, which is inside the frame, so that end
    // stays.
    const auto ends = clip_reference_line(8, 10, -15, 10, -100, 100);
    EXPECT_DOUBLE_EQ(ends.first.x, -13.75);
    EXPECT_DOUBLE_EQ(ends.first.y, -100);
    EXPECT_DOUBLE_EQ(ends.second.x, 10);
    EXPECT_DOUBLE_EQ(ends.second.y, 90);
    const auto flat = clip_reference_line(0, 500, 0, 10, 0, 100);
    EXPECT_DOUBLE_EQ(flat.first.x, 0);
    EXPECT_DOUBLE_EQ(flat.second.x, 10);
}

TEST(XyFrequencies, CountsEachValueInItsClassAndTheUpperBoundInTheLast) {
    const std::vector<double> values = {0, 1.9, 2, 5.5, 7.99, 8, -1, 8.01};
    // With four classes of width 2 starting at 0, the first class holds 0 and 1.9, the second
    // holds 2, the third holds 5.5, and the last holds 7.99 and the bound 8 itself. The values −1
    // and 8.01 fall outside.
    const auto plain = frequency_classes(values, 4, 2, false);
    ASSERT_TRUE(plain);
    ASSERT_EQ(plain->classes.size(), 4u);
    EXPECT_EQ(plain->counted, 6);
    EXPECT_EQ(plain->outside, 2);
    const int counts[] = {2, 1, 1, 2};
    const double centres[] = {1, 3, 5, 7};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(plain->classes[k].count, counts[k]) << k;
        EXPECT_DOUBLE_EQ(plain->classes[k].centre, centres[k]) << k;
    }
    const auto cumulative = frequency_classes(values, 4, 2, true);
    ASSERT_TRUE(cumulative);
    EXPECT_DOUBLE_EQ(cumulative->classes.back().percent, 100);
    // Cumulative percentages are taken over the 6 counted values, not all 8, so the first class
    // holds 2 of 6.
    EXPECT_DOUBLE_EQ(cumulative->classes[0].percent, 2 * 100.0 / 6);
}

TEST(XyFrequencies, ImpossibleClassesAreRefused) {
    // Zero or 256 classes, and a zero or negative width, each give no result.
    EXPECT_FALSE(frequency_classes({1}, 0, 1, false));
    EXPECT_FALSE(frequency_classes({1}, 256, 1, false));
    EXPECT_FALSE(frequency_classes({1}, 8, 0, false));
    EXPECT_FALSE(frequency_classes({1}, 8, -2, false));
}

TEST(XyZoomAll, RoundNumbersAroundThePlottedValues) {
    struct Case {
        double low, high, mini, maxi, step;
    };
    for (const auto& c : {Case{-7, 108, -8, 200, 20}, Case{3, 1070, 0, 2000, 200}, Case{0.2, 0.45, 0, 0.5, 0.05},
                          Case{-14.2, -3.1, -20, -3, 1}}) {
        const auto bounds = zoom_all_linear(c.low, c.high);
        EXPECT_DOUBLE_EQ(bounds.mini, c.mini) << c.low << " " << c.high;
        EXPECT_DOUBLE_EQ(bounds.maxi, c.maxi) << c.low << " " << c.high;
        EXPECT_NEAR(bounds.step, c.step, 1e-12) << c.low << " " << c.high;
    }
    // round_step alone gives 100 for 1070, while the zoom of 3..1070 settles on a step of 200.
    EXPECT_DOUBLE_EQ(round_step(1070), 100);
}

TEST(XyZoomAll, LogarithmicAxisTakesTheDecades) {
    const auto bounds = zoom_all_log(0.3, 450);
    ASSERT_TRUE(bounds);
    EXPECT_DOUBLE_EQ(bounds->mini, 0.1);
    EXPECT_DOUBLE_EQ(bounds->maxi, 1000);
    const auto one_decade = zoom_all_log(10, 10);
    ASSERT_TRUE(one_decade);
    EXPECT_DOUBLE_EQ(one_decade->mini, 10);
    EXPECT_DOUBLE_EQ(one_decade->maxi, 100);
    EXPECT_FALSE(zoom_all_log(-5, -1));
}

}  // namespace
}  // namespace quelvane
