#pragma once
// The safety copy "~quelvanes.qvl" in the application folder: offered back at start-up
// ("entrée"), written before a diagram window opens ("sauvegarde"), deleted at a normal end
// ("sortie").

#include <filesystem>
#include <functional>

#include "exchange/document_reader.h"

namespace quelvane {

inline constexpr const char* safety_copy_name = "~quelvanes.qvl";

std::filesystem::path safety_copy_path(const std::filesystem::path& application_dir);

// "entrée": when the copy exists, asks (message 864, the path, message 865) whether to reload it;
// yes hands it to `read` (the caller's full reading, which ends with its calculation pass), no
// deletes it. True when it was read.
bool restore_safety_copy(const std::filesystem::path& application_dir, const DocumentHooks& hooks,
                         const std::function<bool(const std::filesystem::path&)>& read);
// "sauvegarde": writes the copy when the table holds at least one analysis. False when a write
// was due and failed (the previous copy is then intact).
bool save_safety_copy(const std::filesystem::path& application_dir, const DocumentState& state);
// "sortie": deletes the copy; when it is still there, tells the user (message 866).
void remove_safety_copy(const std::filesystem::path& application_dir, const DocumentHooks& hooks);

}  // namespace quelvane
