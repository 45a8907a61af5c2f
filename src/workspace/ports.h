#pragma once
// The engine never blocks on a person or touches the desktop itself: every question, message,
// progress line, clipboard, editor or process call goes through one of these small interfaces.
// The desktop application implements them with Qt; the command line and the tests with fakes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelvane {

// Questions and plain messages. `ask` answers 'O' (yes button), 'N' (no button) or
// 'E' (cancel, OK, Escape). `buttons` is a string of letters: O yes, N no, E cancel, K OK.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual char ask(std::string_view title, std::string_view buttons, std::string_view text,
                     std::string_view no_caption = {}, std::string_view yes_caption = {}) = 0;
    virtual void show_message(std::string_view text) = 0;
    // One of several answers, each a button with its caption, beside a cancel button: the index
    // of the chosen caption, or -1 for cancel or Escape.
    virtual int choose(std::string_view title, std::string_view text, const std::vector<std::string>& captions) = 0;
};

// Progress of a long loop, and the user's stop request (Escape) that the loop tests between items.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void show(std::string_view line) = 0;
    virtual bool abort_requested() = 0;
    // How far a long import has gone (0 to 100) and the seconds it has taken; shown beside the line.
    virtual void show_percentage(int percent, double seconds) {
        (void)percent;
        (void)seconds;
    }
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void set_text(std::string_view text) = 0;
    virtual std::string text() = 0;
};

// A program and its arguments, each word passed as it stands: no shell ever reads them, so a
// file name with blanks, quotes or "$" reaches the program unchanged.
using ProgramCall = std::vector<std::string>;

// Showing text files to the user, starting, counting and stopping other programs.
class Processes {
public:
    virtual ~Processes() = default;
    // Opens each file in the text editor; names without a folder are taken relative to `dir`.
    // `side_by_side` places two windows next to each other where the desktop allows it.
    virtual bool open_in_editor(const std::vector<std::filesystem::path>& files,
                                const std::filesystem::path& dir, bool side_by_side = false) = 0;
    // Starts the program (the first word, looked up in PATH when it names no folder) in `folder`
    // and waits for its end. Its standard output and error go to `output` when one is given.
    // The exit status, or nothing when the program could not be started.
    virtual std::optional<int> run_and_wait(const ProgramCall& call, const std::filesystem::path& folder,
                                            const std::filesystem::path& output = {}) = 0;
    // Starts the program in `folder` and returns at once; it lives on beside the system.
    // False when it could not be started.
    virtual bool start(const ProgramCall& call, const std::filesystem::path& folder,
                       const std::filesystem::path& output = {}) = 0;
    // The user's running processes whose executable name, without extension and in upper case,
    // equals `name` in upper case.
    virtual int count_processes(std::string_view name) = 0;
    // Ends the first such process and waits for it to go; false when none could be ended.
    virtual bool stop_one_process(std::string_view name) = 0;
};

// Stops the processes of a name one at a time while one is found, and gives up as soon as one
// cannot be ended. Returns how many were stopped.
int stop_all_processes(Processes& processes, std::string_view name);

}  // namespace quelvane
