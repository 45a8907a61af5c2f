/*
 * Drives the Stiff window. The constructor builds the StiffPanel into the shared window shell and
 * connects its signals. Each draw pass reads the panel into StiffSettings, copies the graph-paper
 * calibration into the session settings and passes everything to draw_stiff. A screen pass also
 * records the largest value, which zoom_all turns into a scale maximum and step. The page format
 * sets the shared drawing width and height on construction, on open and on the Format button;
 * leaving puts back the default width and height.
 */
#include "gui/stiff_window.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "chemistry/species_table.h"
#include "diagrams/piper_species_reader.h"
#include "diagrams/stiff_layout.h"
#include "gui/app_state.h"
#include "gui/diagram_controls.h"
#include "gui/help_memo.h"
#include "gui/stiff_panel.h"

namespace quelvane {

StiffWindow::StiffWindow(DiagramServices shared, StiffWindowContext context, QWidget* parent)
    : DiagramWindow(std::move(shared), "Stiff", parent),
      context_(context),
      quantities_(std::make_unique<SpeciesQuantityReader>(context_.table, context_.species)) {
    setWindowTitle(QStringLiteral("Stiff"));
    panel()->addLayout(navigation_row());
    panel_ = new StiffPanel(context_.settings, texts(), services().desktop, panel_widget());
    panel()->addWidget(panel_);
    connect(panel_, &StiffPanel::redraw_requested, this, [this] { redraw(); });
    connect(panel_, &StiffPanel::document_changed, this, &DiagramWindow::document_changed);
    connect(panel_, &StiffPanel::zoom_all_requested, this, &StiffWindow::zoom_all);
    connect(panel_, &StiffPanel::page_format_applied, this, [this] {
        // The panel is read first so that the format just picked is in the settings before the
        // page size is taken from them.
        panel_->read_settings();
        apply_page_format();
    });
    panel()->addLayout(output_row());
    panel()->addWidget(&help_lines());
    panel()->addStretch(1);
    // The widgets show the settings before the first page size is applied, so the panel and the
    // drawing size start from the same settings.
    panel_->show_settings();
    apply_page_format();
}

StiffWindow::~StiffWindow() = default;

void StiffWindow::apply_page_format() {
    DrawingSizes& sizes = services().sizes;
    const Size page = page_drawing_size(context_.settings.page_format, sizes);
    sizes.width = page.width;
    sizes.height = page.height;
}

void StiffWindow::open() {
    // The graph-paper calibration of the settings file, read after the windows were built.
    const SessionSettings& session = context_.session;
    // An empty session value leaves the calibration the settings already hold.
    if (!session.stiff_multiplier.empty()) context_.settings.f_mul = session.stiff_multiplier;
    if (!session.stiff_divisor.empty()) context_.settings.f_div = session.stiff_divisor;
    panel_->show_settings();
    apply_page_format();
    redraw();
}

void StiffWindow::zoom_all() {
    // The namespace qualifier reaches the free function; unqualified, the name would find this
    // member. When no scale comes back, the fields and the drawing stay as they are.
    const auto zoom = quelvane::zoom_all(largest_);
    if (!zoom) return;
    panel_->scale_max()->setText(qt_text(zoom->max));
    panel_->scale_step()->setText(qt_text(zoom->step));
    redraw();
}

void StiffWindow::draw(DiagramPass& pass) {
    panel_->read_settings();
    // Every pass reads the widgets, so the session stores the calibration the user last typed.
    context_.session.stiff_multiplier = context_.settings.f_mul;
    context_.session.stiff_divisor = context_.settings.f_div;
    // The export gives the picture the aspect of the page last drawn.
    services().sizes.stiff_width = pass.width;
    services().sizes.stiff_height = pass.height;
    const StiffResult result =
        draw_stiff(pass.canvas, pass.mode, pass.width, pass.height, context_.settings, context_.order,
                   {context_.table, *quantities_, services().colours, messages(), font()});
    for (const std::string& message : result.report.messages) pass.report.add(message);
    // Messages are appended and the stop flag is or-ed, so a stop the pass already set is never
    // cleared.
    pass.report.stopped = pass.report.stopped || result.report.stopped;
    // Only a screen pass updates largest_ and the "valeurs lues" field; other passes leave the
    // value Zoom tout uses unchanged.
    if (!pass.screen_records) return;
    largest_ = result.largest;
    panel_->show_largest(result.largest);
}

void StiffWindow::leaving() {
    DrawingSizes& sizes = services().sizes;
    sizes.width = sizes.default_width;
    sizes.height = sizes.default_height;
}

}  // namespace quelvane
