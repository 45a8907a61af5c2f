#pragma once
// The canvas on a QPainter: the screen image, bitmaps, the printer, SVG and PDF.
//
// On raster targets the pen modes are the raster operations themselves (mask = AND of source and
// destination, xor = XOR). Vector targets (printer, SVG, PDF) cannot combine with what lies under
// a shape; there a masked shape drops its white parts, which is what AND with white does, and
// keeps its colours, which is what AND gives over the white page.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <functional>
#include <optional>
#include <string>

#include "diagrams/canvas.h"
#include "render/raster_stamps.h"
#include "render/text_stamps.h"

namespace quelvane {

class PainterCanvas : public Canvas {
public:
    enum class Target { raster, vector };
    PainterCanvas(QPainter& painter, Target target);

    void set_pen(const Pen& pen) override { pen_ = pen; }
    void set_brush(const Brush& brush) override { brush_ = brush; }
    void set_font(const Font& font) override;
    const Pen& pen() const override { return pen_; }
    const Brush& brush() const override { return brush_; }
    const Font& font() const override { return font_; }

    void move_to(int x, int y) override { position_ = {x, y}; }
    void line_to(int x, int y) override;
    void fill_rect(int x1, int y1, int x2, int y2) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void polygon(std::span<const Point> points) override;
    void polyline(std::span<const Point> points) override;
    void text_out(int x, int y, std::string_view text) override;
    Size text_extent(std::string_view text) const override;

private:
    // Pen, brush and composition of the painter for a shape; false when nothing would show.
    bool prepare_shape(bool filled);
    void use_composition(QPainter::CompositionMode mode);
    // The painter's image when its pixels may be written directly: a 32-bit opaque raster, not
    // shared, drawn without transformation or clipping. Qt hands a long run of spans (a large
    // fill, a tall shape) to its thread pool; the plain loops of raster_stamps.h do the same work
    // on the painting thread, far cheaper on the small machines the program runs on.
    QImage* direct_raster() const;
    // Draws a filled shape whose geometry lies in `extent`; `geometry` describes it relative to
    // the extent. On raster targets a small shape is drawn once into a stamp and then copied with
    // the pen's raster operation wherever the same shape comes again: diagrams repeat a few
    // symbols thousands of times.
    void draw_filled(const QRect& extent, const std::string& geometry, const std::function<void(QPainter&)>& draw);

    QPainter& painter_;
    Target target_;
    // What the painter holds now, so that a run of like shapes sets nothing again.
    std::optional<Pen> painter_pen_;
    std::optional<Brush> painter_brush_;
    std::optional<QPainter::CompositionMode> painter_mode_;
    Pen pen_;
    Brush brush_;
    // The Qt font of font_, made when a text needs it: finding a font is slow, and many canvases
    // draw no text in their first font.
    const QFont& qfont() const;
    Font font_;
    mutable std::optional<QFont> qfont_;
    std::string font_key_;  // names the font among the text stamps
    Point position_;
    RasterStamps stamps_;
    std::string geometry_, stamp_key_;  // kept from shape to shape: no allocation per symbol
};

// A QFont whose line height is the font's cell height in pixels.
QFont qt_font(const Font& font);
// What makes two fonts draw a text alike: face, line height and style (not colour or angle).
std::string face_key(const Font& font);

struct ImageSurface {
    ImageSurface(Size size, bool white);
    QImage image;
    QPainter painter;
};

// A white image of the given size to draw on, with pixel read-back.
class ImageCanvas : private ImageSurface, public PainterCanvas {
public:
    explicit ImageCanvas(Size size);
    // An image whose pixels are left as they come, for a drawing that paints all of them first.
    struct Unpainted {};
    ImageCanvas(Size size, Unpainted);
    std::optional<Rgb> pixel(int x, int y) const override;
    // Ends the drawing and hands over the image.
    QImage take_image();
};

}  // namespace quelvane
