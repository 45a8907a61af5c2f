/*
 * Turns chosen analysis-table rows into PHREEQC SOLUTION blocks. write_phreeqc_input walks the
 * given rows and reads each one through a RowValues view, which trims the cell, keeps the text
 * before the first '|' and normalises the value sent. solution_number picks each block's number
 * against a set of numbers shared by the whole run. A row with an empty pH, a pH of "0" or a
 * replaced number leaves a PhreeqcRowNote for the caller. phreeqc_marked_rows and
 * read_phreeqc_list choose the rows and read the name lists that feed it.
 */
#include "exchange/phreeqc_input.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <set>

#include "workspace/cell_text.h"

namespace quelvane {

namespace {

// "    Ca        ": four blanks and the keyword in a field of ten, at least one blank after it.
std::string keyword(std::string_view name) {
    std::string text = "    " + std::string(name);
    // "temp" gives four blanks, the name and six blanks, 14 characters in all; a name of ten or
    // more characters gets a single blank.
    text.append(name.size() < 10 ? 10 - name.size() : 1, ' ');
    return text;
}

// Reads one row by column heading. It holds a reference to the table and a view of the reference
// temperature, so both must outlive it, as they do within one loop pass of write_phreeqc_input.
class RowValues {
public:
    RowValues(const AnalysisTable& table, int row, std::string_view reference_temperature)
        : table_(table), row_(row), reference_temperature_(reference_temperature) {}

    bool has_column(std::string_view heading) const { return table_.column_of(heading) >= 0; }

    // The cell's first field, trimmed; empty for a missing column.
    std::string raw(std::string_view heading) const {
        const int column = table_.column_of(heading);
        if (column < 0) return {};
        const std::string_view cell = trim(table_.cell(column, row_));
        if (cell.empty()) return {};
        // " 12,5 | note" gives "12,5": only the first field is kept, trimmed again.
        return std::string(trim(cell.substr(0, cell.find('|'))));
    }

    // The value sent: "<" dropped, "n.a." empty, an empty value sent as `missing`, a decimal
    // comma sent as a point.
    static std::string sent(std::string value, std::string_view missing = "0") {
        value = std::string(trim(value));
        if (!value.empty() && value.front() == '<') value.erase(0, 1);
        if (value == "n.a." || value == "n,a,") value.clear();
        // "<0,05" reaches here as "0,05" and leaves as "0.05"; a lone separator counts as empty.
        if (value.empty() || value == "," || value == ".") return std::string(missing);
        for (char& c : value)
            if (c == ',') c = '.';
        return value;
    }

    std::string value(std::string_view heading) const { return sent(raw(heading)); }

    std::string temperature() const {
        const std::string t = raw("T°C");
        // The fallback also goes through sent, so a reference of "12,5" is written "12.5".
        return sent(t.empty() ? std::string(reference_temperature_) : t);
    }

    std::string pe() const {
        const std::string eh = raw("eH");
        // With no eH the pe line defaults to 4.
        if (eh.empty()) return "4";
        // eH and temperature pass through sent first, so "<" and decimal commas are accepted. 200
        // mV at 25 °C gives about 3.38.
        return pe_from_eh(to_number(sent(eh)), to_number(temperature()));
    }

    std::string density() const {
        const std::string d = raw("densité");
        // With no density, 1 is sent.
        return d.empty() ? "1" : sent(d);
    }

private:
    const AnalysisTable& table_;
    int row_;
    std::string_view reference_temperature_;
};

// The SOLUTION number: the row's own "n" when it is a whole number not used before.
int solution_number(std::string_view cleaned_n, int row, std::set<int>& used, bool& replaced) {
    int number = 0;
    // The text is already cut to letters and digits. At most 8 digits are taken, which keeps the
    // number well inside int.
    bool whole = !cleaned_n.empty() && cleaned_n.size() < 9;
    for (const char c : cleaned_n) {
        if (c < '0' || c > '9') whole = false;
        else number = number * 10 + (c - '0');
    }
    // "12" unused keeps 12. A second "12", "0", "" or "A3" is replaced.
    replaced = !(whole && number > 0 && !used.contains(number));
    if (replaced) {
        // The row number is tried first, then the next free number upward. Row 5 with 5 and 6
        // taken gets 7.
        number = row;
        while (used.contains(number)) ++number;
    }
    // Recorded even when kept, so later rows cannot reuse it.
    used.insert(number);
    return number;
}

}  // namespace

std::vector<int> phreeqc_marked_rows(const AnalysisTable& table) {
    std::vector<int> rows;
    const int column = table.column_of("Phreeq");
    if (column < 0) return rows;
    // Table rows run from 1 to analysis_count.
    for (int r = 1; r <= table.analysis_count(); ++r)
        if (!trim(table.cell(column, r)).empty()) rows.push_back(r);
    return rows;
}

std::vector<std::string> read_phreeqc_list(const std::vector<std::string>& lines) {
    std::vector<std::string> names;
    for (const auto& line : lines) {
        const std::string_view name = trim(line);
        // Lines starting with an apostrophe are comments, like the header that list_for_editing
        // writes.
        if (name.empty() || name.front() == '\'') continue;
        names.emplace_back(name);
    }
    return names;
}

std::string phreeqc_clean_text(std::string_view cell) {
    const std::string_view text = cell.substr(0, cell.find('|'));
    std::string clean;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            // ASCII punctuation and blanks are dropped: "Puits-3 bis" becomes "Puits3bis".
            if (std::isalnum(c)) clean.push_back(static_cast<char>(c));
            continue;
        }
        // Two-byte UTF-8 letters of the Latin-1 block: the accented ones the list names.
        if (c == 0xC3 && i + 1 < text.size()) {
            switch (static_cast<unsigned char>(text[i + 1])) {
            case 0xA8: case 0xA9: case 0xAA: clean.push_back('e'); break;  // è é ê
            case 0xA0: case 0xA2: clean.push_back('a'); break;             // à â
            case 0xA7: clean.push_back('c'); break;                        // ç
            default: break;
            }
        }
        // Every other byte of a multi-byte character is dropped.
        while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) ++i;
    }
    return clean;
}

