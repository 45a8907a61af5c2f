// The XY window as the application opens it on the demo document: the XY, Durov and Chadha
// entries, a quantity chosen from the list, "Zoom tout", the regression and frequency panels, the
// additional lines and the free segment, picking a sample or painting a batch for the group
// window, and a dragged label kept in the saved document.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "application_fixture.h"
#include "diagrams/xy_overlays.h"
#include "gui/group_choice_window.h"
#include "gui/ui_text_ids.h"
#include "gui/xy_lines_panel.h"
#include "gui/xy_lines_table.h"
#include "gui/xy_panel.h"
#include "gui/xy_window.h"
#include "workspace/cell_text.h"

namespace quelvane {
namespace {

namespace ui = ui_text;

class XyWindowTest : public ApplicationFixture {
protected:
    XyWindow& xy() { return windows->xy_window(); }
    XyPanel& panel() { return xy().settings_panel(); }
    // Reads the application state directly, so the tests check what the window wrote into the
    // model rather than what the widgets show.
    const XySettings& settings() const { return state->xy; }
    QPushButton* named(const char* name) { return xy().findChild<QPushButton*>(name); }
    // The ASSERT inside this helper returns only from the helper. The calling test goes on even
    // when the window did not open.
    void open() {
        start_on_demo();
        button(ui::button_xy)->click();
        ASSERT_TRUE(xy().isVisible());
    }
    // Arguments are (column, row), both 1-based, with row 1 for X and row 2 for Y. Column 1 is the
    // minimum and column 2 the maximum: typing "1000" in grid item (0, 1) reads back as axis(2,
    // 1).
    std::string axis(int column, int row) const { return std::string(settings().axis_table.cell(column, row)); }
    // The sample drawn farthest from every other, so that a click there concerns it alone.
    int isolated_row() const {
        const int n = state->table.analysis_count();
        int best_row = 0;
        long long best = -1;
        for (int r = 1; r <= n; ++r) {
            long long nearest = std::numeric_limits<long long>::max();
            for (int other = 1; other <= n; ++other) {
                if (other == r) continue;
                const long long dx = settings().labels[r].x - settings().labels[other].x;
                const long long dy = settings().labels[r].y - settings().labels[other].y;
                nearest = std::min(nearest, dx * dx + dy * dy);
            }
            // A strict comparison keeps the earliest row when two rows tie.
            if (nearest > best) best = nearest, best_row = r;
        }
        return best_row;
    }
    // Both coordinates are scaled by the drawing width, as diagram units map to pixels through
    // that single size.
    QPoint pixels_of(int row) const {
        const int width = windows->xy_window().drawing_width();
        return {to_pixels(settings().labels[row].x, width), to_pixels(settings().labels[row].y, width)};
    }
    XyLinesPanel& lines() { return xy().lines_panel(); }
    // The lines panel open on a drawing 1000 pixels wide (a pixel is a diagram unit), X from 0 to
    // 100 and Y from 0 to 200.
    void open_lines_on_plain_axes() {
        open();
        // Set before the lines panel opens, so the drawing is 1000 pixels and a pixel equals a
        // diagram unit. The assert at the end of the helper confirms the width took effect.
        windows->drawing_sizes().width = windows->drawing_sizes().height = 1000;
        lines().bar()->click();
        ASSERT_TRUE(lines().table()->isVisible());
        QTableWidget* axes = panel().axis_table();
        // Grid row 0 is X and row 1 is Y; the columns are minimum, maximum and step.
        axes->item(0, 0)->setText(QStringLiteral("0"));
        axes->item(0, 1)->setText(QStringLiteral("100"));
        axes->item(0, 2)->setText(QStringLiteral("10"));
        axes->item(1, 0)->setText(QStringLiteral("0"));
        axes->item(1, 1)->setText(QStringLiteral("200"));
        axes->item(1, 2)->setText(QStringLiteral("20"));
        ASSERT_EQ(xy().drawing_width(), 1000);
    }
    // Lines are 1-based, so line n is widget row n-1. The click goes to the viewport at the cell's
    // centre, because the table's mouse handling happens there.
    void click_cell(int line, int column) {
        QTableWidget* table = lines().table();
        const QPoint at = table->visualRect(table->model()->index(line - 1, column)).center();
        click(table->viewport(), at, Qt::LeftButton);
    }
    std::string line_cell(int column, int line) const { return std::string(settings().lines_table.cell(column, line)); }
};

TEST_F(XyWindowTest, TheXyButtonPlotsCalciumAgainstBicarbonateFramedAroundTheSamples) {
    open();
    EXPECT_EQ(settings().x_quantity(), "Ca");
    EXPECT_EQ(settings().y_quantity(), "HCO3");
    EXPECT_EQ(settings().title, "HCO3=f(Ca)");
    const XyPassResult& pass = xy().last_pass();
    ASSERT_GT(pass.drawn, 0);
    EXPECT_EQ(panel().points_label()->text().toStdString(), pass.points_text);
    // "Zoom tout" ran on opening: every plotted value lies inside the bounds.
    for (const XyPoint& p : pass.values) {
        EXPECT_GE(p.x, to_number(axis(1, 1)));
        EXPECT_LE(p.x, to_number(axis(2, 1)));
        EXPECT_GE(p.y, to_number(axis(1, 2)));
        EXPECT_LE(p.y, to_number(axis(2, 2)));
    }
    EXPECT_TRUE(state->message(ui::diagram_xy) == xy().windowTitle().toStdString());
}

TEST_F(XyWindowTest, AQuantityChosenFromTheListIsPlottedAndTitled) {
    open();
    QComboBox* y_list = panel().y_list();
    const int chloride = y_list->findText(QStringLiteral("Cl"));
    ASSERT_GE(chloride, 0);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
    // is emitted by hand to run the window's reaction to a choice.
    y_list->setCurrentIndex(chloride);
    emit y_list->activated(chloride);
    EXPECT_EQ(settings().y_quantity(), "Cl");
    EXPECT_EQ(settings().title, "Cl=f(Ca)");
    // Fewer than 50 samples: framed again, so the largest chloride is inside the frame.
    double largest = 0;
    for (const XyPoint& p : xy().last_pass().values) largest = std::max(largest, p.y);
    EXPECT_LE(largest, to_number(axis(2, 2)));
    EXPECT_GT(largest, to_number(axis(2, 2)) / 10);
}

TEST_F(XyWindowTest, DurovAndChadhaEntriesOpenTheirCoordinatePlots) {
    struct Case {
        int entry;
        const char *x, *y, *mini;
    };
    for (const auto& c : {Case{ui::button_durov, "Durov_X_SO4_HCO3", "Durov_Y_NaK_Ca", "0"},
                          Case{ui::button_chadha, "Ca+Mg-Na-K", "HCO3+CO3-Cl-SO4", "-100"}}) {
        // Only the first case loads the demo document; the second reuses it.
        if (!state->table.analysis_count()) start_on_demo();
        button(c.entry)->click();
        ASSERT_TRUE(xy().isVisible());
        EXPECT_EQ(settings().x_quantity(), c.x);
        EXPECT_EQ(settings().y_quantity(), c.y);
        // Durov coordinates start at 0 and Chadha's at -100; both have a Y maximum of 100.
        EXPECT_EQ(axis(1, 1), c.mini);
        EXPECT_EQ(axis(2, 2), "100");
        EXPECT_GT(xy().last_pass().drawn, 0) << c.x;
        // Hidden so that the next entry's click must show the window again, and the visibility
        // assert tests that click.
        xy().hide();
    }
}

TEST_F(XyWindowTest, TypedBoundsRedrawAndAnImpossibleStepIsReportedOnce) {
    open();
    panel().axis_table()->item(0, 1)->setText(QStringLiteral("1000"));  // X maxi
    EXPECT_EQ(axis(2, 1), "1000");
    // Cleared first so that the count covers only the zero step, and a size of exactly 1 proves
    // the error is reported once.
    dialogs.messages.clear();
    panel().axis_table()->item(0, 2)->setText(QStringLiteral("0"));  // X pas
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find(state->message(1069)), std::string::npos) << dialogs.messages[0];
}

TEST_F(XyWindowTest, RegressionAndFrequencyPanelsDrawTheirResults) {
    open();
    named("xy_regression_apply")->click();
    const std::string result = panel().regression_label()->text().toStdString();
    // The regression uses the same points as the last drawing pass, so n must equal the drawn
    // count.
    EXPECT_NE(result.find("n = " + std::to_string(xy().last_pass().drawn)), std::string::npos) << result;
    EXPECT_NE(result.find("R² = "), std::string::npos) << result;
    // The regression line is stored in its own row of the lines table. An "x" in column 3 marks a
    // line as shown, as the "?" click in the lines-table test also sets it.
    EXPECT_EQ(settings().lines_table.cell(3, regression_line_row), "x");

    // With cumulative frequencies the Y axis runs to 100 percent.
    panel().classes()->setValue(5);
    named("xy_frequencies_compute")->click();
    EXPECT_EQ(settings().y_title, state->message(ui::xy_cumulative_frequency_title));
    EXPECT_EQ(axis(2, 2), "100");
    // Five class symbols instead of the samples.
    EXPECT_EQ(xy().screen_picture().records_of(RecordKind::polygon).size(), 5u);
}

TEST_F(XyWindowTest, RightClickPicksTheSampleForTheGroupWindow) {
    open();
    // An isolated sample makes sure the right click lands on that sample only.
    const int row = isolated_row();
    click(xy().drawing_area(), pixels_of(row), Qt::RightButton);
    GroupChoiceWindow& groups = windows->group_choice_window();
    ASSERT_TRUE(groups.isVisible());
    EXPECT_EQ(groups.name_field().toStdString(), cell("Nom", row));
    // Grid rows are group numbers minus one, so row 11 selects group 12.
    groups.grid()->setCurrentCell(11, 0);
    groups.button(QStringLiteral("Ok"))->click();
    EXPECT_EQ(cell("Groupe", row), "12");
}

TEST_F(XyWindowTest, ADraggedLabelStaysWhereItWasDroppedInTheSavedDocument) {
    open();
    const int row = isolated_row();
    // Labels by number, on every sample.
    for (int r = 1; r <= state->table.analysis_count(); ++r) set_cell("XY", r, "x");
    state->xy.label_choice = XyLabel::numero;
    // Settings are shown and the drawing is redrawn so that number labels exist before the
    // move-labels button is searched for and clicked.
    panel().show_settings();
    xy().redraw();
    for (auto* b : panel().findChildren<QAbstractButton*>())
        if (b->text().toStdString() == state->message(ui::diagram_move_labels)) b->click();
    const QPoint from = pixels_of(row);
    // Moves the label 60 pixels right and 40 up.
    const QPoint to = from + QPoint(60, -40);
    send_mouse(xy().drawing_area(), QEvent::MouseButtonPress, from, Qt::LeftButton);
    send_mouse(xy().drawing_area(), QEvent::MouseButtonRelease, to, Qt::LeftButton);
    ASSERT_TRUE(settings().labels[row].moved);
    EXPECT_TRUE(state->modified);

    const auto document = home / std::string("moved.qvl");
    ASSERT_TRUE(state->documents.write(document));
    // Labels are cleared so that only reading the document can bring back the moved flag and
    // position.
    state->xy.labels.clear();
    ASSERT_TRUE(state->documents.read(document, DocumentReading::complete, TableMerge::replace));
    EXPECT_TRUE(settings().labels[row].moved);
    // A tolerance of one unit absorbs rounding between pixels and diagram units.
    EXPECT_NEAR(settings().labels[row].label_x, to_units(to.x(), xy().drawing_width()), 1);
}

TEST_F(XyWindowTest, ShiftClicksPlaceTheSegmentWithItsEquationThenTheCurrentLine) {
    open_lines_on_plain_axes();
    lines().segment_check()->click();
    QWidget* drawing = xy().drawing_area();
    // (0, 0) and (50, 100) in data units: y = 2x.
    click(drawing, {100, 900}, Qt::LeftButton, Qt::ShiftModifier);
    // A Shift left click sets the first end and a Shift right click sets the second.
    click(drawing, {500, 500}, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(lines().equation_label()->text().toStdString(), "y = 2 . x + 0");
    const auto segment = xy().screen_picture().records_of(RecordKind::line);
    EXPECT_TRUE(std::any_of(segment.begin(), segment.end(), [](const Record* r) {
        return r->points[0] == Point{100, 900} && r->points[1] == Point{500, 500};
    }));
    // The angle is measured on screen: both ends differ by 400 pixels each way, so the angle is 45
    // even though the data slope is 2.
    EXPECT_EQ(settings().segment.angle, "45");

    // "Positionner la ligne courante" takes the segment's place, and the clicks move line 3.
    lines().place_line_check()->click();
    EXPECT_FALSE(lines().segment_check()->isChecked());
    lines().table()->setCurrentCell(2, 6);
    click(drawing, {300, 700}, Qt::LeftButton, Qt::ShiftModifier);
    click(drawing, {900, 100}, Qt::RightButton, Qt::ShiftModifier);
    // Columns 6 to 9 get the ends in data units. Pixel (300, 700) gives x = (300-100)/8 = 25 and y
    // = (900-700)/4 = 50; (900, 100) gives 100 and 200.
    EXPECT_EQ(line_cell(6, 3), "25");
    EXPECT_EQ(line_cell(7, 3), "50");
    EXPECT_EQ(line_cell(8, 3), "100");
    EXPECT_EQ(line_cell(9, 3), "200");
    EXPECT_EQ(line_cell(3, 3), "x");
    EXPECT_EQ(lines().table()->item(2, 6)->text().toStdString(), "25");
    EXPECT_EQ(lines().findChild<QLabel*>("xy_current_line")->text().toStdString(), "3");
    // Line 3 is drawn, from its new ends, under everything else.
    const auto drawn = xy().screen_picture().records_of(RecordKind::line);
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const Record* r) {
        return r->points[0] == Point{300, 700} && r->points[1] == Point{900, 100};
    }));
}

