#pragma once
// The subcommands of quelvane-cli. Each command's file registers itself at start-up:
//     static const bool registered = register_command([](CLI::App& app) { ... });
// The callback adds its subcommand to the application and sets what runs when it is chosen;
// the run function returns the process exit status.

#include <CLI/CLI.hpp>
#include <functional>

namespace quelvane::cli {

using CommandSetup = std::function<void(CLI::App& app, int& exit_status)>;

bool register_command(CommandSetup setup);

// A subcommand that gathers others under one word ("export spreadsheet", "stats cluster"): the first
// file that asks for it makes it; later ones add their own subcommands to it.
CLI::App* command_group(CLI::App& app, const std::string& name, const std::string& description);

}  // namespace quelvane::cli
