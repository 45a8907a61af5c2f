/*
 * Tests SettingsFile, a key = value file, together with the one-line file helpers. read_setting
 * returns the value of the first line that begins with the key. When no line matches, it appends
 * the default, creating the file with a leading comment if it is absent. write_setting rewrites
 * every line that begins with the key and drops empty lines. Values the plain form would cut or
 * blank are stored so that they read back unchanged. A failed write returns false, while reads
 * still return the default.
 */
#include "workspace/settings.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "temp_dir.h"
#include "workspace/text_file.h"

using namespace quelvane;

namespace {

std::string raw(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Binary mode reads the bytes with no conversion of line ends, so the comparison sees exactly
    // what was written.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Settings, MissingFileIsCreatedWithTheCommentAndTheDefault) {
    TempDir dir;
    SettingsFile settings(dir / "~quelvanes.~prm");
    EXPECT_EQ(settings.read_setting("CO", "8.1"), "8.1");
    // Windows-1252 with CR LF: "ç" and "é" are single bytes.
    EXPECT_EQ(raw(settings.path()),
              "'les lignes commen\xE7" "ant par une appostophe sont ignor\xE9" "es (commentaires)\r\nCO = 8.1\r\n");
}

TEST(Settings, ReadsByPrefixAndNormalisesLines) {
    TempDir dir;
    const auto path = dir / "settings";
    // "librairieX = 1" comes before the exact key and still matches it as a prefix. The
    // quit_direct line is wrapped in tabs and ends with " ;", which reads as "true" once tabs and
    // semicolons become blanks and the blanks are trimmed.
    ASSERT_TRUE(write_text_lines(path, {"'comment", "librairieX = 1", "librairie = librairie Excel",
                                        "\tquit_direct\t= true ;", "a = b=c", "sep = x;y\tz", "aide_flottante = True"}));
    SettingsFile settings(path);
    const std::pair<const char*, const char*> cases[] = {
        {"librairie", "1"},  // the first line beginning with the key wins
        {"quit_direct", "true"},
        {"a", "b"},          // a value cannot hold "="
        {"sep", "x y z"},    // semicolons and tabs read as blanks
    };
    for (const auto& [key, value] : cases) EXPECT_EQ(settings.read_setting(key, "?"), value) << key;
    EXPECT_TRUE(settings.read_bool("quit_direct", false));
    EXPECT_FALSE(settings.read_bool("aide_flottante", true));  // only the exact "true" is true
}

TEST(Settings, AbsentKeyIsAppendedWithItsDefault) {
    TempDir dir;
    const auto path = dir / "settings";
    // The file has a blank line and a line with control bytes, and both must survive the append.
    // Three old lines plus the appended one make four.
    ASSERT_TRUE(write_text_lines(path, {"langage = Quelvane_lng.en.txt", "", "garbage \x01\x02 line"}));
    SettingsFile settings(path);
    EXPECT_EQ(settings.read_setting("CO", "8.1"), "8.1");
    const auto lines = read_text_lines(path).value();
    ASSERT_EQ(lines.size(), 4u);  // nothing of the old file is lost
    EXPECT_EQ(lines[2], "garbage \x01\x02 line");
    EXPECT_EQ(lines[3], "CO = 8.1");
    // The appended line is now found, so the new default "9" is neither returned nor written.
    EXPECT_EQ(settings.read_setting("CO", "9"), "8.1");
}

TEST(Settings, WritingReplacesEveryMatchingLineAndDropsEmptyOnes) {
    TempDir dir;
    const auto path = dir / "settings";
    // "langage=old" has no blanks around "=", and "langage2" also begins with "langage", so both
    // are rewritten. The empty line is dropped, leaving four lines.
    ASSERT_TRUE(write_text_lines(path, {"'comment", "", "langage=old", "tableur = Excel", "langage2 = x"}));
    SettingsFile settings(path);
    ASSERT_TRUE(settings.write_setting("langage", "Quelvane_lng.en.txt"));
    EXPECT_EQ(read_text_lines(path).value(),
              (std::vector<std::string>{"'comment", "langage = Quelvane_lng.en.txt", "tableur = Excel",
                                        "langage2 = Quelvane_lng.en.txt"}));
    ASSERT_TRUE(settings.write_bool("quit_direct", true));
    // A key that is absent when written is appended as the last line.
    EXPECT_EQ(read_text_lines(path).value().back(), "quit_direct = true");
    EXPECT_EQ(settings.read_setting("langage", "?"), "Quelvane_lng.en.txt");
}

TEST(Settings, AccentedValuesAndPathsWithBlanksRoundTrip) {
    TempDir dir;
    // The file name carries an accent and a blank, and so does the value.
    SettingsFile settings(dir / "réglages ~prm");
    ASSERT_TRUE(settings.write_setting("rep_qvl", "/home/hydro/Données été/2026"));
    EXPECT_EQ(settings.read_setting("rep_qvl", ""), "/home/hydro/Données été/2026");
}

TEST(Settings, AnyFolderPathReadsBackAsItWasWritten) {
    TempDir dir;
    SettingsFile settings(dir / "~quelvanes.~prm");
    const std::string values[] = {
        "/home/hydro/a=b;c\td",             // what the plain form cuts or blanks
        "  /home/hydro/blancs  ",
        "C:\\Campagne \"2024\"\\100% fait",  // quotes and a per cent sign
        "/home/hydro/日本語/Проект",         // no Windows-1252 code
        "/home/hydro/ligne\rsuite",          // a control character
        "\"entre guillemets\"",
        "",
    };
    // Each value is written over an existing key, then under a second key. The second key is read
    // back through a new SettingsFile on the same path.
    for (const auto& value : values) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(settings.write_setting("rep_qvl", value));
        EXPECT_EQ(settings.read_setting("rep_qvl", "?"), value);
        ASSERT_TRUE(settings.write_setting("rep_xls", value));  // a default appended the same way
        EXPECT_EQ(SettingsFile(dir / "~quelvanes.~prm").read_setting("rep_xls", "?"), value);
    }
    // On a fresh file, a default that contains a semicolon is appended in a form that the next
    // read returns unchanged, not as the "?" default.
    SettingsFile fresh(dir / "other.~prm");
    EXPECT_EQ(fresh.read_setting("repertoire_presse_papier", "/tmp/a;b"), "/tmp/a;b");
    EXPECT_EQ(fresh.read_setting("repertoire_presse_papier", "?"), "/tmp/a;b");
}

