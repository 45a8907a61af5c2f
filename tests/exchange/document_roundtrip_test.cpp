/*
 * Builds a workspace in which every carried part differs from its default, writes it and reads it
 * back, comparing part by part. fill_everything builds that workspace. The tests write it with
 * write_document, sometimes change the bytes on disk, and read them with read_document into a
 * fresh DocumentContents through its state(). Besides the full round trip they check the byte
 * format (Windows-1252, CRLF, ~DONNEES first and ~END last) and that XY labels are dropped when
 * the stored quantity name no longer matches. They also check that data_only reading leaves
 * legends, colours and titles alone, that any line-end style reads the same, and the question
 * about existing legends.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "document_test_support.h"
#include "exchange/document_reader.h"
#include "exchange/document_writer.h"
#include "fake_ports.h"
#include "shipped_catalogue.h"
#include "temp_dir.h"

namespace quelvane {
namespace {

using testing::expect_same_grid;

// A workspace in which every part a document carries differs from the defaults.
void fill_everything(DocumentContents& doc) {
    AnalysisTable& t = doc.table;
    t.set_analysis_count(4);
    const int nom = t.column_of("Nom"), libelle = t.column_of("Libellé"), ca = t.column_of("Ca");
    // Columns are found by heading, so the test follows the table's layout rather than fixed
    // positions.
    const int ryznar = t.column_of(ryznar_heading()), groupe = t.column_of("Groupe");
    // Names with a comma, quotes, leading blanks and accents exercise quoting on write and
    // Windows-1252 encoding.
    const std::vector<std::string> names = {"Puits 3, bis", "Source \"du Bas\"", "  Fontaine à l'été", "Forage"};
    for (int r = 1; r <= 4; ++r) {
        t.set_cell(0, r, std::to_string(r));
        t.set_cell(nom, r, names[static_cast<std::size_t>(r - 1)]);
        t.set_cell(groupe, r, std::to_string(r));
        // Cells with pipe- or tab-separated parts must come back as one cell.
        t.set_cell(ca, r, "40.08 | 2 | 0.79 | 0.6 | 1");
        t.set_cell(ryznar, r, "6.8\tentartrante\t0.4\tincrustante");
    }
    // This cell holds a lone quote character.
    t.set_cell(libelle, 2, "\"");
    // The last column, in row 4, checks that the writer reaches the table's edges.
    t.set_cell(t.column_count() - 1, 4, "dernière colonne");

    set_group_legend(doc.group_table, 1, "Puits, forages");
    // Leading blanks must survive in a legend too.
    set_group_legend(doc.group_table, 30, "  dernier");
    doc.group_colours[1] = {{1, 2, 3}, {4, 5, 6}};
    doc.group_colours[30] = {{255, 254, 253}, {0, 0, 1}};

    doc.piper.title = "Piper \"Orb\"";
    doc.piper.title2 = "Campagne, 1998";
    // An empty title and one with leading blanks are both checked as such after reading.
    doc.piper.cation_title = "";
    doc.piper.anion_title = "  Anions";
    doc.piper.style_grid.set_cell(3, 5, "");
    doc.piper.style_grid.set_cell(2, 7, "Légende, avec virgule");
    doc.piper.labels_anions[1] = {10, 20, 1, 30, 40, 'A', true};
    // This label sits at slot max_analyses and has negative coordinates.
    doc.piper.labels_diamond[max_analyses] = {-5, 7, max_analyses, 8, -9, 'B', true};
    doc.piper.labels_cations[3] = {1, 1, 3, 2, 2, 'C', false};  // not moved: not carried

    doc.schoeller.title = "Schoeller, Lieu";
    doc.schoeller.line_styles.set_cell(3, 25, "7");
    doc.schoeller_register.entries[1] = {"1", 2};
    doc.schoeller_register.entries[25] = {"25", 4};
    // count is set by hand to the number of filled entries, 1 and 25.
    doc.schoeller_register.count = 2;

    doc.stiff.title = "Stiff à droite";
    doc.stiff.colours = {{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {255, 0, 128}}};
    doc.stiff_register.entries[1] = {"1", 3};
    doc.stiff_register.entries[40] = {"40", 1};
    doc.stiff_register.count = 2;

    // The quantity list comes from the table, so indices 6 and 7 name entries of that list.
    doc.xy.quantities = xy_quantity_list(t.grid());
    doc.xy.x_index = 6;
    doc.xy.y_index = 7;
    doc.xy.x_title = "Calcium (mg/L)";
    doc.xy.y_title = "d18O% V-SMOW";
    doc.xy.axis_table.set_cell(1, 1, "-15");
    // A decimal comma is kept as plain text.
    doc.xy.axis_table.set_cell(5, 2, "0,5");
    doc.xy.style_grid.set_cell(9, 30, "x");
    doc.xy.lines_table.set_cell(4, 6, "droite météorique mondiale");
    doc.xy.labels[2] = {100, 200, 2, 110, 190, ' ', true};
}

TEST(DocumentRoundTrip, EverythingWrittenIsReadBack) {
    TempDir dir;
    DocumentContents written;
    fill_everything(written);
    // The file name contains an accent and a comma.
    ASSERT_TRUE(write_document(dir / "étude, v2.qvl", written.state()));

    DocumentContents read;
    int passes = 0;
    ScriptedDialogs dialogs;
    DocumentHooks hooks{&dialogs, &french_catalogue(), [&] { ++passes; }, {}};
    auto state = read.state();
    ASSERT_TRUE(read_document(dir / "étude, v2.qvl", state, DocumentReadMode::full, hooks).ok());

    EXPECT_EQ(passes, 1);
    // The fresh workspace holds no legends, so no question about replacing them is asked.
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(read.table.analysis_count(), 4);
    expect_same_grid(written.table.grid(), read.table.grid(), "table");
    expect_same_grid(written.group_table, read.group_table, "group table");
    EXPECT_EQ(written.group_colours, read.group_colours);
    EXPECT_EQ(read.piper.title, written.piper.title);
    EXPECT_EQ(read.piper.title2, written.piper.title2);
    EXPECT_EQ(read.piper.cation_title, "");
    EXPECT_EQ(read.piper.anion_title, "  Anions");
    expect_same_grid(written.piper.style_grid, read.piper.style_grid, "Piper styles");
    EXPECT_EQ(read.piper.labels_anions[1], written.piper.labels_anions[1]);
    EXPECT_EQ(read.piper.labels_diamond[max_analyses], written.piper.labels_diamond[max_analyses]);
    // A label that was never moved is not written, so it reads back unmoved.
    EXPECT_FALSE(read.piper.labels_cations[3].moved);
    EXPECT_EQ(read.schoeller.title, written.schoeller.title);
    expect_same_grid(written.schoeller.line_styles, read.schoeller.line_styles, "Schoeller styles");
    EXPECT_EQ(read.schoeller_register, written.schoeller_register);
    EXPECT_EQ(read.stiff.title, written.stiff.title);
    EXPECT_EQ(read.stiff.colours, written.stiff.colours);
    EXPECT_EQ(read.stiff_register, written.stiff_register);
    EXPECT_EQ(read.xy.x_index, 6);
    EXPECT_EQ(read.xy.y_index, 7);
    EXPECT_EQ(read.xy.x_title, written.xy.x_title);
    EXPECT_EQ(read.xy.y_title, written.xy.y_title);
    expect_same_grid(written.xy.axis_table, read.xy.axis_table, "XY axes");
    expect_same_grid(written.xy.style_grid, read.xy.style_grid, "XY styles");
    expect_same_grid(written.xy.lines_table, read.xy.lines_table, "XY lines");
    EXPECT_EQ(read.xy.labels[2], written.xy.labels[2]);
    EXPECT_TRUE(read.xy.keep_label_positions);
}

TEST(DocumentRoundTrip, FileIsWindows1252WithCrLf) {
    TempDir dir;
    DocumentContents doc;
    fill_everything(doc);
    ASSERT_TRUE(write_document(dir / "a.qvl", doc.state()));
    std::ifstream in(dir / "a.qvl", std::ios::binary);
    // The file is read in binary so that CR bytes reach the checks unchanged.
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes.substr(0, 10), "~DONNEES\r\n");
    // é is the single byte 0xE9 in Windows-1252.
    EXPECT_NE(bytes.find("n,Nom,Libell\xE9,Date"), std::string::npos);
    EXPECT_EQ(bytes.find("\xC3\xA9"), std::string::npos) << "no UTF-8 in a document";
    // The last six bytes are ~END and its CRLF.
    EXPECT_EQ(bytes.substr(bytes.size() - 6), "~END\r\n");
    // Every LF must follow a CR. Byte 0 is '~', so i - 1 never reaches before the start.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n') {
            ASSERT_EQ(bytes[i - 1], '\r') << "bare LF at byte " << i;
        }
}

// The XY labels belong to the quantities they were moved for.
TEST(DocumentRoundTrip, XyLabelsOnlyWhenTheStoredQuantitiesStillMatch) {
    TempDir dir;
    DocumentContents written;
    fill_everything(written);
    written.xy.x_index = 2;  // "Libellé": the file records the quantity name, not only the position
    ASSERT_TRUE(write_document(dir / "a.qvl", written.state()));
    // Change the heading under position 2 so that the name stored no longer matches.
    std::ifstream in(dir / "a.qvl", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The label section heading is followed by a line holding 1 and then the stored quantity name.
    const auto at = bytes.find("~& XY \xE9tiquettes xy_i\r\n1\r\nLibell\xE9");
    ASSERT_NE(at, std::string::npos);
    // Offset 26 skips the 21-byte heading, its CRLF, "1" and a second CRLF, landing on the 7 bytes
    // of Libellé in Windows-1252, which become Ancienne.
    bytes.replace(at + 26, 7, "Ancienne");
    std::ofstream(dir / "a.qvl", std::ios::binary) << bytes;

    DocumentContents read;
    // This moved label at slot 9 is not mentioned in the file.
    read.xy.labels[9] = {1, 1, 9, 5, 5, ' ', true};  // a label of the previous study
    auto state = read.state();
    ASSERT_TRUE(read_document(dir / "a.qvl", state, DocumentReadMode::full, {}).ok());
    // Not even the earlier label at slot 9 stays moved once the stored name fails to match.
    EXPECT_EQ(read.xy.labels.moved_count(), 0);
    EXPECT_EQ(read.xy.x_title, written.xy.x_title) << "everything else is read";
}

TEST(DocumentRoundTrip, DataOnlyKeepsLegendsColoursAndWindowSettings) {
    TempDir dir;
    DocumentContents written;
    fill_everything(written);
    ASSERT_TRUE(write_document(dir / "a.qvl", written.state()));

    DocumentContents read;
    set_group_legend(read.group_table, 1, "mien");
    read.piper.title = "mon titre";
    // The colours are copied before the read so they can be compared afterward.
    const auto colours = read.group_colours;
    auto state = read.state();
    ASSERT_TRUE(read_document(dir / "a.qvl", state, DocumentReadMode::data_only, {}).ok());
    expect_same_grid(written.table.grid(), read.table.grid(), "table");
    EXPECT_EQ(group_legend(read.group_table, 1), "mien");
    EXPECT_EQ(read.piper.title, "mon titre");
    EXPECT_EQ(read.group_colours, colours);
}

// A document whose line ends an editor changed (LF alone, CR alone, LF on some lines) reads as written.
TEST(DocumentRoundTrip, AnyLineEndsReadAsTheDocumentWritten) {
    TempDir dir;
    DocumentContents written;
    fill_everything(written);
    ASSERT_TRUE(write_document(dir / "crlf.qvl", written.state()));
    std::ifstream in(dir / "crlf.qvl", std::ios::binary);
    const std::string crlf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Rebuilds the written text one line break at a time, with keep_cr and keep_lf deciding per
    // line number which of CR and LF stay.
    const auto replaced = [&](bool (*keep_cr)(std::size_t line), bool (*keep_lf)(std::size_t line)) {
        std::string text;
        std::size_t line = 0;
        for (std::size_t i = 0; i < crlf.size(); ++i) {
            if (crlf.compare(i, 2, "\r\n") != 0) {
                text += crlf[i];
                continue;
            }
            if (keep_cr(line)) text += '\r';
            // When CR is dropped LF is always written, so no break vanishes and lines never merge.
            if (keep_lf(line) || !keep_cr(line)) text += '\n';
            ++line;
            ++i;
        }
        return text;
    };
    // The cases are LF alone, CR alone, and CRLF on even lines with LF alone on odd ones.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"LF", replaced([](std::size_t) { return false; }, [](std::size_t) { return true; })},
        {"CR", replaced([](std::size_t) { return true; }, [](std::size_t) { return false; })},
        {"CR LF and LF", replaced([](std::size_t l) { return l % 2 == 0; }, [](std::size_t) { return true; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must differ from the written bytes, or it would test nothing new.
        ASSERT_NE(c.text, crlf);
        std::ofstream(dir / "other.qvl", std::ios::binary) << c.text;
        DocumentContents read;
        auto state = read.state();
        ASSERT_TRUE(read_document(dir / "other.qvl", state, DocumentReadMode::full, {}).ok());
        expect_same_grid(written.table.grid(), read.table.grid(), "table");
        EXPECT_EQ(read.piper.title, written.piper.title);
    }
}

// When legends are already there the user chooses: the second button takes the file's legends.
TEST(DocumentRoundTrip, ExistingLegendsAreReplacedOnlyOnTheSecondButton) {
    TempDir dir;
    DocumentContents written;
    fill_everything(written);
    ASSERT_TRUE(write_document(dir / "a.qvl", written.state()));
    // Only the answer N brings in the file's legend for group 1, while O and E keep the existing
    // one.
    for (const auto& [answer, expected] : std::vector<std::pair<char, std::string>>{
             {'O', "mien"}, {'E', "mien"}, {'N', "Puits, forages"}}) {
        DocumentContents read;
        set_group_legend(read.group_table, 1, "mien");
        ScriptedDialogs dialogs({answer});
        auto state = read.state();
        ASSERT_TRUE(read_document(dir / "a.qvl", state, DocumentReadMode::full, {&dialogs, &french_catalogue(), {}, {}}).ok());
        // Exactly one question, titled Groupes, is asked whatever the answer.
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].title, "Groupes");
        EXPECT_EQ(group_legend(read.group_table, 1), expected) << answer;
    }
}

}  // namespace
}  // namespace quelvane
