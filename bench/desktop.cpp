// The desktop program on a document of 10 500 analyses, built as main.cpp builds it (offscreen):
// opening the document (read, pass, first paint of the grid; target under 0.5 s), a full repaint
// of the screen of cells and a move of the current row (each under 10 ms), and the Piper window's
// redraw after a change of option (under 50 ms).
//   QT_QPA_PLATFORM=offscreen build/release/bin/bench_desktop

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QPixmap>
#include <cstdlib>
#include <filesystem>

#include "../tests/support/wired_application.h"
#include "exchange/document_files.h"
#include "gui/analysis_table_model.h"
#include "gui/analysis_table_view.h"
#include "gui/piper_window.h"
#include "workspace/app_paths.h"
#include "workspace/message_catalogue.h"

namespace quelvane {
namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "bench_desktop";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(argc, argv);
    return app;
}

// The shipped demo document's 40 analyses repeated and numbered up to 10 500, as a document.
std::filesystem::path large_document(const TempDir& dir) {
    const auto demo = current_executable().parent_path() / "data" / "demo.qvl";
    DocumentContents contents;
    if (const auto error = read_document_file(demo, contents, MessageCatalogue()); !error.empty()) return {};
    AnalysisTable& table = contents.table;
    const int demo_rows = table.analysis_count();
    table.set_analysis_count(max_analyses);
    for (int r = demo_rows + 1; r <= max_analyses; ++r) {
        for (int c = 0; c < table.column_count(); ++c) table.set_cell(c, r, table.cell(c, (r - 1) % demo_rows + 1));
        table.set_cell(0, r, std::to_string(r));
    }
    const auto path = dir / "large.qvl";
    if (!write_document_file(path, contents).empty()) return {};
    return path;
}

// The application as main.cpp wires it, with the user's answers scripted and its folder apart,
// on a screen-sized main window.
struct ApplicationStarted {
    ApplicationStarted() { application(); }
};

struct Desktop : private ApplicationStarted, WiredApplication {
    Desktop() : WiredApplication(current_executable().parent_path()) {
        window->resize(1366, 698);
        window->show();
        QApplication::processEvents();
        document = large_document(home);
    }

    // Over analyses already shown, the opening asks whether to replace them: "O", replace.
    void open_document() {
        dialogs.answers = {'O'};
        window->process_command_line(document.string());
        QApplication::processEvents();
    }
    QPixmap paint_grid() { return window->table_view().viewport()->grab(); }

    std::filesystem::path document;
};

Desktop& desktop() {
    static Desktop instance;
    return instance;
}

void BM_OpenDocumentAndPaintTheGrid(benchmark::State& state) {
    Desktop& app = desktop();
    if (app.document.empty()) return state.SkipWithError("the demo document could not be read or copied");
    for (auto _ : state) {
        app.open_document();
        benchmark::DoNotOptimize(app.paint_grid());
    }
    if (app.state->table.analysis_count() != max_analyses) state.SkipWithError("the document was not opened whole");
}
BENCHMARK(BM_OpenDocumentAndPaintTheGrid)->Unit(benchmark::kMillisecond);

void BM_RepaintTheScreenOfCells(benchmark::State& state) {
    Desktop& app = desktop();
    if (app.state->table.analysis_count() != max_analyses) app.open_document();
    for (auto _ : state) benchmark::DoNotOptimize(app.paint_grid());
}
BENCHMARK(BM_RepaintTheScreenOfCells)->Unit(benchmark::kMillisecond);

// One row down, as the arrow key moves it, and the repaint it causes.
void BM_MoveTheCurrentRow(benchmark::State& state) {
    Desktop& app = desktop();
    if (app.state->table.analysis_count() != max_analyses) app.open_document();
    AnalysisTableView& view = app.window->table_view();
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % 30;
        view.setCurrentIndex(app.window->table_model().index(row, 1));
        benchmark::DoNotOptimize(app.paint_grid());
    }
}
BENCHMARK(BM_MoveTheCurrentRow)->Unit(benchmark::kMillisecond);

// The Piper window on the 10 500 analyses: the title's bold box toggled, which redraws at once
// (the pass into the recorded picture, its replay to the screen).
void BM_PiperRedrawAfterAnOption(benchmark::State& state) {
    Desktop& app = desktop();
    if (app.state->table.analysis_count() != max_analyses) app.open_document();
    app.windows->open_piper();
    PiperWindow& piper = app.windows->piper_window();
    QApplication::processEvents();
    auto* option = piper.findChild<QCheckBox*>("title_bold");
    if (!option) return state.SkipWithError("the Piper window has no \"title_bold\" box");
    for (auto _ : state) {
        option->toggle();  // the panel asks for the redraw
        QApplication::processEvents();
    }
    piper.hide();
}
BENCHMARK(BM_PiperRedrawAfterAnOption)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelvane
