/*
 * Draws the water-type classification example on the Piper diagram. In the global view with both
 * triangle options at their first item it writes the catalogue's type names in navy with pointer
 * lines. In every view it draws red boundary polylines, chosen by the view and, in the ternary
 * view, by mirroring. All positions are in diagram units turned into pixels through the pass, and
 * the result tells the caller that the options left the names out.
 */
#include "diagrams/drawing_layer_text.h"
#include "diagrams/piper_pass.h"

namespace quelvane::piper_pass {

namespace {

// Both colours go through mode_colour with the colour mode before use.
constexpr Rgb example_navy{0, 0, 128};
constexpr Rgb example_red{255, 0, 0};

// A block of water-type names: its first line's position and its catalogue messages, one per
// line, the lines `a` units apart (a = the label size). `extra_lines` shifts the block down by
// that many lines.
struct NameBlock {
    // Example: {580, 810, 1, 929, 929} puts its single line at y = 810 + a, one label size lower.
    int x, y, extra_lines, first_message, last_message;
};
constexpr NameBlock name_blocks[] = {
    {572, 117, 0, 898, 899}, {455, 294, 0, 900, 903}, {360, 450, 0, 904, 906}, {544, 431, 0, 907, 911},
    {452, 610, 0, 912, 914}, {135, 432, 0, 915, 916}, {752, 432, 0, 917, 918}, {214, 638, 0, 919, 919},
    {117, 816, 0, 920, 920}, {330, 803, 0, 921, 922}, {225, 742, 0, 923, 925}, {453, 932, 0, 926, 927},
    {703, 641, 0, 928, 928}, {580, 810, 1, 929, 929}, {708, 742, 0, 930, 930}, {698, 742, 1, 931, 931},
    {693, 742, 2, 932, 932}, {800, 816, 0, 933, 933}};

struct Segment {
    int x1, y1, x2, y2;
};
// Drawn with the navy pen set for the names.
constexpr Segment pointer_lines[] = {{501, 152, 563, 138}, {243, 452, 309, 485}, {691, 487, 745, 459}, {500, 819, 500, 927}};

// The water-type boundaries, as polylines in diagram units.
using Polyline = std::vector<Point>;
// Both sets meet at (409, 587), where their polylines join.
const std::vector<Polyline> cation_boundaries = {{{230, 587}, {409, 587}, {587, 901}}, {{409, 587}, {587, 276}}};
const std::vector<Polyline> anion_boundaries = {{{318, 433}, {409, 587}, {228, 900}}, {{409, 587}, {767, 587}}};
const std::vector<Polyline> global_boundaries = {{{79, 845}, {302, 845}, {371, 726}},
                                                 {{334, 897}, {302, 845}},
                                                 {{896, 812}, {704, 812}, {655, 899}},
                                                 {{640, 700}, {704, 812}},
                                                 {{399, 676}, {515, 477}, {614, 654}}};

// Each polyline needs at least one point, as front() is read; the pen already set on the canvas is
// used.
void draw_polylines(const DrawingPass& pass, const std::vector<Polyline>& lines) {
    for (const auto& line : lines) {
        pass.canvas.move_to(pass.px(line.front().x), pass.py(line.front().y));
        for (std::size_t i = 1; i < line.size(); ++i) pass.canvas.line_to(pass.px(line[i].x), pass.py(line[i].y));
    }
}

}  // namespace

bool draw_water_types(const DrawingPass& pass, const PiperSettings& s, bool mirrored, const MessageCatalogue& messages) {
    Canvas& canvas = pass.canvas;
    const int a = s.label_size;
    // Names are written only for the first options in the global view; the boundaries follow in
    // every case.
    const bool first_options = s.cation_option == 0 && s.anion_option == 0;
    if (first_options && s.view == PiperView::global) {
        Font font = canvas.font();
        font.height = pass.px(a);
        canvas.set_font(font);
        const Rgb navy_text = mode_colour(example_navy, s.colour_mode);
        canvas.set_pen({navy_text, 1, PenStyle::solid, PenMode::copy});
        for (const auto& block : name_blocks) {
            // With a label size of 25, block {455, 294, 0, 900, 903} writes four lines at y = 294,
            // 319, 344 and 369.
            int y = block.y + block.extra_lines * a;
            for (int m = block.first_message; m <= block.last_message; ++m, y += a)
                draw_text(canvas, pass.px(block.x), pass.py(y), PenMode::copy, false, white, navy_text, 0,
                          messages.message(m));
        }
        for (const auto& l : pointer_lines) {
            canvas.move_to(pass.px(l.x1), pass.py(l.y1));
            canvas.line_to(pass.px(l.x2), pass.py(l.y2));
        }
    }
    canvas.set_pen({mode_colour(example_red, s.colour_mode), 2, PenStyle::solid, PenMode::copy});
    const bool ternaire = s.view == PiperView::ternaire;
    // Cation view and unmirrored ternary take the cation boundaries, anion view and mirrored
    // ternary the anion ones, global the rest.
    if (s.view == PiperView::cations || (ternaire && !mirrored)) draw_polylines(pass, cation_boundaries);
    else if (s.view == PiperView::anions || (ternaire && mirrored)) draw_polylines(pass, anion_boundaries);
    else draw_polylines(pass, global_boundaries);
    return !first_options;
}

}  // namespace quelvane::piper_pass
