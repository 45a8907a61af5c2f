// The screenshots of docs/: the main window in French and English and its entry fields, the Piper
// window and its ternary panel, the Schoeller-Berkaloff, Stiff and Stabler windows, the XY window
// (its additional lines open, with a segment), the Korjinski and Riverside/Wilcox windows, as they
// open on a 1366 × 768 screen, from the application as main.cpp builds it. Written only when
// QUELVANE_SCREENSHOTS names a folder, on the offscreen platform configured with such a screen:
//   echo '{"screens":[{"name":"s","x":0,"y":0,"width":1366,"height":768,"logicalDpi":96}]}' > screen.json
//   QT_QPA_PLATFORM=offscreen:configfile=$PWD/screen.json QUELVANE_SCREENSHOTS=docs
//     build/test/bin/test_gui --gtest_filter='DocsScreenshots.*'   (both on one line)

#include <QGuiApplication>
#include <QLineEdit>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "demo_application.h"
#include "gui/cell_entry.h"
#include "gui/analysis_table_model.h"
#include "gui/analysis_table_view.h"
#include "gui/korjinski_window.h"
#include "gui/piper_window.h"
#include "gui/riverside_window.h"
#include "gui/schoeller_window.h"
#include "gui/stabler_window.h"
#include "gui/stiff_window.h"
#include "gui/table_editing_actions.h"
#include "gui/ui_text_ids.h"
#include "gui/xy_lines_panel.h"
#include "gui/xy_window.h"

namespace quelvane {
namespace {

// Skips unless a folder is named and the screen is the 1366 × 768 one; starts on the demo document.
class DocsScreenshots : public DemoApplication {
protected:
    void SetUp() override {
        const char* folder = std::getenv("QUELVANE_SCREENSHOTS");
        if (!folder) GTEST_SKIP() << "QUELVANE_SCREENSHOTS names no folder";
        if (QGuiApplication::primaryScreen()->geometry().size() != QSize(1366, 768))
            GTEST_SKIP() << "the screen is not 1366 x 768";
        folder_ = QString::fromUtf8(folder);
        open_demo();
    }

    // The size a diagram window has on that screen: its whole width, its height less 20 pixels.
    static void open_at_screen_size(DiagramWindow& diagram) {
        diagram.setGeometry(0, 0, 1366, 768 - 20);
        QApplication::processEvents();
    }

    void save(DiagramWindow& diagram, const char* file) const {
        diagram.redraw();
        EXPECT_TRUE(diagram.grab().save(folder_ + "/" + file));
    }

    // The main window at the size it has beside a task bar.
    void show_main_window() {
        window->resize(1366, 728 - 30);
        window->show();
        QApplication::processEvents();
    }

    QString folder_;
};

TEST_F(DocsScreenshots, MainWindowInFrenchAndInEnglish) {
    show_main_window();
    EXPECT_TRUE(window->grab().save(folder_ + "/main-window.png"));
    window->action_for(ui_text::language_english)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(folder_ + "/main-window-en.png"));
}

// The editing tools and the entry fields while a value in mmol/L is typed for the current cell.
TEST_F(DocsScreenshots, EditingFields) {
    show_main_window();
    make_current("Ca", 3);
    CellEntry& entry = windows->table_editing().entry();
    entry.new_value_field()->setText(QStringLiteral("2.5m"));
    QApplication::processEvents();
    // From the editing tools down to the count label and the move buttons.
    const int top = windows->table_editing().search_field()->mapTo(window.get(), QPoint(0, 0)).y() - 4;
    const QWidget* fields = entry.new_value_field()->parentWidget();
    const int bottom = fields->mapTo(window.get(), QPoint(0, 0)).y() + 2 * fields->height() + 8;
    const QRect shown(0, top, window->width() * 7 / 10, bottom - top);
    EXPECT_TRUE(window->grab(shown).save(folder_ + "/editing-fields.png"));
}

TEST_F(DocsScreenshots, PiperWindowAndTernaryPanelAtTheOpeningSize) {
    window->show();
    button(ui_text::button_piper)->click();
    PiperWindow& piper = windows->piper_window();
    open_at_screen_size(piper);
    save(piper, "piper-window.png");
    piper.choose_view(PiperView::ternaire);
    QApplication::processEvents();
    EXPECT_TRUE(piper.grab().save(folder_ + "/ternary-panel.png"));
}

TEST_F(DocsScreenshots, SchoellerStiffAndStablerWindowsOnNumberedAnalyses) {
    window->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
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
    for (const Shot& shot : {Shot{ui_text::button_schoeller, &windows->schoeller_window(), "schoeller-window.png"},
                             Shot{ui_text::button_stiff, &windows->stiff_window(), "stiff-window.png"},
                             Shot{ui_text::button_stabler, &windows->stabler_window(), "stabler-window.png"}}) {
        button(shot.button)->click();
        if (shot.window == &windows->stiff_window()) windows->stiff_window().zoom_all();
        QApplication::processEvents();
        save(*shot.window, shot.file);
        emit shot.window->back_to_table();
    }
}

TEST_F(DocsScreenshots, KorjinskiWindowWithMarkedAnalyses) {
    window->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window->show();
    // Every water marked "Korjinski", as the column's right-click menu does.
    const int column = state->table.column_of("Korjinski");
    for (int row = 1; row <= state->table.analysis_count(); ++row) state->table.set_cell(column, row, "oui");
    button(ui_text::button_korjinski)->click();
    open_at_screen_size(windows->korjinski_window());
    save(windows->korjinski_window(), "korjinski-window.png");
}

TEST_F(DocsScreenshots, XyWindowOnTheDemoAnalyses) {
    window->show();
    button(ui_text::button_xy)->click();  // calcium against bicarbonate, framed around the samples
    XyWindow& xy = windows->xy_window();
    open_at_screen_size(xy);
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
    EXPECT_TRUE(xy.grab().save(folder_ + "/xy-window.png"));
}

TEST_F(DocsScreenshots, RiversideWindowOnTheDemoDocument) {
    window->show();
    button(ui_text::button_riverside)->click();
    RiversideWindow& riverside = windows->riverside_window();
    open_at_screen_size(riverside);
    riverside.settings_panel().variants()->button(static_cast<int>(RiversideVariant::riverside))->click();
    QApplication::processEvents();
    save(riverside, "riverside-window.png");
}

}  // namespace
}  // namespace quelvane
