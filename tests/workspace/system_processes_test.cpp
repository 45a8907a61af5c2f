#include "workspace/system_processes.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_dir.h"
#include "workspace/text_file.h"

using namespace quelvane;

namespace {

TEST(CommandLine, SplitsLikeAShell) {
    EXPECT_EQ(split_command_line(R"(phreeqc "in file.pqi" 'out.pqo' a\ b)"),
              (std::vector<std::string>{"phreeqc", "in file.pqi", "out.pqo", "a b"}));
    EXPECT_EQ(split_command_line("  "), std::vector<std::string>{});
    EXPECT_EQ(split_command_line(R"(x "")"), (std::vector<std::string>{"x", ""}));
}

TEST(ProcessKey, IsTheUpperCaseNameWithoutExtension) {
    EXPECT_EQ(process_key("/usr/lib/libreoffice/program/soffice.bin"), "SOFFICE");
    EXPECT_EQ(process_key("EXCEL.EXE"), "EXCEL");
    EXPECT_EQ(process_key("phreeqc"), "PHREEQC");
}

TEST(SystemProcesses, RunsAndWaitsAndReportsAProgramThatCannotStart) {
    TempDir dir;
    SystemProcesses processes("", nullptr);
    const auto marker = dir / "done";
    EXPECT_TRUE(processes.run_and_wait("sh -c 'sleep 0.2; touch \"" + marker.string() + "\"'"));
    EXPECT_TRUE(std::filesystem::exists(marker));  // it waited for the end
    EXPECT_FALSE(processes.run_and_wait("/no/such/program --x"));
    EXPECT_FALSE(processes.run_and_wait(""));
}

TEST(SystemProcesses, CountsAndStopsProcessesByName) {
    TempDir dir;
    std::filesystem::copy_file("/bin/sleep", dir / "quelvanesleeper.bin");
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl((dir / "quelvanesleeper.bin").c_str(), "quelvanesleeper.bin", "30", nullptr);
        ::_exit(1);
    }
    SystemProcesses processes("", nullptr);
    for (int i = 0; i < 50 && processes.count_processes("QuelvaneSleeper") == 0; ++i) ::usleep(20000);
    EXPECT_EQ(processes.count_processes("quelvanesleeper"), 1);
    processes.stop_one_process("QUELVANESLEEPER");
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(processes.count_processes("quelvanesleeper"), 0);
}

TEST(SystemProcesses, OpensFilesInTheConfiguredEditorAndReportsFailure) {
    TempDir dir;
    const auto log = dir / "opened.txt";
    std::vector<std::string> reports;
    SystemProcesses editor("sh -c 'echo \"$0\" >> \"" + log.string() + "\"'",
                           [&](std::string_view text) { reports.emplace_back(text); });
    EXPECT_TRUE(editor.open_in_editor({"a b.txt", "/abs/c.txt"}, dir.path()));
    std::vector<std::string> opened;
    for (int i = 0; i < 200 && opened.size() < 2; ++i) {  // the editor runs detached
        ::usleep(10000);
        opened = read_text_lines(log).value_or(std::vector<std::string>{});
    }
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, (std::vector<std::string>{"/abs/c.txt", (dir / "a b.txt").string()}));
    EXPECT_TRUE(reports.empty());
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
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
            std::ofstream(program, std::ios::binary) << "#!/bin/sh\necho \"${0##*/} $*\" >> '" << log.string() << "'\n";
            std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        }
    }
    // The first line of the log, once the detached program has written it.
    std::string first_run() const {
        for (int i = 0; i < 300; ++i) {
            if (const auto lines = read_text_lines(log); lines && !lines->empty()) return lines->front();
            ::usleep(10000);
        }
        return {};
    }
    TempDir dir;
    std::filesystem::path log = dir / "ran.log";
};

TEST(SystemProcesses, TerminalEditorsRunInATerminalAndAFileNothingShowsIsAFailure) {
    struct Case {
        const char* editor;
        std::vector<std::string> programs;
        const char* display;
        const char* runs;  // what ran, before the file's path; empty: nothing can show the file
    };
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
        environment.set("PATH", programs.dir.path().c_str());
        environment.set("VISUAL", nullptr);
        environment.set("EDITOR", c.editor);
        environment.set("TERMINAL", nullptr);
        environment.set("DISPLAY", c.display);
        environment.set("WAYLAND_DISPLAY", nullptr);
        std::vector<std::string> reports;
        SystemProcesses processes("", [&](std::string_view text) { reports.emplace_back(text); });
        const auto file = programs.dir / "erreur_log.txt";
        const bool shown = processes.open_in_editor({file}, programs.dir.path());
        if (*c.runs) {
            EXPECT_TRUE(shown);
            EXPECT_EQ(programs.first_run(), std::string(c.runs) + " " + file.string());
            EXPECT_TRUE(reports.empty());
        } else {
            EXPECT_FALSE(shown);
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0], "Impossible de trouver la fenêtre Notepad pour " + file.string());
        }
    }
}

}  // namespace
