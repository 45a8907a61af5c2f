// Fuzz target: .qvl documents, read whole, read for their data only, and merged into a table
// that already holds an analysis.

#include "exchange/document_reader.h"
#include "fake_ports.h"
#include "fuzz_input.h"

using namespace quelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile input(fuzz::bytes_of(data, size), "étude.qvl");
    for (const auto mode : {DocumentReadMode::full, DocumentReadMode::data_only}) {
        DocumentContents doc;
        auto state = doc.state();
        ScriptedDialogs dialogs({'N'});
        read_document(input.path(), state, mode, {&dialogs, nullptr, {}, {}});
    }
    DocumentContents doc;
    doc.table.set_analysis_count(1);
    auto state = doc.state();
    ScriptedDialogs dialogs;
    merge_document(input.path(), state, {&dialogs, nullptr, {}, {}});
    return 0;
}
