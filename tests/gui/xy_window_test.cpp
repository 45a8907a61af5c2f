// The XY window as the application opens it on the demo document: the XY, Durov and Chadha
// entries, a quantity chosen from the list, "Zoom tout", the regression and frequency panels,
// picking a sample for the group window, and a dragged label kept in the saved document.

#include <QApplication>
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
    const XySettings& settings() const { return state->xy; }
    QPushButton* named(const char* name) { return xy().findChild<QPushButton*>(name); }
    void open() {
        start_on_demo();
        button(ui::button_xy)->click();
        ASSERT_TRUE(xy().isVisible());
    }
    std::string axis(int column, int row) const { return settings().axis_table.cell(column, row); }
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
            if (nearest > best) best = nearest, best_row = r;
        }
        return best_row;
    }
    QPoint pixels_of(int row) const {
        const int width = windows->xy_window().drawing_width();
        return {to_pixels(settings().labels[row].x, width), to_pixels(settings().labels[row].y, width)};
    }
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
        if (!state->table.analysis_count()) start_on_demo();
        button(c.entry)->click();
        ASSERT_TRUE(xy().isVisible());
        EXPECT_EQ(settings().x_quantity(), c.x);
        EXPECT_EQ(settings().y_quantity(), c.y);
        EXPECT_EQ(axis(1, 1), c.mini);
        EXPECT_EQ(axis(2, 2), "100");
        EXPECT_GT(xy().last_pass().drawn, 0) << c.x;
        xy().hide();
    }
}

TEST_F(XyWindowTest, TypedBoundsRedrawAndAnImpossibleStepIsReportedOnce) {
    open();
    panel().axis_table()->item(0, 1)->setText(QStringLiteral("1000"));  // X maxi
    EXPECT_EQ(axis(2, 1), "1000");
    dialogs.messages.clear();
    panel().axis_table()->item(0, 2)->setText(QStringLiteral("0"));  // X pas
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find(state->message(1069)), std::string::npos) << dialogs.messages[0];
}

TEST_F(XyWindowTest, RegressionAndFrequencyPanelsDrawTheirResults) {
    open();
    named("xy_regression_apply")->click();
    const std::string result = panel().regression_label()->text().toStdString();
    EXPECT_NE(result.find("n = " + std::to_string(xy().last_pass().drawn)), std::string::npos) << result;
    EXPECT_NE(result.find("R² = "), std::string::npos) << result;
    EXPECT_EQ(settings().lines_table.cell(3, regression_line_row), "x");

    panel().classes()->setValue(5);
    named("xy_frequencies_compute")->click();
    EXPECT_EQ(settings().y_title, state->message(ui::xy_cumulative_frequency_title));
    EXPECT_EQ(axis(2, 2), "100");
    // Five class symbols instead of the samples.
    EXPECT_EQ(xy().screen_picture().records_of(RecordKind::polygon).size(), 5u);
}

TEST_F(XyWindowTest, RightClickPicksTheSampleForTheGroupWindow) {
    open();
    const int row = isolated_row();
    click(xy().drawing_area(), pixels_of(row), Qt::RightButton);
    GroupChoiceWindow& groups = windows->group_choice_window();
    ASSERT_TRUE(groups.isVisible());
    EXPECT_EQ(groups.name_field().toStdString(), cell("Nom", row));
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
    panel().show_settings();
    xy().redraw();
    for (auto* b : panel().findChildren<QAbstractButton*>())
        if (b->text().toStdString() == state->message(ui::diagram_move_labels)) b->click();
    const QPoint from = pixels_of(row);
    const QPoint to = from + QPoint(60, -40);
    send_mouse(xy().drawing_area(), QEvent::MouseButtonPress, from, Qt::LeftButton);
    send_mouse(xy().drawing_area(), QEvent::MouseButtonRelease, to, Qt::LeftButton);
    ASSERT_TRUE(settings().labels[row].moved);
    EXPECT_TRUE(state->modified);

    const auto document = home / std::string("moved.qvl");
    ASSERT_TRUE(state->documents.write(document));
    state->xy.labels.clear();
    ASSERT_TRUE(state->documents.read(document, DocumentReading::complete, TableMerge::replace));
    EXPECT_TRUE(settings().labels[row].moved);
    EXPECT_NEAR(settings().labels[row].label_x, to_units(to.x(), xy().drawing_width()), 1);
}

}  // namespace
}  // namespace quelvane
