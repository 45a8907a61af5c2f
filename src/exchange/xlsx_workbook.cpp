#include <pugixml.hpp>

#include <map>
#include <optional>
#include <sstream>

#include "exchange/cell_display.h"
#include "exchange/loaded_workbook.h"
#include "exchange/native_workbooks.h"
#include "exchange/zip_package.h"

namespace quelvane {

namespace {

// "AB12" -> row 12, column 28; false for a malformed reference.
bool parse_reference(std::string_view reference, int& row, int& column) {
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
    if (i != reference.size() || digits == 0 || i == digits || c == 0 || r == 0) return false;
    row = r;
    column = c;
    return true;
}

std::string column_letters(int column) {
    std::string letters;
    for (; column > 0; column = (column - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    return letters;
}

// The text of a shared or inline string: plain, or the runs of rich text joined (phonetic
// readings left out).
std::string flattened_text(const pugi::xml_node& node) {
    std::string text;
    for (const auto& child : node.children()) {
        const std::string_view name = child.name();
        if (name == "t") {
            text += child.text().get();
        } else if (name == "r") {
            text += child.child("t").text().get();
        }
    }
    return text;
}

std::string part_path(std::string_view target) {
    if (!target.empty() && target.front() == '/') return std::string(target.substr(1));
    return "xl/" + std::string(target);
}

class XlsxWorkbook final : public LoadedWorkbook {
public:
    explicit XlsxWorkbook(ZipPackage package) : package_(std::move(package)) {}

    bool load(std::string& error) {
        const auto workbook = parse("xl/workbook.xml", error);
        const auto rels = parse("xl/_rels/workbook.xml.rels", error);
        if (!workbook || !rels) return false;
        date1904_ = workbook->child("workbook").child("workbookPr").attribute("date1904").as_bool();
        std::map<std::string, std::string> targets;
        for (const auto& rel : rels->child("Relationships").children("Relationship")) {
            targets[rel.attribute("Id").value()] = rel.attribute("Target").value();
        }
        if (package_.has("xl/sharedStrings.xml")) {
            const auto strings = parse("xl/sharedStrings.xml", error);
            if (!strings) return false;
            for (const auto& si : strings->child("sst").children("si")) shared_.push_back(flattened_text(si));
        }
        if (package_.has("xl/styles.xml")) {
            const auto styles = parse("xl/styles.xml", error);
            if (!styles) return false;
            std::map<int, std::string> custom;
            const auto style_sheet = styles->child("styleSheet");
            for (const auto& format : style_sheet.child("numFmts").children("numFmt")) {
                custom[format.attribute("numFmtId").as_int()] = format.attribute("formatCode").value();
            }
            for (const auto& xf : style_sheet.child("cellXfs").children("xf")) {
                const int id = xf.attribute("numFmtId").as_int();
                const auto found = custom.find(id);
                formats_.push_back(found != custom.end() ? found->second : std::string(builtin_number_format(id)));
            }
        }
        for (const auto& sheet : workbook->child("workbook").child("sheets").children("sheet")) {
            const auto target = targets.find(sheet.attribute("r:id").value());
            if (target == targets.end()) continue;
            SheetTexts texts;
            texts.name = sheet.attribute("name").value();
            sheet_parts_.push_back(part_path(target->second));
            if (!load_sheet(sheet_parts_.back(), texts, error)) return false;
            sheets_.push_back(std::move(texts));
        }
        if (sheets_.empty()) {
            error = "no worksheet";
            return false;
        }
        return true;
    }

protected:
    bool writable() const override { return true; }

    bool write_edits(const Edits& edits, std::string& error) override {
        std::map<std::string, std::string> parts;
        for (const auto& [sheet, cells] : edits) {
            const auto& part = sheet_parts_[static_cast<std::size_t>(sheet)];
            auto document = parse(part, error);
            if (!document) return false;
            auto data = document->child("worksheet").child("sheetData");
            if (!data) data = document->child("worksheet").append_child("sheetData");
            for (const auto& [position, text] : cells) write_cell(data, position.first, position.second, text);
            forget_formula_results(data);
            std::ostringstream out;
            document->save(out, "", pugi::format_raw);
            parts[part] = out.str();
        }
        return package_.replace_parts(parts, error);
    }

private:
    std::optional<pugi::xml_document> parse(const std::string& part, std::string& error) const {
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

    std::string cell_text(const pugi::xml_node& c) const {
        const std::string_view type = c.attribute("t").value();
        if (type == "inlineStr") return flattened_text(c.child("is"));
        const auto value = c.child("v");
        if (!value) return {};
        const std::string_view v = value.text().get();
        if (type == "s") {
            const auto index = value.text().as_llong(-1);
            return index >= 0 && index < static_cast<long long>(shared_.size()) ? shared_[static_cast<std::size_t>(index)]
                                                                                : std::string(unreadable_cell);
        }
        if (type == "str" || type == "e") return std::string(v);
        if (type == "b") return v == "1" ? "VRAI" : "FAUX";
        char* end = nullptr;
        const std::string number(v);
        const double x = std::strtod(number.c_str(), &end);
        if (end == number.c_str()) return number;
        const auto style = static_cast<std::size_t>(c.attribute("s").as_uint(0));
        return displayed_number(x, style < formats_.size() ? formats_[style] : std::string("General"), date1904_);
    }

    bool load_sheet(const std::string& part, SheetTexts& texts, std::string& error) const {
        const auto document = parse(part, error);
        if (!document) return false;
        const auto worksheet = document->child("worksheet");
        int next_row = 1;
        for (const auto& row : worksheet.child("sheetData").children("row")) {
            const int r = row.attribute("r").as_int(next_row);
            next_row = r + 1;
            int next_column = 1;
            for (const auto& c : row.children("c")) {
                int cell_row = r;
                int column = next_column;
                if (const auto reference = c.attribute("r"); reference && !parse_reference(reference.value(), cell_row, column)) {
                    continue;
                }
                next_column = column + 1;
                if (column > 16384 || cell_row > 1048576) continue;
                if (c.child("f")) texts.formulas.insert({cell_row, column});
                auto text = cell_text(c);
                if (!text.empty()) texts.set(cell_row, column, std::move(text));
            }
        }
        // Only the top-left cell of a merged area shows its text.
        for (const auto& merge : worksheet.child("mergeCells").children("mergeCell")) {
            const std::string range = merge.attribute("ref").value();
            const auto colon = range.find(':');
            int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
            if (colon == std::string::npos || !parse_reference(range.substr(0, colon), r1, c1) ||
                !parse_reference(range.substr(colon + 1), r2, c2)) {
                continue;
            }
            for (int r = r1; r <= r2 && r <= static_cast<int>(texts.rows.size()); ++r) {
                auto& cells = texts.rows[static_cast<std::size_t>(r - 1)];
                for (int c = c1; c <= c2 && c <= static_cast<int>(cells.size()); ++c) {
                    if (r != r1 || c != c1) cells[static_cast<std::size_t>(c - 1)].clear();
                }
            }
        }
        return true;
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
    std::vector<std::string> shared_;
    std::vector<std::string> formats_;
    std::vector<std::string> sheet_parts_;
};

}  // namespace

std::unique_ptr<Workbook> open_xlsx(const std::filesystem::path& file, std::string& error) {
    auto package = ZipPackage::open(file, error);
    if (!package) return nullptr;
    auto workbook = std::make_unique<XlsxWorkbook>(std::move(*package));
    if (!workbook->load(error)) return nullptr;
    return workbook;
}

}  // namespace quelvane
