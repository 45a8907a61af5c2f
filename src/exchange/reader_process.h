#pragma once
// Running a reader program in a child process of its own, for file formats whose only library
// may crash or loop on a damaged file: whatever the child does, the caller gets its answer, or
// how it ended, within its limits; the output is handed over as it comes, so the caller keeps
// only what it decodes.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quelvane {

struct ReaderLimits {
    // The processor time the child may use: a looping library is stopped by it, whatever the
    // load of the machine. The wall-clock limit only ends a child that waits for nothing.
    std::chrono::milliseconds processor_time{2000};
    std::chrono::milliseconds wall_time{60000};
    std::size_t memory_bytes = std::size_t{1} << 30;  // resident memory
};

struct ReaderOutput {
    enum class End { finished, failed_to_start, crashed, too_much_work, too_long, too_much_memory, refused };
    End end = End::failed_to_start;
    int status = 0;  // the exit status when finished, the signal when crashed
};

// Starts `arguments` (the program first; no shell), hands its standard output to `take` in
// chunks, and waits for it. The child reads nothing and writes no error text; it is killed when
// it passes a limit, or when `take` returns false (the end is then `refused`). Time and memory
// are watched rather than capped by the system, so that a child built with the sanitizers, whose
// shadow memory reserves terabytes of addresses, runs too.
ReaderOutput run_reader(const std::vector<std::string>& arguments, const ReaderLimits& limits,
                        const std::function<bool(std::string_view)>& take);

}  // namespace quelvane
