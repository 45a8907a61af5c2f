#pragma once
// One copy of the program per desktop session: the first copy holds a lock on a file in the
// user's runtime folder; a second copy fails to take it and ends without showing anything.
// The lock goes with the process, so a crash never leaves a stale lock behind.

#include <filesystem>
#include <string>
#include <string_view>

namespace quelvane {

// The name every copy locks.
inline constexpr std::string_view instance_name = "Quelvanes.exe *32";

class SingleInstance {
public:
    // `folder` empty: $XDG_RUNTIME_DIR, else the temporary folder with the user's number in the name.
    explicit SingleInstance(std::string_view name = instance_name, std::filesystem::path folder = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this copy is the only one; false when another holds the lock, or it cannot be
    // taken (access denied counts as another copy).
    bool acquired() const { return fd_ >= 0; }
    const std::filesystem::path& lock_file() const { return path_; }

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

// "Quelvanes.exe *32" -> "Quelvanes.exe__32.lock": a name any file system accepts.
std::string lock_file_name(std::string_view name);

}  // namespace quelvane
