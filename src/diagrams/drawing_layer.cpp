/*
 * Converts between diagram units (thousandths of the drawing width) and pixels, opens each drawing
 * pass on a canvas, and gathers pass messages without duplicates. It also steps the zoom within
 * fixed bounds, colours groups by colour mode, and reads integer settings strictly, throwing
 * InvalidIntegerSetting. begin_pass comes first in a pass: it sets the pen, font and brush and
 * returns the DrawingPass whose px and py turn layout units into pixels.
 */
#include "diagrams/drawing_layer.h"

#include <algorithm>
#include <charconv>

#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"

namespace quelvane {

namespace {

// The catalogue message whose %1 takes the refused text.
constexpr int not_an_integer_setting = 1460;  // "'%1' n'est pas une valeur entière correcte"
// Zoom in is refused once either side would pass 2500 pixels. Zoom out is refused at widths of 150
// or less.
constexpr int largest_zoomed_size = 2500;
constexpr int smallest_zoom_out_width = 150;

}  // namespace

// For example, 250 units on a 640-pixel width give 250 × 640 / 1000 = 160 pixels. The integer
// division truncates toward zero.
int to_pixels(int units, int width) {
    // 32-bit integers as the layouts were written for; 64-bit in between so that large sizes do
    // not wrap before the division.
    return static_cast<int>(static_cast<long long>(units) * width / 1000);
}

int to_units(int pixels, int width) {
    if (width == 0) return 0;
    return static_cast<int>(static_cast<long long>(pixels) * 1000 / width);
}

DrawingSizes DrawingSizes::for_screen(int screen_height) {
    // For example, a 1080-pixel screen gives 1080 × 27 / 30 = 972 for all eight values.
    const int s = screen_height * 27 / 30;
    return {s, s, s, s, s, s, s, s};
}

std::optional<DrawingPass> begin_pass(Canvas& canvas, OutputMode mode, int width, int height,
                                      const PassStart& start) {
    if (mode == OutputMode::nothing) return std::nullopt;
    // The 150-unit offset applies only when printing and when the layout asked for it. The pass
    // keeps a reference to the canvas, which must outlive it.
    DrawingPass pass{canvas, mode, width, height, mode == OutputMode::print && start.print_offset ? 150 : 0};
    if (start.paint_white) {
        canvas.set_brush({white, BrushStyle::solid});
        canvas.fill_rect(0, 0, width, height);
    }
    canvas.set_pen({black, 1, PenStyle::solid, PenMode::mask});
    // The font's height comes from the canvas's current font. Only the face and style come from
    // the start, and the angle and colour are reset.
    Font font = canvas.font();
    font.face = start.font.face;
    font.bold = start.font.bold;
    font.italic = start.font.italic;
    font.escapement = 0;
    font.colour = black;
    canvas.set_font(font);
    if (mode == OutputMode::screen) {
        canvas.set_brush({white, BrushStyle::solid});
        // The frame is 1000 units wide and the height taken to units and back. For example, 640 ×
        // 480 gives px(1000) = 640 and px(750) = 480; the white brush fills it under the mask pen.
        canvas.rectangle(0, 0, pass.px(1000), pass.px(to_units(height, width)));
    }
    return pass;
}

void PassReport::add(std::string message) {
    // A linear search keeps the messages in first-seen order, and an equal later message is
    // dropped.
    if (std::find(messages.begin(), messages.end(), message) == messages.end()) messages.push_back(std::move(message));
}

std::string PassReport::text() const {
    std::string all;
    for (const std::string& message : messages) all += (all.empty() ? "" : "\n") + message;
    return all;
}

bool zoom_in(int& width, int& height) {
    // Each step multiplies by 1.2, truncated, e.g. 972 becomes 1166. If either side would pass
    // 2500, neither changes.
    const int w = width * 12 / 10, h = height * 12 / 10;
    if (w > largest_zoomed_size || h > largest_zoomed_size) return false;
    width = w;
    height = h;
    return true;
}

bool zoom_out(int& width, int& height) {
    if (width <= smallest_zoom_out_width) return false;
    // Integer division does not exactly undo zoom_in: 1166 becomes 971, not 972.
    width = width * 10 / 12;
    height = height * 10 / 12;
    return true;
}

void shrink_to_window(int& width, int& height, int window_height) {
    // The loop stops when the height fits within window_height − 40 or when zoom_out refuses.
    // Every accepted step strictly shrinks a width above 150, so it always ends.
    while (window_height - 40 < height)
        if (!zoom_out(width, height)) return;
}

// For example, a 30-pixel drag on a 600-pixel width is 50 units, giving a scroll of −33.
int drag_scroll_step(int pixels, int width) { return -(to_units(pixels, width) * 2 / 3); }

bool legend_drop_accepted(Point p) { return p.x > 0 && p.x < 1000 && p.y > 0 && p.y < 1000; }

Rgb grey(Rgb c) {
    // The components are summed as int before the division, e.g. (255, 0, 0) gives 85.
    const auto g = static_cast<std::uint8_t>((c.r + c.g + c.b) / 3);
    return {g, g, g};
}

Rgb mode_colour(Rgb colour, ColourMode mode) {
    switch (mode) {
    case ColourMode::noir_et_blanc: return colour == white ? white : black;
    case ColourMode::gris: return grey(colour);
    case ColourMode::couleur:
    case ColourMode::transparent: break;
    }
    return colour;
}

GroupColour group_colours(ColourMode mode, const GroupColourTable& colours, int group) {
    // Black and white ignores the table and gives a white fill and black border to every group.
    // Grey greys only the fill and makes the border black.
    if (mode == ColourMode::noir_et_blanc) return {white, black};
    GroupColour pair{group_fill(colours, group), group_border(colours, group)};
    if (mode == ColourMode::gris) pair = {grey(pair.fill), black};
    return pair;
}

InvalidIntegerSetting::InvalidIntegerSetting(std::string_view text) : std::runtime_error(std::string(text)) {}

std::string InvalidIntegerSetting::message(const MessageCatalogue& messages) const {
    return with_values(messages.message(not_an_integer_setting), {what()});
}

int strict_integer(std::string_view text) {
    // Surrounding spaces are trimmed and one leading '+' is dropped. Empty text, trailing
    // characters or a value out of int range throw, carrying the untrimmed text.
    const std::string_view t = trim(text);
    std::string_view digits = t;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size())
        throw InvalidIntegerSetting(text);
    return value;
}

}  // namespace quelvane
