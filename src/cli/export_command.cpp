// quelvane-cli export spreadsheet|r: the table, or chosen columns of it, as the tab-separated text
// of the export panel (the content of presse_papier.txt), for a spreadsheet or for R.

#include <clocale>
#include <iostream>
#include <langinfo.h>
#include <locale.h>
#include <map>
#include <memory>
#include <string>

#include "cli/analysis_input.h"
#include "cli/column_arguments.h"
#include "cli/command_table.h"
#include "exchange/table_export.h"
#include "workspace/text_file.h"

namespace quelvane::cli {

namespace {

// Turns command-line options into ExportSettings and writes the export text of a loaded table to a
// file. One registration loop builds two subcommands, spreadsheet and r, each with its own
// ExportArguments. The target decides which options are offered: format, index, link and group
// numbers for r, the decimal separator for spreadsheet. run_export maps the option words to enum
// values through the name tables. Choosing columns with --columns or --dls makes marked the
// default content. Notices about row names go to standard error and the line count goes to
// standard output.
struct ExportArguments {
    std::string target, input, output, content, value, columns, list, format = "b", index = "nom", link = "_", na = "NA";
    std::string decimal;
    bool no_headings = false, legends = false, numbers = false;
};

// Option words for --content; keys() offers the same words to CLI11's IsMember check, so at() in
// run_export only meets a key listed here.
const std::map<std::string, ExportContent> contents = {
    {"whole", ExportContent::whole_table},          {"main", ExportContent::main_columns},
    {"marked", ExportContent::marked_columns},      {"balance", ExportContent::balance_with_headings},
    {"balance-bare", ExportContent::balance_without_headings},
};
// The --format and --index defaults, "b" and "nom", are keys of these tables, so at() also works
// when the option is not given.
const std::map<std::string, RFormat> formats = {{"a", RFormat::a}, {"b", RFormat::b}, {"c", RFormat::c}};
const std::map<std::string, UniqueIndex> indexes = {
    {"nom", UniqueIndex::nom},   {"nom+date", UniqueIndex::nom_date}, {"nom+libelle", UniqueIndex::nom_libelle},
    {"nom+n", UniqueIndex::nom_n}, {"n+nom", UniqueIndex::n_nom},      {"n", UniqueIndex::n},
    {"libelle", UniqueIndex::libelle}};

// The decimal separator of the user's locale, without changing the program's own.
char locale_decimal_separator() {
    // newlocale with an empty name takes LC_NUMERIC from the environment into a separate object,
    // leaving the process's current locale as it is.
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    // Falls back to a point when the environment's locale cannot be built.
    if (!locale) return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    // Only a one-byte separator is taken: an empty or longer radix gives '.', while a locale whose
    // radix is "," gives ','.
    const char separator = radix && radix[0] && !radix[1] ? radix[0] : '.';
    // The separator is already copied into a char, so the locale can be freed before returning.
    freelocale(locale);
    return separator;
}

// Returns 1 when the input cannot be loaded, the columns cannot be chosen or the file cannot be
// written, and 0 otherwise.
int run_export(const ExportArguments& args) {
    // Any target other than "r" is treated as spreadsheet.
    const ExportTarget target = args.target == "r" ? ExportTarget::r : ExportTarget::spreadsheet;
    AnalysisSession session;
    if (!load_input_file(session, args.input, "export")) return 1;
    const AnalysisTable& table = session.table();
    ExportSettings settings;
    const bool chooses = !args.columns.empty() || !args.list.empty();
    // Example: --columns "Ca,Mg" with no --content gives marked, no column choice gives whole, and
    // an explicit --content wins in both cases.
    settings.content = contents.at(args.content.empty() ? (chooses ? "marked" : "whole") : args.content);
    if (chooses) {
        const auto chosen = choose_columns(table, args.columns, args.list, "export");
        if (!chosen) return 1;
        settings.marked = chosen->columns;
        // A value kind taken from the column list is kept unless --value replaces it on the next
        // step.
        if (chosen->value_kind) settings.value_kind = chosen->value_kind;
    }
    // value_kind_names is looked up with at(); the option is checked against value_kind_choices
    // when it is parsed.
    if (!args.value.empty()) settings.value_kind = value_kind_names().at(args.value);
    settings.without_headings = args.no_headings;
    settings.missing_text = args.na;
    settings.r_format = formats.at(args.format);
    settings.unique_index = indexes.at(args.index);
    settings.linking = args.link;
    // Format c shows the group legends unless asked otherwise, as its panel choice does.
    settings.group_legends = args.legends || (target == ExportTarget::r && settings.r_format == RFormat::c && !args.numbers);
    // Only the first character of --decimal is used, and the check allows just "." or ",". The r
    // subcommand has no --decimal, so it always uses the locale's separator.
    settings.decimal_separator = args.decimal.empty() ? locale_decimal_separator() : args.decimal[0];

    // The index notice applies only to R format a with marked columns, and only when
    // force_index_marks returns true for the marked set.
    if (target == ExportTarget::r && settings.r_format == RFormat::a) {
        if (settings.content == ExportContent::marked_columns && force_index_marks(table, settings.marked))
            std::cerr << "Pour l'ACP, il faut décocher n, Libellé, Date et cocher Nom \n de façon à choisir l'index UNIQUE \n";
    }
    const ExportText text = export_table_text(table, session.contents().group_table, session.species(), settings, target);
    if (!write_text_lines(args.output, text.lines)) {
        std::cerr << "export: cannot write " << args.output << '\n';
        return 1;
    }
    // The duplicate notice comes after the file is written, so the file is kept even when its
    // first column repeats.
    if (text.duplicates > 0)
        std::cerr << " pca et hcpc.FactomineR ne supportent pas les doublons dans la première colonne, " << text.duplicates
                  << " doublon(s) détecté , choisir un index unique\n";
    std::cout << text.lines.size() << " lines written to " << args.output << '\n';
    return 0;
}

// The names come out in the map's key order, which is sorted, and that order is what the help and
// the checks list.
template <class T>
std::vector<std::string> keys(const std::map<std::string, T>& choices) {
    std::vector<std::string> names;
    for (const auto& [name, value] : choices) names.push_back(name);
    return names;
}

const bool registered = register_command([](CLI::App& app, int& exit_status) {
    CLI::App* group = command_group(app, "export", "Export the analyses for other programs and databases");
    // Each target gets its own ExportArguments, so values given to one subcommand never reach the
    // other.
    for (const char* target : {"spreadsheet", "r"}) {
        auto args = std::make_shared<ExportArguments>();
        args->target = target;
        auto* command = group->add_subcommand(
            target, std::string(target) == "r" ? "The table as R reads it (presse_papier.txt for R)"
                                               : "The table for a spreadsheet (presse_papier.txt)");
        command->add_option("INPUT", args->input, "A document (.qvl), a table written by Quelvane or any importable file")
            ->required()
            ->check(CLI::ExistingFile);
        command->add_option("-o,--output", args->output, "The text file to write")->required();
        command->add_option("--content", args->content, "whole (default), main, marked (default with --columns or --dls), balance, balance-bare")
            ->check(CLI::IsMember(keys(contents)));
        command->add_option("--value", args->value, "Ion values: mg (default), meq, gamma, activity, fc, mg-meq, mmol")
            ->check(CLI::IsMember(value_kind_choices()));
        // The column option is kept so that --dls can exclude it: the two ways of choosing columns
        // cannot be given together.
        auto* columns = command->add_option("--columns", args->columns, "Headings of the columns to write, separated by commas");
        command->add_option("--dls", args->list, "A column list (.dls) choosing the columns and the value kind")
            ->check(CLI::ExistingFile)
            ->excludes(columns);
        // capture_default_str makes the help show the default, "NA" here, and the same holds for
        // the R options below.
        command->add_option("--na", args->na, "Missing-value text")->capture_default_str();
        command->add_flag("--no-headings", args->no_headings, "Leave out the heading line");
        command->add_flag("--legends", args->legends, "Group legends instead of group numbers");
        if (std::string(target) == "r") {
            command->add_option("--format", args->format, "a (row names from a unique index), b, c (group legends)")
                ->check(CLI::IsMember(keys(formats)))
                ->capture_default_str();
            command->add_option("--index", args->index, "Format a's index: nom, nom+date, nom+libelle, nom+n, n+nom, n, libelle")
                ->check(CLI::IsMember(keys(indexes)))
                ->capture_default_str();
            command->add_option("--link", args->link, "Character joining the parts of the index")->capture_default_str();
            command->add_flag("--group-numbers", args->numbers, "Format c: keep the group numbers");
        } else {
            command->add_option("--decimal", args->decimal, "Decimal separator (default: the locale's)")
                ->check(CLI::IsMember({".", ","}));
        }
        command->callback([args, &exit_status] { exit_status = run_export(*args); });
    }
});

}  // namespace

}  // namespace quelvane::cli
