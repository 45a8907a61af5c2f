/*
 * Turns a replayed picture's drawing calls into an SVG document. Pen, brush and font setters only
 * mark cached attribute strings stale. Drawing calls rebuild those strings when needed and write
 * their elements into body_, inside a <g> that carries the shared attributes, so that shapes drawn
 * with the same style share one group. Consecutive solid line segments share one open <path>, and
 * polygons of five corners or more go to <defs> once and are placed with <use>. finish closes the
 * open path and group, wraps the defs and body in the root element and empties both buffers.
 */
#include "render/svg_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "render/xml_text.h"

namespace quelvane {

namespace {

// Twelve characters hold any 32-bit int with its sign: -2147483648 is eleven.
void append_int(std::string& out, int value) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// At most two decimals, without trailing zeros: half pixels, font sizes, angles.
void append_decimal(std::string& out, double value) {
    // Always two decimals first, then zeros and a bare point are stripped: 2.50 becomes "2.5",
    // 12.00 becomes "12", and -0.001 becomes "-0.00", then "-0", which the next lines turn into
    // "0".
    char digits[32];
    char* end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2).ptr;
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    if (end - digits == 2 && digits[0] == '-' && digits[1] == '0') digits[0] = '0', end = digits + 1;
    out.append(digits, end);
}

// The separator is a space in path data and transforms and a comma inside points lists.
void append_point(std::string& out, Point p, char separator) {
    append_int(out, p.x);
    out += separator;
    append_int(out, p.y);
}

// Lowercase #rrggbb, high nibble first: red 255, green 8, blue 0 gives "#ff0800".
void append_colour(std::string& out, Rgb c) {
    constexpr char hex[] = "0123456789abcdef";
    out += '#';
    for (const std::uint8_t v : {c.r, c.g, c.b}) {
        out += hex[v >> 4];
        out += hex[v & 15];
    }
}

// The dashes of each pen style, in pen widths, as the screen draws them.
std::string_view dash_pattern(PenStyle style) {
    // An empty view means a pattern-less style; append_dashes and enter_shape_group both read
    // emptiness that way. Each entry must be a single digit.
    switch (style) {
    case PenStyle::dash: return "4 2";
    case PenStyle::dot: return "1 2";
    case PenStyle::dash_dot: return "4 2 1 2";
    case PenStyle::dash_dot_dot: return "4 2 1 2 1 2";
    case PenStyle::solid:
    case PenStyle::clear: break;
    }
    return {};
}

// Scales each pattern entry by the pen width: dash_dot at width 3 gives "12 6 3 6".
void append_dashes(std::string& out, PenStyle style, int width) {
    const std::string_view pattern = dash_pattern(style);
    if (pattern.empty()) return;
    out += " stroke-dasharray=\"";
    bool first = true;
    for (const char c : pattern) {
        if (c == ' ') continue;
        if (!first) out += ' ';
        first = false;
        append_int(out, (c - '0') * width);
    }
    out += '"';
}

}  // namespace

// A height of 23 gives an em of 20, so font size 20 and ascent round(18.1) = 18, with the box
// height kept at 23. A height of zero or less counts as 1.
SvgTextLayout::FontBox ProportionalSvgTextLayout::font_box(const Font& font) const {
    // Sans-serif faces are about 1.15 em from the top of the ascenders to the bottom of the
    // descenders, the baseline 0.905 em below the top.
    const int height = std::max(1, font.height);
    const double em = height / 1.15;
    return {std::round(em * 100) / 100, static_cast<int>(std::lround(em * 0.905)), height};
}

int ProportionalSvgTextLayout::advance(const Font& font, std::string_view text) const {
    return metrics_->extent(font, text).width;
}

// Only the addresses are kept: the layout and metrics must outlive the canvas.
SvgCanvas::SvgCanvas(Size size, const SvgTextLayout& layout, const TextMetrics& metrics)
    : size_(size), layout_(&layout), metrics_(&metrics) {}

// A real change alone makes the attributes stale. Setting the same pen again keeps the current
// group open and the current path growing.
void SvgCanvas::set_pen(const Pen& pen) {
    if (pen == pen_) return;
    pen_ = pen;
    shape_attributes_valid_ = false;
}

void SvgCanvas::set_brush(const Brush& brush) {
    if (brush == brush_) return;
    brush_ = brush;
    shape_attributes_valid_ = false;
}

void SvgCanvas::set_font(const Font& font) {
    if (font == font_) return;
    font_ = font;
    text_attributes_valid_ = false;
}

void SvgCanvas::close_path() {
    if (!path_open_) return;
    body_ += "\"/>\n";
    path_open_ = false;
}

// The same attribute string stays in the current group. Otherwise the open path and the group are
// closed first, since an element cannot span groups. An empty group_ means no group is open.
void SvgCanvas::enter_group(const std::string& attributes) {
    if (group_ == attributes) return;
    close_path();
    if (!group_.empty()) body_ += "</g>\n";
    body_ += "<g ";
    body_ += attributes;
    body_ += ">\n";
    group_ = attributes;
}

// Builds both variants when stale: slot 0 is stroke only, for lines, and slot 1 is fill and
// stroke. Returns false when the variant would draw nothing, and callers then emit no element.
bool SvgCanvas::enter_shape_group(bool filled) {
    if (!shape_attributes_valid_) {
        for (const bool fill : {false, true}) {
            Pen pen = pen_;
            Brush brush = fill ? brush_ : Brush{white, BrushStyle::clear};
            // A masked shape drops its white parts: AND with white leaves the page as it was.
            if (pen.mode == PenMode::mask) {
                if (pen.colour == white) pen.style = PenStyle::clear;
                if (brush.colour == white) brush.style = BrushStyle::clear;
            }
            std::string& attributes = shape_attributes_[fill ? 1 : 0];
            attributes.clear();
            // Multiplying is what AND does on the colours diagrams mask with (black, white and
            // full primaries): the texts and lines under a masked fill stay in sight.
            const std::string_view blend =
                pen.mode == PenMode::mask ? " style=\"mix-blend-mode:multiply\"" : std::string_view();
            // A fill attribute comes from a solid brush alone; otherwise the root's fill="none"
            // applies.
            if (brush.style == BrushStyle::solid) {
                attributes += "fill=\"";
                append_colour(attributes, brush.colour);
                attributes += '"';
            }
            if (pen.style != PenStyle::clear) {
                // A pen width of 0 draws as 1.
                const int width = std::max(1, pen.width);
                if (!attributes.empty()) attributes += ' ';
                attributes += "stroke=\"";
                append_colour(attributes, pen.colour);
                attributes += '"';
                if (width > 1) {
                    attributes += " stroke-width=\"";
                    append_int(attributes, width);
                    attributes += "\" stroke-linecap=\"square\"";
                }
                append_dashes(attributes, pen.style, width);
                // Dots one pixel long would come out grey, half on one pixel and half on the
                // next: dashes are drawn on whole pixels, as the screen draws them.
                if (!dash_pattern(pen.style).empty()) attributes += " shape-rendering=\"crispEdges\"";
                // Odd widths are shifted half a pixel so that the stroke covers whole pixels: a
                // width-1 line at y = 3 then covers 3 to 4 instead of 2.5 to 3.5.
                if (width % 2 == 1) attributes += " transform=\"translate(.5 .5)\"";
            }
            // Visibility is judged before the blend style is appended, so a blend alone does not
            // make a shape visible.
            shape_visible_[fill ? 1 : 0] = !attributes.empty();
            attributes += blend;
        }
        shape_attributes_valid_ = true;
    }
    if (!shape_visible_[filled ? 1 : 0]) return false;
    enter_group(shape_attributes_[filled ? 1 : 0]);
    return true;
}

// The box from (10, 10) to (20, 15) gives left 10, width 10, top 10, height 5; equal corners give
// a length of 0.
void SvgCanvas::shape_box(int x1, int y1, int x2, int y2, int& left, int& top, int& width, int& height) const {
    // The box of the screen's shapes: right and bottom edges excluded, put in order.
    const auto span = [](int a, int b, int& start, int& length) {
        int last = b - 1;
        if (last < a - 1) std::swap(a, last);
        start = a;
        length = last - a + 1;
    };
    span(x1, x2, left, width);
    span(y1, y2, top, height);
}

// The position moves even when nothing is drawn, so the next line starts from this end.
void SvgCanvas::line_to(int x, int y) {
    const Point from = position_;
    position_ = {x, y};
    if (!enter_shape_group(false)) return;
    // Solid lines of one style share a path; a dashed one keeps its own, its dashes starting
    // at its first end as on the screen.
    if (!path_open_) body_ += "<path d=\"";
    body_ += 'M';
    append_point(body_, from, ' ');
    body_ += 'L';
    append_point(body_, position_, ' ');
    path_open_ = true;
    // A dashed segment closes its path at once, so each one restarts its pattern.
    if (pen_.style != PenStyle::solid) close_path();
}

void SvgCanvas::rect_element(int x1, int y1, int x2, int y2) {
    int left, top, width, height;
    shape_box(x1, y1, x2, y2, left, top, width, height);
    body_ += "<rect x=\"";
    append_int(body_, left);
    body_ += "\" y=\"";
    append_int(body_, top);
    body_ += "\" width=\"";
    append_int(body_, width);
    body_ += "\" height=\"";
    append_int(body_, height);
    body_ += "\"/>\n";
}

// Fills with the brush alone, in a fill-only group, whatever the pen is; a clear brush draws
// nothing.
void SvgCanvas::fill_rect(int x1, int y1, int x2, int y2) {
    if (brush_.style == BrushStyle::clear) return;
    std::string attributes = "fill=\"";
    append_colour(attributes, brush_.colour);
    attributes += '"';
    enter_group(attributes);
    close_path();
    rect_element(x1, y1, x2, y2);
}

void SvgCanvas::rectangle(int x1, int y1, int x2, int y2) {
    if (!enter_shape_group(true)) return;
    close_path();
    rect_element(x1, y1, x2, y2);
}

// The centre lies in the box's middle, in half pixels: a box at (10, 10) of size 7 × 7 gives cx =
// cy = 13.5 and r = 3.5.
void SvgCanvas::ellipse(int x1, int y1, int x2, int y2) {
    if (!enter_shape_group(true)) return;
    close_path();
    int left, top, width, height;
    shape_box(x1, y1, x2, y2, left, top, width, height);
    const bool circle = width == height;
    body_ += circle ? "<circle cx=\"" : "<ellipse cx=\"";
    append_decimal(body_, left + width / 2.0);
    body_ += "\" cy=\"";
    append_decimal(body_, top + height / 2.0);
    if (circle) {
        body_ += "\" r=\"";
        append_decimal(body_, width / 2.0);
    } else {
        body_ += "\" rx=\"";
        append_decimal(body_, width / 2.0);
        body_ += "\" ry=\"";
        append_decimal(body_, height / 2.0);
    }
    body_ += "\"/>\n";
}

// Fewer than two points draw nothing.
void SvgCanvas::polygon(std::span<const Point> points) {
    if (points.size() < 2 || !enter_shape_group(true)) return;
    close_path();
    // Symbols of five corners and more are defined once and placed where they come again: a
    // placement is shorter than their outline.
    constexpr std::size_t shortest_symbol = 5;
    if (points.size() < shortest_symbol) {
        body_ += "<polygon points=\"";
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i) body_ += ' ';
            append_point(body_, points[i], ',');
        }
        body_ += "\"/>\n";
        return;
    }
    // The outline is made relative to its bounding box's top-left corner, so the same shape drawn
    // elsewhere yields the same key.
    int left = points[0].x, top = points[0].y;
    for (const Point p : points) left = std::min(left, p.x), top = std::min(top, p.y);
    std::string outline;
    outline.reserve(points.size() * 8);
    for (std::size_t i = 0; i < points.size(); ++i) {
        outline += i ? 'L' : 'M';
        append_point(outline, {points[i].x - left, points[i].y - top}, ' ');
    }
    // A new outline takes the next id in insertion order (s0, s1 and so on); a known one keeps its
    // id and added is false.
    const auto [symbol, added] = symbols_.try_emplace(std::move(outline), static_cast<int>(symbols_.size()));
    if (added) {
        defs_ += "<path id=\"s";
        append_int(defs_, symbol->second);
        defs_ += "\" d=\"";
        defs_ += symbol->first;
        defs_ += "Z\"/>\n";
    }
    body_ += "<use xlink:href=\"#s";
    append_int(body_, symbol->second);
    body_ += "\" x=\"";
    append_int(body_, left);
    body_ += "\" y=\"";
    append_int(body_, top);
    body_ += "\"/>\n";
}

