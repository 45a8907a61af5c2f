// A Piper diagram of 10 500 analyses at 1500 × 1500 pixels: the drawing pass into the recorded
// picture (reading the table through the species conversions), then what a user waits for: the
// window's screen pass (recorded, then replayed on the screen raster) and the pass written as each
// picture file (`quelvane-cli draw piper ... -o` and the image export do the same). The processor
// time of the whole process is measured: Qt hands large raster work to its thread pool.
// Target: under 40 ms each. The same analyses in the XY window, calcium against bicarbonate with
// their regression line and title: the screen pass, recorded then replayed. Target: under 30 ms.

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <random>
#include <string>

#include "chemistry/species_table.h"
#include "diagrams/piper_drawing.h"
#include "diagrams/piper_species_reader.h"
#include "diagrams/recorded_picture.h"
#include "diagrams/xy_overlays.h"
#include "workspace/cell_text.h"

#if __has_include(<QImage>)
#include "render/painter_canvas.h"
#include "render/picture_files.h"

#define QUELVANE_BENCH_OUTPUTS 1
#endif
// Last: Qt's "slots" keyword macro would break engine headers that use the word.
#include "sample_waters.h"

namespace {

using namespace quelvane;

constexpr int side = 1500;
constexpr int samples = 10500;

using bench_waters::base_waters;
using bench_waters::ions;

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
using bench_waters::ensure_application;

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
        if (save_picture_as(bench().draw(), file) != PictureSaving::written) {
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

// The XY window on the Piper analyses after "Zoom tout" and "Valider les choix": every sample
// plotted, the regression as line 5 and its title at the top.
struct XyBench {
    XyBench() {
        settings.x_title = "Ca";
        settings.y_title = "HCO3";
        settings.label_choice = XyLabel::rien;
        zoom_all(settings, inputs());
        RecordedPicture picture({side, side});
        const XyPassResult plotted = draw_xy(picture, OutputMode::screen, side, side, settings, inputs());
        const Regression fit = apply_regression(settings, plotted, bench().table, {}, "y = a . x + b");
        overlays.regression_title = true;
        overlays.regression_title_text = regression_title(fit);
    }
    XyInputs inputs() const {
        PiperBench& p = bench();
        return {p.table, p.reader, p.colours, p.messages, {}, overlays};
    }
    XySettings settings;
    XyOverlays overlays;
};

XyBench& xy_bench() {
    static XyBench instance;
    return instance;
}

void BM_XyPassWithRegressionToRecordedPicture(benchmark::State& state) {
    XyBench& xy = xy_bench();
    for (auto _ : state) {
        RecordedPicture picture({side, side});
        const XyPassResult result = draw_xy(picture, OutputMode::screen, side, side, xy.settings, xy.inputs());
        benchmark::DoNotOptimize(picture.records().data());
        state.counters["drawn"] = result.drawn;
    }
}
BENCHMARK(BM_XyPassWithRegressionToRecordedPicture)->Unit(benchmark::kMillisecond);

void BM_XyScreenPassWithRegressionRecordedThenReplayed(benchmark::State& state) {
    ensure_application();
    XyBench& xy = xy_bench();
    for (auto _ : state) {
        RecordedPicture picture({side, side});
        const XyPassResult result = draw_xy(picture, OutputMode::screen, side, side, xy.settings, xy.inputs());
        const QImage image = render_image(picture);
        benchmark::DoNotOptimize(image.constBits());
        state.counters["drawn"] = result.drawn;
    }
}
BENCHMARK(BM_XyScreenPassWithRegressionRecordedThenReplayed)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
#endif

}  // namespace
