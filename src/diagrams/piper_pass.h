#pragma once
// The steps of the Piper drawing pass, shared by the pass itself and the ternary view.

#include <optional>
#include <string_view>
#include <vector>

#include "diagrams/drawing_layer_text.h"
#include "diagrams/piper_drawing.h"
#include "diagrams/symbols.h"

namespace quelvane::piper_pass {

// One text of the axis layouts: position in diagram units (print offset added when drawn).
struct AxisText {
    int x, y, angle_tenths;
    std::string_view text;
};
// Draws each text with DrawText: transparent, copy mode, black, font height ToPixels(size).
void draw_axis_texts(const DrawingPass& pass, int size, const std::vector<AxisText>& texts);
void draw_piper_axis_texts(const DrawingPass& pass, const PiperSettings& settings);
// The 0/100 ticks of a single large triangle; `swapped` exchanges every "0" and "100".
std::vector<AxisText> single_triangle_ticks(bool swapped);

struct TriangleGridStyle {
    bool anion_triangle = false;  // the half-dashed halves take the other style
    bool half_dashed = false;     // "triangles -----___" (or "direction de lecture" in "Ternaire")
    bool middle_dotted = false;   // "Ternaire" without "direction de lecture": the middle line is dotted
    bool without_scale = false;   // "sans échelle": no dotted lines at all
};
void draw_triangle_grid(Canvas& canvas, const TriangleFrame& frame, const TriangleGridStyle& style);
void draw_diamond_grid(Canvas& canvas, const DiamondFrame& frame);

// The classification example; true when the options leave it without names.
bool draw_water_types(const DrawingPass& pass, const PiperSettings& settings, bool mirrored,
                      const MessageCatalogue& messages);

// What drawing the samples reads once per pass: the columns, the label source, the group and
// style row of every sample (each figure draws them all) and the symbol of every style row (built
// on first use).
class SampleContext {
public:
    SampleContext(const DrawingPass& pass, const PiperSettings& settings, const PiperInputs& inputs);

    const DrawingPass& pass;
    const PiperSettings& settings;
    const PiperInputs& inputs;
    int group_column, piper_column, tds_column;
    LabelSource labels;
    LabelStyle label_style;

    // The style row of a sample's group when it is drawn, 0 otherwise.
    int shown_style_row(int row) const { return samples_[static_cast<std::size_t>(row - 1)].style_row; }
    // The group number of the sample's "Groupe" cell.
    int group(int row) const { return samples_[static_cast<std::size_t>(row - 1)].group; }
    const SampleSymbol& symbol(int style_row, int group);

private:
    struct Sample {
        int style_row = 0;
        int group = 0;
    };
    std::vector<Sample> samples_;  // index row - 1
    std::vector<std::optional<SampleSymbol>> symbols_;
};

// The samples of one figure, in row order, at the points already computed (index r - 1 for row r).
struct FigureSamples {
    const std::vector<PixelPoint>& points;
    LabelArray& records;
    char record_letter;  // 'A', 'B' or 'C'
    char piper_letter;   // the letter of the "Piper" cell that shows the label: 'A', 'L' or 'C'
};
void draw_samples(SampleContext& context, const FigureSamples& figure);

}  // namespace quelvane::piper_pass
