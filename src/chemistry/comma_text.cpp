/*
 * Writes and reads one line of comma text: comma_text joins items, quoting those that need it, and
 * split_comma_text turns a line back into items, treating blanks outside quotes as separators too.
 */
#include "chemistry/comma_text.h"

namespace quelvane {

namespace {

// Every byte from 1 to 32 counts as a blank between items; NUL does not, so an unquoted NUL stays
// inside an item.
bool is_separator_blank(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }

bool needs_quotes(std::string_view item) {
    if (item.empty()) return true;
    for (char c : item) {
        if (static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"') return true;
    }
    return false;
}

}  // namespace

std::string comma_text(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out.push_back(',');
        const std::string& item = items[i];
        if (!needs_quotes(item)) {
            out += item;
            continue;
        }
        out.push_back('"');
        for (char c : item) {
            // A quote is doubled, so a"b is written as "a""b".
            if (c == '"') out.push_back('"');
            out.push_back(c);
        }
        out.push_back('"');
    }
    return out;
}

std::vector<std::string> split_comma_text(std::string_view line) {
    std::vector<std::string> items;
    std::size_t p = 0;
    const std::size_t n = line.size();
    auto skip_blanks = [&] {
        while (p < n && is_separator_blank(line[p])) ++p;
    };
    skip_blanks();
    // For example a b,,"x""y", gives a, b, an empty item, x"y and an empty item; text glued after
    // a closing quote starts a new item.
    while (p < n) {
        std::string item;
        if (line[p] == '"') {
            ++p;
            while (p < n) {
                if (line[p] == '"') {
                    if (p + 1 < n && line[p + 1] == '"') {
                        item.push_back('"');
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item.push_back(line[p++]);
            }
        } else {
            while (p < n && line[p] != ',' && !is_separator_blank(line[p])) item.push_back(line[p++]);
        }
        items.push_back(std::move(item));
        skip_blanks();
        if (p < n && line[p] == ',') {
            ++p;
            skip_blanks();
            if (p == n) items.emplace_back();  // a trailing comma closes an empty last item
        }
    }
    return items;
}

}  // namespace quelvane
