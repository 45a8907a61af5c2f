// quelvane-cli import: analyses from text, CSV, PRN, workbooks and documents into one table,
// written as tab-separated text or as a document. Nobody answers questions: each one takes the
// answer that lets the import go on, and is printed with the import messages on standard error.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/analysis_input.h"
#include "cli/command_table.h"
#include "cli/import_arguments.h"

namespace quelvane::cli {

namespace {

int run_import(const ImportArguments& args) {
    if (!args.output_is_supported("import")) return 2;
    AnalysisSession session;
    const std::vector<std::filesystem::path> files(args.inputs.begin(), args.inputs.end());
    const int read = session.load(files, args.import_options(), false);
    if (read == 0 || session.table().analysis_count() == 0) {
        std::cerr << "import: nothing could be imported\n";
        return 1;
    }
    if (read < static_cast<int>(files.size())) {  // a script must not take a partial table for the whole
        std::cerr << "import: " << files.size() - static_cast<std::size_t>(read) << " of " << files.size()
                  << " files could not be read; nothing written\n";
        return 1;
    }
    if (const auto error = session.write(args.output); !error.empty()) {
        std::cerr << "import: " << error << '\n';
        return 1;
    }
    std::cout << session.table().analysis_count() << " analyses from " << read << " of " << files.size()
              << " files written to " << args.output << '\n';
    return 0;
}

const bool registered = register_command([](CLI::App& app, int& exit_status) {
    auto args = std::make_shared<ImportArguments>();
    auto* command = app.add_subcommand(
        "import", "Import analyses from TXT, CSV, PRN, XLS, XLSX, ODS or QVL files (several are concatenated)");
    args->add_to(*command);
    command->callback([args, &exit_status] { exit_status = run_import(*args); });
});

}  // namespace

}  // namespace quelvane::cli
