#pragma once
// The settings file: one setting per line, key " = " value. A setting is read from the first
// line whose normalised text (tabs and semicolons as blanks, trimmed) begins with the key, so a
// key that begins another must come after it. Reading a setting that is not there writes it with
// its default, so every setting shows in the file after its first use. A value that the plain
// form would cut or change (a folder path holding "=", ";" or a tab...) is written between double
// quotes and read back whole; files written before keep reading the plain way.

#include <filesystem>
#include <string>
#include <string_view>

namespace quelvane {

inline constexpr std::string_view settings_file_name = "~quelvanes.~prm";
inline constexpr std::string_view recent_file_name = "~quelvanes.~rvr";

class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path path) : path_(std::move(path)) {}
    const std::filesystem::path& path() const { return path_; }

    std::string read_setting(std::string_view key, std::string_view default_value) const;
    bool read_bool(std::string_view key, bool default_value) const;
    // Returns false when the file could not be written (the old one stays as it was).
    bool write_setting(std::string_view key, std::string_view value) const;
    bool write_bool(std::string_view key, bool value) const { return write_setting(key, value ? "true" : "false"); }

private:
    std::filesystem::path path_;
};

// One-line files (last folder, last zone file...): the first line, or empty when missing.
std::string read_one_line_file(const std::filesystem::path& path);
// Not written when the value names a floppy drive ("a:"); false when it could not be written.
bool write_one_line_file(const std::filesystem::path& path, std::string_view value);

}  // namespace quelvane
