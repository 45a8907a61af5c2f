#include <pugixml.hpp>

#include <optional>
#include <sstream>

#include "exchange/cell_display.h"
#include "exchange/loaded_workbook.h"
#include "exchange/native_workbooks.h"
#include "exchange/zip_package.h"

namespace quelvane {

namespace {

// Repetition counts are bounded: a sheet ends with a row repeated up to the sheet's million
// rows, and a damaged file may claim anything.
constexpr int largest_row = 1048576;
constexpr int largest_column = 16384;

int repeat_of(const pugi::xml_node& node, const char* attribute) {
    const int n = node.attribute(attribute).as_int(1);
    return n < 1 ? 1 : n;
}

// A paragraph's text as shown: spans followed, "text:s" blanks, tabs and line breaks.
void append_paragraph(const pugi::xml_node& node, std::string& out) {
    for (const auto& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
            continue;
        }
        const std::string_view name = child.name();
        if (name == "text:s") {
            out.append(static_cast<std::size_t>(std::min(repeat_of(child, "text:c"), 1000)), ' ');
        } else if (name == "text:tab") {
            out += '\t';
        } else if (name == "text:line-break") {
            out += '\n';
        } else if (name != "office:annotation") {
            append_paragraph(child, out);
        }
    }
}

std::string cell_text(const pugi::xml_node& cell) {
    std::string text;
    bool first = true;
    for (const auto& paragraph : cell.children("text:p")) {
        if (!first) text += '\n';
        first = false;
        append_paragraph(paragraph, text);
    }
    if (!first) return text;
    // Files from other producers may carry the value without its displayed text.
    const std::string_view type = cell.attribute("office:value-type").value();
    if (type == "float" || type == "percentage" || type == "currency") {
        return displayed_number(cell.attribute("office:value").as_double(), "General");
    }
    if (type == "date") return cell.attribute("office:date-value").value();
    if (type == "boolean") return cell.attribute("office:boolean-value").as_bool() ? "VRAI" : "FAUX";
    return {};
}

// Rows of a table in document order, through row groups and header rows.
void collect_rows(const pugi::xml_node& parent, std::vector<pugi::xml_node>& rows) {
    for (const auto& child : parent.children()) {
        const std::string_view name = child.name();
        if (name == "table:table-row") {
            rows.push_back(child);
        } else if (name == "table:table-row-group" || name == "table:table-header-rows" || name == "table:table-rows") {
            collect_rows(child, rows);
        }
    }
}

// The element standing for item `index` (from 0) of a run-length list, split out of its
// repetition; items beyond the list are appended to `container`.
pugi::xml_node single_item(const std::vector<pugi::xml_node>& items, const char* repeat_attribute, int index,
                           pugi::xml_node container, const char* item_name, const char* filler_child) {
    int start = 0;
    for (auto node : items) {
        const int n = repeat_of(node, repeat_attribute);
        if (index < start + n) {
            const int offset = index - start;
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

    bool load(std::string& error) {
        auto document = parse(error);
        if (!document) return false;
        const auto spreadsheet = document->child("office:document-content").child("office:body").child("office:spreadsheet");
        for (const auto& table : spreadsheet.children("table:table")) {
            SheetTexts texts;
            texts.name = table.attribute("table:name").value();
            std::vector<pugi::xml_node> rows;
            collect_rows(table, rows);
            int row = 1;
            for (const auto& row_node : rows) {
                const int row_repeat = repeat_of(row_node, "table:number-rows-repeated");
                std::vector<std::pair<int, std::string>> cells;
                std::vector<int> formula_cells;
                int column = 1;
                for (const auto& cell : row_node.children()) {
                    const std::string_view name = cell.name();
                    if (name != "table:table-cell" && name != "table:covered-table-cell") continue;
                    const int column_repeat = repeat_of(cell, "table:number-columns-repeated");
                    // Covered cells belong to a merged area: they show nothing.
                    if (name == "table:table-cell") {
                        if (cell.attribute("table:formula")) {
                            for (int k = 0; k < column_repeat && column + k <= largest_column; ++k)
                                formula_cells.push_back(column + k);
                        }
                        auto text = cell_text(cell);
                        if (!text.empty()) {
                            for (int k = 0; k < column_repeat && column + k <= largest_column; ++k) {
                                cells.emplace_back(column + k, text);
                            }
                        }
                    }
                    column = std::min(column + column_repeat, largest_column + 1);
                }
                if (!cells.empty() || !formula_cells.empty()) {
                    for (int k = 0; k < row_repeat && row + k <= largest_row; ++k) {
                        for (const auto& [c, text] : cells) texts.set(row + k, c, text);
                        for (const int c : formula_cells) texts.formulas.insert({row + k, c});
                    }
                }
                row = std::min(row + row_repeat, largest_row + 1);
            }
            sheets_.push_back(std::move(texts));
        }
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
        const auto spreadsheet = document->child("office:document-content").child("office:body").child("office:spreadsheet");
        std::vector<pugi::xml_node> tables;
        for (const auto& table : spreadsheet.children("table:table")) tables.push_back(table);
        for (const auto& [sheet, cells] : edits) {
            if (sheet >= static_cast<int>(tables.size())) continue;
            auto table = tables[static_cast<std::size_t>(sheet)];
            for (const auto& [position, text] : cells) {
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
                cell.set_name("table:table-cell");
                while (cell.first_child()) cell.remove_child(cell.first_child());
                for (const char* attribute : {"office:value", "office:date-value", "office:time-value",
                                              "office:boolean-value", "office:value-type", "calcext:value-type",
                                              "table:formula", "office:currency"}) {
                    cell.remove_attribute(attribute);
                }
                if (is_plain_number(text)) {
                    cell.append_attribute("office:value-type") = "float";
                    cell.append_attribute("office:value") = text.c_str();
                } else {
                    cell.append_attribute("office:value-type") = "string";
                }
                cell.append_child("text:p").text() = text.c_str();
            }
            forget_formula_results(table);
        }
        std::ostringstream out;
        document->save(out, "", pugi::format_raw);
        return package_.replace_parts({{"content.xml", out.str()}}, error);
    }

private:
    // The results a formula held were computed from the cells before the edit: without them, the
    // spreadsheet program computes each formula again when it opens the workbook.
    static void forget_formula_results(pugi::xml_node table) {
        for (auto node : table.select_nodes(".//table:table-cell[@table:formula]")) {
            auto cell = node.node();
            for (const char* attribute : {"office:value", "office:date-value", "office:time-value", "office:boolean-value",
                                          "office:string-value", "office:value-type", "calcext:value-type"})
                cell.remove_attribute(attribute);
            while (cell.first_child()) cell.remove_child(cell.first_child());
        }
    }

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
    if (const auto manifest = package->read("META-INF/manifest.xml", ignored);
        manifest && manifest->find("encryption-data") != std::string::npos) {
        error = "password-protected workbook";
        return nullptr;
    }
    auto workbook = std::make_unique<OdsWorkbook>(std::move(*package));
    if (!workbook->load(error)) return nullptr;
    return workbook;
}

}  // namespace quelvane
