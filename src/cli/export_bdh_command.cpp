// quelvane-cli export bdh: the three semicolon-separated files of the BDH+ observatory database,
// as the desktop's export panel writes them. The six fields come from an "oreHplus.ini" and the
// options; every question of the export is printed and answered so that the work goes on.

#include <iostream>
#include <memory>
#include <string>

#include "cli/analysis_input.h"
#include "cli/command_table.h"
#include "cli/import_arguments.h"
#include "exchange/bdh_export.h"
#include "exchange/spreadsheet_program.h"
#include "workspace/system_processes.h"

namespace quelvane::cli {

namespace {

// Builds the BDH+ export from command-line options. run_export_bdh starts from the fields read
// from an ini file when one is given and lets each non-empty option replace its field. It checks
// that the formatting workbook, output folder and prefix are set, then loads the input into a
// session and hands a copy of its table to BdhExport running unattended. Export questions go to
// standard error through StreamDialogs; the three written paths and the line count go to standard
// output. The registration adds the bdh subcommand to the shared export group, and its callback
// stores the returned status.
struct BdhArguments {
    std::string input, formatting, ini, prefix, out_dir, site, contributors, validators;
};

// Returns 1 when the ini or the analyses cannot be read or the exporter writes nothing, 2 when a
// needed field is still empty, and 0 after printing the paths.
int run_export_bdh(const BdhArguments& args) {
    BdhFields fields;
    // Without --ini the fields start default-constructed, so every value has to come from the
    // options.
    if (!args.ini.empty()) {
        const auto read = read_bdh_fields(args.ini);
        if (!read) {
            std::cerr << "export bdh: cannot read " << args.ini << '\n';
            return 1;
        }
        fields = *read;
    }
    // An empty option keeps the ini's value, so an option can replace a field but never clear it.
    const auto take = [](std::string& field, const std::string& option) {
        if (!option.empty()) field = option;
    };
    take(fields.description_file, args.formatting);
    take(fields.output_prefix, args.prefix);
    take(fields.output_dir, args.out_dir);
    take(fields.site, args.site);
    take(fields.contributors, args.contributors);
    take(fields.validators, args.validators);
    // Site, contributors and validators may stay empty; only these three stop the command, with
    // status 2 rather than 1.
    if (fields.description_file.empty() || fields.output_dir.empty() || fields.output_prefix.empty()) {
        std::cerr << "export bdh: the formatting workbook, the output folder and the prefix are needed "
                     "(--formatting, --out-dir, --prefix, or an --ini holding them)\n";
        return 2;
    }
    // A formatting workbook named without a folder is taken from the current folder.
    fields.description_file = std::filesystem::absolute(fields.description_file).string();

    AnalysisSession session;
    // Fails when no file could be loaded or the loaded table holds no analysis.
    if (session.load({args.input}, ImportOptions{}, true) < 1 || session.table().analysis_count() == 0) {
        std::cerr << "export bdh: the analyses could not be read; nothing written\n";
        return 1;
    }
    // The exporter works on this copy, not on the session's table.
    AnalysisTable table = session.table();
    StreamDialogs dialogs(std::cerr, 'O');
    // The callback is given a file the export would show; with no viewer it only reports the file
    // on standard error.
    SystemProcesses processes({}, [](const std::filesystem::path& file) { std::cerr << "nothing can show " << file.string() << '\n'; });
    NoClipboard clipboard;
    NativeSpreadsheet spreadsheet(processes, dialogs, session.messages(), session.application_directory());
    BdhExport exporter(table, session.application_directory(), {dialogs, processes, clipboard, spreadsheet, session.messages()});
    exporter.set_unattended(true);
    // Assigned after construction and after set_unattended, replacing whatever fields the exporter
    // started with.
    exporter.fields() = fields;
    // Only the input's file name is passed, without its folder; for example "data/puits.qvl" gives
    // "puits.qvl".
    const auto written = exporter.process(std::filesystem::path(args.input).filename().string());
    if (!written) {
        std::cerr << "export bdh: nothing written\n";
        return 1;
    }
    // The three paths come one per line, followed by the line count, so a script can read them in
    // that order.
    std::cout << written->chemical.string() << '\n'
              << written->sampling.string() << '\n'
              << written->discharges.string() << '\n'
              << written->lines << " lines\n";
    return 0;
}

// Storing the result in a namespace-scope constant makes register_command run during static
// initialisation, before main walks the command table.
const bool registered = register_command([](CLI::App& app, int& exit_status) {
    // Shared so that the option bindings and the callback, which both refer to these fields, keep
    // them alive after this lambda returns.
    auto args = std::make_shared<BdhArguments>();
    CLI::App* group = command_group(app, "export", "Export the analyses for other programs and databases");
    auto* command = group->add_subcommand("bdh", "The three CSV files of the BDH+ observatory database");
    command->add_option("INPUT", args->input, "A document (.qvl) or any importable file")->required()->check(CLI::ExistingFile);
    command->add_option("--formatting", args->formatting, "The database's formatting workbook");
    command->add_option("--ini", args->ini, "An oreHplus.ini giving the six fields");
    command->add_option("--prefix", args->prefix, "Output file prefix (\"nom du fichier de sortie CSV\")");
    command->add_option("--out-dir", args->out_dir, "Output folder (created when missing)");
    command->add_option("--site", args->site, "Site name written at the start of every line");
    command->add_option("--contributors", args->contributors, "Contributors' e-mail addresses");
    command->add_option("--validators", args->validators, "Validators' e-mail addresses");
    command->callback([args, &exit_status] { exit_status = run_export_bdh(*args); });
});

}  // namespace

}  // namespace quelvane::cli
