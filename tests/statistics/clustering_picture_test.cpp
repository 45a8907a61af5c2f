#include "statistics/clustering_picture.h"

#include <cmath>
#include <gtest/gtest.h>

#include "diagrams/recorded_picture.h"
#include "statistics/clustering_data.h"

namespace quelvane {
namespace {

// The seven points of the clustering test, cut at 25 %: groups {3,4} 0, {5,6} 1, {0,1,2} 2.
const std::vector<Merge> merges = {
    {0, 1, 1, 7}, {5, 6, 1, 8}, {2, 7, std::sqrt(5.0), 9}, {3, 4, std::sqrt(5.0), 10},
    {8, 10, std::sqrt(410.0), 11}, {9, 11, std::sqrt(2846.0), 12},
};

struct Drawn {
    RecordedPicture picture{clustering_picture_size};
    ClusterCut cut = cut_tree(7, merges, 25);
    Drawn() { draw_clustering(picture, merges, cut, sample_names(7)); }
};

TEST(ClusteringPicture, LeavesAreDotsInTheirGroupColourUnderTheirNames) {
    const Drawn d;
    const auto dots = d.picture.records_of(RecordKind::ellipse);
    ASSERT_EQ(dots.size(), 7u);
    // Sample 0 at x = round(1 x 545 / 8) = 68, in the colour of group 2 (green).
    EXPECT_EQ(dots[0]->points[0], (Point{63, 409 + 5 - 5}));
    EXPECT_EQ(dots[0]->brush.colour, (Rgb{0, 128, 0}));
    EXPECT_EQ(dots[3]->brush.colour, (Rgb{255, 0, 0}));  // group 0
    EXPECT_EQ(dots[5]->brush.colour, (Rgb{0, 0, 255}));  // group 1
    const auto texts = d.picture.records_of(RecordKind::text);
    ASSERT_GE(texts.size(), 7u);
    EXPECT_EQ(texts[0]->text, "e1");
    EXPECT_EQ(texts[0]->points[0], (Point{58, 409 + 10}));
}

TEST(ClusteringPicture, TreeBracketsStandAtTheirDistanceAndTheCutIsDotted) {
    const Drawn d;
    const auto lines = d.picture.records_of(RecordKind::line);
    // The last merge at the top (y = 0) joins x of entries 9 and 11; the cut at 409 - round(409 x 25 %).
    bool top = false, cut = false;
    for (const Record* line : lines) {
        if (line->points[0].y == 0 && line->points[1].y == 0) top = true;
        if (line->pen.style == PenStyle::dot) {
            cut = true;
            EXPECT_EQ(line->points[0], (Point{0, 307}));
            EXPECT_EQ(line->pen.colour, (Rgb{0, 128, 0}));
        }
    }
    EXPECT_TRUE(top);
    EXPECT_TRUE(cut);
    // Two samples of different groups are joined in grey.
    bool grey = false;
    for (const Record* line : lines) grey = grey || line->pen.colour == Rgb{128, 128, 128};
    EXPECT_TRUE(grey);
}

TEST(ClusteringPicture, GroupChartBarsAreTheirShareOfTheLargestGroup) {
    const Drawn d;
    const auto bars = d.picture.records_of(RecordKind::rectangle);
    ASSERT_EQ(bars.size(), 3u);
    const int x0 = group_chart_origin.x + 60;
    EXPECT_EQ(bars[0]->points[0], (Point{x0, 10}));
    EXPECT_EQ(bars[0]->points[1], (Point{x0 + 120, 25}));  // 2 of 3
    EXPECT_EQ(bars[2]->points[1], (Point{x0 + 180, 65}));  // the largest
    EXPECT_EQ(bars[1]->brush.colour, (Rgb{0, 0, 255}));
}

}  // namespace
}  // namespace quelvane
