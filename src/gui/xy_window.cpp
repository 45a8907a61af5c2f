/*
 * Runs the XY diagram window: it builds the settings panel, the lines panel and the style grid,
 * connects their signals to actions, and draws each pass from XySettings. Most actions follow the
 * same order: read_settings copies the widgets into the settings, a free function changes the
 * settings, show_settings copies them back, and redraw draws again. The result of the last screen
 * pass is kept in last_, and the regression and the frequencies work on it. The mouse handlers
 * turn pixel positions into diagram units and act according to the mouse mode and the modifier
 * keys held. The press, move and release handlers share dragged_label_, where 0 means that no
 * label is being dragged.
 */
#include "gui/xy_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include "chemistry/species_table.h"
#include "diagrams/piper_species_reader.h"
#include "diagrams/xy_segment.h"
#include "gui/catalogue_texts.h"
#include "gui/help_memo.h"
#include "gui/message_dialog.h"
#include "gui/style_grid_editor.h"
#include "gui/ui_text_ids.h"
#include "gui/xy_lines_panel.h"
#include "gui/xy_lines_table.h"
#include "gui/xy_panel.h"
#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"
#include "workspace/table_editing_sort.h"

namespace quelvane {

namespace ui = ui_text;

namespace {

// The grid is fixed at the header plus 15 pixels for each row plus 4: with a header of 20 pixels,
// that is 20 + 6 × 15 + 4 = 114 pixels.
constexpr int style_grid_visible_rows = 6;
// A table this small is framed again on every quantity choice.
constexpr int few_samples = 50;
// Squared distances in diagram units: a label is picked near its text, a point almost anywhere.
constexpr long long label_pick_limit = 1000;
constexpr long long point_pick_limit = 500000;

// Converts the engine's std::string results for the status and regression labels.
QString qs(std::string_view text) { return to_qt(text); }

}  // namespace

XyWindow::XyWindow(DiagramServices services, XyWindowContext context, QWidget* parent)
    : DiagramWindow(std::move(services), "XY", parent),
      context_(std::move(context)),
      quantities_(std::make_unique<SpeciesQuantityReader>(context_.table, context_.species)) {
    setObjectName("xy_window");
    // The title is not fixed text: a callback passed to texts() reads it from the message
    // catalogue.
    texts().add([this] { setWindowTitle(to_qt(messages().message(ui::diagram_xy))); });
    build_panel();
    // The widgets are filled from the settings before any pass runs.
    panel_->show_settings();
}

XyWindow::~XyWindow() = default;

void XyWindow::build_panel() {
    panel()->addLayout(navigation_row());
    panel_ = new XyPanel(context_.settings, texts(), help_lines(), panel_widget());
    panel()->addWidget(panel_);
    connect(panel_, &XyPanel::redraw_requested, this, [this] { redraw(); });
    connect(panel_, &XyPanel::quantity_chosen, this, [this](bool x_axis, int index) { choose_quantity(x_axis, index); });
    connect(panel_, &XyPanel::unit_mode_chosen, this, [this](XyUnitMode mode) {
        // The widgets are read first so that edits not yet applied survive the mode change;
        // zoom_all then reframes the diagram for the new units.
        panel_->read_settings();
        choose_unit_mode(context_.settings, mode);
        zoom_all();
    });
    connect(panel_, &XyPanel::preset_chosen, this, [this](IsotopePreset preset) {
        panel_->read_settings();
        choose_isotope_preset(context_.settings, preset);
        panel_->show_settings();
        // With the check box off, draw applies a reference line only when the preset is 18O / 2H.
        panel_->reference_check()->setChecked(false);
        redraw();
    });
    connect(panel_, &XyPanel::ranked_plot_requested, this, [this](int kind) { ranked_plot(kind); });
    connect(panel_, &XyPanel::zoom_all_requested, this, [this] { zoom_all(); });
    connect(panel_, &XyPanel::regression_requested, this, [this] { run_regression(); });
    connect(panel_, &XyPanel::frequencies_requested, this, [this] { run_frequencies(); });
    connect(panel_, &XyPanel::frequencies_closed, this, [this] {
        // Dropping the overlay and drawing again removes the frequency classes from the diagram.
        overlays_.frequencies.reset();
        redraw();
    });
    lines_panel_ = new XyLinesPanel(context_.settings, texts(), services().desktop, panel_widget());
    panel()->addWidget(lines_panel_);
    connect(lines_panel_, &XyLinesPanel::redraw_requested, this, [this] { redraw(); });
    connect(lines_panel_, &XyLinesPanel::document_changed, this, &DiagramWindow::document_changed);
    panel()->addLayout(output_row());
    style_grid_ = style_grid(context_.settings.style_grid, context_.style_grid_copies);
    // See style_grid_visible_rows for the height arithmetic.
    style_grid_->setFixedHeight(style_grid_->horizontalHeader()->height() + 15 * style_grid_visible_rows + 4);
    panel()->addWidget(style_grid_);
    panel()->addWidget(&help_lines());
    panel()->addStretch(1);
}

XyInputs XyWindow::inputs(bool screen_records) {
    // This flag is refreshed on every call, so the segment is drawn only while the lines panel is
    // open and the segment is shown.
    overlays_.segment = lines_panel_->is_open() && context_.settings.segment.shown;
    return {context_.table, *quantities_, services().colours, messages(), font(), overlays_, screen_records};
}

void XyWindow::draw(DiagramPass& pass) {
    // Both panels are read first, so the pass draws what the widgets show.
    panel_->read_settings();
    lines_panel_->read_settings();
    XySettings& s = context_.settings;
    // The reference line follows a and b before every drawing, with "18O / 2H" or "y = a.x + b".
    if (panel_->reference_check()->isChecked() || s.isotope_preset == IsotopePreset::o18_h2) {
        if (!apply_reference_line(s)) pass.report.add("y = a.x + b : a, b ?");
    } else {
        // With no reference line, its text cell in the lines table is emptied so that no stale
        // equation is drawn.
        s.lines_table.set_cell(3, reference_line_row, "");
    }
    XyPassResult result = draw_xy(pass.canvas, pass.mode, pass.width, pass.height, s, inputs(pass.screen_records));
    for (const std::string& message : result.report.messages) pass.report.add(message);
    // Once any step stops the pass, the pass stays stopped.
    pass.report.stopped = pass.report.stopped || result.report.stopped;
    // Passes that do not record for the screen end here and leave the status lines and last_
    // unchanged.
    if (!pass.screen_records) return;
    panel_->show_status(qs(result.points_text), qs(result.first_empty_text), qs(result.second_empty_text));
    // The mended bounds of a log axis show in the table.
    if (!result.report.empty()) panel_->show_settings();
    panel_->show_plotted_range();
    lines_panel_->show_pass(result.segment_equation);
    // Regression and frequencies read the points of this pass.
    last_ = std::move(result);
}

void XyWindow::prepare_opening() {
    DrawingSizes& sizes = services().sizes;
    // The drawing becomes square on its larger side: 800 × 600 becomes 800 × 800.
    sizes.width = sizes.height = std::max(sizes.width, sizes.height);
    XySettings& s = context_.settings;
    rebuild_quantity_lists(s, context_.table.grid());
    // Nothing chosen yet (a new table, or a document that chose nothing): calcium against
    // bicarbonate, as on the first opening.
    if (s.x_index < 0 && s.y_index < 0) {
        // The namespace qualifier selects the free function that sets a quantity by name, not this
        // window's member of the same name.
        quelvane::choose_quantity(s, true, "Ca");
        quelvane::choose_quantity(s, false, "HCO3");
        s.label_choice = XyLabel::rien;
    }
    // Pairs with hand_out in leaving().
    style_grid_->take_group_table();
    panel_->show_settings();
    lines_panel_->show_settings();
    forget_batch();
}

// A plain opening reframes the diagram to fit the data.
void XyWindow::open_xy() {
    prepare_opening();
    zoom_all();
}

void XyWindow::open_coordinate_plot(CoordinatePlot plot) {
    prepare_opening();
    // The coordinate plot sets its own settings, so no zoom_all follows and the diagram is only
    // drawn again.
    choose_coordinate_plot(context_.settings, plot);
    panel_->show_settings();
    redraw();
}

void XyWindow::choose_quantity(bool x_axis, int index) {
    panel_->read_settings();
    XySettings& s = context_.settings;
    // Nothing more happens when the free function reports no change.
    if (!quelvane::choose_quantity(s, x_axis, index)) return;
    if (!s.keep_label_positions && s.labels.moved_count() > 0) {
        // Unless kept on purpose, label positions that were moved by hand are dropped; the labels
        // live in the settings, so the document counts as changed.
        s.labels.clear_moved();
        emit document_changed();
    }
    panel_->show_settings();
    // With 30 analyses the diagram is reframed; with 200 it keeps its bounds and is drawn again.
    if (context_.table.analysis_count() < few_samples) {
        zoom_all();
    } else {
        redraw();
    }
}

void XyWindow::zoom_all() {
    panel_->read_settings();
    quelvane::zoom_all(context_.settings, inputs(false));
    panel_->show_settings();
    redraw();
}

void XyWindow::ranked_plot(int kind) {
    XySettings& s = context_.settings;
    const int x = s.x_index, y = s.y_index;
    // Kind 0 is "Y/n", 1 is "X/n" and 2 is "Y/X", in the order listed in the panel header. Only
    // "X/n" ranks by x.
    const int wanted = kind == 1 ? x : y;
    // Nothing happens when the quantity to rank by is unset, or when "Y/X" has no x quantity.
    if (wanted < 0 || (kind == 2 && x < 0)) return;
    // "Y/n" and "X/n" rank the samples by that quantity; "Y/X" puts them back in "n" order.
    const std::string sort_by = kind == 2 ? "n" : s.quantities[static_cast<std::size_t>(wanted)];
    // An unknown heading gives -1, and then no sort is made.
    const int column = sort_by == "n" ? 0 : context_.table.column_of(sort_by);
    if (column >= 0 && sort_rows(context_.table, column, SortKey::nombre, true).sorted) emit document_changed();
    if (kind == 2) {
        quelvane::choose_quantity(s, true, x);
        quelvane::choose_quantity(s, false, y);
    } else {
        quelvane::choose_quantity(s, true, 0);
        quelvane::choose_quantity(s, false, wanted);
    }
    // The indices are set again directly after the choices above.
    s.x_index = kind == 2 ? x : 0;
    s.y_index = kind == 2 ? y : wanted;
    panel_->show_settings();
    zoom_all();
}

XyGroupFilter XyWindow::group_filter() const {
    // Regression and frequencies use either every group or the group named in the text field.
    return {panel_->all_groups()->isChecked(), panel_->regression_group()->text().toStdString()};
}

void XyWindow::run_regression() {
    panel_->read_settings();
    // The fit uses last_, so it covers the points of the last screen pass, not the current
    // widgets.
    const Regression fit =
        apply_regression(context_.settings, last_, context_.table, group_filter(), "y = a . x + b");
    QString result = qs("n = " + std::to_string(fit.n));
    // With fewer than two points, only "n = …" is shown and no regression title is drawn.
    if (fit.n >= 2) {
        result += qs("   " + regression_equation(fit) + "   R² = " + number_text(fit.r2) + "   " +
                     context_.settings.x_title + " / " + context_.settings.y_title);
        overlays_.regression_title = true;
        overlays_.regression_title_text = regression_title(fit);
    }
    panel_->show_regression(result);
    // The fit can write into the settings that the lines panel shows, so that panel is refreshed.
    lines_panel_->show_settings();
    emit document_changed();
    redraw();
}

void XyWindow::run_frequencies() {
    panel_->read_settings();
    // Entry 0 of the cumulation list means cumulative frequencies.
    const bool cumulative = panel_->cumulation()->currentIndex() == 0;
    const std::string title =
        messages().message(cumulative ? ui::xy_cumulative_frequency_title : ui::xy_frequency_title);
    auto classes = apply_frequencies(context_.settings, last_, context_.table, group_filter(), panel_->classes()->value(),
                                     cumulative, title);
    // With no classes, a message is shown and any frequency overlay already present stays as it
    // was.
    if (!classes) {
        services().dialogs.show_message("X : " + messages().message(1068));
        return;
    }
    overlays_.frequencies = std::move(classes);
    panel_->show_settings();
    redraw();
}

// Returns the style grid that prepare_opening took.
void XyWindow::leaving() { style_grid_->hand_out(); }

void XyWindow::open_group_window(int row) {
    GroupChoiceRequest request;
    request.caller = GroupCaller::xy;
    request.sample_row = row;
    // Row 0 stands for the painted batch: the request carries letter 'X' and the rows marked in
    // the batch raster, where a single sample gets a blank letter.
    request.piper_letter = row == 0 ? 'X' : ' ';
    request.caller_style_grid = &context_.settings.style_grid;
    // Both style grid pointers refer to the same XY grid.
    request.xy_style_grid = &context_.settings.style_grid;
    if (row == 0) {
        const int n = context_.table.analysis_count();
        request.marked = take_batch([&](const Canvas& raster, Rgb marker) {
            return marked_xy_rows(context_.settings, n, raster, drawing_width(), marker);
        });
    }
    // Without a registered callback, the request is dropped.
    if (choose_group_) choose_group_(request);
}

bool XyWindow::place_on_lines(const DrawingMouse& mouse, Point at) {
    // Shift with either button places a segment end, where left or right picks which end; Ctrl
    // with left places a text. Any other combination returns false so that the caller goes on.
    const bool left = mouse.button == Qt::LeftButton, right = mouse.button == Qt::RightButton;
    XySettings& s = context_.settings;
    lines_panel_->read_settings();
    if ((left || right) && mouse.modifiers == Qt::ShiftModifier) {
        place_segment_end(s, left, at);
    } else if (left && mouse.modifiers == Qt::ControlModifier) {
        // This is the same condition that draw uses to decide whether the reference line is
        // applied.
        const bool reference_shown = panel_->reference_check()->isChecked() || s.isotope_preset == IsotopePreset::o18_h2;
        place_xy_text(s, at, reference_shown && s.reference_text_on);
    } else {
        return false;
    }
    // The document is marked changed only when placing a line or texts is switched on in the
    // settings.
    if (s.place_current_line || s.place_texts) emit document_changed();
    redraw();
    return true;
}

void XyWindow::drawing_pressed(const DrawingMouse& mouse) {
    const int width = drawing_width();
    const Point at{to_units(mouse.at.x(), width), to_units(mouse.at.y(), width)};
    const int n = context_.table.analysis_count();
    const bool plain_right = mouse.button == Qt::RightButton && mouse.modifiers == Qt::NoModifier;
    const bool batch_mode = panel_->mouse_mode() == XyPanel::MouseMode::batch;
    // In batch mode every press paints, except a plain right click or a press with Alt held.
    if (batch_mode && !plain_right && !(mouse.modifiers & Qt::AltModifier)) {
        paint_batch(mouse.at);
        return;
    }
    if (plain_right) {
        // Describes a sample as "n : Nom Balance" from trimmed cells; a missing column gives empty
        // text.
        const auto describe = [this](int row) {
            const auto cell = [&](std::string_view heading) {
                const int column = context_.table.column_of(heading);
                return column >= 0 ? std::string(trim(context_.table.cell(column, row))) : std::string();
            };
            return cell("n") + " : " + cell("Nom") + " " + cell("Balance");
        };
        // A right click picks the nearest sample within the wide point limit, then offers to open
        // the group window for it.
        choose_group_on_right_click([&] { return nearest_xy_sample(context_.settings, n, at, false, point_pick_limit); },
                                    describe, [this](int row) { open_group_window(row); });
        return;
    }
    if (place_on_lines(mouse, at)) return;
    // Only a plain left press goes on to scroll by drag and to pick a label.
    if (mouse.button != Qt::LeftButton || mouse.modifiers != Qt::NoModifier) return;
    start_drag_scroll(mouse);
    if (panel_->mouse_mode() == XyPanel::MouseMode::labels) {
        // The narrow label limit means that a label is caught only near its text; 0 means none was
        // picked.
        dragged_label_ = nearest_xy_sample(context_.settings, n, at, true, label_pick_limit);
        if (dragged_label_ != 0) {
            // The info panel sits 20 pixels below the pointer and shows the row number and its
            // "Nom" cell.
            info_panel()->move(mouse.at + QPoint(0, 20));
            const int name = context_.table.column_of("Nom");
            info_panel()->setText(qs(std::to_string(dragged_label_) + " " +
                                     (name >= 0 ? std::string(context_.table.cell(name, dragged_label_)) : std::string())));
            info_panel()->show();
        }
    }
}

void XyWindow::drawing_moved(const DrawingMouse& mouse) {
    // Painting goes on while a batch is started and either Ctrl is held with a button down or
    // batch mode has the left button down.
    const bool ctrl = mouse.modifiers == Qt::ControlModifier && (mouse.buttons & (Qt::LeftButton | Qt::RightButton));
    const bool batch_mode = panel_->mouse_mode() == XyPanel::MouseMode::batch && (mouse.buttons & Qt::LeftButton);
    if (batch_painted() && (ctrl || batch_mode)) {
        paint_batch(mouse.at);
        return;
    }
    // The label info panel follows the pointer while the base class carries on with the drag
    // scroll.
    if (dragged_label_ != 0) info_panel()->move(mouse.at + QPoint(0, 20));
    DiagramWindow::drawing_moved(mouse);
}

void XyWindow::drawing_released(const DrawingMouse& mouse) {
    end_drag_scroll();
    info_panel()->hide();
    const int width = drawing_width();
    const Point at{to_units(mouse.at.x(), width), to_units(mouse.at.y(), width)};
    // Alt or legend mode makes a left release a legend drop, and this is tried before the label
    // move.
    const bool legend = mouse.modifiers == Qt::AltModifier || panel_->mouse_mode() == XyPanel::MouseMode::legend;
    if (mouse.button == Qt::LeftButton && legend && legend_drop_accepted(at)) {
        context_.settings.legend_x = at.x;
        context_.settings.legend_y = at.y;
        emit document_changed();
        redraw();
    } else if (dragged_label_ != 0) {
        const LabelRecord& record = context_.settings.labels[dragged_label_];
        // A label released where it already was changes nothing.
        if (Point{record.label_x, record.label_y} != at) {
            // The stored y is raised by 4 pixels' worth of diagram units.
            move_xy_label(context_.settings, dragged_label_, {at.x, at.y - to_units(4, width)});
            emit document_changed();
            redraw();
        }
    }
    // The drag always ends on release, whichever branch ran.
    dragged_label_ = 0;
}

}  // namespace quelvane
