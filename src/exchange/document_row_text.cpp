#include "exchange/document_row_text.h"

#include <algorithm>

namespace quelvane {

namespace {

bool needs_quotes(std::string_view cell) {
    for (const char c : cell) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || c == '"' || c == ',') return true;
    }
    return false;
}

void append_cell(std::string& out, std::string_view cell) {
    if (!needs_quotes(cell)) {
        out += cell;
        return;
    }
    out += '"';
    for (const char c : cell) {
        // A document is read back line by line: a line break inside a cell would cut the row in
        // two, so it is kept as a blank.
        if (c == '\r' || c == '\n') {
            out += ' ';
            continue;
        }
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

bool is_blank(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 1 && u <= ' ';
}

}  // namespace

void append_row_text(std::string& out, const std::vector<const std::string*>& cells) {
    if (cells.size() == 1 && cells.front()->empty()) {
        out += "\"\"";
        return;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out += ',';
        append_cell(out, *cells[i]);
    }
}

std::string row_text(const std::vector<std::string>& cells) {
    std::vector<const std::string*> pointers;
    pointers.reserve(cells.size());
    for (const auto& cell : cells) pointers.push_back(&cell);
    std::string out;
    append_row_text(out, pointers);
    return out;
}

std::vector<std::string> split_row_text(std::string_view text) {
    std::vector<std::string> items;
    // A table row of a document holds about 120 cells: one allocation for the list.
    items.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1);
    std::size_t p = 0;
    const std::size_t n = text.size();
    while (p < n && is_blank(text[p])) ++p;
    while (p < n) {
        std::string item;
        if (text[p] == '"') {
            ++p;
            // The quoted text is copied in runs up to each double quote, not character by character.
            while (p < n) {
                const auto quote = std::min(text.find('"', p), n);
                item.append(text.substr(p, quote - p));
                p = quote;
                if (p == n) break;
                if (p + 1 < n && text[p + 1] == '"') {
                    item += '"';
                    p += 2;
                    continue;
                }
                ++p;
                break;
            }
        } else {
            const std::size_t start = p;
            while (p < n && !is_blank(text[p]) && text[p] != ',') ++p;
            item.assign(text.substr(start, p - start));
        }
        items.push_back(std::move(item));
        while (p < n && is_blank(text[p])) ++p;
        if (p < n && text[p] == ',') {
            if (p + 1 == n) items.emplace_back();
            ++p;
            while (p < n && is_blank(text[p])) ++p;
        }
    }
    return items;
}

}  // namespace quelvane
