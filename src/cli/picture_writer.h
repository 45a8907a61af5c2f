#pragma once
// Pictures of the command line: a recorded picture written in the format its file name gives.

#include <filesystem>
#include <optional>
#include <string>

#include "diagrams/recorded_picture.h"

namespace quelvane::cli {

// The reason when nothing could be written. The bitmap, SVG and PDF writers measure and draw text
// through Qt's fonts; without a screen they run on Qt's offscreen platform.
std::optional<std::string> write_picture_file(const RecordedPicture& picture, const std::filesystem::path& path);

// Writes the picture (a Qt application already running); the reason when nothing could be written.
std::optional<std::string> save_picture_file(const RecordedPicture& picture, const std::filesystem::path& path);

}  // namespace quelvane::cli
