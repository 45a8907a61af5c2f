// quelvane-cli draw korjinski: the mineral stability fields with the samples of the "Korjinski"
// selection, with the window's choices of ratios, temperature, resolution and mineral file.

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>

#include "cli/draw_command.h"
#include "diagrams/diagram_messages.h"
#include "diagrams/image_export.h"
#include "diagrams/korjinski_drawing.h"
#include "diagrams/korjinski_file.h"
#include "diagrams/piper_species_reader.h"
#include "workspace/cell_text.h"

namespace quelvane::cli {

namespace {

// An optional that stays empty means the option was not given, so the setting keeps its value. A
// temperature of 0 means the same thing.
struct KorjinskiArguments : DrawJob {
    std::string x, y, z, labels, minerals;
    std::optional<std::string> z_value, resolution, x_min, x_max, x_step, y_min, y_max, y_step;
    int temperature = 0;
};

const std::map<std::string, KorjinskiRatio> ratio_words = {{"H4SiO4", KorjinskiRatio::h4sio4},
                                                           {"Na", KorjinskiRatio::na_h},
                                                           {"K", KorjinskiRatio::k_h},
                                                           {"Ca", KorjinskiRatio::ca_h2},
                                                           {"Mg", KorjinskiRatio::mg_h2}};
// The settings store an index into this list, not degrees. Example: 150 becomes index 3.
const std::vector<int> temperatures = {25, 50, 100, 150, 200, 250};

// Trims before testing and storing, so " -3 " is stored as "-3". An absent option leaves `target`
// as it was.
bool set_number(std::string& target, const std::optional<std::string>& text, const char* option) {
    if (!text) return true;
    if (!is_number(trim(*text))) {
        std::cerr << "draw korjinski: " << option << " '" << *text << "' is not a number\n";
        return false;
    }
    target = std::string(trim(*text));
    return true;
}

// The mineral file named on the command line, refused with the window's message.
std::optional<MineralFileContents> read_minerals(const std::string& path, const MessageCatalogue& m) {
    const MineralFileRead read = read_mineral_file(path);
    if (read.status == MineralFileStatus::read) return read.table;
    std::cerr << "draw korjinski: " << m.message(diagram_message::korjinski_not_a_mineral_file) << path
              << m.message(diagram_message::korjinski_not_a_mineral_file_after);
    // Only a wrong first line adds the text actually read, after the catalogue's message.
    if (read.status == MineralFileStatus::wrong_first_line)
        std::cerr << ' ' << m.message(diagram_message::korjinski_first_line_read) << ' ' << read.first_line;
    std::cerr << '\n';
    return std::nullopt;
}

int run_korjinski(const KorjinskiArguments& args) {
    KorjinskiSettings s;
    // Only the X and Y titles follow the chosen ratio, taken from korjinski_ratio_names by the
    // enum's value. An empty word keeps both the ratio and the title.
    const auto ratio = [&](const std::string& word, const char* option, KorjinskiRatio& target, std::string* title) {
        if (!choose(ratio_words, word, option, target)) return false;
        if (title && !word.empty()) *title = korjinski_ratio_names[static_cast<std::size_t>(target)];
        return true;
    };
    // Evaluation stops at the first unknown word; that word's message is printed and the status is
    // 2.
    if (!ratio(args.x, "--x", s.x_ratio, &s.x_title) || !ratio(args.y, "--y", s.y_ratio, &s.y_title) ||
        !ratio(args.z, "--z", s.z_ratio, nullptr) || !choose(label_words(), args.labels, "--labels", s.label_choice))
        return 2;
    if (args.temperature != 0) {
        // The CLI::IsMember check on --temperature ensures the value is found, so the index stays
        // inside the list.
        const auto at = std::find(temperatures.begin(), temperatures.end(), args.temperature);
        s.temperature = static_cast<int>(at - temperatures.begin());
    }
    Grid& axes = s.axis_grid;
    std::string bounds[6];
    const std::optional<std::string>* given[6] = {&args.x_min, &args.x_max, &args.x_step, &args.y_min, &args.y_max, &args.y_step};
    const char* options[6] = {"--x-min", "--x-max", "--x-step", "--y-min", "--y-max", "--y-step"};
    for (int i = 0; i < 6; ++i) {
        // i % 3 picks the min, max or step column, and i / 3 picks row 1 for X or row 2 for Y.
        // Example: i = 4 (--y-max) gives column axis_min_column + 1, row 2. The cell is read
        // first, so an absent option writes its own value back.
        bounds[i] = axes.cell(axis_min_column + i % 3, 1 + i / 3);
        if (!set_number(bounds[i], *given[i], options[i])) return 2;
        axes.set_cell(axis_min_column + i % 3, 1 + i / 3, bounds[i]);
    }
    if (!set_number(s.z_value, args.z_value, "--z-value")) return 2;
    // Unlike the bounds and --z-value, the resolution is stored without a number check.
    if (args.resolution) s.resolution = *args.resolution;

    // The size ignores the session and depends only on --size.
    const auto size = [&](AnalysisSession&) { return export_picture_size("Korj", args.size, {}); };
    bool minerals_refused = false;
    // Messages come from the session's catalogue, so the title and the mineral file are handled
    // only after the input has loaded. An input that cannot be read is therefore reported before a
    // bad mineral file.
    const auto draw = [&](AnalysisSession& session, RecordedPicture& picture) {
        const MessageCatalogue& m = session.messages();
        s.title = m.message(diagram_message::korjinski_title);
        if (!args.minerals.empty()) {
            auto table = read_minerals(args.minerals, m);
            if (!table) {
                minerals_refused = true;
                PassReport refused;
                // A stopped report makes draw_diagram return 1 without writing. The flag below
                // turns that into 2.
                refused.stopped = true;
                return refused;
            }
            s.minerals = std::move(table->minerals);
            s.field_colours = std::move(table->colours);
        }
        DocumentContents& contents = session.contents();
        // The quantity reader works over the loaded table and species, and is shared with the
        // drawing through `inputs`.
        const SpeciesQuantityReader quantities(contents.table, session.species());
        const KorjinskiInputs inputs{contents.table, quantities, contents.group_table, contents.xy.style_grid,
                                    contents.group_colours, m, {}};
        // The picture's own size, set by draw_diagram from `size`, gives the drawing's width and
        // height.
        const Size p = picture.size();
        const KorjinskiPassResult result = draw_korjinski(picture, OutputMode::file, p.width, p.height, s, inputs);
        // The counts of samples drawn and samples considered go to standard error, so standard
        // output stays clear.
        std::cerr << result.drawn << " / " << result.samples << '\n';
        return result.report;
    };
    const int drawn = draw_diagram("korjinski", args, size, draw);
    // A refused mineral file counts as an argument error (2); any other failure keeps
    // draw_diagram's status.
    return minerals_refused ? 2 : drawn;
}

}  // namespace

// The options are strings or optionals, so an option left out keeps the settings' own value. The
// help texts name those values.
void add_korjinski_command(CLI::App& draw, int& exit_status) {
    auto args = std::make_shared<KorjinskiArguments>();
    auto* command = add_diagram_command(draw, "korjinski", "Mineral stability fields with the samples marked Korjinski", *args);
    const std::string ratios = "H4SiO4, Na, K, Ca or Mg";
    command->add_option("--x", args->x, "X ratio: " + ratios + " (default H4SiO4)");
    command->add_option("--y", args->y, "Y ratio (default Na)");
    command->add_option("--z", args->z, "Ratio held at --z-value (default K)");
    command->add_option("--z-value", args->z_value, "Value of the Z ratio (default -4)");
    command->add_option("--temperature", args->temperature, "Temperature of the log K: 25, 50, 100, 150, 200 or 250 (default 100)")
        ->check(CLI::IsMember(temperatures));
    command->add_option("--resolution", args->resolution, "Points per axis of the field grid (default 25)");
    command->add_option("--minerals", args->minerals, "Mineral file (kor*.txt) instead of the built-in table");
    command->add_option("--x-min", args->x_min, "X axis minimum (default -4)");
    command->add_option("--x-max", args->x_max, "X axis maximum (default 8)");
    command->add_option("--x-step", args->x_step, "X axis step (default 1)");
    command->add_option("--y-min", args->y_min, "Y axis minimum (default -5)");
    command->add_option("--y-max", args->y_max, "Y axis maximum (default 10)");
    command->add_option("--y-step", args->y_step, "Y axis step (default 1)");
    command->add_option("--labels", args->labels, "Labels: n, nom, libelle, date or rien (default n)");
    command->callback([args, &exit_status] { exit_status = run_korjinski(*args); });
}

}  // namespace quelvane::cli
