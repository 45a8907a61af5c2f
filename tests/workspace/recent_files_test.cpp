/*
 * Tests RecentFiles, a list of five recent paths kept in a text file, and shortened_path for menu
 * labels. load drops repeats and paths that no longer exist, then writes the file back as exactly
 * five lines. remember puts an unlisted path first and leaves a listed one where it is.
 */
#include "workspace/recent_files.h"

#include <fstream>
#include <gtest/gtest.h>

#include "temp_dir.h"
#include "workspace/text_file.h"

using namespace quelvane;

namespace {

std::string touch(const TempDir& dir, const std::string& name) {
    const auto path = dir / name;
    // The temporary stream writes one byte and closes at the end of the statement, so the file
    // exists before the list is loaded.
    std::ofstream(path) << "x";
    return path.string();
}

TEST(RecentFiles, LoadKeepsFiveDistinctExistingPathsAsFiveLines) {
    TempDir dir;
    const auto a = touch(dir, "a.qvl"), b = touch(dir, "b é.qvl"), c = touch(dir, "c.qvl"), d = touch(dir, "d.qvl"),
               e = touch(dir, "e.qvl"), f = touch(dir, "f.qvl");
    const auto gone = (dir / "vanished.qvl").string();
    const auto file = dir / "~quelvanes.~rvr";
    // Of these eight lines, the repeated a and the vanished path are skipped, which leaves six,
    // and only the first five are kept.
    ASSERT_TRUE(write_text_lines(file, {a, b, a, gone, c, d, e, f}));
    RecentFiles recent(file);
    recent.load();
    EXPECT_EQ(recent.entries(), (std::array<std::string, 5>{a, b, c, d, e}));
    EXPECT_EQ(read_text_lines(file).value(), (std::vector<std::string>{a, b, c, d, e}));

    ASSERT_TRUE(write_text_lines(file, {gone, a}));
    recent.load();
    // Each load rebuilds the list from the file, so only a remains, padded with four empty lines.
    EXPECT_EQ(read_text_lines(file).value(), (std::vector<std::string>{a, "", "", "", ""}));
}

TEST(RecentFiles, RememberPutsANewPathFirstAndLeavesAListedOneInPlace) {
    TempDir dir;
    const auto file = dir / "~quelvanes.~rvr";
    RecentFiles recent(file);
    recent.load();  // no file yet: five empty lines
    EXPECT_EQ(read_text_lines(file).value().size(), 5u);
    const auto a = touch(dir, "a.qvl"), b = touch(dir, "b.qvl");
    recent.remember(a);
    recent.remember(b);
    recent.remember(a);
    EXPECT_EQ(recent.entries()[0], b);
    EXPECT_EQ(recent.entries()[1], a);
    std::filesystem::remove(b);
    // remember rechecks the listed paths: b was deleted, so a moves up to slot 1 and slot 2 is
    // empty.
    recent.remember(touch(dir, "c.qvl"));
    EXPECT_EQ(recent.entries()[1], a);  // the vanished file is dropped
    EXPECT_EQ(recent.entries()[2], "");
}

TEST(RecentFiles, LongPathsAreShortenedForMenus) {
    const std::string longer = "/home/" + std::string(120, 'x') + "/analyses.qvl";
    EXPECT_EQ(shortened_path(longer), "/ho.../analyses.qvl");
    EXPECT_EQ(shortened_path("/short/path.qvl"), "/short/path.qvl");
}

}  // namespace
