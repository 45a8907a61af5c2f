#pragma once
// What the two Windows metafile writers share: the canvas state, and writing each graphics object
// or mode only when a drawing call needs a different one.

#include <optional>
#include <string>

#include "diagrams/canvas.h"
#include "diagrams/text_metrics.h"

namespace quelvane {

class MetafileCanvas : public Canvas {
public:
    explicit MetafileCanvas(const TextMetrics& metrics = default_text_metrics()) : metrics_(&metrics) {}

    void set_pen(const Pen& pen) override { pen_ = pen; }
    void set_brush(const Brush& brush) override { brush_ = brush; }
    void set_font(const Font& font) override { font_ = font; }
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
    Size text_extent(std::string_view text) const override { return metrics_->extent(font_, text); }

protected:
    // Each writer turns these into its own records. The pen, brush and font calls create the new
    // object, select it and delete the one it replaces.
    virtual void write_pen(const Pen& pen) = 0;
    virtual void write_brush(const Brush& brush) = 0;
    virtual void write_font(const Font& font) = 0;
    virtual void write_raster_operation(PenMode mode) = 0;
    virtual void write_text_colour(Rgb colour) = 0;
    virtual void write_background(bool opaque, Rgb colour) = 0;
    virtual void write_move_to(Point p) = 0;
    virtual void write_line_to(Point p) = 0;
    virtual void write_rectangle(Point a, Point b) = 0;
    virtual void write_ellipse(Point a, Point b) = 0;
    virtual void write_polygon(std::span<const Point> points) = 0;
    virtual void write_polyline(std::span<const Point> points) = 0;
    virtual void write_text(Point at, std::string_view text) = 0;

    const TextMetrics& metrics() const { return *metrics_; }

private:
    void use_pen(const Pen& pen);
    void use_brush(const Brush& brush);
    void use_raster_operation(PenMode mode);
    void use_background(bool opaque, Rgb colour);
    // The background mode a shape needs: transparent under a styled pen, whose gaps must show
    // what lies under them; opaque under a solid brush. GDI never applies the background mode to
    // a solid brush, so the opaque mode changes nothing there, but some readers (libwmf) take a
    // transparent background as a half-transparent fill.
    void use_shape_background(bool filled);

    const TextMetrics* metrics_;
    Pen pen_;
    Brush brush_;
    Font font_;
    Point position_;
    // What the metafile holds selected now; empty before the first drawing call.
    std::optional<Pen> written_pen_;
    std::optional<Brush> written_brush_;
    std::optional<Font> written_font_;
    std::optional<PenMode> written_mode_;
    std::optional<Rgb> written_text_colour_;
    std::optional<std::pair<bool, Rgb>> written_background_;
    std::optional<Point> written_position_;
};

}  // namespace quelvane
