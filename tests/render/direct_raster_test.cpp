// The screen raster writes fills, repeated symbols and boxed texts itself instead of through the
// painter. Each picture here is replayed both ways, the painter's way forced by a clip that hides
// nothing: the images must be the same to the pixel.

#include <QPainter>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cmath>
#include <functional>
#include <string>

#include "diagrams/drawing_layer_text.h"
#include "diagrams/symbols.h"
#include "render/painter_canvas.h"
#include "render/picture_files.h"

using namespace quelvane;

namespace {

QImage through_the_painter(const RecordedPicture& picture) {
    QImage image(picture.size().width, picture.size().height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setClipRect(image.rect());  // a clipped painter is never bypassed
    PainterCanvas canvas(painter, PainterCanvas::Target::raster);
    picture.replay(canvas);
    painter.end();
    return image;
}

// Where two images of one size first differ, and how; empty when they are the same.
std::string first_difference(const QImage& a, const QImage& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(a.pixel(x, y)) +
                       " against " + std::to_string(b.pixel(x, y));
    return "";
}

void cyan_top_half(Canvas& c) {
    c.set_brush({{0, 255, 255}, BrushStyle::solid});
    c.fill_rect(0, 0, 240, 80);
}

void symbols_in_every_mode(Canvas& c) {
    cyan_top_half(c);
    const Point centres[] = {{40, 40}, {120, 40}, {40, 120}, {-5, 60}, {235, 150}, {120, -8}, {120, 40}};
    int k = 0;
    for (const Point centre : centres)
        for (const int sides : {0, 3, 6}) {
            const SampleSymbol symbol{.radius = 14, .sides = sides, .tilted = k % 2 == 1, .opaque = k % 3 == 0,
                                      .pen_width = 1 + k % 4, .fill = {255, 255, 0}, .border = {0, 0, 200},
                                      .cross = k % 5 == 0};
            draw_sample_symbol(c, centre, symbol);
            ++k;
        }
    // XOR symbols, twice on one place and once on another.
    for (const Point centre : {Point{180, 60}, Point{180, 60}, Point{200, 110}}) {
        c.set_pen({{0, 255, 255}, 2, PenStyle::solid, PenMode::xor_pen});
        c.set_brush({{255, 0, 0}, BrushStyle::solid});
        c.ellipse(centre.x - 12, centre.y - 12, centre.x + 12, centre.y + 12);
    }
}

void boxed_and_open_texts(Canvas& c) {
    cyan_top_half(c);
    Font font = c.font();
    for (const int height : {12, 25}) {
        font.height = height;
        font.bold = height > 20;
        c.set_font(font);
        // The same labels again, on boxes of two colours, in two colours, cut by the edges; an
        // accent over a capital and a descender reach out of the box.
        for (const Point at : {Point{10, 10}, Point{100, 60}, Point{-12, 100}, Point{190, 150}, Point{10, 10}})
            for (const char* text : {"Analyse 1234", "Éjà vu", "Wq"}) {
                draw_text(c, at.x, at.y, PenMode::copy, false, white, {0, 0, 128}, 0, text);
                draw_text(c, at.x + 30, at.y + 20, PenMode::copy, false, {255, 255, 0}, {200, 0, 0}, 0, text);
            }
    }
    draw_text(c, 20, 120, PenMode::copy, true, white, black, 0, "transparent");
    draw_text(c, 120, 150, PenMode::copy, false, white, black, 450, "turned");
}

void fills_inside_and_beyond(Canvas& c) {
    const Rgb colours[] = {{10, 20, 30}, {250, 0, 120}, white};
    int k = 0;
    for (const auto& [x1, y1, x2, y2] : {std::array{-20, -20, 60, 40}, {200, 150, 400, 300}, {50, 50, 50, 90},
                                         {90, 90, 70, 70}, {100, 10, 110, 11}})
    {
        c.set_brush({colours[k++ % 3], BrushStyle::solid});
        c.fill_rect(x1, y1, x2, y2);
    }
    c.set_brush({black, BrushStyle::clear});
    c.fill_rect(0, 0, 240, 180);  // a clear brush fills nothing
}

// A whole picture painted first (as most passes start), then lines straight and slanted, in
// every raster operation, both ways, of no length, along and beyond the edges.
void painted_all_over_then_lines(Canvas& c) {
    c.set_brush({{230, 230, 200}, BrushStyle::solid});
    c.fill_rect(0, 0, 240, 180);
    const PenMode modes[] = {PenMode::copy, PenMode::mask, PenMode::xor_pen};
    const Rgb colours[] = {{200, 0, 0}, {0, 120, 255}, {0, 255, 255}};
    const std::array<Point, 2> lines[] = {{Point{10, 10}, Point{200, 10}}, {Point{200, 20}, Point{10, 20}},
                                          {Point{30, 5}, Point{30, 170}},  {Point{40, 170}, Point{40, 5}},
                                          {Point{50, 50}, Point{50, 50}},  {Point{-10, 179}, Point{300, 179}},
                                          {Point{239, -5}, Point{239, 200}}, {Point{60, 60}, Point{61, 60}},
                                          {Point{5, 100}, Point{230, 160}}};
    for (int m = 0; m < 3; ++m)
        for (const int width : {0, 1, 2}) {
            c.set_pen({colours[m], width, PenStyle::solid, modes[m]});
            for (const auto& [from, to] : lines) c.line({from.x + 3 * width, from.y + 5 * m}, {to.x + 3 * width, to.y + 5 * m});
        }
    c.set_pen({black, 1, PenStyle::dot, PenMode::copy});
    c.line({0, 90}, {240, 90});
}

// Slanted lines in every style and raster operation, fanned out from a point in every direction
// (steep, shallow, diagonal, both ways), a few pixels long up to across the picture, and the
// bundles of parallel dashed lines the Schoeller curves are drawn with; some reach just beyond
// the edges, others far beyond them (left to the painter).
void slanted_and_dashed_lines(Canvas& c) {
    c.set_brush({{230, 230, 200}, BrushStyle::solid});
    c.fill_rect(0, 0, 240, 180);
    const PenStyle styles[] = {PenStyle::solid, PenStyle::dash, PenStyle::dot, PenStyle::dash_dot, PenStyle::dash_dot_dot};
    const PenMode modes[] = {PenMode::mask, PenMode::copy, PenMode::xor_pen};
    const Rgb colours[] = {{200, 0, 0}, {0, 120, 255}, {0, 255, 255}, {90, 60, 30}};
    int k = 0;
    for (const int length : {3, 17, 70, 150})
        for (int step = 0; step < 32; ++step, ++k) {
            const double angle = step * 3.14159265358979 / 16 + 0.05 * length;
            const Point to{120 + static_cast<int>(std::lround(length * std::cos(angle))),
                           90 + static_cast<int>(std::lround(length * std::sin(angle)))};
            c.set_pen({colours[k % 4], 1, styles[k % 5], modes[k % 3]});
            c.line({120, 90}, to);
        }
    // Three parallel one-pixel dashed lines from a start to marks ever further along.
    for (const PenStyle style : styles) {
        const int row = 10 + 30 * static_cast<int>(style);
        c.set_pen({{100, 75, 137}, 1, style, PenMode::mask});
        for (int mark = 0; mark <= 6; ++mark)
            for (int l = -1; l <= 1; ++l) c.line({5, row + l}, {5 + 19 * mark, row + 7 * mark / 3 + l});
    }
    c.set_pen({{0, 0, 0}, 0, PenStyle::dot, PenMode::copy});
    for (const auto& [from, to] : {std::array{Point{-1, 179}, Point{239, -1}}, {Point{240, 0}, Point{0, 180}},
                                   {Point{-30, 40}, Point{300, 120}}, {Point{200, -50}, Point{230, 250}},
                                   {Point{0, 0}, Point{1, 1}}, {Point{2, 177}, Point{2, 177}}})
        c.line(from, to);
}

struct Case {
    const char* name;
    std::function<void(Canvas&)> draw;
};

class DirectRaster : public ::testing::TestWithParam<Case> {};

TEST_P(DirectRaster, GivesThePixelsThePainterGives) {
    RecordedPicture picture({240, 180});
    GetParam().draw(picture);
    const QImage direct = render_image(picture);
    const QImage painted = through_the_painter(picture);
    ASSERT_EQ(direct.size(), painted.size());
    int differing = 0, drawn = 0;
    for (int y = 0; y < direct.height(); ++y)
        for (int x = 0; x < direct.width(); ++x) {
            differing += direct.pixel(x, y) != painted.pixel(x, y);
            drawn += direct.pixel(x, y) != qRgb(255, 255, 255);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(drawn, 100);
}

INSTANTIATE_TEST_SUITE_P(Pictures, DirectRaster,
                         ::testing::Values(Case{"SymbolsInEveryMode", symbols_in_every_mode},
                                           Case{"BoxedAndOpenTexts", boxed_and_open_texts},
                                           Case{"FillsInsideAndBeyond", fills_inside_and_beyond},
                                           Case{"PaintedAllOverThenLines", painted_all_over_then_lines},
                                           Case{"SlantedAndDashedLines", slanted_and_dashed_lines}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each line alone on a fresh picture, so that no later line can hide a wrong pixel: random ends
// around and across the picture, every style, raster operation and pen width 0 or 1.
TEST(DirectRasterLine, EachLineGivesThePixelsThePainterGives) {
    const PenStyle styles[] = {PenStyle::solid, PenStyle::dash, PenStyle::dot, PenStyle::dash_dot, PenStyle::dash_dot_dot};
    const PenMode modes[] = {PenMode::copy, PenMode::mask, PenMode::xor_pen};
    std::uint32_t state = 2024;
    auto random = [&state](int below) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(below));
    };
    for (int k = 0; k < 600; ++k) {
        RecordedPicture picture({48, 36});
        picture.set_brush({{230, 230, 200}, BrushStyle::solid});
        picture.fill_rect(0, 0, 48, 36);
        const Point from{random(52) - 2, random(40) - 2};
        const Point to = k % 4 == 0 ? Point{from.x + random(7) - 3, from.y + random(7) - 3}
                                    : Point{random(52) - 2, random(40) - 2};
        picture.set_pen({{static_cast<std::uint8_t>(random(256)), 40, 200}, k % 2, styles[k % 5], modes[k % 3]});
        picture.line(from, to);
        EXPECT_EQ(render_image(picture), through_the_painter(picture))
            << "line (" << from.x << ", " << from.y << ")-(" << to.x << ", " << to.y << ") style " << k % 5
            << " mode " << k % 3;
    }
}

// Boxed texts put together glyph by glyph must be what the painter writes: each text alone on a
// fresh picture, random letters (accents, Greek, Cyrillic, and others the painter keeps: Hebrew, a
// tab, CJK from a fallback font), faces, heights, styles, colours and places across the edges.
TEST(DirectRasterText, EachBoxedTextGivesThePixelsThePainterGives) {
    const char* const faces[] = {"Arial", "DejaVu Serif", "Nimbus Mono PS", "URW Gothic", "Courier New"};
    const char* const pieces[] = {"A", "W", "a", "q", "y", "j", "f", "i", "l", "1", "0", "7", " ", "-", ".", "/",
                                  "(", "É", "à", "ç", "ö", "ß", "Å", "œ", "µ", "Ω", "λ", "Ж", "ы", "%", "\"",
                                  "ffi", "AV", "Te", "  ", "\t", "א", "中"};
    const Rgb colours[] = {white, black, {0, 0, 128}, {200, 0, 0}, {255, 255, 0}, {90, 160, 30}};
    std::uint32_t state = 77;
    auto random = [&state](int below) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(below));
    };
    for (int k = 0; k < 400; ++k) {
        std::string text;
        for (int n = 1 + random(9); n > 0; --n) text += pieces[random(k % 3 == 0 ? 38 : 35)];
        Font font;
        font.face = faces[random(5)];
        font.height = 5 + random(36);
        font.bold = random(3) == 0;
        font.italic = random(4) == 0;
        RecordedPicture picture({160, 60});
        picture.set_font(font);
        const Point at{random(200) - 40, random(80) - 20};
        const Rgb box = colours[random(6)], ink = colours[random(6)];
        draw_text(picture, at.x, at.y, PenMode::copy, false, box, ink, 0, text);
        EXPECT_EQ(first_difference(render_image(picture), through_the_painter(picture)), "")
            << "\"" << text << "\" in " << font.face << " " << font.height << (font.bold ? " bold" : "")
            << (font.italic ? " italic" : "") << " at (" << at.x << ", " << at.y << ")";
    }
}

}  // namespace
