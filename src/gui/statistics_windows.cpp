/*
 * Builds the export panel, the table copy actions, the correlation and clustering windows and the
 * extraction panel once, and ties each window to a main-window button and a menu entry. The
 * clustering window receives the export panel, so export_ must be built first, which the member
 * order ensures. A single catalogue listener re-applies this object's captions and those of the
 * four windows after a language change.
 */
#include "gui/statistics_windows.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "gui/catalogue_texts.h"
#include "gui/clustering_window.h"
#include "gui/correlation_window.h"
#include "gui/export_panel.h"
#include "gui/extraction_panel.h"
#include "gui/main_window.h"
#include "gui/table_copy_actions.h"
#include "gui/ui_text_ids.h"

namespace quelvane {

namespace ui = ui_text;

StatisticsWindows::StatisticsWindows(MainWindow& window, const SpeciesTable& species, Clipboard& clipboard,
                                     Processes& processes, std::function<void()> groups_assigned)
    : window_(window), texts_(std::make_unique<CatalogueTexts>(window.state().catalogue)),
      export_(std::make_unique<ExportPanel>(window, species, clipboard, processes)),
      copy_(new TableCopyActions(window, clipboard)),
      correlation_(std::make_unique<CorrelationWindow>(window, species, clipboard, processes)),
      clustering_(std::make_unique<ClusteringWindow>(window, *export_, clipboard, std::move(groups_assigned))),
      extraction_(std::make_unique<ExtractionPanel>(window, clipboard, processes)) {
    add_entries();
    window_.add_catalogue_listener([this] {
        texts_->apply();
        export_->apply_catalogue();
        correlation_->apply_catalogue();
        clustering_->apply_catalogue();
        extraction_->apply_catalogue();
    });
}

StatisticsWindows::~StatisticsWindows() = default;

void StatisticsWindows::add_entries() {
    // Each button takes its caption and hint from the catalogue texts, joins the main window's
    // button row and runs `open` when clicked.
    const auto button = [this](int caption, int hint, std::function<void()> open) {
        auto* b = texts_->labelled(new QPushButton(&window_), caption, hint);
        connect(b, &QPushButton::clicked, this, std::move(open));
        window_.add_button(b);
    };
    // Each action starts with an empty text. The closure registered with texts_ sets the caption
    // and tooltip every time the texts are applied, so menu entries follow language changes like
    // the buttons do.
    const auto entry = [this](QMenu* menu, int caption, int hint, std::function<void()> open) {
        QAction* a = menu->addAction(QString());
        texts_->add([this, a, caption, hint] {
            a->setText(texts_->text(caption));
            a->setToolTip(texts_->text(hint));
        });
        connect(a, &QAction::triggered, this, std::move(open));
        return a;
    };
    // The same four closures serve both the buttons and the menu entries, so both routes open the
    // same window instances.
    const auto toggle_export = [this] { export_->toggle(); };
    const auto open_correlation = [this] { correlation_->open(); };
    const auto open_clustering = [this] { clustering_->open(); };
    const auto toggle_extraction = [this] { extraction_->toggle(); };
    button(ui::button_clipboard_panel, ui::button_clipboard_panel_hint, toggle_export);
    button(ui::panel_statistics, ui::panel_statistics_hint, open_correlation);
    button(ui::panel_clustering, ui::panel_clustering_hint, open_clustering);
    button(ui::panel_extract, ui::panel_extract_hint, toggle_extraction);
    // Ctrl+C stays the grid's copy; the panel has a key of its own.
    entry(window_.edit_menu(), ui::edit_copy_to_clipboard, ui::edit_copy_to_clipboard_hint, toggle_export)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));

    // The menu is created without a title. Its title is set by texts_, in the same way as the
    // entries.
    QMenu* statistics = window_.add_menu(QString());
    texts_->add([this, statistics] { statistics->setTitle(texts_->text(ui::menu_statistics)); });
    entry(statistics, ui::stats_correlation, ui::stats_correlation_hint, open_correlation);
    entry(statistics, ui::stats_clustering, ui::stats_clustering_hint, open_clustering);
    entry(statistics, ui::stats_extract, ui::stats_extract_hint, toggle_extraction);
}

}  // namespace quelvane