// Even a single point moves the current position to the last point, as line_to does.
void SvgCanvas::polyline(std::span<const Point> points) {
    if (points.empty()) return;
    position_ = points.back();
    if (points.size() < 2 || !enter_shape_group(false)) return;
    close_path();
    body_ += "<polyline points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i) body_ += ' ';
        append_point(body_, points[i], ',');
    }
    body_ += "\"/>\n";
}

// A linear search over the faces seen so far; each face is laid out only once. The reference can
// be moved by a later emplace_back, so text_out copies the box.
const SvgTextLayout::FontBox& SvgCanvas::current_font_box() {
    for (const auto& [font, box] : font_boxes_)
        if (same_face(font, font_)) return box;
    font_boxes_.emplace_back(font_, layout_->font_box(font_));
    return font_boxes_.back().second;
}

// Empty text draws nothing, not even its background.
void SvgCanvas::text_out(int x, int y, std::string_view text) {
    if (text.empty()) return;
    const SvgTextLayout::FontBox box = current_font_box();
    if (!text_attributes_valid_) {
        text_attributes_ = "font-family=\"";
        append_xml_text(text_attributes_, font_.face);
        text_attributes_ += "\" font-size=\"";
        append_decimal(text_attributes_, box.size);
        text_attributes_ += '"';
        if (font_.bold) text_attributes_ += " font-weight=\"bold\"";
        if (font_.italic) text_attributes_ += " font-style=\"italic\"";
        text_attributes_ += " fill=\"";
        append_colour(text_attributes_, font_.colour);
        text_attributes_ += '"';
        text_attributes_valid_ = true;
    }
    enter_group(text_attributes_);
    close_path();
    // Turned round the top-left corner of the text box, counter-clockwise.
    std::string turn;
    // An escapement of 900 gives rotate(-90 x y) about the text box's top-left corner.
    if (font_.escapement != 0) {
        turn = " transform=\"rotate(";
        append_decimal(turn, -font_.escapement / 10.0);
        turn += ' ';
        append_point(turn, {x, y}, ' ');
        turn += ")\"";
    }
    // A solid brush paints the text box behind the text, as wide as the advance and as tall as the
    // font box, turned the same way.
    if (brush_.style == BrushStyle::solid) {
        body_ += "<rect x=\"";
        append_int(body_, x);
        body_ += "\" y=\"";
        append_int(body_, y);
        body_ += "\" width=\"";
        append_int(body_, layout_->advance(font_, text));
        body_ += "\" height=\"";
        append_int(body_, box.height);
        body_ += "\" fill=\"";
        append_colour(body_, brush_.colour);
        body_ += '"';
        body_ += turn;
        body_ += "/>\n";
    }
    body_ += "<text x=\"";
    append_int(body_, x);
    body_ += "\" y=\"";
    // y is the top of the text box; the baseline lies one ascent below it.
    append_int(body_, y + box.ascent);
    body_ += '"';
    body_ += turn;
    body_ += '>';
    append_xml_text(body_, text);
    body_ += "</text>\n";
}

// The closing tag must come before the body is wrapped. The buffers are emptied, so a second call
// returns an empty drawing.
std::string SvgCanvas::finish() {
    close_path();
    if (!group_.empty()) body_ += "</g>\n";
    group_.clear();
    std::string document;
    document.reserve(body_.size() + defs_.size() + 512);
    document += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                "version=\"1.1\" width=\"";
    append_int(document, size_.width);
    document += "\" height=\"";
    append_int(document, size_.height);
    document += "\" viewBox=\"0 0 ";
    append_point(document, {size_.width, size_.height}, ' ');
    // Polygons are filled even-odd, as on the screen; a text keeps its spaces.
    document += "\" fill=\"none\" fill-rule=\"evenodd\" stroke-miterlimit=\"2\" xml:space=\"preserve\">\n"
                "<title>Quelvane</title>\n";
    // <defs> appears only when some polygon became a symbol.
    if (!defs_.empty()) {
        document += "<defs>\n";
        document += defs_;
        document += "</defs>\n";
    }
    document += body_;
    document += "</svg>\n";
    body_.clear();
    defs_.clear();
    return document;
}

// A picture with no width or height still gives a 1 × 1 document.
std::string svg_document(const RecordedPicture& picture, const SvgTextLayout& layout) {
    const Size size{std::max(1, picture.size().width), std::max(1, picture.size().height)};
    SvgCanvas canvas(size, layout);
    picture.replay(canvas);
    return canvas.finish();
}

}  // namespace quelvane
