// The R link: reading R's clusters back into groups, the set-up file, and a real round trip with
// Rscript (Debian's r-base-core; skipped, saying so, where it is not installed).

#include "statistics/r_link.h"

#include <gtest/gtest.h>

#include <thread>

#include "fake_ports.h"
#include "temp_dir.h"
#include "workspace/external_programs.h"
#include "workspace/groups.h"
#include "workspace/message_catalogue.h"
#include "workspace/system_processes.h"
#include "workspace/table_text.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

// The data folder of the source tree; the fixture's link resolves each shipped file name inside
// it, so help text and script are the real shipped ones.
const std::filesystem::path shipped_data = std::filesystem::path(QUELVANE_SOURCE_DIR) / "data";

// The heading line is skipped, blank lines and lines starting with an apostrophe are passed over,
// quotes and blanks around a field are dropped and fields after the second are ignored, so A, B
// and C give 2, 1 and 3; bad_line 0 means every line was read.
TEST(RClusters, WholeFileIsReadOrNothing) {
    const Clusters read = read_clusters({"\"nom\"\t\"cluster\"", "\"A\"\t\"2\"", "", "' note", "B\t 1 ", "C\t3\textra"});
    EXPECT_EQ(read.numbers, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(read.bad_line, 0);
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        int bad_line;
    };
    const Case bad[] = {
        {"not a number", {"h", "A\t1", "B\tdeux"}, 3},
        {"no second field", {"h", "A"}, 2},
        {"a fraction", {"h", "A\t1.5"}, 2},
        {"beyond 30 groups", {"h", "A\t31"}, 2},
        {"negative", {"h", "A\t-1"}, 2},
    };
    // One bad line empties the whole result, including the numbers read on the lines before it.
    for (const auto& c : bad) {
        const Clusters clusters = read_clusters(c.lines);
        EXPECT_EQ(clusters.bad_line, c.bad_line) << c.what;
        EXPECT_TRUE(clusters.numbers.empty()) << c.what;
    }
}

// Any six lines come first; lines seven to ten give folder, program, parameters and script. The
// folder is trimmed and joined to the program, the parameters split at blanks with a quoted part
// kept whole without its quotes, and the process name is the program name without its extension.
TEST(RSetup, LinesSevenToTenGiveTheProgramAndItsArguments) {
    std::vector<std::string> lines(6, "' free");
    lines.insert(lines.end(), {" /opt/R 4/bin ", "R.exe", "--vanilla -f \"my libs.R\"", "calcul.R"});
    const auto setup = read_r_setup(lines);
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->program, "/opt/R 4/bin/R.exe");
    EXPECT_EQ(setup->parameters, (std::vector<std::string>{"--vanilla", "-f", "my libs.R"}));
    EXPECT_EQ(setup->script, "calcul.R");
    EXPECT_EQ(setup->process_name, "R");
    // Seven lines leave lines eight to ten missing, so no set-up is returned.
    EXPECT_FALSE(read_r_setup(std::vector<std::string>(7, "x")));
}

// The exchange folder lies inside a fresh folder and has a blank and an accent in its name.
// Analyses A, B and C sit in groups 4, 4 and 5 with labels la, lb and lc. Each legend 1..30 holds
// "ancienne g", so a test can see which ones were replaced or cleared.
struct RFixture {
    RFixture() {
        std::filesystem::create_directories(exchange);
        catalogue.load_language(std::filesystem::path(QUELVANE_SOURCE_DIR) / "lang/Quelvane_lng.fr.txt", nullptr);
        table.initialise_columns();
        EXPECT_EQ(read_table_text({"n\tNom\tLibellé\tGroupe", "1\tA\tla\t4", "2\tB\tlb\t4", "3\tC\tlc\t5"}, table), "");
        for (int g = 1; g <= 30; ++g) set_group_legend(groups, g, "ancienne " + std::to_string(g));
    }
    // Each call builds a new link over the same folders, dialogs and catalogue; the processes are
    // passed in so a test can choose the idle fakes or the real system.
    RLink link(Processes& processes) {
        return RLink(dir.path(), [this] { return exchange; }, {dialogs, processes, catalogue},
                     [](std::string_view name) -> std::optional<std::filesystem::path> { return shipped_data / std::string(name); });
    }
    // Row 0 holds the headings, so row 1 is the first analysis.
    std::string cell(const char* heading, int row) const { return std::string(table.cell(table.column_of(heading), row)); }

    TempDir dir;
    std::filesystem::path exchange = dir / "échange R";
    MessageCatalogue catalogue;
    AnalysisTable table;
    Grid groups = make_group_table();
    ScriptedDialogs dialogs;
    IdleProcesses idle;
    // Counts the requests for a safety copy; the callback always agrees, so a test sees whether a
    // copy was asked for before the table changed.
    int safety_copies = 0;
    std::function<bool()> safety_copy = [this] {
        ++safety_copies;
        return true;
    };
};

