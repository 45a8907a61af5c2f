/*
 * Tests for the group helpers: default fill and border colours per group, the black or white text
 * chosen for contrast, the integer form of a colour, and the defaults of a style grid. The last
 * test checks that legends copied between a group table and a style grid go both ways.
 */
#include <gtest/gtest.h>

#include "workspace/groups.h"

namespace quelvane {
namespace {

TEST(GroupColours, DefaultsEmptyCellsAndOutOfRangeNumbers) {
    const auto colours = default_group_colours();
    struct Case {
        std::string cell;
        Rgb fill, border;
    };
    // Surrounding spaces are trimmed, so " 30 " is group 30. Empty text, non-numbers, 0 and 35 all
    // fall back to a white fill with a navy border, so valid groups run from 1 to 30.
    for (const auto& c : std::vector<Case>{{"", {255, 255, 255}, {0, 0, 128}},
                                           {"7", {52, 245, 244}, {10, 135, 137}},
                                           {" 30 ", {71, 145, 209}, {13, 130, 115}},
                                           {"35", {255, 255, 255}, {0, 0, 128}},
                                           {"abc", {255, 255, 255}, {0, 0, 128}},
                                           {"0", {255, 255, 255}, {0, 0, 128}}}) {
        EXPECT_EQ(group_fill(colours, c.cell), c.fill) << c.cell;
        EXPECT_EQ(group_border(colours, c.cell), c.border) << c.cell;
    }
    EXPECT_EQ(colours[20], (GroupColour{{154, 0, 6}, {124, 22, 86}}));
}

TEST(GroupColours, ContrastTextAtTheBrightnessThreshold) {
    // sqrt(0.691) * 156 = 129.7 -> 130: black; 155 -> 128.8 -> 129: white.
    EXPECT_EQ(contrast_text_colour({0, 156, 0}), black);
    EXPECT_EQ(contrast_text_colour({0, 155, 0}), white);
    EXPECT_EQ(contrast_text_colour({255, 255, 255}), black);
    EXPECT_EQ(contrast_text_colour({0, 0, 128}), white);
}

TEST(GroupColours, DocumentIntegersAreBlueInTheHighByte) {
    // Red is the low byte and blue is shifted 16 bits: 255 << 16 is 16711680. The round trip must
    // return the same three values.
    EXPECT_EQ(colour_integer({255, 0, 0}), 255);
    EXPECT_EQ(colour_integer({0, 0, 255}), 16711680);
    EXPECT_EQ(rgb_from_integer(colour_integer({12, 34, 56})), (Rgb{12, 34, 56}));
}

TEST(StyleGrid, HeadingsAndDefaults) {
    const Grid grid = make_style_grid();
    // The heading row plus one row per group from 1 to 30.
    EXPECT_EQ(grid.row_count(), 31);
    EXPECT_EQ(grid.find_column("Croix"), 9);
    EXPECT_EQ(grid.find_column("épais."), 8);
    for (int r : {1, 13, 30}) {
        EXPECT_EQ(grid.cell(grid.find_column("Gr."), r), std::to_string(r));
        EXPECT_EQ(grid.cell(grid.find_column("Affiche"), r), "x");
        EXPECT_EQ(grid.cell(grid.find_column("Taille"), r), "9");
        // For row 13 this gives (13 + 2) % 15 = 0.
        EXPECT_EQ(grid.cell(grid.find_column("Polyg."), r), std::to_string((r + 2) % 15));
        EXPECT_EQ(grid.cell(grid.find_column("Plein"), r), "x");
        EXPECT_EQ(grid.cell(grid.find_column("épais."), r), "2");
        EXPECT_EQ(grid.cell(grid.find_column("Penché"), r), "");
    }
    // The lookup trims spaces and returns -1 for text that is not a group number.
    EXPECT_EQ(style_row_of_group(grid, " 12 "), 12);
    EXPECT_EQ(style_row_of_group(grid, "Gr."), -1) << "the heading row is no group";
    EXPECT_EQ(style_row_of_group(grid, ""), -1);
}

TEST(GroupTable, LegendsFlowToStyleGridsAndBack) {
    Grid table = make_group_table();
    set_group_legend(table, 3, "Sources");
    Grid styles = make_style_grid();
    copy_group_table_to_style_grid(table, styles);
    EXPECT_EQ(styles.cell(styles.find_column("Légende"), 3), "Sources");
    // The return value reports whether any legend in the table changed.
    EXPECT_FALSE(copy_style_legends_to_group_table(styles, table)) << "the same legends: nothing to save";
    styles.set_cell(styles.find_column("Légende"), 4, "Forages");
    EXPECT_TRUE(copy_style_legends_to_group_table(styles, table));
    EXPECT_EQ(group_legend(table, 4), "Forages");
    EXPECT_EQ(group_legend(table, 31), "") << "no such group";
}

}  // namespace
}  // namespace quelvane
