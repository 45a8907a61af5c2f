// quelvane-cli draw stiff, draw stabler and draw graph-paper: the analyses numbered 1..40 in the
// "Stiff" column as polygons or bars, and the Stiff window's sheets of graph paper.

#include <memory>
#include <optional>

#include "cli/draw_command.h"
#include "diagrams/image_export.h"
#include "diagrams/piper_species_reader.h"
#include "diagrams/stabler_drawing.h"
#include "diagrams/stiff_drawing.h"
#include "diagrams/stiff_layout.h"

namespace quelvane::cli {

namespace {

// Words of --page.
const std::map<std::string, PageFormat> page_formats = {{"a4", PageFormat::a4}, {"carre", PageFormat::carre}};
// Words of --align, mapped to the title's horizontal anchor.
const std::map<std::string, HorizontalAnchor> alignments = {
    {"droite", HorizontalAnchor::right}, {"centre", HorizontalAnchor::centre}, {"gauche", HorizontalAnchor::left}};

// The picture of a page: the export's size with the page's aspect, as on a 1080-pixel screen.
Size page_picture(const char* window, PageFormat format, int percent) {
    // page_drawing_size gives the page's drawing size for the format on a 1080-pixel screen.
    // export_picture_size uses it with the window's export size and the percentage.
    return export_picture_size(window, percent, page_drawing_size(format, DrawingSizes::for_screen(1080)));
}

// What the three commands share: the page and the title.
struct PageArguments : DrawJob {
    // Fields shared by stiff, stabler and graph-paper. The strings stay empty and the optionals
    // unset when not given.
    std::string page, align, labels;
    std::optional<std::string> title;
    std::optional<int> title_size, label_size;
    // show_title and no_title both exist because apply treats them separately; no_title wins when
    // both are given.
    bool show_title = false, no_title = false, no_title2 = false;

