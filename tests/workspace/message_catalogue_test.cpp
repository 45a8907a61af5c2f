/*
 * Tests MessageCatalogue, which turns numbered text lines into messages looked up by position,
 * along with select_language, language_menu_key and with_values. A base load fills entries in the
 * order the text lines appear. An overlay load replaces entries by their written number, and
 * with_numbers keeps whole lines rather than the text after the number. Indexes outside the filled
 * range give a placeholder that holds the asked index. A missing language file leaves the
 * catalogue as it was and asks one question through the dialogs port.
 */
#include "workspace/message_catalogue.h"

#include <gtest/gtest.h>

#include "fake_ports.h"
#include "temp_dir.h"
#include "workspace/text_file.h"

using namespace quelvane;

namespace {

TEST(MessageCatalogue, PositionCountsNotTheWrittenNumber) {
    MessageCatalogue catalogue;
    // Comment lines, even indented ones, and empty lines take no position. The four text lines
    // fill entries 1 to 4, so the line written as 4 is entry 3 and the bare "5" is entry 4, which
    // leaves 5 out of range.
    catalogue.load_lines({"' comment", "1 Un", "", "2 Deux", "   '  indented comment", "4 Trois  espaces", "5"}, true);
    // Entry 0 holds a single blank even though no line supplies it.
    EXPECT_EQ(catalogue.message(0), " ");
    EXPECT_EQ(catalogue.message(1), "Un");
    EXPECT_EQ(catalogue.message(3), "Trois  espaces");
    EXPECT_EQ(catalogue.message(4), "");  // a line without a space gives an empty text
    EXPECT_EQ(catalogue.message(5), "ww(5)=?");
    EXPECT_EQ(catalogue.message(-1), "ww(-1)=?");
}

TEST(MessageCatalogue, OverlayReplacesOnlyTheNumbersItNames) {
    MessageCatalogue catalogue;
    std::vector<std::string> base;
    for (int n = 1; n <= 20; ++n) base.push_back(std::to_string(n) + " m" + std::to_string(n));
    catalogue.load_lines(base, true);
    // A number past the end (5000) and a line that does not begin with a number are both skipped.
    catalogue.load_lines({"12 Bonjour", "5000 ignored", "x7 ignored too"}, false);
    EXPECT_EQ(catalogue.message(12), "Bonjour");
    EXPECT_EQ(catalogue.message(11), "m11");
    EXPECT_EQ(catalogue.message(13), "m13");
    // The size counts entry 0, so 20 base lines give 21, and the overlay adds nothing.
    EXPECT_EQ(catalogue.size(), 21);
}

TEST(MessageCatalogue, WithNumbersShowsWholeLines) {
    MessageCatalogue catalogue;
    catalogue.set_with_numbers(true);
    catalogue.load_lines({"1 Un", "2 Deux", "12 Douze"}, true);
    EXPECT_EQ(catalogue.message(3), "12 Douze");
    catalogue.load_lines({"2 Autre"}, false);  // overlay numbers are not read in this mode
    // With its number unread, the overlay line lands in entry 0, while entry 2 keeps the base
    // text.
    EXPECT_EQ(catalogue.message(0), "2 Autre");
    EXPECT_EQ(catalogue.message(2), "2 Deux");
}

TEST(MessageCatalogue, AskingOnePastTheEndGivesThePlaceholder) {
    MessageCatalogue catalogue;
    std::vector<std::string> lines;
    for (int n = 1; n <= 1128; ++n) lines.push_back(std::to_string(n) + " t");
    catalogue.load_lines(lines, true);
    // 1128 lines plus entry 0 give 1129 entries, so 1128 is the last valid index and 1129 is the
    // first out of range.
    EXPECT_EQ(catalogue.size(), 1129);
    EXPECT_EQ(catalogue.message(1128), "t");
    EXPECT_EQ(catalogue.message(1129), "ww(1129)=?");
}

TEST(MessageCatalogue, MissingFileLeavesTheCatalogueAndAsks) {
    TempDir dir;
    MessageCatalogue catalogue;
    catalogue.load_lines({"1 Un"}, true);
    ScriptedDialogs dialogs;
    EXPECT_FALSE(catalogue.load_language(dir / "Quelvane_lng.fr.txt", &dialogs));
    EXPECT_EQ(catalogue.message(1), "Un");
    ASSERT_EQ(dialogs.asked.size(), 1u);
    // The question's title embeds the full path that was looked for, and it offers the ONE button
    // set.
    EXPECT_EQ(dialogs.asked[0].title, "fichier langage <" + (dir / "Quelvane_lng.fr.txt").string() + "> introuvable");
    EXPECT_EQ(dialogs.asked[0].buttons, "ONE");
}

TEST(MessageCatalogue, SelectLanguageLaysOtherFilesOverEnglish) {
    TempDir dir;
    ASSERT_TRUE(write_text_lines(dir / "Quelvane_lng.fr.txt", {"1 Fichier", "2 Édition"}));
    ASSERT_TRUE(write_text_lines(dir / "Quelvane_lng.en.txt", {"1 File", "2 Edit"}));
    ASSERT_TRUE(write_text_lines(dir / "Quelvane_lng.de.txt", {"1 Datei"}));
    ASSERT_TRUE(write_text_lines(dir / "Quelvane_lng.it.txt", {"2 Modifica"}));
    // Bare file names are mapped into the temporary folder, so select_language only sees the four
    // files written above. A null dialogs port is passed.
    const auto locate = [&](std::string_view name) { return dir.path() / std::string(name); };
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Quelvane_lng.fr.txt", "Fichier", "Édition"},
        {"Quelvane_lng.en.txt", "File", "Edit"},
        {"Quelvane_lng.de.txt", "Datei", "ww(2)=?"},  // a standard file replaces the English texts
        {"Quelvane_lng.it.txt", "File", "Modifica"},  // any other is laid over them
    };
    for (const auto& [file, one, two] : cases) {
        MessageCatalogue catalogue;
        select_language(catalogue, file, locate, nullptr);
        EXPECT_EQ(catalogue.message(1), one) << file;
        EXPECT_EQ(catalogue.message(2), two) << file;
    }
    // The menu key comes from the file name alone: "es" keeps its code, while "it" gives "other".
    EXPECT_EQ(language_menu_key("Quelvane_lng.es.txt"), "es");
    EXPECT_EQ(language_menu_key("Quelvane_lng.it.txt"), "other");
}

TEST(WithValues, PutsTheValuesWhereTheLanguagePlacesThem) {
    struct Case {
        std::string got;
        const char* expected;
    };
    // %N picks the Nth value counting from 1. A %2 inside a substituted value is not expanded
    // again, and a mark with no matching value, or with no digit, stays as written.
    const Case cases[] = {
        {with_values("%1 : '%2' n'est pas un nombre entier", {"position", "x"}), "position : 'x' n'est pas un nombre entier"},
        {with_values("%2 before %1", {"one", "two"}), "two before one"},
        {with_values("a value holding %2 is left as it is: %1", {"%2", "no"}), "a value holding no is left as it is: %2"},
        {with_values("100 % of %3, %", {"a"}), "100 % of %3, %"},  // no such value: the mark stays
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

}  // namespace
