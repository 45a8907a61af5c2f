/*
 * Reads a document file, whether the full format, its table only, or the older data-only format,
 * and either replaces the current table and settings with it or appends its analyses to the
 * current table. The whole file is decoded into one text, and its lines are views into that text.
 * A Cursor walks those lines section by section, or older_format_rows takes the rows up to a "~"
 * line. Everything parsed goes first into a TableRows and a ParsedDocument. Any Corrupt or Stopped
 * thrown while parsing is caught before the DocumentState is touched. Only after a clean parse are
 * the table and the settings replaced, and done then runs the calculation hook.
 */
#include "exchange/document_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>

#include "exchange/document_row_text.h"
#include "exchange/document_sections.h"
#include "exchange/heading_text.h"
#include "exchange/import_files.h"
#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"
#include "workspace/text_file.h"

namespace quelvane {

namespace {

namespace section = document_section;
using Rows = std::vector<std::vector<std::string>>;

// The table's rows as read, row r of the file in row r of the grid: its 1.2 million cells go
// from the file's text into the grid without a string of their own. The headings row is also
// kept as read, for the merge's report of the headings.
struct TableRows {
    // Receives the rows as they are appended; its column count grows to the widest row seen so
    // far.
    Grid grid;
    // The number of rows appended, headings row included; the grid may hold more rows than this
    // once room has been reserved.
    int rows = 0;
    // A copy of the first row's items, taken before the grid is filled, so it stays valid while
    // cells keeps being reused.
    std::vector<std::string> headings;
    std::vector<std::string_view> cells;  // the row being split, reused
    std::string scratch;

    // Splits one line into items and writes them to grid row `rows`, widening or lengthening the
    // grid only when this row does not fit. Items a short row lacks keep whatever the grid already
    // held there.
    void append(std::string_view line) {
        split_row_text(line, cells, scratch);
        if (rows == 0) headings.assign(cells.begin(), cells.end());
        // The width of this row decides whether the grid must grow wider; a narrower row leaves
        // the grid's width as it is.
        const int width = static_cast<int>(cells.size());
        if (width > grid.column_count() || rows >= grid.row_count())
            grid.resize(std::max(width, grid.column_count()), rows + 1);
        for (int c = 0; c < width; ++c) grid.set_cell(c, rows, cells[static_cast<std::size_t>(c)]);
        ++rows;
    }
    // Takes back the last appended row. The caller must first check that rows is above 0; when no
    // rows remain, the headings go as well.
    void drop_last() {
        --rows;
        if (rows == 0) headings.clear();
        grid.resize(grid.column_count(), rows);
    }
    // A view into the grid, valid only until the grid is next resized or moved.
    std::string_view cell(int column, int row) const { return grid.cell(column, row); }
};

// Catalogue numbers of the reasons a document is refused, and of the texts around them.
namespace text {
// Each Corrupt carries one of these as its reason, and corrupt_message looks up its text in the
// catalogue.
constexpr int damaged = 1432, nothing_read = 1433, ends_inside = 1434, number_expected = 1435,
              number_too_large_on_line = 1436, negative_count = 1437, count_too_large = 1438, cut_short = 1439,
              unexpected_count = 1440, row_out_of_range = 1441, count_out_of_range = 1442, label_beyond = 1443,
              no_headings = 1444, too_many_analyses = 1445, no_whole_analysis = 1446, section_missing = 1447,
              end_mark_missing = 1448, no_end_line = 1449, read_up_to = 1450, last_line_cut = 1451, foreign = 1452,
              foreign_first_line = 1453, missing = 1454, missing_line2 = 1455, missing_line3 = 1456, unreadable = 1457,
              not_imported = 1458, beyond_largest_table = 1459;
}  // namespace text

// Thrown while parsing; caught before anything of the current state was touched. The reason is
// the catalogue's text `reason` with the values put in.
struct Corrupt {
    // The two strings are the values put into the reason's catalogue text, in order, by
    // corrupt_message.
    explicit Corrupt(int why, std::string value = {}, std::string other = {})
        : reason(why), first(std::move(value)), second(std::move(other)) {}
    int reason;
    std::string first, second;
};

// Thrown when the user stopped the reading, as early and as harmless as a fault.
struct Stopped {};

// The reading of the table rows as the progress panel shows it: a line and a percentage every
// few hundred rows, where the user's stop request is also tested.
class ReadingProgress {
public:
    // The line shown is the catalogue's text 499 followed by the file name, or the file name alone
    // when there is no catalogue.
    ReadingProgress(const DocumentHooks& hooks, const std::filesystem::path& path)
        : progress_(hooks.progress),
          line_((hooks.messages ? hooks.messages->message(499) + " " : std::string()) + path.filename().string()) {}

