// quelvane-cli draw xy: any two columns against each other, or a coordinate or isotope preset, with
// the regression and reference lines of the window.

#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "cli/draw_command.h"
#include "diagrams/image_export.h"
#include "diagrams/piper_species_reader.h"
#include "diagrams/xy_drawing.h"
#include "diagrams/xy_overlays.h"
#include "diagrams/xy_presets.h"
#include "workspace/cell_text.h"

namespace quelvane::cli {

namespace {

// Options of draw xy. The bools can only switch a document setting on, and the optionals tell an
// absent bound or title from a given one.
struct XyArguments : DrawJob {
    std::string x, y, preset, unit, labels, colour, reference, group;
    std::optional<std::string> x_min, x_max, x_step, y_min, y_max, y_step, title;
    bool log_x = false, log_y = false, regression = false, bisector = false, legend = false, skip_missing = false;
};

const std::map<std::string, XyUnitMode> unit_words = {
    {"meq", XyUnitMode::meq_l}, {"mg", XyUnitMode::mg_l}, {"fc", XyUnitMode::facteur_concentration}};
const std::map<std::string, XyLabel> xy_label_words = {
    {"rien", XyLabel::rien}, {"libelle", XyLabel::libelle}, {"nom", XyLabel::nom}, {"n", XyLabel::numero}};
const std::map<std::string, ColourMode> colour_words = {{"couleur", ColourMode::couleur},
                                                        {"nb", ColourMode::noir_et_blanc},
                                                        {"gris", ColourMode::gris},
                                                        {"transparent", ColourMode::transparent}};
// The preset words checked by CLI::IsMember at parse time. choose_preset handles the same six.
const std::vector<std::string> preset_words = {"durov", "chadha", "18o-2h", "18o-cl", "cl-18o", "so4-18o"};

// "A,B": the two coefficients of the reference line.
bool reference_coefficients(const std::string& text, XySettings& s) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) return false;
    const std::string a(trim(text.substr(0, comma))), b(trim(text.substr(comma + 1)));
    if (!is_number(a) || !is_number(b)) return false;
    s.reference_a = a;
    s.reference_b = b;
    return true;
}

// Each test runs in turn, and a word matching none changes nothing. The word is already limited to
// preset_words by the parser.
void choose_preset(XySettings& s, const std::string& word) {
    if (word == "durov") choose_coordinate_plot(s, CoordinatePlot::durov);
    if (word == "chadha") choose_coordinate_plot(s, CoordinatePlot::chadha);
    if (word == "18o-2h") choose_isotope_preset(s, IsotopePreset::o18_h2);
    if (word == "18o-cl") choose_isotope_preset(s, IsotopePreset::o18_cl);
    if (word == "cl-18o") choose_isotope_preset(s, IsotopePreset::cl_o18);
    if (word == "so4-18o") choose_isotope_preset(s, IsotopePreset::so4_o18);
}

// The bounds given on the command line, after "Zoom tout" chose the others.
bool set_bound(Grid& axes, int column, int row, const std::optional<std::string>& text, const char* option) {
    if (!text) return true;
    if (!is_number(trim(*text))) {
        std::cerr << "draw xy: " << option << " '" << *text << "' is not a number\n";
        return false;
    }
    axes.set_cell(column, row, std::string(trim(*text)));
    return true;
}

