// The bitmap files are encoded by our own code from the 32-bit raster: each must hold exactly the
// picture, in the layout other programs expect.

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include <string>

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

TEST(PngFile, DecodesToTheSamePixels) {
    for (const QSize size : sizes) {
        const QImage image = varied(size.width(), size.height());
        const auto bytes = png_bytes(image);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(decoded(*bytes), image) << size.width() << "×" << size.height();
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
