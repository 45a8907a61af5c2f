#pragma once
// The clipboard and printer outputs of a recorded picture.

#include <QMimeData>
#include <QPrinter>
#include <memory>

#include "diagrams/recorded_picture.h"

namespace quelvane {

// MIME type under which the enhanced metafile travels on the clipboard.
inline constexpr const char* emf_mime_type = "image/x-emf";

// The clipboard contents for a picture: the bitmap (for every program) and the enhanced metafile
// (for those that take vector pictures).
std::unique_ptr<QMimeData> picture_mime_data(const RecordedPicture& picture);
// Puts the picture on the system clipboard.
void copy_picture_to_clipboard(const RecordedPicture& picture);

// The page size a drawing pass for this printer works at, in device pixels.
Size printable_size(const QPrinter& printer);
// Replays the picture on the printer's page; false when the printer cannot start.
bool print_picture(QPrinter& printer, const RecordedPicture& picture);

}  // namespace quelvane
