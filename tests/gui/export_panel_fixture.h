#pragma once
// The application with its export panel opened from the main window's button, as a user opens it,
// and the panel's column marks and buttons clicked.

#include <QPushButton>
#include <QTableWidget>
#include <string_view>

#include "gui/export_panel.h"
#include "gui/statistics_windows.h"
#include "gui/ui_text_ids.h"
#include "running_application.h"

namespace quelvane {

class ExportPanelFixture : public RunningApplication {
protected:
    ExportPanel& panel() { return windows->statistics().export_panel(); }
    // The demo document, then the panel.
    void open_panel() {
        start_on_demo();
        QPushButton* open = main_button(ui_text::button_clipboard_panel);
        ASSERT_NE(open, nullptr);
        open->click();
        ASSERT_TRUE(panel().isVisible());
    }
    // A click in the mark row of the column's heading.
    void mark(std::string_view heading) {
        const int column = state->table.column_of(heading);
        panel().column_grid()->scrollToItem(panel().column_grid()->item(0, column));
        click_cell(*panel().column_grid(), 0, column);
    }
    void click(int caption) {
        QPushButton* b = panel().button(caption);
        ASSERT_NE(b, nullptr) << caption;
        b->click();
    }
};

}  // namespace quelvane
