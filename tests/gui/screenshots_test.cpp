// The pictures of docs/, made from the application as main.cpp builds it, off screen, on a
// 1366 x 768 screen less its task bar:
//   QUELVANE_SCREENSHOTS=docs build/test/bin/test_gui --gtest_also_run_disabled_tests --gtest_filter='Screenshots.*'

#include <QLineEdit>
#include <cstdlib>

#include "demo_application.h"
#include "gui/cell_entry.h"
#include "gui/table_editing_actions.h"
#include "gui/ui_text_ids.h"

namespace quelvane {
namespace {

class Screenshots : public DemoApplication {
protected:
    void SetUp() override {
        open_demo();
        window->resize(1366, 728 - 30);
        window->show();
        QApplication::processEvents();
    }
    QString file(const char* name) const {
        const char* folder = std::getenv("QUELVANE_SCREENSHOTS");
        return QString::fromStdString((std::filesystem::path(folder ? folder : ".") / name).string());
    }
};

TEST_F(Screenshots, DISABLED_MainWindow) { ASSERT_TRUE(window->grab().save(file("main-window.png"))); }

TEST_F(Screenshots, DISABLED_MainWindowInEnglish) {
    window->action_for(ui_text::language_english)->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(window->grab().save(file("main-window-en.png")));
}

// The editing tools and the entry fields while a value in mmol/L is typed for the current cell.
TEST_F(Screenshots, DISABLED_EditingFields) {
    make_current("Ca", 3);
    CellEntry& entry = windows->table_editing().entry();
    entry.new_value_field()->setText(QStringLiteral("2.5m"));
    QApplication::processEvents();
    // From the editing tools down to the count label and the move buttons.
    const int top = windows->table_editing().search_field()->mapTo(window.get(), QPoint(0, 0)).y() - 4;
    const QWidget* fields = entry.new_value_field()->parentWidget();
    const int bottom = fields->mapTo(window.get(), QPoint(0, 0)).y() + 2 * fields->height() + 8;
    const QRect shown(0, top, window->width() * 7 / 10, bottom - top);
    ASSERT_TRUE(window->grab(shown).save(file("editing-fields.png")));
}

}  // namespace
}  // namespace quelvane
