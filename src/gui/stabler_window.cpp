/*
 * Hosts the Stabler drawing in the diagram-window shell. The constructor stacks the navigation
 * row, the StablerPanel, the output row and the help lines, then fills the panel from the table.
 * open reads the panel, refreshes the alkalinity columns, sets the shared drawing size from the
 * page format and redraws. draw passes the settings and table to draw_stabler and merges its
 * report into the pass. leaving restores the shared drawing size to its defaults.
 */
#include "gui/stabler_window.h"

#include <QVBoxLayout>

#include "chemistry/species_table.h"
#include "diagrams/piper_species_reader.h"
#include "diagrams/stiff_layout.h"
#include "gui/catalogue_texts.h"
#include "gui/help_memo.h"
#include "gui/stabler_panel.h"
#include "gui/ui_text_ids.h"

namespace quelvane {

StablerWindow::StablerWindow(DiagramServices shared, StablerWindowContext context, QWidget* parent)
    : DiagramWindow(std::move(shared), "Stadler", parent),
      context_(context),
      quantities_(std::make_unique<SpeciesQuantityReader>(context_.table, context_.species)) {
    setWindowTitle(QStringLiteral("Stabler"));
    panel()->addLayout(navigation_row());
    panel_ = new StablerPanel(settings_, texts(), services().desktop, panel_widget());
    panel()->addWidget(panel_);
    connect(panel_, &StablerPanel::redraw_requested, this, [this] { redraw(); });
    panel()->addLayout(output_row());
    panel()->addWidget(&help_lines());
    panel()->addStretch(1);
    panel_->fill_alkalinity_columns(context_.table);
    panel_->show_settings();
    // The default title in the interface's language.
    texts().add([this] {
        // The title is replaced between a read and a show. Values the user typed into the panel
        // therefore survive the language change.
        panel_->read_settings();
        settings_.title = texts().text(ui_text::diagram_default_title).toStdString();
        panel_->show_settings();
    });
}

StablerWindow::~StablerWindow() = default;

void StablerWindow::open() {
    // Reading first stores the current alkalinity column in the settings, so
    // fill_alkalinity_columns can select it again in the rebuilt list.
    panel_->read_settings();
    panel_->fill_alkalinity_columns(context_.table);
    panel_->show_settings();
    DrawingSizes& sizes = services().sizes;
    const Size page = page_drawing_size(settings_.page_format, sizes);
    sizes.width = page.width;
    sizes.height = page.height;
    redraw();
}

void StablerWindow::draw(DiagramPass& pass) {
    panel_->read_settings();
    // Each pass records its own size in the shared stiff_width and stiff_height.
    services().sizes.stiff_width = pass.width;
    services().sizes.stiff_height = pass.height;
    const PassReport report = draw_stabler(pass.canvas, pass.mode, pass.width, pass.height, settings_, context_.order,
                                           {context_.table, *quantities_, messages(), font()});
    for (const std::string& message : report.messages) pass.report.add(message);
    // Once stopped, a pass stays stopped: the engine's report can set the flag but never clear it.
    pass.report.stopped = pass.report.stopped || report.stopped;
}

void StablerWindow::leaving() {
    DrawingSizes& sizes = services().sizes;
    sizes.width = sizes.default_width;
    sizes.height = sizes.default_height;
}

}  // namespace quelvane
