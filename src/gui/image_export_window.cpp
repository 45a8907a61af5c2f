/*
 * Previews and exports the drawing of a named window. Drawing routines are registered by window
 * name; open_for stores the name and mode, draws a screen-mode preview under a wait cursor and
 * shows what that pass reported. Ok runs run_export: in clipboard mode the drawing is redrawn and
 * copied, in file mode a path is asked for and save_to redraws in file mode, writes the chosen
 * format and remembers the folder. Every drawing goes through export_picture, which sizes the
 * picture from the window name, the percent box and the stiff sizes.
 */
#include "gui/image_export_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "diagrams/gradient.h"
#include "gui/catalogue_texts.h"
#include "gui/desktop_dialogs.h"
#include "gui/message_dialog.h"
#include "gui/ui_text_ids.h"
#include "render/painter_canvas.h"
#include "render/picture_files.h"
#include "render/picture_output.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"
#include "workspace/settings.h"

namespace quelvane {

namespace {

// The preview's fixed height, also handed to export_preview_width to get its width.
constexpr int preview_height = 300;
// The two ends of the gradient painted by paintEvent.
constexpr Rgb gradient_top{133, 242, 248}, gradient_bottom{21, 95, 185};
constexpr Rgb own_colour{255, 250, 80};
constexpr std::string_view image_folder_setting = "rep_image";

// The order of the format buttons; their ids are the enum values, not positions, so
// selected_format can cast checkedId back.
constexpr PictureFormat format_order[] = {PictureFormat::emf, PictureFormat::wmf, PictureFormat::jpg,
                                          PictureFormat::bmp};

QString qt(const std::string& text) { return to_qt(text); }

}  // namespace

namespace ui = ui_text;

ImageExportWindow::ImageExportWindow(const DrawingSizes& sizes, const MessageCatalogue& catalogue,
                                     const SettingsFile& settings, Dialogs& dialogs, DesktopDialogs& desktop,
                                     QWidget* parent)
    : QDialog(parent),
      sizes_(sizes),
      catalogue_(catalogue),
      settings_(settings),
      dialogs_(dialogs),
      desktop_(desktop),
      texts_(std::make_unique<CatalogueTexts>(catalogue)) {
    setObjectName("image_export_window");
    QPalette own = palette();
    own.setColor(QPalette::Window, QColor(own_colour.r, own_colour.g, own_colour.b));
    setPalette(own);

    preview_ = new QLabel(this);
    preview_->setObjectName("preview");
    preview_->setFixedHeight(preview_height);
    preview_->setScaledContents(true);

    auto* size_caption = new QLabel(this);
    texts_->caption(size_caption, ui::export_picture_size);
    auto* percent_caption = new QLabel(this);
    texts_->caption(percent_caption, ui::export_size_percent);
    size_ = new QSpinBox(this);
    size_->setObjectName("size_percent");
    // From 100, each step up gives 130, 160, 190, then 200, the top of the range.
    size_->setRange(10, 200);
    size_->setSingleStep(30);
    size_->setValue(100);

    formats_box_ = new QGroupBox(this);
    texts_->caption(formats_box_, ui::export_extension);
    formats_ = new QButtonGroup(this);
    auto* format_layout = new QVBoxLayout(formats_box_);
    for (const PictureFormat format : format_order) {
        auto* button = new QRadioButton(QStringLiteral("*") + qt(std::string(extension_of(format))), formats_box_);
        formats_->addButton(button, static_cast<int>(format));
        format_layout->addWidget(button);
    }
    // The first format is checked at the start, so checkedId names a format as soon as the window
    // opens.
    formats_->button(static_cast<int>(PictureFormat::emf))->setChecked(true);

    auto* ok = new QPushButton(this);
    texts_->caption(ok, ui::dialog_ok);
    ok->setObjectName("ok");
    auto* back = new QPushButton(this);
    texts_->caption(back, ui::export_back);
    back->setObjectName("back");
    connect(ok, &QPushButton::clicked, this, &ImageExportWindow::run_export);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    line1_ = new QLabel(this);
    line2_ = new QLabel(this);

    auto* controls = new QVBoxLayout;
    controls->addWidget(size_caption);
    controls->addWidget(percent_caption);
    controls->addWidget(size_);
    controls->addWidget(formats_box_);
    controls->addWidget(ok);
    controls->addWidget(back);
    controls->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(preview_, 1);
    top->addLayout(controls);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(line1_);
    layout->addWidget(line2_);
}

ImageExportWindow::~ImageExportWindow() = default;

void ImageExportWindow::apply_catalogue() {
    texts_->apply();
    show_caption();
}

void ImageExportWindow::show_caption() {
    // The title depends on the mode, so it is set on each open_for and again on a catalogue
    // change.
    setWindowTitle(texts_->text(mode_ == OutputMode::clipboard ? ui::export_clipboard_caption : ui::export_file_caption));
}

void ImageExportWindow::register_drawing(const std::string& window_name, DrawRoutine draw) {
    // A second registration under the same name replaces the first.
    drawings_[window_name] = std::move(draw);
}

void ImageExportWindow::open_for(const std::string& window_name, OutputMode mode) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    window_name_ = window_name;
    mode_ = mode;
    show_caption();
    // The format choice only shows in file mode; the clipboard takes the picture as drawn.
    formats_box_->setVisible(mode == OutputMode::file);
    line1_->clear();
    line2_->clear();
    PassReport report;
    // The preview is always drawn in screen mode, whatever the output mode, and its report is kept
    // for the message below.
    show_preview(export_picture(OutputMode::screen, &report));
    QApplication::restoreOverrideCursor();
    show();
    // What the drawing has to say is said once, for the preview; the export draws the same.
    if (!report.empty()) dialogs_.show_message(report.text());
}

