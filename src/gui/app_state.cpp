/*
 * Builds the session state and turns settings-file entries, command-line arguments and catalogue
 * messages into the values and texts the main window shows. The constructor reads the extra column
 * headings before the table is built, so the table starts with them. The settings readers pair
 * each key with its default. The writer keeps every write's result, so one failed write makes the
 * save report false while the later writes still run.
 */
#include "gui/app_state.h"

#include <cmath>

#include "workspace/cell_text.h"
#include "workspace/text_file.h"

namespace quelvane {

namespace {

// A missing or unreadable extra-columns file gives no extra headings rather than an error, so the
// table then starts with only its own columns.
std::vector<std::string> extra_headings(const AppPaths& paths) {
    const auto file = paths.find_file(extra_columns_file_name);
    if (!file) return {};
    const auto lines = read_text_lines(*file);
    return lines ? read_extra_columns(*lines) : std::vector<std::string>{};
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

// The initialisers use the member `paths`, never the moved-from `app_paths`. This works because
// `paths` is declared before the other members and is therefore built first.
AppState::AppState(AppPaths app_paths)
    : paths(std::move(app_paths)),
      settings_file(paths.settings_file()),
      recent(paths.recent_file()),
      table(extra_headings(paths)) {
    table.initialise_columns();
}

// An absolute name is used as given. A relative one goes through the search path. When nothing is
// found, the application directory is still joined, so the caller always gets a path to report.
std::filesystem::path AppState::language_file(std::string_view name) const {
    const std::filesystem::path given{std::string(name)};
    if (given.is_absolute()) return given;
    if (auto found = paths.find_file(name)) return *found;
    return paths.application_directory() / given;  // missing: the message names where it was expected
}

// A relative name counts as present only when the search path finds it, and an absolute one only
// when it is a regular file. A filesystem error leaves `exists` false through the error_code
// overload, so the French file is used instead of an exception being thrown.
std::string read_language_setting(const SettingsFile& file, const AppPaths& paths) {
    std::string name = file.read_setting("langage", french_language_file);
    const std::filesystem::path given{name};
    std::error_code error;
    const bool exists = given.is_absolute() ? std::filesystem::is_regular_file(given, error)
                                            : paths.find_file(name).has_value();
    return exists ? name : std::string(french_language_file);
}

// Only fields with a key here are changed. `language` is left to read_language_setting.
void read_session_settings(const SettingsFile& file, const std::filesystem::path& app_dir, SessionSettings& s) {
    s.simplified_display = file.read_bool("options_minimum", false);
    s.spreadsheet = file.read_setting("tableur", "OpenLibreOffice");
    // The library is read only when a spreadsheet program is in use. In text-only mode,
    // workbook_library keeps what `s` already held.
    if (!s.text_files_only()) s.workbook_library = file.read_setting("librairie", "librairie OpenLibreOffice");
    s.first_sheet_only = file.read_bool("Feuille1-Only", false);
    s.quit_without_confirmation = file.read_bool("quit_direct", false);
    s.floating_help = file.read_bool("aide_flottante", false);
    s.keep_group_when_ion_missing = file.read_bool("ne_pas_vider_groupe", false);
    s.concentration_factor = file.read_bool("calcul_facteur_concentration", false);
    s.tds_without_sio2 = file.read_bool("TDS_sans_SiO2", false);
    s.tds_ec_coefficient = file.read_setting("coef_085_TDS_EC", "0.85");
    s.tds_correction_limit = file.read_setting("limite_correction_TDS", "20");
    s.balance_correction_limit = file.read_setting("balance_limite_correction", "5");
    s.tds_uncertainty = file.read_setting("floutage_gaussien", "20");
    s.balance_uncertainty = file.read_setting("floutage_balance", "5");
    s.tritium_initial = file.read_setting("CO", "8.1");
    s.tritium_reference_date = file.read_setting("d3H", "1/12/1960");
    s.tritium_half_life = file.read_setting("T1/2", "12.32");
    // The column count is read as text, converted by to_number and rounded to the nearest integer,
    // so "50.6" gives 51.
    s.far_column_count = static_cast<int>(std::lround(to_number(file.read_setting("n_col_lointaine", "50"))));
    // The Stiff window's graph-paper calibration.
    s.stiff_multiplier = file.read_setting("f_mul", "1");
    s.stiff_divisor = file.read_setting("f_div", "1");
    const std::string app = app_dir.string();
    s.document_dir = file.read_setting("rep_qvl", app);
    s.workbook_dir = file.read_setting("rep_xls", app);
    s.editor = file.read_setting("editeur_texte", "");
    s.clipboard_dir = file.read_setting("repertoire_presse_papier", app);
    std::error_code error;
    // A clipboard directory that does not exist, or cannot be checked, falls back to the
    // application directory. The document and workbook directories are kept as read.
    if (!std::filesystem::is_directory(std::filesystem::path(s.clipboard_dir), error)) s.clipboard_dir = app;
}

// Each write runs even after an earlier one failed, because `ok` stands on the right of &&. The
// tritium values, the far column count, the concentration factor, the directories and the editor
// are read at start-up but not written here.
bool write_session_settings(const SettingsFile& file, const SessionSettings& s) {
    // Text-only mode writes "librairie texte". Any library other than Excel is saved as the
    // OpenLibreOffice one.
    const std::string library = s.text_files_only()                      ? "librairie texte"
                                : s.workbook_library == "librairie Excel" ? "librairie Excel"
                                                                          : "librairie OpenLibreOffice";
    bool ok = file.write_setting("langage", s.language);
    ok = file.write_bool("options_minimum", s.simplified_display) && ok;
    ok = file.write_bool("aide_flottante", s.floating_help) && ok;
    ok = file.write_bool("ne_pas_vider_groupe", s.keep_group_when_ion_missing) && ok;
    ok = file.write_setting("librairie", library) && ok;
    ok = file.write_setting("tableur", s.spreadsheet) && ok;
    ok = file.write_bool("Feuille1-Only", s.first_sheet_only) && ok;
    ok = file.write_bool("quit_direct", s.quit_without_confirmation) && ok;
    ok = file.write_bool("TDS_sans_SiO2", s.tds_without_sio2) && ok;
    // The Stiff scales exist once the Stiff window has set them; an empty value would read as a
    // zero scale on the next start.
    if (!s.stiff_multiplier.empty()) ok = file.write_setting("f_mul", s.stiff_multiplier) && ok;
    if (!s.stiff_divisor.empty()) ok = file.write_setting("f_div", s.stiff_divisor) && ok;
    ok = file.write_setting("coef_085_TDS_EC", s.tds_ec_coefficient) && ok;
    ok = file.write_setting("limite_correction_TDS", s.tds_correction_limit) && ok;
    ok = file.write_setting("floutage_gaussien", s.tds_uncertainty) && ok;
    ok = file.write_setting("balance_limite_correction", s.balance_correction_limit) && ok;
    ok = file.write_setting("floutage_balance", s.balance_uncertainty) && ok;
    return ok;
}

// Example: {"\"My", "file.qvl\""} is joined into "\"My file.qvl\"", trimmed, and stripped of its
// quotes, giving My file.qvl.
std::string command_line_document(const std::vector<std::string>& arguments) {
    std::string path;
    for (const auto& argument : arguments) {
        if (!path.empty()) path += ' ';
        path += argument;
    }
    path = std::string(trim(path));
    // The size test keeps a lone quote from counting as both the opening and the closing quote.
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
    // A path such as /tmp/z_exe.qvl is reduced to the bare name, so callers can compare it
    // exactly.
    if (contains(path, empty_start_document)) return std::string(empty_start_document);
    return path;
}

std::string count_label_text(const AppState& state) {
    const int line = state.import_heading_line;
    return std::to_string(state.table.analysis_count()) + " " + state.message(97) + "    (\"" + state.message(345) +
           "\" " + state.message(47) + " " + state.message(48) + " L" + (line == 0 ? "-" : std::to_string(line)) +
           ")";
}

const std::string& product_title() {
    // Built on the first call and reused afterwards. The letters are joined with two blanks, so
    // the name begins "Q  u  e".
    static const std::string title = [] {
        const std::string name = "Quelvanes";
        std::string spaced;
        for (const char letter : name) {
            if (!spaced.empty()) spaced += "  ";
            spaced += letter;
        }
        return "   " + spaced + "     ( v 9.33 )    ";
    }();
    return title;
}

// Each column gives one line: its 1-based number, then the text of its cell at row 0. A table with
// no columns gives only the two leading lines.
std::vector<std::string> reserved_words_lines(const AnalysisTable& table, const MessageCatalogue& catalogue) {
    std::vector<std::string> lines{catalogue.message(871), ""};
    for (int column = 0; column < table.column_count(); ++column)
        lines.push_back(std::to_string(column + 1) + "  \t" + std::string(table.cell(column, 0)));
    return lines;
}

}  // namespace quelvane
