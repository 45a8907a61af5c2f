/*
 * Handles the mouse on the Piper drawing: it picks the record nearest a pixel, moves and resets
 * labels, builds the info-panel texts, tests which samples a painted batch covers, XOR-highlights
 * the current row, and applies view and option choices to the settings. Picking and batch tests
 * walk rows 1 up to the smaller of the analysis count and the slot count, over only the figures
 * searched_figures returns for the current view. A PickedPoint from nearest_point carries the
 * figure letter that drop_label uses to reach the same record array, and batch_rows compares
 * against the marker colour that paint_batch_dot read back from the raster.
 */
#include "diagrams/piper_interaction.h"

#include "diagrams/drawing_layer.h"

namespace quelvane {

namespace {

// Catalogue message number of the title suffix; choose_triangle_options puts a space before it.
constexpr int modified_mark = 1463;  // "(modifié)", after a space
// Drawn with an XOR pen, so the same path drawn twice gives the pixels back.
constexpr Rgb highlight_cyan{0, 255, 255};

// The pointer refers into the settings given to searched_figures and is valid only while they are.
struct FigureRecords {
    const LabelArray* records;
    char letter;
};

// The records picking and batches look at, in the order anion, diamond, cation.
std::vector<FigureRecords> searched_figures(const PiperSettings& s) {
    // Global searches all three arrays and the anion view only its own; the cation and ternary
    // views fall through to the cation array. Because the test in nearest_point is strict, an
    // earlier figure wins a tie.
    switch (s.view) {
        case PiperView::global:
            return {{&s.labels_anions, 'A'}, {&s.labels_diamond, 'B'}, {&s.labels_cations, 'C'}};
        case PiperView::anions: return {{&s.labels_anions, 'A'}};
        case PiperView::cations:
        case PiperView::ternaire: break;
    }
    return {{&s.labels_cations, 'C'}};
}

// Any letter other than 'A' or 'B' gives the cation array; an empty pick never gets here because
// its row 0 is refused first.
LabelArray& records_of(PiperSettings& s, char letter) {
    return letter == 'A' ? s.labels_anions : letter == 'B' ? s.labels_diamond : s.labels_cations;
}

// A zero or negative count makes the loops starting at row 1 do nothing.
int last_slot(int analysis_count) { return std::min(analysis_count, LabelArray::slot_count); }

}  // namespace

char shown_letter(char record_letter) { return record_letter == 'B' ? 'L' : record_letter; }

PickedPoint nearest_point(const PiperSettings& s, int analysis_count, PixelPoint mouse, bool dragging_label, int width) {
    // Squared pixel distances: 500000 reaches about 707 pixels, 1000 only about 31.6 pixels, so a
    // label drag must start close to it.
    long long best = dragging_label ? 1000 : 500000;
    PickedPoint picked;
    const auto figures = searched_figures(s);
    for (int row = 1; row <= last_slot(analysis_count); ++row) {
        for (const auto& figure : figures) {
            const LabelRecord& r = (*figure.records)[row];
            int x = r.x, y = r.y;
            // A moved label is measured at its label position, turned from diagram units to pixels
            // with the width.
            if (dragging_label && r.moved) {
                x = to_pixels(r.label_x, width);
                y = to_pixels(r.label_y, width);
            }
            // Squares are taken in long long so distant pixels cannot overflow int.
            const long long dx = x - mouse.x, dy = y - mouse.y;
            const long long d = dx * dx + dy * dy;
            if (d < best) {
                best = d;
                // A blank mark means the record was never written, so the figure's own letter
                // stands in.
                picked = {row, r.mark != ' ' ? r.mark : figure.letter, figure.letter};
            }
        }
    }
    return picked;
}

bool drop_label(PiperSettings& s, PickedPoint picked, PixelPoint press, PixelPoint release, int width) {
    // Row 0 means nothing was picked, and a release at the press point leaves the label as it was.
    if (picked.row < 1 || picked.row > LabelArray::slot_count || press == release) return false;
    LabelRecord& record = records_of(s, picked.figure)[picked.row];
    record.moved = true;
    // Kept in diagram units, read back with pass.px/py when the samples are drawn.
    record.label_x = to_units(release.x, width);
    record.label_y = to_units(release.y, width);
    return true;
}

// Only the moved flag is cleared; the old label positions stay but draw_samples ignores them while
// moved is false.
void reset_labels(PiperSettings& s, int analysis_count) {
    for (LabelArray* records : {&s.labels_anions, &s.labels_diamond, &s.labels_cations})
        for (int row = 1; row <= last_slot(analysis_count); ++row) (*records)[row].moved = false;
}

std::string label_drag_info(const AnalysisTable& table, PickedPoint picked) {
    return std::string(1, shown_letter(picked.letter)) + " " + std::string(table.cell(table.column_of("n"), picked.row)) + " " +
           std::string(table.cell(table.column_of("Nom"), picked.row));
}

std::string picked_sample_info(const AnalysisTable& table, int row) {
    return std::to_string(row) + " : " + std::string(table.cell(table.column_of("Nom"), row)) + " " +
           std::string(table.cell(table.column_of("Balance"), row));
}

void paint_batch_dot(Canvas& raster, PixelPoint at, int width, Rgb& marker) {
    // The width is 20 diagram units in pixels; a line from a point to itself lays one dot that
    // wide.
    raster.set_pen({marker, to_pixels(20, width), PenStyle::solid, PenMode::copy});
    raster.move_to(at.x, at.y);
    raster.line_to(at.x, at.y);
    // When the raster cannot report the pixel, the marker keeps its colour.
    if (const auto shown = raster.pixel(at.x, at.y)) marker = *shown;
}

std::vector<int> batch_rows(const PiperSettings& s, int analysis_count, const Canvas& raster, Rgb marker) {
    std::vector<int> rows;
    const auto figures = searched_figures(s);
    for (int row = 1; row <= last_slot(analysis_count); ++row) {
        for (const auto& figure : figures) {
            const LabelRecord& r = (*figure.records)[row];
            // The break lists a row once even if several of its points show the marker.
            if (raster.pixel(r.x, r.y) == marker) {
                rows.push_back(row);
                break;
            }
        }
    }
    return rows;
}

void draw_row_highlight(Canvas& canvas, const PiperSettings& s, int row) {
    // Only the global view draws all three figures; in others the records of the hidden ones are
    // stale.
    if (s.view != PiperView::global || row < 1 || row > LabelArray::slot_count) return;
    const LabelRecord& a = s.labels_anions[row];
    const LabelRecord& b = s.labels_diamond[row];
    const LabelRecord& c = s.labels_cations[row];
    canvas.set_pen({highlight_cyan, 1, PenStyle::solid, PenMode::xor_pen});
    // Returning to the anion point closes the triangle.
    const Point path[] = {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}, {a.x, a.y}};
    canvas.polyline(path);
}

void choose_piper_view(PiperSettings& s, PiperView view, const MessageCatalogue& messages) {
    s.view = view;
    // Only the cation view takes its title from the catalogue; others keep theirs.
    if (view == PiperView::cations) s.cation_title = messages.message(348);
}

void choose_triangle_options(PiperSettings& s, int cation_option, int anion_option, const MessageCatalogue& messages) {
    s.cation_option = cation_option;
    s.anion_option = anion_option;
    const std::string modified_suffix = " " + messages.message(modified_mark);
    // Searching first makes the suffix go on once and come off only when present: options 1 and 0
    // add it, then 0 and 0 remove it.
    const auto at = s.title.find(modified_suffix);
    if (cation_option != 0 || anion_option != 0) {
        if (at == std::string::npos) s.title += modified_suffix;
    } else if (at != std::string::npos) {
        s.title.erase(at, modified_suffix.size());
    }
}

}  // namespace quelvane
