#include "gui/statistics_windows.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "gui/catalogue_texts.h"
#include "gui/export_panel.h"
#include "gui/main_window.h"
#include "gui/table_copy_actions.h"
#include "gui/ui_text_ids.h"

namespace quelvane {

namespace ui = ui_text;

StatisticsWindows::StatisticsWindows(MainWindow& window, const SpeciesTable& species, Clipboard& clipboard,
                                     Processes& processes)
    : window_(window), texts_(std::make_unique<CatalogueTexts>(window.state().catalogue)),
      export_(std::make_unique<ExportPanel>(window, species, clipboard, processes)),
      copy_(new TableCopyActions(window, clipboard)) {
    add_entries();
    window_.add_catalogue_listener([this] {
        texts_->apply();
        export_->apply_catalogue();
    });
}

StatisticsWindows::~StatisticsWindows() = default;

void StatisticsWindows::add_entries() {
    const auto button = [this](int caption, int hint, std::function<void()> open) {
        auto* b = texts_->labelled(new QPushButton(&window_), caption, hint);
        connect(b, &QPushButton::clicked, this, std::move(open));
        window_.add_button(b);
    };
    const auto entry = [this](QMenu* menu, int caption, int hint, std::function<void()> open) {
        QAction* a = menu->addAction(QString());
        texts_->add([this, a, caption, hint] {
            a->setText(texts_->text(caption));
            a->setToolTip(texts_->text(hint));
        });
        connect(a, &QAction::triggered, this, std::move(open));
        return a;
    };
    const auto toggle_export = [this] { export_->toggle(); };
    button(ui::button_clipboard_panel, ui::button_clipboard_panel_hint, toggle_export);
    // Ctrl+C stays the grid's copy; the panel has a key of its own.
    entry(window_.edit_menu(), ui::edit_copy_to_clipboard, ui::edit_copy_to_clipboard_hint, toggle_export)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
}

}  // namespace quelvane
