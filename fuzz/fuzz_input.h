#pragma once
// What every fuzz target shares: the input written as a file in a folder of its own (the readers
// read files, and the importers write their working copies and logs beside them), and the
// package builder of the XLSX and ODS targets.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "temp_dir.h"

namespace quelvane::fuzz {

inline std::string_view bytes_of(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input as the file `name` of a fresh folder, removed with the object.
class InputFile {
public:
    InputFile(std::string_view bytes, const std::string& name) : path_(dir_ / name) {
        std::ofstream(path_, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const std::filesystem::path& path() const { return path_; }
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
    std::filesystem::path path_;
};

// The input cut at each occurrence of `separator`: several files of one package in one input.
inline std::vector<std::string> pieces(std::string_view bytes, std::string_view separator) {
    std::vector<std::string> out;
    for (std::size_t start = 0;;) {
        const auto at = bytes.find(separator, start);
        out.emplace_back(bytes.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) return out;
        start = at + separator.size();
    }
}

using Parts = std::vector<std::pair<std::string, std::string>>;
// A zip of the parts (libzip), so that mutations reach the XML rather than break the archive.
bool write_package(const std::filesystem::path& file, const Parts& parts);

}  // namespace quelvane::fuzz
