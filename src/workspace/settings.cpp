#include "workspace/settings.h"

#include <vector>

#include "workspace/cell_text.h"
#include "workspace/text_file.h"

namespace quelvane {

namespace {

constexpr std::string_view header_comment = "'les lignes commençant par une appostophe sont ignorées (commentaires)";

std::string normalised(std::string_view line) {
    std::string text(line);
    for (char& c : text) {
        if (c == '\t' || c == ';') c = ' ';
    }
    return std::string(trim_blanks(text));
}

bool starts_with(std::string_view text, std::string_view key) { return text.substr(0, key.size()) == key; }

std::string setting_line(std::string_view key, std::string_view value) {
    return std::string(key) + " = " + std::string(value);
}

}  // namespace

std::string SettingsFile::read_setting(std::string_view key, std::string_view default_value) const {
    auto lines = read_text_lines(path_);
    if (!lines) {
        write_text_lines(path_, {std::string(header_comment), setting_line(key, default_value)});
        return std::string(default_value);
    }
    for (const auto& line : *lines) {
        const auto text = normalised(line);
        if (starts_with(text, key)) return field(text, 2, '=', true);
    }
    lines->push_back(setting_line(key, default_value));
    write_text_lines(path_, *lines);
    return std::string(default_value);
}

bool SettingsFile::read_bool(std::string_view key, bool default_value) const {
    return read_setting(key, default_value ? "true" : "false") == "true";
}

bool SettingsFile::write_setting(std::string_view key, std::string_view value) const {
    auto lines = read_text_lines(path_);
    if (!lines) return write_text_lines(path_, {std::string(header_comment), setting_line(key, value)});
    std::vector<std::string> kept;
    bool matched = false;
    for (const auto& line : *lines) {
        const auto text = normalised(line);
        if (text.empty()) continue;
        if (starts_with(text, key)) {
            kept.push_back(setting_line(field(text, 1, '=', true), value));
            matched = true;
        } else {
            kept.push_back(line);
        }
    }
    if (!matched) kept.push_back(setting_line(key, value));
    return write_text_lines(path_, kept);
}

std::string read_one_line_file(const std::filesystem::path& path) {
    const auto lines = read_text_lines(path);
    return lines && !lines->empty() ? lines->front() : std::string();
}

bool write_one_line_file(const std::filesystem::path& path, std::string_view value) {
    if (value.find("a:") != std::string_view::npos || value.find("A:") != std::string_view::npos) return true;
    return write_text_lines(path, {std::string(value)});
}

}  // namespace quelvane
