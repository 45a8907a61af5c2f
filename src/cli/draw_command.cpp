// quelvane-cli draw: a Piper or ternary diagram of a document or of any importable file, saved as
// a picture (EMF, WMF, BMP, JPEG, PNG, SVG, PDF) at the size the image export gives it.

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "cli/analysis_input.h"
#include "cli/command_table.h"
#include "diagrams/image_export.h"
#include "diagrams/piper_drawing.h"
#include "diagrams/piper_species_reader.h"
#include "diagrams/recorded_picture.h"
#include "diagrams/ternary_actions.h"
#include "diagrams/ternary_zone_file.h"
#include "render/picture_files.h"

// Last: Qt's "slots" keyword macro would break the engine headers that use the word.
#include <QGuiApplication>

namespace quelvane::cli {

namespace {

struct DrawArguments {
    std::string diagram, input, output, view, zones, labels, colour;
    int size = 100;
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
    PiperSettings chosen;
    if (!choose(views, args.view, "--view", chosen.view) || !choose(label_choices, args.labels, "--labels", chosen.label_choice) ||
        !choose(colour_modes, args.colour, "--colour", chosen.colour_mode))
        return 2;
    // The same loading as the import and compute commands: the import log in the same folder,
    // reported, never shown in an editor.
    AnalysisSession session;
    if (session.load({args.input}, {}, false) == 0) {
        std::cerr << "draw: nothing could be imported from " << args.input << '\n';
        return 1;
    }
    DocumentContents& contents = session.contents();
    PiperSettings& piper = contents.piper;
    // The document's Piper settings stand, except what the command line chose.
    if (!args.view.empty()) piper.view = chosen.view;
    if (!args.labels.empty()) piper.label_choice = chosen.label_choice;
    if (!args.colour.empty()) piper.colour_mode = chosen.colour_mode;

    TernarySettings ternary;
    if (args.diagram == "ternary") {
        piper.view = PiperView::ternaire;
        if (!args.zones.empty()) {
            const auto status = lire_ternaire(args.zones, contents.table, ternary, piper, session.dialogs());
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
    const SpeciesQuantityReader quantities(contents.table, session.species());
    const PiperInputs inputs{contents.table, quantities, contents.group_colours, session.messages(), ternary, {}};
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
