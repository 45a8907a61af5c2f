// quelvane-cli draw: a Piper or ternary diagram of a document or of any importable file, saved as
// a picture (EMF, WMF, BMP, JPEG, PNG, SVG, PDF) at the size the image export gives it.

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "chemistry/activity_models.h"
#include "chemistry/calculation_pass.h"
#include "chemistry/constants_table.h"
#include "chemistry/species_table.h"
#include "cli/command_table.h"
#include "diagrams/image_export.h"
#include "diagrams/piper_drawing.h"
#include "diagrams/piper_species_reader.h"
#include "diagrams/recorded_picture.h"
#include "diagrams/ternary_actions.h"
#include "diagrams/ternary_zone_file.h"
#include "exchange/document_reader.h"
#include "exchange/document_state.h"
#include "exchange/import_files.h"
#include "exchange/spreadsheet_program.h"
#include "render/picture_files.h"
#include "workspace/app_paths.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"
#include "workspace/system_processes.h"

// Last: Qt's "slots" keyword macro would break the engine headers that use the word.
#include <QGuiApplication>

namespace quelvane::cli {

namespace {

struct DrawArguments {
    std::string diagram, input, output, view, zones, labels, colour;
    int size = 100;
};

// Nobody is there to answer: messages go to the error stream and every question is cancelled.
struct ConsoleDialogs : Dialogs {
    char ask(std::string_view, std::string_view, std::string_view text, std::string_view, std::string_view) override {
        std::cerr << text << '\n';
        return 'E';
    }
    void show_message(std::string_view text) override { std::cerr << text << '\n'; }
};

struct SilentProgress : Progress {
    void show(std::string_view) override {}
    bool abort_requested() override { return false; }
};

const std::map<std::string, PiperView> views = {
    {"global", PiperView::global}, {"cations", PiperView::cations}, {"anions", PiperView::anions}};
const std::map<std::string, LabelChoice> label_choices = {{"nom", LabelChoice::nom},
                                                          {"n", LabelChoice::numero},
                                                          {"libelle", LabelChoice::libelle},
                                                          {"date", LabelChoice::date},
                                                          {"rien", LabelChoice::rien}};
const std::map<std::string, ColourMode> colour_modes = {
    {"couleur", ColourMode::couleur}, {"nb", ColourMode::noir_et_blanc}, {"gris", ColourMode::gris}};

// Everything loading needs: the species and constants for the calculation pass that ends every
// import and document read, and the language texts (water-type names).
struct Engine {
    SpeciesTable species;
    ConstantsTable constants;
    MessageCatalogue messages;
    ConsoleDialogs dialogs;
    SilentProgress progress;
    AppPaths paths{current_executable()};

