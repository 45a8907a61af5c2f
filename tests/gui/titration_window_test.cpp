// The titration window as the application opens it ("Calculs" > "Simulation pH"), driven through
// its fields, buttons and the mouse on its drawing.

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>

#include "application_fixture.h"
#include "exchange/document_safety_copy.h"
#include "gui/titration_panel.h"
#include "gui/titration_window.h"
#include "gui/ui_text_ids.h"

namespace quelvane {
namespace {

namespace ui = ui_text;

// The numbers of a read-out such as "pH( 50.000)=  8.349": the volume, then the pH.
std::vector<double> numbers_in(const QString& text) {
    std::vector<double> numbers;
    static const QRegularExpression number(QStringLiteral("-?[0-9]+(?:[.,][0-9]+)?"));
    for (auto it = number.globalMatch(text); it.hasNext();)
        numbers.push_back(it.next().captured().replace(',', '.').toDouble());
    return numbers;
}

class TitrationWindowTest : public ApplicationFixture {
protected:
    TitrationWindow& open() {
        QAction* entry = menu_entry(ui::menu_calculation, ui::calc_titration);
        EXPECT_TRUE(entry);
        if (entry) entry->trigger();
        TitrationWindow& titration = windows->titration_window();
        EXPECT_TRUE(titration.isVisible());
        return titration;
    }
    static void type(TitrationWindow& w, const char* field, const char* text) {
        w.settings_panel().field(field)->setText(QString::fromLatin1(text));
    }
    static QPoint at_units(TitrationWindow& w, int x, int y) {
        return {to_pixels(x, w.drawing_width()), to_pixels(y, w.drawing_width())};
    }
    static QString grid(TitrationWindow& w, int row, int column) {
        return w.settings_panel().axes_grid()->item(row, column)->text();
    }
    // 0.1 M carbonic acid in 50 mL, titrated with 0.1 M base over 0 to 100 mL.
    void carbonic_acid_with_base(TitrationWindow& w) {
        type(w, "Ca", "0.1");
        type(w, "V0", "50");
        type(w, "Cb", "0.1");
        w.settings_panel().axes_grid()->item(0, 1)->setText(QStringLiteral("100"));
        w.settings_panel().reagent_button(Reagent::base)->click();  // redraws
        w.settings_panel().initial_ph_box()->click();               // unticked: the acid alone; redraws
    }
};

TEST_F(TitrationWindowTest, FirstEquivalenceOfCarbonicAcidAndTheMouseReadOut) {
    TitrationWindow& w = open();
    carbonic_acid_with_base(w);
    const auto first = numbers_in(w.equivalence_text(0));
    ASSERT_EQ(first.size(), 2u) << w.equivalence_text(0).toStdString();
    EXPECT_NEAR(first[0], 50, 0.2);
    EXPECT_NEAR(first[1], 8.35, 0.05);

    // Half-way to the first equivalence (x = 300 units: 25 mL), pH = pKa1 and A and B half each.
    send_mouse(w.drawing_area(), QEvent::MouseMove, at_units(w, 300, 500), Qt::NoButton);
    const auto position = numbers_in(w.position_text());
    ASSERT_EQ(position.size(), 2u) << w.position_text().toStdString();
    EXPECT_NEAR(position[0], 25, 0.2);
    const auto model = numbers_in(w.model_ph_text());
    ASSERT_EQ(model.size(), 2u);
    EXPECT_NEAR(model[1], 6.35, 0.03);
    EXPECT_NEAR(numbers_in(w.percent_text(0)).at(0), 50, 1.5);
    EXPECT_NEAR(numbers_in(w.percent_text(1)).at(0), 50, 1.5);
}

TEST_F(TitrationWindowTest, RootTenButtonsScaleBothConcentrationsAndDrawOver) {
    TitrationWindow& w = open();
    const QImage single = w.image();
    for (int i = 0; i < 2; ++i) w.findChild<QPushButton*>(QStringLiteral("scale_up"))->click();
    EXPECT_EQ(w.settings_panel().field("Ca")->text(), QStringLiteral("10"));
    EXPECT_EQ(w.settings_panel().field("Cb")->text(), QStringLiteral("30"));
    // The new curves lie over the first: the image changed, the first curve's picture stayed.
    EXPECT_NE(w.image(), single);
    w.findChild<QPushButton*>(QStringLiteral("scale_down"))->click();
    EXPECT_NEAR(numbers_in(w.settings_panel().field("Ca")->text()).at(0), 3.1623, 1e-4);
}

TEST_F(TitrationWindowTest, DraggedRectangleZoomsAndTheRightButtonPutsTheAxesBack) {
    TitrationWindow& w = open();
    QWidget* drawing = w.drawing_area();
    // Defaults 0-50 mL and pH 0-14: (300, 100) is 12.5 mL at pH 14, (500, 500) 25 mL at pH 7.
    send_mouse(drawing, QEvent::MouseButtonPress, at_units(w, 500, 500), Qt::LeftButton);
    send_mouse(drawing, QEvent::MouseMove, at_units(w, 400, 300), Qt::LeftButton);
    send_mouse(drawing, QEvent::MouseButtonRelease, at_units(w, 300, 100), Qt::LeftButton);
    const double expected[2][2] = {{12.5, 25}, {7, 14}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_NEAR(grid(w, row, column).toDouble(), expected[row][column], 0.1) << row << ", " << column;
    EXPECT_EQ(grid(w, 0, 2), QStringLiteral("5"));  // the steps stay

    // Too thin a rectangle, then the right button: the defaults each time.
    send_mouse(drawing, QEvent::MouseButtonPress, at_units(w, 300, 100), Qt::LeftButton);
    send_mouse(drawing, QEvent::MouseButtonRelease, at_units(w, 301, 600), Qt::LeftButton);
    EXPECT_EQ(grid(w, 0, 1), QStringLiteral("50"));
    w.settings_panel().axes_grid()->item(1, 1)->setText(QStringLiteral("10"));
    send_mouse(drawing, QEvent::MouseButtonPress, at_units(w, 300, 300), Qt::RightButton);
    EXPECT_EQ(grid(w, 1, 1), QStringLiteral("14"));
}

TEST_F(TitrationWindowTest, QuitAtOnceKeepsTheTableInTheSafetyCopy) {
    start_on_demo();
    bool ended = false;
    window->set_terminate([&ended] { ended = true; });
    TitrationWindow& w = open();
    std::filesystem::remove(safety_copy_path(state->paths.application_directory()));
    button_in(w, ui::titration_quit_at_once)->click();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(std::filesystem::exists(safety_copy_path(state->paths.application_directory())));
}

}  // namespace
}  // namespace quelvane
