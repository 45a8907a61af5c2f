/*
 * Keeps five recent paths in memory and writes them to the file after each change. Both `load` and
 * `remember` drop entries whose files no longer exist and pack the rest at the front, empty
 * strings filling the tail; `save` writes all five lines, empty ones included.
 */
#include "workspace/recent_files.h"

#include <algorithm>
#include <vector>

#include "workspace/text_file.h"

namespace quelvane {

namespace {
// An empty path or a failed filesystem query counts as missing.
bool exists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::exists(std::filesystem::path(path), error);
}
}  // namespace

void RecentFiles::load() {
    entries_ = {};
    int kept = 0;
    if (const auto lines = read_text_lines(file_)) {
        for (const auto& line : *lines) {
            // Lines of missing files and repeats are skipped without using a place; reading stops
            // once five are kept.
            if (kept == size) break;
            if (!exists(line)) continue;
            if (std::find(entries_.begin(), entries_.begin() + kept, line) != entries_.begin() + kept) continue;
            entries_[kept++] = line;
        }
    }
    // Writing back at once leaves the file holding only the kept entries, as five lines.
    save();
}

void RecentFiles::remember(const std::string& path) {
    if (std::find(entries_.begin(), entries_.end(), path) == entries_.end()) {
        // A new path shifts every entry down one place and drops the last: [a,b,c,d,e] becomes
        // [p,a,b,c,d].
        std::rotate(entries_.begin(), entries_.end() - 1, entries_.end());
        entries_[0] = path;
    }
    std::vector<std::string> existing;
    for (const auto& entry : entries_) {
        if (exists(entry)) existing.push_back(entry);
    }
    entries_ = {};
    std::copy(existing.begin(), existing.end(), entries_.begin());
    save();
}

void RecentFiles::save() const { write_text_lines(file_, std::vector<std::string>(entries_.begin(), entries_.end())); }

std::string shortened_path(const std::string& path, std::size_t limit) {
    if (path.size() <= limit) return path;
    // For example "C:\data\long\folder\x.txt" over the limit becomes "C:\...\x.txt", using the
    // platform's own separator.
    return path.substr(0, 3) + "..." + std::string(1, std::filesystem::path::preferred_separator) +
           std::filesystem::path(path).filename().string();
}

}  // namespace quelvane
