// quelvane-cli convert: between documents (.qvl) and tab-separated tables (.txt, .tsv). The
// document's settings are carried from .qvl to .qvl; a text table becomes a document with the
// default settings.

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "cli/analysis_input.h"
#include "cli/command_table.h"
#include "exchange/document_files.h"
#include "workspace/table_text.h"
#include "workspace/text_file.h"

namespace quelvane::cli {

namespace {

struct ConvertArguments {
    std::string input, output;
};

// There are three kinds of input: a .qvl document with its settings, a laboratory file with a unit
// line (refused here), or a plain tab-separated table.
int run_convert(const ConvertArguments& args) {
    DocumentContents contents;
    if (is_document_path(args.input)) {
        // No dialogs are passed here, unlike the session's catalogue.
        const MessageCatalogue messages = command_line_catalogue(AppPaths(current_executable()), nullptr);
        if (const auto error = read_document_file(args.input, contents, messages); !error.empty()) {
            std::cerr << "convert: " << error << '\n';
            return 1;
        }
    } else if (starts_with_unit_line(args.input)) {
        std::cerr << "convert: " << args.input
                  << " is a laboratory's text file (its first line gives the unit): read it with "
                     "\"quelvane-cli import\"\n";
        return 1;
    } else {
        // This is set before reading, so columns the table does not yet know are created from the
        // file's headings.
        contents.table.set_create_missing_columns(true);
        if (const auto error = read_table_file(args.input, contents.table); !error.empty()) {
            std::cerr << "convert: " << error << '\n';
            return 1;
        }
        // The new document's XY quantity list is derived from the table's grid. Other settings
        // keep their defaults.
        contents.xy.quantities = xy_quantity_list(contents.table.grid());
    }

    if (is_document_path(args.output)) {
        // A document with no analysis is refused. A text output, by contrast, is written even when
        // the table is empty.
        if (contents.table.analysis_count() < 1) {
            std::cerr << "convert: " << args.input << " holds no analysis; no document written\n";
            return 1;
        }
        if (const auto error = write_document_file(args.output, contents); !error.empty()) {
            std::cerr << "convert: " << error << '\n';
            return 1;
        }
    } else if (!write_table_text(args.output, contents.table)) {
        std::cerr << "convert: cannot write " << args.output << '\n';
        return 1;
    }
    std::cout << contents.table.analysis_count() << " analyses written to " << args.output << '\n';
    return 0;
}

// Registered at start-up. The shared arguments stay alive for the callback that runs after
// parsing.
const bool registered = register_command([](CLI::App& app, int& exit_status) {
    auto args = std::make_shared<ConvertArguments>();
    auto* command = app.add_subcommand("convert", "Convert between documents (.qvl) and tab-separated text");
    command->add_option("INPUT", args->input, "A document (.qvl) or a tab-separated table")->required();
    command->add_option("-o,--output", args->output, "The file to write: .qvl for a document, else text")
        ->required();
    command->callback([args, &exit_status] { exit_status = run_convert(*args); });
});

}  // namespace

}  // namespace quelvane::cli
