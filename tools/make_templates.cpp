// Writes the spreadsheet templates Quelvane ships: the empty standard workbook, the ionic-balance
// check, the linear drift correction between two measurements of a standard, and the carbon-14
// sheet the "C14" button fills. Run at build time: make_templates OUTPUT_FOLDER.

#include <xlsxwriter.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Opens an xlsxwriter workbook at the path and adds three formats to it: bold, a pale fill that
// marks cells to be filled in, and a two-decimal number format.
struct Book {
    explicit Book(const std::string& path) : workbook(workbook_new(path.c_str())) {
        bold = workbook_add_format(workbook);
        format_set_bold(bold);
        input = workbook_add_format(workbook);
        format_set_bg_color(input, 0xFFF2CC);
        two_decimals = workbook_add_format(workbook);
        format_set_num_format(two_decimals, "0.00");
    }
    lxw_worksheet* sheet(const char* name) { return workbook_add_worksheet(workbook, name); }
    // workbook_close writes the file and frees the workbook, so each builder calls it last and
    // uses no sheet after it.
    bool close() { return workbook_close(workbook) == LXW_NO_ERROR; }

    lxw_workbook* workbook;
    lxw_format* bold = nullptr;
    lxw_format* input = nullptr;
    lxw_format* two_decimals = nullptr;
};

// Empty texts are skipped but still use up their column, so each later heading keeps its fixed
// position.
void headings(lxw_worksheet* sheet, lxw_row_t row, const std::vector<std::string>& texts, lxw_format* format) {
    for (std::size_t c = 0; c < texts.size(); ++c)
        if (!texts[c].empty()) worksheet_write_string(sheet, row, static_cast<lxw_col_t>(c), texts[c].c_str(), format);
}

// The same formula on every row from `first` to `last` (spreadsheet rows, from 1): "{r}" stands
// for the row number.
void formula_down(lxw_worksheet* sheet, lxw_col_t column, int first, int last, const std::string& pattern,
                  lxw_format* format) {
    // Spreadsheet row r is written at zero-based index r − 1. With first = 2, "{r}" becomes "2"
    // and the formula goes to index 1, just under the headings.
    for (int r = first; r <= last; ++r) {
        std::string formula = pattern;
        // Each pass searches again from the start. This ends because the inserted digits never
        // form "{r}".
        for (std::size_t at; (at = formula.find("{r}")) != std::string::npos;) formula.replace(at, 3, std::to_string(r));
        worksheet_write_formula(sheet, static_cast<lxw_row_t>(r - 1), column, formula.c_str(), format);
    }
}

bool standard_workbook(const std::string& folder) {
    Book book(folder + "/__Fichier exemple1.xlsx");
    lxw_worksheet* analyses = book.sheet("Analyses");
    headings(analyses, 0,
             {"Nom", "Libellé", "Date", "T°C", "pH", "c25°C", "O2", "eH", "Ca", "Mg", "Na", "K", "NH4", "HCO3", "CO3",
              "Cl", "SO4", "NO3", "NO2", "PO4", "F", "Br", "SiO2", "Fer", "Mn", "Sr", "Groupe"},
             book.bold);
    // Keeps the heading row and the Nom column in view while scrolling.
    worksheet_freeze_panes(analyses, 1, 1);
    lxw_worksheet* notes = book.sheet("Lisez-moi");
    const char* lines[] = {
        "Classeur normalisé pour Quelvane",
        "Une analyse par ligne sous la ligne des intitulés de la feuille Analyses.",
        "Concentrations en mg/L ; température en °C ; conductivité en µS/cm à 25 °C ; eH en mV.",
        "D'autres colonnes peuvent être ajoutées : leurs intitulés sont reconnus à l'import.",
    };
    for (lxw_row_t r = 0; r < 4; ++r) worksheet_write_string(notes, r, 0, lines[r], r == 0 ? book.bold : nullptr);
    return book.close();
}

// The balance check takes the columns the clipboard export writes for it.
bool balance(const std::string& folder) {
    Book book(folder + "/Balance.xlsx");
    lxw_worksheet* sheet = book.sheet("Balance");
    headings(sheet, 0,
             {"Nom", "Libellé", "Date", "T°C", "pH", "c25°C", "O2", "c25Lab", "HCO3", "F", "Cl", "NO2", "Br", "NO3",
              "PO4", "SO4", "Na", "NH4", "K", "Mg", "Ca", "TOC", "SiO2", "Anions (meq/L)", "Cations (meq/L)",
              "Balance (%)"},
             book.bold);
    // Formulas fill spreadsheet rows 2 to 1001, leaving room for 1000 analyses.
    constexpr int last = 1001;
    formula_down(sheet, 23, 2, last,
                 "=IF(COUNT(I{r}:P{r})=0,\"\",I{r}/61.017+J{r}/18.998+K{r}/35.453+L{r}/46.006+M{r}/79.904+N{r}/62.005"
                 "+3*O{r}/94.971+2*P{r}/96.064)",
                 book.two_decimals);
    // Column 24 is Y, under "Cations (meq/L)": Q to U in the same way, with T and U weighted by 2.
    formula_down(sheet, 24, 2, last,
                 "=IF(COUNT(Q{r}:U{r})=0,\"\",Q{r}/22.99+R{r}/18.038+S{r}/39.098+2*T{r}/24.305+2*U{r}/40.078)",
                 book.two_decimals);
    // Column 25 is Z: 100 × (Y − X) / (Y + X), so Y = 5 and X = 4.5 give 100 × 0.5 / 9.5 ≈ 5.26.
    // It stays blank unless both sums exist.
    formula_down(sheet, 25, 2, last, "=IF(OR(X{r}=\"\",Y{r}=\"\"),\"\",100*(Y{r}-X{r})/(Y{r}+X{r}))", book.two_decimals);
    worksheet_freeze_panes(sheet, 1, 1);
    return book.close();
}