    // With titles false (graph-paper), only --page is registered, so the other fields keep their
    // empty values.
    void add_to(CLI::App& command, bool titles) {
        command.add_option("--page", page, "Page format: a4 or carre (a4)");
        if (!titles) return;
        command.add_option("--title", title, "Title text, shown");
        command.add_flag("--show-title", show_title, "Show the title (the document's, else \"Lieu\")");
        command.add_flag("--no-title", no_title, "No title");
        command.add_flag("--no-title2", no_title2, "Without the diagram's name beside the samples");
        command.add_option("--title-size", title_size, "Title size, diagram units (32)");
        command.add_option("--align", align, "Title alignment: droite, centre or gauche");
        command.add_option("--labels", labels, "Label of each analysis: nom, n, libelle, date or rien");
        command.add_option("--label-size", label_size, "Label size, diagram units");
    }
    // The page format alone, read before anything is loaded.
    bool read_page(PageFormat& format) const { return choose(page_formats, page, "--page", format); }
    // The page and title options into a window's settings; false when a word is unknown.
    template <class Settings>
    bool apply(Settings& s) const {
        // On false, s may already hold the new page format, because read_page writes before the
        // other words are checked.
        if (!read_page(s.page_format) || !choose(alignments, align, "--align", s.title_alignment) ||
            !choose(label_words(), labels, "--labels", s.label_choice))
            return false;
        if (title) s.title = *title;
        // A given title implies it is shown. The next line runs after this one, so --title X
        // --no-title stores X but hides it.
        if (title || show_title) s.show_title = true;
        if (no_title) s.show_title = false;
        // Can only turn the second title off; without the flag, the settings' value stands.
        if (no_title2) s.show_title2 = false;
        if (title_size) s.title_size = *title_size;
        if (label_size) s.label_size = *label_size;
        return true;
    }
};

// Stiff options. max and step stay text, copied into the settings unparsed.
struct StiffArguments : PageArguments {
    std::string max, step, colour;
    std::optional<int> spacing, ion_size, first_column, line_width, name_spacing;
    bool compact = false, polygons_only = false, opaque = false, zoom_all = false;
};

const std::map<std::string, StiffColourMode> stiff_colour_modes = {{"couleur", StiffColourMode::couleur},
                                                                   {"nb", StiffColourMode::noir_et_blanc},
                                                                   {"gris", StiffColourMode::gris},
                                                                   {"groupe", StiffColourMode::couleur_groupe}};

int run_stiff(const StiffArguments& args) {
    StiffSettings chosen;
    // apply on the scratch chosen checks every word and the page format before anything is loaded.
    // Returns 2 on an unknown word.
    if (!args.apply(chosen) || !choose(stiff_colour_modes, args.colour, "--colour", chosen.colour_mode)) return 2;
    // The size uses chosen.page_format: --page when given, else StiffSettings' default, not the
    // document's format.
    const auto size = [&](AnalysisSession&) { return page_picture("Stiff", chosen.page_format, args.size); };
    return draw_diagram("stiff", args, size, [&](AnalysisSession& session, RecordedPicture& picture) {
        DocumentContents& contents = session.contents();
        // The document's title and colours stand; the options change the window's settings.
        StiffSettings& s = contents.stiff;
        // The return is ignored, since the same words already passed at the check above.
        args.apply(s);
        if (!args.colour.empty()) s.colour_mode = chosen.colour_mode;
        if (!args.max.empty()) s.scale_max = args.max;
        if (!args.step.empty()) s.scale_step = args.step;
        if (args.spacing) s.polygon_spacing = *args.spacing;
        if (args.ion_size) s.ion_name_size = *args.ion_size;
        if (args.first_column) s.compact_first_column_max = *args.first_column;
        if (args.line_width) s.compact_line_width = *args.line_width;
        if (args.name_spacing) s.compact_name_spacing = *args.name_spacing;
        // Always written from the flags, so the document's compact, polygons-only and transparent
        // states are replaced. --opaque clears transparent.
        s.compact = args.compact;
        s.polygons_only = args.polygons_only;
        s.transparent = !args.opaque;
        const SpeciesQuantityReader quantities(contents.table, session.species());
        const StiffInputs inputs{contents.table, quantities, contents.group_colours, session.messages(), {}};
        const Size p = picture.size();
        if (args.zoom_all) {
            // "Zoom tout": a first pass reads the largest value, the scale is set from it.
            RecordedPicture first(p);
            // The first pass draws into a throwaway picture of the same size only to get largest.
            // When zoom_all gives nothing, the scale from the options or the document stays.
            if (const auto zoom = zoom_all(draw_stiff(first, OutputMode::file, p.width, p.height, s, contents.stiff_register, inputs).largest)) {
                s.scale_max = zoom->max;
                s.scale_step = zoom->step;
            }
        }
        // The real pass uses s, which carries the zoomed scale when --zoom-all is set.
        return draw_stiff(picture, OutputMode::file, p.width, p.height, s, contents.stiff_register, inputs).report;
    });
}

// Stabler options on top of the page and title options.
struct StablerArguments : PageArguments {
    std::string alkalinity, alkalinity_text;
    std::optional<int> height;
    bool inside = false;
};

// Builds fresh StablerSettings, not the document's, and decides every setting before loading.
// Returns 2 on an unknown word.
int run_stabler(const StablerArguments& args) {
    StablerSettings s;
    if (!args.apply(s)) return 2;
    if (args.height) s.element_height = *args.height;
    if (!args.alkalinity.empty()) s.alkalinity_column = args.alkalinity;
    if (!args.alkalinity_text.empty()) s.alkalinity_text = args.alkalinity_text;
    // Always written: without --inside the names are outside.
    s.outside_writing = !args.inside;
    // The window name "Stadler" is passed as it stands, to pick that window's export size.
    const auto size = [&](AnalysisSession&) { return page_picture("Stadler", s.page_format, args.size); };
    return draw_diagram("stabler", args, size, [&](AnalysisSession& session, RecordedPicture& picture) {
        DocumentContents& contents = session.contents();
        const SpeciesQuantityReader quantities(contents.table, session.species());
        const Size p = picture.size();
        // The bars are drawn from the Stiff register, the same one the stiff command uses.
        return draw_stabler(picture, OutputMode::file, p.width, p.height, s, contents.stiff_register,
                            {contents.table, quantities, session.messages(), {}});
    });
}

// Graph-paper options. Only --page of the shared options is registered for this command.
struct GraphPaperArguments : PageArguments {
    std::string pattern, multiple, divisor;
    std::optional<int> spacing, pen_width;
};

const std::map<std::string, GraphPaper> patterns = {{"axono-h", GraphPaper::axono_horizontale},
                                                    {"axono-v", GraphPaper::axono_verticale},
                                                    {"90-135-135", GraphPaper::angles_90_135_135},
                                                    {"90-120-150", GraphPaper::angles_90_120_150},
                                                    {"quadrille", GraphPaper::quadrille}};

// Builds a fresh StiffSettings with graph paper shown and draws it through draw_stiff. None of the
// document's Stiff settings are used. Returns 2 on an unknown page or pattern word.
int run_graph_paper(const GraphPaperArguments& args) {
    StiffSettings s;
    if (!args.read_page(s.page_format) || !choose(patterns, args.pattern, "--pattern", s.graph_paper)) return 2;
    s.graph_paper_shown = true;
    if (args.spacing) s.graph_paper_spacing = *args.spacing;
    if (args.pen_width) s.graph_paper_pen_width = *args.pen_width;
    // The multiple and divisor are stored as text, unchecked here.
    if (!args.multiple.empty()) s.f_mul = args.multiple;
    if (!args.divisor.empty()) s.f_div = args.divisor;
    const auto size = [&](AnalysisSession&) { return page_picture("Stiff", s.page_format, args.size); };
    return draw_diagram("graph-paper", args, size, [&](AnalysisSession& session, RecordedPicture& picture) {
        DocumentContents& contents = session.contents();
        const SpeciesQuantityReader quantities(contents.table, session.species());
        const Size p = picture.size();
        // Only the report of the Stiff pass is kept.
        return draw_stiff(picture, OutputMode::file, p.width, p.height, s, contents.stiff_register,
                          {contents.table, quantities, contents.group_colours, session.messages(), {}})
            .report;
    });
}

}  // namespace

// Each block registers one command with its own shared argument struct, kept alive by that
// command's callback.
void add_stiff_commands(CLI::App& draw, int& exit_status) {
    {
        auto args = std::make_shared<StiffArguments>();
        auto* command = add_diagram_command(
            draw, "stiff", "Stiff polygons of the analyses numbered 1 to 40 in the Stiff column", *args);
        // Registers the full title options for stiff; stabler does the same below.
        args->add_to(*command, true);
        command->add_option("--max", args->max, "Scale end, meq/L (3)");
        command->add_option("--step", args->step, "Scale step, meq/L (0.5)");
        command->add_flag("--zoom-all", args->zoom_all, "Scale from the largest value drawn (\"Zoom tout\")");
        command->add_option("--spacing", args->spacing, "Distance between polygons, diagram units (100)");
        command->add_option("--ion-size", args->ion_size, "Size of the ion names, diagram units (20)");
        command->add_option("--colour", args->colour, "Colour mode: couleur, nb, gris or groupe");
        command->add_flag("--compact", args->compact, "Superposed polygons with a legend (\"Stiff compact\")");
        command->add_option("--first-column", args->first_column, "Compact: most waters in the first legend column (12)");
        command->add_option("--line-width", args->line_width, "Compact: outline width, diagram units (6)");
        command->add_option("--name-spacing", args->name_spacing, "Compact: legend line spacing, diagram units (36)");
        command->add_flag("--polygons-only", args->polygons_only, "The polygons alone");
        command->add_flag("--opaque", args->opaque, "Opaque polygons on a white scale (\"Transparent\" unchecked)");
        command->callback([args, &exit_status] { exit_status = run_stiff(*args); });
    }
    {
        auto args = std::make_shared<StablerArguments>();
        auto* command = add_diagram_command(
            draw, "stabler", "Stabler bars of the analyses numbered 1 to 40 in the Stiff column", *args);
        args->add_to(*command, true);
        command->add_option("--height", args->height, "Height of an element, diagram units (100)");
        command->add_option("--alkalinity", args->alkalinity, "Column of the alkalinity segment (HCO3)");
        command->add_option("--alkalinity-text", args->alkalinity_text, "Name of the alkalinity segment (Alcalinité)");
        command->add_flag("--inside", args->inside, "Ion names inside the bars in their own colours");
        command->callback([args, &exit_status] { exit_status = run_stabler(*args); });
    }
    {
        auto args = std::make_shared<GraphPaperArguments>();
        auto* command = add_diagram_command(draw, "graph-paper", "A sheet of graph paper of the Stiff window", *args);
        // false: graph-paper gets only --page.
        args->add_to(*command, false);
        command->add_option("--pattern", args->pattern, "axono-h, axono-v, 90-135-135, 90-120-150 or quadrille");
        command->add_option("--spacing", args->spacing, "Line spacing, diagram units (25)");
        command->add_option("--pen-width", args->pen_width, "Line width, pixels (1)");
        command->add_option("--multiple", args->multiple, "Squared paper: multiple for 1 mm (1)");
        command->add_option("--divisor", args->divisor, "Squared paper: divisor, depending on the printer (1)");
        command->callback([args, &exit_status] { exit_status = run_graph_paper(*args); });
    }
}

}  // namespace quelvane::cli
