#pragma once
// A zip package (XLSX, ODS): its parts read as text, and parts replaced in one atomic rewrite.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace quelvane {

class ZipPackage {
public:
    // Nothing and a reason when the file is not a readable zip.
    static std::optional<ZipPackage> open(const std::filesystem::path& file, std::string& error);

    bool has(const std::string& part) const;
    // The part's bytes, or nothing when it is missing or damaged.
    std::optional<std::string> read(const std::string& part, std::string& error) const;

    // Writes a copy of the package with the given parts replaced, then renames it over the
    // file, so that a failure leaves the original untouched.
    bool replace_parts(const std::map<std::string, std::string>& parts, std::string& error) const;

private:
    explicit ZipPackage(std::filesystem::path file) : file_(std::move(file)) {}
    std::filesystem::path file_;
};

}  // namespace quelvane
