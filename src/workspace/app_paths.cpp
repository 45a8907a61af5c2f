/*
 * Chooses the writable data folder and the search order for shipped files, and finds the running
 * program's path.
 */
#include "workspace/app_paths.h"

#include <cstdlib>

#include "workspace/settings.h"

namespace quelvane {

namespace {
std::filesystem::path default_data_home() {
    // $QUELVANE_HOME is used as it is. The other two sources get a "quelvane" subfolder, and the
    // current folder is the last resort.
    if (const char* home = std::getenv("QUELVANE_HOME"); home && *home) return home;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "quelvane";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "quelvane";
    return std::filesystem::current_path();
}
}  // namespace

AppPaths::AppPaths(const std::filesystem::path& executable, std::filesystem::path data_home)
    : exe_dir_(executable.parent_path()), app_dir_(data_home.empty() ? default_data_home() : std::move(data_home)) {
    std::error_code error;
    std::filesystem::create_directories(app_dir_, error);
    // If the folder cannot be created, written files go to the system temporary folder.
    if (error) app_dir_ = std::filesystem::temp_directory_path(error);
    // The user's folder comes first, so their copy overrides the copy beside the executable and
    // the one in ../share/quelvane.
    search_ = {app_dir_, exe_dir_, exe_dir_.parent_path() / "share" / "quelvane"};
}

std::filesystem::path AppPaths::temporary_directory() const {
    std::error_code error;
    auto dir = std::filesystem::temp_directory_path(error);
    return error ? app_dir_ : dir;
}

std::optional<std::filesystem::path> AppPaths::find_file(std::string_view name) const {
    for (const auto& dir : search_) {
        auto candidate = dir / std::filesystem::path(name);
        std::error_code error;
        // Only regular files count, so a folder with the same name is skipped.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::filesystem::path AppPaths::settings_file() const { return app_dir_ / std::string(settings_file_name); }
std::filesystem::path AppPaths::recent_file() const { return app_dir_ / std::string(recent_file_name); }

std::filesystem::path current_executable() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without /proc, "quelvane" in the current folder is assumed.
    return error ? std::filesystem::current_path() / "quelvane" : path;
}

}  // namespace quelvane
