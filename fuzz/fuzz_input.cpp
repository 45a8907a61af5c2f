/*
 * Builds the zip packages of the XLSX and ODS fuzz targets from named parts with libzip.
 */
#include "fuzz_input.h"

#include <zip.h>

namespace quelvane::fuzz {

bool write_package(const std::filesystem::path& file, const Parts& parts) {
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) return false;
    for (const auto& [name, bytes] : parts) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            // A source not yet added still belongs to the caller; zip_discard then drops the
            // archive without writing it.
            if (source) zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

}  // namespace quelvane::fuzz
