// quelvane-cli draw riverside, wilcox-log and wilcox: the irrigation-water diagrams with the
// settings of the Riverside/Wilcox window.

#include <iostream>
#include <memory>
#include <optional>

#include "cli/draw_command.h"
#include "diagrams/image_export.h"
#include "diagrams/piper_species_reader.h"
#include "diagrams/riverside_drawing.h"

namespace quelvane::cli {

namespace {

// Options of the three irrigation-water commands. The optionals tell an absent option from a given
// value, so the variant's defaults stand unless the option is given.
struct RiversideArguments : DrawJob {
    std::string quantity, conductivity, labels, colour;
    std::optional<std::string> title;
    std::optional<int> line_width;
    bool no_grid = false, no_legend = false, no_quality_names = false;
};

// Words of --quantity. An absent word leaves the variant's default quantity in place.
const std::map<std::string, SodiumQuantity> quantity_words = {
    {"sar", SodiumQuantity::sar}, {"na", SodiumQuantity::na_percent}, {"esp", SodiumQuantity::esp}};
const std::map<std::string, ConductivitySource> conductivity_words = {{"mesuree", ConductivitySource::mesuree},
                                                                      {"calculee", ConductivitySource::calculee}};
// Label words of these diagrams; unlike label_words(), they offer no date.
const std::map<std::string, LabelChoice> riverside_label_words = {{"rien", LabelChoice::rien},
                                                                  {"libelle", LabelChoice::libelle},
                                                                  {"nom", LabelChoice::nom},
                                                                  {"n", LabelChoice::numero}};
const std::map<std::string, ColourMode> riverside_colour_words = {
    {"couleur", ColourMode::couleur}, {"nb", ColourMode::noir_et_blanc}, {"gris", ColourMode::gris}};

// Builds every setting from the variant's defaults and the options before loading anything.
// Returns 2 on an unknown word, or on sar with the Wilcox diagram; otherwise it returns what
// draw_diagram returns.
int run_riverside(const char* name, RiversideVariant variant, const RiversideArguments& args) {
    RiversideSettings s;
    choose_riverside_variant(s, variant);
    // The quantity is held apart and applied through choose_sodium_quantity only after the Wilcox
    // check below, rather than written straight into s.
    SodiumQuantity quantity = s.quantity;
    if (!choose(quantity_words, args.quantity, "--quantity", quantity) ||
        !choose(conductivity_words, args.conductivity, "--conductivity", s.conductivity) ||
        !choose(riverside_label_words, args.labels, "--labels", s.label_choice) ||
        !choose(riverside_colour_words, args.colour, "--colour", s.colour_mode))
        return 2;
    // The check applies to the quantity after --quantity is read, whether it came from the option
    // or from the variant. For example, draw wilcox --quantity sar prints the message and returns
    // 2.
    if (variant == RiversideVariant::wilcox && quantity == SodiumQuantity::sar) {
        std::cerr << "draw " << name << ": the Wilcox diagram plots na or esp, not sar\n";
        return 2;
    }
    choose_sodium_quantity(s, quantity);
    if (args.title) s.title = *args.title;
    if (args.line_width) s.line_width = *args.line_width;
    // These flags are plain bools, so an absent flag always means shown. --no-quality-names is
    // registered only for wilcox, so for the other variants it stays false.
    s.grid_lines = !args.no_grid;
    s.show_legend = !args.no_legend;
    s.show_quality_names = !args.no_quality_names;

    const auto size = [&](AnalysisSession&) { return export_picture_size("Riverside", args.size, {}); };
    // s is captured by reference, so the style grid filled here belongs to the same settings that
    // were checked above.
    const auto draw = [&](AnalysisSession& session, RecordedPicture& picture) {
        DocumentContents& contents = session.contents();
        // The groups as the window shows them: the XY window's styles with the document's legends.
        s.style_grid = contents.xy.style_grid;
        copy_group_table_to_style_grid(contents.group_table, s.style_grid);
        const SpeciesQuantityReader quantities(contents.table, session.species());
        const RiversideInputs inputs{contents.table, quantities, contents.group_colours, session.messages(), {}, false};
        const Size p = picture.size();
        RiversidePassResult result = draw_riverside(picture, OutputMode::file, p.width, p.height, s, inputs);
        const MessageCatalogue& m = session.messages();
        // Writes to standard error the count of drawn samples, two catalogue messages and the
        // document's analysis count, for example 12, the two messages and 40.
        std::cerr << result.drawn << m.message(729) << m.message(846) << ' ' << contents.table.analysis_count() << '\n';
        return result.report;
    };
    // name is also the command name draw_diagram receives, such as "wilcox-log".
    return draw_diagram(name, args, size, draw);
}

// Adds one command per variant, each with its own shared argument struct kept alive by its
// callback.
void add_variant(CLI::App& draw, int& exit_status, const char* name, const char* description, RiversideVariant variant) {
    auto args = std::make_shared<RiversideArguments>();
    auto* command = add_diagram_command(draw, name, description, *args);
    command->add_option("--quantity", args->quantity,
                        "y axis: sar, na (sodium percentage) or esp (exchangeable sodium percentage)");
    command->add_option("--conductivity", args->conductivity, "mesuree (c25°C, default) or calculee (cCALC)");
    command->add_option("--labels", args->labels, "Labels of the samples flagged in XY: n (default), nom, libelle or rien");
    command->add_option("--colour", args->colour, "Colour mode: couleur, nb or gris");
    command->add_option("--title", args->title, "Main title");
    // CLI11 rejects a width outside 0 to 50 at parse time, before the callback runs.
    command->add_option("--line-width", args->line_width, "Width of the class lines and curves, in pixels")
        ->check(CLI::Range(0, 50));
    command->add_flag("--no-grid", args->no_grid, "Without the grid lines");
    command->add_flag("--no-legend", args->no_legend, "Without the group legend");
    if (variant == RiversideVariant::wilcox)
        command->add_flag("--no-quality-names", args->no_quality_names, "Without the quality names");
    // name is a string literal, so the captured pointer stays valid for the callback.
    command->callback([args, &exit_status, name, variant] { exit_status = run_riverside(name, variant, *args); });
}

}  // namespace

void add_riverside_commands(CLI::App& draw, int& exit_status) {
    add_variant(draw, exit_status, "riverside", "Riverside diagram: conductivity (log 20-10 000 µS/cm) against SAR",
                RiversideVariant::riverside);
    add_variant(draw, exit_status, "wilcox-log", "Wilcox log diagram: conductivity (log 100-5 000 µS/cm) against SAR",
                RiversideVariant::wilcox_log);
    add_variant(draw, exit_status, "wilcox", "Wilcox diagram: conductivity (0-3 500 µS/cm) against the sodium percentage",
                RiversideVariant::wilcox);
}

}  // namespace quelvane::cli
