#pragma once
// A small picture with three coloured symbols, and the independent programs that read our files
// back into a raster.

#include <QImage>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>

#include "diagrams/recorded_picture.h"

namespace quelvane::render_fixture {

struct Spot {
    double fx, fy;  // position as a fraction of the picture's width and height
    Rgb colour;
};

// 300 × 200 pixels, white: a red square, a green circle and a blue triangle, opaque, with black
// borders, and a caption. `spots` gives the symbol centres and their fill colours.
RecordedPicture three_symbols();
const std::vector<Spot>& three_symbol_spots();

// The program's full path, or nothing when it is not installed.
std::optional<QString> find_tool(const char* name);
// Runs a program and waits; true when it ended with status 0.
bool run_tool(const QString& program, const QStringList& arguments);
// Converts any picture ImageMagick reads into a PNG and loads it; a null image on failure.
QImage decoded_by_imagemagick(const std::filesystem::path& file);

// Whether every channel is within `tolerance` of the expected colour.
bool near(QRgb pixel, Rgb expected, int tolerance);
// Checks every spot of the picture in the image (scaled to its size); returns the failures.
std::string spot_failures(const QImage& image, const std::vector<Spot>& spots, int tolerance);

}  // namespace quelvane::render_fixture
