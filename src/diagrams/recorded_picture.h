#pragma once
// The picture a diagram draws: a display list of canvas calls that is itself a Canvas and replays
// into any other. Every diagram pass records one; the screen, the metafiles, the bitmaps, the
// printer, SVG and PDF all replay it, and tests read its records.

#include <vector>

#include "diagrams/canvas.h"
#include "diagrams/text_metrics.h"

namespace quelvane {

enum class RecordKind : std::uint8_t { line, fill_rect, rectangle, ellipse, polygon, polyline, text };

// One drawing call with the pen, brush and font it was drawn with.
struct Record {
    RecordKind kind = RecordKind::line;
    // line: from, to; fill_rect, rectangle, ellipse: the two corners; polygon, polyline: the
    // vertices; text: the top-left corner.
    std::vector<Point> points;
    Pen pen;
    Brush brush;
    int font = 0;      // index into RecordedPicture::fonts()
    std::string text;  // text records only
};

class RecordedPicture final : public Canvas {
public:
    explicit RecordedPicture(Size size = {}, const TextMetrics& metrics = default_text_metrics());

    // The drawing size the picture was made for (the outputs' default size).
    Size size() const { return size_; }
    void set_size(Size size) { size_ = size; }

    const std::vector<Record>& records() const { return records_; }
    const std::vector<Font>& fonts() const { return fonts_; }
    const Font& font_of(const Record& record) const { return fonts_[static_cast<std::size_t>(record.font)]; }
    // The records of one kind, in drawing order.
    std::vector<const Record*> records_of(RecordKind kind) const;
    void clear();

    // Draws every record on the target in order, setting pen, brush and font only when they change.
    void replay(Canvas& target) const;

    void set_pen(const Pen& pen) override { pen_ = pen; }
    void set_brush(const Brush& brush) override { brush_ = brush; }
    void set_font(const Font& font) override;
    const Pen& pen() const override { return pen_; }
    const Brush& brush() const override { return brush_; }
    const Font& font() const override { return fonts_[static_cast<std::size_t>(font_)]; }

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
    void add(RecordKind kind, std::vector<Point> points, std::string text = {});

    Size size_;
    const TextMetrics* metrics_;
    std::vector<Record> records_;
    std::vector<Font> fonts_;
    Pen pen_;
    Brush brush_;
    int font_ = 0;
    Point position_;
};

}  // namespace quelvane
