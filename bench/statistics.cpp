// The statistics on a full table: the correlation matrix of 10 500 analyses over 60 filled columns
// (target under 100 ms, reading the cells included), and the clustering of 10 500 samples on 10
// parameters (target under 5 s and under 1 GB of memory; the peak is reported as peak_MB).

#include <benchmark/benchmark.h>

#include <random>
#include <sys/resource.h>

#include "chemistry/species_table.h"
#include "statistics/clustering_data.h"
#include "statistics/clustering_run.h"
#include "statistics/correlation.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"

namespace {

using namespace quelvane;

constexpr int samples = 10500;

double peak_megabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_CorrelationMatrix(benchmark::State& state) {
    AnalysisTable table;
    table.set_analysis_count(samples);
    std::mt19937 random(11);
    std::normal_distribution<double> value(50, 20);
    const int first = table.column_of("TDS"), stat = table.column_of("Stat");
    for (int r = 1; r <= samples; ++r) {
        table.set_cell(stat, r, "x");
        for (int c = first; c < first + 60; ++c) {
            if (random() % 50 == 0) continue;  // a few gaps, as real tables have
            table.set_cell(c, r, fixed_text(5, 2, value(random)));
        }
    }
    const SpeciesTable species;
    for (auto _ : state) {
        auto matrix = correlation_matrix(table, species, {});
        benchmark::DoNotOptimize(matrix);
    }
}
BENCHMARK(BM_CorrelationMatrix)->Unit(benchmark::kMillisecond);

void BM_Clustering(benchmark::State& state) {
    std::mt19937 random(5);
    const DataMatrix data = random_samples(samples, 10, random);
    for (auto _ : state) {
        auto run = run_clustering(data, true, 25);
        benchmark::DoNotOptimize(run);
    }
    state.counters["peak_MB"] = peak_megabytes();
}
BENCHMARK(BM_Clustering)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