TEST(Settings, PlainValuesStayPlainAndHandWrittenQuotesKeepTheirMeaning) {
    TempDir dir;
    const auto path = dir / "settings";
    ASSERT_TRUE(write_text_lines(path, {"editeur_texte = \"/opt/Mon éditeur/ed\" -x", "rep_qvl = \"/a b\""}));
    SettingsFile settings(path);
    // A command line that only begins with a quoted word is read as written.
    EXPECT_EQ(settings.read_setting("editeur_texte", "?"), "\"/opt/Mon éditeur/ed\" -x");
    // A value that is wholly inside double quotes loses them when read.
    EXPECT_EQ(settings.read_setting("rep_qvl", "?"), "/a b");
    ASSERT_TRUE(settings.write_setting("rep_qvl", "/home/hydro/Données été"));
    // A value the plain form can hold is written without quotes, even though the old line had
    // them.
    EXPECT_EQ(read_text_lines(path).value().back(), "rep_qvl = /home/hydro/Données été");
}

TEST(Settings, UnwritableFileIsReportedAndTheDefaultStillReturned) {
    // The folder does not exist, so nothing can be written, yet read_setting still returns the
    // default.
    SettingsFile settings("/nonexistent folder/~quelvanes.~prm");
    EXPECT_EQ(settings.read_setting("CO", "8.1"), "8.1");
    EXPECT_FALSE(settings.write_setting("CO", "9"));
}

TEST(OneLineFiles, ReadFirstLineAndNeverStoreAFloppyPath) {
    TempDir dir;
    const auto path = dir / "last_zone.txt";
    EXPECT_EQ(read_one_line_file(path), "");
    ASSERT_TRUE(write_one_line_file(path, "/data/zones/piper.txt"));
    // A path beginning with "a:" is accepted by the call but not stored, so the earlier path stays
    // in the file.
    ASSERT_TRUE(write_one_line_file(path, "a:\\zones.txt"));
    EXPECT_EQ(read_one_line_file(path), "/data/zones/piper.txt");
}

}  // namespace
