#pragma once
// The five most recent documents, kept in a file of exactly five lines.

#include <array>
#include <filesystem>
#include <string>

namespace quelvane {

class RecentFiles {
public:
    static constexpr int size = 5;
    explicit RecentFiles(std::filesystem::path file) : file_(std::move(file)) {}

    // Keeps the existing, distinct entries (at most five) and writes the file back as five lines.
    void load();
    // Puts the path first unless it is listed already; then keeps only entries whose files exist.
    void remember(const std::string& path);

    const std::array<std::string, size>& entries() const { return entries_; }

private:
    void save() const;
    std::filesystem::path file_;
    std::array<std::string, size> entries_;
};

// A path for a menu or label: when longer than `limit` characters, its first three characters,
// "...", the separator and the file name.
std::string shortened_path(const std::string& path, std::size_t limit = 100);

}  // namespace quelvane