bool drift(const std::string& folder) {
    Book book(folder + "/correction de dérive linéaire entre 2 points.xlsx");
    lxw_worksheet* sheet = book.sheet("Dérive");
    worksheet_write_string(sheet, 0, 0, "Correction de dérive linéaire entre deux mesures d'un étalon", book.bold);
    headings(sheet, 2, {"Valeur vraie de l'étalon"}, nullptr);
    headings(sheet, 3, {"Étalon mesuré au début"}, nullptr);
    headings(sheet, 4, {"Étalon mesuré à la fin"}, nullptr);
    headings(sheet, 5, {"Mesures entre les deux"}, nullptr);
    // B3 to B5 take the true value and the two readings of the standard, in the fill format.
    for (lxw_row_t r = 2; r <= 4; ++r) worksheet_write_blank(sheet, r, 1, book.input);
    // B6 counts the measurements entered in B10:B509, and the interpolation divides by one more
    // than that count.
    worksheet_write_formula(sheet, 5, 1, "=COUNT(B10:B509)", nullptr);
    headings(sheet, 8, {"Rang", "Mesure", "Étalon interpolé", "Facteur", "Valeur corrigée"}, book.bold);
    constexpr int last = 509;
    // Rows 10 to 509 give 500 measurement rows, and ROW() − 9 numbers them from 1.
    formula_down(sheet, 0, 10, last, "=ROW()-9", nullptr);
    // The standard is interpolated at rank/(n + 1) of the way from B4 to B5. With B4 = 100, B5 =
    // 104 and three measurements, ranks 1 and 3 get 101 and 103.
    formula_down(sheet, 2, 10, last, "=IF(B{r}=\"\",\"\",$B$4+($B$5-$B$4)*A{r}/($B$6+1))", nullptr);
    // The factor is true value over the interpolated standard, left blank when that is empty or
    // zero. Column E multiplies the measurement by it.
    formula_down(sheet, 3, 10, last, "=IF(OR(C{r}=\"\",C{r}=0),\"\",$B$3/C{r})", nullptr);
    formula_down(sheet, 4, 10, last, "=IF(D{r}=\"\",\"\",B{r}*D{r})", nullptr);
    // Widens column A to fit the labels written in it.
    worksheet_set_column(sheet, 0, 0, 34, nullptr);
    return book.close();
}

// Rows from 12 are the analyses the "C14" button writes: name, temperature, pH, alkalinity, 14C
// activity and δ13C, with the soil CO2 and carbonate end members.
bool carbon14(const std::string& folder) {
    Book book(folder + "/C14 FH RS 2f.xlsx");
    lxw_worksheet* sheet = book.sheet("C14");
    const char* notes[] = {
        "Carbone 14 : activité initiale et âge apparent des eaux",
        "Mélange de deux pôles selon le δ13C : CO2 du sol (δ13C, a14C) et carbonate de l'aquifère (δ13C, a14C).",
        "q = (δ13C de l'eau - δ13C carbonate) / (δ13C sol - δ13C carbonate) : part du carbone venu du sol.",
        "a0 = q × a14C sol + (1 - q) × a14C carbonate : activité initiale corrigée de la dilution.",
        "Âge = 8267 × ln(a0 / a14C mesurée), en années (période de 5730 ans).",
        "Le bouton C14 de Quelvane écrit une analyse par ligne à partir de la ligne 12 ;",
        "les pôles par défaut sont -21 ‰ et 100 pcm pour le sol, 0 ‰ et 0 pcm pour le carbonate.",
    };
    for (lxw_row_t r = 0; r < 7; ++r) worksheet_write_string(sheet, r, 0, notes[r], r == 0 ? book.bold : nullptr);
    // Headings go on spreadsheet row 11. The empty texts leave B, C and H unlabelled, so each
    // later heading sits over its fixed column.
    headings(sheet, 10,
             {"Nom", "", "", "T°C", "pH", "TAC", "a14C (pcm)", "", "δ13C (‰)", "δ13C sol (‰)", "a14C sol (pcm)",
              "δ13C carbonate (‰)", "a14C carbonate (pcm)", "q", "a0 (pcm)", "Âge (ans)"},
             book.bold);
    constexpr int last = 511;
    formula_down(sheet, 13, 12, last, "=IF(OR(I{r}=\"\",J{r}=L{r}),\"\",(I{r}-L{r})/(J{r}-L{r}))", book.two_decimals);
    formula_down(sheet, 14, 12, last, "=IF(N{r}=\"\",\"\",K{r}*N{r}+M{r}*(1-N{r}))", book.two_decimals);
    // Column 15 (P) is the age. With a0 = 50 and a measured 25 it gives 8267 × ln 2 ≈ 5730 years.
    // Non-positive or missing values leave it blank, keeping LN away from them.
    formula_down(sheet, 15, 12, last, "=IF(OR(O{r}=\"\",G{r}=\"\"),\"\",IF(OR(G{r}<=0,O{r}<=0),\"\",8267*LN(O{r}/G{r})))",
                 nullptr);
    // Keeps the notes and the heading row, rows 1 to 11, and the first column in view.
    worksheet_freeze_panes(sheet, 11, 1);
    return book.close();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_templates OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    // The && chain stops at the first workbook that fails to close, and the later templates are
    // not written. Exit code 1 then tells the build from code 2, which is a wrong argument count.
    const bool written = standard_workbook(folder) && balance(folder) && drift(folder) && carbon14(folder);
    if (!written) std::fprintf(stderr, "make_templates: cannot write the templates in %s\n", folder.c_str());
    return written ? 0 : 1;
}
