// quelvane-cli compute: the import, then the calculation pass with the options given, written
// as tab-separated text or as a document. A .txt/.tsv input is a table written by this system
// (headings on the first line, every column kept as it stands); other formats are imported.

#include <iostream>
#include <memory>
#include <string>

#include "chemistry/activity_models.h"
#include "cli/analysis_input.h"
#include "cli/command_table.h"
#include "cli/import_arguments.h"

namespace quelvane::cli {

namespace {

// tc stays as text and goes unchanged into options().tc_text.
struct ComputeArguments : ImportArguments {
    std::string model = "wateq", tc = "25", wateq4f;
    bool sans_h = false;
};

// Status 2 marks a bad argument, detected before any file is read. Status 1 marks a database,
// input or output failure.
int run_compute(const ComputeArguments& args) {
    const auto model = activity_model_from_name(args.model);
    if (!model) {
        std::cerr << "compute: unknown activity model '" << args.model << "'\n";
        return 2;
    }
    if (!args.output_is_supported("compute")) return 2;
    AnalysisSession session;
    // The database is checked before any input is loaded, so a bad database stops the run before
    // any import.
    if (!args.wateq4f.empty() && !session.use_database(args.wateq4f)) return 1;
    session.options().model = *model;
    session.options().sans_h = args.sans_h;
    session.options().tc_text = args.tc;

    const std::vector<std::filesystem::path> files(args.inputs.begin(), args.inputs.end());
    // Example for the check below: with three inputs of which two were read, the message says "1
    // of 3 files". Nothing is written unless every input was read and at least one analysis
    // resulted.
    const int read = session.load(files, args.import_options(), true);
    if (read < static_cast<int>(files.size()) || session.table().analysis_count() == 0) {
        std::cerr << "compute: " << files.size() - static_cast<std::size_t>(read) << " of " << files.size()
                  << " files could not be read; nothing written\n";
        return 1;
    }
    if (const auto error = session.write(args.output); !error.empty()) {
        std::cerr << "compute: " << error << '\n';
        return 1;
    }
    std::cout << session.rows_computed() << " analyses computed;" << session.summary() << '\n';
    return 0;
}

// The arguments live in a shared_ptr captured by the callback, so they outlive this registration
// lambda. exit_status is captured by reference so the parser's caller sees the result.
const bool registered = register_command([](CLI::App& app, int& exit_status) {
    auto args = std::make_shared<ComputeArguments>();
    auto* command = app.add_subcommand("compute", "Import analyses, run the calculation pass, write the table");
    args->add_to(*command);
    command->add_option("--model", args->model, "Activity model: wateq, dh-simple, dh, guntelberg, davies")
        ->capture_default_str();
    command->add_flag("--sans-h", args->sans_h, "Leave H3O+ and OH- out of the balance (mode \"sans H+\")");
    command->add_option("--tc", args->tc, "Reference temperature of the calculated conductivity, °C")
        ->capture_default_str();
    command->add_option("--wateq4f", args->wateq4f, "PHREEQC WATEQ4F database for the constants");
    command->callback([args, &exit_status] { exit_status = run_compute(*args); });
});

}  // namespace

}  // namespace quelvane::cli
