/*
 * Runs imports without a user by giving import_files dialog, progress and process implementations
 * that need no answers. Questions go to the error stream together with a fixed answer, progress is
 * silent and never aborts, and editor requests print the file paths instead. The services,
 * including the correspondence loaded from the application directory, are assembled once per batch
 * and shared by the spreadsheet reader.
 */
#include "exchange/unattended_import.h"

#include "exchange/spreadsheet_program.h"
#include "workspace/analysis_table.h"

namespace quelvane {

namespace {

// Texts of questions use "\r" as line breaks; a terminal wants "\n".
std::string terminal_text(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == '\r') c = '\n';
    }
    return out;
}

// Never asks to abort, so an unattended import always runs to its end.
struct SilentProgress : Progress {
    void show(std::string_view) override {}
    bool abort_requested() override { return false; }
};

// Nothing is shown in an editor: the files named are reported instead.
struct ReportingProcesses : Processes {
    explicit ReportingProcesses(std::ostream& out) : out(out) {}
    bool open_in_editor(const std::vector<std::filesystem::path>& files, const std::filesystem::path&, bool) override {
        for (const auto& file : files) out << "see " << file.string() << '\n';
        return true;
    }
    // No program is ever run: run_and_wait gives no exit code, start fails, and no process is
    // counted or stopped.
    std::optional<int> run_and_wait(const ProgramCall&, const std::filesystem::path&,
                                    const std::filesystem::path&) override {
        return std::nullopt;
    }
    bool start(const ProgramCall&, const std::filesystem::path&, const std::filesystem::path&) override { return false; }
    int count_processes(std::string_view) override { return 0; }
    bool stop_one_process(std::string_view) override { return false; }
    std::ostream& out;
};

}  // namespace

// Only the title and text are printed, and the fixed answer is returned whatever buttons were
// offered.
char StreamDialogs::ask(std::string_view title, std::string_view, std::string_view text, std::string_view,
                        std::string_view) {
    out_ << terminal_text(title) << (title.empty() ? "" : "\n") << terminal_text(text) << "\n  -> " << answer_ << '\n';
    return answer_;
}

void StreamDialogs::show_message(std::string_view text) { out_ << terminal_text(text) << '\n'; }

// With captions, the first one is printed and index 0 returned. With none, -1 is returned after
// the fixed answer is printed.
int StreamDialogs::choose(std::string_view title, std::string_view text, const std::vector<std::string>& captions) {
    out_ << terminal_text(title) << (title.empty() ? "" : "\n") << terminal_text(text);
    if (captions.empty()) {
        out_ << "\n  -> " << answer_ << '\n';
        return -1;
    }
    out_ << "\n  -> " << captions.front() << '\n';
    return 0;
}

BatchResult import_files_unattended(AnalysisTable& table, const std::vector<std::filesystem::path>& files,
                                    const ImportOptions& options, const UnattendedImport& setup, std::ostream& err) {
    // 'O' is the answer the import code checks before going on, for example in the workbook
    // heading questions.
    StreamDialogs dialogs(err, 'O');
    SilentProgress progress;
    ReportingProcesses processes(err);
    ImportServices services{dialogs,
                            progress,
                            processes,
                            setup.messages,
                            setup.species,
                            Correspondence::load(setup.application_dir / std::string(correspondence_file_name)),
                            setup.application_dir,
                            user_desktop_directory(),
                            {},
                            setup.calculation_pass};
    // The spreadsheet reader gets the same processes and dialogs, so its program calls also report
    // instead of running.
    NativeSpreadsheet spreadsheet(processes, dialogs, setup.messages, setup.application_dir);
    return import_files(table, files, options, services, spreadsheet, setup.hooks);
}

}  // namespace quelvane
