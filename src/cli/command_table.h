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

// The subcommand `name`, created by whichever file asks first, so that several files can each
// add their own form under it ("export bdh", "export spreadsheet"). It needs one of its forms.
CLI::App& command_group(CLI::App& app, const std::string& name, const std::string& description);

}  // namespace quelvane::cli
