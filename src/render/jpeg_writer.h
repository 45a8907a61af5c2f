#pragma once
// JPEG encoding with libjpeg, at the quality the pictures are saved with (100).

#include <QImage>
#include <filesystem>
#include <optional>
#include <string>

namespace quelvane {

// The encoded file, or nothing when the encoder fails.
std::optional<std::string> jpeg_bytes(const QImage& image, int quality = 100);
bool write_jpeg(const QImage& image, const std::filesystem::path& path, int quality = 100);

}  // namespace quelvane
