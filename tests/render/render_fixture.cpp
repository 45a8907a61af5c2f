/*
 * Shared picture and checks for the render tests. three_symbols records a 300 by 200 picture of a
 * four-sided, a round and a three-sided symbol plus a text line. three_symbol_spots lists where to
 * sample that picture and which colour each sample must be, and spot_failures samples any image
 * there.
 */
#include "render_fixture.h"

#include <sstream>

#include "diagrams/drawing_layer.h"
#include "diagrams/drawing_layer_text.h"
#include "diagrams/symbols.h"

namespace quelvane::render_fixture {

RecordedPicture three_symbols() {
    RecordedPicture picture({300, 200});
    begin_pass(picture, OutputMode::file, 300, 200);
    const auto symbol = [](int sides, Rgb fill) {
        return SampleSymbol{.radius = 30, .sides = sides, .opaque = true, .pen_width = 2, .fill = fill, .border = black};
    };
    draw_sample_symbol(picture, {60, 100}, symbol(4, {255, 0, 0}));
    draw_sample_symbol(picture, {150, 100}, symbol(0, {0, 160, 0}));
    // The matching spot samples this symbol at y = 115, five units below the centre given here.
    draw_sample_symbol(picture, {240, 110}, symbol(3, {0, 0, 255}));
    Font font = picture.font();
    font.height = 16;
    picture.set_font(font);
    // The text sits at the bottom left, away from every spot, so it cannot disturb the samples.
    draw_text(picture, 10, 170, PenMode::copy, true, white, navy, 0, "Quelvane");
    return picture;
}

const std::vector<Spot>& three_symbol_spots() {
    // Positions are fractions of the picture size, so images of any resolution can be checked; the
    // last spot is plain background above the round symbol.
    static const std::vector<Spot> spots = {
        {60 / 300.0, 100 / 200.0, {255, 0, 0}},
        {150 / 300.0, 100 / 200.0, {0, 160, 0}},
        {240 / 300.0, 115 / 200.0, {0, 0, 255}},
        {150 / 300.0, 30 / 200.0, white},
    };
    return spots;
}

// Returns an empty string when every spot matches, "no image" for a null image, and otherwise one
// entry per failing spot.
std::string spot_failures(const QImage& image, const std::vector<Spot>& spots, int tolerance) {
    std::ostringstream failures;
    if (image.isNull()) return "no image";
    for (const Spot& spot : spots) {
        // Fractions are scaled and truncated: 60/300 on a 300-wide image gives x = 60, and on 600
        // wide gives 120.
        const int x = static_cast<int>(spot.fx * image.width()), y = static_cast<int>(spot.fy * image.height());
        const QRgb p = image.pixel(x, y);
        if (!near(p, spot.colour, tolerance))
            failures << "(" << x << ", " << y << ") is " << qRed(p) << "," << qGreen(p) << "," << qBlue(p)
                     << " instead of " << int(spot.colour.r) << "," << int(spot.colour.g) << "," << int(spot.colour.b)
                     << "; ";
    }
    return failures.str();
}

}  // namespace quelvane::render_fixture