// The result is the number of analyses given a new group. The old groups 4 and 5 replace la and lc
// in "Libellé". Only clusters 1 and 2 occur, so the message reports 2 groups.
TEST(RLink, ClustersBecomeGroupsAfterTheSafetyCopy) {
    RFixture f;
    ASSERT_TRUE(write_text_lines(f.exchange / "acp_res_clusters.txt", {"nom\tcluster", "A\t2", "B\t1", "C\t2"}));
    f.dialogs.answers = {'O', 'O'};  // re-assign; keep the old groups in "Libellé"
    EXPECT_EQ(f.link(f.idle).clusters_to_groups(f.table, f.groups, f.safety_copy), 3);
    EXPECT_EQ(f.safety_copies, 1);
    EXPECT_EQ(f.cell("Groupe", 1), "2");
    EXPECT_EQ(f.cell("Groupe", 2), "1");
    EXPECT_EQ(f.cell("Libellé", 1), "4");
    EXPECT_EQ(f.cell("Libellé", 3), "5");
    EXPECT_EQ(group_legend(f.groups, 1), "cluster 1");
    EXPECT_EQ(group_legend(f.groups, 2), "cluster 2");
    EXPECT_EQ(group_legend(f.groups, 3), "");  // every legend of 1..30 cleared first
    EXPECT_EQ(group_legend(f.groups, 30), "");
    EXPECT_EQ(f.dialogs.messages.back(), "3 ré-affectations effectuées dans 2 Groupes = clusters...");
}

// In each case the result is false, groups, labels and legends stay as the fixture set them, and
// no safety copy is asked for. With an unreadable last line even the valid lines A and B are not
// applied, and answering no to the count warning stops the change just as a first no does.
TEST(RLink, NothingChangesWhenTheFileIsMissingUnreadableOrRefused) {
    struct Case {
        const char* what;
        std::optional<std::vector<std::string>> file;
        std::deque<char> answers;
    };
    const Case cases[] = {
        {"no clusters file", std::nullopt, {}},
        {"user says no", std::vector<std::string>{"h", "A\t1", "B\t1", "C\t1"}, {'N'}},
        {"unreadable cluster on the last line", std::vector<std::string>{"h", "A\t1", "B\t1", "C\tx"}, {'O'}},
        {"fewer lines, user stops", std::vector<std::string>{"h", "A\t1"}, {'O', 'N'}},
    };
    for (const auto& c : cases) {
        RFixture f;
        if (c.file) {
            ASSERT_TRUE(write_text_lines(f.exchange / "acp_res_clusters.txt", *c.file));
        }
        f.dialogs.answers = c.answers;
        EXPECT_FALSE(f.link(f.idle).clusters_to_groups(f.table, f.groups, f.safety_copy)) << c.what;
        EXPECT_EQ(f.cell("Groupe", 1), "4") << c.what;
        EXPECT_EQ(f.cell("Libellé", 1), "la") << c.what;
        EXPECT_EQ(group_legend(f.groups, 1), "ancienne 1") << c.what;
        EXPECT_EQ(f.safety_copies, 0) << c.what;
    }
}

// The count warning is the second question and shows 1 cluster for 3 analyses. Only A takes
// cluster 3 and B keeps group 4; the final "N" leaves "la" in "Libellé".
TEST(RLink, FewerClustersThanAnalysesAfterTheWarning) {
    RFixture f;
    ASSERT_TRUE(write_text_lines(f.exchange / "acp_res_clusters.txt", {"h", "A\t3"}));
    f.dialogs.answers = {'O', 'O', 'N'};  // re-assign; go on despite the count; do not keep groups
    EXPECT_EQ(f.link(f.idle).clusters_to_groups(f.table, f.groups, f.safety_copy), 1);
    EXPECT_NE(f.dialogs.asked[1].text.find("1 / 3"), std::string::npos);
    EXPECT_EQ(f.cell("Groupe", 1), "3");
    EXPECT_EQ(f.cell("Groupe", 2), "4");
    EXPECT_EQ(f.cell("Libellé", 1), "la");
}

// One running Rgui session makes run_r refuse and report the count. With none running, "N" opens
// the set-up file in the editor instead of running. "O" starts folder/program with its parameters
// and script inside the exchange folder, through start rather than run_and_wait.
TEST(RLink, ConfiguredProgramStartsAfterLancerAndNotWhileASessionRuns) {
    RFixture f;
    std::vector<std::string> setup(6, "'");
    setup.insert(setup.end(), {"/opt/R", "Rgui.exe", "--no-save", "calcul.R"});
    ASSERT_TRUE(write_text_lines(f.dir / "rep_nom_R_script.txt", setup));
    // The process name taken from "Rgui.exe" is counted; the fake keys its counts by upper-case
    // name.
    f.idle.running["RGUI"] = 1;
    EXPECT_FALSE(f.link(f.idle).run_r());
    EXPECT_EQ(f.dialogs.messages.back(), "1  session(s) déjà en cours de Rgui");
    f.idle.running["RGUI"] = 0;
    f.dialogs.answers = {'N'};  // "Editer"
    EXPECT_FALSE(f.link(f.idle).run_r());
    EXPECT_EQ(f.idle.opened.back(), std::vector<std::filesystem::path>{f.dir / "rep_nom_R_script.txt"});
    f.dialogs.answers = {'O'};  // "Lancer"
    EXPECT_TRUE(f.link(f.idle).run_r());
    ASSERT_EQ(f.idle.calls.size(), 1u);
    EXPECT_EQ(f.idle.calls[0].words, (ProgramCall{"/opt/R/Rgui.exe", "--no-save", "calcul.R"}));
    EXPECT_EQ(f.idle.calls[0].folder, f.exchange);
    EXPECT_FALSE(f.idle.calls[0].waited);
}

