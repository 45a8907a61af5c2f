#include "exchange/reader_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace quelvane {

namespace {

// Between fork and exec only async-signal-safe calls: the parent may be a threaded Qt program.
// `started` closes at exec (close-on-exec); a failed exec writes to it first.
[[noreturn]] void become_reader(int output, int started, char* const* argv) {
    const int nothing = ::open("/dev/null", O_RDWR);
    if (nothing >= 0) {
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(nothing, STDERR_FILENO);
    }
    ::dup2(output, STDOUT_FILENO);
    const rlimit no_core{0, 0};  // a crash of the library leaves no core file behind
    ::setrlimit(RLIMIT_CORE, &no_core);
    ::execv(argv[0], argv);
    const char failed = 1;
    [[maybe_unused]] const auto ignored = ::write(started, &failed, 1);
    ::_exit(127);
}

// Waits until the child runs the reader program (its copy of this process, before exec, would
// count this process's memory); false when the program could not be started.
bool reader_started(int started) {
    char failed = 0;
    ssize_t got = 0;
    do {
        got = ::read(started, &failed, 1);
    } while (got < 0 && errno == EINTR);
    ::close(started);
    return got == 0;
}

// What a running child has used, from /proc; zeros when it cannot be read.
struct Usage {
    std::chrono::milliseconds processor_time{0};
    std::size_t resident_bytes = 0;
};

Usage usage_of(pid_t process) {
    Usage usage;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(process));
    if (std::FILE* file = std::fopen(path, "r")) {
        char line[1024];
        const std::size_t got = std::fread(line, 1, sizeof line - 1, file);
        std::fclose(file);
        line[got] = '\0';
        // Fields after the program name (which may hold blanks) in parentheses: state is field 3,
        // user and system time fields 14 and 15, resident pages field 24.
        if (const char* after = std::strrchr(line, ')')) {
            unsigned long user = 0, system = 0;
            long resident = 0;
            if (std::sscanf(after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu %*d %*d %*d %*d %*d %*d %*u %*u %ld",
                            &user, &system, &resident) == 3) {
                const long ticks = ::sysconf(_SC_CLK_TCK);
                usage.processor_time = std::chrono::milliseconds((user + system) * 1000 / static_cast<unsigned long>(ticks));
                usage.resident_bytes = static_cast<std::size_t>(std::max(0L, resident)) *
                                       static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
            }
        }
    }
    return usage;
}

// How often the child's use is looked at while it runs.
constexpr std::chrono::milliseconds watch_interval(50);

}  // namespace

ReaderOutput run_reader(const std::vector<std::string>& arguments, const ReaderLimits& limits,
                        const std::function<bool(std::string_view)>& take) {
    ReaderOutput result;
    if (arguments.empty()) return result;
    std::vector<char*> argv;
    for (const auto& word : arguments) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    int pipe_ends[2], start_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return result;
    if (::pipe2(start_ends, O_CLOEXEC) != 0) {
        ::close(pipe_ends[0]);
        ::close(pipe_ends[1]);
        return result;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        for (const int end : {pipe_ends[0], pipe_ends[1], start_ends[0], start_ends[1]}) ::close(end);
        return result;
    }
    if (child == 0) become_reader(pipe_ends[1], start_ends[1], argv.data());
    ::close(pipe_ends[1]);
    ::close(start_ends[1]);
    const int input = pipe_ends[0];
    if (!reader_started(start_ends[0])) {
        ::close(input);
        ::waitpid(child, nullptr, 0);
        return result;  // failed_to_start
    }

    const auto deadline = std::chrono::steady_clock::now() + limits.wall_time;
    // The end that a limit gives, if any was passed.
    const auto passed_limit = [&]() -> std::optional<ReaderOutput::End> {
        if (std::chrono::steady_clock::now() >= deadline) return ReaderOutput::End::too_long;
        const auto used = usage_of(child);
        if (used.processor_time > limits.processor_time) return ReaderOutput::End::too_much_work;
        if (used.resident_bytes > limits.memory_bytes) return ReaderOutput::End::too_much_memory;
        return std::nullopt;
    };
    bool killed = false;
    char buffer[1 << 16];
    for (;;) {
        if (const auto end = passed_limit()) {
            result.end = *end;
            killed = true;
            break;
        }
        pollfd ready{input, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(watch_interval.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled == 0) continue;
        const ssize_t got = ::read(input, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;  // end of output (or a broken pipe): the child's status tells
        if (!take(std::string_view(buffer, static_cast<std::size_t>(got)))) {
            result.end = ReaderOutput::End::refused;
            killed = true;
            break;
        }
    }
    ::close(input);

    // A child that closed its output may still be running: it is held to the same limits.
    int status = 0;
    for (;;) {
        if (killed) ::kill(child, SIGKILL);
        const pid_t waited = ::waitpid(child, &status, killed ? 0 : WNOHANG);
        if (waited == child) break;
        if (waited < 0 && errno != EINTR) return result;
        if (waited == 0) {
            if (const auto end = passed_limit()) {
                result.end = *end;
                killed = true;
            } else {
                ::usleep(static_cast<useconds_t>(std::chrono::microseconds(watch_interval).count() / 5));
            }
        }
    }
    if (killed) return result;
    if (WIFSIGNALED(status)) {
        result.end = ReaderOutput::End::crashed;
        result.status = WTERMSIG(status);
    } else {
        result.end = ReaderOutput::End::finished;
        result.status = WEXITSTATUS(status);
    }
    return result;
}

}  // namespace quelvane
