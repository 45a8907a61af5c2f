/*
 * Builds the analysis table's columns from the fixed standard headings followed by the user's
 * extra headings, and finds a column by its heading. When a heading is missing, a column is
 * created for it or the user is asked what to do, depending on the create-missing switch.
 * Listeners registered on the table run each time the column set is rebuilt.
 */
#include "workspace/analysis_table.h"

#include <algorithm>

#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"

namespace quelvane {

const std::string& ryznar_heading() {
    // This is one heading: the tabs join four names inside a single cell, so the four take one
    // column.
    static const std::string heading = "Ryznar\tR-tendance\tLangelier\tL-tendance";
    return heading;
}

const std::vector<std::string>& standard_headings() {
    static const std::vector<std::string> headings = {
        "n", "Nom", "Libellé", "Date", "Groupe", "Piper", "Schoeller", "Stiff", "XY", "Korjinski", "Phreeq", "Stat",
        "TDS", "T°C", "pH", "c25°C", "c25Lab", "cCALC", "cC±%", "BCa_ca", "BCa_bic", "BCa_tds",
        "Bal=0% si HCO3=", "Bal=0% si Ca=", "Balance", "refaire", "Cations[meq]", "Anions[meq]",
        "Ca", "Mg", "Na", "K", "Fer", "Fe(II)", "Fe(III)", "Mn", "Sr", "Li+", "Al", "NH4", "H3O+", "HCO3", "CO3",
        "Cl", "SO4", "PO4", "NO3", "NO2", "HS-", "S2-", "OH-", "H2SiO4", "H3SiO4", "F", "Br", "CO2", "SiO2",
        "H4SiO4", "TOC", "18O", "13C", "a_C14", "2H", "3H", "age3H", "eH", "densité", "O2", "Débit", "TAC",
        "dureté[°THf]", "IEB", ryznar_heading(),
        "Na+K/Na+K+Ca", "Cl/Cl+HCO3", "Mg/Ca", "Sr/Ca", "Ca/Mg", "Na/K", "Ca+Mg", "Na+K", "Cl/Na", "Br/Cl",
        "Act.Rés.Ca", "Act.Rés.Ca+Mg", "Ca+Mg-Na-K", "HCO3+CO3-Cl-SO4", "Durov_X_SO4_HCO3", "Durov_Y_NaK_Ca",
        "IsCalcite", "pHs calcite", "IsAragonite", "pHs aragonite", "IsDolomite", "pHs dolomite", "IsGypse",
        "IsAnhydrite", "pCO2 éq.[atm]", "H2CO3 éq.[mmol/L]", "CO3calc", "CMTD",
        "_TAC", "_H2CO3", "_HCO3", "_CO3", "_pCO2",
        "C14calc", "C13calc", "C13Ouvert", "C13Fermé", "C13gazOuvert", "C13gazFermé", "FI"};
    return headings;
}

AnalysisTable::AnalysisTable(std::vector<std::string> extra_headings) : extra_headings_(std::move(extra_headings)) {
    initialise_columns();
}

void AnalysisTable::initialise_columns() {
    const auto& standard = standard_headings();
    // Any grid contents are replaced: one column per standard and extra heading, and two rows
    // (headings plus one empty analysis row).
    grid_ = Grid(static_cast<int>(standard.size() + extra_headings_.size()), 2);
    int c = 0;
    for (const auto& heading : standard) grid_.set_cell(c++, 0, heading);
    for (const auto& heading : extra_headings_) grid_.set_cell(c++, 0, heading);
    count_ = 0;
    // Listeners run after the count is reset, so they see the new, empty column set.
    announce_rebuilt();
}

void AnalysisTable::add_reset_listener(std::function<void()> listener) {
    reset_listeners_.list.push_back(std::move(listener));
}

void AnalysisTable::announce_rebuilt() const {
    for (const auto& listener : reset_listeners_.list) listener();
}

void AnalysisTable::set_analysis_count(int n) {
    // For example, -3 gives 0 analyses and 2 rows, and 20000 gives 10500 analyses and 10501 rows.
    count_ = std::clamp(n, 0, max_analyses);
    grid_.resize(grid_.column_count(), std::max(count_ + 1, 2));
}

int AnalysisTable::find_column(std::string_view key) {
    key = trim_blanks(key);
    // Only blanks are trimmed, so a key of only blanks finds nothing and creates nothing.
    if (key.empty()) return -1;
    if (const int found = grid_.find_column(key); found >= 0) return found;
    if (create_missing_) {
        for (int c = 0; c < grid_.column_count(); ++c) {
            // A column whose heading is blank is reused before the grid widens.
            if (trim_blanks(grid_.cell(c, 0)).empty()) {
                grid_.set_cell(c, 0, std::string(key));
                return c;
            }
        }
        grid_.append_column(std::string(key));
        return grid_.column_count() - 1;
    }
    if (!dialogs_) return -1;
    // -1 is returned whatever the answer; "N" also runs the quit handler when one is set.
    if (dialogs_->ask("", "ON", missing_column_question(key)) == 'N' && quit_) quit_();
    return -1;
}

std::string AnalysisTable::missing_column_question(std::string_view key) const {
    // Without a catalogue each message is empty, but the column count and key still appear.
    const auto m = [this](int n) { return messages_ ? messages_->message(n) : std::string(); };
    return "0- indice_grid  " + std::to_string(grid_.column_count()) + "/" + "13" + "\n" + m(1411) + std::string(key) +
           m(1412) + " \n" + m(1413) + "\n" + m(1414) + "\n\n" + m(1415) + "1\n" + m(1416) + "\n" + m(1415) + "2\n" +
           m(1417) + " ";
}

std::vector<std::string> read_extra_columns(const std::vector<std::string>& lines) {
    std::vector<std::string> headings;
    for (const auto& line : lines) {
        const auto heading = trim_blanks(line);
        // Lines starting with an apostrophe are comments, and blank lines are skipped.
        if (heading.empty() || heading.front() == '\'') continue;
        headings.emplace_back(heading);
    }
    return headings;
}

}  // namespace quelvane
