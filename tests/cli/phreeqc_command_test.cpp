// quelvane-cli phreeqc, run as a user would run it, with the real PHREEQC of ../shared/tools
// (skipped, saying so, where ../shared is absent).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "cli_run.h"
#include "temp_dir.h"
#include "workspace/cell_text.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

const std::filesystem::path shared = QUELVANE_SHARED_DIR;
const std::filesystem::path phreeqc = shared / "tools/phreeqc/bin/phreeqc";
const std::filesystem::path database = shared / "tools/phreeqc/database/wateq4f.dat";
const std::filesystem::path analyses = shared / "fixtures/phreeqc/in_table.tsv";

std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        out.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return out;
        start = tab + 1;
    }
}

TEST(PhreeqcCommand, IndicesOfPhreeqcBesideOurOwn) {
    if (!std::filesystem::exists(phreeqc)) GTEST_SKIP() << "no " << phreeqc << ": the shared PHREEQC is not here";
    TempDir dir;
    const std::string home = "QUELVANE_HOME=" + shell_quoted(dir / "home folder");
    const auto r = run(dir, "phreeqc " + shell_quoted(analyses) + " -o " + shell_quoted(dir / "indices.tsv") + " --program " +
                               shell_quoted(phreeqc) + " --database " + shell_quoted(database) + " --wateq4f " +
                               shell_quoted(database),
                      home);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(std::filesystem::exists(dir / "home folder" / "out.pqo"));
    const auto lines = read_text_lines(dir / "indices.tsv").value();
    ASSERT_EQ(lines.size(), 7u);
    const auto headings = cells(lines[0]);
    EXPECT_EQ(headings[0], "nom");
    EXPECT_EQ(headings[3], "Calcite");
    const auto ours = std::find(headings.begin(), headings.end(), "Calcite Quelvane");
    ASSERT_NE(ours, headings.end());
    const auto column = static_cast<std::size_t>(ours - headings.begin());
    EXPECT_EQ(cells(lines[1])[3], "0.14");  // PHREEQC's calcite index of the karst spring
    // Our WATEQ Debye-Hückel pass and PHREEQC's full speciation agree on the fresh waters' calcite
    // index within the ion pairs our pass leaves out.
    for (const int row : {1, 3, 4}) {
        const auto row_cells = cells(lines[static_cast<std::size_t>(row)]);
        ASSERT_GT(row_cells.size(), column + 1) << lines[static_cast<std::size_t>(row)];
        EXPECT_TRUE(is_number(row_cells[column])) << row_cells[column];
        EXPECT_LT(std::abs(to_number(row_cells[column + 1])), 0.15) << lines[static_cast<std::size_t>(row)];
    }
    // The acid mine water has no carbonate index from PHREEQC, so no difference either.
    EXPECT_EQ(cells(lines[5])[column + 1], "");
}

TEST(PhreeqcCommand, AMissingProgramSaysSoAndWritesNoIndices) {
    if (!std::filesystem::exists(analyses)) GTEST_SKIP() << "no " << analyses;
    TempDir dir;
    const std::string home = "QUELVANE_HOME=" + shell_quoted(dir / "home");
    const auto r = run(dir, "phreeqc " + shell_quoted(analyses) + " -o " + shell_quoted(dir / "indices.tsv") +
                               " --program " + shell_quoted(dir / "no phreeqc"), home);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("PHREEQC introuvable"), std::string::npos) << r.errors;
    EXPECT_FALSE(std::filesystem::exists(dir / "indices.tsv"));
    const auto rows = run(dir, "phreeqc " + shell_quoted(analyses) + " -o " + shell_quoted(dir / "indices.tsv") + " --rows 9",
                         home);
    EXPECT_EQ(rows.status, 2);
    EXPECT_NE(rows.errors.find("--rows"), std::string::npos) << rows.errors;
}

}  // namespace
}  // namespace quelvane
