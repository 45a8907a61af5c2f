// The constants the calculation pass needs for every analysis: ten log K at the sample's
// temperature, found by code. The pass looks the rows up once and evaluates them per row; the
// lookup by code is what the other callers use per call. Reading the database is the start-up cost.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "chemistry/constants_table.h"
#include "workspace/text_file.h"

namespace {

using quelvane::ConstantsTable;

constexpr const char* pass_codes[] = {"K0", "K1", "K2", "Kc", "Kr", "Kd", "Kg", "Ka", "Ki13", "Ki14"};
constexpr int analyses = 10500;

// The shared fixtures: $QUELVANE_SHARED_DIR, else the "shared" folder beside the source tree.
std::filesystem::path database_path() {
    const char* shared = std::getenv("QUELVANE_SHARED_DIR");
    const std::filesystem::path dir =
        shared ? std::filesystem::path(shared) : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "shared";
    return dir / "fixtures/phreeqc/wateq4f.dat";
}
const std::filesystem::path database = database_path();

// The genuine database when it is at hand (about 700 rows, the codes far down), else the fallback rows.
const ConstantsTable& table() {
    static const ConstantsTable t = [] {
        ConstantsTable loaded;
        if (const auto lines = quelvane::read_text_lines(database)) {
            loaded.traite_wateq4f_espace(*lines);
        } else {
            loaded.add_fallback_rows();
        }
        return loaded;
    }();
    return t;
}

double temperature_of(int analysis) { return 283.15 + (analysis % 30); }

void BM_PassConstantsByRow(benchmark::State& state) {
    const ConstantsTable& t = table();
    int rows[10];
    for (int k = 0; k < 10; ++k) rows[k] = t.row_of(pass_codes[k]);
    for (auto _ : state) {
        double sum = 0;
        for (int a = 0; a < analyses; ++a) {
            for (int row : rows) sum += t.calcul_log_K(row, temperature_of(a));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * analyses * 10);
}
BENCHMARK(BM_PassConstantsByRow)->Unit(benchmark::kMillisecond);

void BM_PassConstantsByCode(benchmark::State& state) {
    const ConstantsTable& t = table();
    for (auto _ : state) {
        double sum = 0;
        for (int a = 0; a < analyses; ++a) {
            for (const char* code : pass_codes) sum += t.log_k(code, temperature_of(a));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * analyses * 10);
}
BENCHMARK(BM_PassConstantsByCode)->Unit(benchmark::kMillisecond);

void BM_ReadDatabase(benchmark::State& state) {
    const auto lines = quelvane::read_text_lines(database);
    if (!lines) {
        state.SkipWithError("no shared wateq4f.dat");
        return;
    }
    for (auto _ : state) {
        ConstantsTable t;
        t.traite_wateq4f_espace(*lines);
        benchmark::DoNotOptimize(t.row_of("Kc"));
    }
}
BENCHMARK(BM_ReadDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
