#include "exchange/zip_package.h"

#include <unistd.h>
#include <zip.h>

#include <memory>
#include <system_error>

namespace quelvane {

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

Archive open_archive(const std::filesystem::path& file, int flags, std::string& error) {
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), flags, &code);
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, code);
        error = zip_error_strerror(&reason);
        zip_error_fini(&reason);
    }
    return Archive(archive);
}

}  // namespace

std::optional<ZipPackage> ZipPackage::open(const std::filesystem::path& file, std::string& error) {
    if (!open_archive(file, ZIP_RDONLY | ZIP_CHECKCONS, error)) return std::nullopt;
    return ZipPackage(file);
}

bool ZipPackage::has(const std::string& part) const {
    std::string ignored;
    const auto archive = open_archive(file_, ZIP_RDONLY, ignored);
    return archive && zip_name_locate(archive.get(), part.c_str(), 0) >= 0;
}

std::optional<std::string> ZipPackage::read(const std::string& part, std::string& error) const {
    const auto archive = open_archive(file_, ZIP_RDONLY, error);
    if (!archive) return std::nullopt;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive.get(), part.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        error = "missing part " + part;
        return std::nullopt;
    }
    // A damaged header may claim any size: never trust it beyond a sane bound.
    constexpr zip_uint64_t largest_part = 1ull << 31;
    if (stat.size > largest_part) {
        error = "part too large: " + part;
        return std::nullopt;
    }
    zip_file_t* entry = zip_fopen(archive.get(), part.c_str(), 0);
    if (!entry) {
        error = zip_strerror(archive.get());
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t got = zip_fread(entry, bytes.data(), stat.size);
    const bool complete = got == static_cast<zip_int64_t>(stat.size);
    if (!complete) error = std::string("damaged part ") + part + ": " + zip_file_strerror(entry);
    zip_fclose(entry);
    if (!complete) return std::nullopt;
    return bytes;
}

bool ZipPackage::replace_parts(const std::map<std::string, std::string>& parts, std::string& error) const {
    auto temporary = file_;
    temporary += ".~tmp" + std::to_string(::getpid());
    std::error_code io;
    if (!std::filesystem::copy_file(file_, temporary, std::filesystem::copy_options::overwrite_existing, io)) {
        error = io.message();
        return false;
    }
    auto fail = [&](std::string reason) {
        error = std::move(reason);
        std::filesystem::remove(temporary, io);
        return false;
    };
    int code = 0;
    zip_t* archive = zip_open(temporary.c_str(), 0, &code);
    if (!archive) return fail("cannot reopen the package");
    for (const auto& [name, bytes] : parts) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (source) zip_source_free(source);
            const std::string reason = zip_strerror(archive);
            zip_discard(archive);
            return fail(reason);
        }
    }
    if (zip_close(archive) != 0) {
        const std::string reason = zip_strerror(archive);
        zip_discard(archive);
        return fail(reason);
    }
    std::filesystem::rename(temporary, file_, io);
    if (io) return fail(io.message());
    return true;
}

}  // namespace quelvane
