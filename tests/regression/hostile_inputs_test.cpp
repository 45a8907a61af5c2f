// The regression corpus of hostile and broken files (inputs/, made by make_inputs.py): each one
// once crashed a reader, hung, filled the memory or was read as less than it held. Every one is
// run through quelvane-cli as a user runs it, and must end on its own with the exit status and
// the message the table gives, within the memory bound, and without a sanitizer report.
//
// The command line run is the one of this build, or the one named by QUELVANE_CLI: pointing it
// at an optimised build gives the time and memory figures of the README's reliability section.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

const std::filesystem::path inputs = std::filesystem::path(QUELVANE_SOURCE_DIR) / "tests/regression/inputs";

std::filesystem::path cli() {
    const char* chosen = std::getenv("QUELVANE_CLI");
    return chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::path(QUELVANE_BIN_DIR) / "quelvane-cli";
}

enum class Command { import, convert, draw_piper, draw_ternary };

// The resident memory an input may add to the command line's own, in megabytes. What the program
// holds before reading anything grows with the code linked into it (the sanitizers keep data
// beside every function), so it is measured once and set apart.
constexpr long program_memory = 200;
// The XLS reader process is stopped past 1 GB (freexl sizes its tables from the file's own word).
constexpr long reader_memory = 1024;
// A sound file of 10 500 analyses, imported and computed whole, under the sanitizers' overhead.
constexpr long full_table_memory = 400;

struct Case {
    std::string input;
    Command command;
    int exit_status;     // 1: refused (or read incompletely), 0: the file turned out sound once read right
    std::string reason;  // part of the error stream saying what is wrong
    long memory = program_memory;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.input; }

// What each input gives. A refusal names the file (the command line prints it with the reason).
const std::vector<Case>& cases() {
    static const std::vector<Case> table = [] {
        const std::string too_many = "nombre d'échantillons >=";
        const std::string crashed_reader = "this workbook could not be read";
        std::vector<Case> list = {
            // ODS
            {"ods_nested_spans_100k.ods", Command::import, 1, "nested more than 1000 deep"},
            {"ods_nested_spans_1m.ods", Command::import, 1, "nested more than 1000 deep"},
            {"ods_rows_repeated_2p31.ods", Command::import, 1, "past the largest sheet (16777216 rows)"},
            {"ods_columns_repeated_2p31.ods", Command::import, 1, "past the largest sheet (16384 columns)"},
            {"ods_repeats_past_64_bits.ods", Command::import, 1, "past the largest sheet"},
            {"ods_text_row_10600_by_1024.ods", Command::import, 1, too_many},
            {"ods_text_row_1000000_by_4096.ods", Command::import, 1, "more cells than can be read"},
            {"ods_text_row_2147483647_by_16384.ods", Command::import, 1, "past the largest sheet"},
            {"ods_content_200mb.ods", Command::import, 1, too_many},
            {"ods_one_cell_200mb.ods", Command::import, 1, "more than 1 MB of text"},
            {"ods_part_declares_2gb.ods", Command::import, 1, "content.xml too large (2048 MB declared"},
            // XLSX
            {"xlsx_20000_rows_in_column_xfd.xlsx", Command::import, 1, "nothing could be imported"},
            {"xlsx_sheet_200mb.xlsx", Command::import, 1, too_many},
            {"xlsx_merges_200mb.xlsx", Command::import, 1, "more than 65536 merged areas"},
            {"xlsx_part_declares_2gb.xlsx", Command::import, 1, "sheet1.xml too large (2048 MB declared"},
            {"xlsx_billion_laughs.xlsx", Command::import, 1, "document type declarations are not accepted"},
            // Text and PRN
            {"text_line_repeated_30000.txt", Command::import, 1, "> 10500"},
            {"csv_line_repeated_30000.csv", Command::import, 1, "> 10500"},
            {"prn_10600_samples.prn", Command::import, 1, too_many},
            // Sound once read right: the same sample measured 30 000 times, and 10 500 samples.
            {"prn_line_repeated_30000.prn", Command::import, 0, ""},
            {"prn_10500_lines.prn", Command::import, 0, "", full_table_memory},
            // Files cut short
            {"text_cut_mid_line.txt", Command::import, 1, "Dernière ligne complète : 6 <Source 5>"},
            {"csv_cut_mid_line.csv", Command::import, 1, "Dernière ligne complète : 6 <Source 5>"},
            {"prn_cut_mid_line.prn", Command::import, 1, "Dernière ligne complète : 10 <"},
            {"table_cut_mid_line.tsv", Command::convert, 1, "ends in the middle of line 7"},
            {"document_cut_before_end.qvl", Command::convert, 1, "~END manque"},
            {"document_cut_mid_table.qvl", Command::convert, 1, "tronqué dans ~DONNEES"},
            {"document_older_format_cut.qvl", Command::convert, 1, "coupée au milieu, n'est pas lue"},
            {"document_label_x_out_of_range.qvl", Command::convert, 1, "nombre hors limites"},
            {"document_label_y_out_of_range.qvl", Command::convert, 1, "nombre hors limites"},
            // The diagrams load their input as the other commands do: nothing cut short is drawn.
            {"document_cut_before_end.qvl", Command::draw_piper, 1, "~END manque"},
            {"document_older_format_cut.qvl", Command::draw_piper, 1, "coupée au milieu, n'est pas lue"},
            {"text_cut_mid_line.txt", Command::draw_piper, 1, "Dernière ligne complète : 6 <Source 5>"},
            // Zone files
            {"zone_count_100000000.ternaire.txt", Command::draw_ternary, 1, "100000000, au plus 1024"},
            {"zone_count_2147483647.ternaire.txt", Command::draw_ternary, 1, "2147483647, au plus 1024"},
            {"zone_coordinates_1e300.ternaire.txt", Command::draw_ternary, 1, "'1e300' hors limites"},
            {"zone_cut_at_90_percent.ternaire.txt", Command::draw_ternary, 1, "le fichier est tronqué"},
            // XLS (xls_crashes.txt): freexl reports a memory error in its own process, which
            // is stopped; the two slow inputs are read, and one of them refused by freexl. The
            // reader process may take up to its own limit of memory before it is stopped.
            {"xls_stack_buffer_underflow_1.xls", Command::import, 1, crashed_reader, reader_memory},
            {"xls_stack_buffer_underflow_2.xls", Command::import, 1, crashed_reader, reader_memory},
            {"xls_stack_buffer_underflow_3.xls", Command::import, 1, crashed_reader, reader_memory},
            {"xls_stack_buffer_underflow_4.xls", Command::import, 1, crashed_reader, reader_memory},
            {"xls_stack_buffer_underflow_5.xls", Command::import, 1, crashed_reader, reader_memory},
            {"xls_slow_1.xls", Command::import, 0, "", reader_memory},
            {"xls_slow_2.xls", Command::import, 1, "not a readable XLS workbook (freexl -24)", reader_memory},
            {"xls_slow_3.xls", Command::import, 0, "", reader_memory},
        };
        return list;
    }();
    return table;
}