// The script opened is the copy in the user folder, and that file exists once open_script returns.
TEST(RLink, HelpAndScriptComeFromTheUsersCopyOfTheShippedFiles) {
    RFixture f;
    const auto help = f.link(f.idle).help_text();
    ASSERT_TRUE(help);
    EXPECT_NE(help->find("clusters -> Groupes"), std::string::npos);
    f.link(f.idle).open_script();
    ASSERT_EQ(f.idle.opened.size(), 1u);
    EXPECT_EQ(f.idle.opened[0][0], f.dir / "acp-ridges_sources_R_QVL.txt");
    EXPECT_TRUE(std::filesystem::exists(f.dir / "acp-ridges_sources_R_QVL.txt"));
}

// Three clear families of waters, exported as "Fichier pour R" writes them (format a: the names
// are R's row names, so the heading line has one cell fewer).
const std::vector<std::string> exported = {
    "Ca\tMg\tNa\tCl\tHCO3",
    "Karst1\t101\t10.2\t5.1\t10\t305",   "Sea1\t21\t5.1\t198\t301\t52",   "Gypse1\t298\t80\t31\t41\t151",
    "Karst2\t98\t9.9\t4.9\t10.4\t298",   "Sea2\t19.5\t4.9\t205\t296\t49", "Gypse2\t305\t79\t29\t39\t149",
    "Karst3\t103\t10.1\t5.2\t9.8\t310", "Sea3\t20.3\t5.2\tNA\t305\t51",  "Gypse3\t301\t81\t30.5\t40.5\t152",
};

// A real round trip, skipped when Rscript cannot be found.
TEST(RLink, RscriptClustersTheExportAndTheGroupsFollow) {
    if (!find_program("Rscript")) GTEST_SKIP() << "Rscript is not installed (Debian package r-base-core)";
    RFixture f;
    // Empties the fixture's A, B and C table, so only the nine analyses S1..S9 below, all in group
    // 1, are in it.
    f.table.initialise_columns();
    std::vector<std::string> rows{"n\tNom\tGroupe"};
    for (int i = 1; i <= 9; ++i) rows.push_back(std::to_string(i) + "\tS" + std::to_string(i) + "\t1");
    ASSERT_EQ(read_table_text(rows, f.table), "");
    ASSERT_TRUE(write_text_lines(f.exchange / "presse_papier.txt", exported));
    SystemProcesses processes("", nullptr);
    ASSERT_TRUE(f.link(processes).run_r());
    const auto clusters = f.exchange / "acp_res_clusters.txt";
    // The program is started without waiting for it, so the test polls for the clusters file: 600
    // tries of 100 ms give R up to a minute. On failure it prints R's log.
    for (int i = 0; i < 600 && !std::filesystem::exists(clusters); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(std::filesystem::exists(clusters)) << read_text(f.exchange / "acp_R_log.txt").value_or("no log");

    // Nine lines for nine analyses bring no count warning, so the "N" answers the question about
    // keeping the old groups.
    f.dialogs.answers = {'O', 'N'};
    ASSERT_EQ(f.link(processes).clusters_to_groups(f.table, f.groups, f.safety_copy), 9);
    // Each family is one group, and the three groups differ.
    for (int family = 1; family <= 3; ++family) {
        // The export repeats Karst, Sea, Gypse in that order, so family 1 is in rows 1, 4 and 7
        // (Karst1..3).
        EXPECT_EQ(f.cell("Groupe", family + 3), f.cell("Groupe", family)) << family;
        EXPECT_EQ(f.cell("Groupe", family + 6), f.cell("Groupe", family)) << family;
    }
    EXPECT_NE(f.cell("Groupe", 1), f.cell("Groupe", 2));
    EXPECT_NE(f.cell("Groupe", 2), f.cell("Groupe", 3));
    EXPECT_NE(f.cell("Groupe", 1), f.cell("Groupe", 3));
    // Three clusters set legends 1 to 3; legend 4 was cleared along with the rest.
    EXPECT_EQ(group_legend(f.groups, 3), "cluster 3");
    EXPECT_EQ(group_legend(f.groups, 4), "");
}

}  // namespace
}  // namespace quelvane
