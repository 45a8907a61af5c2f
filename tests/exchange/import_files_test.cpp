/*
 * Runs lists of files through import_files and its unattended variant, with scripted answers and
 * fakes from ImportFixture. Files are imported in path order; each gets a group number and a
 * legend, and rows missing major ions lose their group and are written to erreur_log.txt. In a
 * batch a hook runs after each file, and the heading line of the last file is reported. A filled
 * table raises the replace, append or stop question, and failing files are reported and passed
 * over. Documents go to a reader hook, and a stop request ends the batch.
 */
#include "exchange/import_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "exchange/spreadsheet_program.h"
#include "exchange/unattended_import.h"
#include "import_test_support.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

// The shared fixture workbooks are found from the source folder, not from the working directory.
const std::filesystem::path fixtures = std::filesystem::path(QUELVANE_SOURCE_DIR) / "tests/fixtures/exchange";

// Binary mode writes the bytes exactly as given, line ends included.
void write_bytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// Collects the trimmed text of one column for analyses 1 to analysis_count.
std::vector<std::string> column(const AnalysisTable& table, std::string_view heading) {
    std::vector<std::string> out;
    for (int r = 1; r <= table.analysis_count(); ++r) out.emplace_back(trim(table.cell(table.column_of(heading), r)));
    return out;
}

struct Batch : ImportFixture {
    using ImportFixture::ImportFixture;
    // The NativeSpreadsheet is built from the fixture's own fakes and folder. hooks is a member,
    // so a test sets them before calling run.
    BatchResult run(AnalysisTable& table, std::vector<std::filesystem::path> files, const ImportOptions& options = {}) {
        NativeSpreadsheet spreadsheet(processes, dialogs, messages, dir.path());
        return import_files(table, std::move(files), options, services, spreadsheet, hooks);
    }
    ImportHooks hooks;
};

TEST(ImportFiles, SeveralFilesAreConcatenatedInPathOrderWithAGroupEach) {
    Batch batch;
    write_bytes(batch.dir / "b.txt", "Nom\tCa\tMg\tNa\tK\tHCO3\tCl\tSO4\nB1\t1\t1\t1\t1\t1\t1\t1\n");
    write_bytes(batch.dir / "a.csv", "Nom;Ca;Groupe\nA1;2;9\nA2;3;9\n");
    AnalysisTable table;
    const auto result = batch.run(table, {batch.dir / "b.txt", fixtures / "same.xlsx", batch.dir / "a.csv"});
    EXPECT_EQ(result.files_imported, 3);
    // a.csv first (its path sorts first), then b.txt, then the workbook of the fixtures folder.
    const auto fixtures_first = (fixtures / "same.xlsx") < (batch.dir / "a.csv");
    const std::vector<std::string> text_names = {"A1", "A2", "B1"};
    const std::vector<std::string> book_names = {"Source A", "Puits B", "Forage C"};
    std::vector<std::string> expected = fixtures_first ? book_names : text_names;
    const auto& second = fixtures_first ? text_names : book_names;
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(column(table, "Nom"), expected);
    // There are six analyses in all: three from the text files and three from the workbook.
    EXPECT_EQ(column(table, "n").back(), "6");
    // Each file's legend is its name; rows without a group of their own take the file's number.
    ASSERT_EQ(result.file_legends.size(), 3u);
    const auto b_rank = std::find(expected.begin(), expected.end(), "B1") - expected.begin();
    const int b_file = fixtures_first ? 3 : 2;
    // B1 has no group of its own, so it takes its file's number, 2 or 3 by the order above.
    EXPECT_EQ(column(table, "Groupe")[static_cast<std::size_t>(b_rank)], std::to_string(b_file));
    EXPECT_EQ(result.file_legends[static_cast<std::size_t>(b_file - 1)].second, "b.txt");
    // a.csv gave its own groups, but A1 and A2 miss major ions: emptied and logged.
    EXPECT_EQ(column(table, "Groupe")[fixtures_first ? 3 : 0], "");
    const auto log = read_text_lines(batch.dir / "erreur_log.txt");
    ASSERT_TRUE(log);
    // a.csv holds Ca only, so A1 and A2 each miss Mg, Na, K, HCO3, Cl and SO4.
    EXPECT_EQ(log->size(), 2u + 12u);  // heading lines, then six missing ions for each of A1 and A2
    // The log is opened once, for the whole batch.
    EXPECT_EQ(batch.processes.opened_files(), std::vector<std::filesystem::path>{batch.dir / "erreur_log.txt"});
}

