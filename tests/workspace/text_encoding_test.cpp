// The conversions between UTF-8 and Windows-1252 skip runs of ASCII eight bytes at a time: a
// character other than ASCII must come out right wherever it falls in such a run, and a byte that
// is not UTF-8 must be kept wherever it falls.

#include <gtest/gtest.h>

#include <fstream>

#include "temp_dir.h"
#include "workspace/text_file.h"

using namespace quelvane;

namespace {

struct Character {
    std::string utf8, windows1252;
};

// Letters, a sign of the 0x80..0x9F block, a character the code page lacks, and bytes that are
// not UTF-8 (a lead byte without its continuation, a lone continuation byte).
const Character characters[] = {
    {"é", "\xE9"}, {"°", "\xB0"}, {"€", "\x80"}, {"œ", "\x9C"}, {"≈", "?"}, {"😀", "?"}, {"\xC3", "\xC3"}, {"\x80", "\x80"},
};

// ASCII around the character, so that it falls at every place of an eight-byte word.
std::string around(int before, const std::string& middle, int after) {
    return std::string(static_cast<std::size_t>(before), 'a') + middle + std::string(static_cast<std::size_t>(after), 'z');
}

TEST(TextEncoding, EveryCharacterConvertsWhereverItFallsInARunOfAscii) {
    for (const auto& [utf8, windows1252] : characters) {
        for (int before = 0; before <= 17; ++before) {
            for (int after : {0, 1, 7, 8, 9}) {
                const auto text = around(before, utf8, after);
                EXPECT_EQ(windows1252_from_utf8(text), around(before, windows1252, after))
                    << "\"" << utf8 << "\" after " << before << " letters, before " << after;
                // In place, behind a character that already shortened the text.
                auto shifted = "é" + text;
                convert_to_windows1252(shifted);
                EXPECT_EQ(shifted, "\xE9" + around(before, windows1252, after)) << utf8 << ' ' << before;
            }
        }
    }
    // A sequence cut by the end of the text is kept byte for byte.
    EXPECT_EQ(windows1252_from_utf8(around(9, "\xE2\x82", 0)), around(9, "\xE2\x82", 0));
}

TEST(TextEncoding, FilesReadBackAsTheCharactersWrittenWhereverTheyFall) {
    TempDir dir;
    for (const auto& [utf8, windows1252] : characters) {
        if (windows1252 == "?" || utf8.size() == 1) continue;  // only characters the code page holds
        for (int before = 0; before <= 17; ++before) {
            const auto line = around(before, utf8, before % 3);
            ASSERT_TRUE(write_text_lines(dir / "t.txt", {line, "x"}));
            std::ifstream in(dir / "t.txt", std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(bytes, around(before, windows1252, before % 3) + "\r\nx\r\n");
            EXPECT_EQ(read_text_lines(dir / "t.txt").value(), (std::vector<std::string>{line, "x"})) << line;
        }
    }
}

TEST(TextEncoding, AFileIsUtf8OnlyWhenEveryNonAsciiByteIsValidUtf8) {
    TempDir dir;
    // Valid UTF-8 far into the file, then one Windows-1252 byte: the whole file is Windows-1252.
    const std::string start = std::string(40, 'a') + "é" + std::string(20, 'b');
    const std::pair<std::string, std::string> cases[] = {
        {start, start},
        {start + "\xE9", std::string(40, 'a') + "Ã©" + std::string(20, 'b') + "é"},
        {"\xEF\xBB\xBF" + start, start},
        {std::string(16, 'c') + "\xB0" "C", std::string(16, 'c') + "°C"},
    };
    for (const auto& [bytes, text] : cases) {
        std::ofstream(dir / "f.txt", std::ios::binary) << bytes;
        EXPECT_EQ(read_text(dir / "f.txt").value(), text);
        EXPECT_EQ(decode_text(bytes), text);
    }
}

}  // namespace