std::string pe_from_eh(double eh_mv, double temperature) {
    constexpr double faraday = 96485.30929;
    constexpr double gas_constant = 8.3145107;
    // pe = Eh·F / (ln10·R·T), with Eh in volts and T in kelvin.
    return number_text(eh_mv / 1000 * faraday / (std::numbers::ln10 * gas_constant * (temperature + 273.15)));
}

PhreeqcInput write_phreeqc_input(const AnalysisTable& table, const std::vector<int>& rows,
                                 const std::vector<std::string>& extra_elements, std::string_view reference_temperature) {
    PhreeqcInput input;
    // Shared by every row of the call, so SOLUTION numbers stay unique within the file.
    std::set<int> used;
    const int n_column = table.column_of("n");
    const int name_column = table.column_of("Nom");
    for (const int row : rows) {
        const RowValues values(table, row, reference_temperature);
        // The name is empty when the table has no "Nom" column.
        const std::string name = name_column >= 0 ? phreeqc_clean_text(table.cell(name_column, row)) : std::string();
        const std::string ph = values.raw("pH");
        // Sending with an empty default detects "", "<" and "n.a." alike; such a row gets only a
        // note.
        if (RowValues::sent(ph, "").empty()) {
            input.notes.push_back({PhreeqcRowNote::empty_ph, row, name});
            continue;
        }
        bool replaced = false;
        const int solution = solution_number(n_column >= 0 ? phreeqc_clean_text(table.cell(n_column, row)) : "", row,
                                             used, replaced);
        if (replaced) input.notes.push_back({PhreeqcRowNote::number_replaced, row, name, solution});
        std::string sent_ph = RowValues::sent(ph, "7");
        // The test is on the raw cell, so only the exact text "0" triggers it.
        if (ph == "0") {
            input.notes.push_back({PhreeqcRowNote::ph_zero, row, name});
            sent_ph = "7";
        }

        auto& out = input.lines;
        out.push_back("SOLUTION      " + std::to_string(solution) + "  " + name);
        out.push_back(keyword("temp") + values.temperature());
        out.push_back(keyword("pH") + sent_ph);
        out.push_back(keyword("pe") + values.pe());
        out.push_back(keyword("redox") + "pe");
        out.push_back(keyword("units") + "mg/l");
        out.push_back(keyword("density") + values.density());
        // Columns missing from the table are sent as 0 here and in the fixed element list.
        out.push_back("    Alkalinity " + values.value("HCO3") + " as HCO3");
        // Pairs of PHREEQC keyword and table heading; silicon is read from the "SiO2" column.
        const std::pair<const char*, const char*> elements[] = {
            {"Ca", "Ca"}, {"K", "K"},   {"Mg", "Mg"}, {"Na", "Na"}, {"Cl", "Cl"}, {"Br", "Br"},
            {"F", "F"},   {"Si", "SiO2"}, {"Mn", "Mn"}, {"Al", "Al"}, {"Sr", "Sr"}};
        for (const auto& [element, heading] : elements) out.push_back(keyword(element) + values.value(heading));
        // Arsenic lines are written only for columns the table has.
        for (const char* arsenic : {"As", "As(+3)", "As(+5)"})
            if (values.has_column(arsenic)) out.push_back(keyword(arsenic) + values.value(arsenic));
        out.push_back(keyword("N(3)") + values.value("NO2") + " as NO2");
        out.push_back(keyword("N(5)") + values.value("NO3") + " as NO3");
        out.push_back(keyword("S(6)") + values.value("SO4") + " as SO4");
        out.push_back(keyword("P") + values.value("PO4") + " as PO4");
        // When both species cells are empty, total iron from "Fer" is sent; otherwise each species
        // column that exists is sent.
        if (values.raw("Fe(II)").empty() && values.raw("Fe(III)").empty()) {
            if (values.has_column("Fer")) out.push_back("    Fe     " + values.value("Fer"));
        } else {
            if (values.has_column("Fe(II)")) out.push_back("    Fe(+2) " + values.value("Fe(II)"));
            if (values.has_column("Fe(III)")) out.push_back("    Fe(+3) " + values.value("Fe(III)"));
        }
        // Extra elements use their name both as the keyword and as the column heading.
        for (const auto& element : extra_elements)
            if (values.has_column(element)) out.push_back(keyword(element) + values.value(element));
        out.push_back("    -water    1 # kg");
        // rows and solutions grow together, so the same index pairs a table row with its SOLUTION
        // number.
        input.rows.push_back(row);
        input.solutions.push_back(solution);
    }
    return input;
}

}  // namespace quelvane
