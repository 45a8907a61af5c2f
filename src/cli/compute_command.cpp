// quelvane-cli compute: the calculation pass over a tab-separated table, written back as
// tab-separated text.

#include <cctype>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "chemistry/activity_models.h"
#include "chemistry/calculation_pass.h"
#include "chemistry/constants_table.h"
#include "chemistry/species_table.h"
#include "cli/command_table.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/ports.h"
#include "workspace/table_text.h"
#include "workspace/text_file.h"

namespace quelvane::cli {

namespace {

struct ComputeArguments {
    std::string input, output, model = "wateq", tc = "25", wateq4f;
    bool sans_h = false;
};

// Per-row messages (an erroneous pH...) go to the error stream; nobody is there to answer.
struct ConsoleDialogs : Dialogs {
    char ask(std::string_view, std::string_view, std::string_view text, std::string_view, std::string_view) override {
        std::cerr << text << '\n';
        return 'E';
    }
    void show_message(std::string_view text) override { std::cerr << text << '\n'; }
};

bool has_text_extension(const std::filesystem::path& path) {
    auto extension = path.extension().string();
    for (auto& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".txt" || extension == ".tsv";
}

int run_compute(const ComputeArguments& args) {
    const auto model = activity_model_from_name(args.model);
    if (!model) {
        std::cerr << "compute: unknown activity model '" << args.model << "'\n";
        return 2;
    }
    if (!has_text_extension(args.output)) {
        std::cerr << "compute: the output must be a .txt or .tsv file: " << args.output << '\n';
        return 2;
    }
    const auto lines = read_text_lines(args.input);
    if (!lines) {
        std::cerr << "compute: cannot read " << args.input << '\n';
        return 1;
    }
    AnalysisTable table;
    if (const auto error = read_table_text(*lines, table); !error.empty()) {
        std::cerr << "compute: " << args.input << ": " << error << '\n';
        return 1;
    }

    ConstantsTable constants;
    if (args.wateq4f.empty()) {
        constants.add_fallback_rows();
    } else {
        const auto database = read_text_lines(args.wateq4f);
        if (!database) {
            std::cerr << "compute: cannot read the database " << args.wateq4f << '\n';
            return 1;
        }
        bool tabs = false;
        for (const auto& line : *database) tabs = tabs || line.find('\t') != std::string::npos;
        if (tabs) constants.traite_wateq4f_tab(*database);
        else constants.traite_wateq4f_espace(*database);
    }

    CalculationOptions options;
    options.model = *model;
    options.sans_h = args.sans_h;
    options.tc_text = args.tc;
    const SpeciesTable species;
    ConsoleDialogs dialogs;
    const auto summary = recalcule(table, species, constants, options, {nullptr, &dialogs, nullptr});

    if (!write_text_lines(args.output, table_text_lines(table))) {
        std::cerr << "compute: cannot write " << args.output << '\n';
        return 1;
    }
    std::cout << summary.rows_computed << " analyses computed;" << summary.balance_label << ';'
              << summary.deviation_label << '\n';
    return summary.ended_early ? 1 : 0;
}

const bool registered = register_command([](CLI::App& app, int& exit_status) {
    auto args = std::make_shared<ComputeArguments>();
    auto* command = app.add_subcommand("compute", "Run the calculation pass over a tab-separated analysis table");
    command->add_option("INPUT", args->input, "Tab-separated table, headings on the first line")->required();
    command->add_option("-o,--output", args->output, "Output table (.txt or .tsv)")->required();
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
