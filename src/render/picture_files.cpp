/*
 * Turns a recorded picture into file bytes by replaying it on a canvas: an ImageCanvas for the
 * bitmap formats and a vector PainterCanvas on a QPdfWriter for PDF. SVG and the metafiles go to
 * their own writers. save_picture_as picks the format from the lowercased extension, and
 * save_picture dispatches the formats the image export offers. Every path ends in
 * write_file_atomically. When a GUI application runs, SVG texts are measured with the screen's
 * fonts through the shared text stamps, so their widths match the raster replay.
 */
#include "render/picture_files.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cctype>
#include <memory>

#include "render/bmp_writer.h"
#include "render/emf_writer.h"
#include "render/jpeg_writer.h"
#include "render/painter_canvas.h"
#include "render/png_writer.h"
#include "render/svg_writer.h"
#include "render/text_stamps.h"
#include "render/wmf_writer.h"
#include "workspace/text_file.h"

namespace quelvane {

namespace {

constexpr int pixels_per_inch = 96;

Size drawable_size(const RecordedPicture& picture) {
    // A width or height of 0 still renders with a side of 1 pixel.
    return {std::max(1, picture.size().width), std::max(1, picture.size().height)};
}

bool write_png(const QImage& image, const std::filesystem::path& path) {
    const auto bytes = png_bytes(image);
    // False when PNG encoding fails, before any file is touched.
    return bytes && write_file_atomically(path, *bytes);
}

bool write_bytes(const QByteArray& bytes, const std::filesystem::path& path) {
    // Empty bytes count as failure, so an empty PDF is never written.
    return !bytes.isEmpty() &&
           write_file_atomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool paints_everything_first(const RecordedPicture& picture, Size size) {
    if (picture.records().empty()) return false;
    const Record& first = picture.records().front();
    if (first.kind != RecordKind::fill_rect || first.brush.style != BrushStyle::solid) return false;
    const Point a = first.points[0], b = first.points[1];
    // Corner b is excluded by fill_rect, hence >= size. Example: points (0, 0) and (640, 480) on a
    // 640 by 480 picture cover it, and the white clearing is skipped.
    return std::min(a.x, b.x) <= 0 && std::min(a.y, b.y) <= 0 && std::max(a.x, b.x) >= size.width &&
           std::max(a.y, b.y) >= size.height;
}

void replay_on(QPaintDevice& device, const RecordedPicture& picture) {
    QPainter painter(&device);
    // Vector target: no direct pixel writes, and mask is emulated.
    PainterCanvas canvas(painter, PainterCanvas::Target::vector);
    // The painter ends as it leaves scope, finishing the device's output.
    picture.replay(canvas);
}

// The texts of an SVG set as the screen sets them: its font sizes, baselines and box widths.
class ScreenFontLayout final : public SvgTextLayout {
public:
    FontBox font_box(const Font& font) const override {
        const QFont q = qt_font(font);
        const QFontMetrics metrics(q);
        return {static_cast<double>(q.pixelSize()), metrics.ascent(), metrics.height()};
    }
    // The texts the raster replay writes: shaped once for both (text_stamps.h).
    int advance(const Font& font, std::string_view text) const override {
        // Keeps the last font's key and QFont, rebuilding both only when the face changes.
        if (!measured_ || !same_face(*measured_, font)) {
            measured_ = font;
            key_ = face_key(font);
            qfont_.emplace(qt_font(font));
        }
        return session_text_stamps().advance(key_, *qfont_,
                                             QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }

private:
    mutable std::optional<Font> measured_;
    mutable std::string key_;
    mutable std::optional<QFont> qfont_;
};

std::string lower_extension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // Each char goes through unsigned char, as std::tolower requires for values outside ASCII.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

}  // namespace

QImage render_image(const RecordedPicture& picture) {
    // Most passes start by painting the whole drawing white: the image is then not cleared twice.
    const Size size = drawable_size(picture);
    auto canvas = paints_everything_first(picture, size) ? std::make_unique<ImageCanvas>(size, ImageCanvas::Unpainted{})
                                                         : std::make_unique<ImageCanvas>(size);
    picture.replay(*canvas);
    return canvas->take_image();
}

bool write_svg(const RecordedPicture& picture, const std::filesystem::path& path) {
    // Screen fonts need a QGuiApplication; a core-only application gets the proportional layout.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return write_file_atomically(path, svg_document(picture, ScreenFontLayout()));
    // Without a font engine the usual proportions stand in for the font's own.
    return write_file_atomically(path, svg_document(picture, ProportionalSvgTextLayout()));
}

bool write_pdf(const RecordedPicture& picture, const std::filesystem::path& path) {
    const Size size = drawable_size(picture);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        // 96 dots per inch with a page of size * 72 / 96 points makes one device unit one picture
        // pixel: an 800-pixel width is a 600-point page.
        pdf.setResolution(pixels_per_inch);
        // One page exactly the picture's size, without margins, one pixel per device unit.
        pdf.setPageLayout(QPageLayout(
            QPageSize(QSizeF(size.width * 72.0 / pixels_per_inch, size.height * 72.0 / pixels_per_inch),
                      QPageSize::Point, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF()));
        pdf.setCreator(QStringLiteral("Quelvane"));
        replay_on(pdf, picture);
    }
    // The block above destroys the writer and buffer first, so bytes now hold the finished PDF.
    return write_bytes(bytes, path);
}

bool save_picture(const RecordedPicture& picture, const std::filesystem::path& path, PictureFormat format) {
    switch (format) {
    case PictureFormat::emf: return write_emf(picture, path);
    case PictureFormat::wmf: return write_wmf(picture, path);
    case PictureFormat::bmp: return write_file_atomically(path, bmp_bytes(render_image(picture)));
    case PictureFormat::jpg: return write_jpeg(render_image(picture), path, 100);
    }
    return false;
}

PictureSaving save_picture_as(const RecordedPicture& picture, const std::filesystem::path& path) {
    const std::string ext = lower_extension(path);
    bool written = false;
    // .jpeg is looked up as .jpg; formats format_of_extension knows go through save_picture, while
    // .png, .svg and .pdf are handled here.
    if (const auto format = format_of_extension(ext == ".jpeg" ? ".jpg" : ext)) written = save_picture(picture, path, *format);
    else if (ext == ".png") written = write_png(render_image(picture), path);
    else if (ext == ".svg") written = write_svg(picture, path);
    else if (ext == ".pdf") written = write_pdf(picture, path);
    else return PictureSaving::unknown_format;
    return written ? PictureSaving::written : PictureSaving::not_written;
}

}  // namespace quelvane
