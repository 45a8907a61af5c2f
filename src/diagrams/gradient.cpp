/*
 * Splits a height into 256 horizontal bands that blend from one colour to another, and fills a
 * canvas with them. mul_div does the rounded scaling for both the band edges and the colour
 * components. gradient_fill paints each band from gradient_bands with a pen and brush of the
 * band's colour.
 */
#include "diagrams/gradient.h"

namespace quelvane {

int mul_div(int a, int b, int c) {
    // A zero divisor returns -1 instead of dividing.
    if (c == 0) return -1;
    const long long product = static_cast<long long>(a) * b;
    const long long half = (c > 0 ? c : -c) / 2;
    const bool negative = (product < 0) != (c < 0);
    // Rounds the magnitude half up, then puts the sign back, so halves go away from zero:
    // mul_div(1, 3, 2) = 2 and mul_div(-1, 3, 2) = -2.
    const long long magnitude = ((product < 0 ? -product : product) + half) / (c > 0 ? c : -c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

std::array<GradientBand, 256> gradient_bands(Rgb c1, Rgb c2, int height) {
    const int dr = c2.r - c1.r, dg = c2.g - c1.g, db = c2.b - c1.b;
    std::array<GradientBand, 256> bands{};
    for (int i = 0; i < 256; ++i) {
        const auto component = [i](int start, int difference) {
            // At i = 255 the whole difference is added, so the last band is exactly c2. For a red
            // going from 0 to 200, i = 128 gives (25600 + 127) / 255 = 100.
            return static_cast<std::uint8_t>(start + mul_div(i, difference, 255));
        };
        // Each band's bottom is the next band's top, so bands never leave gaps. With heights below
        // 256 some bands are empty: for a height of 100, bands 0 and 1 both span 0..0.
        bands[static_cast<std::size_t>(i)] = {mul_div(i, height, 256), mul_div(i + 1, height, 256),
                                              {component(c1.r, dr), component(c1.g, dg), component(c1.b, db)}};
    }
    return bands;
}

void gradient_fill(Canvas& canvas, Size client, Rgb top, Rgb bottom) {
    for (const GradientBand& band : gradient_bands(top, bottom, client.height)) {
        canvas.set_pen({band.colour, 1, PenStyle::solid, PenMode::copy});
        canvas.set_brush({band.colour, BrushStyle::solid});
        canvas.fill_rect(0, band.top, client.width, band.bottom);
    }
}

}  // namespace quelvane
