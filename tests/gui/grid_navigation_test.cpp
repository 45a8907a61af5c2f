// Moving along the wide table as the user does: the move buttons, the frozen columns and their
// headings, the wheel, and the place kept while the user works in another program.

#include <QScrollBar>

#include "demo_application.h"
#include "gui/ui_text_ids.h"

namespace quelvane {
namespace {

class GridNavigationTest : public DemoApplication {
protected:
    // The window is shown at a fixed size so that column widths, headers and childAt give real
    // geometry.
    void SetUp() override {
        open_demo();
        window->resize(1300, 700);
        window->show();
    }
    // Row 0 of the table holds the headings.
    std::string first_visible_heading() const { return std::string(state->table.cell(view().first_visible_column(), 0)); }
    // The heading the user sees at a point of the heading row: the one of whichever header is
    // on top there.
    std::string heading_painted_at(int x) const {
        // The point lies inside the frame, 3 pixels into the heading row, at view coordinates.
        const QPoint at(x + view().frameWidth(), view().frameWidth() + 3);
        const QWidget* top = view().childAt(at);
        // The frozen grid is tried first, since its header may be the widget on top at that point.
        const QTableView* grids[] = {view().frozen_view(), &view()};
        for (const QTableView* grid : grids) {
            const QHeaderView* header = grid->horizontalHeader();
            // A header that is not the widget at the point is skipped.
            if (top != header && top != header->viewport()) continue;
            const int column = header->logicalIndexAt(header->viewport()->mapFrom(&view(), at));
            // logicalIndexAt returns -1 past the last section, which gives an empty heading.
            return column < 0 ? std::string() : std::string(state->table.cell(column, 0));
        }
        return {};
    }
    void double_click_heading(std::string_view heading) {
        const int c = column(heading);
        // A frozen column's heading lives in the frozen grid's header; every other heading lives
        // in the main header.
        QHeaderView* header = c < view().frozen_columns() ? view().frozen_view()->horizontalHeader()
                                                          : view().horizontalHeader();
        const QPoint at(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, 5);
        // Press, release, double-click, release is the order in which a real double-click arrives.
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, header->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(header->viewport(), &event);
        }
    }
    void wheel(int delta) {
        const QPointF at(200, 40);
        // A vertical delta at a point inside the viewport. In the test below, a negative delta
        // moves down one row and a positive one moves up.
        QWheelEvent event(at, view().viewport()->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view().viewport(), &event);
    }
};

TEST_F(GridNavigationTest, MoveButtonsBringTheirColumnToTheLeft) {
    // The current cell starts at pH, row 7; every move must keep the row.
    make_current("pH", 7);
    const int count = state->table.column_count();
    struct Case {
        int button;
        std::string expected;  // the first column in sight right of the frozen ones
    };
    // The cases depend on their order: go_right moves 10 columns from Ca, go_left returns to Ca,
    // and the last-column button leaves count - 26 as the first column in sight.
    const Case cases[] = {
        {ui_text::button_go_cations, "Ca"},
        {ui_text::button_go_right, std::string(state->table.cell(column("Ca") + 10, 0))},
        {ui_text::button_go_left, "Ca"},
        {ui_text::button_go_anions, "HCO3"},
        {ui_text::button_go_first_column, "Libellé"},
        {ui_text::button_go_last_column, std::string(state->table.cell(count - 26, 0))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        QAbstractButton* b = button(c.button);
        ASSERT_NE(b, nullptr);
        b->click();
        EXPECT_EQ(first_visible_heading(), c.expected);
        EXPECT_EQ(current_heading(), c.expected) << "the column becomes the current one";
        EXPECT_EQ(current_row(), 7);
    }
}

TEST_F(GridNavigationTest, FrozenHeadingsStayWithTheirColumnsAfterASidewaysScroll) {
    button(ui_text::button_go_anions)->click();
    // An odd 37-pixel sideways scroll of the main grid must not shift the frozen headers.
    view().horizontalScrollBar()->setValue(view().horizontalScrollBar()->value() + 37);
    QApplication::processEvents();
    EXPECT_EQ(heading_painted_at(5), "n");
    EXPECT_EQ(heading_painted_at(60), "Nom");
    // The frozen header's offset and the frozen grid's scroll bar both stay at 0.
    EXPECT_EQ(view().frozen_view()->horizontalHeader()->offset(), 0);
    EXPECT_EQ(view().frozen_view()->horizontalScrollBar()->value(), 0);
}

TEST_F(GridNavigationTest, DoubleClickingAHeadingFreezesUpToItOrJustBeforeIt) {
    // Date is column 3, Groupe 4, Nom 1 and n 0. A double-click freezes through the column (c +
    // 1), unless exactly c + 1 are already frozen, in which case it freezes up to just before it
    // (c). Date gives 4 then 3, and n gives 0 then 1.
    const std::pair<std::string_view, int> cases[] = {
        {"Date", 4}, {"Date", 3}, {"Groupe", 5}, {"Groupe", 4}, {"Nom", 2}, {"Nom", 1}, {"n", 0}, {"n", 1},
    };
    for (const auto& [heading, frozen] : cases) {
        double_click_heading(heading);
        EXPECT_EQ(view().frozen_columns(), frozen) << heading;
        // With nothing frozen, the point shows the main grid's first visible heading.
        EXPECT_EQ(heading_painted_at(3), frozen > 0 ? "n" : state->table.cell(view().first_visible_column(), 0));
    }
}

TEST_F(GridNavigationTest, TheWheelStepsTheCurrentRow) {
    make_current("Mg", 5);
    wheel(-120);
    EXPECT_EQ(current_row(), 6);
    wheel(120);
    wheel(120);
    EXPECT_EQ(current_row(), 4);
    EXPECT_EQ(current_heading(), "Mg");
    make_current("Mg", 1);
    wheel(120);
    // Going up from row 1 leaves the current row at 1.
    EXPECT_EQ(current_row(), 1);
}

TEST_F(GridNavigationTest, ThePlaceInTheTableIsKeptWhileTheUserIsInAnotherProgram) {
    double_click_heading("Date");
    ASSERT_EQ(view().frozen_columns(), 4);
    button(ui_text::button_go_anions)->click();
    make_current("Cl", 12);

    // The signal is emitted directly, as if the user had switched to another program.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    window->table_replaced();  // the grid starts over, as after a new reading
    // This guard shows that the reset really lost the place, so the next checks prove a restore.
    ASSERT_NE(current_row(), 12);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);

    EXPECT_EQ(current_row(), 12);
    EXPECT_EQ(current_heading(), "Cl");
    // HCO3 is where the anions button left the first column in sight.
    EXPECT_EQ(first_visible_heading(), "HCO3");
    EXPECT_EQ(view().frozen_columns(), 2) << "two columns are frozen again on return";
}

}  // namespace
}  // namespace quelvane
