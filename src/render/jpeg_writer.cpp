#include "render/jpeg_writer.h"

// clang-format off
#include <cstdio>
#include <csetjmp>
#include <jpeglib.h>
// clang-format on

#include <cstdlib>
#include <vector>

#include "workspace/text_file.h"

namespace quelvane {

namespace {

// libjpeg ends the process on an error unless told otherwise: jump back and report it instead.
struct ErrorManager {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void on_error(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

}  // namespace

std::optional<std::string> jpeg_bytes(const QImage& source, int quality) {
    // A rendered picture's 32-bit rows go to the encoder as they are (libjpeg-turbo reads the
    // padded layout itself); other formats are converted to packed RGB first.
    const bool padded = source.format() == QImage::Format_RGB32;
    const QImage image = padded ? source : source.convertToFormat(QImage::Format_RGB888);
    if (image.isNull()) return std::nullopt;

    jpeg_compress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = on_error;
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return std::nullopt;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = padded ? 4 : 3;
    info.in_color_space = !padded ? JCS_RGB : Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), length);
    std::free(buffer);
    return bytes;
}

bool write_jpeg(const QImage& image, const std::filesystem::path& path, int quality) {
    const auto bytes = jpeg_bytes(image, quality);
    return bytes && write_file_atomically(path, *bytes);
}

}  // namespace quelvane
