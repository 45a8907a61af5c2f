/*
 * Runs the Piper window: it builds the settings panel, the hidden ternary panel, the output and
 * group rows and the style grid, and it draws through draw_piper with the panel's widgets read
 * back into PiperSettings before each pass. The view switch, the triangle options and the labels
 * reset change the settings, rewrite the panel and redraw. Mouse presses go first to the ternary
 * zone editor, then to batch painting, then to the current MouseMode: scrolling, moving the
 * legend, dragging a label, or picking a sample for the group window. A drag's state
 * (dragging_label_, press_at_, picked_) is set on the press and cleared on release or activation.
 */
#include "gui/piper_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "chemistry/species_table.h"
#include "diagrams/piper_species_reader.h"
#include "diagrams/ternary_actions.h"
#include "diagrams/ternary_zones.h"
#include "gui/catalogue_texts.h"
#include "gui/help_memo.h"
#include "gui/message_dialog.h"
#include "gui/style_grid_editor.h"
#include "gui/ternary_panel.h"
#include "gui/ui_text_ids.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"

namespace quelvane {

namespace ui = ui_text;

namespace {

// With 8 rows the grid is the header height plus 15 * 8 + 4 = 124 pixels.
constexpr int style_grid_visible_rows = 8;

QString qs(std::string_view text) { return to_qt(text); }

}  // namespace

// quantities_ is built from context_ after the move, so context_ must stay declared before
// quantities_ in the class.
PiperWindow::PiperWindow(DiagramServices services, PiperWindowContext context, QWidget* parent)
    : DiagramWindow(std::move(services), "Piper", parent),
      context_(std::move(context)),
      quantities_(std::make_unique<SpeciesQuantityReader>(context_.table, context_.species)) {
    setWindowTitle(QStringLiteral("Piper"));
    // The registered callback sets the catalogue title again each time the texts are reapplied,
    // replacing the fixed "Piper" above.
    texts().add([this] { setWindowTitle(to_qt(messages().message(ui::piper_title_default))); });
    build_panel();
    panel_->show_settings();
}

PiperWindow::~PiperWindow() = default;

void PiperWindow::build_panel() {
    panel()->addLayout(navigation_row());

    panel_ = new PiperPanel(context_.settings, texts(), help_lines(), services().desktop, panel_widget());
    panel()->addWidget(panel_);
    connect(panel_, &PiperPanel::redraw_requested, this, [this] { redraw(); });
    connect(panel_, &PiperPanel::view_chosen, this, [this](PiperView view) { choose_view(view); });
    // The widgets are read first so the rule works on current values, and shown again afterwards
    // because the rule may change other settings.
    connect(panel_, &PiperPanel::triangle_options_chosen, this, [this](int cation, int anion) {
        panel_->read_settings();
        choose_triangle_options(context_.settings, cation, anion, messages());
        panel_->show_settings();
        redraw();
    });
    connect(panel_, &PiperPanel::mode_chosen, this, [this](MouseMode mode) { set_mouse_mode(mode); });
    connect(panel_, &PiperPanel::labels_reset_requested, this, [this] {
        // Only the answer 'O' resets; any other reply leaves the labels as they are.
        if (services().dialogs.ask("", "ON", messages().message(ui::diagram_reset_labels_question)) != 'O') return;
        reset_labels(context_.settings, context_.table.analysis_count());
        emit document_changed();
        redraw();
    });
    connect(panel_, &PiperPanel::title2_edited, this, &PiperWindow::document_title_edited);

    ternary_ = new TernaryPanel(
        {ternary_settings_, context_.settings, context_.table, services().group_table, services().colours,
         services().dialogs, services().desktop, context_.processes, texts(), help_lines(),
         context_.application_directory},
        {.redraw = [this] { redraw(); },
         .drawing_width = [this] { return drawing_width(); },
         .scan =
             [this](const std::function<void(ScanTarget&)>& scan) {
                 // Each scan paints straight onto the screen canvas, and the target's callback
                 // repaints the drawing area so partial progress shows.
                 paint_on_screen([&](Canvas& canvas) {
                     ScanTarget target{canvas, drawing_width(), [this] { drawing_area()->repaint(); }};
                     scan(target);
                 });
             },
         .modified = [this] { emit document_changed(); },
         // A zone file brings group legends (they go on to the main group table), the legend's
         // place and size; "Nouveau" unticks "Légende".
         .piper_settings_changed =
             [this] {
                 // A loaded zone file may change legends and the legend's place, so the panel and
                 // style grid are refreshed, and the grid goes back to the group table through
                 // hand_out.
                 panel_->show_settings();
                 style_grid_->reload();
                 style_grid_->hand_out();
             },
         .table_modified = context_.table_modified},
        panel_widget());
    ternary_->hide();
    panel()->addWidget(ternary_);

    panel()->addLayout(output_row());

    auto* group_row = new QHBoxLayout;
    // The same button widens or narrows the panel, flipping its current state.
    QPushButton* group_options = button(
        ui::diagram_group_options, [this] { widen_panel(!panel_widened()); },
        {ui::diagram_group_options_help_1, ui::diagram_group_options_help_2, ui::diagram_group_options_help_3});
    group_row->addWidget(group_options, 1);
    group_row->addWidget(button(ui::piper_side_by_side, [this] { emit side_by_side_requested(); },
                                {ui::piper_side_by_side_help_1, ui::piper_side_by_side_help_2, 0}));
    panel()->addLayout(group_row);

    style_grid_ = style_grid(context_.settings.style_grid, {&context_.xy_style_grid});
    style_grid_->setFixedHeight(style_grid_->horizontalHeader()->height() + 15 * style_grid_visible_rows + 4);
    panel()->addWidget(style_grid_);
    panel()->addWidget(&help_lines());
    panel()->addStretch(1);
}

void PiperWindow::draw(DiagramPass& pass) {
    // Widget edits reach the settings only here; the ternary panel's own settings are read only
    // while its view is active.
    panel_->read_settings();
    if (context_.settings.view == PiperView::ternaire) ternary_->read_settings();
    PiperInputs inputs{context_.table, *quantities_, services().colours, messages(), ternary_settings_, font(),
                       pass.screen_records};
    const PassReport report = draw_piper(pass.canvas, pass.mode, pass.width, pass.height, context_.settings, inputs);
    for (const std::string& message : report.messages) pass.report.add(message);
    // The flags are OR-ed, so a stop already reported by an earlier step of the pass is kept.
    pass.report.stopped = pass.report.stopped || report.stopped;
}

void PiperWindow::choose_view(PiperView view) {
    // The settings are read before anything changes, so the show_settings at the end does not
    // overwrite unsaved widget edits.
    panel_->read_settings();
    if (view == PiperView::ternaire) {
        context_.settings.view = view;
        ternary_->setVisible(true);
        ternary_->enter_view();
        // The table may need changes for the ternary view, and those count as a document change.
        if (prepare_table_for_ternary_view(context_.table)) emit document_changed();
    } else {
        // Leaving the ternary view always turns the scale back on for the next time it is entered.
        ternary_settings_.without_scale = false;
        choose_piper_view(context_.settings, view, messages());
        ternary_->setVisible(false);
        ternary_->show_settings();
    }
    panel_->show_settings();
    redraw();
}

void PiperWindow::open_piper() {
    DrawingSizes& sizes = services().sizes;
    // The drawing becomes square on the larger side, so 800 x 600 becomes 800 x 800.
    sizes.width = sizes.height = std::max(sizes.width, sizes.height);
    choose_view(context_.settings.view == PiperView::ternaire ? PiperView::global : context_.settings.view);
}

void PiperWindow::open_ternary() {
    DrawingSizes& sizes = services().sizes;
    sizes.width = sizes.height = std::max(sizes.width, sizes.height);
    choose_view(PiperView::ternaire);
}

void PiperWindow::activate(const std::string& document_title) {
    context_.settings.title2 = document_title;
    panel_->show_settings();
    // The style grid picks up the group table's current numbers and legends, then any batch, label
    // drag or scroll drag left from before is dropped.
    style_grid_->take_group_table();
    forget_batch();
    dragging_label_ = false;
    end_drag_scroll();
    picked_ = {};
}

void PiperWindow::leaving() {
    // Leaving restores the arrow cursor and hands the Piper style grid out, so the xy grid gets
    // it.
    set_mouse_mode(MouseMode::drawing);
    style_grid_->hand_out();
}

void PiperWindow::set_mouse_mode(MouseMode mode) {
    mode_ = mode;
    panel_->set_mouse_mode(mode);
    // The cursors are indexed by the enum's value, so their order must follow MouseMode: drawing,
    // legend, labels, batch.
    static const Qt::CursorShape cursors[] = {Qt::ArrowCursor, Qt::SizeAllCursor, Qt::OpenHandCursor, Qt::CrossCursor};
    drawing_area()->setCursor(cursors[static_cast<int>(mode)]);
}

void PiperWindow::show_info(const QString& text) {
    info_text_ = text;
    info_panel()->setText(text);
    info_panel()->show();
}

bool PiperWindow::zone_editor_pressed(const DrawingMouse& mouse) {
    // Only in the "Ternaire" view with the zone editor shown. The modifiers must match exactly, so
    // Ctrl+Shift or Alt+Ctrl presses fall through.
    if (context_.settings.view != PiperView::ternaire || !ternary_settings_.editor_shown) return false;
    const bool left = mouse.button == Qt::LeftButton, right = mouse.button == Qt::RightButton;
    std::optional<ZoneEditorClick> click;
    if (mouse.modifiers == Qt::ControlModifier && left) click = ZoneEditorClick::line_start;
    if (mouse.modifiers == Qt::ControlModifier && right) click = ZoneEditorClick::line_end;
    if (mouse.modifiers == Qt::AltModifier && right) click = ZoneEditorClick::move_zone_text;
    if (mouse.modifiers == Qt::AltModifier && left) click = ZoneEditorClick::find_zone;
    if (!click) return false;
    std::string message;
    const int width = drawing_width();
    // Screen pixels are turned into drawing units using the current width. A failed click shows
    // its message only when there is one.
    if (zone_editor_click(ternary_settings_, *click, to_units(mouse.at.x(), width), to_units(mouse.at.y(), width),
                          messages(), message)) {
        ternary_->show_settings();
        redraw();
    } else if (!message.empty()) {
        services().dialogs.show_message(message);
    }
    // Any matching press counts as handled, even a refused one, so it is never also treated as a
    // drawing press.
    return true;
}

void PiperWindow::drawing_pressed(const DrawingMouse& mouse) {
    if (zone_editor_pressed(mouse)) return;
    const int n = context_.table.analysis_count();
    // Painting and sample picking need at least one analysis, and are off while water types are
    // drawn before the samples.
    const bool analyses = n > 0 && !context_.settings.water_types_before;
    const bool ctrl = mouse.modifiers == Qt::ControlModifier;
    const bool left = mouse.button == Qt::LeftButton, right = mouse.button == Qt::RightButton;
    if (analyses && ((ctrl && (left || right)) ||
                     (left && mouse.modifiers == Qt::NoModifier && mode_ == MouseMode::batch))) {
        paint_batch(mouse.at);
        return;
    }
    // Any other modifier combination does nothing further.
    if (mouse.modifiers != Qt::NoModifier) return;
    const int width = drawing_width();
    if (left) {
        dragging_label_ = true;
        press_at_ = mouse.at;
        if (mode_ == MouseMode::drawing) start_drag_scroll(mouse);
        if (mode_ == MouseMode::labels) {
            // picked_.row of 0 means no point was found near the press, so no info is shown.
            picked_ = nearest_point(context_.settings, n, {mouse.at.x(), mouse.at.y()}, true, width);
            if (picked_.row != 0) {
                info_panel()->move(mouse.at + QPoint(0, 20));
                show_info(qs(label_drag_info(context_.table, picked_)));
            }
        }
        return;
    }
    if (!right || !analyses) return;
    // The message is only a notice: the pick still goes ahead.
    if (context_.settings.label_choice == LabelChoice::rien)
        services().dialogs.show_message(messages().message(ui::piper_no_label_shown));
    const PickedPoint picked = nearest_point(context_.settings, n, {mouse.at.x(), mouse.at.y()}, false, width);
    if (picked.row == 0) return;
    const QWidget* viewport = drawing_scroll()->viewport();
    info_panel()->move(viewport->width() - 300, viewport->height() - 40);
    // With a painted batch, the group window opens for the batch (row 0) rather than for the
    // single sample.
    if (batch_painted()) {
        open_group_window(0, shown_letter(picked.letter));
        return;
    }
    pick_current_row(picked.row);
    show_info(qs(picked_sample_info(context_.table, picked.row)));
    paint_on_screen([&](Canvas& canvas) { draw_row_highlight(canvas, context_.settings, picked.row); });
    open_group_window(picked.row, shown_letter(picked.letter));
}

void PiperWindow::drawing_moved(const DrawingMouse& mouse) {
    // Ctrl with left or right held keeps painting, as does a plain left drag in batch mode. No
    // analysis check is made here.
    const bool ctrl_drag = mouse.modifiers == Qt::ControlModifier && (mouse.buttons & (Qt::LeftButton | Qt::RightButton));
    if (ctrl_drag || (mode_ == MouseMode::batch && (mouse.buttons & Qt::LeftButton))) {
        paint_batch(mouse.at);
        return;
    }
    // In labels mode the sample's info follows the cursor 20 pixels below it.
    if (info_panel()->isVisible() && mode_ == MouseMode::labels) info_panel()->move(mouse.at + QPoint(0, 20));
    if (mode_ == MouseMode::drawing) DiagramWindow::drawing_moved(mouse);
}

void PiperWindow::drawing_released(const DrawingMouse& mouse) {
    // Only the left button ends a legend move or a label drag. Releasing another button leaves the
    // drag state untouched.
    if (mouse.button != Qt::LeftButton) return;
    const int width = drawing_width();
    if (mode_ == MouseMode::legend) {
        const Point units{to_units(mouse.at.x(), width), to_units(mouse.at.y(), width)};
        // The new legend place is kept only if legend_drop_accepted agrees; otherwise the legend
        // stays where it was.
        if (legend_drop_accepted(units)) {
            context_.settings.legend_x = units.x;
            context_.settings.legend_y = units.y;
            redraw();
        }
    } else if (mode_ == MouseMode::labels && dragging_label_ &&
               drop_label(context_.settings, picked_, {press_at_.x(), press_at_.y()}, {mouse.at.x(), mouse.at.y()},
                          width)) {
        emit document_changed();
        redraw();
    }
    // Drag state is cleared after every left release, whatever the mode, so a new press starts
    // fresh.
    dragging_label_ = false;
    end_drag_scroll();
    picked_ = {};
    info_panel()->hide();
}

void PiperWindow::open_group_window(int row, char letter) {
    GroupChoiceRequest request;
    request.caller = GroupCaller::piper;
    request.sample_row = row;
    request.piper_letter = letter;
    request.caller_style_grid = &context_.settings.style_grid;
    request.xy_style_grid = &context_.xy_style_grid;
    // Row 0 stands for the painted batch: its marked rows are read from the raster by the marker
    // colour, and take_batch consumes the batch.
    if (row == 0) {
        request.marked = take_batch([&](const Canvas& raster, Rgb marker) {
            return batch_rows(context_.settings, context_.table.analysis_count(), raster, marker);
        });
    }
    // Without a chooser set, the request is dropped.
    if (choose_group_) choose_group_(request);
}

}  // namespace quelvane
