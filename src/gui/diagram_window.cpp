/*
 * Implements the shell that diagram windows derive from: a scroll box holding the drawing widget,
 * beside a settings column that scrolls only vertically. Every picture comes from the derived
 * window's draw. run_pass records it into a RecordedPicture, redraw replays the screen pass into
 * image_, and the export window calls the same routine through the drawing the constructor
 * registers under export_name_. Batch dots are painted straight onto image_ through ScreenRaster,
 * so redraw paints them again after each screen pass. Keys reach handle_key from keyPressEvent and
 * from the event filter on the scroll box, its viewport and the drawing; the filter also turns the
 * wheel into zoom.
 */
#include "gui/diagram_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <utility>

#include "diagrams/piper_interaction.h"
#include "gui/catalogue_texts.h"
#include "gui/desktop_dialogs.h"
#include "gui/help_memo.h"
#include "gui/image_export_window.h"
#include "gui/message_dialog.h"
#include "gui/style_grid_editor.h"
#include "gui/ui_text_ids.h"
#include "render/painter_canvas.h"
#include "render/picture_files.h"
#include "render/picture_output.h"
#include "workspace/groups_choice.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"

namespace quelvane {

namespace ui = ui_text;

namespace {

QColor window_colour() { return QColor(186, 184, 135); }
constexpr int normal_panel_width = 450;
constexpr int wide_panel_width = 560;  // the whole style grid shows
// The page layout shown on the screen while a print is confirmed: A4 proportions.
constexpr Size print_preview_size{420, 594};

// The screen image as a canvas that answers its pixels (batch painting reads them back).
class ScreenRaster final : public PainterCanvas {
public:
    // Keeps a reference to the image the painter draws on, so pixel reads see what was just
    // painted; paint_on_screen keeps both alive in one block.
    ScreenRaster(QPainter& painter, const QImage& image) : PainterCanvas(painter, Target::raster), image_(image) {}
    // Outside the image the answer is no colour rather than a clamped edge pixel; inside, alpha is
    // dropped and only red, green and blue are returned.
    std::optional<Rgb> pixel(int x, int y) const override {
        if (!image_.valid(x, y)) return std::nullopt;
        const QRgb c = image_.pixel(x, y);
        return Rgb{static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                   static_cast<std::uint8_t>(qBlue(c))};
    }

private:
    const QImage& image_;
};

// The palette colour alone is not painted: auto-fill makes the widget fill its background with the
// Window role.
void set_window_colour(QWidget* widget) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, window_colour());
    widget->setPalette(colours);
    widget->setAutoFillBackground(true);
}

}  // namespace

// Shows the screen image and hands its mouse events to the window, in image pixels.
class DiagramWindow::DrawingArea final : public QWidget {
public:
    // Mouse tracking sends move events with no button held, so drawing_moved sees every move; the
    // default drag acts only while the left button is down.
    explicit DrawingArea(DiagramWindow& window) : window_(window) {
        setObjectName("drawing");
        setMouseTracking(true);
    }

protected:
    // Draws the image unscaled at the top-left; show_image gives the widget the image's exact
    // size, so widget and image pixels coincide.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, window_.image_);
    }
    void mousePressEvent(QMouseEvent* e) override { window_.drawing_pressed(mouse(e)); }
    void mouseMoveEvent(QMouseEvent* e) override { window_.drawing_moved(mouse(e)); }
    void mouseReleaseEvent(QMouseEvent* e) override { window_.drawing_released(mouse(e)); }

private:
    // position is in widget coordinates, which are image pixels because of the unscaled draw;
    // global is in screen coordinates, which the drag uses.
    static DrawingMouse mouse(QMouseEvent* e) {
        return {e->position().toPoint(), e->globalPosition().toPoint(), e->button(), e->buttons(), e->modifiers()};
    }
    DiagramWindow& window_;
};