    // Reports, and tests for a stop, only at rows 0, 250, 500 and so on. For example, row 250 of
    // 1000 shows "250 / 1000" and 25 percent. A zero row total shows 0 percent, so there is no
    // division by zero. A stop request throws Stopped, which the readers catch before anything is
    // replaced.
    void at_row(std::size_t row, std::size_t rows) {
        if (!progress_ || row % rows_between_reports != 0) return;
        progress_->show(line_ + "   " + std::to_string(row) + " / " + std::to_string(rows));
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        progress_->show_percentage(static_cast<int>(rows ? row * 100 / rows : 0), seconds);
        if (progress_->abort_requested()) throw Stopped{};
    }

private:
    static constexpr std::size_t rows_between_reports = 250;
    Progress* progress_;
    std::string line_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

// The lines of a document with a reading position.
class Cursor {
public:
    // Keeps only a reference, so the line vector must outlive the cursor; position starts at the
    // first line.
    explicit Cursor(const std::vector<std::string_view>& lines) : lines_(lines) {}

    std::size_t position() const { return pos_; }
    // pos_ is only ever set to a value no greater than the line count, so this never wraps below
    // zero.
    std::size_t remaining() const { return lines_.size() - pos_; }

    // Moves past the first line, from the current position on, that is the header (a header is
    // matched whole so that "~PIPER" never takes "~PIPER_tableau"). False: position unchanged.
    bool find(std::string_view header) {
        for (std::size_t i = pos_; i < lines_.size(); ++i) {
            if (trim(lines_[i]) == header) {
                pos_ = i + 1;
                return true;
            }
        }
        return false;
    }

    // Hands out the line at the position and moves past it; reading past the last line refuses the
    // document, naming `what`.
    std::string_view next(std::string_view what) {
        if (pos_ >= lines_.size()) throw Corrupt{text::ends_inside, std::string(what)};
        return lines_[pos_++];
    }

    // The 1-based line number is taken before next moves on, so the message names the line that
    // held the text.
    long integer(std::string_view what) {
        const auto line_number = pos_ + 1;
        const auto text = trim(next(what));
        long value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole trimmed line must be the number. An empty line, "12a", a leading plus sign, or
        // a value beyond long (from_chars reports out of range) all refuse the document.
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            throw Corrupt{text::number_expected, std::to_string(line_number), std::string(what)};
        return value;
    }

    // A number that must fit the integers the program stores: never wrapped into another one.
    int whole(std::string_view what) {
        const auto line_number = pos_ + 1;
        const long n = integer(what);
        // The check is made on the long value, before it is narrowed to int.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            throw Corrupt{text::number_too_large_on_line, std::to_string(line_number), std::string(what)};
        return static_cast<int>(n);
    }

    // A count of items of `lines_per_item` lines each, checked against the lines that follow.
    int count(std::string_view what, int lines_per_item, long maximum) {
        const long n = integer(what);
        if (n < 0) throw Corrupt{text::negative_count, std::string(what)};
        if (n > maximum) throw Corrupt{text::count_too_large, std::string(what)};
        if (static_cast<std::size_t>(n) * static_cast<std::size_t>(lines_per_item) > remaining())
            throw Corrupt{text::cut_short, std::string(what)};
        return static_cast<int>(n);
    }

    // The count line of a fixed-size section must hold exactly the expected number, and that many
    // lines must follow it.
    void expect_count(std::string_view what, long expected) {
        const long n = integer(what);
        if (n != expected) throw Corrupt{text::unexpected_count, std::string(what)};
        if (static_cast<std::size_t>(n) > remaining()) throw Corrupt{text::cut_short, std::string(what)};
    }

