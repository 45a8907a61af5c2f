#pragma once
// SVG written straight from the recorded picture: one element per drawing call, consecutive calls
// of one style gathered in a group, the symbols a diagram repeats defined once and placed with
// <use>, integer coordinates as the picture holds them. Lines of an odd pen width lie on the pixel
// rows and columns the screen fills, half a pixel off the integer grid, so that a reader draws them
// as sharp as the screen does; masked shapes multiply with what lies under them, as the screen's
// AND does with the diagrams' colours.

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "diagrams/recorded_picture.h"

namespace quelvane {

// How a font sets its text: the size the reader is asked for, the baseline below the top of the
// text box, the box's height and a text's width. The raster outputs measure with the real font;
// the SVG takes the same figures so that its texts and their boxes fall where the screen's do.
class SvgTextLayout {
public:
    struct FontBox {
        double size = 12;  // the em, in pixels
        int ascent = 10;   // baseline below the top of the text box
        int height = 12;   // height of the box painted behind a text
    };
    virtual ~SvgTextLayout() = default;
    virtual FontBox font_box(const Font& font) const = 0;
    virtual int advance(const Font& font, std::string_view text) const = 0;
};

// Without a font engine: the usual sans-serif proportions, widths from the picture's measure.
class ProportionalSvgTextLayout final : public SvgTextLayout {
public:
    explicit ProportionalSvgTextLayout(const TextMetrics& metrics = default_text_metrics()) : metrics_(&metrics) {}
    FontBox font_box(const Font& font) const override;
    int advance(const Font& font, std::string_view text) const override;

private:
    const TextMetrics* metrics_;
};

class SvgCanvas final : public Canvas {
public:
    SvgCanvas(Size size, const SvgTextLayout& layout, const TextMetrics& metrics = default_text_metrics());
    // The finished document.
    std::string finish();

    void set_pen(const Pen& pen) override;
    void set_brush(const Brush& brush) override;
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
    Size text_extent(std::string_view text) const override { return metrics_->extent(font_, text); }

private:
    // The group attributes a shape is drawn with; false when nothing of it would show.
    bool enter_shape_group(bool filled);
    void enter_group(const std::string& attributes);
    void close_path();
    void shape_box(int x1, int y1, int x2, int y2, int& left, int& top, int& width, int& height) const;
    void rect_element(int x1, int y1, int x2, int y2);
    const SvgTextLayout::FontBox& current_font_box();

    Size size_;
    const SvgTextLayout* layout_;
    const TextMetrics* metrics_;
    Pen pen_;
    Brush brush_;
    Font font_;
    Point position_;

    std::string body_;
    std::string defs_;
    std::string group_;      // attributes of the open group; empty when none is open
    bool path_open_ = false;  // a <path> of solid lines is being extended
    // The attributes of the current pen and brush, outlined only and filled; rebuilt on change.
    std::string shape_attributes_[2];
    bool shape_visible_[2] = {false, false};
    bool shape_attributes_valid_ = false;
    std::string text_attributes_;
    bool text_attributes_valid_ = false;
    std::vector<std::pair<Font, SvgTextLayout::FontBox>> font_boxes_;
    // Polygons by their vertices relative to their corner: the id of their definition.
    std::unordered_map<std::string, int> symbols_;
};

// The picture as an SVG document of its size.
std::string svg_document(const RecordedPicture& picture, const SvgTextLayout& layout);

}  // namespace quelvane
