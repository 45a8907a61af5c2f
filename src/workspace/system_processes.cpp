#include "workspace/system_processes.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace quelvane {

namespace {

// Starts argv without waiting; the child is detached (double fork) so that no zombie is left.
bool spawn_detached(const std::vector<std::string>& words) {
    if (words.empty()) return false;
    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return false;
    const pid_t first = ::fork();
    if (first < 0) {
        ::close(pipe_fds[0]);
        ::close(pipe_fds[1]);
        return false;
    }
    if (first == 0) {
        ::setsid();
        if (::fork() != 0) ::_exit(0);
        std::vector<char*> argv;
        for (const auto& w : words) argv.push_back(const_cast<char*>(w.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        const char failed = 1;  // tell the parent exec failed
        [[maybe_unused]] auto n = ::write(pipe_fds[1], &failed, 1);
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    int status = 0;
    ::waitpid(first, &status, 0);
    char failed = 0;
    const auto n = ::read(pipe_fds[0], &failed, 1);
    ::close(pipe_fds[0]);
    return n == 0;
}

// Terminal emulators open their window on the desktop's display.
bool has_display() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const char* value = std::getenv(variable); value && *value) return true;
    }
    return false;
}

// Editors that draw in the terminal they are started from.
bool is_terminal_editor(const std::vector<std::string>& command) {
    static const std::vector<std::string_view> terminal_editors = {
        "vi", "vim", "nvim", "view", "vis", "nano", "pico", "micro", "ed", "ex", "joe", "jed", "ne", "mcedit", "mg",
        "kak", "hx", "helix", "emacs-nox", "zile", "jove"};
    const auto name = std::filesystem::path(command.front()).filename().string();
    if (std::find(terminal_editors.begin(), terminal_editors.end(), name) != terminal_editors.end()) return true;
    // Emacs draws in the terminal when asked to ("-nw", "-t").
    if (name == "emacs" || name == "emacsclient") {
        return std::any_of(command.begin() + 1, command.end(), [](const std::string& option) {
            return option == "-nw" || option == "-t" || option == "--no-window-system" || option == "--tty";
        });
    }
    return false;
}

std::vector<pid_t> processes_named(std::string_view name) {
    std::string wanted(name);
    std::transform(wanted.begin(), wanted.end(), wanted.begin(), [](unsigned char c) { return std::toupper(c); });
    std::vector<pid_t> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const auto pid_text = entry.path().filename().string();
        if (pid_text.empty() || !std::all_of(pid_text.begin(), pid_text.end(), ::isdigit)) continue;
        std::error_code link_error;
        auto exe = std::filesystem::read_symlink(entry.path() / "exe", link_error).filename().string();
        if (link_error || exe.empty()) {  // another user's process: its short name
            std::ifstream comm(entry.path() / "comm");
            std::getline(comm, exe);
        }
        if (process_key(exe) == wanted) found.push_back(static_cast<pid_t>(std::stoi(pid_text)));
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

std::optional<std::filesystem::path> find_program(std::string_view name) {
    if (name.empty()) return std::nullopt;
    const auto runnable = [](const std::filesystem::path& path) {
        std::error_code error;
        return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
    };
    if (name.find('/') != std::string_view::npos) {
        const std::filesystem::path path{std::string(name)};
        return runnable(path) ? std::optional(path) : std::nullopt;
    }
    const char* search = std::getenv("PATH");
    std::string_view folders = search && *search ? search : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        const auto colon = folders.find(':');
        const auto folder = folders.substr(0, colon);
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        const auto path = std::filesystem::path(std::string(folder.empty() ? "." : folder)) / std::string(name);
        if (runnable(path)) return path;
    }
    return std::nullopt;
}

void stop_all_processes(Processes& processes, std::string_view name) {
    for (int tries = 0; tries < 100 && processes.count_processes(name) > 0; ++tries) processes.stop_one_process(name);
}

std::vector<std::string> split_command_line(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;
    char quote = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote) {
            if (c == quote) quote = 0;
            else if (c == '\\' && quote == '"' && i + 1 < line.size()) word.push_back(line[++i]);
            else word.push_back(c);
        } else if (c == '"' || c == '\'') {
            quote = c;
            in_word = true;
        } else if (c == '\\' && i + 1 < line.size()) {
            word.push_back(line[++i]);
            in_word = true;
        } else if (c == ' ' || c == '\t') {
            if (in_word) words.push_back(std::move(word));
            word.clear();
            in_word = false;
        } else {
            word.push_back(c);
            in_word = true;
        }
    }
    if (in_word) words.push_back(std::move(word));
    return words;
}

std::string process_key(std::string_view executable) {
    auto name = std::filesystem::path(std::string(executable)).filename().string();
    if (const auto dot = name.find('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name;
}

std::string SystemProcesses::editor_command() const {
    if (!editor_.empty()) return editor_;
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        if (const char* value = std::getenv(variable); value && *value) return value;
    }
    return "xdg-open";
}

bool SystemProcesses::open_in_editor(const std::vector<std::filesystem::path>& files,
                                     const std::filesystem::path& dir, bool /*side_by_side*/) {
    // Window placement belongs to the desktop's window manager here; showing each file is enough.
    bool all_shown = true;
    for (const auto& file : files) {
        const auto path = file.is_absolute() ? file : dir / file;
        bool shown = false;
        for (auto words : editor_commands()) {
            words.push_back(path.string());
            if ((shown = spawn_detached(words))) break;
        }
        if (!shown) {
            all_shown = false;
            if (report_) report_("Impossible de trouver la fenêtre Notepad pour " + path.string());
        }
    }
    return all_shown;
}

std::vector<std::vector<std::string>> SystemProcesses::editor_commands() const {
    std::vector<std::vector<std::string>> commands;
    const auto editor = split_command_line(editor_command());
    if (!editor.empty() && find_program(editor.front())) {
        if (!is_terminal_editor(editor)) {
            commands.push_back(editor);
        } else if (has_display()) {
            // Without a terminal of its own a terminal editor shows nothing: it runs in one.
            std::vector<std::string> terminals;
            if (const char* chosen = std::getenv("TERMINAL"); chosen && *chosen) terminals.emplace_back(chosen);
            terminals.insert(terminals.end(), {"x-terminal-emulator", "xterm", "konsole", "xfce4-terminal"});
            for (const auto& terminal : terminals) {
                if (!find_program(terminal)) continue;
                // xfce4-terminal's "-e" takes one string; its "-x" takes the rest, as "-e" does elsewhere.
                std::vector<std::string> words{terminal, terminal == "xfce4-terminal" ? "-x" : "-e"};
                words.insert(words.end(), editor.begin(), editor.end());
                commands.push_back(std::move(words));
            }
        }
    }
    // The desktop's own choice of program for the file.
    if (find_program("xdg-open") && (editor.empty() || editor.front() != "xdg-open")) commands.push_back({"xdg-open"});
    return commands;
}

bool SystemProcesses::run_and_wait(std::string_view command_line) {
    auto words = split_command_line(command_line);
    if (words.empty()) return false;
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // posix_spawnp reports a missing program through the child's exit status 127.
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
}

int SystemProcesses::count_processes(std::string_view name) { return static_cast<int>(processes_named(name).size()); }

void SystemProcesses::stop_one_process(std::string_view name) {
    const auto pids = processes_named(name);
    if (pids.empty()) return;
    ::kill(pids.front(), SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
}

}  // namespace quelvane
