#pragma once
// The captions of the diagram windows, which name the document the main window shows:
// " P i p e r  (", " Schoeller-Berkaloff  (", " S t i f f   (" and " Quelvanes X Y (", the path
// of the current document and ")".

#include <string>
#include <string_view>

namespace quelvane {

inline constexpr std::string_view piper_caption = " P i p e r  (";
inline constexpr std::string_view schoeller_caption = " Schoeller-Berkaloff  (";
inline constexpr std::string_view stiff_caption = " S t i f f   (";
inline constexpr std::string_view xy_caption = " Quelvanes X Y (";

inline std::string document_window_caption(std::string_view caption, std::string_view document) {
    return std::string(caption) + std::string(document) + ")";
}

}  // namespace quelvane