    // Each of the counted lines becomes one row of separately owned strings, unlike the table
    // rows, which go straight into a grid.
    Rows rows(std::string_view what, long maximum) {
        const int n = count(what, 1, maximum);
        Rows rows;
        rows.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) rows.push_back(split_row_text(next(what)));
        return rows;
    }

private:
    const std::vector<std::string_view>& lines_;
    std::size_t pos_ = 0;
};

struct LabelEntry {
    // The label array slot, from 1 to LabelArray::slot_count, that the record is stored in.
    int slot;
    LabelRecord record;
};

struct XyHeader {
    std::string x_title, y_title;
    // The XY indices as read; -1 until a section sets them.
    int x_index = -1, y_index = -1;
};

struct XyLabels {
    std::string x_quantity, y_quantity;
    std::vector<LabelEntry> records;
};

// Every part stays empty when its section is absent from the file, and apply_settings then leaves
// that part of the state as it was.
struct ParsedDocument {
    TableRows table;
    std::optional<Rows> legends, piper_styles, schoeller_styles, xy_axes, xy_styles, xy_lines;
    std::optional<std::array<std::string, 4>> piper_titles;
    std::optional<std::array<GroupColour, group_count>> colours;
    std::optional<std::string> schoeller_title, stiff_title;
    std::optional<std::array<Rgb, 4>> stiff_colours;
    std::optional<OrderRegister> schoeller_register, stiff_register;
    std::optional<XyHeader> xy;
    std::array<std::optional<std::vector<LabelEntry>>, 3> piper_labels;  // anions, diamond, cations
    std::optional<XyLabels> xy_labels;
};

// Grids hold at most this many rows in a document besides the analysis table.
constexpr long max_settings_rows = 1000;

// Reads a text line and a row number for each entry 1..capacity, then the count of entries in use,
// which is 2 × capacity + 1 lines, all checked before the first is read. Entry 0 of the register
// is not read here.
void read_register(Cursor& in, OrderRegister& order, std::string_view what) {
    if (static_cast<std::size_t>(order.capacity()) * 2 + 1 > in.remaining())
        throw Corrupt{text::cut_short, std::string(what)};
    for (int k = 1; k <= order.capacity(); ++k) {
        auto& slot = order.entries[static_cast<std::size_t>(k)];
        slot.text = std::string(in.next(what));
        const long row = in.integer(what);
        // Row numbers from 0 to max_analyses are accepted.
        if (row < 0 || row > max_analyses) throw Corrupt{text::row_out_of_range, std::string(what)};
        slot.row = static_cast<int>(row);
    }
    const long count = in.integer(what);
    if (count < 0 || count > order.capacity()) throw Corrupt{text::count_out_of_range, std::string(what)};
    order.count = static_cast<int>(count);
}

// Each record takes six lines: the slot, x, y, label x, label y and the mark. A slot outside
// 1..slot_count refuses the document.
std::vector<LabelEntry> read_label_records(Cursor& in, int count, std::string_view what) {
    std::vector<LabelEntry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const long slot = in.integer(what);
        if (slot < 1 || slot > LabelArray::slot_count)
            throw Corrupt{text::label_beyond, std::to_string(LabelArray::slot_count), std::string(what)};
        LabelRecord record;
        // The record's row is the slot number itself.
        record.row = static_cast<int>(slot);
        record.x = in.whole(what);
        record.y = in.whole(what);
        record.label_x = in.whole(what);
        record.label_y = in.whole(what);
        const std::string_view mark = in.next(what);
        // Only the first character of the mark line is kept; an empty line gives a space.
        record.mark = mark.empty() ? ' ' : mark.front();
        record.moved = true;
        entries.push_back({static_cast<int>(slot), record});
    }
    return entries;
}

std::vector<LabelEntry> read_label_section(Cursor& in, std::string_view what) {
    // The count is limited to the number of slots and checked against six lines per record before
    // any record is read.
    return read_label_records(in, in.count(what, 6, LabelArray::slot_count), what);
}

// The count includes the headings row, which is why up to max_analyses + 1 lines are allowed.
TableRows read_table_rows(Cursor& in, ReadingProgress& progress) {
    const auto n = static_cast<std::size_t>(in.count(section::data, 1, max_analyses + 1));
    TableRows rows;
    for (std::size_t i = 0; i < n; ++i) {
        progress.at_row(i, n);
        rows.append(in.next(section::data));
        // Room for all n rows is reserved only after the first row has been appended and has set
        // the grid's first width.
        if (i == 0) rows.grid.reserve_rows(static_cast<int>(n));
    }
    // A count of 0 leaves no headings row, and the document is refused.
    if (rows.rows == 0) throw Corrupt{text::no_headings};
    return rows;
}

// Sections are searched in a fixed order, each from the position where the last one found ended. A
// section is therefore found only when it lies after the sections found before it, and each absent
// section leaves the position unchanged.
void parse_settings(Cursor& in, ParsedDocument& doc) {
    if (in.find(section::legends)) doc.legends = in.rows(section::legends, max_settings_rows);
    if (in.find(section::piper)) {
        // Four lines follow: title, second title, cation title and anion title, in the order
        // apply_settings stores them.
        in.expect_count(section::piper, 4);
        std::array<std::string, 4> titles;
        for (auto& title : titles) title = std::string(in.next(section::piper));
        doc.piper_titles = titles;
    }
    if (in.find(section::piper_table)) doc.piper_styles = in.rows(section::piper_table, max_settings_rows);
    if (in.find(section::colours)) {
        // One entry per group, each read as two integers: the fill colour, then the border colour.
        in.expect_count(section::colours, group_count);
        std::array<GroupColour, group_count> colours;
        for (auto& colour : colours) {
            colour.fill = rgb_from_integer(in.integer(section::colours));
            colour.border = rgb_from_integer(in.integer(section::colours));
        }
        doc.colours = colours;
    }
    if (in.find(section::schoeller)) {
        in.expect_count(section::schoeller, 1);
        doc.schoeller_title = std::string(in.next(section::schoeller));
    }
    if (in.find(section::schoeller_table)) {
        doc.schoeller_styles = in.rows(section::schoeller_table, max_settings_rows);
        // The register's capacity comes from make_schoeller_register; its entries follow the style
        // rows directly, with no count line of their own.
        OrderRegister order = make_schoeller_register();
        read_register(in, order, section::schoeller_table);
        doc.schoeller_register = std::move(order);
    }
    if (in.find(section::stiff)) {
        // Five lines: the title and four colours.
        in.expect_count(section::stiff, 5);
        doc.stiff_title = std::string(in.next(section::stiff));
        std::array<Rgb, 4> colours;
        for (auto& colour : colours) colour = rgb_from_integer(in.integer(section::stiff));
        doc.stiff_colours = colours;
    }
    if (in.find(section::stiff_table)) {
        OrderRegister order = make_stiff_register();
        // The count line must equal the register's capacity; read_register then checks its own 2 ×
        // capacity + 1 lines.
        in.expect_count(section::stiff_table, order.capacity());
        read_register(in, order, section::stiff_table);
        doc.stiff_register = std::move(order);
    }
    if (in.find(section::xy)) {
        // Four lines: the X title, the Y title, the X index and the Y index, the indices as int.
        in.expect_count(section::xy, 4);
        XyHeader header;
        header.x_title = std::string(in.next(section::xy));
        header.y_title = std::string(in.next(section::xy));
        header.x_index = in.whole(section::xy);
        header.y_index = in.whole(section::xy);
        doc.xy = header;
    }
    if (in.find(section::xy_axes)) doc.xy_axes = in.rows(section::xy_axes, max_settings_rows);
    if (in.find(section::xy_styles)) doc.xy_styles = in.rows(section::xy_styles, max_settings_rows);
    if (in.find(section::xy_lines)) doc.xy_lines = in.rows(section::xy_lines, max_settings_rows);
    const std::array<std::string_view, 3> label_headers = {section::piper_labels_anions, section::piper_labels_diamond,
                                                           section::piper_labels_cations};
    // The three Piper label sections are searched in the order anions, diamond, cations, matching
    // piper_labels.
    for (std::size_t i = 0; i < label_headers.size(); ++i)
        if (in.find(label_headers[i])) doc.piper_labels[i] = read_label_section(in, label_headers[i]);
    if (in.find(section::xy_labels)) {
        // The count comes first and is checked against six lines per record. The two quantity
        // lines come next, after which the count is checked again against the lines that are left.
        const int count = in.count(section::xy_labels, 6, LabelArray::slot_count);
        XyLabels labels;
        labels.x_quantity = std::string(in.next(section::xy_labels));
        labels.y_quantity = std::string(in.next(section::xy_labels));
        if (static_cast<std::size_t>(count) * 6 > in.remaining())
            throw Corrupt{text::cut_short, std::string(section::xy_labels)};
        labels.records = read_label_records(in, count, section::xy_labels);
        doc.xy_labels = std::move(labels);
    }
}

// The table rows of the older format: every line up to one reading "~". Without that line the
// file may have been cut short: its rows are read to the last complete line, and `notice` says
// so (a last line without its line end is a piece of a row and is left out).
// How far an older-format file without its "~" line was read.
struct ReadShort {
    // Analyses excludes the headings row; last_name is column 1 of the last kept row.
    std::size_t analyses = 0;
    std::string last_name;
    bool last_line_cut = false;
};

// Every line from the file's first one is a row, headings first. It returns at the first "~" line
// with no notice, leaving notice unset. If no "~" line comes, it keeps the rows up to the last
// line that ended, and records how far it got in notice.
TableRows older_format_rows(const std::vector<std::string_view>& lines, bool last_line_ended,
                            std::optional<ReadShort>& notice, ReadingProgress& progress) {
    TableRows rows;
    for (const auto& line : lines) {
        // The row index and the line total drive the progress line; rows here counts the rows read
        // so far.
        progress.at_row(static_cast<std::size_t>(rows.rows), lines.size());
        if (trim(line) == "~") return rows;
        rows.append(line);
        // Room is reserved once, for at most max_analyses + 2 rows, so a long file does not
        // reserve for more rows than it could be allowed.
        if (rows.rows == 1) rows.grid.reserve_rows(static_cast<int>(std::min<std::size_t>(lines.size(), max_analyses + 2)));
        // More than max_analyses analyses after the headings row refuses the file.
        if (rows.rows > max_analyses + 1) throw Corrupt{text::too_many_analyses, std::to_string(max_analyses)};
    }
    // A last line without its line end is dropped here. For example, five lines of which the fifth
    // is cut give four rows, and the notice reports 3 analyses with last_line_cut set.
    if (!last_line_ended && rows.rows > 0) rows.drop_last();
    // Without a "~" line, at least the headings row and one whole analysis must remain.
    if (rows.rows < 2) throw Corrupt{text::no_whole_analysis};
    notice = ReadShort{static_cast<std::size_t>(rows.rows) - 1, std::string(rows.cell(1, rows.rows - 1)), !last_line_ended};
    return rows;
}

// Rows replace the grid's rows from row 0; each row is replaced whole.
void fill_rows(Grid& grid, const Rows& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r);
        if (row >= grid.row_count()) grid.resize(grid.column_count(), row + 1);
        for (int c = 0; c < grid.column_count(); ++c) {
            const auto& items = rows[r];
            grid.set_cell(c, row, static_cast<std::size_t>(c) < items.size() ? items[static_cast<std::size_t>(c)] : "");
        }
    }
}