// texts_ is declared after services_, so it is built from the services already moved in.
DiagramWindow::DiagramWindow(DiagramServices services, std::string export_name, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      export_name_(std::move(export_name)),
      texts_(std::make_unique<CatalogueTexts>(services_.messages)) {
    set_window_colour(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("drawing_scroll");
    scroll_->setAlignment(Qt::AlignCenter);
    area_ = new DrawingArea(*this);
    scroll_->setWidget(area_);
    layout->addWidget(scroll_, 1);
    // The info panel is a child of the drawing, placed in its coordinates; it stays hidden until a
    // right click shows it.
    info_ = new QLabel(area_);
    info_->setObjectName("info_panel");
    info_->setAutoFillBackground(true);
    info_->setFixedSize(220, 15);
    info_->hide();
    // Page Up and Page Down zoom, Alt + arrows scroll: the scroll box must not take them first.
    for (QObject* watched : {static_cast<QObject*>(scroll_), static_cast<QObject*>(scroll_->viewport()),
                             static_cast<QObject*>(area_)})
        watched->installEventFilter(this);

    // The column has a fixed width and no horizontal bar, and it resizes its panel widget, so the
    // panel follows the column width and scrolls only vertically.
    side_ = new QScrollArea(this);
    side_->setObjectName("settings_column");
    side_->setWidgetResizable(true);
    side_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    side_->setFixedWidth(normal_panel_width);
    panel_widget_ = new QWidget(side_);
    set_window_colour(panel_widget_);
    panel_ = new QVBoxLayout(panel_widget_);
    panel_->setContentsMargins(4, 4, 4, 4);
    panel_->setSpacing(3);
    side_->setWidget(panel_widget_);
    layout->addWidget(side_);

    // The memo starts on three general lines; the drawing and the panel each get their own lines,
    // and 0 leaves the panel's third line empty.
    help_ = new HelpMemo(services_.messages,
                          {ui::diagram_help_initial_1, ui::diagram_help_initial_2, ui::diagram_help_initial_3}, this);
    help_->attach(area_, {ui::diagram_drawing_help_1, ui::diagram_drawing_help_2, ui::diagram_drawing_help_3});
    help_->attach(panel_widget_, {ui::diagram_settings_help_1, ui::diagram_settings_help_2, 0});
    // The first lines follow the language like every caption (the catalogue is read after the
    // windows are built).
    texts_->add([this] {
        help_->show_messages({ui::diagram_help_initial_1, ui::diagram_help_initial_2, ui::diagram_help_initial_3});
    });

    // Exports, the clipboard and their preview draw through the same routine, without touching
    // the screen's point records.
    services_.image_export.register_drawing(export_name_, [this](Canvas& canvas, OutputMode mode, int w, int h) {
        // screen_records is false, so exports keep the point records of the last screen pass; the
        // report goes back to the export window instead of being shown here.
        PassReport report;
        DiagramPass pass{canvas, mode, w, h, false, report};
        draw(pass);
        return report;
    });
}

DiagramWindow::~DiagramWindow() = default;

// The size lives in the shared services, so a zoom in one diagram window changes the drawing size
// of all of them.
int DiagramWindow::drawing_width() const { return services_.sizes.width; }
int DiagramWindow::drawing_height() const { return services_.sizes.height; }
QWidget* DiagramWindow::drawing_area() const { return area_; }

void DiagramWindow::run_pass(RecordedPicture& picture, OutputMode mode, int width, int height, bool screen_records,
                             PassReport& report) {
    // The picture is replaced by an empty one of the new size before drawing, so nothing from an
    // earlier pass remains in it.
    picture = RecordedPicture({width, height});
    DiagramPass pass{picture, mode, width, height, screen_records, report};
    draw(pass);
}

void DiagramWindow::show_image(QImage image) {
    image_ = std::move(image);
    // Fixing the area to the image size makes the scroll ranges cover exactly the image.
    area_->setFixedSize(image_.size());
    area_->update();
}

void DiagramWindow::redraw() {
    QApplication::setOverrideCursor(Qt::BusyCursor);
    PassReport report;
    // Only this pass has screen_records set, so picking and batches read the point records of what
    // the screen shows.
    run_pass(screen_picture_, OutputMode::screen, drawing_width(), drawing_height(), true, report);
    show_image(render_image(screen_picture_).convertToFormat(QImage::Format_RGB32));
    info_->raise();
    // A redraw while a batch is being painted keeps what was painted: the batch is still active.
    for (const QPoint& dot : std::exchange(batch_dots_, {})) paint_batch(dot);
    // Applied after show_image, once the new image has set the scroll ranges. kept_scroll_ is not
    // cleared, so a later redraw such as F4 returns to the same positions.
    if (kept_scroll_) {
        scroll_->horizontalScrollBar()->setValue(kept_scroll_->x());
        scroll_->verticalScrollBar()->setValue(kept_scroll_->y());
    }
    QApplication::restoreOverrideCursor();
    // Shown once, after the picture is up, never from inside the pass.
    if (!report.empty()) services_.dialogs.show_message(report.text());
}

void DiagramWindow::remember_scroll_positions() {
    kept_scroll_ = QPoint(scroll_->horizontalScrollBar()->value(), scroll_->verticalScrollBar()->value());
}

void DiagramWindow::beep() const { QApplication::beep(); }

void DiagramWindow::zoom_in() {
    remember_scroll_positions();
    // The shared width and height change in place; when zoom_in refuses, nothing is redrawn and
    // the window beeps.
    if (quelvane::zoom_in(services_.sizes.width, services_.sizes.height)) redraw();
    else beep();
}

void DiagramWindow::zoom_out() {
    remember_scroll_positions();
    if (quelvane::zoom_out(services_.sizes.width, services_.sizes.height)) redraw();
    else beep();
}

void DiagramWindow::apply_settings() {
    widen_panel(false);
    remember_scroll_positions();
    redraw();
}

void DiagramWindow::copy_picture() {
    services_.sizes.save();
    services_.image_export.open_for(export_name_, OutputMode::clipboard);
}

void DiagramWindow::save_picture() {
    services_.sizes.save();
    services_.image_export.open_for(export_name_, OutputMode::file);
}

void DiagramWindow::print() {
    const std::unique_ptr<QPrinter> printer = services_.desktop.choose_printer();
    // A cancelled printer choice returns no printer and leaves the screen as it was.
    if (!printer) return;
    // The page layout stays on the screen while the user confirms.
    PassReport preview_report;
    RecordedPicture preview;
    // The preview is drawn at 420×594, A4 proportions, and shown in place of the screen image
    // while the question is open.
    run_pass(preview, OutputMode::print, print_preview_size.width, print_preview_size.height, false, preview_report);
    show_image(render_image(preview).convertToFormat(QImage::Format_RGB32));
    // A printer with no name is named by its output file, both in the question and in a failure
    // report.
    const QString name = printer->printerName().isEmpty() ? printer->outputFileName() : printer->printerName();
    const std::string question = messages().message(ui::diagram_print_question) + "\r\r" + name.toStdString();
    // Only the answer 'O' prints; any other answer goes straight to the redraw below.
    if (services_.dialogs.ask("", "ON", question) == 'O') {
        const Size page = printable_size(*printer);
        RecordedPicture page_picture;
        PassReport report;
        run_pass(page_picture, OutputMode::print, page.width, page.height, false, report);
        // A failed print adds the printer name to the page pass's report, which is shown once,
        // after the page is sent.
        if (!print_picture(*printer, page_picture)) report.add(name.toStdString());
        if (!report.empty()) services_.dialogs.show_message(report.text());
    }
    // The screen comes back from the page layout, at the scale picking works with.
    redraw();
}

void DiagramWindow::choose_font() {
    const auto chosen = services_.desktop.choose_font(font_);
    // An empty result means the dialog was cancelled: font, button and drawing stay as they were.
    if (!chosen) return;
    font_ = *chosen;
    show_font();
    redraw();
}

void DiagramWindow::show_font() {
    // font_button_ exists only after output_row; show_font is registered with texts_ there, so a
    // language change rewrites the caption with the face.
    if (font_button_) font_button_->setText(texts_->text(ui::diagram_font) + QStringLiteral(" : ") + to_qt(font_.face));
}

void DiagramWindow::paint_on_screen(const std::function<void(Canvas&)>& paint) {
    {
        QPainter painter(&image_);
        ScreenRaster canvas(painter, image_);
        paint(canvas);
    }
    area_->update();
}

void DiagramWindow::paint_batch(QPoint at) {
    // The brush depends on the drawing width; the dot is recorded so the next screen pass repaints
    // it.
    paint_on_screen([&](Canvas& canvas) { paint_batch_dot(canvas, {at.x(), at.y()}, drawing_width(), marker_); });
    batch_dots_.push_back(at);
}

std::shared_ptr<const MarkedRows> DiagramWindow::take_batch(const BatchMembers& members) {
    std::vector<int> rows;
    // members reads the screen image's pixels through the canvas, looking for marker_.
    paint_on_screen([&](Canvas& canvas) { rows = members(canvas, marker_); });
    // Clearing the dots ends the batch: batch_painted turns false and redraw no longer repaints
    // them.
    batch_dots_.clear();
    return std::make_shared<const MarkedRows>(rows);
}

void DiagramWindow::choose_group_on_right_click(const std::function<int()>& pick,
                                                const std::function<std::string(int)>& describe,
                                                const std::function<void(int)>& open_group_window) {
    const QWidget* viewport = scroll_->viewport();
    // Placed from the viewport size in drawing coordinates: an 800×600 viewport puts the panel at
    // (500, 560).
    info_->move(viewport->width() - 300, viewport->height() - 40);
    // A painted batch wins over picking; the group window gets row 0 and the panel keeps its
    // previous text.
    if (batch_painted()) {
        info_->show();
        open_group_window(0);
        return;
    }
    const int row = pick();
    // Row 0 means no sample near enough: the panel is only moved, and the current row and text
    // stay as they were.
    if (row == 0) return;
    pick_current_row(row);
    info_->setText(to_qt(describe(row)));
    info_->show();
    open_group_window(row);
}

void DiagramWindow::drawing_pressed(const DrawingMouse& mouse) {
    // Only a plain left press starts a drag; modified clicks and other buttons are left to the
    // windows' overrides.
    if (mouse.button == Qt::LeftButton && mouse.modifiers == Qt::NoModifier) start_drag_scroll(mouse);
}

void DiagramWindow::drawing_moved(const DrawingMouse& mouse) {
    // Moves scroll only after a drag has started and while the left button is still held.
    if (dragging_ && (mouse.buttons & Qt::LeftButton)) drag_scroll(mouse);
}

void DiagramWindow::drawing_released(const DrawingMouse&) { end_drag_scroll(); }

void DiagramWindow::start_drag_scroll(const DrawingMouse& mouse) {
    dragging_ = true;
    drag_last_ = mouse.global;
}

void DiagramWindow::drag_scroll(const DrawingMouse& mouse) {
    // The movement since the previous event, on the screen: the drawing moving under the mouse
    // must not count as movement.
    const QPoint d = mouse.global - drag_last_;
    drag_last_ = mouse.global;
    scroll_by(drag_scroll_step(d.x(), drawing_width()), drag_scroll_step(d.y(), drawing_width()));
}

void DiagramWindow::scroll_by(int dx, int dy) {
    // QScrollBar::setValue clamps to its range, so scrolling past an end stops at that end.
    scroll_->horizontalScrollBar()->setValue(scroll_->horizontalScrollBar()->value() + dx);
    scroll_->verticalScrollBar()->setValue(scroll_->verticalScrollBar()->value() + dy);
}

void DiagramWindow::apply_catalogue() {
    texts_->apply();
    // The style grid exists only once style_grid was called, so windows without one just reapply
    // captions.
    if (style_grid_) style_grid_->reload();
}

QPushButton* DiagramWindow::button(int caption_message, std::function<void()> action, std::array<int, 3> help) {
    auto* b = new QPushButton(panel_widget_);
    texts_->caption(b, caption_message);
    // Connecting with this as the context ends the connection when the window is destroyed.
    connect(b, &QPushButton::clicked, this, std::move(action));
    // The default help is all zeros, so a button given no message numbers gets no help attached.
    if (help != std::array<int, 3>{}) help_->attach(b, help);
    return b;
}

QBoxLayout* DiagramWindow::navigation_row() {
    auto* row = new QHBoxLayout;
    row->addWidget(button(ui::diagram_back_to_table, [this] {
        // leaving runs before the signal, in the same order as Escape in handle_key.
        leaving();
        emit back_to_table();
    }));
    row->addWidget(button(ui::diagram_quit, [this] { emit quit_requested(); }));
    row->addWidget(button(ui::diagram_apply, [this] { apply_settings(); },
                          {ui::diagram_apply_help_1, ui::diagram_apply_help_2, ui::diagram_apply_help_3}));
    // false comes first, so "-" stands before "+" in the row.
    for (const bool in : {false, true}) {
        auto* zoom = new QPushButton(in ? QStringLiteral("+") : QStringLiteral("-"), panel_widget_);
        zoom->setObjectName(in ? "zoom_in" : "zoom_out");
        zoom->setFixedWidth(28);
        connect(zoom, &QPushButton::clicked, this, [this, in] { in ? zoom_in() : zoom_out(); });
        help_->attach(zoom, {in ? ui::diagram_zoom_in_help : ui::diagram_zoom_out_help, 0, 0});
        row->addWidget(zoom);
    }
    return row;
}

QBoxLayout* DiagramWindow::output_row() {
    auto* row = new QHBoxLayout;
    // The caption comes from show_font rather than caption(), because it joins the catalogue text
    // and the font's face.
    font_button_ = new QPushButton(panel_widget_);
    font_button_->setObjectName("font");
    texts_->add([this] { show_font(); });
    texts_->hint(font_button_, ui::diagram_font);
    connect(font_button_, &QPushButton::clicked, this, [this] { choose_font(); });
    row->addWidget(font_button_);
    row->addWidget(button(ui::diagram_clipboard, [this] { copy_picture(); }));
    row->addWidget(button(ui::diagram_save_picture, [this] { save_picture(); }));
    row->addWidget(button(ui::diagram_print, [this] { print(); }));
    return row;
}

StyleGridEditor* DiagramWindow::style_grid(Grid& grid, std::vector<Grid*> copies) {
    // Only the last grid built is kept, for apply_catalogue and deactivated; its edits are
    // forwarded as document_changed.
    style_grid_ = new StyleGridEditor({grid, services_.colours, services_.group_table, std::move(copies),
                                       services_.desktop, services_.dialogs, services_.messages},
                                      panel_widget_);
    connect(style_grid_, &StyleGridEditor::edited, this, &DiagramWindow::document_changed);
    connect(style_grid_, &StyleGridEditor::help, help_, &HelpMemo::show_lines);
    return style_grid_;
}

void DiagramWindow::widen_panel(bool wide) {
    widened_ = wide;
    side_->setFixedWidth(wide ? wide_panel_width : normal_panel_width);
}

void DiagramWindow::deactivated() {
    if (style_grid_) style_grid_->hand_out();
}

bool DiagramWindow::handle_key(int key, Qt::KeyboardModifiers modifiers) {
    // The window's own keys come first. Alt with an arrow then scrolls by a tenth of the viewport:
    // 80 pixels across an 800-pixel-wide viewport. Alt with any other key goes unhandled.
    if (diagram_key(key, modifiers)) return true;
    if (modifiers == Qt::AltModifier) {
        const int step_x = scroll_->viewport()->width() / 10, step_y = scroll_->viewport()->height() / 10;
        switch (key) {
        case Qt::Key_Left: scroll_by(-step_x, 0); return true;
        case Qt::Key_Right: scroll_by(step_x, 0); return true;
        case Qt::Key_Up: scroll_by(0, -step_y); return true;
        case Qt::Key_Down: scroll_by(0, step_y); return true;
        default: return false;
        }
    }
    // The keypad modifier is accepted so that Page Up and Page Down on the numeric keypad zoom
    // too.
    if (modifiers != Qt::NoModifier && modifiers != Qt::KeypadModifier) return false;
    switch (key) {
    case Qt::Key_Escape:
        leaving();
        emit back_to_table();
        return true;
    case Qt::Key_F4: redraw(); return true;
    case Qt::Key_PageUp: zoom_out(); return true;
    case Qt::Key_PageDown: zoom_in(); return true;
    default: return false;
    }
}

void DiagramWindow::keyPressEvent(QKeyEvent* event) {
    // Unhandled keys go to QWidget's default, which passes them on to the parent.
    if (!handle_key(event->key(), event->modifiers())) QWidget::keyPressEvent(event);
}

bool DiagramWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A key press is consumed only when handle_key used it; otherwise it carries on to the
        // watched widget.
        return handle_key(key->key(), key->modifiers());
    }
    // Only the viewport's wheel zooms, and only when the main window's setting is present and on;
    // otherwise the scroll box scrolls as usual.
    if (event->type() == QEvent::Wheel && watched == scroll_->viewport() && services_.wheel_zoom &&
        services_.wheel_zoom()) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        // Towards the user zooms in, as Page Down; away zooms out.
        if (delta < 0) zoom_in();
        if (delta > 0) zoom_out();
        // The wheel event is consumed even with a vertical delta of 0, so a sideways wheel neither
        // zooms nor scrolls.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DiagramWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The base class handles the event first; only activation changes reach activated or
    // deactivated.
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) activated();
    else deactivated();
}

void DiagramWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The drawing gets smaller with a smaller window; it is drawn so at the next pass.
    shrink_to_window(services_.sizes.width, services_.sizes.height, height());
}

}  // namespace quelvane