struct Run {
    int exit_status = -1;  // -1: ended by a signal
    std::string errors;
    double processor_seconds = 0, wall_seconds = 0;
    long megabytes = 0;
    bool hung = false;
};

// Runs the command line with an argument vector; its error stream goes to a file. A run past a
// minute of processor time is stopped and counts as a hang, as is one that waits ten minutes
// (processor time, not the clock: the machine running the tests may be busy with other work).
Run run(const std::vector<std::string>& arguments, const TempDir& dir) {
    const auto errors = dir / "stderr.txt";
    std::vector<char*> argv;
    for (const auto& word : arguments) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        // The sanitizers keep freed memory aside to catch late uses; a small quarantine keeps
        // the resident size close to what the program itself holds.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0:quarantine_size_mb=16", 1);
        ::setenv("QUELVANE_HOME", dir.path().c_str(), 1);  // the import log goes there
        const rlimit processor{60, 60};
        ::setrlimit(RLIMIT_CPU, &processor);
        ::alarm(600);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    Run result;
    int status = 0;
    rusage used{};
    ::wait4(child, &status, 0, &used);
    result.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    result.processor_seconds = static_cast<double>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
                               static_cast<double>(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
    result.megabytes = used.ru_maxrss / 1024;
    result.hung = WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGALRM);
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.errors = read_text(errors).value_or("");
    return result;
}

std::vector<std::string> arguments_for(const Case& c, const TempDir& dir) {
    const auto input = (inputs / c.input).string();
    switch (c.command) {
        case Command::import: return {cli().string(), "import", input, "-o", (dir / "out.tsv").string()};
        case Command::convert: return {cli().string(), "convert", input, "-o", (dir / "out.tsv").string()};
        case Command::draw_piper: return {cli().string(), "draw", "piper", input, "-o", (dir / "out.svg").string()};
        case Command::draw_ternary:
            return {cli().string(), "draw", "ternary", std::string(QUELVANE_SOURCE_DIR) + "/data/demo.qvl", "-o",
                    (dir / "out.svg").string(), "--zones", input};
    }
    return {};
}

TEST(HostileInputs, EveryInputOfTheCorpusHasItsExpectedOutcome) {
    std::set<std::string> listed;
    for (const auto& c : cases()) listed.insert(c.input);
    for (const auto& entry : std::filesystem::directory_iterator(inputs)) {
        EXPECT_TRUE(listed.count(entry.path().filename().string())) << entry.path() << " has no line in the table";
    }
}

class HostileInput : public ::testing::TestWithParam<Case> {};

// The resident memory of the command line that reads nothing (it prints its help).
long idle_megabytes() {
    static const long megabytes = [] {
        TempDir dir;
        return run({cli().string(), "--help"}, dir).megabytes;
    }();
    return megabytes;
}

TEST_P(HostileInput, EndsOnItsOwnWithItsReasonWithinTheMemoryBoundAndWithoutSanitizerReport) {
    const Case& c = GetParam();
    TempDir dir;
    const auto result = run(arguments_for(c, dir), dir);
    std::printf("%s: exit %d, %.2f s of processor, %.2f s, %ld MB (%ld MB before reading)\n", c.input.c_str(),
                result.exit_status, result.processor_seconds, result.wall_seconds, result.megabytes, idle_megabytes());
    EXPECT_FALSE(result.hung);
    EXPECT_EQ(result.exit_status, c.exit_status) << result.errors;
    EXPECT_EQ(result.errors.find("Sanitizer"), std::string::npos) << result.errors;
    EXPECT_EQ(result.errors.find("runtime error"), std::string::npos) << result.errors;
    EXPECT_LT(result.megabytes - idle_megabytes(), c.memory);
    if (c.exit_status == 0) return;
    EXPECT_NE(result.errors.find(c.input), std::string::npos) << "the file is not named:\n" << result.errors;
    EXPECT_NE(result.errors.find(c.reason), std::string::npos) << result.errors;
}

INSTANTIATE_TEST_SUITE_P(Corpus, HostileInput, ::testing::ValuesIn(cases()), [](const auto& info) {
    std::string name;
    for (const char c : info.param.input) name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return info.param.command == Command::draw_piper ? name + "_drawn" : name;
});

}  // namespace
}  // namespace quelvane
