#pragma once
// The plain 2-D canvas every diagram draws on. Its operations follow the desktop drawing model the
// diagrams were laid out for: a current pen, brush and font; integer pixel coordinates with y
// growing downwards; rectangles and ellipses given by their bounding box with the right and bottom
// edges excluded; raster operations that combine the pen with what lies under it.
//
// A diagram draws into a RecordedPicture (recorded_picture.h) and every output (screen image,
// metafile, bitmap, printer, SVG, PDF) replays it, so this interface is the whole contract between
// the diagrams and the outputs.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "workspace/groups.h"  // Rgb, black, white

namespace quelvane {

struct Point {
    int x = 0, y = 0;
    friend constexpr bool operator==(Point, Point) = default;
};

struct Size {
    int width = 0, height = 0;
    friend constexpr bool operator==(Size, Size) = default;
};

// How a pen or a filled shape is combined with the pixels under it (the binary raster operations).
enum class PenMode : std::uint8_t {
    copy,     // the pen's colour replaces the pixel
    mask,     // pixel AND colour: black stays black, white leaves the pixel as it was
    xor_pen,  // pixel XOR colour: drawing twice restores the image (rubber bands, highlights)
};

enum class PenStyle : std::uint8_t { solid, dash, dot, dash_dot, dash_dot_dot, clear };

struct Pen {
    Rgb colour = black;
    int width = 1;  // pixels; 0 draws one pixel wide
    PenStyle style = PenStyle::solid;
    PenMode mode = PenMode::copy;
    friend constexpr bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle : std::uint8_t { solid, clear };

struct Brush {
    Rgb colour = white;
    BrushStyle style = BrushStyle::solid;
    friend constexpr bool operator==(const Brush&, const Brush&) = default;
};

struct Font {
    std::string face = "Arial";
    int height = 12;          // cell height in pixels (the line height of the font)
    bool bold = false;
    bool italic = false;
    int escapement = 0;       // text angle, tenths of a degree counter-clockwise
    Rgb colour = black;
    friend bool operator==(const Font&, const Font&) = default;
};

// Whether two fonts set their glyphs alike: colour and angle aside.
inline bool same_face(const Font& a, const Font& b) {
    return a.height == b.height && a.bold == b.bold && a.italic == b.italic && a.face == b.face;
}

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void set_pen(const Pen& pen) = 0;
    virtual void set_brush(const Brush& brush) = 0;
    virtual void set_font(const Font& font) = 0;
    virtual const Pen& pen() const = 0;
    virtual const Brush& brush() const = 0;
    virtual const Font& font() const = 0;

    // Lines use the pen; the end point itself is not drawn, as on the desktop.
    virtual void move_to(int x, int y) = 0;
    virtual void line_to(int x, int y) = 0;
    void line(Point from, Point to) {
        move_to(from.x, from.y);
        line_to(to.x, to.y);
    }

    // Fills (x1, y1)-(x2, y2) with the brush alone, no outline, whatever the pen.
    virtual void fill_rect(int x1, int y1, int x2, int y2) = 0;
    // Filled with the brush and outlined with the pen; the pen's mode applies to both.
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void ellipse(int x1, int y1, int x2, int y2) = 0;
    virtual void polygon(std::span<const Point> points) = 0;
    virtual void polyline(std::span<const Point> points) = 0;

    // Text in the font's colour with its top-left corner at (x, y), turned by the font's
    // escapement round that corner. A solid brush paints the text box behind it first.
    virtual void text_out(int x, int y, std::string_view text) = 0;
    // Width and height of the text, unturned, in the current font.
    virtual Size text_extent(std::string_view text) const = 0;

    // Raster targets answer the colour at a pixel; pictures and printers have none.
    virtual std::optional<Rgb> pixel(int /*x*/, int /*y*/) const { return std::nullopt; }
};

}  // namespace quelvane
