/*
 * Tests for legend and title drawing. Each test starts a pass on a RecordedPicture, calls
 * draw_legend or draw_title, and reads back the records appended after the pass began: their
 * texts, positions, fonts, brushes and polygon points. The Legend fixture fills a style grid and a
 * group colour table. With these, only groups 1 and 4 give legend entries; the other groups are
 * either hidden or have no legend text.
 */
#include "diagrams/legend.h"

#include <gtest/gtest.h>

#include "diagrams/recorded_picture.h"
#include "diagrams/symbols.h"
#include "diagrams/titles.h"

using namespace quelvane;

namespace {

class Legend : public ::testing::Test {
protected:
    Legend() {
        // Group 1 shown with a legend; 2 shown without one; 3 hidden by an "Affiche" of blanks;
        // 4 shown with a legend. Every other group hidden.
        for (int row = 1; row <= group_count; ++row) set("Affiche", row, "");
        set("Affiche", 1, "x"), set("Légende", 1, "Karst");
        set("Affiche", 2, "x");
        set("Affiche", 3, "  "), set("Légende", 3, "Hidden");
        set("Affiche", 4, "x"), set("Légende", 4, "Alluvium");
        // For each group, the first colour fills the symbol and the second colours the legend
        // text, as the brush and font checks below show.
        colours[1] = {{255, 0, 0}, {128, 0, 0}};
        colours[4] = {{0, 0, 255}, {0, 0, 100}};
    }
    // Writes text into the cell whose column carries the given heading, at the given group row.
    void set(const char* heading, int row, const char* text) { grid.set_cell(grid.find_column(heading), row, text); }

