/*
 * Hosts the Riverside and Wilcox diagrams on the DiagramWindow shell; build_panel stacks the
 * navigation row, a RiversidePanel working on settings_, the output row, a style-grid editor and
 * the help lines. Each pass reads the panel into settings_, hands the table, quantity reader,
 * colours and catalogue to draw_riverside, folds the engine's report into the pass report and
 * keeps the result of screen passes in last_. Depending on button, modifiers and the panel's mouse
 * mode, a press drag-scrolls, picks the nearest sample for the group window, paints a batch of
 * samples or redraws, and a release in legend mode moves the legend. Style-grid edits only set
 * grid_edited_ and are handed out when the window is deactivated or left, or when the group window
 * opens.
 */
#include "gui/riverside_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "diagrams/piper_interaction.h"
#include "diagrams/piper_species_reader.h"
#include "gui/catalogue_texts.h"
#include "gui/help_memo.h"
#include "gui/message_dialog.h"
#include "gui/style_grid_editor.h"
#include "gui/ui_text_ids.h"
#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"

namespace quelvane {

namespace ui = ui_text;

namespace {

// Rows the style grid shows without scrolling; its fixed height is the header plus 15 pixels per
// row plus 4, so a 20-pixel header gives 20 + 90 + 4 = 114.
constexpr int style_grid_visible_rows = 6;

// Converts a pixel position to drawing units, with both axes going through to_units and the same
// drawing width.
Point units_of(QPoint at, int width) { return {to_units(at.x(), width), to_units(at.y(), width)}; }

}  // namespace

RiversideWindow::RiversideWindow(DiagramServices services, RiversideWindowContext context, QWidget* parent)
    : DiagramWindow(std::move(services), "Riverside", parent),
      context_(context),
      quantities_(std::make_unique<SpeciesQuantityReader>(context_.table, context_.species)) {
    setObjectName("riverside_window");
    // The title is set by a callback held by texts() rather than once, so refreshing the texts
    // sets it again from the catalogue.
    texts().add([this] { setWindowTitle(to_qt(messages().message(ui::diagram_riverside_wilcox))); });
    build_panel();
    // build_panel must run first, because panel_ only exists after it.
    panel_->show_settings();
}

RiversideWindow::~RiversideWindow() = default;

void RiversideWindow::build_panel() {
    panel()->addLayout(navigation_row());
    panel_ = new RiversidePanel(settings_, texts(), services().desktop, panel_widget());
    panel()->addWidget(panel_);
    connect(panel_, &RiversidePanel::redraw_requested, this, [this] { redraw(); });
    connect(panel_, &RiversidePanel::mouse_mode_chosen, this,
            [this](RiversidePanel::MouseMode mode) { set_mouse_mode(mode); });
    connect(panel_, &RiversidePanel::group_options_requested, this, [this] { widen_panel(true); });
    panel()->addLayout(output_row());
    style_grid_ = style_grid(settings_.style_grid, {&context_.piper_style_grid, &context_.xy_style_grid});
    style_grid_->setFixedHeight(style_grid_->horizontalHeader()->height() + 15 * style_grid_visible_rows + 4);
    // An edit only raises the flag; the grid goes out later, in hand_out_edited_grid.
    connect(style_grid_, &StyleGridEditor::edited, this, [this] { grid_edited_ = true; });
    connect(style_grid_, &QTableWidget::cellClicked, this, [this] { widen_panel(true); });
    panel()->addWidget(style_grid_);
    panel()->addWidget(&help_lines());
    panel()->addStretch(1);
}

void RiversideWindow::open() {
    // Every opening restarts from the XY window's grid and drops the edited flag, so edits not
    // handed out before are discarded.
    settings_.style_grid = context_.xy_style_grid;
    style_grid_->take_group_table();
    grid_edited_ = false;
    // No painted batch or drag scroll survives from an earlier visit.
    forget_batch();
    end_drag_scroll();
    panel_->show_settings();
    redraw();
}

void RiversideWindow::activated() {
    forget_batch();
    end_drag_scroll();
}

void RiversideWindow::hand_out_edited_grid() {
    if (!grid_edited_) return;
    style_grid_->hand_out();
    grid_edited_ = false;
}

void RiversideWindow::deactivated() { hand_out_edited_grid(); }

void RiversideWindow::leaving() {
    hand_out_edited_grid();
    // Leaving puts the services' drawing size back to its defaults.
    DrawingSizes& sizes = services().sizes;
    sizes.width = sizes.default_width;
    sizes.height = sizes.default_height;
}

void RiversideWindow::set_mouse_mode(RiversidePanel::MouseMode mode) {
    panel_->set_mouse_mode(mode);
    using Mode = RiversidePanel::MouseMode;
    // Legend mode shows a move cursor, batch mode a cross, and any other mode the arrow.
    drawing_area()->setCursor(mode == Mode::legend  ? Qt::SizeAllCursor
                              : mode == Mode::batch ? Qt::CrossCursor
                                                    : Qt::ArrowCursor);
    // Only a switch to plain drawing mode redraws.
    if (mode == Mode::drawing) redraw();
}

void RiversideWindow::draw(DiagramPass& pass) {
    // The pass works on the widgets' current values, which are copied into settings_ first.
    panel_->read_settings();
    const RiversideInputs inputs{context_.table, *quantities_, services().colours, messages(), font(),
                                 pass.screen_records};
    RiversidePassResult result = draw_riverside(pass.canvas, pass.mode, pass.width, pass.height, settings_, inputs);
    for (const std::string& message : result.report.messages) pass.report.add(message);
    // A stop from the engine stops the pass, and an earlier stop is kept.
    pass.report.stopped = pass.report.stopped || result.report.stopped;
    // Only screen passes replace last_; passes without screen records leave it as it was.
    if (pass.screen_records) last_ = std::move(result);
}

void RiversideWindow::open_group_window(int row) {
    // Pending grid edits are handed out first, so the group window reads the current grid.
    hand_out_edited_grid();
    GroupChoiceRequest request;
    request.caller = GroupCaller::riverside;
    request.sample_row = row;
    request.piper_letter = 'R';
    request.caller_style_grid = &context_.xy_style_grid;
    request.xy_style_grid = &context_.xy_style_grid;
    // Row 0 asks for the painted batch: the rows come through take_batch, with
    // marked_riverside_rows reading them from the raster and marker colour it supplies.
    if (row == 0) {
        request.marked = take_batch(
            [&](const Canvas& raster, Rgb marker) { return marked_riverside_rows(settings_, raster, drawing_width(), marker); });
    }
    // Without a chooser set, the request is dropped.
    if (choose_group_) choose_group_(request);
}

void RiversideWindow::drawing_pressed(const DrawingMouse& mouse) {
    using Mode = RiversidePanel::MouseMode;
    const Mode mode = panel_->mouse_mode();
    const bool left = mouse.button == Qt::LeftButton, right = mouse.button == Qt::RightButton;
    const Qt::KeyboardModifiers keys = mouse.modifiers;
    // A plain left drag in drawing mode scrolls; this is tested before the analysis count, so it
    // works on an empty table.
    if (left && keys == Qt::NoModifier && mode == Mode::drawing) {
        start_drag_scroll(mouse);
        return;
    }
    // Picking, painting and redrawing below all need at least one analysis.
    if (context_.table.analysis_count() == 0) return;
    if (right && keys == Qt::NoModifier) {
        // A plain right click gets three callbacks: one finds the nearest sample to the click in
        // drawing units, one gives that sample's info text, and one opens the group window for a
        // row.
        choose_group_on_right_click([&] { return nearest_riverside_sample(settings_, units_of(mouse.at, drawing_width())); },
                                    [this](int row) { return picked_sample_info(context_.table, row); },
                                    [this](int row) { open_group_window(row); });
        return;
    }
    // Control with the right button, or a plain left click in batch mode, paints the batch at the
    // click.
    if ((right && keys == Qt::ControlModifier) || (left && keys == Qt::NoModifier && mode == Mode::batch)) {
        paint_batch(mouse.at);
        return;
    }
    // Shift with either button, or Control with the left button, only redraws; any other
    // combination does nothing.
    if (((left || right) && keys == Qt::ShiftModifier) || (left && keys == Qt::ControlModifier)) redraw();
}

void RiversideWindow::drawing_moved(const DrawingMouse& mouse) {
    // Moving keeps painting only once a batch has been painted, and only while Control is held
    // with a button down or batch mode has the left button down.
    const bool ctrl = mouse.modifiers == Qt::ControlModifier && (mouse.buttons & (Qt::LeftButton | Qt::RightButton));
    const bool batch_mode = panel_->mouse_mode() == RiversidePanel::MouseMode::batch && (mouse.buttons & Qt::LeftButton);
    if (batch_painted() && (ctrl || batch_mode)) {
        paint_batch(mouse.at);
        return;
    }
    // Any other move falls back to the shell's handling.
    DiagramWindow::drawing_moved(mouse);
}

void RiversideWindow::drawing_released(const DrawingMouse& mouse) {
    // Every release ends a drag scroll, whatever the mode.
    end_drag_scroll();
    const bool legend =
        mouse.modifiers == Qt::AltModifier || panel_->mouse_mode() == RiversidePanel::MouseMode::legend;
    const Point at = units_of(mouse.at, drawing_width());
    // The legend moves only with Alt held or in legend mode, and only where legend_drop_accepted
    // agrees.
    if (!legend || !legend_drop_accepted(at)) return;
    settings_.legend_x = at.x;
    settings_.legend_y = at.y;
    // The panel is refreshed from settings_ first, because the redraw begins by reading the panel
    // back into settings_.
    panel_->show_settings();
    redraw();
}

}  // namespace quelvane
