#include "workspace/system_processes.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace quelvane {

namespace {

// File actions of a started program: its working folder, no input, and its output to a file or
// left as the system's own.
class SpawnSetup {
public:
    SpawnSetup(const std::filesystem::path& folder, const std::filesystem::path& output) {
        ::posix_spawn_file_actions_init(&actions_);
        if (!folder.empty()) ::posix_spawn_file_actions_addchdir_np(&actions_, folder.c_str());
        ::posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
        if (!output.empty()) {
            output_ = std::filesystem::absolute(output).string();  // before the change of folder
            ::posix_spawn_file_actions_addopen(&actions_, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::posix_spawn_file_actions_adddup2(&actions_, 1, 2);
        }
    }
    ~SpawnSetup() { ::posix_spawn_file_actions_destroy(&actions_); }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // Starts the program; 0, or the error that kept it from starting (missing program, folder or
    // output file: the C library reports them all before returning).
    int spawn(const ProgramCall& call, pid_t& pid) const {
        if (call.empty() || call.front().empty()) return ENOENT;
        std::vector<char*> argv;
        for (const auto& word : call) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        return ::posix_spawnp(&pid, argv[0], &actions_, nullptr, argv.data(), environ);
    }

private:
    posix_spawn_file_actions_t actions_{};
    std::string output_;
};

int wait_for(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

// Starts the program in a session of its own through an intermediate child that ends at once, so
// that the program is nobody's child here and leaves no zombie; the intermediate child hands back
// the start error through a pipe.
bool spawn_detached(const ProgramCall& call, const std::filesystem::path& folder, const std::filesystem::path& output) {
    const SpawnSetup setup(folder, output);
    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return false;
    const pid_t middle = ::fork();
    if (middle < 0) {
        ::close(pipe_fds[0]);
        ::close(pipe_fds[1]);
        return false;
    }
    if (middle == 0) {
        ::setsid();
        pid_t pid = 0;
        const int error = setup.spawn(call, pid);
        [[maybe_unused]] auto n = ::write(pipe_fds[1], &error, sizeof error);
        ::_exit(0);
    }
    ::close(pipe_fds[1]);
    wait_for(middle);
    int error = EIO;
    const auto n = ::read(pipe_fds[0], &error, sizeof error);
    ::close(pipe_fds[0]);
    return n == static_cast<ssize_t>(sizeof error) && error == 0;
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

bool owned_by_user(const std::filesystem::path& proc_entry) {
    struct stat info {};
    return ::stat(proc_entry.c_str(), &info) == 0 && info.st_uid == ::getuid();
}

// The user's own processes of that name, this one excepted, oldest first.
std::vector<pid_t> processes_named(std::string_view name) {
    std::string wanted(name);
    std::transform(wanted.begin(), wanted.end(), wanted.begin(), [](unsigned char c) { return std::toupper(c); });
    std::vector<pid_t> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const auto pid_text = entry.path().filename().string();
        if (pid_text.empty() || !std::all_of(pid_text.begin(), pid_text.end(), ::isdigit)) continue;
        if (!owned_by_user(entry.path())) continue;
        // Kernel threads and processes that are ending have no executable: never a program to stop.
        std::error_code link_error;
        const auto exe = std::filesystem::read_symlink(entry.path() / "exe", link_error).filename().string();
        if (link_error || exe.empty()) continue;
        const auto pid = static_cast<pid_t>(std::stol(pid_text));
        if (pid != ::getpid() && process_key(exe) == wanted) found.push_back(pid);
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool has_ended(pid_t pid) {
    if (::kill(pid, 0) != 0) return errno == ESRCH;
    // A process that ended but whose parent has not collected it yet is a zombie: gone for us.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const auto close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() || text[close + 2] == 'Z' || text[close + 2] == 'X';
}

bool wait_until_ended(pid_t pid, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!has_ended(pid)) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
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

int stop_all_processes(Processes& processes, std::string_view name) {
    int stopped = 0;
    while (processes.count_processes(name) > 0 && processes.stop_one_process(name)) ++stopped;
    return stopped;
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
            if ((shown = spawn_detached(words, {}, {}))) break;
        }
        if (!shown) {
            all_shown = false;
            if (unshown_) unshown_(path);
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

std::optional<int> SystemProcesses::run_and_wait(const ProgramCall& call, const std::filesystem::path& folder,
                                                 const std::filesystem::path& output) {
    const SpawnSetup setup(folder, output);
    pid_t pid = 0;
    if (setup.spawn(call, pid) != 0) return std::nullopt;
    return wait_for(pid);
}

bool SystemProcesses::start(const ProgramCall& call, const std::filesystem::path& folder,
                            const std::filesystem::path& output) {
    return spawn_detached(call, folder, output);
}

int SystemProcesses::count_processes(std::string_view name) { return static_cast<int>(processes_named(name).size()); }

bool SystemProcesses::stop_one_process(std::string_view name) {
    const auto pids = processes_named(name);
    if (pids.empty()) return false;
    const pid_t pid = pids.front();
    if (::kill(pid, SIGTERM) != 0) return false;
    if (wait_until_ended(pid, std::chrono::milliseconds(500))) return true;
    // A program that does not end when asked is ended outright.
    if (::kill(pid, SIGKILL) != 0) return has_ended(pid);
    return wait_until_ended(pid, std::chrono::milliseconds(2000));
}

}  // namespace quelvane
