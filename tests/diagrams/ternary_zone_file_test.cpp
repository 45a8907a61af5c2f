// Zone description files: round trip through the writer and the reader, what reading changes
// besides the ternary settings, and malformed files that must change nothing.

#include <gtest/gtest.h>

#include <fstream>

#include "diagrams/ternary_zone_file.h"
#include "diagrams/ternary_zones.h"
#include "fake_ports.h"
#include "shipped_catalogue.h"
#include "temp_dir.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

// Most tests read the quadrants fixture, and the malformed cases copy it with one line changed.
const std::filesystem::path fixtures = std::filesystem::path(QUELVANE_SOURCE_DIR) / "tests/fixtures/diagrams";
const std::filesystem::path quadrants = fixtures / "quadrants.ternaire.txt";

// Each test reads into these settings, and ScriptedDialogs collects the messages shown. written()
// renders the current settings as file lines, a snapshot to compare before and after a read.
struct ZoneFileTest : ::testing::Test {
    AnalysisTable table;
    TernarySettings ternary;
    PiperSettings piper;
    ScriptedDialogs dialogs;
    MessageCatalogue messages = french_catalogue();

    // Wraps lire_ternaire with the fixture's table, settings, dialogs and catalogue.
    ZoneFileStatus read(const std::filesystem::path& path) {
        return lire_ternaire(path, table, ternary, piper, dialogs, messages);
    }
    std::vector<std::string> written() const { return zone_file_lines(ternary, piper); }
};

// Checks one value from each section read. The legend column is indexed by group: group 2 holds
// "bas droite" and group 4 nothing.
TEST_F(ZoneFileTest, ReadsEverySection) {
    ASSERT_EQ(read(quadrants), ZoneFileStatus::read);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(ternary.file_name, "quadrants.ternaire.txt");
    EXPECT_EQ(ternary.title, "Quadrants d'essai");
    EXPECT_EQ(ternary.authors, "Équipe Quelvane");
    EXPECT_EQ(ternary.publication, (std::vector<std::string>{"Deux droites qui se croisent,", "pour les essais."}));
    EXPECT_EQ(ternary.quantities[2].heading, "SiO2");
    EXPECT_EQ(ternary.quantities[1].factor, "1");
    EXPECT_EQ(ternary.line_count, "2");
    EXPECT_EQ(ternary.zone_count, "4");
    EXPECT_EQ(ternary.surface_count, "3");
    EXPECT_EQ(ternary.lines.row_count(), 3);
    EXPECT_EQ(ternary.lines.cell(4, 2), "500");     // X2 of line B
    EXPECT_EQ(ternary.lines.cell(1, 1), "horizontale");
    EXPECT_EQ(ternary.surfaces.row_count(), 4);
    EXPECT_EQ(ternary.surfaces.cell(1, 3), "-A+B");
    EXPECT_EQ(ternary.surfaces.cell(3, 2), "BD");
    EXPECT_FALSE(ternary.dashed_lines);
    EXPECT_EQ(piper.legend_x, 60);
    EXPECT_EQ(piper.legend_y, 90);
    EXPECT_EQ(piper.legend_size, 30);
    const int legend = piper.style_grid.find_column("Légende");
    EXPECT_EQ(piper.style_grid.cell(legend, 2), "bas droite");
    EXPECT_EQ(piper.style_grid.cell(legend, 4), "");
}

// Saving after edits, then reading into fresh settings, must reproduce the same file lines, both
// flags, and each legend with its spaces on its own group.
TEST_F(ZoneFileTest, SaveThenReadGivesTheSameFile) {
    ASSERT_EQ(read(quadrants), ZoneFileStatus::read);
    ternary.mirrored = true;
    ternary.dashed_lines = true;
    // The legends saved are the ones the diagram shows (the file's own after reading), an empty
    // one in between kept in its place.
    const int legend = piper.style_grid.find_column("Légende");
    // All 30 legends are cleared first, so only groups 1 and 3 hold text and group 2 stays empty
    // between them.
    for (int g = 1; g <= 30; ++g) piper.style_grid.set_cell(legend, g, "");
    piper.style_grid.set_cell(legend, 1, "  Puits ");
    piper.style_grid.set_cell(legend, 3, "Sources");
    TempDir dir;
    // with_zone_file_extension appends ".ternaire.txt" to the bare name.
    const auto path = with_zone_file_extension(dir / "copie");
    EXPECT_EQ(path.filename(), "copie.ternaire.txt");
    ASSERT_TRUE(sauve_ternaire(path, ternary, piper));
    const auto saved = written();

    TernarySettings fresh_ternary;
    PiperSettings fresh_piper;
    ASSERT_EQ(lire_ternaire(path, table, fresh_ternary, fresh_piper, dialogs, messages), ZoneFileStatus::read);
    EXPECT_TRUE(fresh_ternary.mirrored);
    EXPECT_TRUE(fresh_ternary.dashed_lines);
    EXPECT_EQ(fresh_piper.style_grid.cell(legend, 1), "  Puits ");
    EXPECT_EQ(fresh_piper.style_grid.cell(legend, 2), "");
    EXPECT_EQ(fresh_piper.style_grid.cell(legend, 3), "Sources") << "still on group 3";
    EXPECT_EQ(zone_file_lines(fresh_ternary, fresh_piper), saved);
    // Windows-1252 on disk, CR LF line ends.
    const auto bytes = read_text(path);
    ASSERT_TRUE(bytes);
    // The bytes are read in binary mode, so the CR LF pairs and the single byte 0xE9 for é are
    // seen as stored.
    std::ifstream raw(path, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(raw)), {});
    EXPECT_NE(content.find("\r\n& grandeurs\r\n"), std::string::npos);
    EXPECT_NE(content.find("& \xE9paisseur"), std::string::npos);
}