void replace_table(AnalysisTable& table, TableRows& rows) {
    // The new grid keeps at least the table's current column count and at least two rows, then is
    // moved into the table. The analysis count is the row count less the headings row.
    rows.grid.resize(std::max(rows.grid.column_count(), table.column_count()), std::max(rows.rows, 2));
    table.grid() = std::move(rows.grid);
    table.set_analysis_count(rows.rows - 1);
}

void store_labels(LabelArray& labels, const std::vector<LabelEntry>& entries) {
    // The array's clear_moved runs before the records are stored; a later entry with the same slot
    // replaces an earlier one.
    labels.clear_moved();
    for (const auto& entry : entries) labels[entry.slot] = entry.record;
}

// Empty when no catalogue is set, so the messages built from it then carry only their values.
std::string catalogue_text(const DocumentHooks& hooks, int n) { return hooks.messages ? hooks.messages->message(n) : ""; }

void apply_settings(ParsedDocument& doc, DocumentState& state, const DocumentHooks& hooks) {
    if (doc.legends) {
        // The file's legends replace the current ones without asking when group 1's legend is
        // blank. Otherwise they replace them only if a dialog is available and its answer is 'N';
        // with no dialogs, existing legends are kept.
        const bool has_legend = !trim(group_legend(state.group_table, 1)).empty();
        const bool replace = !has_legend || (hooks.dialogs && hooks.dialogs->ask("Groupes", "ON",
                                                                                "\r\r" + catalogue_text(hooks, 825),
                                                                                catalogue_text(hooks, 287),
                                                                                catalogue_text(hooks, 286)) == 'N');
        if (replace) fill_rows(state.group_table, *doc.legends);
    }
    if (doc.piper_titles) {
        state.piper.title = (*doc.piper_titles)[0];
        state.piper.title2 = (*doc.piper_titles)[1];
        state.piper.cation_title = (*doc.piper_titles)[2];
        state.piper.anion_title = (*doc.piper_titles)[3];
    }
    if (doc.piper_styles) fill_rows(state.piper.style_grid, *doc.piper_styles);
    if (doc.colours)
        for (int g = 1; g <= group_count; ++g)
            state.group_colours[static_cast<std::size_t>(g)] = (*doc.colours)[static_cast<std::size_t>(g - 1)];
    if (doc.schoeller_title) state.schoeller.title = *doc.schoeller_title;
    if (doc.schoeller_styles) fill_rows(state.schoeller.line_styles, *doc.schoeller_styles);
    if (doc.schoeller_register) state.schoeller_register = std::move(*doc.schoeller_register);
    if (doc.stiff_title) state.stiff.title = *doc.stiff_title;
    if (doc.stiff_colours) state.stiff.colours = *doc.stiff_colours;
    if (doc.stiff_register) state.stiff_register = std::move(*doc.stiff_register);
    if (doc.xy) {
        state.xy.x_index = doc.xy->x_index;
        state.xy.y_index = doc.xy->y_index;
        state.xy.x_title = doc.xy->x_title;
        state.xy.y_title = doc.xy->y_title;
    }
    if (doc.xy_axes) fill_rows(state.xy.axis_table, *doc.xy_axes);
    if (doc.xy_styles) fill_rows(state.xy.style_grid, *doc.xy_styles);
    if (doc.xy_lines) fill_rows(state.xy.lines_table, *doc.xy_lines);
    // The same order as piper_labels: anions, diamond, cations.
    std::array<LabelArray*, 3> piper_arrays = {&state.piper.labels_anions, &state.piper.labels_diamond,
                                               &state.piper.labels_cations};
    for (std::size_t i = 0; i < piper_arrays.size(); ++i)
        if (doc.piper_labels[i]) store_labels(*piper_arrays[i], *doc.piper_labels[i]);
    // The XY labels belong to the pair of quantities they were dragged in: other quantities
    // would put them beside the wrong points.
    state.xy.labels.clear();
    // The comparison uses state.xy's quantities after the XY header above has been applied; labels
    // read for other quantities are dropped, and the array stays cleared.
    if (doc.xy_labels && doc.xy_labels->x_quantity == state.xy.x_quantity() &&
        doc.xy_labels->y_quantity == state.xy.y_quantity())
        store_labels(state.xy.labels, doc.xy_labels->records);
    // Set after every full read, whether or not any labels were stored.
    state.xy.keep_label_positions = true;
}

