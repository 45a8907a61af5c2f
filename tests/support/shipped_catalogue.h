#pragma once
// The message catalogue of a language file shipped with the program: the texts a user reads, for
// tests that find or check captions and messages by their real wording.

#include <filesystem>
#include <string>
#include <string_view>

#include "workspace/message_catalogue.h"

namespace quelvane {

inline MessageCatalogue shipped_catalogue(std::string_view file = french_language_file) {
    MessageCatalogue catalogue;
    catalogue.load_language(std::filesystem::path(QUELVANE_SOURCE_DIR) / "lang" / std::string(file), nullptr);
    return catalogue;
}

// The French catalogue, read once: what the program shows when it starts.
inline const MessageCatalogue& french_catalogue() {
    static const MessageCatalogue catalogue = shipped_catalogue();
    return catalogue;
}

}  // namespace quelvane
