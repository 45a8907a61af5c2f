/*
 * Tests how the analysis grid is painted: group fills, the colours of the current row and cell,
 * the heading style of each column range, and the frozen-column view. The fixture fills a four-row
 * table, wraps it in the model and the view, and asks a delegate for the colours it would paint
 * for one cell, so the checks compare colours without drawing anything. The model is reloaded once
 * the table is filled, so that it shows those rows.
 */
#include "gui/analysis_table_view.h"

#include <gtest/gtest.h>

#include "gui/analysis_table_model.h"
#include "qt_application.h"
#include "workspace/analysis_table.h"

namespace quelvane {
namespace {

class GridPaintingTest : public testing::Test {
protected:
    // Rows 1 to 4 get the Groupe texts "7", "35", "" and "abc", and n gets the row number. The
    // group cases therefore cover a small group, a group of 31 or more, an empty cell and a text
    // that is not a number.
    GridPaintingTest() {
        table.initialise_columns();
        table.set_analysis_count(4);
        const int group = table.column_of("Groupe"), n = table.column_of("n");
        const char* groups[] = {"7", "35", "", "abc"};
        for (int row = 1; row <= 4; ++row) {
            table.set_cell(group, row, groups[row - 1]);
            table.set_cell(n, row, std::to_string(row));
        }
        model.reload();
    }
    // Rows are counted from 1 as in the table, while the model's index counts from 0, hence row -
    // 1. The heading is turned into a column through the table, so a column may move without
    // breaking the test.
    AnalysisCellDelegate::Colours colours(int row, std::string_view heading, QModelIndex current = {}) {
        const AnalysisCellDelegate delegate(model, view);
        return delegate.colours(model.index(row - 1, table.column_of(heading)), current, false);
    }

    QApplication& application = qt_application();  // first: the view below is a widget
    AnalysisTable table;
    // The model is built on the table and the view on the model, so the order in which these
    // members are declared is also the order in which they are built.
    AnalysisTableModel model{table};
    AnalysisTableView view{model};
};

TEST_F(GridPaintingTest, GroupCellsAndNumbersTakeTheGroupFill) {
    // Row 2 holds 35, which takes the fill of index 0. Rows 3 and 4 leave their Groupe cells on
    // the table background, while row 3's number still takes the index-0 fill.
    const QColor seven = default_group_fill(7), none = default_group_fill(0);
    EXPECT_EQ(colours(1, "Groupe").background, seven);
    EXPECT_EQ(colours(1, "n").background, seven);  // the number shows the row's group
    EXPECT_EQ(colours(2, "Groupe").background, none);  // 31 and above: colour index 0
    EXPECT_EQ(colours(2, "n").background, none);
    EXPECT_EQ(colours(3, "Groupe").background, table_background);  // empty: painted like any cell
    EXPECT_EQ(colours(3, "n").background, none);
    EXPECT_EQ(colours(4, "Groupe").background, table_background);
    EXPECT_EQ(colours(1, "Ca").background, table_background);
    // Text stays readable on every fill.
    EXPECT_EQ(text_colour_on(QColor(255, 255, 255)), QColor(Qt::black));
    EXPECT_EQ(text_colour_on(QColor(0, 0, 128)), QColor(Qt::white));
    EXPECT_EQ(colours(1, "Groupe").text, text_colour_on(seven));
}

// The current index is pH in model row 0, which is table row 1. The current cell is yellow with
// navy text, and the rest of that row is green with maroon (128, 0, 0) text. The Groupe cell keeps
// its group fill, and cells on other rows are not changed.
TEST_F(GridPaintingTest, CurrentRowIsGreenAndItsCurrentCellYellow) {
    const QModelIndex current = model.index(0, table.column_of("pH"));
    EXPECT_EQ(colours(1, "pH", current).background, QColor(255, 255, 0));
    EXPECT_EQ(colours(1, "pH", current).text, QColor(0, 0, 128));
    EXPECT_EQ(colours(1, "Ca", current).background, QColor(0, 255, 0));
    EXPECT_EQ(colours(1, "Ca", current).text, QColor(128, 0, 0));
    EXPECT_EQ(colours(1, "n", current).background, QColor(0, 255, 0));  // the number too, on the current row
    EXPECT_EQ(colours(1, "Groupe", current).background, default_group_fill(7));
    EXPECT_EQ(colours(2, "Ca", current).background, table_background);
}

// Plain headings are placed between the styled ones to check that a style does not spread into the
// columns on either side of its range.
TEST_F(GridPaintingTest, HeadingColoursFollowTheColumnRanges) {
    const std::pair<std::string_view, HeadingStyle> cases[] = {
        {"n", HeadingStyle::plain},           {"Groupe", HeadingStyle::plain},
        {"Piper", HeadingStyle::selection},   {"Stat", HeadingStyle::selection},
        {"TDS", HeadingStyle::plain},         {"T°C", HeadingStyle::measured},
        {"c25°C", HeadingStyle::measured},    {"c25Lab", HeadingStyle::plain},
        {"Ca", HeadingStyle::major_cation},   {"K", HeadingStyle::major_cation},
        {"Fer", HeadingStyle::plain},         {"HCO3", HeadingStyle::anion_or_index},
        {"Br", HeadingStyle::anion_or_index}, {"CO2", HeadingStyle::plain},
        {"IEB", HeadingStyle::anion_or_index}, {"Durov_Y_NaK_Ca", HeadingStyle::anion_or_index},
        {"IsCalcite", HeadingStyle::plain},   {"FI", HeadingStyle::plain},
    };
    for (const auto& [heading, style] : cases)
        EXPECT_EQ(model.heading_style(table.column_of(heading)), style) << heading;
    // heading_look turns a style into its look: measured headings are bold, selection headings
    // have a white background and major cations have red text.
    EXPECT_TRUE(heading_look(HeadingStyle::measured).bold);
    EXPECT_EQ(heading_look(HeadingStyle::selection).background, QColor(Qt::white));
    EXPECT_EQ(heading_look(HeadingStyle::major_cation).text, QColor(255, 0, 0));
}

// With 5, columns 0 to 4 show in the frozen view and column 5 onwards are hidden. A request for 9
// is held to 5, and a reload of the model keeps that count.
TEST_F(GridPaintingTest, FrozenColumnsFollowTheSetting) {
    view.set_frozen_columns(5);
    EXPECT_FALSE(view.frozen_view()->isColumnHidden(4));
    EXPECT_TRUE(view.frozen_view()->isColumnHidden(5));
    view.set_frozen_columns(9);  // at most the fifth column
    EXPECT_EQ(view.frozen_columns(), 5);
    model.reload();  // a new document keeps the setting
    EXPECT_FALSE(view.frozen_view()->isColumnHidden(4));
    EXPECT_TRUE(view.frozen_view()->isColumnHidden(5));
}

}  // namespace
}  // namespace quelvane
