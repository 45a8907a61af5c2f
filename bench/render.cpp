// Replaying a diagram of 10 500 sample symbols to the screen raster and to an enhanced metafile,
// at 1500 × 1500 pixels. Target: under 50 ms each.
#include <benchmark/benchmark.h>

#if __has_include(<QImage>)

#include <QGuiApplication>
#include <memory>
#include <random>

#include "diagrams/drawing_layer.h"
#include "diagrams/symbols.h"
#include "render/emf_writer.h"
#include "render/painter_canvas.h"

namespace {

using namespace quelvane;

constexpr int side = 1500;
constexpr int samples = 10500;

// Fonts and images want an application object; the benchmark runs without a display.
void ensure_application() {
    static int argc = 1;
    static char name[] = "bench_render";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static const auto app = std::make_unique<QGuiApplication>(argc, argv);
}

// Symbols of the default group styles (masked, filled, various polygons and circles) scattered
// over the drawing, as a Piper diagram of a full table draws them.
const RecordedPicture& picture() {
    static const RecordedPicture recorded = [] {
        RecordedPicture p({side, side});
        begin_pass(p, OutputMode::screen, side, side);
        const GroupColourTable colours = default_group_colours();
        const Grid styles = make_style_grid();
        std::mt19937 random(42);
        std::uniform_int_distribution<int> position(20, side - 20), group(1, group_count);
        for (int i = 0; i < samples; ++i) {
            const int g = group(random);
            const SampleSymbol s = symbol_of_style_row(styles, g, side, ColourMode::couleur, colours, g);
            draw_sample_symbol(p, {position(random), position(random)}, s);
        }
        return p;
    }();
    return recorded;
}

void BM_ReplayToScreenRaster(benchmark::State& state) {
    ensure_application();
    const RecordedPicture& p = picture();
    for (auto _ : state) {
        ImageCanvas canvas({side, side});
        p.replay(canvas);
        benchmark::DoNotOptimize(canvas.pixel(side / 2, side / 2));
    }
}
BENCHMARK(BM_ReplayToScreenRaster)->Unit(benchmark::kMillisecond);

void BM_ReplayToEmf(benchmark::State& state) {
    ensure_application();
    const RecordedPicture& p = picture();
    for (auto _ : state) {
        const std::string bytes = emf_bytes(p);
        benchmark::DoNotOptimize(bytes.data());
        state.counters["bytes"] = static_cast<double>(bytes.size());
    }
}
BENCHMARK(BM_ReplayToEmf)->Unit(benchmark::kMillisecond);

}  // namespace

#else

// Built without the Qt outputs (QUELVANE_GUI=OFF): nothing to measure.
static void BM_RenderOutputsNotBuilt(benchmark::State& state) {
    for (auto _ : state) {
    }
    state.SkipWithError("the render library is not built (QUELVANE_GUI=OFF)");
}
BENCHMARK(BM_RenderOutputsNotBuilt);

#endif
