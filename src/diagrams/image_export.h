#pragma once
// The engine side of the image export window: which windows can be exported, the size of the
// picture for a size percentage, and the file name and format of a saved picture.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "diagrams/canvas.h"

namespace quelvane {

class MessageCatalogue;

enum class PictureFormat { emf, wmf, jpg, bmp };

// The window names the export knows: "Piper", "Schoeller", "XY", "pH", "Stiff", "Stadler",
// "Korj", "Riverside".
bool is_exportable_window(std::string_view name);
// "La fiche <" + name + "> n'existe pas !"
std::string unknown_window_message(std::string_view name, const MessageCatalogue& messages);

// Picture size in units for a size percentage (below 1 read as 10): at 100 % a square window
// gives 1502 × 1502. The Stiff and Stabler ("Stadler") pictures take the aspect of their last pass
// (stiff_size: Ws, Hs).
Size export_picture_size(std::string_view window, int percent, Size stiff_size);
// Width of the preview image for its height, with the same aspect.
int export_preview_width(std::string_view window, int preview_height, Size stiff_size);

// The item of the "Extension du fichier" group and its file extension.
std::string_view extension_of(PictureFormat format);  // ".emf", ".wmf", ".jpg", ".bmp"
std::optional<PictureFormat> format_of_extension(std::string_view item);  // "*.emf" or ".emf", any case

// The chosen name with its extension forced to the selected one: replaced when the file name has
// one, appended otherwise. The format written is always the selected one.
std::filesystem::path with_picture_extension(const std::filesystem::path& chosen, PictureFormat format);

}  // namespace quelvane