    Grid grid = make_style_grid();
    GroupColourTable colours = default_group_colours();
};

TEST_F(Legend, HasEntriesOnlyForShownGroupsWithALegendText) {
    for (const OutputMode mode : {OutputMode::file, OutputMode::print}) {
        RecordedPicture picture;
        const auto pass = begin_pass(picture, mode, 1000, 1000, {.print_offset = true});
        // Counting starts here so that records the pass emits before the legend are not mistaken
        // for legend entries.
        const std::size_t before = picture.records().size();
        draw_legend(*pass, grid, colours, {.size = 30, .x = 50, .y = 85});
        // With print_offset set, print mode moves every y down by 150 units; file mode leaves them
        // as they are.
        const int offset = mode == OutputMode::print ? 150 : 0;

        std::vector<const Record*> drawn;
        for (std::size_t i = before; i < picture.records().size(); ++i) drawn.push_back(&picture.records()[i]);
        // Text, symbol, text, symbol (the default symbols are filled polygons).
        ASSERT_EQ(drawn.size(), 4u);
        EXPECT_EQ(drawn[0]->text, "Karst");
        // The text starts 20 units right of the legend x, and each entry is one size step below
        // the last: 85, then 115.
        EXPECT_EQ(drawn[0]->points[0], (Point{70, 85 + offset}));
        EXPECT_EQ(drawn[0]->brush.style, BrushStyle::clear);
        EXPECT_EQ(picture.font_of(*drawn[0]).colour, (Rgb{128, 0, 0}));
        EXPECT_EQ(picture.font_of(*drawn[0]).height, 30);
        EXPECT_EQ(drawn[1]->brush.colour, (Rgb{255, 0, 0}));
        EXPECT_EQ(drawn[2]->text, "Alluvium");
        EXPECT_EQ(drawn[2]->points[0], (Point{70, 115 + offset}));
        EXPECT_EQ(picture.font_of(*drawn[2]).colour, (Rgb{0, 0, 100}));
        EXPECT_EQ(drawn[3]->brush.colour, (Rgb{0, 0, 255}));
        // The second symbol is centred at (x, y + s div 2 + s).
        const int sides = strict_integer(grid.cell(grid.find_column("Polyg."), 4));
        // The centre is 85 + 15 + 30: half a size to centre the symbol on its row, plus one size
        // for the second entry. The radius is 9.
        const auto expected = symbol_vertices({50, 85 + 15 + 30 + offset}, 9, sides, false);
        EXPECT_EQ(drawn[3]->points, expected);
    }
}

TEST_F(Legend, OverrideColourWritesEveryEntryInOneColour) {
    RecordedPicture picture;
    const auto pass = begin_pass(picture, OutputMode::file, 1000, 1000);
    draw_legend(*pass, grid, colours, {.colour_override = true, .override_colour = navy});
    // With the override, every text uses navy, whatever the group's own text colour.
    for (const Record* text : picture.records_of(RecordKind::text)) EXPECT_EQ(picture.font_of(*text).colour, navy);
    // Two texts, Karst and Alluvium, so the override neither adds nor drops entries.
    EXPECT_EQ(picture.records_of(RecordKind::text).size(), 2u);
}

TEST_F(Legend, SideSymbolLayoutPutsTheSymbolRightOfThePositionAndTheTextOnWhite) {
    set("Croix", 1, "x");
    RecordedPicture picture;
    const auto pass = begin_pass(picture, OutputMode::file, 1000, 1000);
    const std::size_t before = picture.records().size();
    draw_legend(*pass, grid, colours, {.size = 30, .x = 700, .y = 100, .layout = side_symbol_legend_layout});
    const auto& records = picture.records();
    ASSERT_GE(records.size(), before + 2);
    const Record& text = records[before];
    EXPECT_EQ(text.text, "Karst");
    // In this layout the text starts 40 units right of x (740), leaving room for the symbol at x +
    // 20.
    EXPECT_EQ(text.points[0], (Point{740, 100}));
    // The text sits on a solid white brush rather than the clear brush of the default layout.
    EXPECT_EQ(text.brush, (Brush{white, BrushStyle::solid}));
    const int sides = strict_integer(grid.cell(grid.find_column("Polyg."), 1));
    // The symbol is centred at (700 + 20, 100 + 30 div 2) = (720, 115).
    EXPECT_EQ(records[before + 1].points, symbol_vertices({720, 115}, 9, sides, false));
    // No cross over the legend symbol in this layout, although the row asks for one.
    for (std::size_t i = before + 2; i < records.size() && records[i].text.empty(); ++i)
        EXPECT_NE(records[i].kind, RecordKind::line) << "record " << i;
}

TEST(Titles, StandInTheirSpanAsTheAnchorSays) {
    struct Case { HorizontalAnchor anchor; AnchorSpan span; int size; bool bold; const char* text; };
    for (const Case& c : {Case{HorizontalAnchor::centre, {0, 800}, 40, true, "Diagramme de Piper"},
                          Case{HorizontalAnchor::right, {0, 760}, 25, false, "Schoeller"},
                          Case{HorizontalAnchor::left, {40, 40}, 25, false, "Stabler"}}) {
        RecordedPicture picture;
        const auto pass = begin_pass(picture, OutputMode::file, 800, 800);
        draw_title(*pass, c.span, c.anchor, 32, {.size = c.size, .bold = c.bold}, c.text);
        const Record& title = picture.records().back();
        const int width = default_text_metrics().extent(picture.font_of(title), c.text).width;
        // Centred titles use the whole 800-unit span, right-anchored ones end at 760, and
        // left-anchored ones start at the span's first value, 40. The y is the 32 passed to
        // draw_title.
        const int expected_x = c.anchor == HorizontalAnchor::centre ? (800 - width) / 2
                               : c.anchor == HorizontalAnchor::right ? 760 - width
                                                                       : 40;
        EXPECT_EQ(title.points[0], (Point{expected_x, 32})) << c.text;
        // The requested size is turned into a pixel height relative to the 800-unit picture width.
        EXPECT_EQ(picture.font_of(title).height, to_pixels(c.size, 800)) << c.text;
        EXPECT_EQ(picture.font_of(title).bold, c.bold) << c.text;
        EXPECT_EQ(title.brush.style, BrushStyle::clear) << c.text;
    }
}

}  // namespace
