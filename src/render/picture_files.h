#pragma once
// Writing a recorded picture to a file in every format the system offers: the metafiles (EMF,
// WMF), the bitmaps (BMP, JPEG at quality 100, PNG) rendered at the picture's size, and SVG and
// PDF for publications.

#include <QImage>
#include <filesystem>
#include <optional>
#include <string>

#include "diagrams/image_export.h"
#include "diagrams/recorded_picture.h"

namespace quelvane {

// The picture drawn at (0, 0) on a white bitmap of its size.
QImage render_image(const RecordedPicture& picture);

bool write_svg(const RecordedPicture& picture, const std::filesystem::path& path);
bool write_pdf(const RecordedPicture& picture, const std::filesystem::path& path);

// The image export's file step: writes the picture in the selected format.
bool save_picture(const RecordedPicture& picture, const std::filesystem::path& path, PictureFormat format);

enum class PictureSaving { written, unknown_format, not_written };

// Writes the picture in the format its file name's extension names (.emf, .wmf, .bmp, .jpg,
// .jpeg, .png, .svg, .pdf, any case); the caller words a failure in the user's language.
PictureSaving save_picture_as(const RecordedPicture& picture, const std::filesystem::path& path);

}  // namespace quelvane
