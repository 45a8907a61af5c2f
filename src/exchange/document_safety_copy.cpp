/*
 * Manages the safety copy kept in the application folder. Restoring asks the user through the
 * dialog hook, then either hands the path to the caller's reader or deletes the file. Saving goes
 * through the atomic document writer. Removal reports a file that outlives its deletion.
 */
#include "exchange/document_safety_copy.h"

#include "exchange/document_writer.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"

namespace quelvane {

namespace {
// Without a message catalogue every message is empty, so the dialog still shows the path.
std::string message(const DocumentHooks& hooks, int n) { return hooks.messages ? hooks.messages->message(n) : ""; }
}  // namespace

std::filesystem::path safety_copy_path(const std::filesystem::path& application_dir) {
    return application_dir / safety_copy_name;
}

bool restore_safety_copy(const std::filesystem::path& application_dir, const DocumentHooks& hooks,
                         const std::function<bool(const std::filesystem::path&)>& read) {
    const auto path = safety_copy_path(application_dir);
    std::error_code error;
    // The error-code overload keeps an unreadable folder from throwing. With no dialog hook
    // nothing can be asked, so the copy is neither read nor deleted.
    if (!std::filesystem::exists(path, error) || !hooks.dialogs) return false;
    const std::string text = message(hooks, 864) + "  " + path.string() + "\n\n" + message(hooks, 865) + "\n";
    // Only the answer 'O' reads the copy; any other answer deletes it.
    if (hooks.dialogs->ask("", "ON", text) == 'O') return read && read(path);
    std::filesystem::remove(path, error);
    return false;
}

bool save_safety_copy(const std::filesystem::path& application_dir, const DocumentState& state) {
    // With no analysis nothing is written and the call counts as success, so an older copy on disk
    // stays as it was.
    if (state.table.analysis_count() < 1) return true;
    return write_document(safety_copy_path(application_dir), state);
}

void remove_safety_copy(const std::filesystem::path& application_dir, const DocumentHooks& hooks) {
    const auto path = safety_copy_path(application_dir);
    std::error_code error;
    const bool removed = std::filesystem::remove(path, error);
    // The reported res is 1 when remove reported a deletion, otherwise the negated error value;
    // for example, an error value 5 shows as -5.
    if (std::filesystem::exists(path) && hooks.dialogs)
        hooks.dialogs->show_message(message(hooks, 866) + " (" + path.string() + ") res=" +
                                    std::to_string(removed ? 1 : -error.value()));
}

}  // namespace quelvane
