/*
 * Lists, in reading order, the headings that the text and workbook importers expect, and says
 * which columns hold text. Both lists end with the same 37 ion and other headings.
 */
#include "exchange/import_columns.h"

namespace quelvane {

namespace {
const std::vector<std::string>& ion_and_other_headings() {
    static const std::vector<std::string> headings = {
        "Ca", "Mg", "Na", "K", "Fer", "Fe(II)", "Fe(III)", "Mn", "Sr", "Li+", "Al", "NH4", "HCO3", "CO3", "Cl",
        "SO4", "PO4", "NO3", "NO2", "HS-", "S2-", "F", "Br", "CO2", "SiO2", "H4SiO4", "TOC", "18O", "13C",
        "a_C14", "2H", "3H", "eH", "densité", "O2", "Débit", "TAC"};
    return headings;
}

// Takes the front list by value and appends the shared tail, so the text list has 11 + 37 = 48
// headings and the workbook list has 4 + 37 = 41.
std::vector<std::string> joined(std::vector<std::string> front) {
    const auto& rest = ion_and_other_headings();
    front.insert(front.end(), rest.begin(), rest.end());
    return front;
}
}  // namespace

const std::vector<std::string>& text_import_headings() {
    static const std::vector<std::string> headings = joined(
        {"n", "Cations", "Anions", "Libellé", "TDS", "Date", "Groupe", "T°C", "pH", "c25°C", "c25Lab"});
    return headings;
}

const std::vector<std::string>& workbook_numeric_headings() {
    static const std::vector<std::string> headings = joined({"T°C", "pH", "c25°C", "c25Lab"});
    return headings;
}

bool is_text_column(std::string_view heading) { return heading == "Libellé" || heading == "Date"; }

}  // namespace quelvane
