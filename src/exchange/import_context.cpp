/*
 * Finds the user's desktop folder and makes the working copy of an input file, trying the working
 * folder before the desktop.
 */
#include "exchange/import_context.h"

#include <cstdlib>
#include <system_error>


namespace quelvane {

std::filesystem::path user_desktop_directory() {
    // The XDG_DESKTOP_DIR variable comes first, then a Desktop folder under HOME; with neither,
    // the path is empty and make_working_copy skips it.
    if (const char* desktop = std::getenv("XDG_DESKTOP_DIR"); desktop && *desktop) return desktop;
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / "Desktop";
    return {};
}

std::optional<std::filesystem::path> make_working_copy(const std::filesystem::path& source, std::string_view name,
                                                       const ImportServices& services) {
    for (const auto& folder : {services.working_dir, services.desktop_dir}) {
        if (folder.empty()) continue;
        const auto copy = folder / std::filesystem::path(std::string(name));
        std::error_code error;
        // When the source already is the copy, it is used as it stands, because removing the copy
        // would delete the input.
        if (std::filesystem::equivalent(source, copy, error)) return copy;
        // A copy left by an earlier run may be read-only.
        std::filesystem::permissions(copy, std::filesystem::perms::owner_write, std::filesystem::perm_options::add,
                                     error);
        std::filesystem::remove(copy, error);
        if (std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing, error)) {
            return copy;
        }
    }
    return std::nullopt;
}

}  // namespace quelvane