    Engine() {
        constants.add_fallback_rows();
        if (const auto file = paths.find_file(french_language_file)) messages.load_language(*file, &dialogs);
    }
    void calculate(AnalysisTable& table) {
        CalculationOptions options;
        recalcule(table, species, constants, options, {&progress, &dialogs, &messages});
    }
};

bool load_input(Engine& engine, const std::filesystem::path& input, DocumentContents& contents) {
    auto read_document_into = [&](DocumentContents& target, const std::filesystem::path& file) {
        DocumentHooks hooks;
        hooks.dialogs = &engine.dialogs;
        hooks.messages = &engine.messages;
        hooks.calculate = [&] { engine.calculate(target.table); };
        DocumentState state = target.state();
        return read_document(file, state, DocumentReadMode::full, hooks);
    };
    if (input_kind(input) == InputKind::document) {
        const auto result = read_document_into(contents, input);
        if (!result.ok()) std::cerr << "draw: " << input.string() << ": " << result.message << '\n';
        return result.ok();
    }
    SystemProcesses processes({}, [](std::string_view text) { std::cerr << text << '\n'; });
    ImportServices services{engine.dialogs, engine.progress, processes, engine.messages, engine.species, {},
                            engine.paths.temporary_directory(), engine.paths.temporary_directory(), {}, {}};
    services.calculation_pass = [&] { engine.calculate(contents.table); };
    NativeSpreadsheet spreadsheet(processes, engine.dialogs, engine.paths.application_directory());
    ImportHooks hooks;
    hooks.read_document = [&](AnalysisTable& table, const std::filesystem::path& file, bool) {
        DocumentContents other;
        if (!read_document_into(other, file).ok()) return false;
        table = std::move(other.table);
        return true;
    };
    const auto result = import_files(contents.table, {input}, {}, services, spreadsheet, hooks);
    for (const auto& message : result.messages) std::cerr << "draw: " << message << '\n';
    if (result.files_imported == 0) {
        std::cerr << "draw: nothing could be imported from " << input.string() << '\n';
        return false;
    }
    return true;
}

template <class T>
bool choose(const std::map<std::string, T>& choices, const std::string& text, const char* option, T& target) {
    if (text.empty()) return true;
    const auto it = choices.find(text);
    if (it == choices.end()) {
        std::cerr << "draw: unknown " << option << " '" << text << "'\n";
        return false;
    }
    target = it->second;
    return true;
}

// The bitmap, SVG and PDF writers measure and draw text through Qt's fonts, which need a GUI
// application object; the command line has no screen, so it uses the offscreen platform.
std::unique_ptr<QGuiApplication> offscreen_application() {
    if (QGuiApplication::instance()) return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quelvane-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

int run_draw(const DrawArguments& args) {
    const auto application = offscreen_application();
    Engine engine;
    DocumentContents contents;
    PiperSettings& piper = contents.piper;
    if (!choose(views, args.view, "--view", piper.view) || !choose(label_choices, args.labels, "--labels", piper.label_choice) ||
        !choose(colour_modes, args.colour, "--colour", piper.colour_mode))
        return 2;
    const PiperView chosen_view = piper.view;
    const LabelChoice chosen_labels = piper.label_choice;
    const ColourMode chosen_colour = piper.colour_mode;
    if (!load_input(engine, args.input, contents)) return 1;
    // The document's Piper settings stand, except what the command line chose.
    if (!args.view.empty()) piper.view = chosen_view;
    if (!args.labels.empty()) piper.label_choice = chosen_labels;
    if (!args.colour.empty()) piper.colour_mode = chosen_colour;

    TernarySettings ternary;
    if (args.diagram == "ternary") {
        piper.view = PiperView::ternaire;
        if (!args.zones.empty()) {
            const auto status = lire_ternaire(args.zones, contents.table, ternary, piper, engine.dialogs);
            if (status != ZoneFileStatus::read) {
                if (status == ZoneFileStatus::missing) std::cerr << "draw: cannot read " << args.zones << '\n';
                return 1;
            }
        }
        prepare_table_for_ternary_view(contents.table);
    } else if (!args.zones.empty()) {
        std::cerr << "draw: --zones applies to the ternary diagram only\n";
        return 2;
    }

    const Size size = export_picture_size("Piper", args.size, {});
    RecordedPicture picture(size);
    const SpeciesQuantityReader quantities(contents.table, engine.species);
    const PiperInputs inputs{contents.table, quantities, contents.group_colours, engine.messages, ternary, {}};
    const PassReport report = draw_piper(picture, OutputMode::file, size.width, size.height, piper, inputs);
    for (const std::string& message : report.messages) std::cerr << (report.stopped ? "draw: " : "") << message << '\n';
    if (report.stopped) return 1;
    if (const auto error = save_picture_as(picture, args.output)) {
        std::cerr << "draw: " << *error << '\n';
        return 1;
    }
    return 0;
}

const bool registered = register_command([](CLI::App& app, int& exit_status) {
    auto args = std::make_shared<DrawArguments>();
    auto* command = app.add_subcommand("draw", "Draw a Piper or ternary diagram into a picture file");
    command->add_option("DIAGRAM", args->diagram, "piper or ternary")->required()->check(CLI::IsMember({"piper", "ternary"}));
    command->add_option("INPUT", args->input, "A document (.qvl) or any importable file")->required()->check(CLI::ExistingFile);
    command->add_option("-o,--output", args->output, "Picture: .emf, .wmf, .bmp, .jpg, .png, .svg or .pdf")->required();
    command->add_option("--size", args->size, "Size in percent of the default picture (1502 x 1502 at 100)")
        ->capture_default_str()
        ->check(CLI::Range(1, 400));
    command->add_option("--view", args->view, "Piper view: global, cations or anions");
    command->add_option("--zones", args->zones, "Zone description file (.ternaire.txt) of the ternary diagram");
    command->add_option("--labels", args->labels, "Labels: nom, n, libelle, date or rien");
    command->add_option("--colour", args->colour, "Colour mode: couleur, nb or gris");
    command->callback([args, &exit_status] { exit_status = run_draw(*args); });
});

}  // namespace

}  // namespace quelvane::cli
