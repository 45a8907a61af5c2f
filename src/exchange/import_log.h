#pragma once
// The import log "erreur_log.txt": problems found while importing (a missing major ion...),
// one line each, shown in the text editor after the last file when there were any.

#include <filesystem>
#include <string>
#include <vector>

namespace quelvane {

inline constexpr std::string_view import_log_name = "erreur_log.txt";

class ImportLog {
public:
    // Starts a new log with its first line and an empty line, and writes it at once.
    void start(std::filesystem::path file, std::string first_line);
    void add(std::string line);
    int problem_count() const { return problems_; }
    const std::filesystem::path& file() const { return file_; }
    const std::vector<std::string>& lines() const { return lines_; }
    // Writes the file (Windows-1252, CR LF, all or nothing); false when it could not be written.
    bool write() const;

private:
    std::filesystem::path file_;
    std::vector<std::string> lines_;
    int problems_ = 0;
};

}  // namespace quelvane
