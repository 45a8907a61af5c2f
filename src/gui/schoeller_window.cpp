/*
 * Runs the Schoeller-Berkaloff diagram on the DiagramWindow shell, with a SchoellerPanel over the
 * document's settings. Each pass reads the panel, calls draw_schoeller with the table, quantity
 * reader and order register, and merges the engine's report into the pass report. Screen passes
 * also keep the line positions in lines_ and show the values read. A press picks the line under
 * the mouse from lines_, shows its sample in the info panel and paints a highlight instead of
 * running a pass.
 */
#include "gui/schoeller_window.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "chemistry/species_table.h"
#include "diagrams/piper_species_reader.h"
#include "gui/catalogue_texts.h"
#include "gui/diagram_controls.h"
#include "gui/help_memo.h"
#include "gui/schoeller_panel.h"
#include "gui/ui_text_ids.h"

namespace quelvane {

SchoellerWindow::SchoellerWindow(DiagramServices shared, SchoellerWindowContext context, QWidget* parent)
    : DiagramWindow(std::move(shared), "Schoeller", parent),
      context_(context),
      quantities_(std::make_unique<SpeciesQuantityReader>(context_.table, context_.species)) {
    setWindowTitle(QStringLiteral("Schoeller-Berkaloff"));
    panel()->addLayout(navigation_row());
    panel_ = new SchoellerPanel(context_.settings, texts(), services().desktop, services().dialogs, messages(),
                                panel_widget());
    panel()->addWidget(panel_);
    connect(panel_, &SchoellerPanel::redraw_requested, this, [this] { redraw(); });
    // The panel's document changes go out through the shell's own signal.
    connect(panel_, &SchoellerPanel::document_changed, this, &DiagramWindow::document_changed);
    panel()->addLayout(output_row());
    panel()->addWidget(&help_lines());
    panel()->addStretch(1);
    panel_->show_settings();
}

SchoellerWindow::~SchoellerWindow() = default;

void SchoellerWindow::open() {
    panel_->show_settings();
    // Opening forgets the pick and hides its info.
    picked_ = 0;
    info_panel()->hide();
    redraw();
}

void SchoellerWindow::draw(DiagramPass& pass) {
    panel_->read_settings();
    const SchoellerResult result = draw_schoeller(pass.canvas, pass.mode, pass.width, pass.height, context_.settings,
                                                  context_.order, {context_.table, *quantities_, messages(), font()});
    for (const std::string& message : result.report.messages) pass.report.add(message);
    pass.report.stopped = pass.report.stopped || result.report.stopped;
    // Only screen passes update lines_ and the values read, because picking works in screen
    // pixels.
    if (!pass.screen_records) return;
    lines_ = result.lines;
    panel_->show_pass(result.largest, result.smallest);
}

void SchoellerWindow::drawing_pressed(const DrawingMouse& mouse) {
    // The shell handles the press first, and the pick follows.
    DiagramWindow::drawing_pressed(mouse);
    if (context_.table.analysis_count() == 0) return;
    const int slot = pick_schoeller_slot(lines_, {mouse.at.x(), mouse.at.y()}, drawing_width());
    // Slot 0 means no line was picked.
    if (slot == 0) return;
    picked_ = slot;
    // lines_ holds schoeller_slot_count + 1 entries, so a picked slot indexes it directly.
    info_text_ = qt_text(schoeller_pick_text(context_.table, lines_[static_cast<std::size_t>(slot)].row));
    info_panel()->setText(info_text_);
    // Near the bottom-right corner of the visible part of the drawing.
    const QWidget* view = drawing_scroll()->viewport();
    // The panel sits 300 pixels in from the right and 40 up from the bottom of the viewport,
    // clamped at 0, and is mapped into drawing-area coordinates so it follows the scroll; a 250 by
    // 30 viewport puts it at the top-left corner.
    info_panel()->move(drawing_area()->mapFrom(view, QPoint(std::max(0, view->width() - 300), std::max(0, view->height() - 40))));
    info_panel()->show();
    // The highlight is painted through paint_on_screen rather than a redraw.
    paint_on_screen([&](Canvas& canvas) {
        draw_schoeller_highlight(canvas, lines_[static_cast<std::size_t>(slot)], slot, drawing_width());
    });
}

void SchoellerWindow::leaving() {
    DrawingSizes& sizes = services().sizes;
    sizes.width = sizes.default_width;
    sizes.height = sizes.default_height;
}

}  // namespace quelvane