TEST_F(XyWindowTest, LinesTableCellsAreTypedOnlyWhileTextsArePlacedAndStayInTheDocument) {
    open_lines_on_plain_axes();
    QTableWidget* table = lines().table();
    // Zero means no edit triggers, so cells cannot be typed until text placement is switched on.
    EXPECT_EQ(table->editTriggers().toInt(), 0);
    lines().place_texts_check()->click();
    EXPECT_NE(table->editTriggers().toInt(), 0);
    // Reset so that the check proves the typed cells themselves mark the document modified.
    state->modified = false;
    // Widget row r is line r+1, while widget columns match lines-table columns directly: item (1,
    // 4) is cell (4, 2).
    table->item(1, 4)->setText(QStringLiteral("locale"));   // "texte" of line 2
    table->item(1, 10)->setText(QStringLiteral("400"));     // "xt"
    table->item(1, 11)->setText(QStringLiteral("300"));     // "yt"
    EXPECT_EQ(line_cell(4, 2), "locale");
    EXPECT_TRUE(state->modified);

    // A click on "?" draws the line; one on its colour asks for another.
    desktop.colours.push_back({10, 20, 30});
    // Column 1 is the colour cell, whose click asks for a colour; column 3 is the "?" cell, which
    // draws the line.
    click_cell(2, 1);
    click_cell(2, 3);
    EXPECT_EQ(line_cell(1, 2), std::to_string(colour_integer({10, 20, 30})));
    EXPECT_EQ(line_cell(3, 2), "x");
    const auto lines_drawn = xy().screen_picture().records_of(RecordKind::line);
    EXPECT_TRUE(std::any_of(lines_drawn.begin(), lines_drawn.end(),
                            [](const Record* r) { return r->pen.colour == Rgb{10, 20, 30}; }));
    const auto texts = xy().screen_picture().records_of(RecordKind::text);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const Record* r) {
        // The text lies at the typed xt and yt taken as drawing points, here (400, 300) pixels.
        return r->text == "locale" && r->points[0] == Point{400, 300};
    }));

    const auto document = home / std::string("lines.qvl");
    ASSERT_TRUE(state->documents.write(document));
    // Reset to a fresh table so that only reading the document can restore the typed cells.
    state->xy.lines_table = make_xy_lines_table();
    ASSERT_TRUE(state->documents.read(document, DocumentReading::complete, TableMerge::replace));
    EXPECT_EQ(line_cell(4, 2), "locale");
    EXPECT_EQ(line_cell(3, 2), "x");
    EXPECT_EQ(line_cell(1, 2), std::to_string(colour_integer({10, 20, 30})));
}