// "Ouvrir" then "Sauver" on the shipped zone files: the same bytes, the file's own legends.
TEST(ShippedZoneFiles, ReadAndSavedUnchangedGiveTheSameBytes) {
    // Each shipped zone file, read and then saved unchanged, must match byte for byte. Requiring
    // at least two files makes an empty folder fail instead of passing.
    const auto folder = std::filesystem::path(QUELVANE_SOURCE_DIR) / "data/zones";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++files;
        AnalysisTable table;
        TernarySettings ternary;
        PiperSettings piper;
        ScriptedDialogs dialogs;
        ASSERT_EQ(lire_ternaire(entry.path(), table, ternary, piper, dialogs, french_catalogue()), ZoneFileStatus::read)
            << entry.path();
        TempDir dir;
        ASSERT_TRUE(sauve_ternaire(dir / entry.path().filename(), ternary, piper));
        std::ifstream original(entry.path(), std::ios::binary), saved(dir / entry.path().filename(), std::ios::binary);
        const std::string original_bytes((std::istreambuf_iterator<char>(original)), {});
        const std::string saved_bytes((std::istreambuf_iterator<char>(saved)), {});
        EXPECT_EQ(saved_bytes, original_bytes) << entry.path();
    }
    EXPECT_GE(files, 2);
}

// Replacing Mg with Xyz still reads the file and shows one message naming quantity 2. Quantity 2's
// heading still reads "Mg".
TEST_F(ZoneFileTest, UnknownQuantityIsReportedAndKept) {
    TempDir dir;
    auto lines = *read_text_lines(quadrants);
    for (auto& line : lines)
        if (line == "Mg") line = "Xyz";  // both "& grandeurs" and "& nom" hold "Mg" once each
    write_text_lines(dir / "z.ternaire.txt", lines);
    ASSERT_EQ(read(dir / "z.ternaire.txt"), ZoneFileStatus::read);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "grandeur 2 non trouvée <Xyz>");
    EXPECT_EQ(ternary.quantities[1].heading, "Mg");
}

// In the English interface the reasons are English; the file's own keywords stay as the file has them.
TEST_F(ZoneFileTest, ReasonsAreInTheChosenLanguage) {
    // The English catalogue changes only the messages. They accumulate in dialogs across both
    // reads: the missing quantity first, then the refusal naming the file.
    messages = shipped_catalogue(english_language_file);
    TempDir dir;
    auto lines = *read_text_lines(quadrants);
    for (auto& line : lines)
        if (line == "Mg") line = "Xyz";
    write_text_lines(dir / "z.ternaire.txt", lines);
    ASSERT_EQ(read(dir / "z.ternaire.txt"), ZoneFileStatus::read);
    // The first line that is exactly "2" is the line count, which the message names as the number
    // of lines.
    const auto count = std::find(lines.begin(), lines.end(), "2");
    ASSERT_NE(count, lines.end());
    *count = "deux";
    write_text_lines(dir / "bad.ternaire.txt", lines);
    ASSERT_EQ(read(dir / "bad.ternaire.txt"), ZoneFileStatus::malformed);
    const std::vector<std::string> expected = {
        "quantity 2 not found <Xyz>",
        "Zone file <" + (dir / "bad.ternaire.txt").string() +
            "> unreadable: number of lines: 'deux' is not a whole number. The current ternary diagram is unchanged."};
    EXPECT_EQ(dialogs.messages, expected);
}

// A missing file returns missing, shows no message and leaves every setting as written before.
TEST_F(ZoneFileTest, MissingFileChangesNothingSilently) {
    const auto before = written();
    EXPECT_EQ(read("/nonexistent/zones.ternaire.txt"), ZoneFileStatus::missing);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(written(), before);
}

