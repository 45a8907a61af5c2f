#include "gui/document_link.h"

#include "exchange/document_writer.h"

namespace quelvane {

DocumentActions link_documents(AppState& state, Dialogs& dialogs, std::function<void()> calculate,
                               std::function<TextFallback(const std::filesystem::path&)> import_text) {
    DocumentActions actions;
    actions.read = [&state, &dialogs, calculate, import_text](const std::filesystem::path& path,
                                                              DocumentReading reading, TableMerge merge) {
        const DocumentHooks hooks{&dialogs, &state.catalogue, calculate, import_text};
        DocumentState document = state.document_state();
        const auto result =
            merge == TableMerge::append
                ? merge_document(path, document, hooks)
                : read_document(path, document,
                                reading == DocumentReading::complete ? DocumentReadMode::full : DocumentReadMode::data_only,
                                hooks);
        return result.ok();
    };
    actions.write = [&state](const std::filesystem::path& path) { return write_document(path, state.document_state()); };
    return actions;
}

}  // namespace quelvane
