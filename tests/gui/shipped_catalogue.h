#pragma once
// The message catalogue of a language file shipped with the program, for window tests that find
// or check captions by their real wording.

#include <filesystem>
#include <string_view>

#include "workspace/message_catalogue.h"

namespace quelvane {

inline MessageCatalogue shipped_catalogue(std::string_view file = french_language_file) {
    MessageCatalogue catalogue;
    catalogue.load_language(std::filesystem::path(QUELVANE_SOURCE_DIR) / "lang" / std::string(file), nullptr);
    return catalogue;
}

}  // namespace quelvane
