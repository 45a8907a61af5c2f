#pragma once
// What a foreign heading stands for: the built-in synonyms every installation knows, and the
// user's correspondence file "Quelvanes_correspondance.txt" (one line per table column: the
// canonical heading, then the headings that mean the same, comma-separated).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/heading_text.h"

namespace quelvane {

inline constexpr std::string_view correspondence_file_name = "Quelvanes_correspondance.txt";

// The canonical heading a built-in synonym gives for an upper-case heading, if any. The two
// recognisers know different lists.
std::optional<std::string> builtin_synonym(std::string_view upper_heading, Recogniser recogniser);

class Correspondence {
public:
    Correspondence() = default;
    // Lines of the file; blank lines and lines starting with an apostrophe are comments.
    explicit Correspondence(const std::vector<std::string>& lines);
    // A missing file is no error: the list is then empty.
    static Correspondence load(const std::filesystem::path& file);

    // The first item of the first line any of whose items equals `upper_heading` (upper case).
    std::optional<std::string> canonical_for(std::string_view upper_heading) const;
    // Whether a line for `canonical` lists `heading` (compared in upper case) among its synonyms.
    bool lists(std::string_view canonical, std::string_view heading) const;

    bool empty() const { return lines_.empty(); }

private:
    struct Line {
        std::string canonical;
        std::vector<std::string> upper_items;  // every item, the canonical one first
    };
    std::vector<Line> lines_;
};

}  // namespace quelvane
