#include "render/metafile_canvas.h"

namespace quelvane {

void MetafileCanvas::use_pen(const Pen& pen) {
    if (written_pen_ == pen) return;
    write_pen(pen);
    written_pen_ = pen;
}

void MetafileCanvas::use_brush(const Brush& brush) {
    if (written_brush_ == brush) return;
    write_brush(brush);
    written_brush_ = brush;
}

void MetafileCanvas::use_raster_operation(PenMode mode) {
    if (written_mode_ == mode) return;
    write_raster_operation(mode);
    written_mode_ = mode;
}

void MetafileCanvas::line_to(int x, int y) {
    use_pen(pen_);
    use_raster_operation(pen_.mode);
    if (written_position_ != position_) write_move_to(position_);
    position_ = {x, y};
    write_line_to(position_);
    written_position_ = position_;
}

void MetafileCanvas::fill_rect(int x1, int y1, int x2, int y2) {
    if (brush_.style == BrushStyle::clear) return;
    // No pen, copy mode: without a pen the shape loses its right and bottom edge, hence + 1.
    use_pen({pen_.colour, 0, PenStyle::clear, PenMode::copy});
    use_brush(brush_);
    use_raster_operation(PenMode::copy);
    write_rectangle({x1, y1}, {x2 + 1, y2 + 1});
}

void MetafileCanvas::rectangle(int x1, int y1, int x2, int y2) {
    use_pen(pen_);
    use_brush(brush_);
    use_raster_operation(pen_.mode);
    write_rectangle({x1, y1}, {x2, y2});
}

void MetafileCanvas::ellipse(int x1, int y1, int x2, int y2) {
    use_pen(pen_);
    use_brush(brush_);
    use_raster_operation(pen_.mode);
    write_ellipse({x1, y1}, {x2, y2});
}

void MetafileCanvas::polygon(std::span<const Point> points) {
    if (points.size() < 2) return;
    use_pen(pen_);
    use_brush(brush_);
    use_raster_operation(pen_.mode);
    write_polygon(points);
}

void MetafileCanvas::polyline(std::span<const Point> points) {
    if (points.empty()) return;
    position_ = points.back();
    if (points.size() < 2) return;
    use_pen(pen_);
    use_raster_operation(pen_.mode);
    write_polyline(points);
}

void MetafileCanvas::text_out(int x, int y, std::string_view text) {
    if (text.empty()) return;
    if (written_font_ != font_) {
        write_font(font_);
        written_font_ = font_;
    }
    if (written_text_colour_ != font_.colour) {
        write_text_colour(font_.colour);
        written_text_colour_ = font_.colour;
    }
    const std::pair<bool, Rgb> background{brush_.style == BrushStyle::solid, brush_.colour};
    if (written_background_ != background) {
        write_background(background.first, background.second);
        written_background_ = background;
    }
    write_text({x, y}, text);
}

}  // namespace quelvane
