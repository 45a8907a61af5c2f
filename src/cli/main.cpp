/*
 * Keeps the table of command setups that each command file fills during static initialisation.
 * main builds the CLI11 app from that table, parses the arguments and returns the status the
 * chosen command's callback stored.
 */
#include <iostream>
#include <vector>

#include "cli/command_table.h"

namespace quelvane::cli {

namespace {
std::vector<CommandSetup>& commands() {
    // A function-local static is built on its first call, so registrations made from other files'
    // static initialisers always find the table ready.
    static std::vector<CommandSetup> table;
    return table;
}
}  // namespace

bool register_command(CommandSetup setup) {
    commands().push_back(std::move(setup));
    return true;
}

CLI::App* command_group(CLI::App& app, const std::string& name, const std::string& description) {
    // Returning an existing group lets spreadsheet, r and bdh share one "export" command; the
    // first file to register gives it its description.
    for (CLI::App* existing : app.get_subcommands([&](const CLI::App* command) { return command->get_name() == name; }))
        return existing;
    CLI::App* group = app.add_subcommand(name, description);
    group->require_subcommand(1);
    return group;
}

}  // namespace quelvane::cli

int main(int argc, char** argv) {
    CLI::App app{"Quelvane batch commands: import, compute, convert, draw, export and analyse water analyses, titrate, run PHREEQC"};
    app.require_subcommand(1);
    int exit_status = 0;
    for (const auto& setup : quelvane::cli::commands()) setup(app, exit_status);
    CLI11_PARSE(app, argc, argv);
    return exit_status;
}
