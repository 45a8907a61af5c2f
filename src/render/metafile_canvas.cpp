/*
 * Drawing calls only store the wanted pen, brush, font and position. Each shape then passes
 * through the use_ helpers, which compare against the written_ copies and emit a write_ record
 * only on a change. A shape settles the selected objects first and then emits one geometry record,
 * so a run of shapes in one style costs a single set of object records.
 */
#include "render/metafile_canvas.h"

namespace quelvane {

void MetafileCanvas::use_pen(const Pen& pen) {
    // An empty optional never equals a pen, so the first call always writes and a repeated pen
    // writes nothing.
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

void MetafileCanvas::use_background(bool opaque, Rgb colour) {
    const std::pair<bool, Rgb> wanted{opaque, colour};
    if (written_background_ == wanted) return;
    write_background(opaque, colour);
    written_background_ = wanted;
}

void MetafileCanvas::use_shape_background(bool filled) {
    // Nothing written yet: the reader's default is not trusted either way.
    const bool styled = pen_.style != PenStyle::solid && pen_.style != PenStyle::clear;
    // Example: a dashed pen over an opaque background gets a transparent one in the same colour;
    // before any background record the colour is white.
    if (styled) {
        if (!written_background_ || written_background_->first)
            use_background(false, written_background_ ? written_background_->second : white);
    } else if (filled && brush_.style == BrushStyle::solid) {
        // Switches only when the background is missing or transparent; an opaque background in
        // another colour is kept.
        if (!written_background_ || !written_background_->first) use_background(true, brush_.colour);
    }
}

void MetafileCanvas::line_to(int x, int y) {
    use_shape_background(false);
    use_pen(pen_);
    use_raster_operation(pen_.mode);
    // A move record is written only when the last line did not leave the pen at position_, so a
    // chain of line_to calls after one move_to emits a single move.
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
    if (!written_background_ || !written_background_->first) use_background(true, brush_.colour);
    // Example: fill_rect(0, 0, 9, 9) writes corners (0, 0) and (10, 10).
    write_rectangle({x1, y1}, {x2 + 1, y2 + 1});
}

void MetafileCanvas::rectangle(int x1, int y1, int x2, int y2) {
    use_pen(pen_);
    use_brush(brush_);
    use_raster_operation(pen_.mode);
    use_shape_background(true);
    write_rectangle({x1, y1}, {x2, y2});
}

void MetafileCanvas::ellipse(int x1, int y1, int x2, int y2) {
    use_pen(pen_);
    use_brush(brush_);
    use_raster_operation(pen_.mode);
    use_shape_background(true);
    write_ellipse({x1, y1}, {x2, y2});
}

void MetafileCanvas::polygon(std::span<const Point> points) {
    if (points.size() < 2) return;
    use_pen(pen_);
    use_brush(brush_);
    use_raster_operation(pen_.mode);
    use_shape_background(true);
    write_polygon(points);
}

void MetafileCanvas::polyline(std::span<const Point> points) {
    if (points.empty()) return;
    // The position moves to the last point even for a single point, which draws nothing.
    position_ = points.back();
    if (points.size() < 2) return;
    use_shape_background(false);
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
    // Text always sets the background from the brush: opaque in its colour under a solid brush,
    // transparent otherwise.
    use_background(brush_.style == BrushStyle::solid, brush_.colour);
    write_text({x, y}, text);
}

}  // namespace quelvane
