#pragma once
// Where files live. Shipped, read-only files (language files, data files, demo documents) sit
// beside the executable or in the installation's share folder. The files the system writes
// (settings, recent documents, auto-save, logs, lists) live in the user's data folder, which
// stands for the application directory; a user's own copy of a shipped file there wins.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace quelvane {

class AppPaths {
public:
    // `executable` is the running program's path; `data_home` the folder for written files
    // (empty: $QUELVANE_HOME, else $XDG_DATA_HOME/quelvane, else ~/.local/share/quelvane).
    explicit AppPaths(const std::filesystem::path& executable, std::filesystem::path data_home = {});

    // The folder the system writes its files into (created when missing).
    const std::filesystem::path& application_directory() const { return app_dir_; }
    const std::filesystem::path& executable_directory() const { return exe_dir_; }
    // The system's temporary folder, else the application directory.
    std::filesystem::path temporary_directory() const;

    // The user's copy, else the shipped one; nothing when neither exists.
    std::optional<std::filesystem::path> find_file(std::string_view name) const;
    // Where a shipped file is looked for, the user's folder first.
    const std::vector<std::filesystem::path>& search_directories() const { return search_; }

    std::filesystem::path settings_file() const;
    std::filesystem::path recent_file() const;

private:
    std::filesystem::path exe_dir_;
    std::filesystem::path app_dir_;
    std::vector<std::filesystem::path> search_;
};

// The running program's path, from /proc.
std::filesystem::path current_executable();

}  // namespace quelvane