// Returns 2 on an unknown word, a bad --reference or a bad bound; otherwise it returns what
// draw_diagram returns.
int run_xy(const XyArguments& args) {
    XySettings chosen;
    if (!choose(unit_words, args.unit, "--unit", chosen.unit_mode) ||
        !choose(xy_label_words, args.labels, "--labels", chosen.label_choice) ||
        !choose(colour_words, args.colour, "--colour", chosen.colour_mode))
        return 2;
    // The coefficients are checked into chosen before anything is loaded, and copied into the
    // document's settings in the pass.
    if (!args.reference.empty() && !reference_coefficients(args.reference, chosen)) {
        std::cerr << "draw xy: --reference takes two numbers A,B (y = A.x + B)\n";
        return 2;
    }
    const auto size = [&](AnalysisSession&) { return export_picture_size("XY", args.size, {}); };
    // The pass returns a PassReport, so a bad bound is carried out to the exit status through this
    // variable.
    int status = 0;
    const auto draw = [&](AnalysisSession& session, RecordedPicture& picture) {
        // One stopped report serves every refusal below.
        PassReport refused;
        refused.stopped = true;
        DocumentContents& contents = session.contents();
        XySettings& s = contents.xy;
        // The quantity lists are rebuilt from the table first, so the headings can be looked up.
        rebuild_quantity_lists(s, contents.table.grid());
        if (!args.unit.empty()) choose_unit_mode(s, chosen.unit_mode);
        // The preset runs before --x and --y, so a heading given on the command line replaces the
        // preset's axis.
        if (!args.preset.empty()) choose_preset(s, args.preset);
        for (const auto& [heading, x_axis] : {std::pair{args.x, true}, {args.y, false}}) {
            if (heading.empty()) continue;
            // X is tried before Y. The first heading with no matching column stops the pass with
            // its name.
            if (!choose_quantity(s, x_axis, heading)) {
                refused.add("no column '" + heading + "' to plot");
                return refused;
            }
        }
        if (!args.labels.empty()) s.label_choice = chosen.label_choice;
        if (!args.colour.empty()) s.colour_mode = chosen.colour_mode;
        if (args.title) s.title = *args.title;
        // Each is ORed with the document's value, so a flag can switch a setting on but never off.
        s.log_x = s.log_x || args.log_x;
        s.log_y = s.log_y || args.log_y;
        s.bisector = s.bisector || args.bisector;
        s.show_legend = s.show_legend || args.legend;
        s.skip_missing = s.skip_missing || args.skip_missing;
        // The reference line is drawn with the "18O / 2H" preset (the meteoric line) or when asked.
        const bool reference = !args.reference.empty() || s.isotope_preset == IsotopePreset::o18_h2;
        if (!args.reference.empty()) {
            s.reference_a = chosen.reference_a;
            s.reference_b = chosen.reference_b;
        }

        const SpeciesQuantityReader quantities(contents.table, session.species());
        XyInputs inputs{contents.table, quantities, contents.group_colours, session.messages(), {}, {}, false};
        // As the window does when it opens: the bounds frame the samples, unless the command
        // line gives them (a preset keeps its own).
        if (args.preset.empty()) zoom_all(s, inputs);
        Grid& axes = s.axis_table;
        if (!set_bound(axes, 1, 1, args.x_min, "--x-min") || !set_bound(axes, 2, 1, args.x_max, "--x-max") ||
            !set_bound(axes, 3, 1, args.x_step, "--x-step") || !set_bound(axes, 1, 2, args.y_min, "--y-min") ||
            !set_bound(axes, 2, 2, args.y_max, "--y-max") || !set_bound(axes, 3, 2, args.y_step, "--y-step")) {
            // The message is already printed by set_bound; the report carries no text.
            status = 2;
            return refused;
        }
        // Fails when the stored coefficients, such as the document's, are not numbers.
        if (reference && !apply_reference_line(s)) {
            refused.add("the reference line's coefficients are not numbers");
            return refused;
        }
        const Size p = picture.size();
        if (args.regression) {
            // The regression takes the values the drawing plots: one pass to find them first.
            RecordedPicture probe(p);
            const XyPassResult plotted = draw_xy(probe, OutputMode::file, p.width, p.height, s, inputs);
            if (plotted.report.stopped) return plotted.report;
            // An empty --group sets the first field, which stands for all groups.
            const XyGroupFilter filter{args.group.empty(), args.group};
            const Regression fit = apply_regression(s, plotted, contents.table, filter, "y = a . x + b");
            // The equation, R² and n go to standard output, apart from the messages on standard
            // error.
            std::cout << regression_equation(fit) << "\nR² = " << number_text(fit.r2) << "\nn = " << fit.n << '\n';
            inputs.overlays.regression_title = true;
            inputs.overlays.regression_title_text = regression_title(fit);
        }
        XyPassResult result = draw_xy(picture, OutputMode::file, p.width, p.height, s, inputs);
        // When nothing was drawn and the pass did not stop, the axis titles and a catalogue
        // message are added to the report.
        if (result.drawn == 0 && !result.report.stopped)
            result.report.add(s.x_title + " / " + s.y_title + "   " + session.messages().message(728));
        std::cerr << result.points_text << '\n';
        // Each of the two empty-cell texts is printed only when not empty.
        for (const auto* line : {&result.first_empty_text, &result.second_empty_text})
            if (!line->empty()) std::cerr << *line << '\n';
        return result.report;
    };
    const int drawn = draw_diagram("xy", args, size, draw);
    // A bad bound's status takes precedence over what draw_diagram returned.
    return status != 0 ? status : drawn;
}

}  // namespace

void add_xy_command(CLI::App& draw, int& exit_status) {
    auto args = std::make_shared<XyArguments>();
    auto* command = add_diagram_command(draw, "xy", "XY diagram of two columns, or of a preset", *args);
    command->add_option("--x", args->x, "Heading of the X quantity (n, TDS, Ca, 18O...)");
    command->add_option("--y", args->y, "Heading of the Y quantity");
    command->add_option("--preset", args->preset, "durov, chadha, 18o-2h, 18o-cl, cl-18o or so4-18o")
        ->check(CLI::IsMember(preset_words));
    command->add_option("--x-min", args->x_min, "X axis minimum (default: Zoom tout)");
    command->add_option("--x-max", args->x_max, "X axis maximum");
    command->add_option("--x-step", args->x_step, "X axis step");
    command->add_option("--y-min", args->y_min, "Y axis minimum");
    command->add_option("--y-max", args->y_max, "Y axis maximum");
    command->add_option("--y-step", args->y_step, "Y axis step");
    command->add_flag("--log-x", args->log_x, "Logarithmic X axis");
    command->add_flag("--log-y", args->log_y, "Logarithmic Y axis");
    command->add_option("--unit", args->unit, "Ion values in meq (meq/L), mg (mg/L) or fc (concentration factor)");
    command->add_flag("--regression", args->regression,
                      "Least-squares line of the plotted samples, its equation on standard output");
    command->add_option("--group", args->group, "The regression takes this group only");
    command->add_option("--reference", args->reference, "Reference line y = A.x + B, given as A,B");
    command->add_flag("--bisector", args->bisector, "The line y = x");
    command->add_flag("--legend", args->legend, "The group legend");
    command->add_flag("--skip-missing", args->skip_missing, "Leave out samples with an empty cell");
    command->add_option("--title", args->title, "Main title");
    command->add_option("--labels", args->labels, "Labels: n, nom, libelle or rien");
    command->add_option("--colour", args->colour, "Colour mode: couleur, nb, gris or transparent");
    command->callback([args, &exit_status] { exit_status = run_xy(*args); });
}

}  // namespace quelvane::cli
