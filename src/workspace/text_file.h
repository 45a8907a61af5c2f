#pragma once
// Text files of the system: written in Windows-1252 with CR LF line ends; read from
// Windows-1252, or from UTF-8 with or without a byte-order mark (what Linux editors write).
// In memory every text is UTF-8.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelvane {

std::string utf8_from_windows1252(std::string_view bytes);
// Characters Windows-1252 cannot hold become "?".
std::string windows1252_from_utf8(std::string_view text);
// The same conversion in the text's own buffer, for texts of many megabytes.
void convert_to_windows1252(std::string& text);
// Decodes file contents: a UTF-8 byte-order mark or valid UTF-8 with non-ASCII bytes is UTF-8,
// anything else Windows-1252.
std::string decode_text(std::string_view bytes);

// The lines of a text file (CR LF, LF or CR ends), or nothing when it cannot be read. With
// `last_line_ended`, whether the last line has its line end: the files this system writes
// always do, so one without it was cut short (or written by a program that omits it).
std::optional<std::vector<std::string>> read_text_lines(const std::filesystem::path& path,
                                                        bool* last_line_ended = nullptr);
std::optional<std::string> read_text(const std::filesystem::path& path);

// Writes the lines in Windows-1252 with CR LF after each one. The file is written beside its
// target under another name and renamed over it, so a failure never leaves a half-written file
// where a good one stood. Returns false (the old file intact) when anything fails.
bool write_text_lines(const std::filesystem::path& path, const std::vector<std::string>& lines);
bool write_text(const std::filesystem::path& path, std::string_view text);

// Writes raw bytes with the same all-or-nothing rule.
bool write_file_atomically(const std::filesystem::path& path, std::string_view bytes);

// The name a file is written under before it is renamed over `path`: "NAME.~tmpPID", the
// number of the writing process telling a save in progress from one that was killed.
std::filesystem::path temporary_beside(const std::filesystem::path& path);
// Removes what killed saves of `path` left beside it: temporary files whose process is gone.
// Every save calls it first, so the next save of a file cleans up after a killed one.
void remove_stale_temporaries(const std::filesystem::path& path);
// The same for every file of a folder: the start-up cleans the folders it writes into.
void remove_stale_temporaries_in(const std::filesystem::path& folder);

}  // namespace quelvane
