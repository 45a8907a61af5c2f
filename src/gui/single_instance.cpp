#include "gui/single_instance.h"

#include <cctype>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quelvane {

std::string lock_file_name(std::string_view name) {
    std::string result;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        result += std::isalnum(u) || c == '.' || c == '-' ? c : '_';
    }
    return result + ".lock";
}

SingleInstance::SingleInstance(std::string_view name, std::filesystem::path folder) {
    std::string file = lock_file_name(name);
    if (folder.empty()) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        std::error_code error;
        if (runtime && *runtime) {
            folder = runtime;
        } else {
            // The temporary folder is shared by every user: each needs a lock of his own, or the
            // first user's file would keep everybody else from starting.
            folder = std::filesystem::temp_directory_path(error);
            file.insert(file.size() - 5, "." + std::to_string(::getuid()));
        }
    }
    path_ = folder / file;
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

SingleInstance::~SingleInstance() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock; the file stays for the next copy
}

}  // namespace quelvane
