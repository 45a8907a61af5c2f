#pragma once
// The desktop's own programs: the user's text editor, programs started from an argument vector
// (never through a shell), and the user's processes listed from /proc.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "workspace/ports.h"

namespace quelvane {

class SystemProcesses : public Processes {
public:
    // `editor_command` names the text editor (from the settings); empty: $VISUAL, $EDITOR,
    // else the desktop's opener xdg-open. `unshown` tells the user of a file nothing could show.
    SystemProcesses(std::string editor_command, std::function<void(const std::filesystem::path&)> unshown)
        : editor_(std::move(editor_command)), unshown_(std::move(unshown)) {}

    bool open_in_editor(const std::vector<std::filesystem::path>& files, const std::filesystem::path& dir,
                        bool side_by_side = false) override;
    std::optional<int> run_and_wait(const ProgramCall& call, const std::filesystem::path& folder,
                                    const std::filesystem::path& output = {}) override;
    bool start(const ProgramCall& call, const std::filesystem::path& folder,
               const std::filesystem::path& output = {}) override;
    int count_processes(std::string_view name) override;
    bool stop_one_process(std::string_view name) override;

    // The editor command actually used (settings, then environment, then xdg-open).
    std::string editor_command() const;
    // The programs that can show a file, tried in turn: the editor itself, or a terminal editor
    // within each terminal emulator found ($TERMINAL, x-terminal-emulator, xterm...), then
    // xdg-open. Programs not on the PATH are left out; the file's path goes last.
    std::vector<std::vector<std::string>> editor_commands() const;

private:
    std::string editor_;
    std::function<void(const std::filesystem::path&)> unshown_;
};

// The editor setting split into words as a shell would: blanks separate, double or single
// quotes group, a backslash escapes the next character. Only the user's own setting is split
// this way; file names are always passed as words of their own.
std::vector<std::string> split_command_line(std::string_view command_line);

// The program a command names: a path, or found on the PATH; nothing when it cannot be run.
std::optional<std::filesystem::path> find_program(std::string_view name);

// "/usr/bin/soffice.bin" -> "SOFFICE": the name the process rule compares.
std::string process_key(std::string_view executable);

}  // namespace quelvane