// The message is shown through the dialogs when there are any, and is always returned in the
// result.
DocumentReadResult refuse(const DocumentHooks& hooks, std::string message) {
    if (hooks.dialogs) hooks.dialogs->show_message(message);
    DocumentReadResult result;
    result.status = DocumentReadResult::Status::refused;
    result.message = std::move(message);
    return result;
}

std::string corrupt_message(const DocumentHooks& hooks, const std::filesystem::path& path, const Corrupt& fault) {
    // The reason's text with its two values becomes the second value of the damaged-document text,
    // after the path. The nothing-read line is added below it.
    const std::string why = with_values(catalogue_text(hooks, fault.reason), {fault.first, fault.second});
    return with_values(catalogue_text(hooks, text::damaged), {path.string(), why}) + "\n" +
           catalogue_text(hooks, text::nothing_read);
}

std::string foreign_message(const DocumentHooks& hooks, const std::filesystem::path& path, std::string_view expected) {
    return with_values(catalogue_text(hooks, text::foreign), {path.string()}) + " \n\r" +
           with_values(catalogue_text(hooks, text::foreign_first_line), {expected});
}

// The decoded text of a document and its lines, which point into that text.
struct DocumentLines {
    // The line views point into text, so text must not be changed while lines are in use.
    std::string text;
    std::vector<std::string_view> lines;
    // False when the file's last line has no line end, meaning the file may have been cut within
    // that line.
    bool last_line_ended = true;
    bool empty() const { return lines.empty(); }
    std::size_t size() const { return lines.size(); }
    std::string_view front() const { return lines.front(); }
    std::string_view operator[](std::size_t i) const { return lines[i]; }
};

