/*
 * Decides which windows can be exported, computes export picture and preview sizes from a window's
 * aspect, and maps PictureFormat values to and from file extensions. aspect_width feeds both size
 * functions. It gives a fixed width for most windows and scales it by the last Stiff or Stadler
 * pass size for those two.
 */
#include "diagrams/image_export.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "workspace/message_catalogue.h"

namespace quelvane {

namespace {

constexpr std::array<std::string_view, 8> exportable_windows = {"Piper", "Schoeller", "XY",   "pH",
                                                                "Stiff", "Stadler",   "Korj", "Riverside"};
constexpr int square_aspect_width = 39720;

// A: the width of the picture's aspect; 39720 for a square window.
int aspect_width(std::string_view window, Size stiff_size) {
    if ((window == "Stiff" || window == "Stadler") && stiff_size.height > 0)
        return square_aspect_width / stiff_size.height * stiff_size.width;
    return square_aspect_width;
}

}  // namespace

bool is_exportable_window(std::string_view name) {
    return std::find(exportable_windows.begin(), exportable_windows.end(), name) != exportable_windows.end();
}

std::string unknown_window_message(std::string_view name, const MessageCatalogue& messages) {
    constexpr int window_before = 1349, window_after = 1350;
    return messages.message(window_before) + std::string(name) + messages.message(window_after);
}

Size export_picture_size(std::string_view window, int percent, Size stiff_size) {
    // A percentage of 0 or below is read as 10.
    const int p = percent < 1 ? 10 : percent;
    const int a = aspect_width(window, stiff_size);
    // The height depends only on the percentage. For a square window the width is 3972000 / 2643 =
    // 1502, and at 50 % both sides become 751.
    return {p * (a * 100 / 2643) / 100, p * 1502 / 100};
}

int export_preview_width(std::string_view window, int preview_height, Size stiff_size) {
    // The product is taken in long long so that large heights cannot overflow; a square window
    // gives a width equal to the height.
    return static_cast<int>(static_cast<long long>(aspect_width(window, stiff_size)) * preview_height /
                            square_aspect_width);
}

std::string_view extension_of(PictureFormat format) {
    switch (format) {
    case PictureFormat::emf: return ".emf";
    case PictureFormat::wmf: return ".wmf";
    case PictureFormat::jpg: return ".jpg";
    case PictureFormat::bmp: return ".bmp";
    }
    // Reached only for a value outside the four enumerators.
    return ".emf";
}

std::optional<PictureFormat> format_of_extension(std::string_view item) {
    std::string lower;
    for (const char c : item)
        if (c != '*') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto format : {PictureFormat::emf, PictureFormat::wmf, PictureFormat::jpg, PictureFormat::bmp})
        if (lower == extension_of(format)) return format;
    return std::nullopt;
}

std::filesystem::path with_picture_extension(const std::filesystem::path& chosen, PictureFormat format) {
    std::filesystem::path name = chosen;
    // replace_extension swaps an existing extension or appends one when there is none.
    name.replace_extension(extension_of(format));
    return name;
}

}  // namespace quelvane
