#pragma once
// DrawText, the text primitive of every diagram, and the labels written next to sample points.

#include <string>
#include <string_view>

#include "diagrams/canvas.h"
#include "diagrams/drawing_layer.h"
#include "workspace/analysis_table.h"

namespace quelvane {

// DrawText: the text's top-left corner at pixel (x, y), turned by `angle_tenths` tenths of a degree
// counter-clockwise. Not transparent: the text box is painted in `box` first. The canvas's brush
// colour, brush style and pen mode are put back afterwards; the font keeps `text_colour`.
void draw_text(Canvas& canvas, int x, int y, PenMode pen_mode, bool transparent, Rgb box, Rgb text_colour,
               int angle_tenths, std::string_view text);

// Where a text stands against its anchor: its left edge, centre or right edge on the anchor's x,
// its top or bottom edge on the anchor's y.
enum class HorizontalAnchor { left, centre, right };
enum class VerticalAnchor { top, bottom };

// The anchor's horizontal span: a point when `left` equals `right`, or a box the text is set in
// (a centred title spans the whole width).
struct AnchorSpan {
    int left = 0, right = 0;
};
// The top-left corner of an unturned text of `extent` anchored in `span` at height `y`. A centred
// text starts at left + (span width − text width) div 2.
Point anchored_corner(Size extent, AnchorSpan span, int y, HorizontalAnchor horizontal, VerticalAnchor vertical);
// DrawText (unturned, in the canvas's pen mode) at the anchored corner.
void draw_anchored_text(Canvas& canvas, AnchorSpan span, int y, HorizontalAnchor horizontal, VerticalAnchor vertical,
                        bool transparent, Rgb box, Rgb text_colour, std::string_view text);

// The label angle edit reduced to its digits and read as degrees, in tenths: "-30" gives 300,
// "12.5" gives 1250. Whole turns are dropped so that a long string of digits cannot overflow.
int label_angle_tenths(std::string_view angle_text);

// Which cell of a sample's row gives its label, looked up once per pass.
class LabelSource {
public:
    // The "n" and "Date" cells are trimmed, except with `untrimmed` (the Schoeller, Stiff and
    // Stabler labels write every cell as it stands).
    LabelSource(const AnalysisTable& table, LabelChoice choice, bool untrimmed = false);
    // The label of row `row`; empty for "rien", a missing column or an empty cell.
    std::string text(int row) const;

private:
    const AnalysisTable* table_;
    int column_ = -1;
    bool trimmed_ = false;
};

struct LabelStyle {
    int height = 0;           // pixels: ToPixels(label size)
    int angle_tenths = 0;
    Rgb colour = black;       // already through GroupColours or the override, then ModeColour
    bool transparent = false; // "transparent" colour mode or "Transparent" checked; else a white box
};

// The label's colour: the group's border in the colour mode, or the override colour, through
// ModeColour.
Rgb label_colour(ColourMode mode, const GroupColourTable& colours, int group, bool use_override,
                 Rgb override_colour);

// A label with its top-left corner at `at` (the symbol's right edge at its centre's height).
void draw_label(Canvas& canvas, Point at, const LabelStyle& style, std::string_view text);

}  // namespace quelvane
