// The pass with the genuine WATEQ4F database against PHREEQC's own run on the same analyses
// (../shared/fixtures/phreeqc: in_table.tsv, out.pqo).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "calculation_pass_fixture.h"
#include "workspace/cell_text.h"
#include "workspace/table_text.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

const std::filesystem::path phreeqc_dir = std::filesystem::path(QUELVANE_SHARED_DIR) / "fixtures/phreeqc";

// Saturation index by phase name for solution `n` of a PHREEQC output.
std::map<std::string, double> phreeqc_indices(const std::vector<std::string>& lines, int n) {
    std::map<std::string, double> indices;
    const std::string start = "Initial solution " + std::to_string(n) + ".";
    bool in_solution = false, in_indices = false;
    for (const auto& line : lines) {
        if (line.rfind("Initial solution ", 0) == 0) in_solution = line.rfind(start, 0) == 0;
        if (!in_solution) continue;
        if (line.find("Saturation indices") != std::string::npos) {
            in_indices = true;
            continue;
        }
        if (in_indices && line.rfind("  ", 0) == 0) {
            std::istringstream words(line);
            std::string name, si;
            if (words >> name >> si && is_number(si)) indices[name] = to_number(si);
        }
    }
    return indices;
}

TEST(CalculationPassPhreeqc, SaturationIndicesCloseToPhreeqcForFreshWaters) {
    const auto database = read_text_lines(phreeqc_dir / "wateq4f.dat");
    const auto analyses = read_text_lines(phreeqc_dir / "in_table.tsv");
    const auto output = read_text_lines(phreeqc_dir / "out.pqo");
    if (!database || !analyses || !output) GTEST_SKIP() << "PHREEQC fixtures not found in " << phreeqc_dir;

    PassBench bench;
    bench.constants.reset_to_carbonate_rows();
    bench.constants.traite_wateq4f_espace(*database);
    ASSERT_EQ(read_table_text(*analyses, bench.table), "");
    bench.run();

    // The pass takes every analysed concentration as a free ion; PHREEQC also forms ion pairs
    // (CaSO4°, CaHCO3+, MgSO4°...). In the karst water (I = 0.008) the pairs hold a few per cent
    // of Ca and SO4, about 0.1 log unit on the gypsum index; in the granite water (I < 0.001)
    // they are negligible and the two agree to rounding.
    struct Case {
        int row;
        double tolerance;
    };
    const std::pair<const char*, const char*> minerals[] = {{"IsCalcite", "Calcite"}, {"IsAragonite", "Aragonite"},
                                                            {"IsDolomite", "Dolomite"}, {"IsGypse", "Gypsum"},
                                                            {"IsAnhydrite", "Anhydrite"}, {"pCO2 éq.[atm]", "CO2(g)"}};
    for (const Case c : {Case{1, 0.15}, Case{6, 0.02}}) {
        const auto expected = phreeqc_indices(*output, c.row);
        for (const auto& [heading, phase] : minerals) {
            ASSERT_TRUE(expected.count(phase)) << phase;
            const auto& cell = bench.at(heading, c.row);
            // The pCO2 cell holds the pressure, then its logarithm.
            const double ours = std::string(heading) == "pCO2 éq.[atm]" ? to_number(field(cell, 2)) : to_number(cell);
            EXPECT_NEAR(ours, expected.at(phase), c.tolerance) << "row " << c.row << " " << phase << ": " << cell;
        }
    }
}

}  // namespace
}  // namespace quelvane
