// The calculation options beside the grid, driven through the application's own wiring: every
// option runs the pass, the lists and captions follow the boxes, and the panel shows the status,
// timing, legends and conductivity copy of the pass.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <functional>

#include "application_fixture.h"
#include "gui/calculation_options_panel.h"
#include "gui/conductivity_copy_panel.h"
#include "gui/constants_window.h"
#include "gui/group_panel.h"
#include "gui/progress_panel.h"
#include "gui/ui_text_ids.h"
#include "workspace/cell_text.h"
#include "workspace/groups.h"

namespace quelvane {
namespace {

// Sends one synthetic key press straight to the widget and returns after it is handled, so its
// effect can be checked at once; no key release is sent.
void press(QWidget* widget, Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The text is placed before Return is pressed, so whatever handles Return on the box reads the new
// text rather than the old one.
void type_and_enter(QLineEdit* box, const QString& text) {
    box->setText(text);
    press(box, Qt::Key_Return);
}

// Each test here drives the panel through the application's own widgets and then reads the grid
// and the shared state, rather than calling the calculation directly.
class CalculationPanel : public ApplicationFixture {
protected:
    CalculationOptionsPanel& panel() { return windows->calculation_panel(); }
    // Turns a message number into a QString so that it can be compared with the texts the widgets
    // show.
    QString text(int message) const { return QString::fromStdString(state->message(message)); }
    // Empties a computed column, so that a pass shows by filling it again.
    void clear_balances() {
        // Analyses are numbered from 1 up to analysis_count inclusive.
        for (int row = 1; row <= state->table.analysis_count(); ++row)
            state->table.set_cell(state->table.column_of("Balance"), row, "");
    }
    // Only row 40 is checked. A pass that stops before the late rows therefore counts as not run,
    // as the Escape test relies on.
    bool pass_ran() const { return !trim(cell("Balance", 40)).empty(); }
};

// Each case first empties the balances and then changes one option, so a filled balance proves
// that this change alone started a pass.
TEST_F(CalculationPanel, EveryOptionRunsThePassWhenChanged) {
    start_on_demo();
    struct Case {
        const char* option;
        std::function<void()> change;
    };
    // The order of these cases matters. The precipitation box is ticked before its groups and
    // reassign options are changed, and it is unticked again near the end. The options checked
    // after the loop are the sum of every change, not just the last one.
    const Case cases[] = {
        {"activity model", [this] { press(panel().model_choice(), Qt::Key_Down); }},
        {"sans H+", [this] { panel().without_h_button()->click(); }},
        {"avec H+", [this] { panel().with_h_button()->click(); }},
        {"Tc", [this] { type_and_enter(panel().tc_box(), QStringLiteral("18")); }},
        {"correction factors", [this] { panel().factors_box()->click(); }},
        {"a factor", [this] { panel().factor_grid()->item(0, 0)->setText(QStringLiteral("1.1")); }},
        {"HCO3 box", [this] { panel().hco3_box()->click(); }},
        {"HCO3 formula", [this] { press(panel().hco3_choice(), Qt::Key_Up); }},
        {"Al box", [this] { panel().al_box()->click(); }},
        {"Al formula", [this] { press(panel().al_choice(), Qt::Key_Down); }},
        {"precipitation box", [this] { panel().precipitation_box()->click(); }},
        {"precipitation groups", [this] { press(panel().precipitation_groups(), Qt::Key_Down); }},
        {"reassign groups", [this] { panel().reassign_box()->click(); }},
        {"unticking the precipitation box", [this] { panel().precipitation_box()->click(); }},
        {"TDS sans SiO2", [this] { panel().tds_without_sio2_box()->click(); }},
        {"concentration factor", [this] { panel().concentration_factor_box()->click(); }},
    };
    // SCOPED_TRACE labels a failure with the option that failed to start a pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        clear_balances();
        c.change();
        EXPECT_TRUE(pass_ran());
    }
    // What the user chose is what the pass used.
    const CalculationOptions used = panel().options();
    EXPECT_EQ(used.tc_text, "18");
    EXPECT_TRUE(used.tds_sans_sio2);
    EXPECT_TRUE(used.concentration_factor);
    EXPECT_EQ(used.exclusive, ExclusiveOption::none);
}

// "2O" has the letter O in place of a zero, so it is not a number. The box goes back to the 25 it
// held, and the balances stay empty.
TEST_F(CalculationPanel, ATypingSlipInTcIsRefusedWithoutAPass) {
    start_on_demo();
    clear_balances();
    type_and_enter(panel().tc_box(), QStringLiteral("2O"));
    EXPECT_EQ(panel().tc_box()->text(), QStringLiteral("25"));
    EXPECT_FALSE(pass_ran());
}

// The demo is not loaded here. isVisibleTo measures visibility relative to the panel, so it still
// works when the panel itself is not on screen.
TEST_F(CalculationPanel, EachFormulaListShowsOnlyWhileItsBoxIsTicked) {
    QWidget* hco3_list = panel().hco3_choice();
    QWidget* al_list = panel().al_choice();
    QWidget* grid = panel().factor_grid();
    EXPECT_FALSE(hco3_list->isVisibleTo(&panel()));
    EXPECT_FALSE(al_list->isVisibleTo(&panel()));
    EXPECT_FALSE(grid->isVisibleTo(&panel()));
    // With no box ticked, the factors box shows caption 775. Ticking it switches the caption to
    // 735, as checked at the end.
    EXPECT_EQ(panel().factors_box()->text(), text(775));

    panel().hco3_box()->click();
    EXPECT_TRUE(hco3_list->isVisibleTo(&panel()));
    panel().al_box()->click();  // the four boxes exclude one another
    EXPECT_FALSE(panel().hco3_box()->isChecked());
    EXPECT_FALSE(hco3_list->isVisibleTo(&panel()));
    EXPECT_TRUE(al_list->isVisibleTo(&panel()));
    panel().factors_box()->click();
    EXPECT_FALSE(al_list->isVisibleTo(&panel()));
    EXPECT_TRUE(grid->isVisibleTo(&panel()));
    EXPECT_EQ(panel().factors_box()->text(), text(735));
}

TEST_F(CalculationPanel, TdsLabelSaysWhetherSilicaCounts) {
    EXPECT_EQ(panel().tds_label()->text(), text(ui_text::label_tds_with_sio2));
    EXPECT_TRUE(panel().tds_label()->isVisibleTo(&panel()));
    panel().tds_without_sio2_box()->click();
    EXPECT_EQ(panel().tds_label()->text(), text(ui_text::label_tds_without_sio2));
    EXPECT_TRUE(panel().tds_label()->isVisibleTo(&panel()));
    // Both TDS captions are searched for among all the panel's labels, to prove that just one of
    // them is visible at a time.
    int shown = 0;
    for (auto* label : panel().findChildren<QLabel*>()) {
        if (label->text() == text(ui_text::label_tds_with_sio2) || label->text() == text(ui_text::label_tds_without_sio2))
            shown += label->isVisibleTo(&panel()) ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
}

TEST_F(CalculationPanel, BalancingHco3AlsoInTheModeWithoutHydrogen) {
    start_on_demo();
    panel().hco3_box()->click();
    // "HCO3 tel que Bal=0%" is the last item; choosing it sets the mode "avec H+".
    panel().hco3_choice()->setCurrentIndex(3);
    press(panel().hco3_choice(), Qt::Key_Down);
    // ASSERT stops the test here if the chosen item did not set the balancing option, because
    // everything after depends on it.
    ASSERT_EQ(panel().options().hco3, Hco3Option::balancing);
    EXPECT_TRUE(panel().with_h_button()->isChecked());
    // A wrong HCO3 is balanced again by the pass without H3O+ and OH-.
    for (int row = 1; row <= state->table.analysis_count(); ++row)
        state->table.set_cell(state->table.column_of("HCO3"), row, "1");
    // Switching to "sans H+" starts the pass. A 0 in the first field of row 1's H3O+ cell shows
    // that this pass ran without hydrogen ions.
    panel().without_h_button()->click();
    EXPECT_EQ(field(cell("H3O+", 1), 1), "0");
    int balanced = 0;
    for (int row = 1; row <= state->table.analysis_count(); ++row) {
        // Written to the nearest mg/L: below 100 mg/L the rounding alone can shift the balance.
        if (to_number(cell("HCO3", row)) < 100) continue;
        SCOPED_TRACE(row);
        EXPECT_EQ(cell("Balance", row), "+0%");
        ++balanced;
    }
    // At least 20 rows must have been checked, so that skipping the small HCO3 rows cannot let the
    // test pass with nothing compared.
    EXPECT_GE(balanced, 20);
}

TEST_F(CalculationPanel, StatusTimingAndThePrecipitationWarning) {
    start_on_demo();
    panel().calculate_button()->click();
    // The progress caption must begin with "OK", five spaces, message 971 and " : ", in that exact
    // spacing.
    EXPECT_TRUE(panel().progress_label()->text().startsWith(QStringLiteral("OK     ") + text(971) + QStringLiteral(" : ")))
        << panel().progress_label()->text().toStdString();
    const QString status = panel().status_label()->text();
    EXPECT_TRUE(status.contains(text(968)));
    // The total time must read under one minute, in the form 00:00:ss, for the demo data.
    EXPECT_TRUE(status.contains(QStringLiteral("TOTAL   00:00:")));
    // Warning 967 must not appear until the precipitation correction is ticked.
    EXPECT_FALSE(status.contains(text(967)));

    // Several demo waters are not calcium bicarbonate waters: the correction says it skipped them.
    panel().precipitation_box()->click();
    EXPECT_TRUE(panel().status_label()->text().contains(text(967)));
}

TEST_F(CalculationPanel, ReassigningGroupsNamesTheClassesOnlyWhenTheFirstLegendIsEmpty) {
    start_on_demo();
    // ASSERT makes sure the demo has a legend for group 1, so the "legends stay" check below
    // compares against real text.
    const std::string demo_legend = group_legend(state->group_table, 1);
    ASSERT_FALSE(demo_legend.empty());
    panel().precipitation_box()->click();
    panel().reassign_box()->click();
    EXPECT_EQ(group_legend(state->group_table, 1), demo_legend);  // the user's legends stay

    // Every legend is emptied so that the first legend is empty, which is the only condition under
    // which reassigning names the classes.
    for (int group = 1; group <= group_count; ++group) set_group_legend(state->group_table, group, "");
    panel().calculate_button()->click();
    // rfind(prefix, 0) == 0 tests that the legend starts with "1-ca bic cter"; the rest of that
    // legend is not compared.
    EXPECT_EQ(group_legend(state->group_table, 1).rfind("1-ca bic cter", 0), 0u);
    EXPECT_EQ(group_legend(state->group_table, 9), "9-Bic et Ca vides");
    EXPECT_EQ(group_legend(state->group_table, 10), "");
    // The group table shows them, and every analysis has its class.
    EXPECT_EQ(windows->group_panel().table()->item(8, 1)->text().toStdString(), "9-Bic et Ca vides");
    for (int row = 1; row <= state->table.analysis_count(); ++row) EXPECT_FALSE(trim(cell("Groupe", row)).empty());
}

TEST_F(CalculationPanel, CopieFillsAConductivityColumnAfterTheQuestion) {
    start_on_demo();
    ConductivityCopyPanel& copy = panel().copy_panel();
    EXPECT_FALSE(copy.isVisibleTo(&panel()));
    panel().copy_button()->click();
    ASSERT_TRUE(copy.isVisibleTo(&panel()));
    copy.item_button(0)->click();      // cCALC => c25Lab
    copy.mode_button(false)->click();  // in every case
    // The flag is reset here so that the two checks on modified see only the effect of the copy.
    state->modified = false;

    // 'N' declines the confirmation: the column stays as it was, the copy panel stays open and
    // nothing is marked modified.
    dialogs.answers = {'N'};
    copy.ok_button()->click();
    EXPECT_NE(cell("c25Lab", 1), cell("cCALC", 1));
    EXPECT_TRUE(copy.isVisibleTo(&panel()));  // declined: the choices stay
    EXPECT_FALSE(state->modified);

    // 'O' accepts. Every row's c25Lab then equals cCALC, and the panel closes.
    dialogs.answers = {'O'};
    copy.ok_button()->click();
    for (int row = 1; row <= state->table.analysis_count(); ++row) EXPECT_EQ(cell("c25Lab", row), cell("cCALC", row));
    EXPECT_EQ(dialogs.asked.back().text, state->message(1036) + " cCALC    => c25Lab  +  " + state->message(449) + "  ?");
    // The summary reports 40 values for each of the two messages, one for each of the demo's 40
    // analyses.
    EXPECT_EQ(dialogs.messages.back(), "40 " + state->message(1037) + " 40 " + state->message(647));
    EXPECT_FALSE(copy.isVisibleTo(&panel()));
    EXPECT_TRUE(state->modified);
}

TEST_F(CalculationPanel, HoveringAControlShowsItsHelpLines) {
    struct Case {
        const char* control;
        QWidget* widget;
        QString lines;
    };
    // Builds the three help lines joined by newlines. A zero stands for an empty line, so one line
    // of help gives the text followed by two newlines.
    const auto lines = [this](int a, int b, int c) {
        return QStringList{a ? text(a) : QString(), b ? text(b) : QString(), c ? text(c) : QString()}.join('\n');
    };
    const Case cases[] = {
        {"Calculer", panel().calculate_button(), lines(774, ui_text::button_calculate_hint, 774)},
        {"HCO3 box", panel().hco3_box(), lines(ui_text::check_hco3_calculation_hint, 0, 0)},
        {"Tc", panel().tc_box(), lines(ui_text::label_reference_temperature_hint, 0, 0)},
        {"Copie", panel().copy_button(), lines(ui_text::copy_panel_hint, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // A bare Enter event is what hovering sends. The help text must be replaced on each enter,
        // not added to.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(c.widget, &enter);
        EXPECT_EQ(window->help_text(), c.lines);
    }
}

TEST_F(CalculationPanel, EscapeDuringThePassAsksThenStopsIt) {
    start_on_demo();
    clear_balances();
    const QString status = panel().status_label()->text();
    dialogs.answers = {'O'};
    // The Escape key is posted, not sent, so it waits in the queue and reaches the window only
    // while the pass started by the click below is running.
    QApplication::postEvent(window.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    panel().calculate_button()->click();
    ASSERT_FALSE(dialogs.asked.empty());
    // The first question asked must be message 1026; answering 'O' to it stops the pass.
    EXPECT_EQ(dialogs.asked.front().text, state->message(1026));
    EXPECT_FALSE(pass_ran());  // the last rows were never reached
    // When the pass is stopped, the status keeps the text it had before, and the progress panel is
    // hidden again.
    EXPECT_EQ(panel().status_label()->text(), status);
    EXPECT_FALSE(windows->progress_panel().isVisible());
}

TEST_F(CalculationPanel, EnterInTheConstantsTemperatureRunsThePassAtThatTemperature) {
    start_on_demo();
    // The first conductivity is recorded before the change, so the check after the change shows
    // that the pass used the new temperature.
    const std::string conductivity = cell("cCALC", 1);
    QLineEdit* box = windows->constants_window().temperature_box();
    type_and_enter(box, QStringLiteral("10"));
    EXPECT_EQ(panel().tc_box()->text(), QStringLiteral("10"));
    EXPECT_NE(cell("cCALC", 1), conductivity);  // the calculated conductivity refers to Tc
    EXPECT_EQ(windows->constants_window().temperature(), QStringLiteral("10"));
}

}  // namespace
}  // namespace quelvane
