// The PHREEQC input file, against the file recorded from the analyses of
// ../shared/fixtures/phreeqc/in_table.tsv, and the value rules on a small table of awkward cells.

#include "exchange/phreeqc_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "workspace/analysis_table.h"
#include "workspace/table_text.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

const std::filesystem::path recorded = std::filesystem::path(QUELVANE_SHARED_DIR) / "fixtures/phreeqc";

AnalysisTable table_of(const std::vector<std::string>& lines) {
    AnalysisTable table;
    table.initialise_columns();
    EXPECT_EQ(read_table_text(lines, table), "");
    return table;
}

TEST(PhreeqcInput, WritesTheRecordedInputForTheSixAnalyses) {
    if (!std::filesystem::exists(recorded)) GTEST_SKIP() << "no " << recorded << ": the recorded PHREEQC runs are not here";
    const AnalysisTable table = table_of(read_text_lines(recorded / "in_table.tsv").value());
    const PhreeqcInput all = write_phreeqc_input(table, phreeqc_marked_rows(table), {}, "25");
    EXPECT_EQ(all.lines, read_text_lines(recorded / "in.pqi").value());
    EXPECT_EQ(all.rows, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(all.solutions, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(all.notes.empty());
    const PhreeqcInput one = write_phreeqc_input(table, {1}, {}, "25");
    EXPECT_EQ(one.lines, read_text_lines(recorded / "in1.pqi").value());
}

// Headings and one row per case; the SOLUTION block's lines are looked up by keyword.
const std::string headings = "n\tNom\tPhreeq\tT°C\tpH\teH\tCa\tMg\tNa\tFer\tFe(II)\tFe(III)\tHCO3\tCl\tSO4\tNO3\tSiO2\tAs\tLithiumTotal";

std::vector<std::string> block(const PhreeqcInput& input, std::size_t solution_index) {
    std::vector<std::string> lines;
    std::size_t seen = 0;
    for (const auto& line : input.lines) {
        if (line.starts_with("SOLUTION")) ++seen;
        if (seen == solution_index + 1) lines.push_back(line);
    }
    return lines;
}

bool has_line(const std::vector<std::string>& lines, const std::string& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

TEST(PhreeqcInput, CellsAreCleanedAsPhreeqcNeedsThem) {
    const AnalysisTable table = table_of({
        headings,
        "7\tSource é-2\toui\t25\t7,2\t200\t<0.5\t n.a. \t12,5\t0.1\t\t\t305\t\t\t\t\t0.01\t0.3",
        "8\tPuits ç\toui\t\t8.1\t\t40\t\t\t\t0.2\t0.05\t120\t\t\t\t\t\t",
    });
    const PhreeqcInput input = write_phreeqc_input(table, {1, 2}, {"LithiumTotal", "Missing"}, "12");
    const auto first = block(input, 0), second = block(input, 1);
    struct Case {
        const std::vector<std::string>& lines;
        const char* line;
    };
    const Case present[] = {
        {first, "SOLUTION      7  Sourcee2"},     // accent kept as its letter, hyphen and blank dropped
        {first, "    pH        7.2"},              // decimal comma sent as a point
        {first, "    pe        3.38067942191905"},  // 200 mV at 25 °C
        {first, "    Ca        0.5"},              // "<" dropped
        {first, "    Mg        0"},                // "n.a." is no value
        {first, "    Na        12.5"},
        {first, "    Fe     0.1"},                 // Fe(II) and Fe(III) both empty: total iron
        {first, "    As        0.01"},             // the table has the column
        {first, "    LithiumTotal 0.3"},           // a long extra element still has its blank
        {second, "SOLUTION      8  Puitsc"},
        {second, "    temp      12"},              // empty: the reference temperature
        {second, "    pe        4"},
        {second, "    density   1"},
        {second, "    Fe(+2) 0.2"},
        {second, "    Fe(+3) 0.05"},
        {second, "    Alkalinity 120 as HCO3"},
    };
    for (const auto& c : present) EXPECT_TRUE(has_line(c.lines, c.line)) << c.line;
    for (const auto& lines : {first, second}) {
        EXPECT_EQ(lines.back(), "    -water    1 # kg");
        for (const auto& line : lines) EXPECT_FALSE(line.starts_with("    Missing")) << line;
        for (const auto& line : lines) EXPECT_FALSE(line.starts_with("    As(+3)")) << line;
    }
    EXPECT_FALSE(has_line(first, "    Fe(+2) "));
    EXPECT_FALSE(has_line(second, "    Fe     "));
}

TEST(PhreeqcInput, RowsThatCannotBeSentAsTheyStandAreToldAbout) {
    const AnalysisTable table = table_of({
        headings,
        "3\tA\toui\t10\t\t\t1",    // empty pH: left out
        "3\tB\toui\t10\t0\t\t1",   // repeated n is not the trouble here: pH 0 is sent as 7
        "3\tC\toui\t10\t7\t\t1",   // repeated n: row number 3 is taken, so the next free one
        "x\tD\t\t10\t7\t\t1",      // not marked
        "\tE\toui\t10\t7\t\t1",    // empty n: its row number
    });
    const std::vector<int> marked = phreeqc_marked_rows(table);
    EXPECT_EQ(marked, (std::vector<int>{1, 2, 3, 5}));
    const PhreeqcInput input = write_phreeqc_input(table, marked, {}, "25");
    EXPECT_EQ(input.rows, (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(input.solutions, (std::vector<int>{3, 4, 5}));
    ASSERT_EQ(input.notes.size(), 4u);
    EXPECT_EQ(input.notes[0].kind, PhreeqcRowNote::empty_ph);
    EXPECT_EQ(input.notes[0].row, 1);
    EXPECT_EQ(input.notes[1].kind, PhreeqcRowNote::ph_zero);
    EXPECT_EQ(input.notes[2].kind, PhreeqcRowNote::number_replaced);
    EXPECT_EQ(input.notes[2].solution, 4);
    EXPECT_EQ(input.notes[3].kind, PhreeqcRowNote::number_replaced);
    EXPECT_TRUE(has_line(block(input, 0), "    pH        7"));
    // The single-row request sends a row whatever its "Phreeq" cell holds.
    EXPECT_EQ(write_phreeqc_input(table, {4}, {}, "25").rows, std::vector<int>{4});
}

TEST(PhreeqcInput, ListFilesSkipCommentsAndBlankLines) {
    EXPECT_EQ(read_phreeqc_list({"' minerals", "  Calcite  ", "", "\t", "'Gypsum", "Barite"}),
              (std::vector<std::string>{"Calcite", "Barite"}));
}

}  // namespace
}  // namespace quelvane