// Reads the whole file at once: documents of 10 500 analyses are tens of megabytes.
std::optional<DocumentLines> read_document_lines(const std::filesystem::path& path) {
    // Opened in binary mode, so CR LF pairs reach the line splitting unchanged.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    // Read straight into the text's own buffer; a file that grew since its size was taken is
    // read to its end all the same.
    std::string bytes;
    std::error_code size_error;
    const auto size = std::filesystem::file_size(path, size_error);
    std::size_t filled = 0;
    // One byte more than the file's size, so that a read filling the whole buffer means the file
    // may hold more. For example, a 1000-byte file read into 1001 bytes stops after one pass. When
    // the size cannot be taken, reading starts with 64 KiB and doubles.
    bytes.resize(size_error ? std::size_t{1} << 16 : static_cast<std::size_t>(size) + 1);
    while (true) {
        filled += std::fread(bytes.data() + filled, 1, bytes.size() - filled, file);
        if (filled < bytes.size()) break;
        bytes.resize(bytes.size() * 2);
    }
    bytes.resize(filled);
    // A read error gives no lines at all, and the caller then refuses the file as unreadable.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    DocumentLines result;
    result.text = decode_text(bytes);
    const std::string_view text = result.text;
    // Line ends are CR LF, LF or CR alone: the next of each is searched for (memchr) only once
    // the last one found is passed, instead of testing every character of the tens of megabytes.
    std::size_t start = 0;
    std::size_t next_cr = text.find('\r'), next_lf = text.find('\n');
    while (true) {
        // The nearer of the next CR and the next LF ends the current line; when neither is left,
        // the rest of the text is the unended last line.
        const std::size_t end = std::min(next_cr, next_lf);
        if (end == std::string_view::npos) break;
        result.lines.push_back(text.substr(start, end - start));
        // CR followed by LF is one line end, while CR CR is two. For example, "a\r\nb\rc" gives
        // "a", "b" and "c", with the last one not ended.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
        // After a CR LF pair, both positions lie before start and are searched again. After a lone
        // CR or LF, only the one that was passed is searched again.
        if (next_cr < start) next_cr = text.find('\r', start);
        if (next_lf < start) next_lf = text.find('\n', start);
    }
    // Trailing text with no line end is still a line, but marks the file as possibly cut; an empty
    // text gives no lines.
    if (start < text.size()) {
        result.lines.push_back(text.substr(start));
        result.last_line_ended = false;
    }
    return result;
}

// False, with the missing-file message, when the file does not exist.
bool exists_or_refuse(const std::filesystem::path& path, const DocumentHooks& hooks, DocumentReadResult& refusal) {
    std::error_code error;
    // The error_code overload does not throw; a directory, or a path that cannot be examined, is
    // treated as missing.
    if (std::filesystem::is_regular_file(path, error)) return true;
    refusal = refuse(hooks, with_values(catalogue_text(hooks, text::missing), {path.string()}) + " \n" +
                                catalogue_text(hooks, text::missing_line2) + "\n" + catalogue_text(hooks, text::missing_line3));
    return false;
}

// Loads the lines of an existing document, or refuses with the missing-file message.
std::optional<DocumentLines> load_lines(const std::filesystem::path& path, const DocumentHooks& hooks,
                                        DocumentReadResult& refusal) {
    // A missing file and an unreadable one give different messages, both through refusal.
    if (!exists_or_refuse(path, hooks, refusal)) return std::nullopt;
    auto lines = read_document_lines(path);
    if (!lines) refusal = refuse(hooks, with_values(catalogue_text(hooks, text::unreadable), {path.string()}));
    return lines;
}

