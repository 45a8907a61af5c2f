#include "render/jpeg_writer.h"

// clang-format off
#include <cstdio>
#include <csetjmp>
#include <jpeglib.h>
// clang-format on

#include <algorithm>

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

// The encoder writes straight into the returned bytes, sized for a diagram's file from the start:
// no growing buffer copied again and again, no copy at the end.
struct StringDestination {
    jpeg_destination_mgr manager;
    std::string* bytes;
};

StringDestination& destination_of(j_compress_ptr info) { return *reinterpret_cast<StringDestination*>(info->dest); }

void start_bytes(j_compress_ptr info) {
    std::string& bytes = *destination_of(info).bytes;
    bytes.resize(std::max<std::size_t>(bytes.size(), 4096));
    info->dest->next_output_byte = reinterpret_cast<JOCTET*>(bytes.data());
    info->dest->free_in_buffer = bytes.size();
}

boolean more_bytes(j_compress_ptr info) {
    // Called with the whole buffer full.
    std::string& bytes = *destination_of(info).bytes;
    const std::size_t used = bytes.size();
    bytes.resize(2 * used);
    info->dest->next_output_byte = reinterpret_cast<JOCTET*>(bytes.data()) + used;
    info->dest->free_in_buffer = bytes.size() - used;
    return TRUE;
}

void end_bytes(j_compress_ptr info) {
    std::string& bytes = *destination_of(info).bytes;
    bytes.resize(bytes.size() - info->dest->free_in_buffer);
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
    // A diagram at quality 100 takes well under a byte per pixel: mostly white, with thin lines.
    std::string bytes(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()) / 2, '\0');
    StringDestination destination{{}, &bytes};
    destination.manager.init_destination = start_bytes;
    destination.manager.empty_output_buffer = more_bytes;
    destination.manager.term_destination = end_bytes;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return std::nullopt;
    }
    jpeg_create_compress(&info);
    info.dest = &destination.manager;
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
    return bytes;
}

bool write_jpeg(const QImage& image, const std::filesystem::path& path, int quality) {
    const auto bytes = jpeg_bytes(image, quality);
    return bytes && write_file_atomically(path, *bytes);
}

}  // namespace quelvane
