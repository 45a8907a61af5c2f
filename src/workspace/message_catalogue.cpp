/*
 * Maps message numbers to texts read from language files, fills numbered placeholders into a text,
 * and decides which files to load. `load_language` reads a file and passes its lines to
 * `load_lines`, saying whether the file name is one of the four standard ones; `select_language`
 * chains two such loads so that a second file lands over the English texts. Entry 0 stays a
 * placeholder so that the first message line of a standard file becomes message 1.
 */
#include "workspace/message_catalogue.h"

#include <charconv>

#include "workspace/cell_text.h"
#include "workspace/ports.h"
#include "workspace/text_file.h"

namespace quelvane {

bool is_standard_language_file(std::string_view file_name) {
    return file_name == french_language_file || file_name == english_language_file ||
           file_name == german_language_file || file_name == portuguese_language_file;
}

std::string_view language_menu_key(std::string_view file_name) {
    if (file_name == french_language_file) return "fr";
    if (file_name == english_language_file) return "en";
    if (file_name == german_language_file) return "de";
    if (file_name == portuguese_language_file) return "es";
    return "other";
}

std::string MessageCatalogue::message(int n) const {
    // Negative or too-large numbers give "ww(n)=?", so a missing message shows its number on
    // screen instead of failing.
    if (n >= 0 && n < size()) return entries_[static_cast<std::size_t>(n)];
    return "ww(" + std::to_string(n) + ")=?";
}

void MessageCatalogue::load_lines(const std::vector<std::string>& lines, bool standard) {
    // A standard file starts again from the lone entry 0, so its k-th kept line becomes entry k;
    // an overlay keeps every entry and only replaces some.
    if (standard) entries_.assign(1, " ");
    for (const auto& raw : lines) {
        const auto line = trim_blanks(raw);
        // Blank lines and lines starting with an apostrophe are comments and take no message
        // number.
        if (line.empty() || line.front() == '\'') continue;
        const auto space = line.find(' ');
        // With numbers on, the whole line (number included) is the text; otherwise it is what
        // follows the first space, or empty when there is none. For example "12 Ouvrir" gives
        // "Ouvrir".
        const std::string text = with_numbers_ ? std::string(line)
                                 : space == std::string_view::npos ? std::string()
                                                                   : std::string(line.substr(space + 1));
        if (standard) {
            entries_.push_back(text);
            continue;
        }
        if (with_numbers_) {  // the number is not read in this mode: every overlay line lands on entry 0
            entries_[0] = text;
            continue;
        }
        int number = -1;
        const auto digits = line.substr(0, space);
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The first word must be wholly a number naming an existing entry: "12x" or a number at or
        // beyond size() is skipped, so an overlay never grows the catalogue.
        if (result.ec == std::errc{} && result.ptr == digits.data() + digits.size() && number >= 0 && number < size())
            entries_[static_cast<std::size_t>(number)] = text;
    }
}

std::string with_values(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const std::size_t k = static_cast<std::size_t>(next - '1');
        // Only "%" followed by 1 to 9 with a value for that digit is replaced; "%0", "%%" or "%5"
        // with three values stay as written. For example "de %1 à %2" with {"3", "7"} gives "de 3
        // à 7".
        if (text[i] == '%' && next >= '1' && next <= '9' && k < values.size()) {
            out += values.begin()[k];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool MessageCatalogue::load_language(const std::filesystem::path& file, Dialogs* dialogs) {
    const auto lines = read_text_lines(file);
    if (!lines) {
        if (dialogs) dialogs->ask("fichier langage <" + file.string() + "> introuvable", "ONE", file.string());
        return false;
    }
    // Whether the file is standard is judged by its file name alone, whatever folder it is in.
    load_lines(*lines, is_standard_language_file(file.filename().string()));
    return true;
}

void select_language(MessageCatalogue& catalogue, std::string_view current,
                     const std::function<std::filesystem::path(std::string_view)>& locate, Dialogs* dialogs) {
    if (current == french_language_file) {
        catalogue.load_language(locate(french_language_file), dialogs);
        return;
    }
    // Any language but French first loads English, so a message the chosen file lacks still has an
    // English text; English itself is loaded only once.
    catalogue.load_language(locate(english_language_file), dialogs);
    if (current != english_language_file) catalogue.load_language(locate(current), dialogs);
}

}  // namespace quelvane
