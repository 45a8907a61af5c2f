/*
 * Runs the main window's import commands around the exchange engine. Each chosen file takes a
 * route: text with its unit, print file through the PRN panel, or workbook through the sheet
 * choice or a batch. The import options come from the sheet window, the PRN panel and the
 * settings, and the result is then applied to the application state. Each engine call runs inside
 * an ImportSession, which shows the progress panel for its lifetime and hands the engine its
 * services. The three panels are owned here and call back through their process_requested signals.
 * The shown routes end in finish, which refreshes the main window through the callbacks.
 */
#include "gui/import_actions.h"

#include <QFileDialog>

#include <algorithm>
#include <chrono>

#include "exchange/document_safety_copy.h"
#include "exchange/heading_synonyms.h"
#include "exchange/prn_import.h"
#include "exchange/spreadsheet_program.h"
#include "exchange/text_import.h"
#include "gui/app_state.h"
#include "gui/message_dialog.h"
#include "gui/prn_panel.h"
#include "gui/progress_panel.h"
#include "gui/sheet_choice_window.h"
#include "gui/unit_panel.h"
#include "workspace/groups.h"
#include "workspace/ports.h"

namespace quelvane {

namespace {

constexpr int choose_files_title = 108;
constexpr int workbook_filter = 109;
constexpr int no_file_processed = 110;
constexpr int files_imported_from = 111;
constexpr int all_files = 682;
constexpr int text_files_only_mode = 897;
constexpr int unit_question = 1107;
constexpr int workbook_not_opened = 1117;
constexpr int workbook_not_opened_sheet = 1118;

// Seconds elapsed on the steady clock since `start`, with the fraction kept; e.g. 1500 ms gives
// 1.5.
double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The names are converted to UTF-8 strings; a cancelled dialog yields an empty list.
std::vector<std::string> ask_for_files(QWidget* parent, const QString& title, const QString& directory,
                                       const QString& filter) {
    std::vector<std::string> files;
    for (const QString& name : QFileDialog::getOpenFileNames(parent, title, directory, filter))
        files.push_back(name.toStdString());
    return files;
}

}  // namespace

// One import's scope: the constructor begins the progress panel and the destructor ends it, so
// callers put it in an inner block to close the panel before they act on the result. Copying is
// deleted so the panel is ended once only. Member order matters: `started` is set before
// `services`, whose calculate hook reads it.
struct ImportActions::ImportSession {
    ImportSession(ImportActions& actions, bool several_files);
    ~ImportSession() { panel.end(); }
    ImportSession(const ImportSession&) = delete;
    ImportSession& operator=(const ImportSession&) = delete;

