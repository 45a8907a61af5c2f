#pragma once
// The engine never blocks on a person or touches the desktop itself: every question, message,
// progress line, clipboard, editor or process call goes through one of these small interfaces.
// The desktop application implements them with Qt; the command line and the tests with fakes.

#include <filesystem>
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

// Showing text files to the user, starting, counting and stopping other programs.
class Processes {
public:
    virtual ~Processes() = default;
    // Opens each file in the text editor; names without a folder are taken relative to `dir`.
    // `side_by_side` places two windows next to each other where the desktop allows it.
    virtual bool open_in_editor(const std::vector<std::filesystem::path>& files,
                                const std::filesystem::path& dir, bool side_by_side = false) = 0;
    // Starts the command line and waits for its end; false when it cannot be started.
    virtual bool run_and_wait(std::string_view command_line) = 0;
    // Running processes whose executable name, without extension and in upper case, equals `name`.
    virtual int count_processes(std::string_view name) = 0;
    // Ends the first such process, then waits half a second.
    virtual void stop_one_process(std::string_view name) = 0;
};

// Stopping every process of a name repeats `stop_one_process` while one is found.
void stop_all_processes(Processes& processes, std::string_view name);

}  // namespace quelvane
