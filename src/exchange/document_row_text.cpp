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
    // The text between the characters that change is appended in runs: a document holds some
    // 400 000 quoted cells.
    std::size_t run = 0;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
        if (c != '"' && c != '\r' && c != '\n') continue;
        out.append(cell.substr(run, i - run));
        // A document is read back line by line: a line break inside a cell would cut the row in
        // two, so it is kept as a blank.
        out += c == '"' ? std::string_view("\"\"") : std::string_view(" ");
        run = i + 1;
    }
    out.append(cell.substr(run));
    out += '"';
}

bool is_blank(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 1 && u <= ' ';
}

}  // namespace

void append_row_text(std::string& out, const std::vector<std::string_view>& cells) {
    if (cells.size() == 1 && cells.front().empty()) {
        out += "\"\"";
        return;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out += ',';
        append_cell(out, cells[i]);
    }
}

std::string row_text(const std::vector<std::string>& cells) {
    const std::vector<std::string_view> views(cells.begin(), cells.end());
    std::string out;
    append_row_text(out, views);
    return out;
}

void split_row_text(std::string_view text, std::vector<std::string_view>& cells, std::string& scratch) {
    cells.clear();
    scratch.clear();
    // Unquoting only shortens a text: with room for the whole row, the scratch never moves and
    // the views into it stay valid.
    scratch.reserve(text.size());
    std::size_t p = 0;
    const std::size_t n = text.size();
    while (p < n && is_blank(text[p])) ++p;
    while (p < n) {
        if (text[p] == '"') {
            ++p;
            // Most quoted cells hold no doubled quote: they are a view of the row as they stand.
            auto quote = std::min(text.find('"', p), n);
            if (quote == n || quote + 1 == n || text[quote + 1] != '"') {
                cells.push_back(text.substr(p, quote - p));
                p = std::min(quote + 1, n);
            } else {
                const std::size_t from = scratch.size();
                while (p < n) {
                    quote = std::min(text.find('"', p), n);
                    scratch.append(text.substr(p, quote - p));
                    p = quote;
                    if (p == n) break;
                    if (p + 1 < n && text[p + 1] == '"') {
                        scratch += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                cells.push_back(std::string_view(scratch).substr(from));
            }
        } else {
            const std::size_t start = p;
            while (p < n && !is_blank(text[p]) && text[p] != ',') ++p;
            cells.push_back(text.substr(start, p - start));
        }
        while (p < n && is_blank(text[p])) ++p;
        if (p < n && text[p] == ',') {
            if (p + 1 == n) cells.emplace_back();
            ++p;
            while (p < n && is_blank(text[p])) ++p;
        }
    }
}

std::vector<std::string> split_row_text(std::string_view text) {
    std::vector<std::string_view> cells;
    std::string scratch;
    split_row_text(text, cells, scratch);
    return {cells.begin(), cells.end()};
}

}  // namespace quelvane
