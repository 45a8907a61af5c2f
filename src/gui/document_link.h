#pragma once
// The main window's document actions carried out by the document reader and writer.

#include <filesystem>
#include <functional>

#include "exchange/document_reader.h"
#include "gui/app_state.h"

namespace quelvane {

class Dialogs;
class ProgressPanel;

// `calculate` runs the calculation pass after a document was read, told how long the reading
// took (empty: none yet); `import_text` imports a text file opened as a document (empty: such
// files are refused); `progress` shows how far the reading has gone and takes Escape, as for the
// import and the pass (none: the reading runs without it).
DocumentActions link_documents(AppState& state, Dialogs& dialogs, std::function<void(double)> calculate = {},
                               std::function<TextFallback(const std::filesystem::path&)> import_text = {},
                               ProgressPanel* progress = nullptr);

}  // namespace quelvane
