// A document's table written as text and imported again gives back the same analyses and,
// through the calculation pass, the same computed cells.

#include <gtest/gtest.h>

#include "cli_run.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/table_text.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

// The fields a cell shows ("|" and tab separated), each trimmed: the alignment blanks of a value
// may differ, its digits may not.
std::vector<std::string> shown_fields(std::string_view cell) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= cell.size(); ++i) {
        if (i < cell.size() && cell[i] != '|' && cell[i] != '\t') continue;
        fields.emplace_back(trim_blanks(cell.substr(start, i - start)));
        start = i + 1;
    }
    while (!fields.empty() && fields.back().empty()) fields.pop_back();
    return fields;
}

AnalysisTable read_table(const std::filesystem::path& file) {
    AnalysisTable table;
    const auto lines = read_text_lines(file);
    EXPECT_TRUE(lines) << file;
    if (lines) {
        EXPECT_EQ(read_table_text(*lines, table), "") << file;
    }
    return table;
}

TEST(TextRoundTrip, DemoDocumentComesBackFromItsTableText) {
    const std::filesystem::path demo = std::filesystem::path(QUELVANE_SOURCE_DIR) / "data" / "demo.qvl";
    TempDir dir;
    ASSERT_EQ(run(dir, "compute " + shell_quoted(demo) + " -o " + shell_quoted(dir / "original.tsv")).status, 0);
    ASSERT_EQ(run(dir, "convert " + shell_quoted(demo) + " -o " + shell_quoted(dir / "table.tsv")).status, 0);
    const auto imported = run(dir, "import " + shell_quoted(dir / "table.tsv") + " -o " + shell_quoted(dir / "back.tsv"));
    ASSERT_EQ(imported.status, 0) << imported.errors;
    // No analysis lost a major ion on the way, so the import log reports nothing.
    EXPECT_EQ(imported.errors.find("erreur_log.txt"), std::string::npos) << imported.errors;

    const auto original = read_table(dir / "original.tsv");
    const auto back = read_table(dir / "back.tsv");
    ASSERT_EQ(back.analysis_count(), original.analysis_count());
    ASSERT_EQ(original.analysis_count(), 40);
    for (int c = 0; c < original.column_count(); ++c) {
        const auto& heading = original.cell(c, 0);
        const int other = back.column_of(heading);
        ASSERT_GE(other, 0) << heading;
        for (int row = 1; row <= original.analysis_count(); ++row) {
            EXPECT_EQ(shown_fields(back.cell(other, row)), shown_fields(original.cell(c, row)))
                << heading << ", analysis " << row << ": \"" << back.cell(other, row) << "\" for \""
                << original.cell(c, row) << "\"";
        }
    }
    EXPECT_EQ(back.column_count(), original.column_count());
}

}  // namespace
}  // namespace quelvane