TEST_F(XyWindowTest, APaintedBatchSurvivesARedrawAndGoesToTheGroupChosenInTheGroupWindow) {
    open();
    const int row = isolated_row();
    // The chosen group differs from the sample's current one, so a change shows up.
    const std::string chosen = cell("Groupe", row) == "5" ? "6" : "5";
    // Index 0 is left unused so that indices match the 1-based rows.
    std::vector<std::string> groups_before(1);
    for (int r = 1; r <= state->table.analysis_count(); ++r) groups_before.push_back(cell("Groupe", r));
    button_in(xy(), ui::diagram_batch)->click();
    const QPoint at = pixels_of(row);
    click(xy().drawing_area(), at, Qt::LeftButton);
    ASSERT_TRUE(xy().batch_painted());
    // The painted pixel's colour is saved so that it can be compared after the redraw.
    const QColor painted = xy().image().pixelColor(at);
    xy().redraw();
    EXPECT_TRUE(xy().batch_painted());
    EXPECT_EQ(xy().image().pixelColor(at), painted);

    click(xy().drawing_area(), at, Qt::RightButton);
    GroupChoiceWindow& groups = windows->group_choice_window();
    ASSERT_TRUE(groups.isVisible());
    // With a batch painted, the group window shows message 549 in its number field instead of a
    // sample name.
    EXPECT_EQ(groups.number_field().toStdString(), state->message(549));
    QApplication::processEvents();
    // Grid row is group number minus one.
    groups.grid()->setCurrentCell(std::stoi(chosen) - 1, 0);
    groups.button(QStringLiteral("Ok"))->click();
    EXPECT_EQ(cell("Groupe", row), chosen);
    // Assigning the group ends the painted batch.
    EXPECT_FALSE(xy().batch_painted());
    // The samples the brush did not touch keep their groups.
    for (int r = 1; r <= state->table.analysis_count(); ++r) {
        if (r == row) continue;
        EXPECT_EQ(cell("Groupe", r), groups_before[static_cast<std::size_t>(r)]) << r;
    }
}

}  // namespace
}  // namespace quelvane
