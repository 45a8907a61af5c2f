// Ten realistic analyses whose computed cells were worked out independently, by
// tests/fixtures/chemistry/pass_fixture_expected.py from the written rules (fallback constants,
// WATEQ Debye-Hückel, H3O+ and OH- in the balance, Tc = 25 °C).

#include <gtest/gtest.h>

#include <filesystem>

#include "calculation_pass_fixture.h"
#include "workspace/table_text.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

const std::filesystem::path fixture_dir = std::filesystem::path(QUELVANE_SOURCE_DIR) / "tests/fixtures/chemistry";

TEST(CalculationPassFixture, TenAnalysesMatchTheIndependentWorking) {
    const auto analyses = read_text_lines(fixture_dir / "pass_fixture_analyses.txt");
    const auto expected = read_text_lines(fixture_dir / "pass_fixture_expected.txt");
    ASSERT_TRUE(analyses && expected);

    PassBench bench;
    ASSERT_EQ(read_table_text(*analyses, bench.table), "");
    ASSERT_EQ(bench.table.analysis_count(), 10);
    const auto summary = bench.run();
    EXPECT_EQ(summary.rows_computed, 10);
    EXPECT_TRUE(bench.dialogs.messages.empty());

    ASSERT_FALSE(expected->empty());
    for (const auto& line : *expected) {
        const auto first_tab = line.find('\t');
        const auto second_tab = line.find('\t', first_tab + 1);
        ASSERT_NE(second_tab, std::string::npos) << line;
        const int row = std::stoi(line.substr(0, first_tab));
        const auto heading = line.substr(first_tab + 1, second_tab - first_tab - 1);
        EXPECT_EQ(bench.at(heading, row), line.substr(second_tab + 1)) << "row " << row << " " << heading;
    }
}

}  // namespace
}  // namespace quelvane
