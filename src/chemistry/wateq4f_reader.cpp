// Reading PHREEQC's WATEQ4F database into the constants table. Each species or phase block opens
// with a line at the left margin (a "#" comment naming the species and its WATEQ number in
// SOLUTION_SPECIES, the phase name and number in PHASES); the indented lines below it give the
// reaction, log_k, delta_h and the analytic expression. Two layouts exist: the older one indents
// some lines with tabs and separates fields with tabs, the current one uses blanks only.

#include <algorithm>
#include <cmath>

#include "chemistry/constants_table.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace {

constexpr double kilojoules_per_kilocalorie = 4.184;

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string replaced(std::string_view text, char from, char to) {
    std::string out(text);
    std::replace(out.begin(), out.end(), from, to);
    return out;
}

// Words separated by runs of blanks or tabs.
std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t p = 0;
    while (p < text.size()) {
        while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
        const std::size_t start = p;
        while (p < text.size() && text[p] != ' ' && text[p] != '\t') ++p;
        if (p > start) words.push_back(text.substr(start, p - start));
    }
    return words;
}

// The k-th word (from 1) when it is a number, "," read as the decimal separator; else empty.
std::string number_word(const std::vector<std::string_view>& words, std::size_t k) {
    if (k < 1 || k > words.size()) return {};
    std::string word = replaced(words[k - 1], ',', '.');
    return is_number(word) ? word : std::string();
}

// One database line as the reader sees it.
struct DatabaseLine {
    std::string_view text;  // trimmed, comment mark removed
    bool indented = false;  // belongs to the block above (a body line)
};

DatabaseLine classify(std::string_view raw, bool tab_dialect) {
    DatabaseLine line;
    line.indented = !raw.empty() && (raw.front() == ' ' || raw.front() == '\t');
    line.text = trim(raw);
    // A commented-out body line ("#" then a tab or two blanks) still describes the block: the
    // carbonate constants of the database are written that way.
    const std::string_view t = line.text;
    const bool comment = t.size() > 1 && t.front() == '#' &&
                         ((tab_dialect && t[1] == '\t') || t.substr(1, 2) == "  ");
    if (comment) {
        line.text = trim(t.substr(1));
        line.indented = true;
    }
    return line;
}

// A block opens with a line at the left margin, except that a reaction, a log_k, delta_h or
// option line that lost its indentation still belongs to the block above: taking it for a
// new block would shift every following line onto the wrong constant.
bool opens_block(const DatabaseLine& line, bool tab_dialect) {
    const std::string_view t = line.text;
    if (line.indented || t.empty() || t == "#" || t == "PHASES") return false;
    if (tab_dialect && contains(t, "#  ")) return false;
    if (t.front() == '-' || contains(t, "=") || t.starts_with("log_k") || t.starts_with("delta_h")) return false;
    return true;
}

// The constant code of a block's header line.
std::string code_of(std::string_view header, const std::vector<std::string_view>& words, char section) {
    if (contains(header, "Calcite")) return "Kc";
    if (contains(header, "Aragonite")) return "Kr";
    if (contains(header, "Dolomite") && !contains(header, "(d)")) return "Kd";
    if (contains(header, "Gypsum")) return "Kg";
    if (contains(header, "Anhydrite")) return "Ka";
    std::string code = "K";
    if (words.size() > 1 && is_number(words[1])) {
        code += section;
        code += words[1];
    } else {
        code += words[0].substr(0, 3);
    }
    return code;
}

}  // namespace

void ConstantsTable::traite_wateq4f_tab(const std::vector<std::string>& lines) { read_database(lines, true); }

void ConstantsTable::traite_wateq4f_espace(const std::vector<std::string>& lines) { read_database(lines, false); }

void ConstantsTable::read_database(const std::vector<std::string>& lines, bool tab_dialect) {
    const int c_number = grid_.find_column("n°");
    const int c_name = grid_.find_column("minéral_ions");
    const int c_equation = grid_.find_column("équilibre");
    const int c_code = grid_.find_column("cste");
    const int c_log_k25 = grid_.find_column("Log(K(25))");
    const int c_dh = grid_.find_column("dH[kcal/Mol]");
    const int c_coefficients[5] = {grid_.find_column("A"), grid_.find_column("B"), grid_.find_column("C"),
                                   grid_.find_column("D"), grid_.find_column("E")};
    const int first_new_row = grid_.row_count();
    int current = 0;  // the row the body lines fill; none before the first block
    char section = 'i';
    auto line = lines.begin();
    while (line != lines.end() && trim(*line) != "SOLUTION_SPECIES") ++line;
    if (line != lines.end()) ++line;

    for (; line != lines.end(); ++line) {
        const DatabaseLine l = classify(*line, tab_dialect);
        if (l.text == "EXCHANGE_MASTER_SPECIES") break;
        if (l.text == "PHASES") {
            section = 'p';
            last_solution_species_row_ = grid_.row_count() - 1;
            continue;
        }
        if (opens_block(l, tab_dialect)) {
            std::string header = replaced(l.text.front() == '#' ? l.text.substr(1) : l.text, '\t', ' ');
            const auto words = words_of(header);
            if (words.empty()) continue;
            current = grid_.row_count();
            grid_.resize(grid_.column_count(), current + 1);
            grid_.set_cell(c_number, current, std::to_string(current));
            grid_.set_cell(c_name, current, std::string(words[0]));
            grid_.set_cell(c_code, current, code_of(header, words, section));
            continue;
        }
        if (current < first_new_row) continue;  // a body line before any block has no constant to fill

        const std::string_view t = l.text;
        if (contains(t, "=")) grid_.set_cell(c_equation, current, std::string(trim(replaced(t, '\t', ' '))));
        if (contains(t, "log_k")) {
            if (auto value = number_word(words_of(t), 2); !value.empty()) grid_.set_cell(c_log_k25, current, value);
        }
        if (contains(t, "delta_h")) {
            // Some entries give delta_h in kJ/mol; the column is in kcal/mol.
            const auto words = words_of(t);
            std::string value = number_word(words, 2);
            const bool kilojoules = std::any_of(words.begin() + std::min<std::size_t>(1, words.size()), words.end(),
                                                [](std::string_view w) { return contains(w, "kJ"); });
            if (value.empty() && words.size() > 1) {  // "-2.297kcal": the unit glued to the number
                std::string glued(words[1]);
                for (std::string_view unit : {"kcal", "kJ"}) {
                    if (glued.ends_with(unit)) glued.resize(glued.size() - unit.size());
                }
                value = number_word({glued}, 1);
            }
            if (!value.empty()) {
                if (kilojoules) value = number_text(to_number(value) / kilojoules_per_kilocalorie);
                grid_.set_cell(c_dh, current, value);
            }
        }
        if (contains(t, tab_dialect ? "analytical" : "analytic")) {
            const auto words = words_of(t);
            for (int k = 0; k < 5; ++k) grid_.set_cell(c_coefficients[k], current, number_word(words, 2 + k));
            set_log_k25_from_terms(current);
        }
    }
    mark_changed();
}

}  // namespace quelvane
