#pragma once
// A zip package (XLSX, ODS): its parts read as text or as a stream of chunks, and parts replaced
// in one atomic rewrite. A part is never inflated beyond a size limit: the size the zip declares
// is checked before inflating and the bytes actually inflated are counted as they come, so a
// damaged or hostile package cannot fill the memory.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quelvane {

// The largest part read: a sheet of 10 500 analyses over every column, written by the most
// verbose producer, stays well below it.
inline constexpr std::uint64_t largest_package_part = 256ull << 20;

class ZipPackage {
public:
    // Nothing and a reason when the file is not a readable zip.
    static std::optional<ZipPackage> open(const std::filesystem::path& file, std::string& error);

    bool has(const std::string& part) const;
    // The part's bytes, or nothing (and why) when it is missing, damaged or larger than `limit`.
    std::optional<std::string> read(const std::string& part, std::string& error,
                                    std::uint64_t limit = largest_package_part) const;
    // Hands the part to `take` in chunks as it is inflated; `take` returns false to stop early
    // (the read then succeeds). False (and why) when the part is missing, damaged or larger
    // than `limit`.
    bool read_chunks(const std::string& part, const std::function<bool(std::string_view)>& take,
                     std::string& error, std::uint64_t limit = largest_package_part) const;

    // Writes a copy of the package with the given parts replaced, then renames it over the
    // file, so that a failure leaves the original untouched.
    bool replace_parts(const std::map<std::string, std::string>& parts, std::string& error) const;

private:
    explicit ZipPackage(std::filesystem::path file) : file_(std::move(file)) {}
    std::filesystem::path file_;
};

}  // namespace quelvane
