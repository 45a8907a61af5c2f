// quelvane-cli draw piper and draw ternary.

#include <iostream>
#include <memory>

#include "cli/draw_command.h"
#include "diagrams/image_export.h"
#include "diagrams/piper_drawing.h"
#include "diagrams/piper_species_reader.h"
#include "diagrams/ternary_actions.h"
#include "diagrams/ternary_zone_file.h"

namespace quelvane::cli {

namespace {

// Options of both draw piper and draw ternary. One struct serves each command, and ternary records
// which command filled it. The string fields stay empty when their option is not given, which the
// run uses to keep the document's setting.
struct PiperArguments : DrawJob {
    bool ternary = false;
    std::string view, zones, labels, colour;
};

// Words of --view. No word selects the ternaire view, because only the ternary command sets it, in
// run_piper.
const std::map<std::string, PiperView> views = {
    {"global", PiperView::global}, {"cations", PiperView::cations}, {"anions", PiperView::anions}};
const std::map<std::string, ColourMode> colour_modes = {
    {"couleur", ColourMode::couleur}, {"nb", ColourMode::noir_et_blanc}, {"gris", ColourMode::gris}};

// Returns 2 when --view, --labels or --colour holds an unknown word; otherwise it returns what
// draw_diagram returns for the pass.
int run_piper(const PiperArguments& args) {
    // The words are checked before anything is read.
    PiperSettings chosen;
    if (!choose(views, args.view, "--view", chosen.view) || !choose(label_words(), args.labels, "--labels", chosen.label_choice) ||
        !choose(colour_modes, args.colour, "--colour", chosen.colour_mode))
        return 2;
    // The picture size comes from the Piper export size scaled by --size. The session is not
    // consulted.
    const auto size = [&](AnalysisSession&) { return export_picture_size("Piper", args.size, {}); };
    return draw_diagram(args.ternary ? "ternary" : "piper", args, size, [&](AnalysisSession& session, RecordedPicture& picture) {
        DocumentContents& contents = session.contents();
        PiperSettings& piper = contents.piper;
        // The document's Piper settings stand, except what the command line chose.
        if (!args.view.empty()) piper.view = chosen.view;
        if (!args.labels.empty()) piper.label_choice = chosen.label_choice;
        if (!args.colour.empty()) piper.colour_mode = chosen.colour_mode;
        TernarySettings ternary;
        if (args.ternary) {
            // The ternary command always draws the ternaire view, whatever view the document
            // holds, since it has no --view option.
            piper.view = PiperView::ternaire;
            if (!args.zones.empty()) {
                // lire_ternaire may change both the ternary settings and the document's Piper
                // settings. Any status but read ends the pass without drawing.
                const auto status = lire_ternaire(args.zones, contents.table, ternary, piper, session.dialogs(), session.messages());
                if (status != ZoneFileStatus::read) {
                    PassReport refused;
                    // A missing status reports "cannot read"; every other failing status reports
                    // "zones not read from", both naming the file.
                    refused.add(status == ZoneFileStatus::missing ? "cannot read " + args.zones : "zones not read from " + args.zones);
                    refused.stopped = true;
                    return refused;
                }
            }
            // Runs on every ternary pass, with or without --zones.
            prepare_table_for_ternary_view(contents.table);
        }
        const SpeciesQuantityReader quantities(contents.table, session.species());
        const Size s = picture.size();
        // Width and height come from the picture itself. ternary stays default-built for the piper
        // command, or when no zones file was given.
        return draw_piper(picture, OutputMode::file, s.width, s.height, piper,
                          {contents.table, quantities, contents.group_colours, session.messages(), ternary, {}});
    });
}

}  // namespace

// Registers two commands in one loop. piper (ternary false) gets --view, and ternary gets --zones;
// both get --labels and --colour.
void add_piper_commands(CLI::App& draw, int& exit_status) {
    for (const bool ternary : {false, true}) {
        // CLI11 binds the options to this struct's fields by reference, so the struct is shared
        // and kept alive by the callback after this function returns.
        auto args = std::make_shared<PiperArguments>();
        args->ternary = ternary;
        auto* command = add_diagram_command(draw, ternary ? "ternary" : "piper",
                                            ternary ? "Ternary diagram, with a zone description file"
                                                    : "Piper diagram of every sample whose group is shown",
                                            *args);
        if (!ternary) command->add_option("--view", args->view, "Piper view: global, cations or anions");
        else command->add_option("--zones", args->zones, "Zone description file (.ternaire.txt) of the ternary diagram");
        command->add_option("--labels", args->labels, "Labels: nom, n, libelle, date or rien");
        command->add_option("--colour", args->colour, "Colour mode: couleur, nb or gris");
        // exit_status is captured by reference and must outlive the parse that runs the callback.
        command->callback([args, &exit_status] { exit_status = run_piper(*args); });
    }
}

}  // namespace quelvane::cli
