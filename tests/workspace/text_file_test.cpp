#include "workspace/text_file.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_dir.h"

using namespace quelvane;

namespace {

// Binary mode writes the bytes with no conversion or line-end translation, so each case reaches
// the reader exactly as listed.
void write_raw(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(TextFile, ReadsWindows1252Utf8AndUtf8WithBom) {
    TempDir dir;
    const std::pair<std::string, std::string> cases[] = {
        {"T\xB0" "C;c25\xB0" "C\r\n\x80 \x9C" "uvre", "T°C;c25°C|€ œuvre"},  // Windows-1252
        {"T°C;dureté\nligne", "T°C;dureté|ligne"},                           // UTF-8
        {"\xEF\xBB\xBF" "Libellé\r\nx", "Libellé|x"},                          // UTF-8 with a byte-order mark
        {"a\rb\r\n\r\nc", "a|b||c"},                                           // every kind of line end
    };
    for (const auto& [bytes, expected] : cases) {
        write_raw(dir / "f.txt", bytes);
        const auto lines = read_text_lines(dir / "f.txt").value();
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) joined += (i ? "|" : "") + lines[i];
        EXPECT_EQ(joined, expected);
    }
    // A missing file gives an empty optional rather than empty contents.
    EXPECT_FALSE(read_text_lines(dir / "missing.txt").has_value());
}

TEST(TextFile, WritesWindows1252WithCrLfAndReadsItBack) {
    TempDir dir;
    const auto path = dir / "out é.txt";
    ASSERT_TRUE(write_text_lines(path, {"Libellé\tT°C", "€ ≈ x"}));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // é, ° and € become single bytes, ≈ becomes '?', and every line, the last included, ends in
    // CRLF.
    EXPECT_EQ(bytes, "Libell\xE9\tT\xB0" "C\r\n\x80 ? x\r\n");
    EXPECT_EQ(read_text_lines(path).value(), (std::vector<std::string>{"Libellé\tT°C", "€ ? x"}));
}

TEST(TextFile, AFailedWriteLeavesTheOldFileIntact) {
    // Root ignores folder permissions. A folder with the target's name instead makes the final
    // rename fail, and the checks then show the folder untouched and no temporary left beside it.
    if (::geteuid() == 0) {
        // root ignores folder permissions: make the rename fail instead, by a folder in the way.
        TempDir dir;
        std::filesystem::create_directory(dir / "doc.qvl");
        EXPECT_FALSE(write_text(dir / "doc.qvl", "new"));
        EXPECT_TRUE(std::filesystem::is_directory(dir / "doc.qvl"));
        EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "doc.qvl"));
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().filename(), "doc.qvl");  // no temporary left behind
        return;
    }
    TempDir dir;
    const auto path = dir / "doc.qvl";
    ASSERT_TRUE(write_text(path, "old"));
    ::chmod(dir.path().c_str(), 0500);
    EXPECT_FALSE(write_text(path, "new"));
    ::chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(read_text(path).value(), "old");
}

TEST(TextFile, Windows1252RoundTripsEveryCharacterItHas) {
    std::string all;
    // Every byte from 0x20 to 0xFF except the five the code page leaves unassigned must survive
    // the trip to UTF-8 and back.
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;  // unassigned
        all.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(windows1252_from_utf8(utf8_from_windows1252(all)), all);
}

// The number of a process that has ended.
pid_t ended_process() {
    // The child exits at once through _exit, which skips the exit handlers and stream flushing.
    // Reaping it leaves a process number with no running process behind it.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(TextFile, TemporaryFilesOfKilledSavesGoAtTheNextSaveOfTheFileOrOfTheFolder) {
    TempDir dir;
    const auto dead = std::to_string(ended_process());
    // Saving doc.qvl removes only its own temporary from an ended process. The one with process 1
    // and the non-numeric suffix stay, and the other file's temporary goes only with the
    // folder-wide sweep.
    const std::vector<std::string> names = {
        "doc.qvl.~tmp" + dead,    // a killed save of this file
        "doc.qvl.~tmp1",          // a save still running (process 1 always runs)
        "autre.qvl.~tmp" + dead,  // a killed save of another file
        "doc.qvl.~tmpx",          // not a name saves use
    };
    for (const auto& name : names) write_raw(dir / name, "partial");
    const auto present = [&] {
        std::vector<bool> out;
        for (const auto& name : names) out.push_back(std::filesystem::exists(dir / name));
        return out;
    };
    ASSERT_TRUE(write_text_lines(dir / "doc.qvl", {"new"}));
    EXPECT_EQ(present(), (std::vector<bool>{false, true, true, true}));
    remove_stale_temporaries_in(dir.path());
    EXPECT_EQ(present(), (std::vector<bool>{false, true, false, true}));
}

}  // namespace
