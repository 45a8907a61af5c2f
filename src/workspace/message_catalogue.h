#pragma once
// The message catalogue: every text the user sees is message n of the current language file.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quelvane {

class Dialogs;

inline constexpr std::string_view french_language_file = "Quelvane_lng.fr.txt";
inline constexpr std::string_view english_language_file = "Quelvane_lng.en.txt";
inline constexpr std::string_view german_language_file = "Quelvane_lng.de.txt";
inline constexpr std::string_view portuguese_language_file = "Quelvane_lng.es.txt";

// The four files whose k-th message line is message k, whatever number it carries; any other
// file is an overlay whose lines replace the messages of their numbers.
bool is_standard_language_file(std::string_view file_name);

class MessageCatalogue {
public:
    MessageCatalogue() : entries_{" "} {}

    // Entry n, or "ww(n)=?" when there is no such entry.
    std::string message(int n) const;
    int size() const { return static_cast<int>(entries_.size()); }

    // With numbers on, every message shows its number in front of its text.
    bool with_numbers() const { return with_numbers_; }
    void set_with_numbers(bool on) { with_numbers_ = on; }

    // Reads a language file; a standard file replaces the catalogue, any other is laid over it.
    // A missing file leaves the catalogue as it was, tells the user, and returns false.
    bool load_language(const std::filesystem::path& file, Dialogs* dialogs);
    // Loads from text lines already read (same rules).
    void load_lines(const std::vector<std::string>& lines, bool standard);

private:
    std::vector<std::string> entries_;
    bool with_numbers_ = false;
};

// `text` with "%1" … "%9" replaced by the values in their order, so that a language may place them
// where its sentence needs them; a value is put in as it stands, never searched again.
std::string with_values(std::string_view text, std::initializer_list<std::string_view> values);

// The language-choice rule: the French file alone, or the English file first and the chosen one
// over it (a standard file replaces the English texts, another file is laid over them).
// `locate` maps a file name to the path to read it from.
void select_language(MessageCatalogue& catalogue, std::string_view current,
                     const std::function<std::filesystem::path(std::string_view)>& locate, Dialogs* dialogs);

// Which item of the language menu is ticked for a file name: "fr", "en", "de", "es" or "other".
std::string_view language_menu_key(std::string_view file_name);

}  // namespace quelvane
