/*
 * Holds the equilibrium constants as a text grid and derives each row's log K from its own cells.
 * Those cells are parsed lazily into a per-row terms cache and a code-to-row map, rebuilt only
 * after mark_changed, so every edit of the terms must pass through set_cell or mark_changed.
 * charger picks the saved table, the database or the built-in rows, refusing a source that lacks a
 * pass constant, and then calcul_tous_les_KT fills the display columns at the working temperature.
 */
#include "chemistry/constants_table.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <numbers>
#include <system_error>

#include "chemistry/comma_text.h"
#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"
#include "workspace/text_file.h"

namespace quelvane {

namespace {

// 25 °C in kelvin: the reference of the van 't Hoff rule, the temperature of Log(K(25)), and the
// temperature used when the given one is not above 0 K or not finite.
constexpr double reference_tk = 298.15;
constexpr double gas_constant = 8.3143;
constexpr double calories_to_joules = 4.18;
constexpr double log_k_display_limit = 4000;
constexpr int origin_label = 1462;  // "de %1": the file the constants come from
constexpr int cannot_open = 1228;   // "impossible d'ouvrir <", before the path

struct BuiltInRow {
    const char* cells[13];
};

// K0, K1 and K2 have A to E set, so terms_of gives them the analytic rule, and
// reset_to_carbonate_rows replaces the listed Log(K(25)) by the value computed from A to E.
constexpr BuiltInRow carbonate_rows[] = {
    {{"1", "Carbone", "H2O + CO2  <=> H2CO3", "K0", "x", "x", "x", "-4.776", "108.3865", "0.01985076", "-6919.53",
      "-40.45154", "669365.0"}},
    {{"2", "Carbone", "H2CO3 + H2O <=> H3O+  +  HCO3-", "K1", "x", "x", "x", "2.247", "-356.3094", "-0.06091960",
      "21834.37", "126.8339", "-1684915.0"}},
    {{"3", "Carbone", "HCO3- + H2O <=> H3O+  +  CO3--", "K2", "x", "x", "x", "3.561", "-107.8871", "-0.03252849",
      "5151.79", "38.92561", "-563713.9"}},
};

// Their Log(K(25)) texts are kept as listed; calcite, aragonite, gypsum, anhydrite and the silica
// rows have a nonzero A and follow the analytic rule, while dolomite has dH and no A, so it
// follows the van 't Hoff rule.
constexpr BuiltInRow fallback_rows[] = {
    {{"4", "calcite", "CaCO3(c) <=> Ca++   +   CO3--", "Kc", "x", "-8.48", "x", "-2.297", "-171.9065", "-0.077993",
      "2839.319", "71.595", "0.0"}},
    {{"5", "aragonite", "CaCO3(c) <=> Ca++   +   CO3--", "Kr", "x", "-8.336", "x", "-2.589", "-171.9773", "-0.077993",
      "2903.293", "71.595", "0.0"}},
    // Ordered dolomite, as the database's "Dolomite" (not "Dolomite(d)").
    {{"6", "dolomite", "CaMg(CO3)2 <=> Ca++ + Mg++  + 2 CO3--", "Kd", "x", "-17.09", "x", "-9.436", "", "", "", "",
      ""}},
    {{"7", "gypse", "CaSO4.H2O(g) <=> Ca++  +  SO4--", "Kg", "x", "-4.58", "x", "-0.109", "68.2401", "0.0", "-3221.51",
      "-25.0627", "0.0"}},
    {{"8", "anhydrite", "CaSO4(an) <=> Ca++  +  SO4--", "Ka", "x", "-4.36", "x", "-1.71", "197.52", "0.0", "-8669.8",
      "-69.835", "0.0"}},
    {{"9", "H3SiO4-", "H4SiO4 <=> H3SiO4- + H+", "Ki13", "x", "-9.83", "x", "6.12", "-302.3724", "-0.050698",
      "15669.69", "108.18466", "-1119669"}},
    {{"10", "H2SiO4--", "H4SiO4 <=> H2SiO4-- + 2 H+", "Ki14", "x", "-23", "x", "17.6", "-294.0184", "-0.07265",
      "11204.49", "108.18466", "-1119669"}},
};

// Only a to z are raised; accented bytes pass unchanged, so the search matches them only in the
// same case.
std::string ascii_upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

bool is_blank(std::string_view cell) { return trim(cell).empty(); }

// The "0.##" family of patterns: at most `decimals` decimals, no trailing zeros, "." as separator.
std::string pattern_text(double value, int decimals) {
    std::string text = fixed_text(40, -decimals - 1, value);
    // Zeros are trimmed only from a decimal text without exponent, so 2.500 becomes 2.5 and 3.000
    // becomes 3, while an E form stays whole.
    if (text.find('.') != std::string::npos && text.find('E') == std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

// 10^log_k with the "0.##########" pattern. Beyond the range of a double (the display limit is
// 10^4000) the text is built from the exponent itself, in scientific notation.
std::string power_of_ten_text(double log_k) {
    // Below 15 the power fits a double; a very negative log K underflows to 0.
    if (log_k < 15) return pattern_text(std::pow(10.0, log_k), 10);
    // Otherwise the exponent and mantissa are split: log K 20.3 gives exponent 20 and mantissa
    // 10^0.3, about 1.995, shown as that mantissa followed by E20.
    const double exponent = std::floor(log_k);
    double mantissa = std::pow(10.0, log_k - exponent);
    int shown_exponent = static_cast<int>(exponent);
    // Rounding in pow can give a mantissa of 10; it is then carried into the exponent.
    if (mantissa >= 10) {
        mantissa /= 10;
        ++shown_exponent;
    }
    std::string text = number_text(mantissa);
    text += 'E';
    text += std::to_string(shown_exponent);
    return text;
}

}  // namespace

const std::vector<std::string>& ConstantsTable::headings() {
    static const std::vector<std::string> texts{"n°", "minéral_ions", "équilibre", "cste", "Log(K(T))",
                                                "Log(K(25))", "K(T)", "dH[kcal/Mol]", "A", "B", "C", "D", "E"};
    return texts;
}

ConstantsTable::ConstantsTable() { reset_to_carbonate_rows(); }

void ConstantsTable::reset_to_carbonate_rows() {
    grid_ = Grid(static_cast<int>(headings().size()), 4);
    for (int c = 0; c < grid_.column_count(); ++c) grid_.set_cell(c, 0, headings()[c]);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 13; ++c) grid_.set_cell(c, r + 1, carbonate_rows[r].cells[c]);
    }
    // The grid was rewritten, so the cached terms must be rebuilt before the next lookup.
    mark_changed();
    // Overwrites each carbonate Log(K(25)) with its A to E expression at 298.15 K, to 2 decimals.
    for (int r = 1; r <= 3; ++r) set_log_k25_from_terms(r);
    origin_ = ConstantsOrigin::fallback;
    last_solution_species_row_ = 0;
}

void ConstantsTable::add_fallback_rows() {
    for (const BuiltInRow& row : fallback_rows) {
        const int r = grid_.row_count();
        for (int c = 0; c < 13; ++c) grid_.set_cell(c, r, row.cells[c]);
        // n° becomes the row's actual position, whatever the listed number says.
        grid_.set_cell(0, r, std::to_string(r));  // "n°"
    }
    mark_changed();
}

namespace {

// The first of `folders` that holds `name`.
std::optional<std::filesystem::path> first_holding(const std::vector<std::filesystem::path>& folders,
                                                   std::string_view name) {
    for (const auto& folder : folders) {
        std::error_code ec;
        const auto candidate = folder / std::string(name);
        // The error_code form keeps a missing or unreadable folder from throwing: it simply does
        // not hold the file.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

}  // namespace

ConstantsOrigin ConstantsTable::charger(const std::vector<std::filesystem::path>& folders, double temperature) {
    // Each source starts from the carbonate rows, and refused_ describes this load only.
    reset_to_carbonate_rows();
    refused_.clear();
    // A file that cannot be read, gives nothing, or lacks a constant must not leave the
    // calculations with log K = 0: the next source is used, and the file is reported.
    const auto refuse = [this](const std::filesystem::path& file) {
        // Read before the reset: 4 rows or fewer, the headings and at most three others, counts as
        // no constants, which is also what an unreadable file leaves.
        RefusedConstantsFile refused{file, grid_.row_count() <= 4, missing_pass_constants()};
        // A file with no constants is reported as such, not by the list of every missing constant.
        if (refused.no_constants) refused.missing.clear();
        refused_.push_back(std::move(refused));
        reset_to_carbonate_rows();
    };
    if (const auto saved = first_holding(folders, saved_constants_file)) {
        const auto lines = read_text_lines(*saved);
        // The saved table replaces the carbonate rows too, so K0, K1 and K2 must also be in it.
        if (lines && lire_wateq4f_comma(*lines) && missing_pass_constants().empty()) {
            origin_ = ConstantsOrigin::saved_table;
            calcul_tous_les_KT(temperature);
            return origin_;
        }
        refuse(*saved);
    }
    if (const auto database = first_holding(folders, wateq4f_database_file)) {
        // lire_wateq4f is true for any readable file, so the missing check is what refuses a file
        // with no usable constants.
        if (lire_wateq4f(*database) && missing_pass_constants().empty()) {
            origin_ = ConstantsOrigin::database;
            calcul_tous_les_KT(temperature);
            return origin_;
        }
        refuse(*database);
    }
    // Neither file was used: the grid holds the carbonate rows, origin_ stays fallback, and the
    // built-in rows are not checked for missing constants.
    add_fallback_rows();
    calcul_tous_les_KT(temperature);
    return origin_;
}

bool ConstantsTable::lire_wateq4f(const std::filesystem::path& file) {
    reset_to_carbonate_rows();
    const auto lines = read_text_lines(file);
    if (!lines) return false;
    // One tab anywhere picks the tab dialect for the whole file.
    const bool has_tab = std::any_of(lines->begin(), lines->end(),
                                     [](const std::string& line) { return line.find('\t') != std::string::npos; });
    if (has_tab) traite_wateq4f_tab(*lines);
    else traite_wateq4f_espace(*lines);
    return true;
}

std::vector<std::string_view> ConstantsTable::missing_pass_constants() const {
    std::vector<std::string_view> missing;
    for (const PassConstant& constant : pass_constants)
        if (row_of(constant.code) == 0) missing.push_back(constant.name);
    return missing;
}

std::string ConstantsTable::file_label(const MessageCatalogue& messages) const {
    if (origin_ == ConstantsOrigin::fallback) return {};
    return with_values(messages.message(origin_label),
                       {origin_ == ConstantsOrigin::saved_table ? saved_constants_file : wateq4f_database_file});
}

void ConstantsTable::set_cell(int column, int row, std::string text) {
    grid_.set_cell(column, row, std::move(text));
    mark_changed();
}

ConstantsTable::RowTerms ConstantsTable::terms_of(int row) const {
    const std::string_view log_k25 = grid_.cell(grid_.find_column("Log(K(25))"), row);
    const std::string_view dh = grid_.cell(grid_.find_column("dH[kcal/Mol]"), row);
    const std::string_view a = grid_.cell(grid_.find_column("A"), row);
    RowTerms t;
    t.log_k25 = to_number(log_k25);
    t.dh = to_number(dh);
    t.a = to_number(a);
    t.b = to_number(grid_.cell(grid_.find_column("B"), row));
    t.c = to_number(grid_.cell(grid_.find_column("C"), row));
    t.d = to_number(grid_.cell(grid_.find_column("D"), row));
    t.e = to_number(grid_.cell(grid_.find_column("E"), row));
    // The rule is chosen in this order: no A with a dH gives van 't Hoff (dolomite), no dH with a
    // Log(K(25)) gives a constant, a nonzero A gives the analytic form (K0 to K2, calcite), and
    // anything else gives none, which evaluates to 0.
    if (is_blank(a) && !is_blank(dh)) {
        t.rule = LogKRule::van_t_hoff;
    } else if (is_blank(dh) && !is_blank(log_k25)) {
        t.rule = LogKRule::constant;
    } else if (t.a != 0) {
        t.rule = LogKRule::analytic;
    }
    return t;
}

double ConstantsTable::evaluate(const RowTerms& t, double tk) {
    // Below absolute zero the expressions have no meaning (log of a negative, division by zero).
    if (!(tk > 0) || !std::isfinite(tk)) tk = reference_tk;
    double log_k = 0;
    switch (t.rule) {
        case LogKRule::van_t_hoff:
            // log K(T) = log K(25) − dH·1000·4.18·(1/T − 1/298.15)/(R ln 10); dolomite at 283.15 K
            // gives −17.09 + 0.366 ≈ −16.72.
            log_k = t.log_k25 - t.dh * 1000 * calories_to_joules * (1 / tk - 1 / reference_tk) /
                                    (gas_constant * std::numbers::ln10);
            break;
        case LogKRule::constant: log_k = t.log_k25; break;
        case LogKRule::analytic:
            // A + B·T + C/T + D·log10 T, plus E/T² when E is set; calcite's E of 0 leaves that
            // term out.
            log_k = t.a + t.b * tk + t.c / tk + t.d * std::log10(tk);
            if (t.e != 0) log_k += t.e / (tk * tk);
            break;
        case LogKRule::none: break;
    }
    // A non-finite result is returned as 0, the same value an unknown row gives.
    return std::isfinite(log_k) ? log_k : 0.0;
}

void ConstantsTable::refresh_index() const {
    // Every const lookup comes here; the cache members are mutable so that const lookups can
    // rebuild it.
    if (!index_dirty_) return;
    const int rows = grid_.row_count();
    // Index 0, the heading row, keeps default terms with rule none.
    terms_.assign(rows > 0 ? rows : 0, RowTerms{});
    row_of_code_.clear();
    const int code_column = grid_.find_column("cste");
    for (int r = 1; r < rows; ++r) {
        terms_[r] = terms_of(r);
        // try_emplace keeps the first row for a repeated code; without a cste column no code is
        // ever found.
        if (code_column >= 0) row_of_code_.try_emplace(std::string(grid_.cell(code_column, r)), r);  // the first row wins
    }
    index_dirty_ = false;
}

double ConstantsTable::calcul_log_K(int row, double tk) const {
    refresh_index();
    if (row < 1 || row >= static_cast<int>(terms_.size())) return 0.0;
    return evaluate(terms_[row], tk);
}

LogKRule ConstantsTable::rule_of(int row) const {
    refresh_index();
    if (row < 1 || row >= static_cast<int>(terms_.size())) return LogKRule::none;
    return terms_[row].rule;
}

int ConstantsTable::row_of(std::string_view code) const {
    refresh_index();
    const auto found = row_of_code_.find(code);
    return found == row_of_code_.end() ? 0 : found->second;
}

double ConstantsTable::log_k(std::string_view code, double tk) const {
    const int row = row_of(code);
    return row == 0 ? 0.0 : calcul_log_K(row, tk);
}

void ConstantsTable::set_log_k25_from_terms(int row) {
    grid_.set_cell(grid_.find_column("Log(K(25))"), row, pattern_text(evaluate(terms_of(row), reference_tk), 2));
    mark_changed();
}

std::vector<int> ConstantsTable::calcul_tous_les_KT(double t) {
    double tk = t + 273.15;
    // The same guard as evaluate, so a T at or below −273.15 °C is computed at 25 °C.
    if (!(tk > 0) || !std::isfinite(tk)) tk = reference_tk;
    const int log_kt_column = grid_.find_column("Log(K(T))");
    const int kt_column = grid_.find_column("K(T)");
    std::vector<int> clamped;
    for (int r = 1; r < grid_.row_count(); ++r) {
        double log_k = calcul_log_K(r, tk);
        // Example: a log K of −4500 is shown as −4000 and its row is returned.
        if (std::fabs(log_k) > log_k_display_limit) {
            clamped.push_back(r);
            log_k = std::copysign(log_k_display_limit, log_k);
        }
        // K(T) is derived from the clamped log K, so 4000 goes through the exponent branch.
        grid_.set_cell(kt_column, r, power_of_ten_text(log_k));
        grid_.set_cell(log_kt_column, r, pattern_text(log_k, 4));
    }
    // Only display columns changed: the parsed terms stay valid.
    return clamped;
}

bool ConstantsTable::lire_wateq4f_comma(const std::vector<std::string>& lines) {
    std::size_t first = 0;
    while (first < lines.size() && trim(lines[first]).empty()) ++first;
    if (first == lines.size()) return false;
    const std::vector<std::string> heading_items = split_comma_text(lines[first]);
    // Built in a local grid so that a failure leaves grid_ as it was.
    Grid grid(static_cast<int>(heading_items.size()), 1);
    for (int c = 0; c < grid.column_count(); ++c) grid.set_cell(c, 0, heading_items[c]);
    // Without a cste column no constant could be found by code.
    if (grid.find_column("cste") < 0) return false;
    for (std::size_t i = first + 1; i < lines.size(); ++i) {
        if (trim(lines[i]).empty()) continue;
        const std::vector<std::string> items = split_comma_text(lines[i]);
        const int row = grid.row_count();
        // Each line adds one row; items past the last heading are dropped, and missing ones leave
        // the new row's cells as insert_rows made them.
        grid.insert_rows(row, 1);
        for (int c = 0; c < grid.column_count() && c < static_cast<int>(items.size()); ++c) grid.set_cell(c, row, items[c]);
    }
    grid_ = std::move(grid);
    last_solution_species_row_ = 0;
    mark_changed();
    return true;
}

std::vector<std::string> ConstantsTable::comma_lines() const {
    std::vector<std::string> lines;
    lines.reserve(grid_.row_count());
    // One items vector is refilled for every row, headings included, so the first output line is
    // the heading row.
    std::vector<std::string> items(grid_.column_count());
    for (int r = 0; r < grid_.row_count(); ++r) {
        for (int c = 0; c < grid_.column_count(); ++c) items[c] = grid_.cell(c, r);
        lines.push_back(comma_text(items));
    }
    return lines;
}

bool ConstantsTable::ecrire_wateq4f_comma(const std::filesystem::path& path) const {
    return write_text_lines(path, comma_lines());
}

bool ConstantsTable::enregistrer(const std::filesystem::path& path, Dialogs& dialogs,
                                 const MessageCatalogue& messages) const {
    std::string text = messages.message(525);
    // Messages 525, 526 and 527 are joined with two carriage returns between each.
    for (int n : {526, 527}) {
        text += "\r\r";
        text += messages.message(n);
    }
    // Of the choices "ONE", only 'O' writes the file.
    if (dialogs.ask(messages.message(524), "ONE", text) != 'O') return false;
    if (ecrire_wateq4f_comma(path)) return true;
    dialogs.show_message(messages.message(cannot_open) + path.string() + '>');
    return false;
}

int chercher_constante(const ConstantsTable& table, std::string_view text, int current, bool forward) {
    const std::string wanted = ascii_upper(text);
    const Grid& grid = table.grid();
    const int name_column = grid.find_column("minéral_ions");
    const int equation_column = grid.find_column("équilibre");
    const int step = forward ? 1 : -1;
    // The scan starts next to current and stops before the heading row or past the last row;
    // current 0 with forward starts at row 1.
    for (int row = current + step; row >= 1 && row < grid.row_count(); row += step) {
        // An empty text matches the first row scanned, since find of an empty string succeeds.
        if (ascii_upper(grid.cell(name_column, row)).find(wanted) != std::string::npos ||
            ascii_upper(grid.cell(equation_column, row)).find(wanted) != std::string::npos) {
            return row;
        }
    }
    return 0;
}

}  // namespace quelvane
