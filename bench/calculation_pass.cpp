// The full calculation pass over 10 500 realistic analyses (target: under 150 ms on one core).

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>

#include "chemistry/calculation_pass.h"
#include "chemistry/constants_table.h"
#include "chemistry/species_table.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"

namespace {

using quelvane::AnalysisTable;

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
// Same order as the columns of base_analyses, so index k names the quantity held in base[k], and
// realistic_table uses it to find each target column.
constexpr std::array<const char*, 12> headings = {"T°C", "pH", "c25°C", "Ca", "Mg", "Na", "K",
                                                  "HCO3", "Cl", "SO4", "NO3", "SiO2"};

// Row r copies base water r % 8, so row 1 takes the granite water and row 8 the karst water; every
// value from c25°C onwards is multiplied by a random factor in [0.8, 1.2).
AnalysisTable realistic_table(int rows) {
    AnalysisTable table;
    table.set_analysis_count(rows);
    // The fixed seed gives the same table on every run, so timings from one run to the next
    // compare like with like.
    std::mt19937 random(1);
    std::uniform_real_distribution<double> spread(0.8, 1.2);
    std::array<int, headings.size()> columns{};
    // Columns are looked up once here rather than once per cell inside the row loop.
    for (std::size_t k = 0; k < headings.size(); ++k) columns[k] = table.column_of(headings[k]);
    for (int r = 1; r <= rows; ++r) {
        const auto& base = base_analyses[static_cast<std::size_t>(r) % base_analyses.size()];
        table.set_cell(0, r, std::to_string(r));
        table.set_cell(table.column_of("Nom"), r, "Analyse " + std::to_string(r));
        for (std::size_t k = 0; k < headings.size(); ++k) {
            // A zero in the base row, such as the thermal water's NO3, leaves the cell blank; no
            // random factor is drawn for it, so the later draws shift.
            if (base[k] == 0) continue;
            const double value = k < 2 ? base[k] : base[k] * spread(random);  // T and pH as sampled
            table.set_cell(columns[k], r, quelvane::fixed_text(4, 2, value));
        }
    }
    return table;
}

void BM_CalculationPass(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const AnalysisTable original = realistic_table(rows);
    const quelvane::SpeciesTable species;
    quelvane::ConstantsTable constants;
    // The fallback rows supply the log K the pass needs without reading a database file.
    constants.add_fallback_rows();
    const quelvane::CalculationOptions options;
    for (auto _ : state) {
        // The copy is made with the timer paused, so each iteration starts from the same
        // uncomputed table and the copy's cost stays out of the result.
        state.PauseTiming();
        AnalysisTable table = original;
        state.ResumeTiming();
        const auto summary = quelvane::recalcule(table, species, constants, options, {});
        benchmark::DoNotOptimize(summary.mean_balance);
    }
    // One item per analysis, so the reported rate is analyses per second.
    state.SetItemsProcessed(state.iterations() * rows);
}
// The argument reaches the benchmark as state.range(0), giving 10 500 rows.
BENCHMARK(BM_CalculationPass)->Arg(10500)->Unit(benchmark::kMillisecond);

}  // namespace
