// The screenshots of docs/: the Piper window and its ternary panel, the Schoeller-Berkaloff, Stiff
// and Stabler windows, the XY window (its additional lines open, with a segment), the Korjinski
// and Riverside/Wilcox windows, as they open on a 1366 × 768 screen. Written only when
// QUELVANE_SCREENSHOTS names a folder, on the offscreen platform configured with such a screen:
//   echo '{"screens":[{"name":"s","x":0,"y":0,"width":1366,"height":768,"logicalDpi":96}]}' > screen.json
//   QT_QPA_PLATFORM=offscreen:configfile=$PWD/screen.json QUELVANE_SCREENSHOTS=docs
//     build/test/bin/test_gui --gtest_filter='DocsScreenshots.*'   (both on one line)

#include <QGuiApplication>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "application_fixture.h"
#include "gui/analysis_table_model.h"
#include "gui/analysis_table_view.h"
#include "gui/korjinski_window.h"
#include "gui/piper_window.h"
#include "gui/riverside_window.h"
#include "gui/schoeller_window.h"
#include "gui/stabler_window.h"
#include "gui/stiff_window.h"
#include "gui/ui_text_ids.h"
#include "gui/xy_lines_panel.h"
#include "gui/xy_window.h"

namespace quelvane {
namespace {

class DocsScreenshots : public ApplicationFixture {};

TEST_F(DocsScreenshots, PiperWindowAndTernaryPanelAtTheOpeningSize) {
    const char* folder = std::getenv("QUELVANE_SCREENSHOTS");
    if (!folder) GTEST_SKIP() << "QUELVANE_SCREENSHOTS names no folder";
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen->geometry().size() != QSize(1366, 768)) GTEST_SKIP() << "the screen is not 1366 x 768";
    start_on_demo();
    window->show();
    button(ui_text::button_piper)->click();
    // The size a diagram window has on that screen: its whole width, its height less 20 pixels.
    PiperWindow& piper = windows->piper_window();
    piper.setGeometry(0, 0, 1366, 768 - 20);
    QApplication::processEvents();
    piper.redraw();
    EXPECT_TRUE(piper.grab().save(QString::fromUtf8(folder) + "/piper-window.png"));
    piper.choose_view(PiperView::ternaire);
    QApplication::processEvents();
    EXPECT_TRUE(piper.grab().save(QString::fromUtf8(folder) + "/ternary-panel.png"));
}

TEST_F(DocsScreenshots, SchoellerStiffAndStablerWindowsOnNumberedAnalyses) {
    const char* folder = std::getenv("QUELVANE_SCREENSHOTS");
    if (!folder) GTEST_SKIP() << "QUELVANE_SCREENSHOTS names no folder";
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen->geometry().size() != QSize(1366, 768)) GTEST_SKIP() << "the screen is not 1366 x 768";
    start_on_demo();
    window->setGeometry(screen->availableGeometry());
    window->show();
    // Waters of every family, numbered by double-clicks as a user does.
    for (const char* heading : {"Schoeller", "Stiff"}) {
        const int column = state->table.column_of(heading);
        for (const int row : {1, 5, 9, 14, 20, 27, 33, 38})
            emit window->table_view().doubleClicked(window->table_model().index(row - 1, column));
    }
    struct Shot {
        int button;
        DiagramWindow* window;
        const char* file;
    };
    for (const Shot& shot : {Shot{ui_text::button_schoeller, &windows->schoeller_window(), "/schoeller-window.png"},
                             Shot{ui_text::button_stiff, &windows->stiff_window(), "/stiff-window.png"},
                             Shot{ui_text::button_stabler, &windows->stabler_window(), "/stabler-window.png"}}) {
        button(shot.button)->click();
        if (shot.window == &windows->stiff_window()) windows->stiff_window().zoom_all();
        QApplication::processEvents();
        shot.window->redraw();
        EXPECT_TRUE(shot.window->grab().save(QString::fromUtf8(folder) + shot.file));
        emit shot.window->back_to_table();
    }
}

TEST_F(DocsScreenshots, KorjinskiWindowWithMarkedAnalyses) {
    const char* folder = std::getenv("QUELVANE_SCREENSHOTS");
    if (!folder) GTEST_SKIP() << "QUELVANE_SCREENSHOTS names no folder";
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen->geometry().size() != QSize(1366, 768)) GTEST_SKIP() << "the screen is not 1366 x 768";
    start_on_demo();
    window->setGeometry(screen->availableGeometry());
    window->show();
    // Every water marked "Korjinski", as the column's right-click menu does.
    const int column = state->table.column_of("Korjinski");
    for (int row = 1; row <= state->table.analysis_count(); ++row) state->table.set_cell(column, row, "oui");
    button(ui_text::button_korjinski)->click();
    KorjinskiWindow& korjinski = windows->korjinski_window();
    korjinski.setGeometry(0, 0, 1366, 768 - 20);
    QApplication::processEvents();
    korjinski.redraw();
    EXPECT_TRUE(korjinski.grab().save(QString::fromUtf8(folder) + "/korjinski-window.png"));
}

TEST_F(DocsScreenshots, XyWindowOnTheDemoAnalyses) {
    const char* folder = std::getenv("QUELVANE_SCREENSHOTS");
    if (!folder) GTEST_SKIP() << "QUELVANE_SCREENSHOTS names no folder";
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen->geometry().size() != QSize(1366, 768)) GTEST_SKIP() << "the screen is not 1366 x 768";
    start_on_demo();
    window->show();
    button(ui_text::button_xy)->click();  // calcium against bicarbonate, framed around the samples
    XyWindow& xy = windows->xy_window();
    xy.setGeometry(0, 0, 1366, 768 - 20);
    QApplication::processEvents();
    // The additional lines open, with a segment across the cloud and the equation of its line.
    xy.lines_panel().bar()->click();
    xy.lines_panel().segment_check()->click();
    const int width = xy.drawing_width();
    click(xy.drawing_area(), {to_pixels(150, width), to_pixels(850, width)}, Qt::LeftButton, Qt::ShiftModifier);
    click(xy.drawing_area(), {to_pixels(850, width), to_pixels(200, width)}, Qt::RightButton, Qt::ShiftModifier);
    QApplication::processEvents();  // the settings column laid out again with the panel open
    // The settings column scrolled down to the open panel.
    if (auto* column = xy.findChild<QScrollArea*>("settings_column"))
        column->verticalScrollBar()->setValue(column->verticalScrollBar()->maximum());
    EXPECT_TRUE(xy.grab().save(QString::fromUtf8(folder) + "/xy-window.png"));
}

TEST_F(DocsScreenshots, RiversideWindowOnTheDemoDocument) {
    const char* folder = std::getenv("QUELVANE_SCREENSHOTS");
    if (!folder) GTEST_SKIP() << "QUELVANE_SCREENSHOTS names no folder";
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen->geometry().size() != QSize(1366, 768)) GTEST_SKIP() << "the screen is not 1366 x 768";
    start_on_demo();
    window->show();
    button(ui_text::button_riverside)->click();
    RiversideWindow& riverside = windows->riverside_window();
    riverside.setGeometry(0, 0, 1366, 768 - 20);
    riverside.settings_panel().variants()->button(static_cast<int>(RiversideVariant::riverside))->click();
    QApplication::processEvents();
    riverside.redraw();
    EXPECT_TRUE(riverside.grab().save(QString::fromUtf8(folder) + "/riverside-window.png"));
}

}  // namespace
}  // namespace quelvane
