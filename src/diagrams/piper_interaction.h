#pragma once
// The mouse on the Piper drawing, engine side: the nearest sample, label dragging, the painted
// batch and its members, group assignment, the highlight of the table's current row, and the
// view and triangle-option changes.

#include <string>
#include <vector>

#include "diagrams/canvas.h"
#include "diagrams/piper_geometry.h"
#include "diagrams/piper_settings.h"
#include "workspace/analysis_table.h"
#include "workspace/message_catalogue.h"

namespace quelvane {

struct PickedPoint {
    int row = 0;        // 0: nothing near enough
    char letter = ' ';  // 'A', 'B' or 'C': the sub-diagram the record stands for (its mark)
    // The record array it was found in ('A' anions, 'B' diamond, 'C' cations). It differs from
    // the letter in the mirrored ternary view, whose records sit with the cations marked 'A'.
    char figure = ' ';
};

// The letter shown to the user and passed to the group window: the diamond 'B' is "L".
char shown_letter(char record_letter);

// The nearest sample to a pixel: samples in row order, for each its anion, diamond and cation
// record, a record winning when strictly nearer than the best so far (from 500 000 squared
// pixels, 1000 while dragging a label, when a moved label is measured at its label). Only the
// figures the view draws are searched: the records of the others are left from an older pass.
PickedPoint nearest_point(const PiperSettings& settings, int analysis_count, PixelPoint mouse, bool dragging_label,
                          int width);

// Label drag released: the picked record's label moves to the release point (diagram units)
// unless the release is where the press was; the record is the one picked, in the figure it was
// found in. True when it moved.
bool drop_label(PiperSettings& settings, PickedPoint picked, PixelPoint press, PixelPoint release, int width);

// Every label of the three figures back beside its point (rows 1..n).
void reset_labels(PiperSettings& settings, int analysis_count);

// The text of the info panel while dragging a label: letter, "n", "Nom".
std::string label_drag_info(const AnalysisTable& table, PickedPoint picked);
// The text of the info panel for a picked sample: row " : " "Nom" " " "Balance".
std::string picked_sample_info(const AnalysisTable& table, int row);

// One dot of the batch brush: a round dot ToPixels(20) wide in the marker colour (solid pen,
// copy mode) on the screen raster; the marker colour becomes the colour read back there, so that
// membership tests the colour the screen really shows.
void paint_batch_dot(Canvas& raster, PixelPoint at, int width, Rgb& marker);

// The rows whose anion point, else diamond point, else cation point shows the marker colour on
// the screen raster.
std::vector<int> batch_rows(const PiperSettings& settings, int analysis_count, const Canvas& raster, Rgb marker);

// The table's current row joined anion → diamond → cation → anion (one-pixel XOR pen, cyan), in
// the "Global" view only; drawing it twice takes it away.
void draw_row_highlight(Canvas& canvas, const PiperSettings& settings, int row);

// A view chosen in the radio group ("Ternaire" is entered through the ternary panel).
void choose_piper_view(PiperSettings& settings, PiperView view, const MessageCatalogue& messages);
// The triangle options chosen: " (modifié)" (in the catalogue's words) follows the title while
// either is not its first item.
void choose_triangle_options(PiperSettings& settings, int cation_option, int anion_option,
                             const MessageCatalogue& messages);

}  // namespace quelvane
