// A Piper diagram of 10 500 analyses at 1500 × 1500 pixels: the drawing pass into the recorded
// picture (reading the table through the species conversions), then what a user waits for: the
// window's screen pass (recorded, then replayed on the screen raster) and the pass written as each
// picture file (`quelvane-cli draw piper ... -o` and the image export do the same). The processor
// time of the whole process is measured: Qt hands large raster work to its thread pool.
// Target: under 40 ms each.

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <random>
#include <string>

#include "chemistry/species_table.h"
#include "diagrams/piper_drawing.h"
#include "diagrams/piper_species_reader.h"
#include "diagrams/recorded_picture.h"
#include "workspace/cell_text.h"

#if __has_include(<QImage>)
#include "render/painter_canvas.h"
#include "render/picture_files.h"

// Last: Qt's "slots" keyword macro would break engine headers that use the word.
#include <QGuiApplication>
#define QUELVANE_BENCH_OUTPUTS 1
#endif

namespace {

using namespace quelvane;

constexpr int side = 1500;
constexpr int samples = 10500;

// Ca, Mg, Na, K, HCO3, Cl, SO4, NO3 in mg/L: karst, granite, gypsum, coastal, thermal waters.
constexpr std::array<std::array<double, 8>, 5> base_waters = {{
    {98, 6.5, 4.8, 1.1, 305, 8.5, 12, 9.5},
    {3.2, 0.9, 5.5, 0.8, 14, 4.8, 4.2, 2.5},
    {580, 95, 28, 4.2, 260, 35, 1580, 4.5},
    {135, 98, 690, 26, 280, 1290, 190, 8},
    {12, 2.5, 320, 14, 690, 75, 48, 0},
}};
constexpr std::array<const char*, 8> ions = {"Ca", "Mg", "Na", "K", "HCO3", "Cl", "SO4", "NO3"};

struct PiperBench {
    PiperBench() {
        table.set_analysis_count(samples);
        std::mt19937 random(7);
        std::uniform_real_distribution<double> spread(0.5, 1.5);
        std::uniform_int_distribution<int> group(1, group_count);
        const int name = table.column_of("Nom"), groupe = table.column_of("Groupe"), piper = table.column_of("Piper");
        for (int r = 1; r <= samples; ++r) {
            const auto& base = base_waters[static_cast<std::size_t>(r) % base_waters.size()];
            table.set_cell(name, r, "Analyse " + std::to_string(r));
            table.set_cell(groupe, r, std::to_string(group(random)));
            if (r % 10 == 0) table.set_cell(piper, r, "CAL");  // one label in ten, as users choose
            for (std::size_t k = 0; k < ions.size(); ++k)
                table.set_cell(table.column_of(ions[k]), r, fixed_text(4, 2, base[k] * spread(random)));
        }
        settings.style_grid.set_cell(settings.style_grid.find_column("Légende"), 1, "Karst");
    }
    RecordedPicture draw() {
        RecordedPicture picture({side, side});
        draw_piper(picture, OutputMode::screen, side, side, settings, inputs);
        return picture;
    }

    AnalysisTable table;
    SpeciesTable species;
    SpeciesQuantityReader reader{table, species};
    PiperSettings settings;
    TernarySettings ternary;
    GroupColourTable colours = default_group_colours();
    MessageCatalogue messages;
    PiperInputs inputs{table, reader, colours, messages, ternary, {}};
};

PiperBench& bench() {
    static PiperBench instance;
    return instance;
}

void BM_PiperPassToRecordedPicture(benchmark::State& state) {
    for (auto _ : state) {
        const RecordedPicture picture = bench().draw();
        benchmark::DoNotOptimize(picture.records().data());
        state.counters["records"] = static_cast<double>(picture.records().size());
    }
}
BENCHMARK(BM_PiperPassToRecordedPicture)->Unit(benchmark::kMillisecond);

#ifdef QUELVANE_BENCH_OUTPUTS
// Fonts and images want an application object; the benchmark runs without a display.
void ensure_application() {
    static int argc = 1;
    static char name[] = "bench_piper";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static const auto app = std::make_unique<QGuiApplication>(argc, argv);
}

// The pass drawn straight on the screen raster, without the recorded picture in between.
void BM_PiperPassToScreenRaster(benchmark::State& state) {
    ensure_application();
    for (auto _ : state) {
        ImageCanvas canvas({side, side});
        draw_piper(canvas, OutputMode::screen, side, side, bench().settings, bench().inputs);
        benchmark::DoNotOptimize(canvas.pixel(side / 2, side / 2));
    }
}
BENCHMARK(BM_PiperPassToScreenRaster)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// What the Piper window's screen pass does: the pass recorded, then replayed to the screen image.
void BM_PiperScreenPassRecordedThenReplayed(benchmark::State& state) {
    ensure_application();
    for (auto _ : state) {
        const QImage image = render_image(bench().draw());
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PiperScreenPassRecordedThenReplayed)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

const std::array<const char*, 7> files = {".emf", ".wmf", ".bmp", ".jpg", ".png", ".svg", ".pdf"};

// The pass, then the picture file written to the temporary folder as the command writes it.
void BM_PiperPassToFile(benchmark::State& state) {
    ensure_application();
    const std::string extension = files[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(extension);
    const auto file = std::filesystem::temp_directory_path() / ("quelvane_bench_piper" + extension);
    for (auto _ : state) {
        if (save_picture_as(bench().draw(), file)) {
            state.SkipWithError("the picture could not be written");
            break;
        }
    }
    std::error_code ignored;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file, ignored));
    std::filesystem::remove(file, ignored);
}
BENCHMARK(BM_PiperPassToFile)
    ->DenseRange(0, static_cast<int>(files.size()) - 1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace
