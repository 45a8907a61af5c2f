/*
 * Records drawing calls so a picture can be replayed later on another canvas. Each record keeps
 * its points, optional text, and the pen, brush and font index current when it was made. Fonts are
 * kept once each in a table the records index, and the current position is tracked so a line
 * stores both its ends. replay walks the records in order, sets the target's pen, brush and font
 * only when they change, and skips a move when the target already stands at a line's start.
 */
#include "diagrams/recorded_picture.h"

#include <algorithm>

namespace quelvane {

RecordedPicture::RecordedPicture(Size size, const TextMetrics& metrics)
    : size_(size), metrics_(&metrics), fonts_{Font{}} {}

// The pointers stay valid only until records_ next changes.
std::vector<const Record*> RecordedPicture::records_of(RecordKind kind) const {
    std::vector<const Record*> found;
    for (const Record& record : records_)
        if (record.kind == kind) found.push_back(&record);
    return found;
}

void RecordedPicture::clear() {
    records_.clear();
    // Back to one default font at index 0, as after construction; size and metrics stay.
    fonts_.assign(1, Font{});
    font_ = 0;
    pen_ = Pen{};
    brush_ = Brush{};
    position_ = {};
}

void RecordedPicture::set_font(const Font& font) {
    // The same font as now changes nothing.
    if (font == fonts_[static_cast<std::size_t>(font_)]) return;
    // Diagrams switch between a handful of fonts: reuse an entry rather than grow the table.
    const auto known = std::find(fonts_.begin(), fonts_.end(), font);
    if (known != fonts_.end()) {
        font_ = static_cast<int>(known - fonts_.begin());
        return;
    }
    fonts_.push_back(font);
    font_ = static_cast<int>(fonts_.size()) - 1;
}

void RecordedPicture::add(RecordKind kind, std::vector<Point> points, std::string text) {
    records_.push_back(Record{kind, std::move(points), pen_, brush_, font_, std::move(text)});
}

void RecordedPicture::line_to(int x, int y) {
    // The current position is the line's start, so a line needs no separate move record.
    add(RecordKind::line, {position_, Point{x, y}});
    position_ = {x, y};
}

void RecordedPicture::fill_rect(int x1, int y1, int x2, int y2) {
    add(RecordKind::fill_rect, {{x1, y1}, {x2, y2}});
}

void RecordedPicture::rectangle(int x1, int y1, int x2, int y2) {
    add(RecordKind::rectangle, {{x1, y1}, {x2, y2}});
}

void RecordedPicture::ellipse(int x1, int y1, int x2, int y2) {
    add(RecordKind::ellipse, {{x1, y1}, {x2, y2}});
}

void RecordedPicture::polygon(std::span<const Point> points) {
    add(RecordKind::polygon, {points.begin(), points.end()});
}

void RecordedPicture::polyline(std::span<const Point> points) {
    // An empty polyline leaves the position unchanged.
    if (!points.empty()) position_ = points.back();
    add(RecordKind::polyline, {points.begin(), points.end()});
}

void RecordedPicture::text_out(int x, int y, std::string_view text) {
    add(RecordKind::text, {{x, y}}, std::string(text));
}

// Measured in the current font through the metrics given at construction.
Size RecordedPicture::text_extent(std::string_view text) const { return metrics_->extent(font(), text); }

void RecordedPicture::replay(Canvas& target) const {
    // The target's state is set from the first record on, then only on change.
    bool first = true;
    Pen pen;
    Brush brush;
    // No record has index -1, so the first record always sets the font.
    int font = -1;
    Point position{-1, -1};
    bool position_known = false;
    for (const Record& r : records_) {
        if (first || !(r.pen == pen)) target.set_pen(pen = r.pen);
        if (first || !(r.brush == brush)) target.set_brush(brush = r.brush);
        if (r.font != font) target.set_font(fonts_[static_cast<std::size_t>(font = r.font)]);
        first = false;
        const auto& p = r.points;
        switch (r.kind) {
        case RecordKind::line:
            // Joined lines such as (0,0)-(10,0) then (10,0)-(10,10) replay as one move_to and two
            // line_to calls.
            if (!position_known || !(position == p[0])) target.move_to(p[0].x, p[0].y);
            target.line_to(p[1].x, p[1].y);
            position = p[1];
            position_known = true;
            continue;
        // These kinds leave the tracked position alone, as they do in the recorder.
        case RecordKind::fill_rect: target.fill_rect(p[0].x, p[0].y, p[1].x, p[1].y); break;
        case RecordKind::rectangle: target.rectangle(p[0].x, p[0].y, p[1].x, p[1].y); break;
        case RecordKind::ellipse: target.ellipse(p[0].x, p[0].y, p[1].x, p[1].y); break;
        case RecordKind::polygon: target.polygon(p); break;
        case RecordKind::polyline:
            target.polyline(p);
            if (!p.empty()) {
                position = p.back();
                position_known = true;
            }
            continue;
        case RecordKind::text: target.text_out(p[0].x, p[0].y, r.text); break;
        }
    }
}

}  // namespace quelvane
