#pragma once
// The main window's document actions carried out by the document reader and writer.

#include <functional>

#include "gui/app_state.h"

namespace quelvane {

class Dialogs;

// `calculate` runs the calculation pass after a document was read (empty: none yet).
DocumentActions link_documents(AppState& state, Dialogs& dialogs, std::function<void()> calculate = {});

}  // namespace quelvane
