/*
 * Builds and writes the axis captions and 0/100 tick labels of the Piper views. In the "Global"
 * view the captions follow the cation and anion triangle options and the nitrate setting, while
 * the single-triangle views use fixed captions and sizes. draw_axis_texts converts the
 * diagram-unit positions to pixels and writes each text at its angle, in a font height it sets on
 * the canvas and leaves set afterwards. The "Ternaire" view gets nothing here.
 */
#include "diagrams/drawing_layer_text.h"
#include "diagrams/piper_pass.h"

namespace quelvane::piper_pass {

namespace {

// Angles are given in tenths of a degree (AxisText::angle_tenths), so 600 tilts a text by 60
// degrees and -600 by -60.
constexpr int deg60 = 600;

std::vector<AxisText> global_names(const PiperSettings& s) {
    // True when nitrate is counted, so the chloride captions read "Cl+NO3".
    const bool no3 = !s.without_nitrate;
    std::vector<AxisText> texts;
    // Options 1 and 2 pick the other corner orders; any other value, including 0, takes the
    // default captions.
    switch (s.cation_option) {
        case 1:
            texts = {{113, 711, deg60, "Na+K"}, {241, 902, 0, "Mg"}, {376, 655, -deg60, "Ca"}, {623, 245, -deg60, "Mg+Na+K"}};
            break;
        case 2:
            texts = {{113, 711, deg60, "Ca"}, {241, 902, 0, "Na+K"}, {382, 655, -deg60, "Mg"}, {623, 245, -deg60, "Na+K+Ca"}};
            break;
        default:
            texts = {{113, 711, deg60, "Mg"}, {241, 902, 0, "Ca"}, {376, 655, -deg60, "Na+K"}, {623, 245, -deg60, "Ca+Mg"}};
    }
    switch (s.anion_option) {
        case 1:
            texts.insert(texts.end(), {{570, 751, deg60, "SO4"},
                                       {683, 902, 0, "HCO3+CO3"},
                                       {861, 665, -deg60, no3 ? "Cl+NO3" : "  Cl"}});
            // This fourth caption moves with its length: the nitrate variant sits at (306, 380),
            // the shorter one at (321, 350).
            texts.push_back(no3 ? AxisText{306, 380, deg60, "Cl+NO3+HCO3+CO3"} : AxisText{321, 350, deg60, "Cl+HCO3+CO3"});
            break;
        case 2:
            texts.insert(texts.end(), {{570, 751, deg60, no3 ? "Cl+NO3" : " Cl"},
                                       {683, 902, 0, "SO4"},
                                       {861, 665, -deg60, "HCO3+CO3"},
                                       {321, 350, deg60, "HCO3+CO3+SO4"}});
            break;
        default:
            texts.insert(texts.end(), {{570, 751, deg60, "CO3+HCO3"},
                                       {683, 902, 0, no3 ? "Cl+NO3" : "  Cl"},
                                       {861, 665, -deg60, "SO4"},
                                       {321, 350, deg60, no3 ? "SO4+Cl+NO3" : "  SO4+Cl"}});
    }
    return texts;
}

std::vector<AxisText> global_ticks(int size) {
    // Tick text of size 25 or more uses the first coordinate pair of each tick, and smaller text
    // uses the second; ticks whose two pairs are equal stay put.
    const bool large = size >= 25;
    auto pick = [large](int x1, int y1, int x2, int y2) { return large ? std::pair{x1, y1} : std::pair{x2, y2}; };
    struct Tick {
        std::string_view text;
        int angle, x1, y1, x2, y2;
    };
    static constexpr Tick ticks[] = {
        {"0", deg60, 24, 863, 39, 873},      {"100", deg60, 209, 553, 229, 549},  {"0", -deg60, 295, 515, 284, 529},
        {"100", -deg60, 467, 813, 479, 864}, {"0", 0, 447, 903, 447, 903},        {"100", 0, 59, 903, 59, 903},
        {"0", 0, 532, 903, 532, 903},        {"100", 0, 924, 903, 924, 903},      {"0", deg60, 689, 538, 712, 534},
        {"100", deg60, 516, 839, 510, 886},  {"0", -deg60, 960, 839, 953, 865},   {"100", -deg60, 771, 512, 758, 523},
        {"0", 0, 263, 478, 273, 482},        {"0", 0, 720, 482, 720, 482},        {"100", 0, 478, 91, 489, 99},
        {"100", 0, 481, 863, 487, 860}};
    std::vector<AxisText> texts;
    for (const auto& t : ticks) {
        const auto [x, y] = pick(t.x1, t.y1, t.x2, t.y2);
        texts.push_back({x, y, t.angle, t.text});
    }
    return texts;
}

}  // namespace

std::vector<AxisText> single_triangle_ticks(bool swapped) {
    // In the anion view (swapped) the labels run the other way, so each position that reads "0" in
    // the cation view reads "100".
    const std::string_view zero = swapped ? "100" : "0", hundred = swapped ? "0" : "100";
    return {{26, 850, deg60, zero},  {430, 160, deg60, hundred}, {548, 121, -deg60, zero},
            {950, 820, -deg60, hundred}, {898, 905, 1, zero},     {70, 905, 1, hundred}};
}

void draw_axis_texts(const DrawingPass& pass, int size, const std::vector<AxisText>& texts) {
    Font font = pass.canvas.font();
    font.height = pass.px(size);
    pass.canvas.set_font(font);
    for (const auto& t : texts)
        draw_text(pass.canvas, pass.px(t.x), pass.py(t.y), PenMode::copy, true, white, black, t.angle_tenths, t.text);
}

void draw_piper_axis_texts(const DrawingPass& pass, const PiperSettings& s) {
    switch (s.view) {
        case PiperView::global:
            draw_axis_texts(pass, s.axis_name_size, global_names(s));
            // The tick positions depend on the tick size, not on the name size.
            draw_axis_texts(pass, s.axis_tick_size, global_ticks(s.axis_tick_size));
            break;
        case PiperView::cations:
            draw_axis_texts(pass, 45, {{221, 480, deg60, "Mg"}, {473, 910, 0, "Ca"}, {753, 426, -deg60, "Na+K"}});
            draw_axis_texts(pass, 38, single_triangle_ticks(false));
            break;
        case PiperView::anions:
            draw_axis_texts(pass, 45,
                            {{180, 556, deg60, "CO3+HCO3"},
                             {418, 910, 0, s.without_nitrate ? " Cl" : "Cl+NO3"},
                             {761, 453, -deg60, "SO4"}});
            draw_axis_texts(pass, 38, single_triangle_ticks(true));
            break;
        case PiperView::ternaire:
            break;  // the ternary view writes its own (ternary_drawing.cpp)
    }
}

}  // namespace quelvane::piper_pass
