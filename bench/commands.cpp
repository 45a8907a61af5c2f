// What quelvane-cli compute and convert do with a table of 10 500 analyses, without the process
// around them: the tab-separated table read into the analysis table, the calculation pass, and
// the table written back as text (116 columns) or as a document. The README gives the whole
// commands' figures beside these.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>

#include "chemistry/calculation_pass.h"
#include "chemistry/constants_table.h"
#include "chemistry/species_table.h"
#include "exchange/document_files.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/table_text.h"
#include "workspace/text_file.h"

namespace {

using namespace quelvane;

// T°C, pH, c25°C, Ca, Mg, Na, K, HCO3, Cl, SO4, NO3, SiO2: karst, granite, gypsum, alluvial,
// thermal, coastal, dolomitic, river waters.
constexpr std::array<std::array<double, 12>, 8> base_analyses = {{
    {10.5, 7.35, 520, 98, 6.5, 4.8, 1.1, 305, 8.5, 12, 9.5, 6.2},
    {8.5, 6.2, 62, 3.2, 0.9, 5.5, 0.8, 14, 4.8, 4.2, 2.5, 16},
    {14.2, 7.1, 2350, 580, 95, 28, 4.2, 260, 35, 1580, 4.5, 14},
    {12.8, 7.2, 780, 128, 18.5, 22, 3.1, 340, 38, 62, 41, 11},
    {48, 7.9, 1450, 12, 2.5, 320, 14, 690, 75, 48, 0, 65},
    {15.5, 7.6, 4100, 135, 98, 690, 26, 280, 1290, 190, 8, 9},
    {11, 7.6, 610, 72, 38, 5.2, 1.3, 410, 9, 22, 6, 5},
    {16.2, 8.05, 410, 62, 7.8, 14, 2.9, 178, 21, 38, 11, 7},
}};

// The laboratory's table as a user gives it to the commands: its own columns only.
const std::filesystem::path& input_table() {
    static const std::filesystem::path path = [] {
        auto file = std::filesystem::temp_directory_path() / "quelvane_bench_commands_in.tsv";
        std::vector<std::string> lines = {"n\tNom\tLibellé\tT°C\tpH\tc25°C\tCa\tMg\tNa\tK\tHCO3\tCl\tSO4\tNO3\tSiO2"};
        std::mt19937 random(3);
        std::uniform_real_distribution<double> spread(0.8, 1.2);
        for (int r = 1; r <= max_analyses; ++r) {
            const auto& base = base_analyses[static_cast<std::size_t>(r) % base_analyses.size()];
            std::string line = std::to_string(r) + "\tForage n° " + std::to_string(r) + "\tnappe alluviale";
            for (std::size_t k = 0; k < base.size(); ++k) {
                line += '\t';
                if (base[k] != 0) line += number_text(std::round((k < 2 ? base[k] : base[k] * spread(random)) * 100) / 100);
            }
            lines.push_back(std::move(line));
        }
        write_text_lines(file, lines);
        return file;
    }();
    return path;
}

std::filesystem::path output(const char* name) { return std::filesystem::temp_directory_path() / name; }

DocumentContents read_input() {
    DocumentContents contents;
    const auto lines = read_text_lines(input_table());
    if (lines) read_table_text(*lines, contents.table);
    return contents;
}

struct Chemistry {
    SpeciesTable species;
    ConstantsTable constants;
    CalculationOptions options;
    Chemistry() { constants.add_fallback_rows(); }
};

// compute -o out.tsv (argument 0) and compute -o out.qvl (argument 1).
void BM_Compute(benchmark::State& state) {
    const Chemistry chemistry;
    const bool document = state.range(0) == 1;
    for (auto _ : state) {
        DocumentContents contents = read_input();
        recalcule(contents.table, chemistry.species, chemistry.constants, chemistry.options, {});
        const bool written = document ? write_document_file(output("quelvane_bench_out.qvl"), contents).empty()
                                      : write_table_text(output("quelvane_bench_out.tsv"), contents.table);
        if (!written) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_Compute)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// convert in.tsv -o out.tsv: read and written again, no pass.
void BM_Convert(benchmark::State& state) {
    for (auto _ : state) {
        const DocumentContents contents = read_input();
        if (!write_table_text(output("quelvane_bench_out.tsv"), contents.table)) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_Convert)->Unit(benchmark::kMillisecond);

// The parts of those: reading the table, and writing the computed one.
void BM_ReadTableText(benchmark::State& state) {
    for (auto _ : state) {
        const DocumentContents contents = read_input();
        benchmark::DoNotOptimize(contents.table.cell(0, max_analyses).data());
    }
}
BENCHMARK(BM_ReadTableText)->Unit(benchmark::kMillisecond);

void BM_WriteComputedTableText(benchmark::State& state) {
    const Chemistry chemistry;
    DocumentContents contents = read_input();
    recalcule(contents.table, chemistry.species, chemistry.constants, chemistry.options, {});
    for (auto _ : state) {
        if (!write_table_text(output("quelvane_bench_out.tsv"), contents.table)) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteComputedTableText)->Unit(benchmark::kMillisecond);

}  // namespace
