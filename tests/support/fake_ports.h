#pragma once
// Scripted stand-ins for the user: each question takes the next scripted answer.

#include <cctype>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "workspace/ports.h"

namespace quelvane {

struct ScriptedDialogs : Dialogs {
    struct Question {
        std::string title, buttons, text;
        std::string no_caption, yes_caption;  // empty: the dialog's own "Non" and "Oui"
    };
    explicit ScriptedDialogs(std::deque<char> answers = {}) : answers(std::move(answers)) {}
    char ask(std::string_view title, std::string_view buttons, std::string_view text, std::string_view no_caption,
             std::string_view yes_caption) override {
        asked.push_back({std::string(title), std::string(buttons), std::string(text), std::string(no_caption),
                         std::string(yes_caption)});
        if (answers.empty()) return 'E';
        const char answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void show_message(std::string_view text) override { messages.emplace_back(text); }
    int choose(std::string_view title, std::string_view text, const std::vector<std::string>& captions) override {
        std::string buttons;
        for (const auto& caption : captions) buttons += caption + "|";
        asked.push_back({std::string(title), buttons, std::string(text), {}, {}});
        if (choices.empty()) return -1;
        const int choice = choices.front();
        choices.pop_front();
        return choice;
    }

    std::deque<char> answers;
    std::deque<int> choices;  // the answers of `choose`: an index, or -1 to cancel
    std::vector<Question> asked;
    std::vector<std::string> messages;
};

// Programs that start and end at once: what was asked of them is recorded, nothing runs. The
// user's processes are the counts in `running`, by upper-case name.
struct IdleProcesses : Processes {
    struct Call {
        ProgramCall words;
        std::filesystem::path folder, output;
        bool waited = false;
    };
    bool open_in_editor(const std::vector<std::filesystem::path>& files, const std::filesystem::path&,
                        bool side_by_side) override {
        opened.push_back(files);
        last_side_by_side = side_by_side;
        return true;
    }
    std::optional<int> run_and_wait(const ProgramCall& words, const std::filesystem::path& folder,
                                    const std::filesystem::path& output) override {
        calls.push_back({words, folder, output, true});
        if (!programs_start) return std::nullopt;
        if (run) return run(words, folder, output);
        return exit_status;
    }
    bool start(const ProgramCall& words, const std::filesystem::path& folder,
               const std::filesystem::path& output) override {
        calls.push_back({words, folder, output, false});
        return programs_start;
    }
    int count_processes(std::string_view name) override { return running[upper(name)]; }
    bool stop_one_process(std::string_view name) override {
        int& count = running[upper(name)];
        if (count == 0 || !stops_work) return false;
        --count;
        return true;
    }
    // Every file shown in the editor, in order.
    std::vector<std::filesystem::path> opened_files() const {
        std::vector<std::filesystem::path> all;
        for (const auto& files : opened) all.insert(all.end(), files.begin(), files.end());
        return all;
    }
    static std::string upper(std::string_view name) {
        std::string text(name);
        for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }

    std::vector<std::vector<std::filesystem::path>> opened;
    bool last_side_by_side = false;
    std::vector<Call> calls;
    bool programs_start = true;
    int exit_status = 0;
    bool stops_work = true;
    std::map<std::string, int> running;
    // Where a test runs a real program it waits for (PHREEQC): the call goes there.
    std::function<std::optional<int>(const ProgramCall&, const std::filesystem::path&, const std::filesystem::path&)> run;
};

// A clipboard that keeps the last text put on it.
struct TextClipboard : Clipboard {
    void set_text(std::string_view text) override { contents = text; }
    std::string text() override { return contents; }
    std::string contents;
};

}  // namespace quelvane

#ifdef QT_PRINTSUPPORT_LIB
// The diagram windows' standard dialogs answered by the test: colours, fonts and files from the
// queues (nothing left: cancelled), and a PDF file printer when one is given.
#include <QPrinter>
#include <optional>

#include "gui/desktop_dialogs.h"

namespace quelvane {

struct ScriptedDesktopDialogs : DesktopDialogs {
    std::optional<Rgb> choose_colour(Rgb current) override {
        colours_asked.push_back(current);
        return take(colours);
    }
    std::optional<DiagramFont> choose_font(const DiagramFont&) override { return take(fonts); }
    std::unique_ptr<QPrinter> choose_printer() override {
        ++printers_asked;
        if (pdf_printer_file.empty()) return nullptr;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(pdf_printer_file.string()));
        return printer;
    }
    std::optional<std::filesystem::path> open_file(const FileDialogRequest& request) override {
        requests.push_back(request);
        return take(files);
    }
    std::optional<std::filesystem::path> save_file(const FileDialogRequest& request) override {
        requests.push_back(request);
        return take(files);
    }

    template <class T>
    static std::optional<T> take(std::deque<T>& queue) {
        if (queue.empty()) return std::nullopt;
        T value = queue.front();
        queue.pop_front();
        return value;
    }

    std::deque<Rgb> colours;
    std::deque<DiagramFont> fonts;
    std::deque<std::filesystem::path> files;
    std::filesystem::path pdf_printer_file;  // empty: no printer
    std::vector<Rgb> colours_asked;
    std::vector<FileDialogRequest> requests;
    int printers_asked = 0;
};

}  // namespace quelvane
#endif