// Describes one malformed variant of the fixture: the line to find, its replacement or its
// removal, and a name that also names the test.
struct MalformedCase {
    const char* name;
    const char* find;     // a whole line of the fixture
    const char* replace;  // its replacement ("" removes nothing: see `drop`)
    bool drop;            // remove the line instead
};

class MalformedZoneFile : public ZoneFileTest, public ::testing::WithParamInterface<MalformedCase> {};

// The fixture is read first and legend_x is set to 77, unlike the file's 60, so any partial write
// by the failed read would show.
TEST_P(MalformedZoneFile, IsReportedAndChangesNothing) {
    const MalformedCase& c = GetParam();
    ASSERT_EQ(read(quadrants), ZoneFileStatus::read);
    piper.legend_x = 77;
    const auto before = written();

    auto lines = *read_text_lines(quadrants);
    const auto at = std::find(lines.begin(), lines.end(), c.find);
    ASSERT_NE(at, lines.end()) << c.find;
    if (c.drop) lines.erase(at);
    else *at = c.replace;
    // For the file_ends_in cases the list is cut at the changed line, so the file ends just before
    // it.
    if (std::string_view(c.name).starts_with("file_ends_in")) lines.resize(static_cast<std::size_t>(at - lines.begin()));
    TempDir dir;
    write_text_lines(dir / "bad.ternaire.txt", lines);

    // A malformed file gives exactly one message naming it, and neither the ternary nor the Piper
    // settings change.
    EXPECT_EQ(read(dir / "bad.ternaire.txt"), ZoneFileStatus::malformed);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("bad.ternaire.txt"), std::string::npos);
    EXPECT_EQ(written(), before) << dialogs.messages[0];
    EXPECT_EQ(piper.legend_x, 77);
}

// Each case changes one line: a bad number, a count over ten lines or past the integers, a letter
// past J, a missing section, or a file cut short.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedZoneFile,
    ::testing::Values(MalformedCase{"count_not_an_integer", "2", "deux", false},
                      MalformedCase{"more_than_ten_lines", "2", "11", false},
                      MalformedCase{"bad_number_in_points", "50,600,950,600,horizontale", "50,6OO,950,600,x", false},
                      MalformedCase{"missing_point_fields", "500,100,500,900,verticale", "500,100", false},
                      MalformedCase{"letter_beyond_J", "3,-A+B,3,H,420,300", "3,-A+K,3,H,420,300", false},
                      MalformedCase{"bad_group_number", "2,+A-B,2,BD,800,800", "2,+A-B,deux,BD,800,800", false},
                      MalformedCase{"counts_section_missing", "& nombre", "", true},
                      MalformedCase{"file_ends_in_the_surfaces", "3,-A+B,3,H,420,300", "", false},
                      // A cut in a list that "#" ends would shorten it without a word.
                      MalformedCase{"file_ends_in_the_legends", "haut", "", false},
                      MalformedCase{"file_ends_in_the_publication", "pour les essais.", "", false},
                      // Counts and numbers beyond what a file can mean are refused, never wrapped.
                      MalformedCase{"surface_count_100000000", "3", "100000000", false},
                      MalformedCase{"surface_count_2147483647", "3", "2147483647", false},
                      MalformedCase{"zone_count_past_the_integers", "4", "4294967296", false},
                      MalformedCase{"coordinate_1e300", "50,600,950,600,horizontale", "1e300,600,-1e300,600,x", false},
                      MalformedCase{"coordinate_not_a_number", "50,600,950,600,horizontale", "nan,600,950,600,x", false},
                      MalformedCase{"legend_position_not_an_integer", "60", "soixante", false}),
    [](const auto& info) { return std::string(info.param.name); });

// For each shipped file, every distinct position code derived from its zone lines must map to a
// surface row other than 0. std::get throws if the coefficients come back as the other
// alternative.
TEST(ShippedZoneFiles, EverySurfaceOfTheTriangleIsListed) {
    const auto folder = std::filesystem::path(QUELVANE_SOURCE_DIR) / "data/zones";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++files;
        AnalysisTable table;
        TernarySettings ternary;
        PiperSettings piper;
        ScriptedDialogs dialogs;
        ASSERT_EQ(lire_ternaire(entry.path(), table, ternary, piper, dialogs, french_catalogue()), ZoneFileStatus::read)
            << entry.path();
        EXPECT_TRUE(dialogs.messages.empty()) << entry.path();
        const auto lines = std::get<std::vector<ZoneLine>>(zone_line_coefficients(ternary, french_catalogue()));
        for (const auto& code : distinct_position_codes(lines))
            EXPECT_NE(zone_of_code(ternary, code).surface_row, 0) << entry.path() << " " << code;
    }
    EXPECT_GE(files, 2);
}

}  // namespace
}  // namespace quelvane
