#pragma once
// The catalogue the program ships, in one of its languages ("fr", "en"): the texts a user reads.

#include <filesystem>
#include <string>
#include <string_view>

#include "workspace/message_catalogue.h"

namespace quelvane {

inline MessageCatalogue shipped_catalogue(std::string_view code) {
    MessageCatalogue catalogue;
    catalogue.load_language(std::filesystem::path(QUELVANE_SOURCE_DIR) / "lang" / ("Quelvane_lng." + std::string(code) + ".txt"),
                            nullptr);
    return catalogue;
}

// The French catalogue, read once: what the program shows when it starts.
inline const MessageCatalogue& french_catalogue() {
    static const MessageCatalogue catalogue = shipped_catalogue("fr");
    return catalogue;
}

}  // namespace quelvane
