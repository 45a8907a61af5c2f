#pragma once
// Everything the main window keeps for the whole session: where files live, the settings held in
// memory, the message catalogue, the analysis table, the recent documents and the current file.
// Plain C++ so that the start-up and shutdown rules can be tested without a screen.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Qt defines "slots" as a macro, and the order registers have a member of that name.
#pragma push_macro("slots")
#undef slots
#include "exchange/document_state.h"
#pragma pop_macro("slots")
#include "workspace/analysis_table.h"
#include "workspace/app_paths.h"
#include "workspace/message_catalogue.h"
#include "workspace/recent_files.h"
#include "workspace/settings.h"

namespace quelvane {

inline constexpr std::string_view extra_columns_file_name = "colonnes_supplementaires.txt";
inline constexpr std::string_view reserved_words_file_name = "liste_mots_reserves.txt";
// The command-line name that starts with an empty table and no recovery.
inline constexpr std::string_view empty_start_document = "z_exe.qvl";

// The settings of the session, read at start-up and written at exit. Numbers stay text, as the
// calculation reads them with the cell conventions.
struct SessionSettings {
    std::string language{french_language_file};
    bool simplified_display = false;      // "options_minimum"
    std::string spreadsheet = "OpenLibreOffice";  // "tableur"
    std::string workbook_library = "librairie OpenLibreOffice";  // "librairie"
    bool first_sheet_only = false;        // "Feuille1-Only"
    bool quit_without_confirmation = false;  // "quit_direct"
    bool floating_help = false;           // "aide_flottante"
    bool keep_group_when_ion_missing = false;  // "ne_pas_vider_groupe"
    bool concentration_factor = false;    // "calcul_facteur_concentration"
    bool tds_without_sio2 = false;        // "TDS_sans_SiO2"
    std::string tds_ec_coefficient = "0.85";  // "coef_085_TDS_EC"
    std::string tds_correction_limit = "20";  // "limite_correction_TDS"
    std::string balance_correction_limit = "5";  // "balance_limite_correction"
    std::string tds_uncertainty = "20";       // "floutage_gaussien"
    std::string balance_uncertainty = "5";    // "floutage_balance"
    std::string tritium_initial = "8.1";      // "CO"
    std::string tritium_reference_date = "1/12/1960";  // "d3H"
    std::string tritium_half_life = "12.32";  // "T1/2"
    int far_column_count = 50;                // "n_col_lointaine"
    std::string stiff_multiplier, stiff_divisor;  // "f_mul", "f_div": set by the Stiff window
    std::string document_dir, workbook_dir, clipboard_dir;  // "rep_qvl", "rep_xls", "repertoire_presse_papier"
    std::string editor;  // "editeur_texte": empty means $VISUAL, $EDITOR, else xdg-open

    // Neither Excel nor OpenOffice/LibreOffice: workbooks are not read, only text files.
    bool text_files_only() const { return spreadsheet != "Excel" && spreadsheet != "OpenLibreOffice"; }
};

// The language setting, falling back to the French file when the named file cannot be found.
std::string read_language_setting(const SettingsFile& file, const AppPaths& paths);
// Every other setting of the session, in the start-up order; directories default to `app_dir`.
void read_session_settings(const SettingsFile& file, const std::filesystem::path& app_dir, SessionSettings& into);
// The settings written at exit, in their fixed order. False when the file could not be written.
bool write_session_settings(const SettingsFile& file, const SessionSettings& settings);

// The command-line document: the arguments joined (a path with blanks may arrive split), without
// surrounding double quotes; any path naming "z_exe.qvl" becomes exactly that name.
std::string command_line_document(const std::vector<std::string>& arguments);

// How a document is read: everything it holds, or only the table.
enum class DocumentReading { complete, data_only };
// What happens to the analyses already in the table.
enum class TableMerge { replace, append };

// The document reader and writer, and the workbook and PRN importers, as the main window calls
// them. An empty function means that piece is not part of the build yet: its actions stay disabled.
struct DocumentActions {
    // Reads a document into the table (and, when complete, the groups and window settings).
    std::function<bool(const std::filesystem::path&, DocumentReading, TableMerge)> read;
    std::function<bool(const std::filesystem::path&)> write;
    std::function<bool(const std::filesystem::path&)> import_workbook;
    std::function<void(const std::filesystem::path&)> open_prn;
};

struct AppState {
    explicit AppState(AppPaths app_paths);

    AppPaths paths;
    SettingsFile settings_file;
    RecentFiles recent;
    MessageCatalogue catalogue;
    AnalysisTable table;
    // What a document carries besides the table; the windows that show them work on these.
    Grid group_table = make_group_table();
    GroupColourTable group_colours = default_group_colours();
    PiperSettings piper;
    SchoellerSettings schoeller;
    OrderRegister schoeller_register = make_schoeller_register();
    StiffSettings stiff;
    OrderRegister stiff_register = make_stiff_register();
    XySettings xy;
    SessionSettings settings;
    DocumentActions documents;

    std::string current_file;  // the document shown in the file label; empty for none
    std::string document_title;  // the Piper window's "Titre 2" writes it; empty: the file's name
    bool modified = false;
    int import_heading_line = 0;  // spreadsheet line of the headings found by the last import
    std::string merged_headings;  // the heading line of the file the last merge appended

    std::string message(int n) const { return catalogue.message(n); }
    std::filesystem::path language_file(std::string_view name) const;
    DocumentState document_state() {
        return {table, group_table, group_colours, piper, schoeller, schoeller_register, stiff, stiff_register, xy};
    }
};

// "12 analyses    ("..." ...  L7)": the count label, from the current catalogue.
std::string count_label_text(const AppState& state);
// "   Q  u  e  l ...     ( v 9.33 )    ": the product title the window title starts with.
const std::string& product_title();
// The reserved-words list: message 871, an empty line, then "k  \theading" for every column.
std::vector<std::string> reserved_words_lines(const AnalysisTable& table, const MessageCatalogue& catalogue);

}  // namespace quelvane
