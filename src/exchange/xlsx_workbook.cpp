/*
 * Reads an XLSX workbook from its zip package into the texts of each sheet's cells, and writes
 * cell edits back into the sheet parts. `open_xlsx` opens the package, then `load` reads the sheet
 * list and its relationships, the shared strings, the styles and finally each sheet, streaming the
 * sheet through `SheetCells`, which stores each cell with the base class's `keep_text` and `put`.
 * Shared strings and styles must be loaded before any sheet, because sheet cells index into
 * `shared_` and `formats_`. Writing parses each edited sheet part again with pugixml, changes its
 * cells, drops cached formula results and hands all new parts to the package together.
 */
#include <pugixml.hpp>

#include <charconv>
#include <map>
#include <optional>
#include <sstream>

#include "exchange/cell_display.h"
#include "exchange/loaded_workbook.h"
#include "exchange/native_workbooks.h"
#include "exchange/xml_events.h"
#include "exchange/zip_package.h"

namespace quelvane {

namespace {

// The workbook's own lists (sheets, relationships, styles) are small in any real file; their
// parts get a smaller limit, and so do the counts kept from them.
constexpr std::uint64_t largest_list_part = 16ull << 20;
// Also the highest number format id kept: a `numFmtId` outside 0 to this is treated as 0 for a
// cell style and dropped for a custom format.
constexpr long long most_list_entries = 65536;

// "AB12" -> row 12, column 28; false for a malformed reference.
bool parse_reference(std::string_view reference, int& row, int& column) {
    // Letters count in base 26 with no zero digit, so "AB" is 1 × 26 + 2 = 28; checking the bounds
    // inside each loop stops an endless string of letters or digits from overflowing. Lowercase
    // letters or a "$" make the reference malformed.
    std::size_t i = 0;
    int c = 0;
    while (i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z') {
        c = c * 26 + (reference[i] - 'A' + 1);
        if (c > 16384) return false;
        ++i;
    }
    int r = 0;
    const std::size_t digits = i;
    while (i < reference.size() && reference[i] >= '0' && reference[i] <= '9') {
        r = r * 10 + (reference[i] - '0');
        if (r > 1048576) return false;
        ++i;
    }
    // `digits` is where the digits begin, so `digits == 0` means no letters and `i == digits`
    // means no digits; "A0" fails on `r == 0`.
    if (i != reference.size() || digits == 0 || i == digits || c == 0 || r == 0) return false;
    row = r;
    column = c;
    return true;
}

std::string column_letters(int column) {
    std::string letters;
    // The inverse of `parse_reference`: 28 gives (27 % 26) = 1, so 'B', then column 27 / 26 = 1
    // gives 'A', so "AB". Zero or a negative number gives an empty string.
    for (; column > 0; column = (column - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    return letters;
}

std::optional<long long> whole_number(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // `from_chars` takes no leading '+' or space, and any trailing character makes the whole text
    // rejected.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool true_attribute(std::string_view value) { return value == "1" || value == "true"; }

std::string too_long_text() { return "a cell holds more than " + std::to_string(longest_cell_text >> 20) + " MB of text"; }

// Relationship targets are taken as relative to "xl/" unless they start with '/', which names a
// path from the package root: "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" both give
// "xl/worksheets/sheet1.xml".
std::string part_path(std::string_view target) {
    if (!target.empty() && target.front() == '/') return std::string(target.substr(1));
    return "xl/" + std::string(target);
}

// Collects the text of a shared or inline string: plain, or the runs of rich text joined, with
// the phonetic readings left out.
class StringText {
public:
    // `phonetic_` counts open `rPh` elements, so a `t` anywhere inside a phonetic reading never
    // switches text collection on.
    void open(std::string_view name) {
        if (name == "rPh") ++phonetic_;
        else if (name == "t" && phonetic_ == 0) in_text_ = true;
    }
    void close(std::string_view name) {
        if (name == "rPh" && phonetic_ > 0) --phonetic_;
        else if (name == "t") in_text_ = false;
    }
    // False once the text passes the longest a cell may hold.
    bool text(std::string_view characters) {
        if (!in_text_) return true;
        // Checked before appending, so `value_` never grows past `longest_cell_text`.
        if (value_.size() + characters.size() > longest_cell_text) return false;
        value_.append(characters);
        return true;
    }
    const std::string& value() const { return value_; }
    // Lets one instance be reused for each string item in turn.
    void clear() {
        value_.clear();
        in_text_ = false;
        phonetic_ = 0;
    }

private:
    std::string value_;
    bool in_text_ = false;
    int phonetic_ = 0;
};

struct SheetEntry {
    std::string name, relation;
};

// Keeps the sheets in the workbook's order, each with its name and relationship id, and the
// workbook's date system flag. Reaching the cap calls `fail` instead of adding the sheet.
class WorkbookList final : public XmlEvents {
public:
    void open(std::string_view name, const XmlAttributes& attributes) override {
        if (name == "workbookPr") date1904 = true_attribute(attributes.value("date1904"));
        if (name != "sheet") return;
        // The cap is checked before each push, so an equality test is enough.
        if (static_cast<long long>(sheets.size()) == most_list_entries) return fail("more than " + std::to_string(most_list_entries) + " sheets");
        sheets.push_back({std::string(attributes.value("name")), std::string(attributes.value("r:id"))});
    }
    void close(std::string_view) override {}
    void text(std::string_view) override {}

    bool date1904 = false;
    std::vector<SheetEntry> sheets;
};

class Relationships final : public XmlEvents {
public:
    void open(std::string_view name, const XmlAttributes& attributes) override {
        if (name != "Relationship") return;
        if (static_cast<long long>(targets.size()) == most_list_entries) return fail("more than " + std::to_string(most_list_entries) + " relationships");
        // A repeated Id overwrites the earlier target without growing the map.
        targets[std::string(attributes.value("Id"))] = attributes.value("Target");
    }
    void close(std::string_view) override {}
    void text(std::string_view) override {}

    std::map<std::string, std::string> targets;
};

// Keeps the custom number formats by id, and for each `xf` of `cellXfs`, in order, its number
// format id; the position in `cell_formats` is the style index a sheet cell gives in its `s`
// attribute. `xf` elements outside `cellXfs` are skipped because `in_cell_formats_` is only set
// between its open and close.
class Styles final : public XmlEvents {
public:
    void open(std::string_view name, const XmlAttributes& attributes) override {
        if (name == "cellXfs") in_cell_formats_ = true;
        if (name == "numFmt") {
            if (static_cast<long long>(custom.size()) == most_list_entries) return fail("more than " + std::to_string(most_list_entries) + " number formats");
            const auto id = whole_number(attributes.value("numFmtId"));
            // A repeated id keeps the last format code.
            if (id && *id >= 0 && *id <= most_list_entries) custom[static_cast<int>(*id)] = attributes.value("formatCode");
        } else if (name == "xf" && in_cell_formats_) {
            if (static_cast<long long>(cell_formats.size()) == most_list_entries) return fail("more than " + std::to_string(most_list_entries) + " cell styles");
            const auto id = whole_number(attributes.value("numFmtId"));
            cell_formats.push_back(id && *id >= 0 && *id <= most_list_entries ? static_cast<int>(*id) : 0);
        }
    }
    void close(std::string_view name) override {
        if (name == "cellXfs") in_cell_formats_ = false;
    }
    void text(std::string_view) override {}

    std::map<int, std::string> custom;
    std::vector<int> cell_formats;

private:
    bool in_cell_formats_ = false;
};

class XlsxWorkbook final : public LoadedWorkbook {
public:
    explicit XlsxWorkbook(ZipPackage package) : package_(std::move(package)) {}

    // Sheets are read last: they need the shared strings, the date system and the formats
    // collected before them.
    bool load(std::string& error) {
        WorkbookList workbook;
        Relationships rels;
        if (!read_list("xl/workbook.xml", workbook, error) || !read_list("xl/_rels/workbook.xml.rels", rels, error)) {
            return false;
        }
        date1904_ = workbook.date1904;
        if (package_.has("xl/sharedStrings.xml")) {
            SharedStrings strings(*this);
            if (!read_xml_part(package_, "xl/sharedStrings.xml", strings, error)) return false;
        }
        if (package_.has("xl/styles.xml") && !read_list("xl/styles.xml", styles_, error)) return false;
        // `formats_` runs parallel to `cell_formats`: the custom code when the id is defined in
        // the styles part, otherwise the built-in code for that id. The views into
        // `styles_.custom` stay valid because map nodes never move and `styles_` lives as long as
        // the workbook.
        for (const int id : styles_.cell_formats) {
            const auto custom = styles_.custom.find(id);
            formats_.push_back(custom != styles_.custom.end() ? std::string_view(custom->second) : builtin_number_format(id));
        }
        for (const auto& sheet : workbook.sheets) {
            const auto target = rels.targets.find(sheet.relation);
            // A sheet whose relationship is missing is skipped, which keeps `sheets_` and
            // `sheet_parts_` the same length; `write_edits` relies on that shared index.
            if (target == rels.targets.end()) continue;
            sheets_.push_back({});
            sheets_.back().name = sheet.name;
            sheet_parts_.push_back(part_path(target->second));
            // `cells` holds a reference to `sheets_.back()`, used only within this iteration,
            // before the next `push_back` can move it.
            SheetCells cells(*this, sheets_.back());
            if (!read_xml_part(package_, sheet_parts_.back(), cells, error)) return false;
        }
        if (sheets_.empty()) {
            error = "no worksheet";
            return false;
        }
        return true;
    }

protected:
    bool writable() const override { return true; }

    // Each edited sheet part is parsed again from the package, changed and saved raw. Any parse
    // failure returns before `replace_parts`, so the package receives the new parts only once
    // every edited sheet has been rebuilt.
    bool write_edits(const Edits& edits, std::string& error) override {
        std::map<std::string, std::string> parts;
        for (const auto& [sheet, cells] : edits) {
            const auto& part = sheet_parts_[static_cast<std::size_t>(sheet)];
            auto document = parse(part, error);
            if (!document) return false;
            auto data = document->child("worksheet").child("sheetData");
            if (!data) data = document->child("worksheet").append_child("sheetData");
            for (const auto& [position, text] : cells) write_cell(data, position.first, position.second, text);
            // Runs over the whole sheet after the edits, not only the edited cells, since any
            // formula may depend on them.
            forget_formula_results(data);
            std::ostringstream out;
            document->save(out, "", pugi::format_raw);
            parts[part] = out.str();
        }
        return package_.replace_parts(parts, error);
    }

private:
    // The shared strings in order: each kept once in the workbook's texts.
    class SharedStrings final : public XmlEvents {
    public:
        explicit SharedStrings(XlsxWorkbook& book) : book_(book) {}
        // Each `si` starts a fresh item; elements inside it go to `StringText`, so the `t` of
        // every rich-text run is joined and phonetic readings are skipped.
        void open(std::string_view name, const XmlAttributes&) override {
            if (name == "si") {
                in_item_ = true;
                item_.clear();
            } else if (in_item_) {
                item_.open(name);
            }
        }
        void close(std::string_view name) override {
            if (!in_item_) return;
            if (name != "si") return item_.close(name);
            in_item_ = false;
            // Two limits are checked: the memory of the index list itself and, after the text is
            // kept, the workbook's text budget.
            if (book_.shared_.size() * sizeof(TextId) >= workbook_cell_budget) return fail("too many shared strings");
            book_.shared_.push_back(book_.keep_text(item_.value()));
            if (std::string why; !book_.within_text_budget(why)) fail(why);
        }
        void text(std::string_view characters) override {
            if (in_item_ && !item_.text(characters)) fail(too_long_text());
        }

    private:
        XlsxWorkbook& book_;
        StringText item_;
        bool in_item_ = false;
    };

    // The cells of one sheet, kept as they stream by; merged areas show their first cell only.
    class SheetCells final : public XmlEvents {
    public:
        SheetCells(XlsxWorkbook& book, SheetTexts& sheet) : book_(book), sheet_(sheet) {}

        void open(std::string_view name, const XmlAttributes& attributes) override {
            if (in_cell_) return open_in_cell(name);
            if (name == "row") {
                const auto r = whole_number(attributes.value("r"));
                // A row without a valid `r` takes the number after the previous row: after r="5",
                // two rows without `r` become 6 and 7.
                row_ = r && *r >= 1 ? *r : next_row_;
                next_row_ = row_ + 1;
                next_column_ = 1;
                // Rows come in order: from the first one past the kept rows on, nothing is read.
                if (row_ > kept_sheet_rows) {
                    sheet_.rows_cut = true;
                    finish();
                }
            } else if (name == "c") {
                // Each row restarts the column count at 1 for cells that carry no reference.
                start_cell(attributes);
            } else if (name == "mergeCell") {
                if (++merges_ > most_list_entries) return fail("more than " + std::to_string(most_list_entries) + " merged areas");
                merge(attributes.value("ref"));
            }
        }
        void close(std::string_view name) override {
            if (!in_cell_) return;
            if (name == "c") return end_cell();
            if (name == "v") in_value_ = false;
            else if (name == "is") in_inline_ = false;
            else if (in_inline_) inline_.close(name);
        }
        void text(std::string_view characters) override {
            if (in_value_) {
                if (value_.size() + characters.size() > longest_cell_text) return fail(too_long_text());
                value_.append(characters);
            } else if (in_inline_ && !inline_.text(characters)) {
                fail(too_long_text());
            }
        }

    private:
        void start_cell(const XmlAttributes& attributes) {
            in_cell_ = true;
            // A cell without `r` sits in the current row, one column past the previous cell: after
            // `<c r="C2">` a bare `<c>` is D2. A malformed `r` skips the cell and leaves the
            // column count where it was.
            cell_row_ = row_;
            cell_column_ = next_column_;
            if (attributes.has("r")) {
                int r = 0, c = 0;
                skip_cell_ = !parse_reference(attributes.value("r"), r, c);
                if (!skip_cell_) {
                    cell_row_ = r;
                    cell_column_ = c;
                }
            } else {
                skip_cell_ = false;
            }
            if (!skip_cell_) next_column_ = cell_column_ + 1;
            type_ = attributes.value("t");
            const auto style = whole_number(attributes.value("s"));
            // A missing, malformed or negative style index becomes 0.
            style_ = style && *style >= 0 ? static_cast<std::size_t>(*style) : 0;
            value_.clear();
            has_value_ = false;
            has_formula_ = false;
            inline_.clear();
        }
        void open_in_cell(std::string_view name) {
            if (name == "v") {
                in_value_ = true;
                has_value_ = true;
            } else if (name == "f" && !in_inline_) {
                has_formula_ = true;
            } else if (name == "is") {
                in_inline_ = true;
            } else if (in_inline_) {
                inline_.open(name);
            }
        }
        void end_cell() {
            in_cell_ = in_value_ = in_inline_ = false;
            // Cells past `kept_sheet_columns` are read but not stored, and a formula is noted only
            // after its cell was stored.
            if (skip_cell_ || cell_column_ > kept_sheet_columns) return;
            const TextId text = cell_text();
            if (std::string why; !book_.put(sheet_, cell_row_, cell_column_, text, why)) return fail(why);
            if (std::string why; has_formula_ && !book_.note_formula(sheet_, cell_row_, cell_column_, why)) fail(why);
        }

        TextId cell_text() {
            // An inline string is kept even without a `v` element; any other cell with no value
            // gets text id 0.
            if (type_ == "inlineStr") return book_.keep_text(inline_.value());
            if (!has_value_) return 0;
            if (type_ == "s") {
                const auto index = whole_number(value_);
                return index && *index >= 0 && *index < static_cast<long long>(book_.shared_.size())
                           ? book_.shared_[static_cast<std::size_t>(*index)]
                           : book_.keep_text(unreadable_cell);
            }
            if (type_ == "str" || type_ == "e") return book_.keep_text(value_);
            // Booleans show as the French words for true and false, whatever the cell's style.
            if (type_ == "b") return book_.keep_text(value_ == "1" ? "VRAI" : "FAUX");
            char* end = nullptr;
            const double x = std::strtod(value_.c_str(), &end);
            // Text that does not start with a number, such as a cached result of an unknown type,
            // is kept as it stands.
            if (end == value_.c_str()) return book_.keep_text(value_);
            // A style index past the known styles falls back to "General".
            const std::string_view format = style_ < book_.formats_.size() ? book_.formats_[style_] : "General";
            return book_.keep_text(displayed_number(x, format, book_.date1904_));
        }

        // Clears every kept cell of the area but its first one. Each area costs at most the cells
        // kept inside it, and all of them together a bounded amount of work.
        void merge(std::string_view range) {
            const auto colon = range.find(':');
            int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
            if (colon == std::string_view::npos || !parse_reference(range.substr(0, colon), r1, c1) ||
                !parse_reference(range.substr(colon + 1), r2, c2)) {
                return;
            }
            // Only cells already stored are touched; the schema places `mergeCells` after
            // `sheetData`, so the sheet's cells are present. For "A1:B2" the cells B1, A2 and B2
            // are cleared, as far as they were stored.
            for (int r = r1; r <= r2 && r <= static_cast<int>(sheet_.rows.size()); ++r) {
                auto& cells = sheet_.rows[static_cast<std::size_t>(r - 1)];
                for (int c = c1; c <= c2 && c <= static_cast<int>(cells.size()); ++c) {
                    // `merge_work_` adds up across every merged area of the sheet, so many small
                    // areas and one huge area both hit the same 50 000 000 ceiling.
                    if (++merge_work_ > merge_work_limit) return fail("too many merged areas");
                    if (r != r1 || c != c1) cells[static_cast<std::size_t>(c - 1)] = 0;
                }
            }
        }

        static constexpr long long merge_work_limit = 50'000'000;

        XlsxWorkbook& book_;
        SheetTexts& sheet_;
        long long row_ = 0, next_row_ = 1, next_column_ = 1;
        long long cell_row_ = 0, cell_column_ = 0;
        bool in_cell_ = false, in_value_ = false, in_inline_ = false, has_value_ = false, has_formula_ = false, skip_cell_ = false;
        std::string type_;
        std::size_t style_ = 0;
        std::string value_;
        StringText inline_;
        long long merges_ = 0, merge_work_ = 0;
    };

    bool read_list(const std::string& part, XmlEvents& events, std::string& error) const {
        // The list parts are read whole: they are small, and the limit keeps them so.
        const auto bytes = package_.read(part, error, largest_list_part);
        return bytes && read_xml_text(*bytes, part, events, error);
    }

    std::optional<pugi::xml_document> parse(const std::string& part, std::string& error) const {
        // Sheet parts are read with no limit argument, unlike the list parts.
        const auto bytes = package_.read(part, error);
        if (!bytes) return std::nullopt;
        std::optional<pugi::xml_document> document(std::in_place);
        const auto parsed = document->load_buffer(bytes->data(), bytes->size());
        if (!parsed) {
            error = part + ": " + parsed.description();
            return std::nullopt;
        }
        return document;
    }

    // The results a formula held were computed from the cells before the edit: without them, the
    // spreadsheet program computes each formula again when it opens the workbook.
    static void forget_formula_results(pugi::xml_node data) {
        for (auto row : data.children("row")) {
            for (auto cell : row.children("c")) {
                if (!cell.child("f")) continue;
                cell.remove_child("v");
                cell.remove_attribute("t");
            }
        }
    }

    // Rows are searched by their `r` in document order: the first row with a larger number gets
    // the new row inserted before it, so rows stay ascending, and none larger appends it. Writing
    // B3 into rows 1 and 5 inserts row 3 before row 5. Cells are placed the same way by column,
    // skipping cells whose reference does not parse.
    static void write_cell(pugi::xml_node data, int row, int column, const std::string& text) {
        const std::string reference = column_letters(column) + std::to_string(row);
        pugi::xml_node row_node;
        for (auto candidate : data.children("row")) {
            const int r = candidate.attribute("r").as_int();
            if (r == row) {
                row_node = candidate;
                break;
            }
            if (r > row) {
                row_node = data.insert_child_before("row", candidate);
                row_node.append_attribute("r") = row;
                break;
            }
        }
        if (!row_node) {
            row_node = data.append_child("row");
            row_node.append_attribute("r") = row;
        }
        pugi::xml_node cell;
        for (auto candidate : row_node.children("c")) {
            int r = 0, c = 0;
            if (!parse_reference(candidate.attribute("r").value(), r, c)) continue;
            if (c == column) {
                cell = candidate;
                break;
            }
            if (c > column) {
                cell = row_node.insert_child_before("c", candidate);
                break;
            }
        }
        if (!cell) cell = row_node.append_child("c");
        while (cell.first_child()) cell.remove_child(cell.first_child());
        if (!cell.attribute("r")) cell.append_attribute("r");
        cell.attribute("r") = reference.c_str();
        cell.remove_attribute("t");
        // A plain number is stored as a bare value with no type; any other text becomes an inline
        // string whose `xml:space` keeps its leading and trailing spaces.
        if (is_plain_number(text)) {
            cell.append_child("v").text() = text.c_str();
            return;
        }
        cell.append_attribute("t") = "inlineStr";
        auto t = cell.append_child("is").append_child("t");
        t.append_attribute("xml:space") = "preserve";
        t.text() = text.c_str();
    }

    ZipPackage package_;
    bool date1904_ = false;
    std::vector<TextId> shared_;
    Styles styles_;
    std::vector<std::string_view> formats_;  // by cell style; point into `styles_` or the built-in codes
    std::vector<std::string> sheet_parts_;
};

}  // namespace

// Returns null with `error` set when the package cannot be opened or any part of it cannot be
// loaded.
std::unique_ptr<Workbook> open_xlsx(const std::filesystem::path& file, std::string& error) {
    auto package = ZipPackage::open(file, error);
    if (!package) return nullptr;
    auto workbook = std::make_unique<XlsxWorkbook>(std::move(*package));
    if (!workbook->load(error)) return nullptr;
    return workbook;
}

}  // namespace quelvane
