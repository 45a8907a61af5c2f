#pragma once
// A small picture with three coloured symbols, and where its colours must be found again when an
// independent program reads our files back.

#include <QImage>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>

#include "diagrams/recorded_picture.h"
#include "independent_readers.h"

namespace quelvane::render_fixture {

using independent_readers::decoded_by_imagemagick;
using independent_readers::find_tool;
using independent_readers::near;
using independent_readers::run_tool;

struct Spot {
    double fx, fy;  // position as a fraction of the picture's width and height
    Rgb colour;
};

// 300 × 200 pixels, white: a red square, a green circle and a blue triangle, opaque, with black
// borders, and a caption. `spots` gives the symbol centres and their fill colours.
RecordedPicture three_symbols();
const std::vector<Spot>& three_symbol_spots();

// Checks every spot of the picture in the image (scaled to its size); returns the failures.
std::string spot_failures(const QImage& image, const std::vector<Spot>& spots, int tolerance);

}  // namespace quelvane::render_fixture