RecordedPicture ImageExportWindow::export_picture(OutputMode mode, PassReport* report) {
    const Size size = export_picture_size(window_name_, size_percent(), {sizes_.stiff_width, sizes_.stiff_height});
    RecordedPicture picture(size);
    const auto drawing = drawings_.find(window_name_);
    // An unknown or non-exportable name shows a message and returns the picture undrawn at the
    // computed size.
    if (!is_exportable_window(window_name_) || drawing == drawings_.end()) {
        dialogs_.show_message(unknown_window_message(window_name_, catalogue_));
        return picture;
    }
    const PassReport drawn = drawing->second(picture, mode, size.width, size.height);
    // Only open_for asks for the report; the exports pass none.
    if (report) *report = drawn;
    return picture;
}

void ImageExportWindow::show_preview(const RecordedPicture& picture) {
    const int width = export_preview_width(window_name_, preview_height, {sizes_.stiff_width, sizes_.stiff_height});
    // At least one pixel wide, whatever export_preview_width returns.
    preview_->setFixedWidth(std::max(1, width));
    preview_->setPixmap(QPixmap::fromImage(render_image(picture)));
}

void ImageExportWindow::run_export() {
    if (mode_ == OutputMode::clipboard) {
        // The clipboard copy is redrawn in clipboard mode, shown in the preview and copied, then
        // the window closes.
        const RecordedPicture picture = export_picture(mode_);
        show_preview(picture);
        copy_picture_to_clipboard(picture);
        line1_->setText(qt(catalogue_.message(ui::export_copied)));
        accept();
        return;
    }
    const std::string extension(extension_of(selected_format()));
    FileDialogRequest request;
    request.title = catalogue_.message(ui::export_save_title) + " *" + extension;
    // The folder of the last successful save, or an empty folder when none was recorded.
    request.folder = settings_.read_setting(image_folder_setting, "");
    request.filter = catalogue_.message(ui::export_pictures_filter) + " (*.emf *.wmf *.bmp *.jpg);;" +
                     catalogue_.message(ui::export_all_files_filter) + " (*)";
    // A cancelled file dialog saves nothing; the window closes either way.
    if (const auto chosen = desktop_.save_file(request)) save_to(*chosen);
    accept();
}

bool ImageExportWindow::save_to(const std::filesystem::path& chosen) {
    const PictureFormat format = selected_format();
    // The chosen name is given the selected format's extension before writing.
    const std::filesystem::path path = with_picture_extension(chosen, format);
    const RecordedPicture picture = export_picture(OutputMode::file);
    show_preview(picture);
    if (!save_picture(picture, path, format)) {
        // Nothing was written: say so, and keep the folder setting as it was.
        line1_->setText(qt(catalogue_.message(ui::file_not_written)));
        line2_->setText(qt(path.string()));
        return false;
    }
    // Metafile and bitmap formats are reported with different messages.
    const bool metafile = format == PictureFormat::emf || format == PictureFormat::wmf;
    line1_->setText(qt(catalogue_.message(metafile ? ui::export_metafile_saved : ui::export_bitmap_saved)));
    line2_->setText(qt(path.string()));
    // The folder is remembered only after a successful write, for the next save dialog.
    settings_.write_setting(image_folder_setting, path.parent_path().string());
    return true;
}

int ImageExportWindow::size_percent() const { return size_->value(); }
void ImageExportWindow::set_size_percent(int percent) { size_->setValue(percent); }

PictureFormat ImageExportWindow::selected_format() const {
    // The button ids are PictureFormat values, so the checked id converts straight back to a
    // format.
    return static_cast<PictureFormat>(formats_->checkedId());
}

void ImageExportWindow::select_format(PictureFormat format) {
    formats_->button(static_cast<int>(format))->setChecked(true);
}

// Any line number other than 1 reads the second line.
QString ImageExportWindow::message_line(int line) const { return (line == 1 ? line1_ : line2_)->text(); }

QPixmap ImageExportWindow::preview() const { return preview_->pixmap(); }

bool ImageExportWindow::format_choice_visible() const { return !formats_box_->isHidden(); }

// Paints the gradient over the whole window as background; the child widgets are painted over it.
void ImageExportWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PainterCanvas canvas(painter, PainterCanvas::Target::raster);
    gradient_fill(canvas, {width(), height()}, gradient_top, gradient_bottom);
}

}  // namespace quelvane
