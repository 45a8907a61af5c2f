// quelvane-cli stats cluster: the hierarchical clustering of every analysis on chosen columns; the
// groups go into "Groupe" (legends "gr1", "gr2"...) of the table or document written, and the
// dendrogram with the group chart into a picture on request.

#include <QGuiApplication>
#include <iostream>
#include <memory>

#include "cli/analysis_input.h"
#include "cli/column_arguments.h"
#include "cli/command_table.h"
#include "cli/offscreen_application.h"
#include "diagrams/recorded_picture.h"
#include "cli/picture_writer.h"
#include "statistics/clustering_data.h"
#include "statistics/clustering_picture.h"
#include "statistics/clustering_run.h"

namespace quelvane::cli {

namespace {

// Filled by the options registered below and read once by run_cluster. The threshold starts at 25,
// which the help gives as the cut in percent of the last merge distance, and the option keeps it
// within 0 to 100.
struct ClusterArguments {
    std::string input, output, parameters, list, picture;
    double threshold = 25;
    bool no_normalise = false, trace = false;
};

// Returns the exit status. It is 1 when the input, a value, the output or the picture fails, and 2
// when fewer than two parameters are chosen. The table or document is written before the picture
// is drawn, so a failed picture still leaves the written output in place.
int run_cluster(const ClusterArguments& args) {
    AnalysisSession session;
    if (!load_input_file(session, args.input, "stats cluster")) return 1;
    DocumentContents& contents = session.contents();
    const auto chosen = choose_columns(contents.table, args.parameters, args.list, "stats cluster");
    if (!chosen) return 1;
    // Too few columns is a usage error (exit 2), like the missing --params and --dls case in the
    // callback, and it is refused before any value is read.
    if (chosen->columns.size() < 2) {
        std::cerr << "stats cluster: " << chosen->columns.size() << " parameter(s): at least 2 are needed\n";
        return 2;
    }
    const ClusteringReading reading = read_clustering_data(contents.table, chosen->columns);
    // A cell in the chosen columns that does not read as a number stops the command before any
    // clustering. reading.unreadable then gives its row, heading and text for the message.
    if (!reading.input) {
        const UnreadableValue& bad = *reading.unreadable;
        std::cerr << "stats cluster: row " << bad.row << ", column \"" << bad.heading << "\": \"" << bad.text
                  << "\" is not a number; nothing computed\n";
        return 1;
    }
    // Values are normalised unless --no-normalise is given. The threshold is passed on as the user
    // gave it.
    const ClusteringRun run = run_clustering(reading.input->data, !args.no_normalise, args.threshold);
    const int groups = run.cut.group_count();
    // More groups than the group table holds is only a warning. Every group is still assigned and
    // the run goes on.
    if (groups > group_count)
        std::cerr << "stats cluster: " << groups << " groups; the group table holds " << group_count
                  << ", the groups after it are drawn without colour\n";
    // The groups go into the session's own table and group table before session.write, so the
    // written file carries them.
    assign_groups(run.cut, contents.table, contents.group_table);

    if (const auto error = session.write(args.output); !error.empty()) {
        std::cerr << "stats cluster: " << error << '\n';
        return 1;
    }
    // The offscreen application is created only when a picture is asked for, and it is held while
    // the picture is drawn and saved.
    if (!args.picture.empty()) {
        const auto application = offscreen_application();
        RecordedPicture picture(clustering_picture_size);
        draw_clustering(picture, run.merges, run.cut, sample_names(reading.input->data.samples));
        if (const auto error = save_picture_file(picture, args.picture)) {
            std::cerr << "stats cluster: " << *error << '\n';
            return 1;
        }
    }
    // Standard output gets the parameter line, then every merge with --trace, then the group
    // counts, all only after the files were written.
    std::cout << parameters_line(reading.input->headings, session.messages()) << '\n';
    if (args.trace) {
        for (const auto& line : merge_trace(run.merges, run.cut)) std::cout << line << '\n';
    }
    for (const auto& line : group_count_lines(run.cut)) std::cout << line << '\n';
    return 0;
}

const bool registered = register_command([](CLI::App& app, int& exit_status) {
    CLI::App* group = command_group(app, "stats", "Correlation, clustering and group summaries");
    auto args = std::make_shared<ClusterArguments>();
    auto* command = group->add_subcommand("cluster", "Hierarchical clustering of the analyses into groups");
    command->add_option("INPUT", args->input, "A document (.qvl), a table written by Quelvane or any importable file")
        ->required()
        ->check(CLI::ExistingFile);
    command->add_option("-o,--output", args->output, "The table with the new groups (.tsv, .txt) or a document (.qvl)")
        ->required();
    auto* parameters = command->add_option("--params", args->parameters, "Headings of the parameters, separated by commas");
    command->add_option("--dls", args->list, "A column list (.dls) naming the parameters")
        ->check(CLI::ExistingFile)
        ->excludes(parameters);
    command->add_option("--threshold", args->threshold, "Cut, in % of the last merge distance")
        ->check(CLI::Range(0.0, 100.0))
        ->capture_default_str();
    command->add_flag("--no-normalise", args->no_normalise, "Keep the values as they are (no centring and reduction)");
    command->add_option("--picture", args->picture, "The dendrogram and the group chart: .png, .svg, .pdf, .emf ...");
    command->add_flag("--trace", args->trace, "Print every merge");
    // Neither --params nor --dls ends with exit 2 before the input is read. Giving both at once is
    // refused by the parser through excludes.
    command->callback([args, &exit_status] {
        if (args->parameters.empty() && args->list.empty()) {
            std::cerr << "stats cluster: --params or --dls names the parameters\n";
            exit_status = 2;
            return;
        }
        exit_status = run_cluster(*args);
    });
});

}  // namespace

}  // namespace quelvane::cli
