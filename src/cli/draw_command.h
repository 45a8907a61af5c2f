#pragma once
// quelvane-cli draw: one subcommand per diagram, each drawing a document or any importable file
// into a picture (EMF, WMF, BMP, JPEG, PNG, SVG, PDF) at the size the image export gives it. The
// diagram takes the settings the document carries; the options change them as the window would.

#include <CLI/CLI.hpp>
#include <functional>
#include <map>
#include <string>

#include "cli/analysis_input.h"
#include "diagrams/drawing_layer.h"
#include "diagrams/recorded_picture.h"

namespace quelvane::cli {

// What every diagram subcommand takes: the input, the picture and its size in percent.
struct DrawJob {
    std::string input, output;
    int size = 100;
};

// Adds the subcommand `name` of draw with INPUT, -o and --size filled into `job`.
CLI::App* add_diagram_command(CLI::App& draw, const std::string& name, const std::string& description, DrawJob& job);

// The input loaded (with its calculation pass), `draw` run into a picture of `size`, the report
// printed on standard error and the picture written. `draw` may change the settings first and
// return the picture size. The exit status: 0, 1 when the input, the pass or the file failed.
using DiagramDrawing = std::function<PassReport(AnalysisSession& session, RecordedPicture& picture)>;
using PictureSize = std::function<Size(AnalysisSession& session)>;
int draw_diagram(const char* name, const DrawJob& job, const PictureSize& size, const DiagramDrawing& draw);

// A word of the command line for a setting: false, with a message naming the option, when the
// word is not one of `choices`. An empty word keeps `target`.
template <class T>
bool choose(const std::map<std::string, T>& choices, const std::string& word, const char* option, T& target) {
    if (word.empty()) return true;
    const auto it = choices.find(word);
    if (it == choices.end()) {
        std::cerr << "draw: unknown " << option << " '" << word << "'\n";
        return false;
    }
    target = it->second;
    return true;
}
const std::map<std::string, LabelChoice>& label_words();  // nom, n, libelle, date, rien

// The subcommands of each diagram family.
void add_piper_commands(CLI::App& draw, int& exit_status);
void add_schoeller_command(CLI::App& draw, int& exit_status);
void add_stiff_commands(CLI::App& draw, int& exit_status);  // stiff, stabler, graph-paper
void add_xy_command(CLI::App& draw, int& exit_status);
void add_korjinski_command(CLI::App& draw, int& exit_status);
void add_riverside_commands(CLI::App& draw, int& exit_status);  // riverside, wilcox-log, wilcox

}  // namespace quelvane::cli
