// quelvane-cli stats summary | extract: the group summaries (minimum and maximum, or mean and
// standard deviation, per column, for all analyses or group by group) and the extraction of one
// column's values side by side per legended group, as the extraction panel writes them.

#include <filesystem>
#include <iostream>
#include <memory>

#include "cli/analysis_input.h"
#include "cli/column_arguments.h"
#include "cli/command_table.h"
#include "statistics/group_summary.h"
#include "workspace/text_file.h"

namespace quelvane::cli {

namespace {

// One struct serves both summary and extract, with a separate instance for each. Fields that only
// the other command registers keep their defaults: statistic "mean", scope "groups" and value
// "mg".
struct SummaryArguments {
    std::string input, output, columns, list, statistic = "mean", scope = "groups", column, value = "mg";
    SummaryPrecision precision;
    bool no_precision = false;
    // --no-precision turns off only the first field and keeps the digits and decimals as set. For
    // example, --digits 4 with --no-precision gives {false, 4, decimals}.
    SummaryPrecision chosen_precision() const { return {!no_precision, precision.digits, precision.decimals}; }
};

// Shared by both commands. It answers true on success; otherwise it writes the command name and
// the path to standard error.
bool write(const std::vector<std::string>& lines, const std::string& output, const char* command) {
    if (write_text_lines(output, lines)) return true;
    std::cerr << command << ": cannot write " << output << '\n';
    return false;
}

int run_summary(const SummaryArguments& args) {
    AnalysisSession session;
    if (!load_input_file(session, args.input, "stats summary")) return 1;
    const AnalysisTable& table = session.table();
    const auto chosen = choose_columns(table, args.columns, args.list, "stats summary");
    if (!chosen) return 1;
    // Any statistic other than "minmax" means mean and standard deviation. The option check allows
    // only these two.
    const auto statistic = args.statistic == "minmax" ? SummaryStatistic::min_max : SummaryStatistic::mean_sd;
    // Only the input's file name, without its directories, is passed on to the summary.
    const std::string name = std::filesystem::path(args.input).filename().string();
    // Scope "all" summarises every analysis together. Any other value, which the option check
    // limits to "groups", goes group by group through the document's group table.
    const auto lines = args.scope == "all"
                           ? summary_all_samples(table, chosen->columns, statistic, args.chosen_precision(), name)
                           : summary_per_group(table, session.contents().group_table, chosen->columns, statistic,
                                               args.chosen_precision(), name);
    return write(lines, args.output, "stats summary") ? 0 : 1;
}

int run_extract(const SummaryArguments& args) {
    AnalysisSession session;
    if (!load_input_file(session, args.input, "stats extract")) return 1;
    const AnalysisTable& table = session.table();
    // The option check limits --value to value_kind_choices(), and this lookup relies on that. A
    // kind that is named but is not a field of the cells is refused with exit 2.
    const int kind = value_kind_names().at(args.value);
    if (!extraction_value_kind_supported(kind)) {
        std::cerr << "stats extract: the value kind " << args.value << " is not a field of the cells; choose mg, meq, gamma, activity or fc\n";
        return 2;
    }
    const auto choices = extraction_column_choices(table);
    // Without --column, the heading is the entry of extraction_column_choices at
    // default_extraction_choice.
    const std::string heading = args.column.empty() ? choices[default_extraction_choice] : args.column;
    // column_of answers a negative index when no heading matches, and the command then ends with
    // exit 1.
    const int column = table.column_of(heading);
    if (column < 0) {
        std::cerr << "stats extract: no column \"" << heading << "\"\n";
        return 1;
    }
    const auto lines = extract_by_group(table, session.contents().group_table, column, kind, args.chosen_precision());
    // No lines at all is reported with the message that group legends must not be empty, and the
    // command exits with 1 without writing.
    if (!lines) {
        std::cerr << " Aucun résultat trouvé, car le Libellé des Groupes utilisés ne doit pas être vide.\n";
        return 1;
    }
    return write(*lines, args.output, "stats extract") ? 0 : 1;
}

// Options shared by both subcommands. Digits are checked to 1–15 and decimals to 0–15, and both
// show their defaults in the help.
void add_common(CLI::App& command, SummaryArguments& args) {
    command.add_option("INPUT", args.input, "A document (.qvl), a table written by Quelvane or any importable file")
        ->required()
        ->check(CLI::ExistingFile);
    command.add_option("-o,--output", args.output, "The text file to write")->required();
    command.add_option("--digits", args.precision.digits, "Significant digits")->check(CLI::Range(1, 15))->capture_default_str();
    command.add_option("--decimals", args.precision.decimals, "Decimals")->check(CLI::Range(0, 15))->capture_default_str();
    command.add_flag("--no-precision", args.no_precision, "Numbers in general format instead");
}

const bool registered = register_command([](CLI::App& app, int& exit_status) {
    CLI::App* group = command_group(app, "stats", "Correlation, clustering and group summaries");

    auto summary = std::make_shared<SummaryArguments>();
    auto* command = group->add_subcommand("summary", "Min-max or mean and deviation per column, per group or overall");
    add_common(*command, *summary);
    auto* columns = command->add_option("--columns", summary->columns, "Headings of the columns, separated by commas");
    command->add_option("--dls", summary->list, "A column list (.dls) naming the columns")->check(CLI::ExistingFile)->excludes(columns);
    command->add_option("--statistic", summary->statistic, "minmax or mean")
        ->check(CLI::IsMember({"minmax", "mean"}))
        ->capture_default_str();
    command->add_option("--scope", summary->scope, "groups (each legended or numbered group) or all")
        ->check(CLI::IsMember({"groups", "all"}))
        ->capture_default_str();
    // Like cluster, summary needs --columns or --dls. Without them it exits with 2 before any file
    // is read, and --dls excludes --columns.
    command->callback([summary, &exit_status] {
        if (summary->columns.empty() && summary->list.empty()) {
            std::cerr << "stats summary: --columns or --dls names the columns\n";
            exit_status = 2;
            return;
        }
        exit_status = run_summary(*summary);
    });

    auto extract = std::make_shared<SummaryArguments>();
    auto* extraction = group->add_subcommand("extract", "One column's values side by side, one column per legended group");
    add_common(*extraction, *extract);
    extraction->add_option("--column", extract->column, "The column to extract (default c25Lab)");
    extraction->add_option("--value", extract->value, "Value kind: mg (field 1), meq, gamma, activity, fc")
        ->check(CLI::IsMember(value_kind_choices()))
        ->capture_default_str();
    // extract needs no column list: it takes --column alone, or the default heading.
    extraction->callback([extract, &exit_status] { exit_status = run_extract(*extract); });
});

}  // namespace

}  // namespace quelvane::cli
