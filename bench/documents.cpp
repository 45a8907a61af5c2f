// Writing and reading a document of 10 500 analyses (target: each under 200 ms, the reading
// including the calculation pass).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "chemistry/calculation_pass.h"
#include "chemistry/constants_table.h"
#include "chemistry/species_table.h"
#include "exchange/document_reader.h"
#include "exchange/document_writer.h"
#include "workspace/cell_text.h"

namespace quelvane {
namespace {

// A computed table: every analysis with a name and a group, the ion cells carrying the four
// derived fields of the calculation pass, every computed column filled, and a few moved labels.
DocumentContents& full_contents() {
    static DocumentContents contents = [] {
        DocumentContents doc;
        AnalysisTable& t = doc.table;
        t.set_analysis_count(max_analyses);
        const int first_ion = t.column_of("Ca"), last_ion = t.column_of("H4SiO4"), last = t.column_of("FI");
        for (int r = 1; r <= max_analyses; ++r) {
            t.set_cell(0, r, fixed_text(4, 0, r));
            t.set_cell(1, r, "Puits n° " + std::to_string(r) + ", aval");
            t.set_cell(t.column_of("Groupe"), r, std::to_string(r % 30 + 1));
            for (int c = t.column_of("TDS"); c <= last; ++c) {
                const std::string value = fixed_text(4, 2, r % 97 + c * 0.25);
                t.set_cell(c, r, c >= first_ion && c <= last_ion ? value + " | 1.234 | 0.8123 | 1.0138 | 1" : value);
            }
        }
        for (int slot = 1; slot <= max_analyses; slot += 50) doc.piper.labels_cations[slot] = {1, 2, slot, 3, 4, 'C', true};
        doc.xy.quantities = xy_quantity_list(t.grid());
        return doc;
    }();
    return contents;
}

std::filesystem::path bench_file() { return std::filesystem::temp_directory_path() / "quelvane_bench_document.qvl"; }

void BM_WriteDocument(benchmark::State& state) {
    DocumentContents& doc = full_contents();
    for (auto _ : state) {
        if (!write_document(bench_file(), doc.state())) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteDocument)->Unit(benchmark::kMillisecond);

// Reading alone (argument 0) and reading followed by the calculation pass (argument 1), as the
// application does.
void BM_ReadDocument(benchmark::State& state) {
    DocumentContents& doc = full_contents();
    write_document(bench_file(), doc.state());
    DocumentContents target;
    auto target_state = target.state();
    const SpeciesTable species;
    ConstantsTable constants;
    constants.add_fallback_rows();
    const CalculationOptions options;
    DocumentHooks hooks;
    if (state.range(0) == 1) hooks.calculate = [&] { recalcule(target.table, species, constants, options, {}); };
    for (auto _ : state) {
        if (!read_document(bench_file(), target_state, DocumentReadMode::full, hooks).ok())
            state.SkipWithError("read failed");
    }
    std::filesystem::remove(bench_file());
}
BENCHMARK(BM_ReadDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelvane
