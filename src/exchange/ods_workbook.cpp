/*
 * Reads an ODS workbook by streaming content.xml through an event handler, which turns each
 * table's rows and cells, with their repetitions, into stored texts of the loaded workbook. Edits
 * are written back by parsing content.xml into a document tree. Each repeated row or cell covering
 * an edited position is split into single elements, and the cell's content and value attributes
 * are replaced. The cached results of formulas in each edited table are dropped, and content.xml
 * is replaced in the zip package. open_ods refuses a package lacking content.xml or whose manifest
 * mentions encryption data before loading it.
 */
#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>

#include "exchange/cell_display.h"
#include "exchange/loaded_workbook.h"
#include "exchange/native_workbooks.h"
#include "exchange/xml_events.h"
#include "exchange/zip_package.h"

namespace quelvane {

namespace {

// The repetition count of a row or cell, read whole: a damaged file may claim anything up to
// the largest 64-bit number, and the readers clamp it to what they keep.
long long repeat_of(std::string_view text) {
    long long n = 1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Empty, non-numeric, zero or negative text counts as 1, and a number too large becomes the
    // largest long long for callers to clamp or reject. Characters after the digits are ignored,
    // so "3x" gives 3.
    if (text.empty() || error == std::errc::invalid_argument || n < 1) return 1;
    if (error == std::errc::result_out_of_range) return std::numeric_limits<long long>::max();
    (void)end;
    return n;
}

long long repeat_of(const pugi::xml_node& node, const char* attribute) { return repeat_of(node.attribute(attribute).value()); }

// Rows of a table in document order, through row groups and header rows (walked with a list of
// pending elements, not by recursion: a damaged file may nest groups without end).
void collect_rows(const pugi::xml_node& table, std::vector<pugi::xml_node>& rows) {
    // Each node's next sibling is pushed before a group's first child, so the group's children are
    // popped first and the rows come out in document order.
    std::vector<pugi::xml_node> pending{table.first_child()};
    while (!pending.empty()) {
        auto node = pending.back();
        pending.pop_back();
        if (!node) continue;
        pending.push_back(node.next_sibling());
        const std::string_view name = node.name();
        if (name == "table:table-row") {
            rows.push_back(node);
        } else if (name == "table:table-row-group" || name == "table:table-header-rows" || name == "table:table-rows") {
            pending.push_back(node.first_child());
        }
    }
}

// The element standing for item `index` (from 0) of a run-length list, split out of its
// repetition; items beyond the list are appended to `container`.
pugi::xml_node single_item(const std::vector<pugi::xml_node>& items, const char* repeat_attribute, long long index,
                           pugi::xml_node container, const char* item_name, const char* filler_child) {
    // For example, items repeated 2 and then 5, with index 4: the second item holds indexes 2 to 6
    // and offset is 2. A copy repeated 2 goes before it, a copy repeated 2 goes after it, and the
    // original becomes the single item.
    long long start = 0;
    for (auto node : items) {
        const long long n = repeat_of(node, repeat_attribute);
        if (index - start < n) {
            const long long offset = index - start;
            // The attribute is removed before copying, so each copy carries only the count
            // appended to it.
            node.remove_attribute(repeat_attribute);
            if (offset > 0) {
                auto before = node.parent().insert_copy_before(node, node);
                before.append_attribute(repeat_attribute) = offset;
            }
            if (n - offset - 1 > 0) {
                auto after = node.parent().insert_copy_after(node, node);
                after.append_attribute(repeat_attribute) = n - offset - 1;
            }
            return node;
        }
        start += n;
    }
    // Past the list, one filler repeated over the gap keeps the new item at its index. With a
    // filler_child, as for rows, the filler and the new row each get one empty cell.
    if (index > start) {
        auto filler = container.append_child(item_name);
        filler.append_attribute(repeat_attribute) = index - start;
        if (filler_child) filler.append_child(filler_child);
    }
    auto item = container.append_child(item_name);
    if (filler_child) item.append_child(filler_child);
    return item;
}

class OdsWorkbook final : public LoadedWorkbook {
public:
    explicit OdsWorkbook(ZipPackage package) : package_(std::move(package)) {}

    // A content.xml with no table gives no sheet and is refused.
    bool load(std::string& error) {
        Content content(*this);
        if (!read_xml_part(package_, "content.xml", content, error)) return false;
        if (sheets_.empty()) {
            error = "no sheet";
            return false;
        }
        return true;
    }

protected:
    bool writable() const override { return true; }

    bool write_edits(const Edits& edits, std::string& error) override {
        auto document = parse(error);
        if (!document) return false;
        // Sheet indexes of the edits are matched in order to the table:table children of
        // office:spreadsheet; edits for an index past them are skipped.
        const auto spreadsheet = document->child("office:document-content").child("office:body").child("office:spreadsheet");
        std::vector<pugi::xml_node> tables;
        for (const auto& table : spreadsheet.children("table:table")) tables.push_back(table);
        for (const auto& [sheet, cells] : edits) {
            if (sheet >= static_cast<int>(tables.size())) continue;
            auto table = tables[static_cast<std::size_t>(sheet)];
            for (const auto& [position, text] : cells) {
                // Rows are collected again for each cell, because the previous single_item call
                // may have split or appended elements.
                std::vector<pugi::xml_node> rows;
                collect_rows(table, rows);
                auto row = single_item(rows, "table:number-rows-repeated", position.first - 1, table, "table:table-row",
                                       "table:table-cell");
                std::vector<pugi::xml_node> row_cells;
                for (const auto& cell : row.children()) {
                    const std::string_view name = cell.name();
                    if (name == "table:table-cell" || name == "table:covered-table-cell") row_cells.push_back(cell);
                }
                auto cell = single_item(row_cells, "table:number-columns-repeated", position.second - 1, row,
                                        "table:table-cell", nullptr);
                // A covered cell of a merged area is turned into an ordinary cell so it can hold
                // the text.
                cell.set_name("table:table-cell");
                while (cell.first_child()) cell.remove_child(cell.first_child());
                // Every typed value and the formula go, so no old value contradicts the new text
                // and no formula recomputes it.
                for (const char* attribute : {"office:value", "office:date-value", "office:time-value",
                                              "office:boolean-value", "office:value-type", "calcext:value-type",
                                              "table:formula", "office:currency"}) {
                    cell.remove_attribute(attribute);
                }
                // Text that is_plain_number accepts is stored as a float with itself as the value,
                // so the spreadsheet program takes it as a number. Any other text is stored as a
                // string.
                if (is_plain_number(text)) {
                    cell.append_attribute("office:value-type") = "float";
                    cell.append_attribute("office:value") = text.c_str();
                } else {
                    cell.append_attribute("office:value-type") = "string";
                }
                cell.append_child("text:p").text() = text.c_str();
            }
            // This runs once per edited sheet, after all its cells are written.
            forget_formula_results(table);
        }
        std::ostringstream out;
        // Written without added indentation or line breaks.
        document->save(out, "", pugi::format_raw);
        return package_.replace_parts({{"content.xml", out.str()}}, error);
    }

private:
    // The tables of content.xml as they stream by: names, and the texts of their cells as shown.
    class Content final : public XmlEvents {
    public:
        explicit Content(OdsWorkbook& book) : book_(book) {}

        // Inside a skipped element nothing is handled. Inside a paragraph only inline markers are
        // handled, and inside a cell only its direct text:p children, so tables or shapes nested
        // in a cell add nothing.
        void open(std::string_view name, const XmlAttributes& attributes) override {
            ++depth_;
            if (skip_depth_ > 0) return;
            if (paragraph_depth_ > 0) return open_in_paragraph(name, attributes);
            if (cell_depth_ > 0) {
                if (name == "text:p" && depth_ == cell_depth_ + 1) {
                    // Paragraphs after the first are joined with a newline: text:p "Ca" and "40"
                    // give "Ca\n40".
                    if (paragraphs_++ > 0) text_ += '\n';
                    paragraph_depth_ = depth_;
                }
                return;
            }
            // Only a table outside any other table starts a sheet, named by its table:name
            // attribute; rows restart at 1.
            if (name == "table:table" && table_depth_ == 0) {
                if (book_.sheets_.size() == most_workbook_sheets) return fail("too many sheets");
                table_depth_ = depth_;
                book_.sheets_.push_back({});
                book_.sheets_.back().name = attributes.value("table:name");
                row_ = 1;
            } else if (table_depth_ > 0 && name == "table:table-row" && row_depth_ == 0) {
                row_depth_ = depth_;
                row_repeat_ = repeat_of(attributes.value("table:number-rows-repeated"));
                // Written as a subtraction so that a repeat near the largest long long cannot
                // overflow. From row 1, a repeat equal to largest_sheet_rows passes and one more
                // is refused.
                if (row_repeat_ > largest_sheet_rows - (row_ - 1)) {
                    return fail("rows repeated " + std::to_string(row_repeat_) + " times from row " + std::to_string(row_) +
                                ", past the largest sheet (" + std::to_string(largest_sheet_rows) + " rows)");
                }
                row_texts_.clear();
                row_formulas_.clear();
                column_ = 1;
            } else if (row_depth_ > 0 && row_ > kept_sheet_rows) {
                // Past the kept rows, the first thing shown ends the reading of the workbook: the
                // rest can be any size, and no import reaches it (the sheets after this one are
                // not listed). Empty rows there, as programs write them to the sheet's end, pass.
                if (attributes.has("office:value-type") || name == "text:p") {
                    book_.sheets_.back().rows_cut = true;
                    finish();
                }
            } else if (row_depth_ > 0 && (name == "table:table-cell" || name == "table:covered-table-cell")) {
                start_cell(name, attributes);
            }
        }

        // The depth is noted before it is lowered, so each close meets the counter that recorded
        // the same element's open.
        void close(std::string_view) override {
            const int closing = depth_--;
            if (skip_depth_ > 0) {
                if (closing == skip_depth_) skip_depth_ = 0;
                return;
            }
            if (closing == paragraph_depth_) paragraph_depth_ = 0;
            else if (closing == cell_depth_) end_cell();
            else if (closing == row_depth_) end_row();
            else if (closing == table_depth_) table_depth_ = 0;
        }

        void text(std::string_view characters) override {
            if (paragraph_depth_ == 0 || skip_depth_ > 0) return;
            // Characters outside a paragraph, such as whitespace between elements, are ignored.
            // Text that would take the cell past longest_cell_text fails the whole read.
            if (text_.size() + characters.size() > longest_cell_text) return too_long();
            text_.append(characters);
        }

    private:
        // A run of "text:s" blanks is shown whole up to this many.
        static constexpr long long longest_blank_run = 1000;
        // No spreadsheet program makes larger sheets: a repetition past them is a damaged file.
        static constexpr long long largest_sheet_rows = 1 << 24;
        static constexpr long long largest_sheet_columns = 16384;

        void too_long() { fail("a cell holds more than " + std::to_string(longest_cell_text >> 20) + " MB of text"); }

        void open_in_paragraph(std::string_view name, const XmlAttributes& attributes) {
            // text:s adds its text:c count of blanks (1 by default, at most longest_blank_run),
            // text:tab a tab and text:line-break a newline. These and an annotation then have
            // their content skipped, which keeps an annotation's text out of the cell.
            if (name == "text:s") {
                const auto blanks = static_cast<std::size_t>(std::min(repeat_of(attributes.value("text:c")), longest_blank_run));
                if (text_.size() + blanks > longest_cell_text) return too_long();
                text_.append(blanks, ' ');
            } else if (name == "text:tab") {
                text_ += '\t';
            } else if (name == "text:line-break") {
                text_ += '\n';
            } else if (name != "office:annotation") {
                return;  // spans and links: their text belongs to the paragraph
            }
            skip_depth_ = depth_;
        }

        void start_cell(std::string_view name, const XmlAttributes& attributes) {
            cell_depth_ = depth_;
            covered_ = name == "table:covered-table-cell";
            column_repeat_ = repeat_of(attributes.value("table:number-columns-repeated"));
            // Like rows, a repetition past largest_sheet_columns is refused: from column 16384
            // only a repeat of 1 passes.
            if (column_repeat_ > largest_sheet_columns - (column_ - 1)) {
                return fail("a cell repeated " + std::to_string(column_repeat_) + " times from column " +
                            std::to_string(column_) + ", past the largest sheet (" + std::to_string(largest_sheet_columns) +
                            " columns)");
            }
            text_.clear();
            paragraphs_ = 0;
            formula_ = attributes.has("table:formula");
            value_type_ = attributes.value("office:value-type");
            // The value attribute read depends on the type, so shown_text can show a cell that has
            // no paragraph.
            value_ = value_type_ == "date" ? attributes.value("office:date-value")
                   : value_type_ == "boolean" ? attributes.value("office:boolean-value")
                                              : attributes.value("office:value");
        }

        void end_cell() {
            cell_depth_ = 0;
            // Covered cells belong to a merged area: they show nothing.
            if (!covered_ && formula_) {
                // Each column the repetition covers, up to the last kept one, is recorded as
                // computed by a formula.
                for (long long c = column_; c < column_ + column_repeat_ && c <= kept_sheet_columns; ++c) row_formulas_.push_back(c);
            }
            // A non-empty shown text fills every column the repetition covers within the kept
            // ones: a cell at column 3 repeated 4 times fills columns 3 to 6 when they are kept.
            // An empty text, numbered 0, leaves row_texts_ as it is.
            if (!covered_ && column_ <= kept_sheet_columns) {
                if (const TextId text = book_.keep_text(shown_text())) {
                    const auto last = static_cast<std::size_t>(std::min<long long>(kept_sheet_columns, column_ - 1 + column_repeat_));
                    row_texts_.resize(std::max(row_texts_.size(), last), 0);
                    std::fill(row_texts_.begin() + column_ - 1, row_texts_.begin() + static_cast<long>(last), text);
                }
            }
            // The column advances for covered cells and cells past the kept columns too, so later
            // cells land in their true column.
            column_ += column_repeat_;
        }

        // The text of the cell as shown; files from other producers may carry the value alone.
        std::string_view shown_text() {
            // Paragraph text comes first when there is any. Otherwise a number is formatted by
            // displayed_number with "General", and a date shows its value text. A boolean is
            // "VRAI" when its value begins with 1, t, T, y or Y, and "FAUX" otherwise. Other types
            // give the text cleared in start_cell, that is empty.
            if (paragraphs_ > 0) return text_;
            if (value_type_ == "float" || value_type_ == "percentage" || value_type_ == "currency") {
                text_ = displayed_number(std::strtod(value_.c_str(), nullptr), "General");
            } else if (value_type_ == "date") {
                text_ = value_;
            } else if (value_type_ == "boolean") {
                text_ = !value_.empty() && std::string_view("1tTyY").find(value_.front()) != std::string_view::npos ? "VRAI" : "FAUX";
            }
            return text_;
        }

        void end_row() {
            row_depth_ = 0;
            // A repeated row with something in it is kept row by row up to the last kept row;
            // the budgets end a hostile repetition long before that.
            if (std::string why; !book_.put_rows(book_.sheets_.back(), row_, row_repeat_, row_texts_, why)) return fail(why);
            // Formula cells are noted for each repeated row within the kept rows, each one charged
            // against the cell budget.
            for (long long k = 0; k < row_repeat_ && row_ + k <= kept_sheet_rows; ++k) {
                for (const long long c : row_formulas_) {
                    if (std::string why; !book_.note_formula(book_.sheets_.back(), row_ + k, c, why)) return fail(why);
                }
            }
            // The row advances by the whole repeat even past the kept rows, so a later shown value
            // there is caught in open and ends the reading.
            row_ += row_repeat_;
        }

        OdsWorkbook& book_;
        // The depth at which the current table, row, cell, paragraph or skipped element began; 0
        // when not inside one.
        int depth_ = 0, skip_depth_ = 0, table_depth_ = 0, row_depth_ = 0, cell_depth_ = 0, paragraph_depth_ = 0;
        long long row_ = 1, row_repeat_ = 1, column_ = 1, column_repeat_ = 1;
        std::vector<TextId> row_texts_;  // the current row's cells, column 1 first
        std::vector<long long> row_formulas_;  // the current row's columns a formula computes
        bool covered_ = false, formula_ = false;
        int paragraphs_ = 0;
        std::string text_, value_type_, value_;
    };

    // The results a formula held were computed from the cells before the edit: without them, the
    // spreadsheet program computes each formula again when it opens the workbook.
    static void forget_formula_results(pugi::xml_node table) {
        // Finds formula cells at any depth of the table, row groups included. It removes their
        // typed values and shown paragraphs and leaves the formula itself.
        for (auto node : table.select_nodes(".//table:table-cell[@table:formula]")) {
            auto cell = node.node();
            for (const char* attribute : {"office:value", "office:date-value", "office:time-value", "office:boolean-value",
                                          "office:string-value", "office:value-type", "calcext:value-type"})
                cell.remove_attribute(attribute);
            while (cell.first_child()) cell.remove_child(cell.first_child());
        }
    }

    // content.xml is parsed whole into a document tree only when writing edits; loading uses the
    // event handler instead.
    std::optional<pugi::xml_document> parse(std::string& error) const {
        const auto bytes = package_.read("content.xml", error);
        if (!bytes) return std::nullopt;
        std::optional<pugi::xml_document> document(std::in_place);
        const auto parsed = document->load_buffer(bytes->data(), bytes->size());
        if (!parsed) {
            error = std::string("content.xml: ") + parsed.description();
            return std::nullopt;
        }
        return document;
    }

    ZipPackage package_;
};

}  // namespace

std::unique_ptr<Workbook> open_ods(const std::filesystem::path& file, std::string& error) {
    auto package = ZipPackage::open(file, error);
    if (!package) return nullptr;
    if (!package->has("content.xml")) {
        error = "no content.xml";
        return nullptr;
    }
    // A password-protected ODS keeps its content encrypted; the manifest says so.
    std::string ignored;
    // A manifest that cannot be read does not stop the load, because its error is discarded; only
    // the text "encryption-data" in it refuses the file.
    if (const auto manifest = package->read("META-INF/manifest.xml", ignored, std::uint64_t{16} << 20);
        manifest && manifest->find("encryption-data") != std::string::npos) {
        error = "password-protected workbook";
        return nullptr;
    }
    // The workbook takes over the package and uses it to read content.xml again and replace it
    // when edits are saved.
    auto workbook = std::make_unique<OdsWorkbook>(std::move(*package));
    if (!workbook->load(error)) return nullptr;
    return workbook;
}

}  // namespace quelvane
