#include "workspace/system_processes.h"

#include <algorithm>
#include <gtest/gtest.h>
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
    SystemProcesses broken("/no/such/editor", [&](std::string_view text) { reports.emplace_back(text); });
    EXPECT_FALSE(broken.open_in_editor({"x.txt"}, "/tmp"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Impossible de trouver la fenêtre Notepad pour /tmp/x.txt");
}

}  // namespace
