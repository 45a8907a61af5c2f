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

#include "diagrams/canvas.h"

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

    QPainter& painter_;
    Target target_;
    Pen pen_;
    Brush brush_;
    Font font_;
    QFont qfont_;
    Point position_;
};

// A QFont whose line height is the font's cell height in pixels.
QFont qt_font(const Font& font);

struct ImageSurface {
    explicit ImageSurface(Size size);
    QImage image;
    QPainter painter;
};

// A white image of the given size to draw on, with pixel read-back.
class ImageCanvas : private ImageSurface, public PainterCanvas {
public:
    explicit ImageCanvas(Size size);
    std::optional<Rgb> pixel(int x, int y) const override;
    // Ends the drawing and hands over the image.
    QImage take_image();
};

}  // namespace quelvane
