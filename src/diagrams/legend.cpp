/*
 * Draws the legend as a column of entries, one per style-grid row that has both a shown flag and
 * legend text. Rows missing either are skipped without leaving a gap, because the entry index k
 * counts only the entries actually drawn. Each entry's text and symbol take the group's border
 * colour unless the settings override it.
 */
#include "diagrams/legend.h"

#include "diagrams/drawing_layer_text.h"
#include "diagrams/symbols.h"
#include "workspace/cell_text.h"

namespace quelvane {

void draw_legend(const DrawingPass& pass, const Grid& style_grid, const GroupColourTable& colours,
                 const LegendSettings& settings) {
    Canvas& canvas = pass.canvas;
    const int shown_column = style_grid.find_column("Affiche");
    const int legend_column = style_grid.find_column("Légende");
    const int group_column = style_grid.find_column("Gr.");
    const int s = settings.size;
    Font font = canvas.font();
    font.height = pass.px(s);
    canvas.set_font(font);

    int k = 0;
    for (int row = 1; row < style_grid.row_count(); ++row) {
        const std::string_view legend = trim(style_grid.cell(legend_column, row));
        // For size 25 and y 85, the third drawn entry (k = 2) has its text top at 135 and its
        // symbol centre at 85 + 12 + 50 = 147 units.
        if (trim(style_grid.cell(shown_column, row)).empty() || legend.empty()) continue;
        const int group = group_number(style_grid.cell(group_column, row));
        const Rgb colour = settings.colour_override
                               ? settings.override_colour
                               : group_colours(settings.colour_mode, colours, group).border;
        Pen pen = canvas.pen();
        pen.colour = colour;
        canvas.set_pen(pen);
        const LegendLayout& layout = settings.layout;
        draw_text(canvas, pass.px(settings.x + layout.text_dx), pass.py(settings.y + k * s), pen.mode,
                  !layout.opaque_text, white, colour, 0, style_grid.cell(legend_column, row));
        SampleSymbol symbol = symbol_of_style_row(style_grid, row, pass.width, settings.colour_mode, colours, group);
        symbol.cross = symbol.cross && layout.symbol_cross;
        draw_sample_symbol(canvas, pass.at(settings.x + layout.symbol_dx, settings.y + s / 2 + k * s), symbol);
        ++k;
    }
}

}  // namespace quelvane
