/*
 * Reads and rewrites zip packages through libzip. A ZipPackage keeps only the file path: each read
 * reopens the archive and discards it before returning, so no handle outlives a call. read_chunks
 * is the core reader: it checks the declared size, inflates in 64 KiB pieces and counts the bytes
 * against the limit. read collects those chunks into one string. replace_parts copies the file
 * beside itself, adds or overwrites the given parts in the copy, and renames the copy over the
 * original only once libzip has written it completely.
 */
#include "exchange/zip_package.h"

#include <zip.h>

#include <memory>
#include <system_error>

#include "workspace/text_file.h"

namespace quelvane {

namespace {

struct ArchiveCloser {
    // zip_discard closes without writing anything, which suits archives opened read-only.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// Empty pointer plus libzip's text for the error code when the file cannot be opened; error is
// left alone on success.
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
    // ZIP_CHECKCONS asks libzip for extra consistency checks, done only here; the archive is then
    // discarded at once and later reads reopen it without them.
    if (!open_archive(file, ZIP_RDONLY | ZIP_CHECKCONS, error)) return std::nullopt;
    return ZipPackage(file);
}

bool ZipPackage::has(const std::string& part) const {
    std::string ignored;
    // Any failure to open the file counts as the part being absent.
    const auto archive = open_archive(file_, ZIP_RDONLY, ignored);
    return archive && zip_name_locate(archive.get(), part.c_str(), 0) >= 0;
}

std::optional<std::string> ZipPackage::read(const std::string& part, std::string& error, std::uint64_t limit) const {
    std::string bytes;
    const bool read = read_chunks(
        part,
        [&](std::string_view chunk) {
            // The limit check in read_chunks runs before each take, so the string never grows past
            // the limit.
            bytes.append(chunk);
            return true;
        },
        error, limit);
    if (!read) return std::nullopt;
    return bytes;
}

bool ZipPackage::read_chunks(const std::string& part, const std::function<bool(std::string_view)>& take,
                             std::string& error, std::uint64_t limit) const {
    const auto archive = open_archive(file_, ZIP_RDONLY, error);
    if (!archive) return false;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive.get(), part.c_str(), 0, &stat) != 0) {
        error = "missing part " + part;
        return false;
    }
    // The zip's own word first: a part declaring more than the limit is not even opened.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > limit) {
        error = "part " + part + " too large (" + std::to_string(stat.size >> 20) + " MB declared, at most " +
                std::to_string(limit >> 20) + " MB)";
        return false;
    }
    zip_file_t* entry = zip_fopen(archive.get(), part.c_str(), 0);
    if (!entry) {
        error = "damaged part " + part + ": " + zip_strerror(archive.get());
        return false;
    }
    // Then the bytes themselves: a damaged header may declare less than the data inflates to.
    char buffer[1 << 16];
    std::uint64_t total = 0;
    bool ok = true;
    for (;;) {
        const zip_int64_t got = zip_fread(entry, buffer, sizeof buffer);
        if (got < 0) {
            error = "damaged part " + part + ": " + zip_file_strerror(entry);
            ok = false;
            break;
        }
        if (got == 0) break;
        total += static_cast<std::uint64_t>(got);
        // Checked before take, so the consumer never receives bytes beyond the limit.
        if (total > limit) {
            error = "part " + part + " too large (more than " + std::to_string(limit >> 20) + " MB)";
            ok = false;
            break;
        }
        // A consumer stopping early leaves ok true, so the read still succeeds.
        if (!take(std::string_view(buffer, static_cast<std::size_t>(got)))) break;
    }
    zip_fclose(entry);
    return ok;
}

bool ZipPackage::replace_parts(const std::map<std::string, std::string>& parts, std::string& error) const {
    remove_stale_temporaries(file_);
    const auto temporary = temporary_beside(file_);
    std::error_code io;
    // The whole original is copied first, so every part not named in the map is kept as it was.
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
        // With a zero free flag libzip does not take the bytes; they are read at zip_close, while
        // parts is still alive.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        // ZIP_FL_OVERWRITE replaces an entry of the same name or adds a new one; names are stored
        // flagged as UTF-8.
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            // A source not yet accepted by the archive is still the caller's to free.
            if (source) zip_source_free(source);
            const std::string reason = zip_strerror(archive);
            zip_discard(archive);
            return fail(reason);
        }
    }
    // zip_close is where the rewritten archive is actually written to the temporary file.
    if (zip_close(archive) != 0) {
        const std::string reason = zip_strerror(archive);
        zip_discard(archive);
        return fail(reason);
    }
    // The original is replaced only after every step succeeded; on failure, fail removes the
    // temporary and the original stays untouched.
    std::filesystem::rename(temporary, file_, io);
    if (io) return fail(io.message());
    return true;
}

}  // namespace quelvane
