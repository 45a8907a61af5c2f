// quelvane-cli export and stats, run as a user would run them.

#include <gtest/gtest.h>

#include "cli_run.h"
#include "workspace/analysis_table.h"
#include "workspace/table_text.h"

namespace quelvane {
namespace {

// Seven analyses on two integer parameters (those of the clustering test), flagged for statistics.
const std::vector<std::string> seven = {
    "n\tNom\tStat\tGroupe\tT°C\tO2\tCa",
    "1\tA\tx\t\t0\t0\t40.08", "2\tB\tx\t\t1\t0\t80.16", "3\tC\tx\t\t2\t0\t",  "4\tD\tx\t\t10\t0\t12",
    "5\tE\t\t\t11\t2\t13",    "6\tF\tx\t\t20\t0\t14",    "7\tF\tx\t\t21\t0\t15",
};

// Each test gets its own temporary folder holding seven.txt, written from `seven` when the fixture
// is built. `dir` must stay declared before `input`, which is initialised from it.
struct Commands : testing::Test {
    TempDir dir;
    std::filesystem::path input = dir / "seven.txt";
    Commands() { EXPECT_TRUE(write_text_lines(input, seven)); }
    std::string in() const { return shell_quoted(input); }
    std::string out(const std::string& name) const { return shell_quoted(dir / name); }
    // An unreadable or absent output gives an empty vector instead of throwing, so a test's size
    // or index checks fail on it.
    std::vector<std::string> lines(const std::string& name) const { return read_text_lines(dir / name).value_or(std::vector<std::string>{}); }
};

TEST_F(Commands, ClusterWritesTheGroupsWorkedByHandAndThePicture) {
    const auto r = run(dir, "stats cluster " + in() + " --params T°C,O2 --no-normalise --threshold 25 -o " + out("groups.tsv") +
                               " --picture " + out("tree.svg"));
    ASSERT_EQ(r.status, 0) << r.errors;
    AnalysisTable table;
    ASSERT_EQ(read_table_text(lines("groups.tsv"), table), "");
    std::string groups;
    // Joins the Groupe cells of the seven analyses into one string, row 1 first.
    for (int row = 1; row <= 7; ++row) groups += table.cell(table.column_of("Groupe"), row);
    // With the raw values and a threshold of 25, A, B and C (T°C 0, 1, 2) form group 3, D and E
    // (10, 11) form group 1, and the two F rows (20, 21) form group 2. E gets a group although its
    // Stat cell is empty.
    EXPECT_EQ(groups, "3331122");
    EXPECT_NE(r.output.find("2 Paramètres = T°C , O2"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Groupe 3  3"), std::string::npos) << r.output;
    // rfind at position 0 matches only at the start, so the file must begin with the XML
    // declaration; a missing file reads as "" and fails.
    EXPECT_EQ(read_text(dir / "tree.svg").value_or("").rfind("<?xml", 0), 0u);
}

TEST_F(Commands, ClusterRefusesAValueThatIsNoNumberNamingItsCell) {
    auto with_limit = seven;
    with_limit[4] = "4\tD\tx\t\t<10\t0\t12";
    ASSERT_TRUE(write_text_lines(input, with_limit));
    const auto r = run(dir, "stats cluster " + in() + " --params T°C,O2 -o " + out("groups.tsv"));
    // A cell that is no number ends with status 1 and no output, while the one-parameter call
    // below is an argument error with status 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("row 4, column \"T°C\": \"<10\""), std::string::npos) << r.errors;
    EXPECT_FALSE(std::filesystem::exists(dir / "groups.tsv"));

    const auto one = run(dir, "stats cluster " + in() + " --params O2 -o " + out("groups.tsv"));
    EXPECT_EQ(one.status, 2);
    EXPECT_NE(one.errors.find("at least 2"), std::string::npos);
}

TEST_F(Commands, CorrelationWritesTheMatrixWithItsHeadings) {
    const auto r = run(dir, "stats correlation " + in() + " -o " + out("r.tsv") + " --r2");
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto matrix = lines("r.tsv");
    ASSERT_GT(matrix.size(), 3u);
    // The corner cell is empty, so the heading line starts with a tab; TDS leads although
    // seven.txt has no such column.
    EXPECT_EQ(matrix[0].rfind("\tTDS\tT°C\tpH\t", 0), 0u);
    EXPECT_EQ(matrix[1].rfind("TDS\t", 0), 0u);
    // Six of the seven analyses are flagged "Stat".
    EXPECT_NE(r.output.find(" sur 6 (7 analyses)"), std::string::npos) << r.output;
}

TEST_F(Commands, SummaryAndExtractionWriteTheirTables) {
    const auto summary = run(dir, "stats summary " + in() + " --columns T°C,O2 --statistic minmax --scope all -o " + out("s.txt"));
    ASSERT_EQ(summary.status, 0) << summary.errors;
    const auto s = lines("s.txt");
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0], "   MIN-MAX pour l'ensemble des échantillons de seven.txt");
    EXPECT_EQ(s[3], "\tT°C\t\t\tO2");
    // Each column takes three cells: minimum, dash and maximum. O2's maximum of 2 comes only from
    // E, which has no Stat flag, so --scope all counts unflagged analyses.
    EXPECT_EQ(s[4], "\t  0.00\t-\t21.00\t  0.00\t-\t  2.00");

    // No group has a legend: the extraction has nothing to show.
    const auto none = run(dir, "stats extract " + in() + " --column T°C -o " + out("e.txt"));
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.errors.find("Aucun résultat trouvé"), std::string::npos);
    const auto kind = run(dir, "stats extract " + in() + " --column T°C --value mmol -o " + out("e.txt"));
    EXPECT_EQ(kind.status, 2);
    EXPECT_NE(kind.errors.find("not a field"), std::string::npos);

