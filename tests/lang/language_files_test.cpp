// Soundness of the message catalogue files lang/Quelvane_lng.fr.txt and
// lang/Quelvane_lng.en.txt, and of the message numbers named in
// src/gui/ui_text_ids.h.
//
// The build defines QUELVANE_LANG_DIR (the directory of the language files)
// QUELVANE_UI_TEXT_IDS (the path of ui_text_ids.h) and QUELVANE_MESSAGES_DOC (the path of
// docs/messages.md) as string literals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#ifndef QUELVANE_LANG_DIR
#error "QUELVANE_LANG_DIR must name the directory of the language files"
#endif
#ifndef QUELVANE_UI_TEXT_IDS
#error "QUELVANE_UI_TEXT_IDS must name the path of src/gui/ui_text_ids.h"
#endif
#ifndef QUELVANE_MESSAGES_DOC
#error "QUELVANE_MESSAGES_DOC must name the path of docs/messages.md"
#endif

namespace {

// The number of messages each catalogue must hold. It is also the upper bound for the ids in
// ui_text_ids.h and the size of the table of documented messages.
constexpr int message_count = 1463;

// Returns an empty string both when the file cannot be opened and when it is empty; the callers
// treat empty as unreadable. Binary mode keeps carriage returns, which trim then removes.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Trims spaces, tabs and a carriage return, as the catalogue loader trims lines.
std::string_view trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// text views into the content string, so that string must outlive the lines. line_number counts
// every line of the file, skipped ones included.
struct MessageLine {
    int line_number;        // 1-based line of the file
    std::string_view text;  // the trimmed line
};

// Message lines of a language file: every line except blank ones and those
// whose first character is an apostrophe.
std::vector<MessageLine> message_lines(const std::string& content) {
    std::vector<MessageLine> out;
    std::string_view rest(content);
    int line_number = 0;
    while (!rest.empty()) {
        // A last line without a newline is taken whole, and rest then becomes empty. A final
        // newline does not add an empty line, because the loop stops when nothing is left.
        const auto end = rest.find('\n');
        const auto raw = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        ++line_number;
        const auto line = trim(raw);
        // The test runs after trimming, so an apostrophe preceded by spaces also marks a comment
        // line.
        if (line.empty() || line.front() == '\'') continue;
        out.push_back({line_number, line});
    }
    return out;
}

// Unicode code points of Windows-1252 bytes 0x80 to 0x9F (0 = byte unused).
constexpr char32_t cp1252_high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Below 0x80 only printable characters, tab, CR and LF pass. 0xA0 to 0xFF are accepted as Latin-1
// code points. In between, only code points listed in the table pass: U+0081 is neither, so
// "\xC2\x81" is rejected.
bool in_windows_1252(char32_t c) {
    if (c < 0x80) return c >= 0x20 || c == '\t' || c == '\r' || c == '\n';
    if (c >= 0xA0 && c <= 0xFF) return true;
    for (char32_t m : cp1252_high)
        if (m != 0 && m == c) return true;
    return false;
}

// Offset of the first byte that is not part of valid UTF-8 encoding a
// Windows-1252 character, or nothing when the whole text is sound.
std::optional<std::size_t> first_bad_byte(std::string_view s) {
    // Decodes one UTF-8 sequence per step and returns the offset of the lead byte of the first
    // sequence that fails in any way.
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t c = 0;
        char32_t min = 0;
        // The lead byte gives the sequence length: 0xxxxxxx is one byte, 110xxxxx two, 1110xxxx
        // three and 11110xxx four. A stray continuation byte or a byte from 0xF8 up fails here.
        if (b0 < 0x80) {
            c = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1; c = b0 & 0x1F; min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2; c = b0 & 0x0F; min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3; c = b0 & 0x07; min = 0x10000;
        } else {
            return i;
        }
        for (int k = 1; k <= extra; ++k) {
            // A sequence cut short by the end of the text fails, as "\xC3" alone does.
            if (i + k >= s.size()) return i;
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return i;
            // Each continuation byte adds its low six bits to the code point.
            c = (c << 6) | (b & 0x3F);
        }
        // For "\xC0\xAF" the code point is 0x2F, below the two-byte minimum of 0x80, so the longer
        // form is refused.
        if (extra > 0 && c < min) return i;  // overlong form
        // A byte order mark decodes to U+FEFF, which is not a Windows-1252 character, so it is
        // reported at its first byte.
        if (!in_windows_1252(c)) return i;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return std::nullopt;
}

TEST(Windows1252Utf8, AcceptsOnlyUtf8OfWindows1252Characters) {
    struct Case {
        const char* what;
        std::string bytes;
        bool sound;
    };
    const Case cases[] = {
        {"plain ASCII", "12 Calculer", true},
        {"French accents", "\xC3\xA9\xC3\xA8\xC3\xA0\xC3\xB9\xC3\xA7\xC3\x89", true},
        {"degree, micro, plus-minus, squared", "\xC2\xB0\xC2\xB5\xC2\xB1\xC2\xB2", true},
        {"guillemets", "\xC2\xAB oui \xC2\xBB", true},
        {"per mille and euro (0x89, 0x80)", "\xE2\x80\xB0\xE2\x82\xAC", true},
        {"oe ligature (0x9C)", "\xC5\x93", true},
        {"Greek alpha", "\xCE\xB1", false},
        {"greater-or-equal sign", "\xE2\x89\xA5", false},
        {"emoji", "\xF0\x9F\x98\x80", false},
        {"C1 control U+0081", "\xC2\x81", false},
        {"Latin-1 byte instead of UTF-8", "caract\xE8re", false},
        {"truncated sequence", "\xC3", false},
        {"overlong slash", "\xC0\xAF", false},
        {"byte order mark", "\xEF\xBB\xBF", false},
        {"control character", std::string("a\x01" "b"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!first_bad_byte(c.bytes).has_value(), c.sound) << c.what;
}

// Parameterised by file name; the instantiation below runs each test on the French and the English
// file.
class LanguageFile : public ::testing::TestWithParam<const char*> {
protected:
    std::string path() const { return std::string(QUELVANE_LANG_DIR) + "/" + GetParam(); }
};

TEST_P(LanguageFile, HoldsEveryMessageInOrderWithText) {
    const auto content = read_file(path());
    ASSERT_FALSE(content.empty()) << "cannot read " << path();
    const auto lines = message_lines(content);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(message_count)) << path();

    // k is the 1-based message number. The k-th kept line must start with exactly k and a space,
    // as in "12 Calculer", so a missing, duplicated or swapped message shows at its line.
    for (std::size_t k = 1; k <= lines.size(); ++k) {
        const auto& [line_number, text] = lines[k - 1];
        const auto space = text.find(' ');
        ASSERT_NE(space, std::string_view::npos)
            << GetParam() << ":" << line_number << " has no text: " << text;
        EXPECT_EQ(text.substr(0, space), std::to_string(k))
            << GetParam() << ":" << line_number << " should carry message " << k;
        EXPECT_FALSE(text.substr(space + 1).empty())
            << GetParam() << ":" << line_number << " has an empty text";
    }
}

TEST_P(LanguageFile, IsUtf8OfWindows1252Characters) {
    const auto content = read_file(path());
    ASSERT_FALSE(content.empty()) << "cannot read " << path();
    const auto bad = first_bad_byte(content);
    if (bad) {
        // The line is found by counting newlines before the bad offset; only the first bad byte of
        // a file is reported.
        const auto line = 1 + std::count(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(*bad), '\n');
        ADD_FAILURE() << GetParam() << ":" << line << " byte " << *bad
                      << " is not UTF-8 of a Windows-1252 character";
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LanguageFile,
                         ::testing::Values("Quelvane_lng.fr.txt", "Quelvane_lng.en.txt"));

// Texts that begin with a space are followed or preceded by values in the
// code; a translation that drops or adds that space garbles the sentence.
TEST(LanguageFiles, TranslationsKeepLeadingSpaces) {
    const auto fr_content = read_file(std::string(QUELVANE_LANG_DIR) + "/Quelvane_lng.fr.txt");
    const auto en_content = read_file(std::string(QUELVANE_LANG_DIR) + "/Quelvane_lng.en.txt");
    const auto fr = message_lines(fr_content);
    const auto en = message_lines(en_content);
    // Messages are compared by position, so the counts must match first.
    ASSERT_EQ(fr.size(), en.size());
    // True when the character after the separating space is a space too, that is, when the text
    // itself starts with a space.
    const auto leading_space = [](std::string_view line) {
        const auto space = line.find(' ');
        return space != std::string_view::npos && space + 1 < line.size() && line[space + 1] == ' ';
    };
    for (std::size_t k = 0; k < fr.size(); ++k)
        EXPECT_EQ(leading_space(fr[k].text), leading_space(en[k].text)) << "message " << k + 1;
}

TEST(UiTextIds, EveryNumberIsAMessageOfTheCatalogue) {
    const auto header = read_file(QUELVANE_UI_TEXT_IDS);
    ASSERT_FALSE(header.empty()) << "cannot read " << QUELVANE_UI_TEXT_IDS;
    // Only constants written as "inline constexpr int name = value;" are checked; a negative value
    // is captured so the range check can reject it.
    const std::regex constant(R"(inline\s+constexpr\s+int\s+(\w+)\s*=\s*(-?\d+)\s*;)");
    bool any = false;
    for (std::sregex_iterator it(header.begin(), header.end(), constant), end; it != end; ++it) {
        // Guards against a pattern that matches nothing, which would let the test pass with no
        // checks.
        any = true;
        const int n = std::stoi((*it)[2].str());
        EXPECT_GE(n, 1) << (*it)[1].str();
        EXPECT_LE(n, message_count) << (*it)[1].str();
    }
    EXPECT_TRUE(any) << "no constant found in " << QUELVANE_UI_TEXT_IDS;
}

// docs/messages.md says where every message is shown: each number is a table cell of its own
// ("123", "123 *(shared)*") or lies in a list of ranges ("3-4, 7-8, 14") of the per-window table.
TEST(MessagesDoc, DocumentsEveryNumberOfTheCatalogue) {
    const auto doc = read_file(QUELVANE_MESSAGES_DOC);
    ASSERT_FALSE(doc.empty()) << "cannot read " << QUELVANE_MESSAGES_DOC;
    // A bare number, optionally followed by " *(shared)*" or " *(design)*". regex_match requires
    // the whole cell to fit.
    const std::regex single(R"((\d+)(?: \*\((?:shared|design)\)\*)?)");
    // A list of numbers or "a-b" ranges separated by a comma and a space; cells fitting neither
    // pattern, such as headers, are ignored.
    const std::regex ranges(R"(\d+(?:-\d+)?(?:, \d+(?:-\d+)?)*)");
    const std::regex range(R"((\d+)(?:-(\d+))?)");
    // Index 0 is unused, so that message n is at index n.
    std::vector<bool> documented(message_count + 1, false);
    const auto mark = [&](int from, int to) {
        // Clamped to 1..message_count, so numbers outside the catalogue mark nothing; a reversed
        // range also marks nothing.
        for (int n = std::max(from, 1); n <= std::min(to, message_count); ++n) documented[static_cast<std::size_t>(n)] = true;
    };
    // The lines are taken through message_lines, so they are trimmed and blank or apostrophe lines
    // are skipped. Only lines starting with '|' are table rows.
    for (const MessageLine& line : message_lines(doc)) {
        if (line.text.front() != '|') continue;
        std::string_view rest = line.text.substr(1);
        // Splits the row on '|' and trims each cell. After the last bar the rest is empty and the
        // loop ends.
        while (!rest.empty()) {
            const auto bar = rest.find('|');
            const std::string cell(trim(rest.substr(0, bar)));
            rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
            std::smatch m;
            if (std::regex_match(cell, m, single)) {
                mark(std::stoi(m[1].str()), std::stoi(m[1].str()));
            } else if (std::regex_match(cell, ranges)) {
                for (std::sregex_iterator it(cell.begin(), cell.end(), range), end; it != end; ++it)
                    mark(std::stoi((*it)[1].str()), std::stoi((*it)[(*it)[2].matched ? 2 : 1].str()));
            }
        }
    }
    for (int n = 1; n <= message_count; ++n)
        EXPECT_TRUE(documented[static_cast<std::size_t>(n)]) << "message " << n << " is not in docs/messages.md";
}

}  // namespace
