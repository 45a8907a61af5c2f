#pragma once
// The constants table: equilibrium constants with their temperature functions. Rows 1-3 are the
// built-in carbonate constants (K0, K1, K2); the other rows come from the saved table
// "wateq4f_comma.dat", else from PHREEQC's WATEQ4F database "wateq4f.dat", else from five
// built-in mineral rows. The calculations find a row by its constant code ("cste").

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "workspace/grid.h"

namespace quelvane {

class Dialogs;
class MessageCatalogue;

inline constexpr std::string_view saved_constants_file = "wateq4f_comma.dat";
inline constexpr std::string_view wateq4f_database_file = "wateq4f.dat";

// Where the rows after the carbonate rows came from.
enum class ConstantsOrigin { saved_table, database, fallback };

// The constants the calculation pass looks up, by code, with the name a WATEQ4F database gives
// each (the carbonate constants are the built-in rows 1 to 3).
struct PassConstant {
    std::string_view code, name;
};
inline constexpr std::array<PassConstant, 10> pass_constants{{{"K0", "CO2 (K0)"},
                                                              {"K1", "H2CO3 (K1)"},
                                                              {"K2", "HCO3- (K2)"},
                                                              {"Kc", "Calcite"},
                                                              {"Kr", "Aragonite"},
                                                              {"Kd", "Dolomite"},
                                                              {"Kg", "Gypsum"},
                                                              {"Ka", "Anhydrite"},
                                                              {"Ki13", "H3SiO4- 13"},
                                                              {"Ki14", "H2SiO4-2 14"}}};

// A constants file that was found but not used, so that the user can be told why: it could not
// be read, holds no constant at all, or lacks some of the pass constants (their names).
struct RefusedConstantsFile {
    std::filesystem::path file;
    bool no_constants = false;
    std::vector<std::string_view> missing;
};

// How a row's log K depends on the temperature (the window colours its cells by it).
enum class LogKRule { none, van_t_hoff, constant, analytic };

class ConstantsTable {
public:
    // "n°", "minéral_ions", "équilibre", "cste", "Log(K(T))", "Log(K(25))", "K(T)",
    // "dH[kcal/Mol]", "A", "B", "C", "D", "E".
    static const std::vector<std::string>& headings();

    // Headings and the three carbonate rows, their "Log(K(25))" computed.
    ConstantsTable();

    // The start-up build: the saved table when one of `folders` holds it, else the database
    // found first in `folders` (tab dialect when any line holds a tab, blank dialect otherwise),
    // else the built-in mineral and silica rows. A file that lacks a pass constant is not used
    // (the next source is tried) and is listed in `refused_files`: with it the calculations would
    // silently take log K = 0. Ends with `calcul_tous_les_KT(temperature)`.
    ConstantsOrigin charger(const std::vector<std::filesystem::path>& folders, double temperature = 25);
    ConstantsOrigin charger(const std::filesystem::path& folder, double temperature = 25) {
        return charger(std::vector<std::filesystem::path>{folder}, temperature);
    }
    const std::vector<RefusedConstantsFile>& refused_files() const { return refused_; }
    ConstantsOrigin origin() const { return origin_; }
    // Where the constants come from: "de wateq4f_comma.dat", "de wateq4f.dat" (in the catalogue's
    // words), or "" for the built-in rows.
    std::string file_label(const MessageCatalogue& messages) const;
    // Number of constants (rows - 1).
    int constant_count() const { return grid_.row_count() - 1; }
    // Last row of the SOLUTION_SPECIES section of the database (0 when not read from it).
    int last_solution_species_row() const { return last_solution_species_row_; }

    // Rows 1-3 only, then the built-in mineral rows 4-8 and silica rows 9-10 (the published
    // WATEQ4F constants: a machine without the database computes what it would).
    void reset_to_carbonate_rows();
    void add_fallback_rows();

    // Database readers; the rows are appended after the current ones.
    void traite_wateq4f_tab(const std::vector<std::string>& lines);
    void traite_wateq4f_espace(const std::vector<std::string>& lines);
    // The carbonate rows, then the database file in the layout its lines show. False, with the
    // carbonate rows only, when the file cannot be read.
    bool lire_wateq4f(const std::filesystem::path& file);
    // The names of the pass constants no row carries.
    std::vector<std::string_view> missing_pass_constants() const;
    // Replaces the whole table by the saved comma-text lines (headings first). Returns false,
    // the table unchanged, when the lines hold no usable heading row.
    bool lire_wateq4f_comma(const std::vector<std::string>& lines);
    // Every row, headings first, as comma text.
    std::vector<std::string> comma_lines() const;
    bool ecrire_wateq4f_comma(const std::filesystem::path& path) const;
    // "Enregistrer": asks (title 524, texts 525-527) and writes the table on answer 'O'.
    // Returns true when the file was written; a failed write is reported through `dialogs`.
    bool enregistrer(const std::filesystem::path& path, Dialogs& dialogs, const MessageCatalogue& messages) const;

    // The grid is read-only from outside so that the code index stays right: edit through set_cell.
    const Grid& grid() const { return grid_; }
    void set_cell(int column, int row, std::string text);
    int row_count() const { return grid_.row_count(); }

    // log10 K of `row` at `tk` kelvin; a row outside the table gives 0.
    double calcul_log_K(int row, double tk) const;
    LogKRule rule_of(int row) const;
    // First row whose "cste" equals `code`, or 0.
    int row_of(std::string_view code) const;
    // log K of the first row carrying `code`, 0 when no row does.
    double log_k(std::string_view code, double tk) const;

    // Refreshes "Log(K(T))" and "K(T)" of every row at `t` °C (25 °C when T + 273.15 is not
    // above 0). A |log K| above 4000 is shown as 4000; the rows where that happened are returned.
    std::vector<int> calcul_tous_les_KT(double t);

private:
    // The numbers of one row, parsed once per change of the grid.
    struct RowTerms {
        LogKRule rule = LogKRule::none;
        double log_k25 = 0, dh = 0, a = 0, b = 0, c = 0, d = 0, e = 0;
    };
    struct TransparentHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };

    RowTerms terms_of(int row) const;
    static double evaluate(const RowTerms& terms, double tk);
    void refresh_index() const;
    void mark_changed() { index_dirty_ = true; }
    void set_log_k25_from_terms(int row);
    void read_database(const std::vector<std::string>& lines, bool tab_dialect);

    Grid grid_;
    ConstantsOrigin origin_ = ConstantsOrigin::fallback;
    std::vector<RefusedConstantsFile> refused_;
    int last_solution_species_row_ = 0;

    mutable bool index_dirty_ = true;
    mutable std::vector<RowTerms> terms_;
    mutable std::unordered_map<std::string, int, TransparentHash, std::equal_to<>> row_of_code_;
};

// The search of the constants window: the first row after `current` (before it when not
// `forward`) whose "minéral_ions" or "équilibre" contains `text`, compared in ASCII upper case;
// 0 when there is none.
int chercher_constante(const ConstantsTable& table, std::string_view text, int current, bool forward);

}  // namespace quelvane
