// Throughput of the cell conventions the calculation pass leans on: millions of calls per pass.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"

namespace {

// Built once on first call, with a mix of forms: point and comma decimals, '|'-separated fields, a
// '<' prefix, leading spaces, an empty cell, an exponent and a negative value.
const std::vector<std::string>& sample_cells() {
    static const std::vector<std::string> cells = {
        "12.5", "3,942 | 0.12", "<0,5", "  104.3 | 1.709 | 0.86 | 1.47", "", "7.45", "1.2E-3", "0.0001", "458", "-12.7"};
    return cells;
}

void to_number_calls(benchmark::State& state) {
    const auto& cells = sample_cells();
    // The sum carries over across iterations and goes through DoNotOptimize, so the conversions
    // cannot be dropped as unused.
    double sum = 0;
    for (auto _ : state) {
        for (const auto& cell : cells) sum += quelvane::to_number(cell);
        benchmark::DoNotOptimize(sum);
    }
    // Items are individual conversions, ten per iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cells.size()));
}
BENCHMARK(to_number_calls);

void fixed_text_calls(benchmark::State& state) {
    const double values[] = {48.0288, 0.004, 1234.5, -3.14159, 7, 43420, 0.00012345, 99.995, 1.245, 250.75};
    for (auto _ : state) {
        for (double v : values) benchmark::DoNotOptimize(quelvane::fixed_text(4, 2, v));
    }
    // The 10 must match the number of entries in values.
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(fixed_text_calls);

void number_text_calls(benchmark::State& state) {
    const double values[] = {3.80871259775639e-6, 0.1 + 0.2, 1234.5678, 1.0 / 3.0, 42};
    for (auto _ : state) {
        for (double v : values) benchmark::DoNotOptimize(quelvane::number_text(v));
    }
    // The 5 must match the number of entries in values.
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(number_text_calls);

void find_column_calls(benchmark::State& state) {
    // The table gets three added column names; the keys include one of them ("Zn") alongside other
    // headings.
    quelvane::AnalysisTable table({"Zn", "Cu", "As"});
    const char* keys[] = {"Ca", "HCO3", "FI", "Zn", "Groupe", "pH", "IsCalcite", "SiO2"};
    for (auto _ : state) {
        for (const char* key : keys) benchmark::DoNotOptimize(table.find_column(key));
    }
    // The 8 must match the number of keys.
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(find_column_calls);

}  // namespace
