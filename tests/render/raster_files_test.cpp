// The bitmap files are encoded by our own code from the 32-bit raster: each must hold exactly the
// picture, in the layout other programs expect.

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// clang-format off
#include <jpeglib.h>
// clang-format on

#include "render/bmp_writer.h"
#include "render/jpeg_writer.h"
#include "render/png_writer.h"

using namespace quelvane;

namespace {

// Every pixel different, so that a swapped channel, a shifted row or a lost padding byte shows.
QImage varied(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb((x * 37 + y) % 256, (y * 53 + 7) % 256, (x * y * 11) % 256));
    return image;
}

std::string qt_written(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

QImage decoded(const std::string& bytes) {
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()))
        .convertToFormat(QImage::Format_RGB32);
}

// Widths 1 to 5 cover every padding of a BMP row (24-bit rows are padded to four bytes).
const QSize sizes[] = {{1, 1}, {2, 3}, {3, 2}, {4, 4}, {5, 7}, {1502, 3}};

TEST(BmpFile, IsTheFileQtWritesByteForByte) {
    for (const QSize size : sizes) {
        const QImage image = varied(size.width(), size.height());
        EXPECT_EQ(bmp_bytes(image), qt_written(image, "BMP")) << size.width() << "×" << size.height();
    }
}

// A diagram-sized picture: white, with a few lines and a block of noise, which the compressor
// cannot shrink, so that its output outgrows any first guess.
QImage mostly_white_with_noise(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    std::uint32_t state = 12345;
    for (int y = height / 3; y < height / 3 + 300 && y < height; ++y)
        for (int x = 0; x < 400 && x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, state >> 8);
        }
    for (int x = 0; x < width; ++x) image.setPixel(x, height / 2, qRgb(0, 0, 128));
    for (int y = 0; y < height; ++y) image.setPixel(width - 7, y, qRgb(0, 128, 128));
    return image;
}

TEST(PngFile, DecodesToTheSamePixels) {
    std::vector<QImage> images;
    for (const QSize size : sizes) images.push_back(varied(size.width(), size.height()));
    images.push_back(mostly_white_with_noise(1502, 1502));
    QImage with_resolution = varied(40, 30);
    with_resolution.setDotsPerMeterX(3780), with_resolution.setDotsPerMeterY(2835);
    images.push_back(with_resolution);
    for (const QImage& image : images) {
        const auto bytes = png_bytes(image);
        ASSERT_TRUE(bytes.has_value());
        // Qt's reader (libpng) checks every chunk's CRC and the stream's checksum.
        const QImage read = decoded(*bytes);
        EXPECT_EQ(read, image) << image.width() << "×" << image.height();
        EXPECT_EQ(read.dotsPerMeterX(), image.dotsPerMeterX());
        EXPECT_EQ(read.dotsPerMeterY(), image.dotsPerMeterY());
    }
}

// What libjpeg writes into its own memory buffer for packed RGB rows with its default settings at
// quality 100 (no error handling: the images here are valid).
std::string libjpeg_reference(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), length);
    std::free(buffer);
    return bytes;
}

// The whole file, from small pictures to one whose file outgrows the first buffer many times.
TEST(JpegFile, IsTheFileLibjpegWritesByteForByte) {
    for (const QImage& image : {varied(1, 1), varied(5, 7), varied(1502, 40), mostly_white_with_noise(300, 200)}) {
        const auto bytes = jpeg_bytes(image, 100);
        ASSERT_TRUE(bytes.has_value());
        const std::string reference = libjpeg_reference(image);
        EXPECT_TRUE(*bytes == reference) << image.width() << "×" << image.height() << ": " << bytes->size()
                                         << " bytes, libjpeg " << reference.size();
    }
}

TEST(JpegFile, TheRasterRowsGiveTheBytesOfPackedRgb) {
    for (const QSize size : sizes) {
        const QImage image = varied(size.width(), size.height());
        const auto direct = jpeg_bytes(image, 100);
        ASSERT_TRUE(direct.has_value());
        EXPECT_EQ(*direct, jpeg_bytes(image.convertToFormat(QImage::Format_RGB888), 100)) << size.width() << "×" << size.height();
        EXPECT_EQ(decoded(*direct).size(), size);
    }
}

}  // namespace