    // Written as a .qvl document, the clustering keeps its group legends, which the extraction
    // below lists.
    const auto clustered = run(dir, "stats cluster " + in() + " --params T°C,O2 --no-normalise -o " + out("c.qvl"));
    ASSERT_EQ(clustered.status, 0) << clustered.errors;
    const auto extracted = run(dir, "stats extract " + out("c.qvl") + " --column T°C -o " + out("e.txt"));
    ASSERT_EQ(extracted.status, 0) << extracted.errors;
    EXPECT_EQ(lines("e.txt")[1], "gr1 \tgr2 \tgr3");  // the legends the clustering gave
}

TEST_F(Commands, ExportWritesTheChosenColumnsForROrASpreadsheet) {
    const auto r = run(dir, "export r " + in() + " --columns Nom,O2,Ca --format a --index nom+n --link _ -o " + out("r.txt"));
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto text = lines("r.txt");
    ASSERT_EQ(text.size(), 8u);
    // Ca comes before O2 although it was asked after it, and Nom is absent because it serves as
    // the row name.
    EXPECT_EQ(text[0], "Ca[mg/L]\tO2");  // table order
    // C_3 joins Nom, the --link text and n. C's empty Ca cell is written as NA.
    EXPECT_EQ(text[3], "C_3\tNA\t0");

    // Without --index the names stand alone, and rows 6 and 7 are both F. One duplicate is
    // reported, yet the export still succeeds.
    const auto duplicates = run(dir, "export r " + in() + " --columns Nom,O2 --format a -o " + out("r.txt"));
    EXPECT_EQ(duplicates.status, 0);
    EXPECT_NE(duplicates.errors.find(" 1 doublon(s)"), std::string::npos) << duplicates.errors;

    ASSERT_TRUE(write_text_lines(dir / "list.dls", {"2", "3", "2", "Nom,Ca,Zn", ",x,x"}));
    const auto listed = run(dir, "export spreadsheet " + in() + " --dls " + out("list.dls") + " --decimal , -o " + out("s.txt"));
    ASSERT_EQ(listed.status, 0) << listed.errors;
    EXPECT_EQ(lines("s.txt")[0], "Ca[meq/L]");
    // Row A's 40.08 mg/L of calcium divided by 20.04 mg per meq gives 2.
    EXPECT_EQ(lines("s.txt")[1].front(), '2');  // the meq/L the calculation pass wrote
}

TEST_F(Commands, FailuresSayWhatIsWrongAndWriteNothing) {
    ASSERT_TRUE(write_text_lines(dir / "bad.dls", {"x"}));
    // Each pair holds the arguments and a fragment the error text must contain. The folder "no
    // folder" is never created, so writing into it fails.
    const std::pair<std::string, const char*> cases[] = {
        {"export r " + in() + " --columns Nom,Zinc -o " + out("o.txt"), "no column \"Zinc\""},
        {"export spreadsheet " + in() + " --dls " + out("bad.dls") + " -o " + out("o.txt"), "bad.dls"},
        {"export r " + in() + " -o " + out("no folder/o.txt"), "cannot write"},
        {"stats summary " + in() + " -o " + out("o.txt"), "--columns or --dls"},
        {"stats extract " + in() + " --column Zinc -o " + out("o.txt"), "no column \"Zinc\""},
    };
    for (const auto& [arguments, error] : cases) {
        const auto r = run(dir, arguments);
        EXPECT_NE(r.status, 0) << arguments;
        EXPECT_NE(r.errors.find(error), std::string::npos) << arguments << "\n" << r.errors;
    }
    // All cases share o.txt, so this shows that no failure left a file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "o.txt"));
}

}  // namespace
}  // namespace quelvane
