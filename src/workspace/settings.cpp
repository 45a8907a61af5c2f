#include "workspace/settings.h"

#include <algorithm>
#include <cstdio>
#include <optional>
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

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Whether a character (its UTF-8 bytes) is written as it stands in a quoted value.
bool plain_in_quotes(std::string_view character) {
    if (character.size() == 1) {
        const auto c = static_cast<unsigned char>(character.front());
        if (c < 0x20 || c == 0x7F || c == '%') return false;
        if (c < 0x80) return true;
    }
    // Settings files are Windows-1252: what that code page cannot hold goes as bytes.
    return utf8_from_windows1252(windows1252_from_utf8(character)) == character;
}

std::size_t utf8_length_at(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    return std::min(length, text.size() - i);
}

// A value that the plain form would not give back (holding "=", ";", a tab, a double quote or a
// "%", starting or ending with a blank, or holding a character Windows-1252 cannot) is written
// between double quotes, inner quotes doubled, and "%", control characters and characters of no
// Windows-1252 code as "%XX" bytes of their UTF-8 form.
std::string value_text(std::string_view value) {
    bool quoted = !value.empty() && (is_blank(value.front()) || is_blank(value.back()));
    std::string inner;
    for (std::size_t i = 0; i < value.size();) {
        const std::size_t length = utf8_length_at(value, i);
        const auto character = value.substr(i, length);
        i += length;
        if (character == "\"") {
            inner += "\"\"";
            quoted = true;
        } else if (plain_in_quotes(character)) {
            inner += character;
            quoted = quoted || character == "=" || character == ";";
        } else {
            for (const char byte : character) {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(byte));
                inner += hex;
            }
            quoted = true;
        }
    }
    return quoted ? "\"" + inner + "\"" : std::string(value);
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The value of a line written by `value_text` in its quoted form: the text after the "=" is one
// double-quoted item and nothing else. Any other line reads the plain way.
std::optional<std::string> quoted_value(std::string_view line) {
    auto at = line.find('=');
    if (at == std::string_view::npos) return std::nullopt;
    while (at < line.size() && line[at] == '=') ++at;
    auto rest = line.substr(at);
    while (!rest.empty() && is_blank(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && is_blank(rest.back())) rest.remove_suffix(1);
    if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"') return std::nullopt;
    std::string value;
    for (std::size_t i = 1; i + 1 < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
            // A lone quote inside, or a doubled one taking the closing quote: not one item.
            if (rest[i + 1] != '"' || i + 2 == rest.size()) return std::nullopt;
            value.push_back('"');
            ++i;
        } else if (c == '%' && i + 2 < rest.size() - 1 && hex_digit(rest[i + 1]) >= 0 && hex_digit(rest[i + 2]) >= 0) {
            value.push_back(static_cast<char>(hex_digit(rest[i + 1]) * 16 + hex_digit(rest[i + 2])));
            i += 2;
        } else {
            value.push_back(c);
        }
    }
    return value;
}

std::string setting_line(std::string_view key, std::string_view value) {
    return std::string(key) + " = " + value_text(value);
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
        if (!starts_with(text, key)) continue;
        if (auto value = quoted_value(line)) return *value;
        return field(text, 2, '=', true);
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
