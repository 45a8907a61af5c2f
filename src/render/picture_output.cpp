/*
 * Hands a recorded picture to the clipboard as a rendered bitmap plus EMF bytes under
 * emf_mime_type, and to a printer by a vector replay.
 */
#include "render/picture_output.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

#include "render/emf_writer.h"
#include "render/painter_canvas.h"
#include "render/picture_files.h"

namespace quelvane {

std::unique_ptr<QMimeData> picture_mime_data(const RecordedPicture& picture) {
    auto data = std::make_unique<QMimeData>();
    data->setImageData(render_image(picture));
    const std::string emf = emf_bytes(picture);
    data->setData(emf_mime_type, QByteArray(emf.data(), static_cast<qsizetype>(emf.size())));
    return data;
}

void copy_picture_to_clipboard(const RecordedPicture& picture) {
    // release passes ownership of the data to the clipboard.
    QGuiApplication::clipboard()->setMimeData(picture_mime_data(picture).release());
}

Size printable_size(const QPrinter& printer) { return {printer.width(), printer.height()}; }

bool print_picture(QPrinter& printer, const RecordedPicture& picture) {
    QPainter painter;
    // False when the printer cannot be opened; otherwise the result of ending the painter.
    if (!painter.begin(&printer)) return false;
    PainterCanvas canvas(painter, PainterCanvas::Target::vector);
    picture.replay(canvas);
    return painter.end();
}

}  // namespace quelvane
