// The summary and the indices taken from PHREEQC's output, on the runs recorded in
// ../shared/fixtures/phreeqc, and the whole link with the real PHREEQC of ../shared/tools/phreeqc.
// Both skip, saying so, where ../shared is absent.

#include "exchange/phreeqc_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "fake_ports.h"
#include "temp_dir.h"
#include "workspace/analysis_table.h"
#include "workspace/message_catalogue.h"
#include "workspace/system_processes.h"
#include "workspace/table_text.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

// Everything the PHREEQC tests need lives under the shared directory; the tests skip when it is
// absent.
const std::filesystem::path shared = QUELVANE_SHARED_DIR;
const std::filesystem::path recorded = shared / "fixtures/phreeqc";
const std::filesystem::path phreeqc = shared / "tools/phreeqc/bin/phreeqc";
const std::filesystem::path database = shared / "tools/phreeqc/database/wateq4f.dat";

// GTEST_SKIP returns from the current function, so this macro only skips the test when used
// directly in a test body, as it is here.
#define NEEDS(path) \
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << (path) << ": the shared PHREEQC material is not here"

std::vector<std::string> lines_of(const std::filesystem::path& file) { return read_text_lines(file).value(); }

// Counts lines containing the text at least once, not how many times it occurs.
std::size_t count_containing(const std::vector<std::string>& lines, std::string_view part) {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

TEST(PhreeqcOutput, SummaryKeepsEachSolutionsDescriptionAndIndices) {
    NEEDS(recorded);
    const auto summary = phreeqc_summary(lines_of(recorded / "out.pqo"));
    // The first two lines are the section header: a rule of 90 underscores and a blank line, even
    // when no solution is found.
    ASSERT_GE(summary.size(), 2u);
    EXPECT_EQ(summary[0], std::string(90, '_'));
    EXPECT_EQ(summary[1], "");
    // Six solutions give six sections, and only five "=" rules, since rules go between sections
    // and not after the last one.
    EXPECT_EQ(count_containing(summary, "Initial solution"), 6u);
    EXPECT_EQ(count_containing(summary, std::string(90, '=')), 5u);  // between solutions
    EXPECT_EQ(count_containing(summary, "Saturation indices"), 6u);
    // The species distribution is left out of the summary: neither its heading nor its species
    // lines remain.
    EXPECT_EQ(count_containing(summary, "Distribution of species"), 0u);
    EXPECT_EQ(count_containing(summary, "SrCO3           1.580e-09"), 0u);  // a species line
    // The "------" lines carry the solution's label in front.
    EXPECT_EQ(count_containing(summary, " 1.\tSourcedelaLouekarst----------------------------Description of solution"), 1u);
    // The calcite index line is kept exactly as PHREEQC printed it, spacing included, for the
    // first solution only.
    EXPECT_EQ(count_containing(summary, "  Calcite           0.14     -8.27   -8.41  CaCO3"), 1u);
    EXPECT_EQ(count_containing(summary, "End of Run"), 1u);  // the last solution's section runs to the end
}

TEST(PhreeqcOutput, SummaryEndsBeforeTheBatchReactionAndAtATruncatedEnd) {
    NEEDS(recorded);
    // This recorded run has a batch reaction after the six initial solutions; the summary must
    // stop where that part begins.
    const auto batch = lines_of(recorded / "out_batch.pqo");
    const auto summary = phreeqc_summary(batch);
    EXPECT_EQ(count_containing(summary, "Initial solution"), 6u);
    EXPECT_EQ(count_containing(summary, "batch-reaction"), 0u);
    EXPECT_EQ(count_containing(summary, "End of Run"), 0u);

    // An output cut in the middle of the third solution's indices: what is there, then the end.
    auto output = lines_of(recorded / "out.pqo");
    // Cutting the output short must still give the sections read so far, the last one running to
    // the cut.
    output.resize(835);
    const auto cut = phreeqc_summary(output);
    EXPECT_EQ(count_containing(cut, "Initial solution"), 3u);
    // The last line kept is the last line of the truncated output, so nothing at the cut is
    // dropped.
    EXPECT_EQ(cut.back(), output.back());
    // And an output with no solution at all gives no section.
    EXPECT_EQ(phreeqc_summary({"ERROR: Cannot open file"}), (std::vector<std::string>{std::string(90, '_'), ""}));
}

TEST(PhreeqcOutput, IndicesTakeEachMineralFromItsOwnLine) {
    NEEDS(recorded);
    const auto summary = phreeqc_summary(lines_of(recorded / "out.pqo"));
    // "nom" becomes the heading of the label column; the minerals list sets the order of the other
    // columns.
    const auto indices = phreeqc_indices(summary, {"Calcite", "Dolomite", "Gypsum", "Sepiolite", "Barite"}, "nom");
    // One heading row plus one row per solution: seven rows for six solutions.
    ASSERT_EQ(indices.rows.size(), 7u);
    EXPECT_EQ(indices.rows[0], (std::vector<std::string>{"nom", "Calcite", "Dolomite", "Gypsum", "Sepiolite", "Barite"}));
    // Dolomite is not Dolomite(d) (-1.37), nor Sepiolite Sepiolite(d); Barite is not printed.
    EXPECT_EQ(indices.rows[1], (std::vector<std::string>{"SourcedelaLouekarst", "0.14", "-0.76", "-2.34", "-6.21", ""}));
    // The acid mine water has no carbon: no carbonate lines.
    EXPECT_EQ(indices.rows[5], (std::vector<std::string>{"Drainageminieracidegalerie", "", "", "-0.51",
                                                         indices.rows[5][4], ""}));
    // Index 0 stands for the heading row; solutions 1 to 6 follow in output order.
    EXPECT_EQ(indices.solutions, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // Each cell is followed by a tab, so the joined line ends with one.
    EXPECT_EQ(phreeqc_indices_lines(indices)[0], "nom\tCalcite\tDolomite\tGypsum\tSepiolite\tBarite\t");
}

// The link with the real program, in a folder whose name holds blanks and accents.
struct LinkFixture {
    // The French catalogue is loaded because the expected dialog titles and messages below are
    // compared in French.
    LinkFixture() {
        std::filesystem::create_directories(folder);
        catalogue.load_language(std::filesystem::path(QUELVANE_SOURCE_DIR) / "lang/Quelvane_lng.fr.txt", nullptr);
        table.initialise_columns();
    }
    void load(const std::vector<std::string>& lines) { EXPECT_EQ(read_table_text(lines, table), ""); }
    // A new link is built on each call, but the dialogs, clipboard, table and folder are shared,
    // so dialog counts add up across calls within one test.
    PhreeqcLink link(Processes& processes) { return PhreeqcLink(table, folder, {dialogs, processes, clipboard, catalogue}); }

    TempDir dir;
    // The blanks and accents in the folder name check that paths reach PHREEQC unbroken.
    std::filesystem::path folder = dir / "dossier de travail";
    MessageCatalogue catalogue;
    AnalysisTable table;
    ScriptedDialogs dialogs;
    TextClipboard clipboard;
    // Real system processes, used only where PHREEQC itself is run.
    SystemProcesses system{"", nullptr};
};

TEST(PhreeqcLink, RealRunGivesTheRecordedIndices) {
    NEEDS(phreeqc);
    LinkFixture f;
    f.load(lines_of(recorded / "in_table.tsv"));
    // Our own index of the first sample, to be set beside PHREEQC's.
    f.table.set_cell(f.table.column_of("IsCalcite"), 1, "  0.16    |    1.44");
    PhreeqcRequest request;
    request.database = database;
    request.program = phreeqc;
    // Results go to the clipboard only, so the analysis table is not written back.
    request.results = PhreeqcResults::clipboard_only;
    const PhreeqcOutcome outcome = f.link(f.system).traite_phreeqc(request);
    EXPECT_TRUE(outcome.ran) << (f.dialogs.messages.empty() ? "" : f.dialogs.messages.front());
    // The input written for the real run must match the recorded input line for line.
    EXPECT_EQ(read_text_lines(f.folder / "in.pqi").value(), lines_of(recorded / "in.pqi"));

    const auto expected =
        phreeqc_indices(phreeqc_summary(lines_of(recorded / "out.pqo")), default_phreeqc_minerals(), "nom");
    ASSERT_EQ(outcome.indices.rows.size(), expected.rows.size());
    for (std::size_t r = 0; r < expected.rows.size(); ++r) {
        const auto& row = outcome.indices.rows[r];
        // The link's rows may be longer than the recorded ones because of the comparison columns,
        // so only the recorded prefix of each row is compared.
        ASSERT_GE(row.size(), expected.rows[r].size());
        EXPECT_TRUE(std::equal(expected.rows[r].begin(), expected.rows[r].end(), row.begin())) << "row " << r;
    }
    // The comparison columns: ours, and ours minus PHREEQC's (0.16 − 0.14).
    const auto& headings = outcome.indices.rows[0];
    const auto ours = std::find(headings.begin(), headings.end(), "Calcite Quelvane");
    ASSERT_NE(ours, headings.end());
    const auto at = static_cast<std::size_t>(ours - headings.begin());
    EXPECT_EQ(headings[at + 1], "écart Calcite");
    EXPECT_EQ(outcome.indices.rows[1][at], "0.16");
    EXPECT_EQ(outcome.indices.rows[1][at + 1], "0.02");
    // Row 2 has no IsCalcite value, so its own index and its difference are left empty.
    EXPECT_EQ(outcome.indices.rows[2][at], "");  // not computed for that sample

    // The indices file holds the same lines as the result, and the clipboard starts with its
    // heading line.
    const auto indices_file = read_text_lines(f.folder / "indices.txt").value();
    EXPECT_EQ(indices_file, phreeqc_indices_lines(outcome.indices));
    EXPECT_EQ(f.clipboard.contents.substr(0, indices_file[0].size()), indices_file[0]);
    EXPECT_EQ(f.dialogs.messages.back(), "Les indices ont été copiés dans le presse-papier");
    // The summary file must hold the run's sections; its exact length is not fixed here.
    EXPECT_GT(read_text_lines(f.folder / "resume.pq").value().size(), 100u);
}

TEST(PhreeqcLink, ErrorsOfTheRunAreReported) {
    NEEDS(phreeqc);
    LinkFixture f;
    // A calcium cell that is not a number is sent so that PHREEQC reports an error.
    f.load({"n\tNom\tPhreeq\tpH\tCa", "1\tBad\toui\t7\tabc"});
    PhreeqcRequest request;
    request.database = database;
    request.program = phreeqc;
    request.results = PhreeqcResults::clipboard_only;
    const PhreeqcOutcome outcome = f.link(f.system).traite_phreeqc(request);
    EXPECT_FALSE(outcome.ran);
    ASSERT_FALSE(f.dialogs.messages.empty());
    EXPECT_TRUE(f.dialogs.messages.front().starts_with("PHREEQC signale des erreurs (code de sortie"))
        << f.dialogs.messages.front();
    // The message carries PHREEQC's own "ERROR" text, not only the exit code.
    EXPECT_NE(f.dialogs.messages.front().find("ERROR"), std::string::npos);
}

TEST(PhreeqcLink, AMissingProgramOrDatabaseRunsNothingAndLosesNothing) {
    LinkFixture f;
    f.load({"n\tNom\tPhreeq\tpH\tCa", "1\tA\toui\t7\t40"});
    // An earlier indices file is written first so the test can see that a run that never starts
    // leaves it unchanged.
    ASSERT_TRUE(write_text_lines(f.folder / "indices.txt", {"earlier indices"}));
    IdleProcesses idle;
    PhreeqcRequest request;
    request.program = f.dir / "no phreeqc here";
    f.link(idle).traite_phreeqc(request);
    ASSERT_EQ(f.dialogs.asked.size(), 1u);
    EXPECT_EQ(f.dialogs.asked[0].title, "PHREEQC introuvable");
    // The dialog names the path file in which the user can set where PHREEQC is.
    EXPECT_NE(f.dialogs.asked[0].text.find("rep_nom_winphreeqc.txt"), std::string::npos);
    EXPECT_TRUE(idle.calls.empty());
    // The input file is written even though PHREEQC cannot be started, so the user can run it by
    // hand.
    EXPECT_TRUE(std::filesystem::exists(f.folder / "in.pqi"));  // written for the user to run
    EXPECT_EQ(read_text_lines(f.folder / "indices.txt").value(), std::vector<std::string>{"earlier indices"});

    // "/bin/true" exists, so only the missing database can stop the run at this point.
    request.program = "/bin/true";
    request.database = f.dir / "none.dat";  // PHREEQC would ask for it on its console for ever
    f.link(idle).traite_phreeqc(request);
    EXPECT_TRUE(idle.calls.empty());
    EXPECT_EQ(f.dialogs.messages.back(), "Base de données thermodynamiques introuvable : " + (f.dir / "none.dat").string());
}

TEST(PhreeqcLink, NothingToSendSaysWhy) {
    LinkFixture f;
    IdleProcesses idle;
    // A default request on an empty table is answered with a dialog and no process.
    f.link(idle).traite_phreeqc({});
    ASSERT_EQ(f.dialogs.asked.size(), 1u);
    EXPECT_EQ(f.dialogs.asked[0].title, "Tableau vide");
    // The "Phreeq" cell is empty, so the row is not marked for PHREEQC.
    f.load({"n\tNom\tPhreeq\tpH", "1\tA\t\t7"});
    f.link(idle).traite_phreeqc({});
    ASSERT_EQ(f.dialogs.asked.size(), 2u);
    EXPECT_EQ(f.dialogs.asked[1].title, "Aucune analyse sélectionnée pour PHREEQC");
    EXPECT_TRUE(idle.calls.empty());
}

TEST(PhreeqcLink, InteractiveModeStartsTheConfiguredProgramOnTheInput) {
    LinkFixture f;
    f.load({"n\tNom\tPhreeq\tpH", "1\tA\toui\t7"});
    // The path file gives a comment line, a folder and a program name; the blank in the folder
    // name must stay inside one word of the call.
    ASSERT_TRUE(write_text_lines(f.folder / "rep_nom_winphreeqc.txt", {"' PHREEQC", "/opt/phreeqc dir", "phreeqci"}));
    IdleProcesses idle;
    PhreeqcRequest request;
    request.mode = PhreeqcMode::interactive;
    f.link(idle).traite_phreeqc(request);
    ASSERT_EQ(idle.calls.size(), 1u);
    // The program receives the input file's full path as a single argument.
    EXPECT_EQ(idle.calls[0].words, (ProgramCall{"/opt/phreeqc dir/phreeqci", (f.folder / "in.pqi").string()}));
    EXPECT_FALSE(idle.calls[0].waited);
    // When it cannot start, the user may correct the path file.
    idle.programs_start = false;
    f.dialogs.answers = {'O'};
    f.link(idle).traite_phreeqc(request);
    ASSERT_EQ(f.dialogs.asked.size(), 1u);
    EXPECT_EQ(f.dialogs.asked[0].title, " Problème de lancement de WinPhreeqc ");
    EXPECT_EQ(idle.opened.back(), std::vector<std::filesystem::path>{f.folder / "rep_nom_winphreeqc.txt"});
}

TEST(PhreeqcLink, ListsOpenedForEditingShowWhatTheyHold) {
    LinkFixture f;
    IdleProcesses idle;
    // Asking for a list that does not yet exist creates it: the minerals list starts with the
    // default minerals, the elements list with no entries.
    const auto minerals = f.link(idle).list_for_editing(phreeqc_indices_file);
    EXPECT_EQ(read_phreeqc_list(read_text_lines(minerals).value()), default_phreeqc_minerals());
    const auto elements = f.link(idle).list_for_editing(phreeqc_elements_file);
    EXPECT_TRUE(read_phreeqc_list(read_text_lines(elements).value()).empty());
    // The user's own list is never overwritten.
    ASSERT_TRUE(write_text_lines(minerals, {"Barite"}));
    f.link(idle).list_for_editing(phreeqc_indices_file);
    EXPECT_EQ(read_text_lines(minerals).value(), std::vector<std::string>{"Barite"});
}

}  // namespace
}  // namespace quelvane
