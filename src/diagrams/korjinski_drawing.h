#pragma once
// The drawing routine of the Korjinski window: the stability fields of the taken minerals, the
// axes, the mineral names at their stored positions, the quartz and amorphous silica lines and
// the samples of the "Korjinski" selection, into any Canvas. It also rewrites the "minLU" and
// "maxLU" cells of the axis grid from the samples.

#include <optional>
#include <string>

#include "diagrams/drawing_layer.h"
#include "diagrams/korjinski_settings.h"
#include "diagrams/piper_quantities.h"
#include "workspace/message_catalogue.h"

namespace quelvane {

struct KorjinskiInputs {
    const AnalysisTable& table;
    const QuantityReader& quantities;  // millimoles per litre of SiO2, Na, K, Ca, Mg
    const Grid& group_table;           // the main window's: a sample's group must be there
    const Grid& style_grid;            // the XY window's group style grid gives the symbols
    const GroupColourTable& colours;
    const MessageCatalogue& messages;
    DiagramFont font;
};

struct KorjinskiPassResult {
    PassReport report;
    int samples = 0, drawn = 0;
};

// Draw(canvas, mode, width, height). A resolution or an axis step that cannot be drawn stops the
// pass after the titles, with its message.
KorjinskiPassResult draw_korjinski(Canvas& canvas, OutputMode mode, int width, int height, KorjinskiSettings& settings,
                                   const KorjinskiInputs& inputs);

// The plot frame, diagram units.
inline constexpr int korjinski_frame_left = 100, korjinski_frame_bottom = 900, korjinski_frame_size = 800;

// One axis of the plane: its window in data values and the mapping to diagram units.
struct KorjinskiAxis {
    double mini = 0, maxi = 0, step = 0;
    double range() const { return maxi - mini == 0 ? 1000 : maxi - mini; }
    // Diagram units from the frame's origin along the axis.
    int offset(double value) const;
    // The data value at `units` from the frame's origin.
    double value_at(int units) const;
};
KorjinskiAxis korjinski_axis(const Grid& axis_grid, int row);

// The data point under a point of the drawing given in diagram units.
struct DataPoint {
    double x = 0, y = 0;
};
DataPoint korjinski_point_at(const KorjinskiSettings& settings, Point units);

// The row of the mineral grid stable at a data point with the current Z value, or nothing.
std::optional<int> stable_mineral_row(const KorjinskiSettings& settings, DataPoint at);

// The five ratios of a sample from its pH and the millimoles per litre of its species; −9999
// where a value is missing.
RatioValues sample_ratios(const AnalysisTable& table, const QuantityReader& quantities, int row);

// The line through two points picked on the drawing: "X=x1" when nearly vertical, "Y=y1" when
// nearly horizontal, else "Y=a.X +b" or "Y=a.X -|b|", numbers as the table writes them.
std::string line_through(DataPoint first, DataPoint second);
// After the first point: "(x,y" and the invitation to click the second one.
std::string first_point_text(DataPoint first, const MessageCatalogue& messages);

}  // namespace quelvane
