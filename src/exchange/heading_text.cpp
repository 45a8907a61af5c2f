/*
 * Normalises heading text so that headings read from files can be compared with the known ones. It
 * provides an upper case that covers the accented letters, a reduced form that drops bracketed
 * units, and a repair of accents mis-read as Windows-1252. All of it works on UTF-8 bytes, and
 * reduced_heading builds on upper_text.
 */
#include "exchange/heading_text.h"

#include <array>
#include <utility>

#include "workspace/cell_text.h"

namespace quelvane {

std::string upper_text(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00E0..U+00FE (except U+00F7, the division sign) are the lower-case letters of
            // U+00C0..U+00DE; in UTF-8 both lie behind the lead byte C3.
            const auto next = static_cast<unsigned char>(out[i + 1]);
            // For example, é (bytes C3 A9) becomes C3 89, which is É; second bytes outside the
            // range, such as 9F, are left as they are.
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) out[i + 1] = static_cast<char>(next - 0x20);
            // Moves past the second byte so that it is not looked at again as a character of its
            // own.
            ++i;
        } else if (c == 0xC5 && i + 1 < out.size() && static_cast<unsigned char>(out[i + 1]) == 0x93) {
            out[i + 1] = static_cast<char>(0x92);  // œ -> Œ
            ++i;
        }
    }
    return out;
}

std::string reduced_heading(std::string_view heading, Recogniser recogniser) {
    std::string upper = upper_text(trim(heading));
    // Cutting at the first bracket drops a unit: "  Ca (mg/L) " gives "CA".
    const auto cut = upper.find_first_of("([");
    if (cut != std::string::npos) upper.erase(cut);
    if (recogniser == Recogniser::workbook) {
        for (char& c : upper) {
            // The workbook recogniser thus reads "Li+" as "LI", while the text recogniser keeps
            // "LI+".
            if (c == '+' || c == '-') c = ' ';
        }
    }
    return std::string(trim(upper));
}

std::string repair_accents(std::string_view line) {
    // Each accented character's two UTF-8 bytes, each read as a Windows-1252 character and
    // stored again as UTF-8.
    static const std::array<std::pair<std::string_view, std::string_view>, 10> pairs = {{
        {"Ã©", "é"}, {"Â°", "°"}, {"Ã´", "ô"}, {"Ã¨", "è"}, {"Ã§", "ç"},
        {"Ã\u00A0", "à"}, {"Ã¢", "â"}, {"Ãª", "ê"}, {"Ã®", "î"}, {"Ã»", "û"},
    }};
    std::string out(line);
    // A line holding neither lead character cannot contain a mis-read pair, so it is returned
    // unchanged.
    if (out.find("Ã") == std::string::npos && out.find("Â") == std::string::npos) return out;
    for (const auto& [wrong, right] : pairs) {
        // The search resumes after the inserted character, so a replacement is never scanned
        // again.
        for (auto at = out.find(wrong); at != std::string::npos; at = out.find(wrong, at + right.size())) {
            out.replace(at, wrong.size(), right);
        }
    }
    return out;
}

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace quelvane