// The table of section 1, whose last row must not be the piece of a line a cut left.
TableRows read_complete_table(Cursor& in, const DocumentLines& lines, ReadingProgress& progress) {
    TableRows rows = read_table_rows(in, progress);
    // Only when the table rows used up every line can the last row be the unended last line of the
    // file, and then the document is refused instead of reading a piece of a row.
    if (in.remaining() == 0 && !lines.last_line_ended)
        throw Corrupt{text::cut_short, std::string(section::data)};
    return rows;
}

DocumentReadResult done(const DocumentHooks& hooks, const std::filesystem::path& path,
                        const std::optional<ReadShort>& notice) {
    DocumentReadResult result;
    result.status = DocumentReadResult::Status::read;
    if (notice) {
        // Built from the no-end-line text with the path, then the read-up-to text with the
        // analysis count, then the last analysis's name in angle brackets if it has one, and
        // finally the cut-line text or a full stop.
        result.notice = with_values(catalogue_text(hooks, text::no_end_line), {path.string()}) + "\n" +
                        with_values(catalogue_text(hooks, text::read_up_to), {std::to_string(notice->analyses)}) +
                        (notice->last_name.empty() ? std::string() : " <" + notice->last_name + ">") +
                        (notice->last_line_cut ? catalogue_text(hooks, text::last_line_cut) : std::string("."));
        if (hooks.dialogs) hooks.dialogs->show_message(result.notice);
    }
    // The calculation hook runs after every successful read and merge, with or without a notice.
    if (hooks.calculate) hooks.calculate();
    return result;
}

}  // namespace

std::filesystem::path unquoted_path(const std::filesystem::path& path) {
    std::string text = path.string();
    // Only a pair of quotes around the whole text is removed: "\"a.qvl\"" gives a.qvl. A text of
    // just two quotes gives an empty path.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return text;
}

DocumentReadResult read_document(std::filesystem::path path, DocumentState& state, DocumentReadMode mode,
                                 const DocumentHooks& hooks) {
    path = unquoted_path(path);
    // A file of this exact name is passed over without being read.
    if (path.filename() == "z_exe.qvl") return {DocumentReadResult::Status::passed_over, {}, {}, {}};
    DocumentReadResult refusal;
    if (input_kind(path) == InputKind::text) {
        if (!exists_or_refuse(path, hooks, refusal)) return refusal;
        const std::string failure = with_values(catalogue_text(hooks, text::not_imported), {path.string()});
        // Without an import hook, text files are refused with the not-imported message.
        if (!hooks.import_text) return refuse(hooks, failure);
        switch (hooks.import_text(path)) {
        case TextFallback::imported: return {DocumentReadResult::Status::read, {}, {}, {}};
        case TextFallback::declined: return {DocumentReadResult::Status::passed_over, {}, {}, {}};
        case TextFallback::failed: break;
        }
        // The failure text is returned but not shown again, since the importer has shown its own
        // reason.
        return {DocumentReadResult::Status::refused, failure, {}, {}};  // the importer has shown its reason
    }
    const auto lines = load_lines(path, hooks, refusal);
    if (!lines) return refusal;

    // Lines past the end read as empty, so a file of one or two lines can still be tested below.
    const auto line = [&](std::size_t i) -> std::string_view {
        return i < lines->size() ? (*lines)[i] : std::string_view();
    };
    // A file is read as a document only if its first or its third line starts with the heading
    // mark; otherwise it is refused as foreign.
    if (!starts_with(line(0), section::heading_start) && !starts_with(line(2), section::heading_start))
        return refuse(hooks, foreign_message(hooks, path, "<n,Nom,Libellé...(2)"));

    ParsedDocument doc;
    std::optional<ReadShort> notice;
    ReadingProgress progress(hooks, path);
    try {
        // An older-format file starts with its own heading mark on the first line and has no
        // sections, so the mode makes no difference to how it is read.
        if (starts_with(line(0), section::older_heading_start)) {
            doc.table = older_format_rows(lines->lines, lines->last_line_ended, notice, progress);
        } else {
            Cursor in(lines->lines);
            if (!in.find(section::data)) throw Corrupt{text::section_missing, std::string(section::data)};
            doc.table = read_complete_table(in, *lines, progress);
            // In data_only mode the reading stops after the table, so the settings sections and
            // the end mark are neither parsed nor required.
            if (mode == DocumentReadMode::full) {
                parse_settings(in, doc);
                // Every section is optional but the end mark: without it the file was cut short,
                // and the sections lost with its end would be silently left as they were.
                if (!in.find(section::end)) throw Corrupt{text::end_mark_missing, std::string(section::end)};
            }
        }
    } catch (const Corrupt& fault) {
        return refuse(hooks, corrupt_message(hooks, path, fault));
    } catch (const Stopped&) {
        return {DocumentReadResult::Status::stopped, {}, {}, {}};
    }

    // This is the first change to the state, reached only after parsing finished without Corrupt
    // or Stopped.
    replace_table(state.table, doc.table);
    // A new table: what belonged to the old rows goes (a complete document then brings its own).
    state.table.announce_rebuilt();
    // The quantity list is rebuilt from the new grid before apply_settings compares the XY label
    // quantities.
    state.xy.quantities = xy_quantity_list(state.table.grid());
    if (mode == DocumentReadMode::full) apply_settings(doc, state, hooks);
    return done(hooks, path, notice);
}

