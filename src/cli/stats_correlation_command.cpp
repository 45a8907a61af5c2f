// quelvane-cli stats correlation: the linear correlation matrix of the columns from "TDS" on, over
// the rows flagged "Stat", as tab-separated text (headings in the first row and column).

#include <iostream>
#include <memory>

#include "cli/analysis_input.h"
#include "cli/column_arguments.h"
#include "cli/command_table.h"
#include "statistics/correlation.h"
#include "workspace/text_file.h"

namespace quelvane::cli {

namespace {

// settings is filled directly by the --min, --balance-max, --group, --r2 and --triangular options
// and is handed whole to correlation_matrix.
struct CorrelationArguments {
    std::string input, output;
    CorrelationSettings settings;
};

// Exit 1 when the input cannot be loaded or the matrix cannot be written. Otherwise the exit is 0,
// even when no row is flagged.
int run_correlation(const CorrelationArguments& args) {
    AnalysisSession session;
    if (!load_input_file(session, args.input, "stats correlation")) return 1;
    const CorrelationMatrix matrix = correlation_matrix(session.table(), session.species(), args.settings);
    if (!write_text_lines(args.output, correlation_table_lines(matrix.cells))) {
        std::cerr << "stats correlation: cannot write " << args.output << '\n';
        return 1;
    }
    // No flagged row is only a warning. It comes after the file is written, and the count line
    // still follows.
    if (matrix.stat_rows == 0) std::cerr << "stats correlation: no analysis is flagged in the \"Stat\" column\n";
    // Prints the rows taken, the flagged rows and the analyses, e.g. "12 sur 15 (40 analyses)".
    std::cout << matrix.rows_taken << " sur " << matrix.stat_rows << " (" << matrix.analyses << " analyses)\n";
    return 0;
}

const bool registered = register_command([](CLI::App& app, int& exit_status) {
    CLI::App* group = command_group(app, "stats", "Correlation, clustering and group summaries");
    auto args = std::make_shared<CorrelationArguments>();
    auto* command = group->add_subcommand("correlation", "The correlation matrix of the columns from TDS on");
    command->add_option("INPUT", args->input, "A document (.qvl), a table written by Quelvane or any importable file")
        ->required()
        ->check(CLI::ExistingFile);
    command->add_option("-o,--output", args->output, "The matrix as tab-separated text")->required();
    command->add_option("--min", args->settings.minimum, "Coefficients below this show \"_\"")->capture_default_str();
    command->add_option("--balance-max", args->settings.balance_max, "Largest ionic balance taken, in %")
        ->capture_default_str();
    command->add_option("--group", args->settings.group, "Only this group");
    command->add_flag("--r2", args->settings.r_squared, "R² instead of r");
    command->add_flag("--triangular", args->settings.triangular, "The lower triangle only");
    // Unlike cluster and summary, this command needs no column choice, so the callback runs it at
    // once.
    command->callback([args, &exit_status] { exit_status = run_correlation(*args); });
});

}  // namespace

}  // namespace quelvane::cli
