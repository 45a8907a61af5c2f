// quelvane-cli import: analyses from text, CSV, workbooks and documents into one table, written
// as tab-separated text or as a document. Nobody answers questions: each one takes the answer
// that lets the import go on, and is printed with the import messages on standard error.

#include <cctype>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "chemistry/calculation_pass.h"
#include "chemistry/constants_table.h"
#include "chemistry/species_table.h"
#include "cli/command_table.h"
#include "exchange/document_files.h"
#include "exchange/import_rows.h"
#include "exchange/unattended_import.h"
#include "workspace/analysis_table.h"
#include "workspace/app_paths.h"
#include "workspace/message_catalogue.h"
#include "workspace/table_text.h"
#include "workspace/text_file.h"

namespace quelvane::cli {

namespace {

struct ImportArguments {
    std::vector<std::string> inputs;
    std::string output, unit = "mg", filter;
    int sheet = 1;
    int from = 0, to = 0;  // 0: not given
};

std::string lower_extension(const std::filesystem::path& path) {
    auto extension = path.extension().string();
    for (auto& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

int run_import(const ImportArguments& args) {
    const auto extension = lower_extension(args.output);
    if (extension != ".tsv" && extension != ".txt" && extension != ".qvl") {
        std::cerr << "import: the output must be a .tsv, .txt or .qvl file: " << args.output << '\n';
        return 2;
    }
    ImportOptions options;
    options.unit = args.unit == "meq" ? ImportUnit::meq_per_l
                 : args.unit == "mmol" ? ImportUnit::mmol_per_l : ImportUnit::mg_per_l;
    options.sheet = args.sheet;
    options.filter = args.filter;
    if (args.from > 0) options.from_text = std::to_string(args.from);
    if (args.to > 0) options.to_text = std::to_string(args.to);

    const AppPaths paths(current_executable());
    MessageCatalogue messages;
    StreamDialogs dialogs(std::cerr, 'E');
    select_language(messages, french_language_file,
                    [&paths](std::string_view name) {
                        return paths.find_file(name).value_or(paths.application_directory() / std::string(name));
                    },
                    &dialogs);
    const SpeciesTable species;
    ConstantsTable constants;
    constants.add_fallback_rows();

    DocumentContents contents;
    auto& table = contents.table;
    auto calculate = [&] {
        recalcule(table, species, constants, CalculationOptions{}, {nullptr, &dialogs, &messages});
    };
    UnattendedImport setup{paths.application_directory(), messages, species, calculate, {}};
    setup.hooks.read_document = [&](AnalysisTable& into, const std::filesystem::path& file, bool append) {
        DocumentContents read;
        if (const auto error = read_document_file(file, read); !error.empty()) {
            std::cerr << error << '\n';
            return false;
        }
        if (!append) {
            contents = std::move(read);
        } else if (!append_analyses(into, read.table, 0, true)) {
            return false;
        }
        calculate();
        return true;
    };

    std::vector<std::filesystem::path> files(args.inputs.begin(), args.inputs.end());
    const auto batch = import_files_unattended(table, files, options, setup, std::cerr);
    if (batch.files_imported == 0 || table.analysis_count() == 0) {
        std::cerr << "import: nothing could be imported\n";
        return 1;
    }
    std::string error;
    if (extension == ".qvl") {
        error = write_document_file(args.output, contents);
    } else if (!write_text_lines(args.output, table_text_lines(table))) {
        error = "cannot write " + args.output;
    }
    if (!error.empty()) {
        std::cerr << "import: " << error << '\n';
        return 1;
    }
    std::cout << table.analysis_count() << " analyses from " << batch.files_imported << " of " << files.size()
              << " files written to " << args.output << '\n';
    return 0;
}

const bool registered = register_command([](CLI::App& app, int& exit_status) {
    auto args = std::make_shared<ImportArguments>();
    auto* command = app.add_subcommand(
        "import", "Import analyses from TXT, CSV, XLS, XLSX, ODS or QVL files (several are concatenated)");
    command->add_option("INPUT", args->inputs, "Files to import, taken in the order of their paths")->required();
    command->add_option("-o,--output", args->output, "Output: .tsv or .txt (tab-separated table) or .qvl")->required();
    command->add_option("--unit", args->unit, "Unit of the ion values (a text file's #unit= line wins)")
        ->check(CLI::IsMember({"mg", "meq", "mmol"}))
        ->capture_default_str();
    command->add_option("--sheet", args->sheet, "Sheet of the workbooks, from 1")->check(CLI::PositiveNumber)
        ->capture_default_str();
    command->add_option("--filter", args->filter, "Keep the names beginning with TEXT; -TEXT drops them");
    command->add_option("--from", args->from, "First sample row under the headings (du n°)")->check(CLI::PositiveNumber);
    command->add_option("--to", args->to, "Last sample row under the headings (au n°)")->check(CLI::PositiveNumber);
    command->callback([args, &exit_status] { exit_status = run_import(*args); });
});

}  // namespace

}  // namespace quelvane::cli
