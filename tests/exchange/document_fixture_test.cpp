/*
 * Reads hand-written fixture documents through read_document and merge_document and checks what
 * lands in each part of a DocumentContents. Each test builds a fresh DocumentContents, takes its
 * state() and passes that to the reader with hooks given in the order dialogs, message catalogue,
 * a per-pass callback and text import. ScriptedDialogs records what the user would be shown. The
 * cases cover the full format section by section, the older table-only format with and without its
 * end line, merging, text-file names and a start-up name that is passed over.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "document_test_support.h"
#include "exchange/document_reader.h"
#include "fake_ports.h"
#include "shipped_catalogue.h"
#include "temp_dir.h"

namespace quelvane {
namespace {

using testing::document_fixture;

TEST(DocumentFixture, HandWrittenDocumentReadsSectionBySection) {
    DocumentContents doc;
    auto state = doc.state();
    ScriptedDialogs dialogs;
    ASSERT_TRUE(read_document(document_fixture("full.qvl"), state, DocumentReadMode::full, {&dialogs, &french_catalogue(), {}, {}})
                    .ok());
    const AnalysisTable& t = doc.table;
    EXPECT_EQ(t.analysis_count(), 2);
    // Quoted cells keep their commas, doubled quotes and leading blanks, as rows 1 and 2 of the
    // fixture show.
    EXPECT_EQ(t.cell(t.column_of("Nom"), 1), "Puits 3, bis");
    EXPECT_EQ(t.cell(t.column_of("Nom"), 2), "Source \"du Bas\"");
    EXPECT_EQ(t.cell(t.column_of("Libellé"), 2), "  Lavoir");
    EXPECT_EQ(t.cell(t.column_of("Ca"), 1), "40.08 | 2 | 0.8");
    EXPECT_EQ(t.cell(t.column_of("Stiff"), 2), "1");

    EXPECT_EQ(group_legend(doc.group_table, 2), "Sources, hautes");
    EXPECT_EQ(group_legend(doc.group_table, 4), "") << "rows beyond the section keep their state";
    EXPECT_EQ(doc.piper.title2, "Campagne 1998");
    EXPECT_EQ(doc.piper.style_grid.cell(4, 1), "12");
    EXPECT_EQ(doc.piper.style_grid.cell(9, 2), "x");
    EXPECT_EQ(doc.piper.style_grid.cell(4, 3), "9") << "row 3 keeps its default";
    EXPECT_EQ(doc.group_colours[7].fill, (Rgb{7, 14, 21}));
    EXPECT_EQ(doc.group_colours[30].border, (Rgb{225, 0, 30}));
    EXPECT_EQ(doc.group_colours[0], default_group_colours()[0]);
    EXPECT_EQ(doc.schoeller.title, "Vallée de l'Orb");
    EXPECT_EQ(doc.schoeller.line_styles.cell(0, 2), "32768");
    EXPECT_EQ(doc.schoeller_register.entries[1], (OrderSlot{"1", 1}));
    EXPECT_EQ(doc.schoeller_register.count, 1);
    EXPECT_EQ(doc.stiff.colours[3], (Rgb{10, 11, 12}));
    EXPECT_EQ(doc.stiff_register.entries[1], (OrderSlot{"1", 2}));
    EXPECT_EQ(doc.xy.x_quantity(), "Ca");
    EXPECT_EQ(doc.xy.y_title, "Chlorures");
    EXPECT_EQ(doc.xy.axis_table.cell(2, 2), "40");
    EXPECT_EQ(doc.xy.style_grid.cell(4, 1), "7");
    EXPECT_EQ(doc.xy.lines_table.cell(10, 1), "100");
    // Label records are compared whole, and their third value equals the slot they sit in: 2 and
    // 10500 here.
    EXPECT_EQ(doc.piper.labels_anions[2], (LabelRecord{310, 420, 2, 330, 400, 'A', true}));
    EXPECT_EQ(doc.piper.labels_diamond.moved_count(), 0);
    EXPECT_EQ(doc.piper.labels_cations[10500], (LabelRecord{5, 6, 10500, 7, 8, 'C', true}));
    EXPECT_EQ(doc.xy.labels[1], (LabelRecord{150, 600, 1, 170, 580, ' ', true}));
}

// One older-format file, with the number of analyses it should yield and a piece of the notice
// expected.
struct OlderCase {
    const char* file;
    int analyses;
    const char* notice;  // part of what the user is told; "" for nothing
};

// The older format: table rows up to the line "~". A file without it may have been cut short:
// it is read to its last complete line, and the user is told which one that was.
TEST(DocumentFixture, OlderDataFormat) {
    TempDir dir;
    // Row 2 has all six fields but no closing CRLF, so it counts as cut and only analysis 1 is
    // kept.
    std::ofstream(dir / "cut.qvl", std::ios::binary) << "n,Nom,Libell\xe9,Date,Groupe,Ca\r\n1,A,,,1,10\r\n2,\"B b\",x,,2,2";
    for (const auto& c : {OlderCase{"older_format.qvl", 2, ""},
                          OlderCase{"older_format_without_end.qvl", 2, "analyse 2 <B b>."},
                          OlderCase{"cut.qvl", 1, "analyse 1 <A>, la dernière ligne, coupée au milieu, n'est pas lue"}}) {
        SCOPED_TRACE(c.file);
        DocumentContents doc;
        // A Piper title set beforehand must survive, which shows that the older format touches
        // only the table.
        doc.piper.title = "inchangé";
        auto state = doc.state();
        // cut.qvl exists only in the temporary folder, while the other two files come from the
        // fixtures.
        const auto path = std::string_view(c.file) == "cut.qvl" ? dir / c.file : document_fixture(c.file);
        ScriptedDialogs dialogs;
        const auto result = read_document(path, state, DocumentReadMode::full, {&dialogs, &french_catalogue(), {}, {}});
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(doc.table.analysis_count(), c.analyses);
        EXPECT_EQ(doc.table.cell(doc.table.column_of("Nom"), 1), "A");
        EXPECT_EQ(doc.piper.title, "inchangé");
        if (std::string_view(c.notice).empty()) {
            EXPECT_TRUE(result.notice.empty()) << result.notice;
            EXPECT_TRUE(dialogs.messages.empty());
            continue;
        }
        // Any notice names the file that was read and is shown to the user exactly once,
        // unchanged.
        EXPECT_NE(result.notice.find(path.string()), std::string::npos) << result.notice;
        EXPECT_NE(result.notice.find(c.notice), std::string::npos) << result.notice;
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{result.notice});
    }
}

TEST(DocumentFixture, MergeAppendsByHeadingAndRenumbers) {
    DocumentContents doc;
    AnalysisTable& t = doc.table;
    t.set_analysis_count(1);
    t.set_cell(t.column_of("Nom"), 1, "existant");
    auto state = doc.state();
    int passes = 0;
    // No dialogs are given, yet the pass callback still runs once.
    const auto result = merge_document(document_fixture("older_format.qvl"), state, {nullptr, &french_catalogue(), [&] { ++passes; }, {}});
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(passes, 1);
    // headings reports the heading line of the merged file.
    EXPECT_EQ(result.headings, "n,Nom,Libellé,Date,Groupe,Ca");
    EXPECT_EQ(t.analysis_count(), 3);
    EXPECT_EQ(t.cell(t.column_of("Nom"), 1), "existant");
    // Merged rows are renumbered: the number cell of row 2 is what fixed_text(4, 0, 2) gives, not
    // the file's own number.
    EXPECT_EQ(t.cell(0, 2), fixed_text(4, 0, 2));
    EXPECT_EQ(t.cell(t.column_of("Nom"), 3), "B b");
    EXPECT_EQ(t.cell(t.column_of("Libellé"), 3), "x");
    // Cells go to the column with the same heading, so the file's values land under Nom, Libellé
    // and Ca whatever their position in the file.
    EXPECT_EQ(t.cell(t.column_of("Ca"), 3), "20");
}

// Merging a complete document takes its table (the first line of such a file is "~DONNEES").
TEST(DocumentFixture, MergeAcceptsACompleteDocument) {
    DocumentContents doc;
    doc.table.set_analysis_count(1);
    auto state = doc.state();
    // One existing analysis plus the fixture's two gives 3, and the fixture's first analysis
    // becomes row 2.
    ASSERT_TRUE(merge_document(document_fixture("full.qvl"), state, {}).ok());
    EXPECT_EQ(doc.table.analysis_count(), 3);
    EXPECT_EQ(doc.table.cell(doc.table.column_of("Nom"), 2), "Puits 3, bis");
}

TEST(DocumentFixture, TextNamesGoToTheTextImport) {
    TempDir dir;
    // The mixed-case .Csv extension still marks a text file.
    std::ofstream(dir / "mesures.Csv") << "Nom;Ca\n";
    DocumentContents doc;
    auto state = doc.state();
    std::filesystem::path imported;
    ScriptedDialogs dialogs;
    DocumentHooks hooks;
    hooks.dialogs = &dialogs;
    hooks.messages = &french_catalogue();
    hooks.import_text = [&](const std::filesystem::path& p) {
        imported = p;
        return TextFallback::imported;
    };
    // The quotes round the path are removed before the import receives it.
    EXPECT_TRUE(read_document("\"" + (dir / "mesures.Csv").string() + "\"", state, DocumentReadMode::full, hooks).ok());
    EXPECT_EQ(imported, dir / "mesures.Csv");

    // A missing text file is refused with the missing-file message before the import is asked.
    imported.clear();
    EXPECT_FALSE(read_document(dir / "absent.TXT", state, DocumentReadMode::full, hooks).ok());
    EXPECT_TRUE(imported.empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("n'existe pas"), std::string::npos);
}

TEST(DocumentFixture, StartUpPlaceholderIsPassedOver) {
    DocumentContents doc;
    auto state = doc.state();
    // With no hooks at all, this name yields passed_over rather than a success or a failure.
    EXPECT_EQ(read_document("z_exe.qvl", state, DocumentReadMode::full, {}).status,
              DocumentReadResult::Status::passed_over);
}

}  // namespace
}  // namespace quelvane
