#include <iostream>
#include <vector>

#include "cli/command_table.h"

namespace quelvane::cli {

namespace {
std::vector<CommandSetup>& commands() {
    static std::vector<CommandSetup> table;
    return table;
}
}  // namespace

bool register_command(CommandSetup setup) {
    commands().push_back(std::move(setup));
    return true;
}

}  // namespace quelvane::cli

int main(int argc, char** argv) {
    CLI::App app{"Quelvane batch commands: compute, import, convert and draw water analyses"};
    app.require_subcommand(1);
    int exit_status = 0;
    for (const auto& setup : quelvane::cli::commands()) setup(app, exit_status);
    CLI11_PARSE(app, argc, argv);
    return exit_status;
}
