/*
 * Builds a document as one string, section by section in the fixed order of the section headers,
 * then converts it to Windows-1252 and writes it atomically. DocumentText owns the growing buffer.
 * One-line fields, numbers, grids led by their row count, order-register slots and moved label
 * records each append their own lines to it. take() hands the buffer over once at the end. Every
 * line, grid rows included, ends with CR LF.
 */
#include "exchange/document_writer.h"

#include "exchange/document_row_text.h"
#include "exchange/document_sections.h"
#include "workspace/text_file.h"

namespace quelvane {

namespace {

class DocumentText {
public:
    // The table is nearly all of a document: room for its cells, their commas and quotes.
    explicit DocumentText(const Grid& table) {
        // The 4096 bytes cover the other sections, and each table cell adds 3 for a comma and two
        // quotes. For example, 50 cells of 4 bytes reserve 4096 + 50 × 7 = 4446.
        std::size_t size = 4096;
        for (int c = 0; c < table.column_count(); ++c)
            for (int r = 0; r < table.row_count(); ++r) size += table.cell(c, r).size() + 3;
        out_.reserve(size);
    }
    void line(std::string_view text) {
        // Texts of one-line fields are written on one line whatever they hold.
        for (const char c : text) out_ += (c == '\r' || c == '\n') ? ' ' : c;
        out_ += "\r\n";
    }
    void number(long value) { line(std::to_string(value)); }

    // The count of rows, then each row as a row text.
    void grid_rows(const Grid& grid, int rows) {
        number(rows);
        // One vector of views is reused for every row; the views point into the grid, which must
        // outlive the append.
        std::vector<std::string_view> cells(static_cast<std::size_t>(grid.column_count()));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < grid.column_count(); ++c) cells[static_cast<std::size_t>(c)] = grid.cell(c, r);
            append_row_text(out_, cells);
            out_ += "\r\n";
        }
    }
    void grid_rows(const Grid& grid) { grid_rows(grid, grid.row_count()); }

    void register_slots(const OrderRegister& order) {
        // Slots are numbered from 1 to capacity, so entry 0 is never written. Each slot takes two
        // lines, its text then its row, and the count follows all of them.
        for (int k = 1; k <= order.capacity(); ++k) {
            const auto& slot = order.entries[static_cast<std::size_t>(k)];
            line(slot.text);
            number(slot.row);
        }
        number(order.count);
    }

    void label_records(const LabelArray& labels) {
        for (int slot = 1; slot <= LabelArray::slot_count; ++slot) {
            const LabelRecord& record = labels[slot];
            // Only labels the user moved are written, six lines each, starting with the slot
            // number. The count written before them must therefore be moved_count.
            if (!record.moved) continue;
            number(slot);
            number(record.x);
            number(record.y);
            number(record.label_x);
            number(record.label_y);
            line(std::string(1, record.mark));
        }
    }

    // Call this last: the buffer is moved out.
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

}  // namespace

std::string document_text(const DocumentState& state) {
    namespace section = document_section;
    DocumentText doc(state.table.grid());

    doc.line(section::data);
    // Row 0 is the heading row, so analysis_count + 1 rows are written; any grid rows beyond that
    // are left out.
    doc.grid_rows(state.table.grid(), state.table.analysis_count() + 1);

    doc.line(section::legends);
    doc.grid_rows(state.group_table);

    doc.line(section::piper);
    doc.number(4);
    doc.line(state.piper.title);
    doc.line(state.piper.title2);
    doc.line(state.piper.cation_title);
    doc.line(state.piper.anion_title);

    doc.line(section::piper_table);
    doc.grid_rows(state.piper.style_grid);

    doc.line(section::colours);
    doc.number(group_count);
    // Groups are indexed from 1 to group_count, and each writes its fill, then its border, as
    // colour integers.
    for (int g = 1; g <= group_count; ++g) {
        doc.number(colour_integer(state.group_colours[static_cast<std::size_t>(g)].fill));
        doc.number(colour_integer(state.group_colours[static_cast<std::size_t>(g)].border));
    }

    doc.line(section::schoeller);
    doc.number(1);
    doc.line(state.schoeller.title);

    doc.line(section::schoeller_table);
    doc.grid_rows(state.schoeller.line_styles);
    doc.register_slots(state.schoeller_register);

    doc.line(section::stiff);
    doc.number(5);
    doc.line(state.stiff.title);
    for (const Rgb colour : state.stiff.colours) doc.number(colour_integer(colour));

    doc.line(section::stiff_table);
    // Unlike Schoeller, no grid precedes the Stiff register; its capacity is written before the
    // slots instead.
    doc.number(state.stiff_register.capacity());
    doc.register_slots(state.stiff_register);

    doc.line(section::xy);
    doc.number(4);
    doc.line(state.xy.x_title);
    doc.line(state.xy.y_title);
    doc.number(state.xy.x_index);
    doc.number(state.xy.y_index);

    doc.line(section::xy_axes);
    doc.grid_rows(state.xy.axis_table);
    doc.line(section::xy_styles);
    doc.grid_rows(state.xy.style_grid);
    doc.line(section::xy_lines);
    doc.grid_rows(state.xy.lines_table);

    doc.line(section::piper_labels_anions);
    doc.number(state.piper.labels_anions.moved_count());
    doc.label_records(state.piper.labels_anions);
    doc.line(section::piper_labels_diamond);
    doc.number(state.piper.labels_diamond.moved_count());
    doc.label_records(state.piper.labels_diamond);
    doc.line(section::piper_labels_cations);
    doc.number(state.piper.labels_cations.moved_count());
    doc.label_records(state.piper.labels_cations);

    doc.line(section::xy_labels);
    doc.number(state.xy.labels.moved_count());
    // The XY label block carries the two quantities between the count and the records.
    doc.line(state.xy.x_quantity());
    doc.line(state.xy.y_quantity());
    doc.label_records(state.xy.labels);

    doc.line(section::end);
    return doc.take();
}

bool write_document(const std::filesystem::path& path, const DocumentState& state) {
    std::string text = document_text(state);
    // Conversion runs once on the finished UTF-8 text, just before the atomic write.
    convert_to_windows1252(text);
    return write_file_atomically(path, text);
}

}  // namespace quelvane