    ProgressPanel& panel;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    ImportServices services;
};

namespace {

// The user's own list beside his files wins over the one shipped beside the program.
Correspondence correspondence_list(const AppState& state) {
    const auto file = state.paths.find_file(correspondence_file_name);
    // When no file is found, the import goes on with an empty correspondence list.
    return file ? Correspondence::load(*file) : Correspondence{};
}

}  // namespace

ImportActions::ImportSession::ImportSession(ImportActions& actions, bool several_files)
    : panel(actions.progress_),
      services{actions.dialogs_,
               actions.progress_.progress(),
               actions.processes_,
               actions.state_.catalogue,
               actions.species_,
               correspondence_list(actions.state_),
               actions.state_.paths.application_directory(),
               user_desktop_directory(),
               {},
               [&actions, this, several_files] {
                   // The clock is read when the engine calls this hook, so the seconds run from
                   // the session's start to the calculation pass. Without a calculate callback the
                   // hook does nothing.
                   if (actions.callbacks_.calculate) actions.callbacks_.calculate(seconds_since(started), several_files);
               }} {
    panel.begin();
}

ImportActions::ImportActions(AppState& state, const SpeciesTable& species, Dialogs& dialogs, Processes& processes,
                             ProgressPanel& progress, ImportCallbacks callbacks, QWidget* parent)
    : QObject(parent),
      state_(state),
      species_(species),
      dialogs_(dialogs),
      processes_(processes),
      progress_(progress),
      callbacks_(std::move(callbacks)),
      choose_files_([parent](const QString& title, const QString& directory, const QString& filter) {
          return ask_for_files(parent, title, directory, filter);
      }),
      // Windows of their own, owned here alone, so that no parent deletes them a second time.
      sheet_window_(std::make_unique<SheetChoiceWindow>(state.catalogue)),
      prn_panel_(std::make_unique<PrnPanel>(state.catalogue)),
      unit_panel_(std::make_unique<UnitPanel>(state.catalogue)) {
    // The sheet window's "Traiter": nothing happens until a workbook is set and its options are
    // read. The workbook is then imported as a one-file batch and its messages are shown in the
    // window. The window hides only when a file was imported, so after a failure it stays open
    // with the messages visible.
    connect(sheet_window_.get(), &SheetChoiceWindow::process_requested, this, [this] {
        ImportOptions checked;
        if (sheet_window_->workbook().empty() || !sheet_window_->read_options(checked)) return;
        const std::vector<std::filesystem::path> files{sheet_window_->workbook()};
        const auto batch = run(files);
        for (const auto& message : batch.messages) sheet_window_->show_message(QString::fromStdString(message));
        take_batch_result(files, batch);
        if (batch.files_imported > 0) sheet_window_->hide();
    });
    connect(prn_panel_.get(), &PrnPanel::process_requested, this, &ImportActions::import_prn);
    // The unit panel's "Traiter" imports the panel's file with the unit chosen there. The panel
    // hides only on success, but finish runs either way so the labels refresh.
    connect(unit_panel_.get(), &UnitPanel::process_requested, this, [this] {
        const auto outcome = import_text(unit_panel_->file(), unit_panel_->unit());
        if (outcome == TextFallback::imported) unit_panel_->hide();
        finish(outcome == TextFallback::imported);
    });
}

ImportActions::~ImportActions() = default;

void ImportActions::apply_catalogue() {
    sheet_window_->apply_catalogue();
    prn_panel_->apply_catalogue();
    unit_panel_->apply_catalogue();
}

void ImportActions::import_workbooks() {
    // In text-files-only mode workbooks are refused, and the document opening runs in their place.
    if (state_.settings.text_files_only()) {
        dialogs_.show_message(state_.message(text_files_only_mode));
        if (callbacks_.open_document) callbacks_.open_document();
        return;
    }
    const QString filter = to_qt(state_.message(workbook_filter)) + QStringLiteral(" (*.xls *.xlsx *.ods *.qvl);;") +
                           to_qt(state_.message(all_files)) + QStringLiteral(" (*)");
    const auto chosen = choose_files_(to_qt(state_.message(choose_files_title)),
                                      QString::fromStdString(state_.settings.workbook_dir), filter);
    // This runs before the cancel check, so even a cancelled choice leaves the table not creating
    // missing columns.
    state_.table.set_create_missing_columns(false);
    if (chosen.empty()) return;
    std::vector<std::filesystem::path> files(chosen.begin(), chosen.end());
    // A lone text file skips the batch and goes through the unit check of import_text_document.
    if (files.size() == 1 && input_kind(files.front()) == InputKind::text) {
        finish(import_text_document(files.front()) == TextFallback::imported);
        return;
    }
    // One workbook: its sheet is chosen by hand, unless "Nom" is looked for in the first sheet.
    if (files.size() == 1 && input_kind(files.front()) == InputKind::workbook && !state_.settings.first_sheet_only) {
        choose_sheet(files.front());
        return;
    }
    // Several files are imported in path order and listed by name in the sheet window. They share
    // one unit, and cancelling the unit question imports nothing.
    if (files.size() > 1) {
        std::sort(files.begin(), files.end());
        for (const auto& file : files) sheet_window_->show_message(QString::fromStdString(file.filename().string()));
        const auto unit = ask_unit();
        if (!unit) return;
        sheet_window_->set_unit(*unit);
    }
    // Reached by several files, by a single workbook when only its first sheet is read, or by a
    // single file of another kind.
    take_batch_result(files, run(files));
}

void ImportActions::choose_sheet(const std::filesystem::path& workbook) {
    // The workbook is opened hidden only to read its sheet names; the import itself waits for the
    // sheet window's "Traiter". On failure the message joins the catalogue texts, the path and the
    // spreadsheet's error text, and no window is shown.
    NativeSpreadsheet spreadsheet(processes_, dialogs_, state_.catalogue, state_.paths.application_directory());
    std::string error;
    const auto opened = spreadsheet.open_hidden(workbook, error);
    if (!opened) {
        dialogs_.show_message(state_.message(workbook_not_opened) + workbook.string() +
                              state_.message(workbook_not_opened_sheet) + "1 \n\n ...\n" + error);
        return;
    }
    sheet_window_->set_workbook(workbook, opened->sheet_names());
    sheet_window_->show();
    sheet_window_->raise();
}

std::optional<ImportUnit> ImportActions::ask_unit() {
    // Captions and units are parallel arrays: the dialog's index i picks units[i], so 1 gives
    // meq_per_l. Any index outside 0..2, e.g. a negative one, gives no unit.
    static const std::vector<std::string> captions = {"mg/L", "meq/L", "mmol/L"};
    static const ImportUnit units[] = {ImportUnit::mg_per_l, ImportUnit::meq_per_l, ImportUnit::mmol_per_l};
    const int chosen = dialogs_.choose({}, state_.message(unit_question), captions);
    if (chosen < 0 || chosen >= static_cast<int>(captions.size())) return std::nullopt;
    return units[chosen];
}

TextFallback ImportActions::import_text_document(const std::filesystem::path& file) {
    std::error_code error;
    // A path that is not a regular file still goes to the importer with the panel's current unit,
    // so the importer's failure report reaches the user.
    if (!std::filesystem::is_regular_file(file, error)) return import_text(file, unit_panel_->unit());  // says why
    unit_panel_->set_file(file);
    // A unit declared in the file is copied to the panel and imports at once. Without one, the
    // panel is left open and the import happens when its "Traiter" fires.
    if (const auto declared = declared_text_unit(file)) {
        unit_panel_->set_unit(*declared);
        return import_text(file, *declared);
    }
    unit_panel_->show();
    unit_panel_->raise();
    unit_panel_->activateWindow();
    return TextFallback::declined;
}

TextFallback ImportActions::import_text(const std::filesystem::path& file, ImportUnit unit) {
    // The sheet window's options are reused, with only the unit replaced.
    ImportOptions options = current_options();
    options.unit = unit;
    ImportResult result;
    {
        // The inner block ends the session, and with it the progress panel, before the state is
        // updated.
        ImportSession session(*this, false);
        result = import_text_as_document(state_.table, file, options, session.services);
    }
    // Only `aborted` counts as declined; every other status that is not imported counts as a
    // failure.
    switch (result.status) {
    case ImportStatus::imported:
        if (callbacks_.site_found) callbacks_.site_found(result.site_title);
        state_.import_heading_line = result.heading_line;
        state_.current_file = file.string();
        state_.recent.remember(state_.current_file);
        if (callbacks_.recent_changed) callbacks_.recent_changed();
        return TextFallback::imported;
    case ImportStatus::aborted: return TextFallback::declined;
    default: return TextFallback::failed;
    }
}

bool ImportActions::import_file(const std::filesystem::path& file) {
    // The route depends on the file kind alone. A print file only opens the PRN panel and returns
    // false, because its import waits for that panel.
    const auto kind = input_kind(file);
    if (kind == InputKind::prn) {
        open_prn_panel(file);
        return false;
    }
    if (kind == InputKind::workbook && state_.settings.text_files_only()) {
        dialogs_.show_message(state_.message(text_files_only_mode));
        return false;
    }
    if (kind == InputKind::text) {
        const auto outcome = import_text_document(file);
        finish(outcome == TextFallback::imported);
        // Also true while the unit panel stays open waiting for the unit, so callers treat the
        // file as handled.
        return outcome == TextFallback::imported || unit_panel_->isVisible();
    }
    // Any other kind goes through the engine as a one-file batch.
    const auto batch = run({file});
    take_batch_result({file}, batch);
    return batch.files_imported > 0;
}

void ImportActions::open_prn_panel(const std::filesystem::path& file) {
    prn_panel_->set_file(file);
    prn_panel_->show();
    prn_panel_->raise();
}

ImportOptions ImportActions::current_options() const {
    ImportOptions options;
    // The result of read_options is ignored and whatever it filled in is kept. The settings and
    // the PRN panel then override their own fields.
    sheet_window_->read_options(options);
    options.keep_group_when_ion_missing = state_.settings.keep_group_when_ion_missing;
    options.far_column = state_.settings.far_column_count;
    options.prn = prn_panel_->options();
    return options;
}

BatchResult ImportActions::run(const std::vector<std::filesystem::path>& files) {
    const ImportOptions options = current_options();
    // The session is told the file is one of several when the batch holds more than one; e.g. 2
    // files gives true.
    ImportSession session(*this, files.size() > 1);
    NativeSpreadsheet spreadsheet(processes_, dialogs_, state_.catalogue, state_.paths.application_directory());
    ImportHooks hooks;
    // The engine reads a document through the application's reader, and with no reader set the
    // hook returns false. The append flag selects TableMerge::append, otherwise replace.
    hooks.read_document = [this](AnalysisTable&, const std::filesystem::path& file, bool append) {
        return state_.documents.read &&
               state_.documents.read(file, DocumentReading::complete, append ? TableMerge::append : TableMerge::replace);
    };
    // A long batch puts the analyses read so far in safety after each file.
    hooks.after_file = [this] { save_safety_copy(state_.paths.application_directory(), state_.document_state()); };
    return import_files(state_.table, files, options, session.services, spreadsheet, hooks);
}

void ImportActions::take_batch_result(const std::vector<std::filesystem::path>& files, const BatchResult& batch) {
    // The folders follow the last file taken, as the importer takes them in path order.
    const auto last = *std::max_element(files.begin(), files.end());
    const std::string folder = last.parent_path().string();
    // The workbook and document folders both take this folder, in memory and in the settings file
    // under "rep_xls" and "rep_qvl".
    state_.settings.workbook_dir = state_.settings.document_dir = folder;
    state_.settings_file.write_setting("rep_xls", folder);
    state_.settings_file.write_setting("rep_qvl", folder);

    // A file's legend fills its group only when the legend is not empty and the group has none
    // yet, so existing legends survive.
    const auto set_if_empty = [this](int group, const std::string& legend) {
        if (!legend.empty() && group_legend(state_.group_table, group).empty())
            set_group_legend(state_.group_table, group, legend);
    };
    for (const auto& [group, name] : batch.file_legends) set_if_empty(group, name);
    // The legends a workbook gives under its samples name its own groups.
    for (std::size_t i = 0; i < batch.group_legends.size(); ++i)
        set_group_legend(state_.group_table, static_cast<int>(i) + 1, batch.group_legends[i]);
    // The option is only ever switched on here, never off.
    if (batch.keep_groups_ticked) state_.settings.keep_group_when_ion_missing = true;
    if (batch.files_imported > 0 && callbacks_.site_found) callbacks_.site_found(batch.site_title);
    if (batch.files_imported > 0) state_.import_heading_line = batch.heading_line;

    // When the batch names a workbook whose sheet must be chosen, the sheet window opens on it
    // with the sheet names the batch returned.
    if (batch.choose_sheet_for) {
        sheet_window_->set_workbook(*batch.choose_sheet_for, batch.sheet_names);
        sheet_window_->show();
        sheet_window_->raise();
    }

    // The current-file label is chosen by outcome: untouched when declined before any file,
    // cleared on any failure, a message when nothing was imported, the path for one file, or a
    // count for several.
    if (batch.stopped && batch.files_imported == 0 && batch.files_failed == 0) {
        // Declined before the first file: the table and its label stay as they were.
    } else if (batch.files_failed > 0) {
        state_.current_file.clear();  // the label shows "Fichier" and the title the product alone
    } else if (batch.files_imported == 0) {
        state_.current_file = state_.message(no_file_processed);
    } else if (files.size() == 1) {
        state_.current_file = files.front().string();
        state_.recent.remember(state_.current_file);
        if (callbacks_.recent_changed) callbacks_.recent_changed();
    } else {
        // e.g. 3 files from /data give "3" followed by the catalogue text, a space and "/data".
        state_.current_file =
            std::to_string(batch.files_imported) + state_.message(files_imported_from) + " " + folder;
    }
    // Every outcome here ends in finish, so the main window refreshes even when nothing was
    // imported.
    finish(batch.files_imported > 0);
}

void ImportActions::finish(bool imported) {
    // The labels change even when nothing was imported, but only an import modifies the table.
    const bool was_modified = state_.modified;
    if (callbacks_.table_replaced) callbacks_.table_replaced();
    if (!imported) state_.modified = was_modified;
}

void ImportActions::import_prn() {
    const auto& file = prn_panel_->file();
    // When the panel asks for it, the file opens in the editor before the import starts.
    if (prn_panel_->open_in_notepad()) processes_.open_in_editor({file}, state_.paths.application_directory());
    PrnResult result;
    {
        ImportSession session(*this, false);
        result = import_prn_file(state_.table, file, prn_panel_->options(), session.services);
    }
    const bool imported = result.status == ImportStatus::imported;
    if (imported) {
        state_.import_heading_line = 0;  // a print file has no heading line
        // Only the last metal read is shown.
        if (!result.metals.empty()) prn_panel_->show_last_metal(result.metals.back());
        state_.current_file = file.string();
        state_.recent.remember(state_.current_file);
        if (callbacks_.recent_changed) callbacks_.recent_changed();
    }
    finish(imported);
}

}  // namespace quelvane