TEST(ImportFiles, EachFileOfABatchIsPutInSafetyAndTheHeadingLineReported) {
    Batch batch;
    write_bytes(batch.dir / "a.csv", "Nom;Ca;Mg;Na;K;HCO3;Cl;SO4\nA1;2;1;1;1;1;1;1\nA2;3;1;1;1;1;1;1\n");
    write_bytes(batch.dir / "b.txt", "Campagne 2021\nNom\tCa\tMg\tNa\tK\tHCO3\tCl\tSO4\nB1\t1\t1\t1\t1\t1\t1\t1\n");
    std::vector<int> saved;
    AnalysisTable table;
    // after_file records the running count after each file of a batch: 2 after a.csv, which sorts
    // first, then 3 after b.txt.
    batch.hooks.after_file = [&] { saved.push_back(table.analysis_count()); };
    const auto result = batch.run(table, {batch.dir / "b.txt", batch.dir / "a.csv"});
    ASSERT_EQ(result.files_imported, 2);
    EXPECT_EQ(saved, (std::vector<int>{2, 3})) << "after a.csv, then after b.txt";
    EXPECT_EQ(result.heading_line, 2) << "b.txt, the last file, has its headings on line 2";

    // One file is no batch: nothing is saved on the way.
    saved.clear();
    AnalysisTable single;
    EXPECT_EQ(batch.run(single, {batch.dir / "a.csv"}).heading_line, 1);
    EXPECT_TRUE(saved.empty());
}

TEST(ImportFiles, FilledTableAsksWhetherToReplaceOrAppend) {
    struct Case {
        char answer;
        std::vector<std::string> names, groups;
    };
    // 'O' replaces the kept row. With 'N' the appended rows take group 5, one above the kept group
    // 4. 'E' stops and leaves the table as it was.
    const std::vector<Case> cases = {
        {'O', {"Source A", "Puits B", "Forage C"}, {"1", "1", "1"}},
        {'N', {"kept", "Source A", "Puits B", "Forage C"}, {"4", "5", "5", "5"}},
        {'E', {"kept"}, {"4"}},
    };
    for (const auto& c : cases) {
        Batch batch({c.answer});
        AnalysisTable table;
        table.set_analysis_count(1);
        table.set_cell(table.column_of("Nom"), 1, "kept");
        table.set_cell(table.column_of("Groupe"), 1, "4");
        const auto result = batch.run(table, {fixtures / "same.ods"});
        EXPECT_EQ(column(table, "Nom"), c.names) << c.answer;
        EXPECT_EQ(column(table, "Groupe"), c.groups) << c.answer;
        EXPECT_EQ(result.stopped, c.answer == 'E');
    }
}

TEST(ImportFiles, FilesThatCannotBeImportedAreReportedAndPassedOver) {
    Batch batch({'O'});
    write_bytes(batch.dir / "macro.xla", "x");
    write_bytes(batch.dir / "empty.qvl", "");
    write_bytes(batch.dir / "notes.doc", "x");
    AnalysisTable table;
    // Four files fail, each with one message: a .xla, an empty .qvl, a .doc and a missing file.
    // Only the .xls workbook's three analyses arrive.
    const auto result = batch.run(table, {batch.dir / "macro.xla", batch.dir / "empty.qvl", batch.dir / "notes.doc",
                                          batch.dir / "missing.xlsx", fixtures / "same.xls"});
    EXPECT_EQ(result.files_imported, 1);
    EXPECT_EQ(result.files_failed, 4);
    EXPECT_EQ(result.messages.size(), 4u);
    EXPECT_EQ(table.analysis_count(), 3);
}

TEST(ImportFiles, DocumentsGoThroughTheDocumentReader) {
    Batch batch;
    write_bytes(batch.dir / "b.qvl", "document");
    std::vector<bool> appended;
    // The .qvl goes to read_document, which records its append flag and adds one analysis; that
    // one plus the three from same.ods make 4.
    batch.hooks.read_document = [&](AnalysisTable& table, const std::filesystem::path&, bool append) {
        appended.push_back(append);
        table.set_analysis_count(table.analysis_count() + 1);
        return true;
    };
    AnalysisTable table;
    const auto result = batch.run(table, {batch.dir / "b.qvl", fixtures / "same.ods"});
    EXPECT_EQ(result.files_imported, 2);
    EXPECT_EQ(table.analysis_count(), 4);
    EXPECT_EQ(appended.size(), 1u);
}

TEST(ImportFiles, StopRequestEndsTheBatchBetweenFiles) {
    Batch batch;
    batch.progress.abort_after = 0;  // asked before the second file
    AnalysisTable table;
    // abort_requested returns true once asked exceeds 0, so the first check already stops the
    // batch and no file is imported.
    const auto result = batch.run(table, {fixtures / "same.ods", fixtures / "same.xlsx"});
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.files_imported, 0);
}

TEST(ImportFiles, UnattendedImportAnswersSoThatTheImportGoesOn) {
    TempDir dir;
    ImportFixture fixture;
    write_bytes(dir / "name.txt", "x");  // no heading line
    auto book = fixtures / "same.xlsx";
    std::ostringstream err;
    AnalysisTable table;
    int passes = 0;
    const UnattendedImport setup{dir.path(), fixture.messages, fixture.species, [&] { ++passes; }, {}};
    // The workbook imports. The text file without a heading line is refused and counted as failed,
    // and the pass callback runs once.
    const auto result = import_files_unattended(table, {book, dir / "name.txt"}, {}, setup, err);
    EXPECT_EQ(result.files_imported, 1);
    EXPECT_EQ(result.files_failed, 1);
    EXPECT_EQ(passes, 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "erreur_log.txt"));
    // The refusal of the text file without headings is written out, with the files to look at.
    EXPECT_NE(err.str().find("see "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("name.txt"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace quelvane
