// The diagrams of the numbered analyses at the export's 100 % size: 25 Schoeller-Berkaloff lines
// in their styled dashes (1502 × 1502) and 40 Stiff polygons in two columns (1039 × 1502), each
// pass drawn again for every output: the recorded picture alone, the screen raster, EMF, WMF,
// BMP, JPEG, PNG, SVG and PDF. Target: under 20 ms each.

#include <benchmark/benchmark.h>

#if __has_include(<QImage>)

#include <array>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "chemistry/species_table.h"
#include "diagrams/piper_species_reader.h"
#include "diagrams/schoeller_drawing.h"
#include "diagrams/stiff_drawing.h"
#include "render/emf_writer.h"
#include "render/picture_files.h"
#include "render/wmf_writer.h"
#include "workspace/cell_text.h"
// Last: Qt's "slots" keyword macro would break engine headers that use the word.
#include "sample_waters.h"

namespace {

using namespace quelvane;

using bench_waters::base_waters;
using bench_waters::ensure_application;
using bench_waters::ions;

// 40 analyses, the first 25 numbered for Schoeller-Berkaloff, all 40 for Stiff.
struct Analyses {
    Analyses() {
        table.set_analysis_count(40);
        std::mt19937 random(11);
        std::uniform_real_distribution<double> spread(0.5, 1.5);
        for (int r = 1; r <= 40; ++r) {
            const auto& base = base_waters[static_cast<std::size_t>(r) % base_waters.size()];
            table.set_cell(table.column_of("Nom"), r, "Analyse " + std::to_string(r));
            table.set_cell(table.column_of("Groupe"), r, std::to_string(1 + r % 6));
            if (r <= 25) table.set_cell(table.column_of("Schoeller"), r, std::to_string(r));
            table.set_cell(table.column_of("Stiff"), r, std::to_string(r));
            for (std::size_t k = 0; k < ions.size(); ++k)
                table.set_cell(table.column_of(ions[k]), r, fixed_text(4, 2, base[k] * spread(random)));
        }
        schoeller.styled_lines = true;
        stiff.scale_max = "40";
        stiff.scale_step = "5";
    }
    AnalysisTable table;
    SpeciesTable species;
    SpeciesQuantityReader reader{table, species};
    GroupColourTable colours = default_group_colours();
    MessageCatalogue messages;
    SchoellerSettings schoeller;
    StiffSettings stiff;
    OrderRegister schoeller_order = make_schoeller_register();
    OrderRegister stiff_order = make_stiff_register();
};

Analyses& analyses() {
    static Analyses instance;
    return instance;
}

RecordedPicture schoeller_picture() {
    Analyses& a = analyses();
    RecordedPicture picture({1502, 1502});
    draw_schoeller(picture, OutputMode::file, 1502, 1502, a.schoeller, a.schoeller_order,
                   {a.table, a.reader, a.messages, {}});
    return picture;
}

RecordedPicture stiff_picture() {
    Analyses& a = analyses();
    RecordedPicture picture({1039, 1502});
    draw_stiff(picture, OutputMode::file, 1039, 1502, a.stiff, a.stiff_order, {a.table, a.reader, a.colours, a.messages, {}});
    return picture;
}

const std::array<const char*, 9> outputs = {"picture", "screen", ".emf", ".wmf", ".bmp", ".jpg", ".png", ".svg", ".pdf"};

// The pass, then the picture to the output; files go to the temporary folder.
void to_output(benchmark::State& state, RecordedPicture (*pass)()) {
    ensure_application();
    const std::string output = outputs[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(output);
    const auto file = std::filesystem::temp_directory_path() / ("quelvane_bench_picture" + output);
    for (auto _ : state) {
        const RecordedPicture picture = pass();
        if (output == "screen") {
            const QImage image = render_image(picture);
            benchmark::DoNotOptimize(image.constBits());
        } else if (output == ".emf") {
            const std::string bytes = emf_bytes(picture);
            benchmark::DoNotOptimize(bytes.data());
        } else if (output == ".wmf") {
            const std::string bytes = wmf_bytes(picture);
            benchmark::DoNotOptimize(bytes.data());
        } else if (output != "picture" && save_picture_as(picture, file) != PictureSaving::written) {
            state.SkipWithError("the picture could not be written");
            break;
        }
        state.counters["records"] = static_cast<double>(picture.records().size());
    }
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

void BM_SchoellerLines25(benchmark::State& state) { to_output(state, schoeller_picture); }
void BM_StiffPolygons40(benchmark::State& state) { to_output(state, stiff_picture); }
// Qt spreads large raster work over its thread pool: the time of every thread counts.
BENCHMARK(BM_SchoellerLines25)->DenseRange(0, static_cast<int>(outputs.size()) - 1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StiffPolygons40)->DenseRange(0, static_cast<int>(outputs.size()) - 1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

#endif
