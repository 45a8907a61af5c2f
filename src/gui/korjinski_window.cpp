/*
 * Links the Korjinski panel's signals to handlers that follow one pattern: read the widgets into
 * settings_, change settings_, push them back with show_settings, then redraw. draw reads the
 * panel, runs draw_korjinski over the settings and the context's table, and merges its report into
 * the pass's; only screen passes refresh the panel and keep the result in last_. Mouse positions
 * become data coordinates through point_under. A right click paints a mineral name and stores its
 * position in the mineral grid, and two left clicks give a line, with first_point_ holding the
 * first. Mineral files go through file dialogs whose folder is remembered in the settings file.
 */
#include "gui/korjinski_window.h"

#include <QLabel>
#include <QVBoxLayout>

#include "chemistry/species_table.h"
#include "diagrams/drawing_layer_text.h"
#include "diagrams/korjinski_file.h"
#include "diagrams/piper_species_reader.h"
#include "gui/catalogue_texts.h"
#include "gui/help_memo.h"
#include "gui/korjinski_panel.h"
#include "gui/message_dialog.h"
#include "gui/mineral_table.h"
#include "gui/ui_text_ids.h"
#include "workspace/app_paths.h"
#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"
#include "workspace/settings.h"

namespace quelvane {

namespace ui = ui_text;

namespace {

// Settings-file key for the folder of the last saved mineral file; save_minerals writes it and
// file_request reads it.
constexpr std::string_view mineral_folder_key = "rep_qvl";
constexpr std::string_view proposed_mineral_file = "korjinski_";
// The shipped table, beside the executable.
constexpr std::string_view shipped_minerals = "data/korjinski_defaut.txt";

}  // namespace

// context_ is declared before quantities_ in the class, so it is already set when the reader is
// built from its table and species.
KorjinskiWindow::KorjinskiWindow(DiagramServices services, KorjinskiWindowContext context, QWidget* parent)
    : DiagramWindow(std::move(services), "Korj", parent),
      context_(context),
      quantities_(std::make_unique<SpeciesQuantityReader>(context_.table, context_.species)) {
    setObjectName("korjinski_window");
    texts().add([this] { setWindowTitle(to_qt(messages().message(ui::diagram_korjinski))); });
    build_panel();
}

KorjinskiWindow::~KorjinskiWindow() = default;

void KorjinskiWindow::build_panel() {
    panel()->addLayout(navigation_row());
    // The panel holds settings_ by reference, so its read_settings and show_settings act directly
    // on the window's settings.
    panel_ = new KorjinskiPanel(settings_, texts(), services().desktop, panel_widget());
    panel()->addWidget(panel_, 1);
    connect(panel_, &KorjinskiPanel::redraw_requested, this, [this] {
        remember_scroll_positions();
        redraw();
    });
    connect(panel_, &KorjinskiPanel::z_step_requested, this, [this](int sign) { step_z(sign); });
    connect(panel_, &KorjinskiPanel::arrow_pressed, this, [this](int direction, bool widen) { move_axes(direction, widen); });
    connect(panel_, &KorjinskiPanel::save_requested, this, [this] { save_minerals(); });
    connect(panel_, &KorjinskiPanel::load_requested, this, [this] { load_minerals(); });
    help_text_ = new QLabel(panel_widget());
    help_text_->setObjectName("korjinski_help");
    help_text_->setWordWrap(true);
    // Hidden at first; the help button toggles its visibility.
    help_text_->hide();
    texts().add([this] { help_text_->setText(to_qt(messages().message(ui::korjinski_help_text))); });
    connect(panel_, &KorjinskiPanel::help_requested, this, [this] { help_text_->setVisible(!help_text_->isVisible()); });
    panel()->addWidget(help_text_);
    panel()->addLayout(output_row());
    panel()->addWidget(&help_lines());
}

void KorjinskiWindow::open() {
    DrawingSizes& sizes = services().sizes;
    // Both sides take the larger one, so the drawing is square: 800 by 600 becomes 800 by 800.
    sizes.width = sizes.height = std::max(sizes.width, sizes.height);
    // Only an empty title gets the catalogue's default, so a title typed earlier is kept on
    // reopening.
    if (settings_.title.empty()) settings_.title = messages().message(ui::korjinski_title_default);
    // A half-picked line is dropped, so the next left click is a first point again.
    first_point_.reset();
    panel_->show_settings();
    redraw();
}

void KorjinskiWindow::draw(DiagramPass& pass) {
    // The widgets are read first, so every pass, screen or file, draws their current values.
    panel_->read_settings();
    const KorjinskiInputs inputs{context_.table,    *quantities_,     services().group_table, context_.xy_style_grid,
                                 services().colours, messages(), font()};
    KorjinskiPassResult result = draw_korjinski(pass.canvas, pass.mode, pass.width, pass.height, settings_, inputs);
    for (const std::string& message : result.report.messages) pass.report.add(message);
    // Stopped is OR-ed, so a stop already in the pass report stays.
    pass.report.stopped = pass.report.stopped || result.report.stopped;
    // Passes without screen records leave the panel and last_ untouched.
    if (!pass.screen_records) return;
    // "minLU" and "maxLU" follow the samples.
    panel_->show_settings();
    last_ = std::move(result);
}

DataPoint KorjinskiWindow::point_under(QPoint pixels) const {
    const int width = drawing_width();
    // Both coordinates are scaled by the drawing width, so a unit has the same pixel length on
    // each axis.
    return korjinski_point_at(settings_, {to_units(pixels.x(), width), to_units(pixels.y(), width)});
}

void KorjinskiWindow::drawing_moved(const DrawingMouse& mouse) {
    const DataPoint at = point_under(mouse.at);
    // "M2" while a first point waits, otherwise "M1".
    panel_->show_read_out(to_qt(std::string(first_point_ ? "M2" : "M1") + " = ( " + number_text(at.x) + " , " +
                                number_text(at.y) + " )"));
    DiagramWindow::drawing_moved(mouse);
}

void KorjinskiWindow::drawing_pressed(const DrawingMouse& mouse) {
    // A press with any modifier held does nothing here.
    if (mouse.modifiers != Qt::NoModifier) return;
    if (mouse.button == Qt::RightButton) place_name(mouse.at);
    if (mouse.button == Qt::LeftButton) {
        // The same left press also starts drag scrolling.
        pick_point(mouse.at);
        start_drag_scroll(mouse);
    }
}

void KorjinskiWindow::place_name(QPoint pixels) {
    // Reading first lets edits still in the widgets count for the stability test.
    panel_->read_settings();
    const DataPoint at = point_under(pixels);
    const auto row = stable_mineral_row(settings_, at);
    // No stable mineral at that point: nothing is painted or stored.
    if (!row) return;
    const std::string name(settings_.minerals.cell(mineral_name_column, *row));
    // Grid rows start at 1, colours at 0: row 3 takes field_colours[2], and a row beyond the list
    // takes white.
    const auto k = static_cast<std::size_t>(*row - 1);
    const Rgb fill = k < settings_.field_colours.size() ? settings_.field_colours[k] : white;
    const int height = to_pixels(settings_.text_size, drawing_width());
    // Painted straight onto the screen, without a redraw.
    paint_on_screen([&](Canvas& canvas) {
        Font f = canvas.font();
        f.face = font().face;
        f.height = height;
        canvas.set_font(f);
        draw_text(canvas, pixels.x(), pixels.y(), PenMode::copy, false, fill, black, 0, name);
    });
    // The next drawing writes the name there.
    settings_.minerals.set_cell(mineral_x_column, *row, number_text(at.x));
    settings_.minerals.set_cell(mineral_y_column, *row, number_text(at.y));
    // Refreshes the table widget so the new x and y show.
    panel_->mineral_table().show_minerals();
}

void KorjinskiWindow::pick_point(QPoint pixels) {
    const DataPoint at = point_under(pixels);
    // The first click stores the point; the second shows the line and clears it, so a third click
    // starts over.
    if (!first_point_) {
        first_point_ = at;
        panel_->show_read_out(to_qt(first_point_text(at, messages())));
        return;
    }
    panel_->show_read_out(to_qt(line_through(*first_point_, at)));
    first_point_.reset();
}

void KorjinskiWindow::step_z(int sign) {
    panel_->read_settings();
    const double step = to_number(settings_.z_step);
    // With z 2, step 0.5 and sign -1, z becomes 1.5.
    settings_.z_value = number_text(to_number(settings_.z_value) + sign * step);
    panel_->show_settings();
    remember_scroll_positions();
    redraw();
}

void KorjinskiWindow::move_axes(int direction, bool widen) {
    panel_->read_settings();
    // Left and right (0, 1) change axis-grid row 1; up and down (2, 3) change row 2.
    const int row = direction < 2 ? 1 : 2;
    Grid& axes = settings_.axis_grid;
    const KorjinskiAxis axis = korjinski_axis(axes, row);
    // A zero step falls back to the whole range: 0..10 with step 0 moves by 10.
    const double step = axis.step == 0 ? axis.range() : axis.step;
    const bool lower = direction == 0 || direction == 3;  // left and down
    const auto put = [&](int column, double value) { axes.set_cell(column, row, number_text(value)); };
    if (widen) {
        // Widening moves only one end: 0..10 with step 2 widened left becomes -2..10, widened
        // right 0..12.
        if (lower) put(axis_min_column, axis.mini - step);
        else put(axis_max_column, axis.maxi + step);
    } else {
        // Without widening both ends shift by half a step: 0..10 with step 2 moved right becomes
        // 1..11.
        const double shift = (lower ? -step : step) / 2;
        put(axis_min_column, axis.mini + shift);
        put(axis_max_column, axis.maxi + shift);
    }
    panel_->show_settings();
    redraw();
}

bool KorjinskiWindow::diagram_key(int key, Qt::KeyboardModifiers modifiers) {
    // Only Ctrl alone; Ctrl with Shift, for example, is left to the caller.
    if (modifiers != Qt::ControlModifier) return false;
    // Same order as the arrow buttons (0 left, 1 right, 2 up, 3 down); the keyboard always widens.
    const int directions[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
    for (int d = 0; d < 4; ++d)
        if (key == directions[d]) {
            move_axes(d, true);
            return true;
        }
    return false;
}

FileDialogRequest KorjinskiWindow::file_request(int title, std::filesystem::path folder) const {
    const std::string remembered = context_.settings_file.read_setting(mineral_folder_key, "");
    // A remembered folder overrides the folder passed in.
    if (!remembered.empty()) folder = remembered;
    FileDialogRequest request;
    request.folder = folder;
    // Title 0, as load_minerals passes, gives an empty title; otherwise the message followed by
    // the folder.
    request.title = title ? messages().message(title) + " " + folder.string() : std::string();
    request.filter = messages().message(ui::korjinski_file_filter) + " (kor*.txt);;" +
                     messages().message(ui::export_all_files_filter) + " (*.*)";
    request.proposed = proposed_mineral_file;
    return request;
}

void KorjinskiWindow::save_minerals() {
    panel_->read_settings();
    // Starts in the application directory unless a folder was remembered.
    const auto chosen = services().desktop.save_file(file_request(ui::korjinski_save_title, context_.paths.application_directory()));
    if (!chosen) return;
    const std::filesystem::path path = with_mineral_file_extension(*chosen);
    // On a failed write the folder and file name stay unchanged.
    if (!write_mineral_file(path, {settings_.minerals, settings_.field_colours})) {
        services().dialogs.show_message(messages().message(ui::file_not_written) + " " + path.string());
        return;
    }
    // The folder is remembered only after a successful write.
    context_.settings_file.write_setting(mineral_folder_key, path.parent_path().string());
    settings_.file_name = path.string();
    panel_->show_settings();
}

void KorjinskiWindow::load_minerals() {
    // The shipped table's folder, until a mineral file was saved somewhere.
    const auto shipped = context_.paths.find_file(shipped_minerals);
    // A remembered folder still wins inside file_request over the shipped or application folder.
    const auto chosen =
        services().desktop.open_file(file_request(0, shipped ? shipped->parent_path() : context_.paths.application_directory()));
    if (!chosen) return;
    MineralFileRead read = read_mineral_file(*chosen);
    // Any status other than read rejects the file and leaves the settings unchanged.
    if (read.status != MineralFileStatus::read) {
        std::string text = messages().message(ui::korjinski_not_a_mineral_file) + chosen->string() +
                           messages().message(ui::korjinski_not_a_mineral_file_after);
        // Only a wrong first line adds the line actually read to the message.
        if (read.status == MineralFileStatus::wrong_first_line)
            text += "\r" + messages().message(ui::korjinski_first_line_read) + "\r\r" + read.first_line;
        services().dialogs.show_message(text);
        return;
    }
    // Minerals and their field colours are replaced together from the same file.
    settings_.minerals = std::move(read.table.minerals);
    settings_.field_colours = std::move(read.table.colours);
    settings_.file_name = chosen->string();
    panel_->mineral_table().show_minerals();
    panel_->show_settings();
    remember_scroll_positions();
    redraw();
}

}  // namespace quelvane