DocumentReadResult merge_document(std::filesystem::path path, DocumentState& state, const DocumentHooks& hooks) {
    path = unquoted_path(path);
    DocumentReadResult refusal;
    const auto lines = load_lines(path, hooks, refusal);
    if (!lines) return refusal;

    TableRows rows;
    std::optional<ReadShort> notice;
    ReadingProgress progress(hooks, path);
    try {
        // A file whose first line, trimmed, is exactly the data header is taken as a complete
        // document. Any other file must contain the heading mark somewhere in its first line.
        if (!lines->empty() && trim(lines->front()) == section::data) {
            // A complete document: its table is the data to append.
            Cursor in(lines->lines);
            // The header is already known to be the first line, so this find always succeeds and
            // moves past it.
            in.find(section::data);
            rows = read_complete_table(in, *lines, progress);
        } else {
            if (lines->empty() || lines->front().find(section::heading_start) == std::string::npos)
                return refuse(hooks, foreign_message(hooks, path, "<n,Nom,Libellé,Groupe...(1)"));
            std::vector<std::string_view> data;
            bool ended = false;  // a "~" line came
            // Blank lines are left out, except the file's first line, which is always kept as the
            // headings row. The "~" line is kept so that older_format_rows stops at it.
            for (const auto line : lines->lines) {
                ended = trim(line) == "~";
                if (ended || data.empty() || !trim(line).empty()) data.push_back(line);
                if (ended) break;
            }
            // Only the file's own last line can have been cut in the middle.
            const bool whole_lines = ended || lines->last_line_ended || data.back().data() != lines->lines.back().data();
            rows = older_format_rows(data, whole_lines, notice, progress);
        }
    } catch (const Corrupt& fault) {
        return refuse(hooks, corrupt_message(hooks, path, fault));
    } catch (const Stopped&) {
        return {DocumentReadResult::Status::stopped, {}, {}, {}};
    }
    // The first appended analysis takes the row after the last current analysis, counting the
    // headings as row 0.
    const int first_new = state.table.analysis_count() + 1;
    const int added = rows.rows - 1;
    // A merge that would take the table past max_analyses is refused before any row is written.
    if (state.table.analysis_count() + added > max_analyses) {
        const std::string table_full = catalogue_text(hooks, 673);
        return refuse(hooks, (table_full.empty() ? std::string() : table_full + "\n") +
                                 with_values(catalogue_text(hooks, text::beyond_largest_table),
                                             {path.string(), std::to_string(max_analyses)}));
    }

    // For every table column after the first, the file's item under the same heading.
    const auto& headings = rows.headings;
    // source[c] is the file's item index for table column c, or -1 where none matches; entry 0 is
    // not used, since column 0 is renumbered.
    std::vector<int> source(static_cast<std::size_t>(state.table.column_count()), -1);
    for (int c = 1; c < state.table.column_count(); ++c) {
        const auto heading = trim_blanks(state.table.cell(c, 0));
        if (heading.empty()) continue;
        // Headings are compared with blanks trimmed, and the search does not stop at the first
        // match, so with duplicate file headings the last one wins. For example, table headings n,
        // Ca, Mg against file headings n, Mg, Ca give source[1] = 2 and source[2] = 1.
        for (std::size_t k = 0; k < headings.size(); ++k)
            if (trim_blanks(headings[k]) == heading) source[static_cast<std::size_t>(c)] = static_cast<int>(k);
    }
    // The count is raised first, so that the new rows are within it when their cells are written.
    state.table.set_analysis_count(state.table.analysis_count() + added);
    for (int i = 0; i < added; ++i) {
        const int row = first_new + i;
        // Column 0 gets the new row's own number as text from fixed_text, not the file's value.
        state.table.set_cell(0, row, fixed_text(4, 0, row));
        for (int c = 1; c < state.table.column_count(); ++c) {
            const int k = source[static_cast<std::size_t>(c)];
            // Table columns with no matching heading are emptied in the new rows, and file items
            // under headings the table lacks are not kept. File row i + 1 is used because row 0
            // holds the headings.
            state.table.set_cell(c, row, k >= 0 ? rows.cell(k, i + 1) : std::string_view());
        }
    }
    DocumentReadResult result = done(hooks, path, notice);
    // The merged file's headings row, as read, is returned for the report of the headings.
    result.headings = row_text(rows.headings);
    return result;
}

}  // namespace quelvane
