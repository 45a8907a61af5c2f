#pragma once
// quelvane-cli run as a user runs it: a command line in a shell, its exit status, its output and
// its error stream. Its user data folder (import log, settings) is the test's own folder.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "temp_dir.h"
#include "workspace/text_file.h"

namespace quelvane {

inline const std::string cli = std::string(QUELVANE_BIN_DIR) + "/quelvane-cli";

inline std::string shell_quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

struct Run {
    int status = -1;
    std::string output, errors;
};

// Runs the command line with `dir` as the user data folder; the output and error streams are kept
// in files there. `environment`: further assignments put before the command ("PATH='...'").
inline Run run(const TempDir& dir, const std::string& arguments, const std::string& environment = {}) {
    const auto output = dir / "stdout.txt";
    const auto errors = dir / "stderr.txt";
    const std::string command = "QUELVANE_HOME=" + shell_quoted(dir.path()) + " " + environment + " " +
                                shell_quoted(cli) + " " + arguments + " >" + shell_quoted(output) + " 2>" +
                                shell_quoted(errors);
    const int raw = std::system(command.c_str());
    Run result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.output = read_text(output).value_or("");
    result.errors = read_text(errors).value_or("");
    return result;
}

}  // namespace quelvane
