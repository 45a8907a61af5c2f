#include "workspace/text_file.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace quelvane {

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 where the code page has no character.
constexpr std::array<char32_t, 32> high_controls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Length of the UTF-8 sequence starting at text[i] and its code point; 0 when invalid.
std::size_t utf8_sequence(std::string_view text, std::size_t i, char32_t& code) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    std::size_t length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return 0;
    code = length == 1 ? b0 : length == 2 ? (b0 & 0x1F) : length == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        code = (code << 6) | (b & 0x3F);
    }
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// Where the run of ASCII bytes that starts at `i` ends. Texts of this system are nearly all ASCII:
// the conversions copy such runs whole and decode only what lies between them.
std::size_t ascii_run_end(std::string_view text, std::size_t i) {
    constexpr std::uint64_t high_bits = 0x8080808080808080ULL;
    for (std::uint64_t word = 0; i + sizeof word <= text.size(); i += sizeof word) {
        std::memcpy(&word, text.data() + i, sizeof word);
        if (word & high_bits) break;
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    return i;
}

bool is_valid_utf8(std::string_view text) {
    for (std::size_t i = 0; (i = ascii_run_end(text, i)) < text.size();) {
        char32_t code = 0;
        const auto length = utf8_sequence(text, i, code);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// The Windows-1252 byte of the character other than ASCII at text[i], i moved past it. A byte that
// does not start a UTF-8 sequence is kept as it stands; a character the code page lacks is "?".
char windows1252_byte(std::string_view text, std::size_t& i) {
    char32_t code = 0;
    const auto length = utf8_sequence(text, i, code);
    if (length == 0) return text[i++];
    i += length;
    if (code >= 0xA0 && code <= 0xFF) return static_cast<char>(code);
    for (std::size_t k = 0; k < high_controls.size(); ++k) {
        if (high_controls[k] == code) return static_cast<char>(0x80 + k);
    }
    return '?';
}

void append_windows1252(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto run = ascii_run_end(text, i);
        out.append(text.data() + i, run - i);
        if ((i = run) < text.size()) out.push_back(windows1252_byte(text, i));
    }
}

}  // namespace

std::string utf8_from_windows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto run = ascii_run_end(bytes, i);
        out.append(bytes.data() + i, run - i);
        if ((i = run) == bytes.size()) break;
        const auto u = static_cast<unsigned char>(bytes[i]);
        if (u < 0xA0) append_utf8(out, high_controls[u - 0x80] ? high_controls[u - 0x80] : char32_t(u));
        else append_utf8(out, u);
    }
    return out;
}

std::string windows1252_from_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    append_windows1252(out, text);
    return out;
}

void convert_to_windows1252(std::string& text) {
    // Every character takes at most as many bytes in Windows-1252 as in UTF-8: the converted text
    // is written over the part already read.
    const std::string_view read = text;
    std::size_t written = 0;
    for (std::size_t i = 0; i < read.size();) {
        const auto run = ascii_run_end(read, i);
        if (written != i) std::memmove(text.data() + written, read.data() + i, run - i);
        written += run - i;
        if ((i = run) < read.size()) text[written++] = windows1252_byte(read, i);
    }
    text.resize(written);
}

std::string decode_text(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::string(bytes.substr(3));
    return is_valid_utf8(bytes) ? std::string(bytes) : utf8_from_windows1252(bytes);
}

std::optional<std::string> read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    std::error_code unknown_size;
    if (const auto size = std::filesystem::file_size(path, unknown_size); !unknown_size) bytes.reserve(size);
    std::array<char, 1 << 16> buffer;
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0)
        bytes.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    // UTF-8 files, ASCII ones among them, are kept as read rather than copied.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    else if (!is_valid_utf8(bytes)) return utf8_from_windows1252(bytes);
    return bytes;
}

std::optional<std::vector<std::string>> read_text_lines(const std::filesystem::path& path, bool* last_line_ended) {
    const auto text = read_text(path);
    if (!text) return std::nullopt;
    if (last_line_ended) *last_line_ended = text->empty() || text->back() == '\n' || text->back() == '\r';
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text->size(); ++i) {
        const char c = (*text)[i];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(*text, start, i - start);
        if (c == '\r' && i + 1 < text->size() && (*text)[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text->size()) lines.emplace_back(*text, start);
    return lines;
}

namespace {

constexpr std::string_view temporary_mark = ".~tmp";

// The process number of a temporary file's name written for `target` ("" for any target), or
// nothing when the name is not one.
std::optional<pid_t> temporary_owner(std::string_view name, std::string_view target) {
    const auto mark = name.rfind(temporary_mark);
    if (mark == std::string_view::npos || mark == 0) return std::nullopt;
    if (!target.empty() && name.substr(0, mark) != target) return std::nullopt;
    const auto digits = name.substr(mark + temporary_mark.size());
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || pid <= 0) return std::nullopt;
    return pid;
}

// A process that no longer exists; a number taken again by another process counts as running,
// which only keeps a stale file a little longer.
bool gone(pid_t pid) { return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH; }

void remove_stale(const std::filesystem::path& folder, std::string_view target) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const auto name = entry->path().filename().string();
        const auto owner = temporary_owner(name, target);
        if (owner && gone(*owner)) {
            std::error_code ignored;
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}

}  // namespace

std::filesystem::path temporary_beside(const std::filesystem::path& path) {
    auto temporary = path;
    temporary += std::string(temporary_mark) + std::to_string(::getpid());
    return temporary;
}

void remove_stale_temporaries(const std::filesystem::path& path) {
    remove_stale(path.parent_path(), path.filename().string());
}

void remove_stale_temporaries_in(const std::filesystem::path& folder) { remove_stale(folder, {}); }

bool write_file_atomically(const std::filesystem::path& path, std::string_view bytes) {
    remove_stale_temporaries(path);
    const auto temporary = temporary_beside(path);
    {
        std::FILE* file = std::fopen(temporary.c_str(), "wb");
        if (!file) return false;
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                             std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
        if (std::fclose(file) != 0 || !written) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

bool write_text(const std::filesystem::path& path, std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {  // every line end becomes CR LF
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n' || text[i] == '\r') bytes += "\r\n";
        else bytes.push_back(text[i]);
    }
    return write_file_atomically(path, windows1252_from_utf8(bytes));
}

bool write_text_lines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& line : lines) size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const auto& line : lines) {  // line ends are ASCII: each line converts on its own
        append_windows1252(bytes, line);
        bytes += "\r\n";
    }
    return write_file_atomically(path, bytes);
}

}  // namespace quelvane
