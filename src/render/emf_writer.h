#pragma once
// Enhanced metafiles (EMF) written from the published record layouts: a header with the bounds in
// pixels and the frame in hundredths of a millimetre (at 96 pixels per inch), then pens, brushes,
// fonts, raster operations, lines, rectangles, ellipses, polygons and Unicode text.

#include <filesystem>
#include <string>

#include "diagrams/recorded_picture.h"
#include "render/metafile_bytes.h"
#include "render/metafile_canvas.h"

namespace quelvane {

class EmfCanvas final : public MetafileCanvas {
public:
    // `size` in pixels; `description` names the application in the header.
    EmfCanvas(Size size, std::string_view description);
    // The finished file: the end record written, the header's counts filled in.
    std::string finish();

private:
    void write_pen(const Pen& pen) override;
    void write_brush(const Brush& brush) override;
    void write_font(const Font& font) override;
    void write_raster_operation(PenMode mode) override;
    void write_text_colour(Rgb colour) override;
    void write_background(bool opaque, Rgb colour) override;
    void write_move_to(Point p) override;
    void write_line_to(Point p) override;
    void write_rectangle(Point a, Point b) override;
    void write_ellipse(Point a, Point b) override;
    void write_polygon(std::span<const Point> points) override;
    void write_polyline(std::span<const Point> points) override;
    void write_text(Point at, std::string_view text) override;

    void begin_record(std::uint32_t type, std::uint32_t size);
    void one_value_record(std::uint32_t type, std::uint32_t value);
    void box_record(std::uint32_t type, Point a, Point b);
    void points_record(std::uint32_t type, std::span<const Point> points);
    // Objects alternate between two table slots per kind so that the new one is selected before
    // the old one is deleted.
    std::uint32_t next_slot(int kind);
    void select_and_release(int kind, std::uint32_t slot);

    ByteBuffer out_;
    std::uint32_t records_ = 0;
    std::uint32_t current_slot_[3] = {0, 0, 0};
};

std::string emf_bytes(const RecordedPicture& picture);
bool write_emf(const RecordedPicture& picture, const std::filesystem::path& path);

}  // namespace quelvane
