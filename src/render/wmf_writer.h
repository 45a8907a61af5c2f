#pragma once
// Placeable Windows metafiles (WMF) written from the published record layouts: the placeable
// header (bounding box in pixels at 96 per inch, checksum), the metafile header, then 16-bit
// records for pens, brushes, fonts, raster operations, lines, rectangles, ellipses, polygons and
// Windows-1252 text.

#include <filesystem>
#include <string>
#include <vector>

#include "diagrams/recorded_picture.h"
#include "render/metafile_bytes.h"
#include "render/metafile_canvas.h"

namespace quelvane {

class WmfCanvas final : public MetafileCanvas {
public:
    explicit WmfCanvas(Size size);
    // The finished file: placeable header, metafile header, records, end record.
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

    void begin_record(std::uint16_t function, std::uint32_t words);
    void short_record(std::uint16_t function, std::initializer_list<int> values);
    void colour_record(std::uint16_t function, Rgb colour);
    void points_record(std::uint16_t function, std::span<const Point> points);
    // A created object takes the lowest free entry of the object table.
    int take_object_slot();
    void select_and_release(int kind, int slot);

    Size size_;
    ByteBuffer records_;
    std::uint32_t largest_record_ = 0;
    std::vector<bool> slots_in_use_;
    int current_slot_[3] = {-1, -1, -1};
};

std::string wmf_bytes(const RecordedPicture& picture);
bool write_wmf(const RecordedPicture& picture, const std::filesystem::path& path);

}  // namespace quelvane
