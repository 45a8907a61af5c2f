/*
 * Builds the DocumentActions that read a document file into the application state and write the
 * state's document back. The read closure captures state and dialogs by reference, so both must
 * outlive the returned actions; the progress panel pointer and the two functions are copied.
 * During a read, PanelShown keeps the progress panel up, and calculate, when given, is passed the
 * seconds since the read began.
 */
#include "gui/document_link.h"

#include <chrono>

#include "exchange/document_writer.h"
#include "gui/progress_panel.h"

namespace quelvane {

namespace {

// The progress panel is up from the first line read to the end of the pass that follows.
class PanelShown {
public:
    // The panel begins at construction and ends at destruction, so it ends even when reading
    // returns early; a null panel does nothing.
    explicit PanelShown(ProgressPanel* panel) : panel_(panel) {
        if (panel_) panel_->begin();
    }
    ~PanelShown() {
        if (panel_) panel_->end();
    }
    PanelShown(const PanelShown&) = delete;
    PanelShown& operator=(const PanelShown&) = delete;

private:
    ProgressPanel* panel_;
};

}  // namespace

DocumentActions link_documents(AppState& state, Dialogs& dialogs, std::function<void(double)> calculate,
                               std::function<TextFallback(const std::filesystem::path&)> import_text,
                               ProgressPanel* progress) {
    DocumentActions actions;
    actions.read = [&state, &dialogs, calculate, import_text, progress](const std::filesystem::path& path,
                                                                        DocumentReading reading, TableMerge merge) {
        // Taken before reading, so the seconds handed to calculate include the file read; without
        // calculate the pass hook stays empty.
        const auto started = std::chrono::steady_clock::now();
        std::function<void()> pass;
        if (calculate) {
            pass = [calculate, started] {
                calculate(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
            };
        }
        const PanelShown shown(progress);
        const DocumentHooks hooks{&dialogs, &state.catalogue, pass, import_text,
                                  progress ? &progress->progress() : nullptr};
        DocumentState document = state.document_state();
        // Appending merges into the existing tables and keeps the headings only on success; any
        // other read loads fully or only the data.
        if (merge == TableMerge::append) {
            const auto result = merge_document(path, document, hooks);
            // The merged file's headings stand in the main window's title.
            if (result.ok()) state.merged_headings = result.headings;
            return result.ok();
        }
        return read_document(path, document,
                             reading == DocumentReading::complete ? DocumentReadMode::full : DocumentReadMode::data_only,
                             hooks)
            .ok();
    };
    actions.write = [&state](const std::filesystem::path& path) { return write_document(path, state.document_state()); };
    return actions;
}

}  // namespace quelvane
