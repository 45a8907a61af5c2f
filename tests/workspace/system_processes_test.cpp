/*
 * Tests SystemProcesses and its helpers: shell-like splitting of command lines, the upper-case key
 * used to match process names, running a program in a folder and waiting for it, starting one
 * without waiting, counting and stopping the user's processes by name, and opening files in an
 * editor. Processes are matched through process_key, so the tests run copies of system programs
 * under unique names and count or stop only those. Detached programs are observed by polling files
 * they write. The editor tests set PATH and the display variables to decide which launcher runs.
 */
#include "workspace/system_processes.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <csignal>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_dir.h"
#include "workspace/text_file.h"

using namespace quelvane;

namespace {

TEST(CommandLine, SplitsLikeAShell) {
    // Double quotes, single quotes and a backslash before a blank each keep the blank inside one
    // word, and the quote marks themselves are removed.
    EXPECT_EQ(split_command_line(R"(phreeqc "in file.pqi" 'out.pqo' a\ b)"),
              (std::vector<std::string>{"phreeqc", "in file.pqi", "out.pqo", "a b"}));
    EXPECT_EQ(split_command_line("  "), std::vector<std::string>{});
    // An empty quoted pair still gives an empty word, while blanks alone give no word at all.
    EXPECT_EQ(split_command_line(R"(x "")"), (std::vector<std::string>{"x", ""}));
}

TEST(ProcessKey, IsTheUpperCaseNameWithoutExtension) {
    // The folder and the extension are dropped before upper-casing, so a path and a bare name give
    // the same kind of key.
    EXPECT_EQ(process_key("/usr/lib/libreoffice/program/soffice.bin"), "SOFFICE");
    EXPECT_EQ(process_key("EXCEL.EXE"), "EXCEL");
    EXPECT_EQ(process_key("phreeqc"), "PHREEQC");
}

TEST(SystemProcesses, RunsInTheFolderAndGivesTheExitStatusAndTheOutput) {
    TempDir dir;
    std::filesystem::create_directory(dir / "work folder");
    SystemProcesses processes("", nullptr);
    const auto log = dir / "run log.txt";
    // Every word reaches the program as it stands: blanks, quotes and "$(...)" are not re-read.
    const ProgramCall call{"sh", "-c", "pwd; printf '%s|' \"$@\" >&2; exit 3", "sh", "a b", "$(touch x)", "'q\""};
    // The script's exit code 3 comes back as the result, and its output goes to the log path.
    EXPECT_EQ(processes.run_and_wait(call, dir / "work folder", log), 3);
    EXPECT_EQ(read_text_lines(log).value(),
              (std::vector<std::string>{(dir / "work folder").string(), "a b|$(touch x)|'q\"|"}));
    // Had any word been re-read by a shell, "$(touch x)" would have created x in the work folder.
    EXPECT_FALSE(std::filesystem::exists(dir / "work folder" / "x"));

    struct Case {
        const char* what;
        ProgramCall call;
        std::filesystem::path folder;
    };
    const Case cannot_start[] = {{"missing program", {"/no/such/program", "--x"}, dir.path()},
                                 {"empty call", {}, dir.path()},
                                 {"missing folder", {"true"}, dir / "none"}};
    // Each failure to start gives nullopt rather than an exit code.
    for (const auto& c : cannot_start) EXPECT_EQ(processes.run_and_wait(c.call, c.folder), std::nullopt) << c.what;
}

TEST(SystemProcesses, StartsAProgramThatLivesOnAndReportsOneThatCannotStart) {
    TempDir dir;
    SystemProcesses processes("", nullptr);
    // The script sleeps before writing, so the file cannot exist yet when start returns.
    EXPECT_TRUE(processes.start({"sh", "-c", "sleep 0.2; pwd > started.txt"}, dir.path()));
    EXPECT_FALSE(std::filesystem::exists(dir / "started.txt"));  // it did not wait
    std::optional<std::vector<std::string>> written;
    // Polls up to 200 times at 10 ms, about two seconds, until the file holds a line.
    for (int i = 0; i < 200 && !(written && !written->empty()); ++i) {
        ::usleep(10000);
        written = read_text_lines(dir / "started.txt");
    }
    ASSERT_TRUE(written && !written->empty());
    EXPECT_EQ(written->front(), dir.path().string());
    // A missing program and a missing folder both make start return false.
    EXPECT_FALSE(processes.start({"/no/such/program"}, dir.path()));
    EXPECT_FALSE(processes.start({"true"}, dir / "none"));
}

// A copy of a program under a name no other process has, started as a child of the test.
struct NamedChild {
    NamedChild(const TempDir& dir, const char* program, const std::string& name, std::vector<std::string> arguments,
               uid_t user = ::getuid()) {
        const auto copy = dir / name;
        std::filesystem::copy_file(program, copy);
        // perms::all gives the copy the execute bit, and also lets another user run it in the test
        // that switches user.
        std::filesystem::permissions(copy, std::filesystem::perms::all);
        pid = ::fork();
        if (pid == 0) {
            // The child switches user before exec. If the switch or the exec fails, _exit ends the
            // child at once, so it does not go on running the rest of the test.
            if (user != ::getuid() && ::setuid(user) != 0) ::_exit(1);
            // Both argv[0] and the executable's file name are the copy's name.
            std::vector<char*> argv{const_cast<char*>(name.c_str())};
            for (auto& a : arguments) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(copy.c_str(), argv.data());
            ::_exit(1);
        }
    }
    // Waits until the process list shows it (exec takes a moment).
    bool listed(Processes& processes, const std::string& name, int expected = 1) const {
        // Polls up to 100 times at 20 ms, about two seconds. This gives exec time to happen, and
        // expected lets a caller wait for another count.
        for (int i = 0; i < 100; ++i) {
            if (processes.count_processes(name) == expected) return true;
            ::usleep(20000);
        }
        return false;
    }
    // Blocks until the child ends, reaps it and returns the raw wait status for WIFSIGNALED and
    // WTERMSIG.
    int status() {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }
    // In the parent this is the child's pid, or -1 if fork failed.
    pid_t pid = -1;
};

TEST(SystemProcesses, CountsAndStopsTheUsersProcessesByName) {
    TempDir dir;
    SystemProcesses processes("", nullptr);
    NamedChild sleeper(dir, "/bin/sleep", "quelvanesleeper.bin", {"30"});
    // Matching goes through process_key: "QuelvaneSleeper", "quelvanesleeper" and the file
    // "quelvanesleeper.bin" all share the key QUELVANESLEEPER.
    ASSERT_TRUE(sleeper.listed(processes, "QuelvaneSleeper"));
    EXPECT_TRUE(processes.stop_one_process("QUELVANESLEEPER"));
    // The sleeper was ended by a signal rather than exiting on its own.
    EXPECT_TRUE(WIFSIGNALED(sleeper.status()));
    EXPECT_EQ(processes.count_processes("quelvanesleeper"), 0);
    EXPECT_FALSE(processes.stop_one_process("quelvanesleeper"));  // none left
    // stop_all_processes returns 0 when nothing matches.
    EXPECT_EQ(stop_all_processes(processes, "quelvanesleeper"), 0);
}

TEST(SystemProcesses, AProgramThatIgnoresTheRequestToEndIsEndedOutright) {
    TempDir dir;
    SystemProcesses processes("", nullptr);
    // The shell ignores SIGTERM, so a plain request to end cannot stop it.
    NamedChild obstinate(dir, "/bin/sh", "quelvaneobstinate", {"-c", "trap '' TERM; while :; do sleep 0.05; done"});
    ASSERT_TRUE(obstinate.listed(processes, "quelvaneobstinate"));
    EXPECT_EQ(stop_all_processes(processes, "quelvaneobstinate"), 1);
    const int status = obstinate.status();
    // The status shows SIGKILL, so the stop went further after SIGTERM was ignored.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST(SystemProcesses, AnotherUsersProcessesAreNeitherCountedNorStopped) {
    // setuid to another user needs root, so the test is skipped otherwise.
    if (::getuid() != 0) GTEST_SKIP() << "starting a process as another user needs root";
    TempDir dir;
    // The folder is opened to every user so that the other user can execute its copy.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    SystemProcesses processes("", nullptr);
    NamedChild foreign(dir, "/bin/sleep", "quelvaneforeign", {"30"}, 65534);
    // This copy's extension is dropped by process_key, so both copies share one key, and only
    // ownership keeps the count at 1.
    NamedChild own(dir, "/bin/sleep", "quelvaneforeign.own", {"30"});
    ASSERT_TRUE(own.listed(processes, "quelvaneforeign"));
    ::usleep(200000);  // time for the other user's copy to be listed too, were it counted
    EXPECT_EQ(processes.count_processes("quelvaneforeign"), 1);
    EXPECT_EQ(stop_all_processes(processes, "quelvaneforeign"), 1);
    EXPECT_EQ(processes.count_processes("quelvaneforeign"), 0);
    // Signal 0 only checks that the process exists, so a result of 0 means the other user's copy
    // survived.
    EXPECT_EQ(::kill(foreign.pid, 0), 0);  // still running
    ::kill(foreign.pid, SIGKILL);
    foreign.status();
    own.status();
}

TEST(SystemProcesses, OpensFilesInTheConfiguredEditorAndReportsFailure) {
    TempDir dir;
    const auto log = dir / "opened.txt";
    std::vector<std::string> reports;
    // The editor command is split into words, and sh -c appends $0, the path given as the first
    // argument after the script, to the log. Two log lines for two files mean one run per file.
    SystemProcesses editor("sh -c 'echo \"$0\" >> \"" + log.string() + "\"'",
                           [&](const std::filesystem::path& unshown) { reports.push_back(unshown.string()); });
    EXPECT_TRUE(editor.open_in_editor({"a b.txt", "/abs/c.txt"}, dir.path()));
    std::vector<std::string> opened;
    for (int i = 0; i < 200 && opened.size() < 2; ++i) {  // the editor runs detached
        ::usleep(10000);
        opened = read_text_lines(log).value_or(std::vector<std::string>{});
    }
    std::sort(opened.begin(), opened.end());
    // The relative name is resolved against the given folder, while the absolute path passes
    // unchanged. Sorting removes any dependence on which detached run wrote first.
    EXPECT_EQ(opened, (std::vector<std::string>{"/abs/c.txt", (dir / "a b.txt").string()}));
    EXPECT_TRUE(reports.empty());
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    // Puts back each saved value, and unsets a variable that was absent before.
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
    // A null value unsets the variable. The earlier value, or its absence, is saved first.
    void set(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) ::setenv(name.c_str(), value, 1);
        else ::unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A folder of stand-in programs that only write their name and arguments into a log.
struct StandInPrograms {
    explicit StandInPrograms(const std::vector<std::string>& names) {
        for (const auto& name : names) {
            const auto program = dir / name;
            // Each script appends its own base name and its arguments as one line, so the log
            // shows which program ran and with what.
            std::ofstream(program, std::ios::binary) << "#!/bin/sh\necho \"${0##*/} $*\" >> '" << log.string() << "'\n";
            // owner_all gives the execute bit that the PATH lookup needs.
            std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        }
    }
    // The first line of the log, once the detached program has written it.
    std::string first_run() const {
        // Polls up to 300 times at 10 ms, about three seconds. An empty result means nothing ran.
        for (int i = 0; i < 300; ++i) {
            if (const auto lines = read_text_lines(log); lines && !lines->empty()) return lines->front();
            ::usleep(10000);
        }
        return {};
    }
    TempDir dir;
    // Declared after dir because members initialise in declaration order, and this one is built
    // from dir.
    std::filesystem::path log = dir / "ran.log";
};

TEST(SystemProcesses, TerminalEditorsRunInATerminalAndAFileNothingShowsIsAFailure) {
    struct Case {
        const char* editor;
        std::vector<std::string> programs;
        const char* display;
        const char* runs;  // what ran, before the file's path; empty: nothing can show the file
    };
    // Given a display and a terminal program, a terminal editor runs inside it, after -e for
    // x-terminal-emulator and xterm or -x for xfce4-terminal. With no display or no terminal,
    // xdg-open is used. With neither, the call fails and the file is reported once.
    const Case cases[] = {
        {"vi", {"vi", "x-terminal-emulator", "xdg-open"}, ":9", "x-terminal-emulator -e vi"},
        {"emacs -nw", {"emacs", "xterm"}, ":9", "xterm -e emacs -nw"},
        {"nano", {"nano", "xfce4-terminal"}, ":9", "xfce4-terminal -x nano"},
        {"nano", {"nano", "xdg-open"}, ":9", "xdg-open"},           // no terminal: the desktop's choice
        {"vi", {"vi", "x-terminal-emulator", "xdg-open"}, nullptr, "xdg-open"},  // no display for a terminal
        {"mousepad", {"mousepad", "x-terminal-emulator"}, ":9", "mousepad"},     // a window of its own
        {"missing-editor", {"xdg-open"}, ":9", "xdg-open"},
        {"vi", {"vi"}, ":9", ""},
        {"vi", {"vi", "x-terminal-emulator"}, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.editor) + " with " + std::to_string(c.programs.size()) + " programs");
        StandInPrograms programs(c.programs);
        ScopedEnvironment environment;
        // PATH holds only the folder of scripts, so no other editor or terminal can be found.
        environment.set("PATH", programs.dir.path().c_str());
        // VISUAL, TERMINAL and WAYLAND_DISPLAY are cleared so that only EDITOR and DISPLAY decide
        // the case.
        environment.set("VISUAL", nullptr);
        environment.set("EDITOR", c.editor);
        environment.set("TERMINAL", nullptr);
        environment.set("DISPLAY", c.display);
        environment.set("WAYLAND_DISPLAY", nullptr);
        std::vector<std::string> reports;
        SystemProcesses processes("", [&](const std::filesystem::path& unshown) { reports.push_back(unshown.string()); });
        const auto file = programs.dir / "erreur_log.txt";
        const bool shown = processes.open_in_editor({file}, programs.dir.path());
        if (*c.runs) {
            EXPECT_TRUE(shown);
            // The log line is the expected launcher words, a blank, then the file's full path.
            EXPECT_EQ(programs.first_run(), std::string(c.runs) + " " + file.string());
            EXPECT_TRUE(reports.empty());
        } else {
            EXPECT_FALSE(shown);
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0], file.string());
        }
    }
}

}  // namespace
