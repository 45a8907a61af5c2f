// quelvane-cli draw schoeller: the analyses numbered 1..25 in the "Schoeller" column.

#include <memory>
#include <optional>

#include "cli/draw_command.h"
#include "diagrams/image_export.h"
#include "diagrams/piper_species_reader.h"
#include "diagrams/schoeller_drawing.h"

namespace quelvane::cli {

namespace {

// Options of draw schoeller. The empty strings and unset optionals leave the document's values;
// the bools are written on every run.
struct SchoellerArguments : DrawJob {
    std::string min, max, labels, colour, empty_cell;
    std::optional<std::string> title;
    std::optional<int> step, legend_size;
    bool no_title = false, no_title2 = false, dashes = false, not_bold = false;
};

const std::map<std::string, ColourMode> colour_modes = {
    {"couleur", ColourMode::couleur}, {"nb", ColourMode::noir_et_blanc}, {"gris", ColourMode::gris}};

// Only the label and colour words are checked into chosen. The other options go straight into the
// document's Schoeller settings inside the pass. Returns 2 on an unknown word.
int run_schoeller(const SchoellerArguments& args) {
    SchoellerSettings chosen;
    if (!choose(label_words(), args.labels, "--labels", chosen.label_choice) ||
        !choose(colour_modes, args.colour, "--colour", chosen.colour_mode))
        return 2;
    const auto size = [&](AnalysisSession&) { return export_picture_size("Schoeller", args.size, {}); };
    return draw_diagram("schoeller", args, size, [&](AnalysisSession& session, RecordedPicture& picture) {
        DocumentContents& contents = session.contents();
        // The document's title and line styles stand; the options change the window's settings.
        SchoellerSettings& s = contents.schoeller;
        // The scale bounds are stored as the text given; they are not checked as numbers here.
        if (!args.min.empty()) s.scale_min = args.min;
        if (!args.max.empty()) s.scale_max = args.max;
        if (args.title) s.title = *args.title;
        // Always written: without --no-title the title is shown, even if the document hid it. The
        // same holds for show_title2, styled_lines and bold below.
        s.show_title = !args.no_title;
        s.show_title2 = !args.no_title2;
        if (!args.labels.empty()) s.label_choice = chosen.label_choice;
        if (!args.colour.empty()) s.colour_mode = chosen.colour_mode;
        // Without --dashes the lines are unstyled, even if the document had them styled.
        s.styled_lines = args.dashes;
        if (args.step) s.step = *args.step;
        if (args.legend_size) s.legend_size = *args.legend_size;
        s.bold = !args.not_bold;
        // The empty-cell value is switched on only when given; otherwise the document's on/off
        // state and value stay.
        if (!args.empty_cell.empty()) {
            s.empty_cell_value_on = true;
            s.empty_cell_value = args.empty_cell;
        }
        const SpeciesQuantityReader quantities(contents.table, session.species());
        const Size p = picture.size();
        // Draws from the document's Schoeller register. Of the result, only the report is kept.
        return draw_schoeller(picture, OutputMode::file, p.width, p.height, s, contents.schoeller_register,
                              {contents.table, quantities, session.messages(), {}})
            .report;
    });
}

}  // namespace

void add_schoeller_command(CLI::App& draw, int& exit_status) {
    // Shared so that the fields CLI11 binds by reference outlive this function, held by the
    // callback.
    auto args = std::make_shared<SchoellerArguments>();
    auto* command = add_diagram_command(
        draw, "schoeller", "Schoeller-Berkaloff diagram of the analyses numbered 1 to 25 in the Schoeller column", *args);
    command->add_option("--min", args->min, "Scale minimum, meq/L (0,001)");
    command->add_option("--max", args->max, "Scale maximum, meq/L (300)");
    command->add_option("--title", args->title, "Title text (the document's, else \"Lieu\")");
    command->add_flag("--no-title", args->no_title, "No title");
    command->add_flag("--no-title2", args->no_title2, "Without the words Schöeller Berkaloff");
    command->add_option("--labels", args->labels, "Legend text of each line: nom, n, libelle, date or rien");
    command->add_option("--colour", args->colour, "Colour mode: couleur, nb or gris");
    command->add_flag("--dashes", args->dashes, "Each line in its style of the line-style table (\"tirets\")");
    command->add_option("--step", args->step, "Spacing of the marks of a styled line, diagram units (15)");
    command->add_option("--legend-size", args->legend_size, "Legend text size, diagram units (22)");
    command->add_flag("--not-bold", args->not_bold, "Title and legend in regular type");
    command->add_option("--empty-cell", args->empty_cell, "Draw a missing ion at this many meq/L (\"cellule vide\")");
    command->callback([args, &exit_status] { exit_status = run_schoeller(*args); });
}

}  // namespace quelvane::cli
