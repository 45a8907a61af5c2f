#pragma once
// The titration diagram: pH against the added volume on a square plot from (100, 900) to
// (900, 100) diagram units, with its axes, the pKa lines, the two turning-pH bars, the curve, the
// second derivative, the Gran curve and the species marks. The mouse read-outs and the zoom of
// the window work on the same mapping.

#include <array>
#include <string>

#include "chemistry/titration.h"
#include "diagrams/canvas.h"
#include "diagrams/drawing_layer.h"

namespace quelvane {

// The "mini", "maxi", "pas" grid of the window: volume (mL) and pH.
struct TitrationAxes {
    double vmin = 0, vmax = 50, vstep = 5;
    double phmin = 0, phmax = 14, phstep = 1;
    friend bool operator==(const TitrationAxes&, const TitrationAxes&) = default;
};

enum class CurveStyle { points, lines, circles };
enum class SpeciesMarks { points, circles, none };

struct TitrationStyle {
    TitrationAxes axes;
    int steps = 1000;  // "résolution"
    double turning_ph1 = 4.5, turning_ph2 = 8.4;
    CurveStyle curve = CurveStyle::lines;
    int curve_width = 2;
    SpeciesMarks species = SpeciesMarks::points;
    int species_width = 2;
    bool second_derivative = false;
    bool gran = false;
    bool title_shown = true;
    std::string title = "Dosage acido-basique";
    int title_size = 32;
    bool title_bold = false;
    // A fuchsia, B aqua, C green, D purple.
    std::array<Rgb, 4> species_colours{Rgb{255, 0, 255}, Rgb{0, 255, 255}, Rgb{0, 128, 0}, Rgb{128, 0, 128}};
};

// What a drawing tells the window besides the picture.
struct TitrationDrawing {
    TitrationCurve curve;
    std::string point_label;                     // "pH(v)=..." of the first or the last point
    std::array<std::string, 3> equivalence_labels;  // "pH(v)=..." or empty
};

// The plot's volume and pH spans: a zero span is taken as 100.
double volume_span(const TitrationAxes& axes);
double ph_span(const TitrationAxes& axes);
// (v, pH) to diagram units, rounded to the nearest unit (halves to even).
Point titration_point(const TitrationAxes& axes, double v, double ph);

// (v, pH) of a point in diagram units: the inverse of the mapping, not rounded.
std::pair<double, double> titration_values(const TitrationAxes& axes, Point units);

// What the window shows under the mouse.
struct TitrationReadout {
    double v = 0, pointer_ph = 0, model_ph = 0;
    std::array<double, 4> percent{};  // of A to D at the model's pH
    Point marker;                     // the model's point, diagram units
    bool in_volume_range = false;
    std::string position_text;  // "(v ; pH)" of the pointer
    std::string ph_text;        // " pH(v)=pH " of the model
    std::array<std::string, 4> percent_texts;
    // The species bar, A lowest: each segment's height in pixels for a bar of `height` pixels.
    std::array<int, 4> bar_segments(int height) const;
};
TitrationReadout titration_readout(const TitrationModel& model, const TitrationAxes& axes, Point units);

// The zoom rectangle, from the press to the release (diagram units): the grid's "mini" and "maxi"
// take its corners; a rectangle narrower than 0.1 mL or lower than 0.1 pH puts back the defaults.
void titration_zoom(TitrationAxes& axes, Point press, Point release);

// Draws the diagram. `over` draws on top of what the canvas holds (no white fill, no frame), so
// that successive curves pile up. The frame is drawn on the screen only.
TitrationDrawing draw_titration(Canvas& canvas, OutputMode mode, bool over, int width, int height,
                                const TitrationModel& model, const TitrationStyle& style);

}  // namespace quelvane
