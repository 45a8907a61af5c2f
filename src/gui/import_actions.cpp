#include "gui/import_actions.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>

#include <algorithm>

#include "exchange/document_safety_copy.h"
#include "exchange/heading_synonyms.h"
#include "exchange/prn_import.h"
#include "exchange/spreadsheet_program.h"
#include "exchange/text_import.h"
#include "gui/app_state.h"
#include "gui/message_dialog.h"
#include "gui/prn_panel.h"
#include "gui/sheet_choice_window.h"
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
constexpr int stop_question = 1026;
constexpr int unit_question = 1107;
constexpr int workbook_not_opened = 1117;
constexpr int workbook_not_opened_sheet = 1118;

// The user's stop request for a long import: Escape asks whether to stop; the interface is
// serviced between rows so that the key reaches us.
class EscapeProgress : public Progress, public QObject {
public:
    EscapeProgress(Dialogs& dialogs, const MessageCatalogue& messages) : dialogs_(dialogs), messages_(messages) {
        qApp->installEventFilter(this);
    }
    ~EscapeProgress() override { qApp->removeEventFilter(this); }
    EscapeProgress(const EscapeProgress&) = delete;
    EscapeProgress& operator=(const EscapeProgress&) = delete;

    void show(std::string_view) override { QApplication::processEvents(); }
    bool abort_requested() override {
        QApplication::processEvents();
        return stop_;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
        if (!stop_ && dialogs_.ask({}, "ON", messages_.message(stop_question)) == 'O') stop_ = true;
        return true;
    }

private:
    Dialogs& dialogs_;
    const MessageCatalogue& messages_;
    bool stop_ = false;
};

std::vector<std::string> ask_for_files(QWidget* parent, const QString& title, const QString& directory,
                                       const QString& filter) {
    std::vector<std::string> files;
    for (const QString& name : QFileDialog::getOpenFileNames(parent, title, directory, filter))
        files.push_back(name.toStdString());
    return files;
}

}  // namespace

struct ImportActions::ImportSession {
    explicit ImportSession(ImportActions& actions);
    EscapeProgress progress;
    ImportServices services;
};

ImportActions::ImportSession::ImportSession(ImportActions& actions)
    : progress(actions.dialogs_, actions.state_.catalogue),
      services{actions.dialogs_,
               progress,
               actions.processes_,
               actions.state_.catalogue,
               actions.species_,
               Correspondence::load(actions.state_.paths.application_directory() /
                                    std::string(correspondence_file_name)),
               actions.state_.paths.application_directory(),
               user_desktop_directory(),
               {},
               actions.callbacks_.calculate} {}

ImportActions::ImportActions(AppState& state, const SpeciesTable& species, Dialogs& dialogs, Processes& processes,
                             ImportCallbacks callbacks, QWidget* parent)
    : QObject(parent),
      state_(state),
      species_(species),
      dialogs_(dialogs),
      processes_(processes),
      callbacks_(std::move(callbacks)),
      choose_files_([parent](const QString& title, const QString& directory, const QString& filter) {
          return ask_for_files(parent, title, directory, filter);
      }),
      // Windows of their own, owned here alone, so that no parent deletes them a second time.
      sheet_window_(std::make_unique<SheetChoiceWindow>()),
      prn_panel_(std::make_unique<PrnPanel>(state.catalogue)) {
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
}

ImportActions::~ImportActions() = default;

void ImportActions::import_workbooks() {
    if (state_.settings.text_files_only()) {
        dialogs_.show_message(state_.message(text_files_only_mode));
        if (callbacks_.open_document) callbacks_.open_document();
        return;
    }
    const QString filter = to_qt(state_.message(workbook_filter)) + QStringLiteral(" (*.xls *.xlsx *.ods *.qvl);;") +
                           to_qt(state_.message(all_files)) + QStringLiteral(" (*)");
    const auto chosen = choose_files_(to_qt(state_.message(choose_files_title)),
                                      QString::fromStdString(state_.settings.workbook_dir), filter);
    state_.table.set_create_missing_columns(false);
    if (chosen.empty()) return;
    std::vector<std::filesystem::path> files(chosen.begin(), chosen.end());
    // One workbook: its sheet is chosen by hand, unless "Nom" is looked for in the first sheet.
    if (files.size() == 1 && input_kind(files.front()) == InputKind::workbook && !state_.settings.first_sheet_only) {
        choose_sheet(files.front());
        return;
    }
    if (files.size() > 1) {
        std::sort(files.begin(), files.end());
        for (const auto& file : files) sheet_window_->show_message(QString::fromStdString(file.filename().string()));
        const auto unit = ask_unit();
        if (!unit) return;
        sheet_window_->set_unit(*unit);
    }
    take_batch_result(files, run(files));
}

void ImportActions::choose_sheet(const std::filesystem::path& workbook) {
    NativeSpreadsheet spreadsheet(processes_, dialogs_, state_.paths.application_directory());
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
    static const std::vector<std::string> captions = {"mg/L", "meq/L", "mmol/L"};
    static const ImportUnit units[] = {ImportUnit::mg_per_l, ImportUnit::meq_per_l, ImportUnit::mmol_per_l};
    const int chosen = dialogs_.choose({}, state_.message(unit_question), captions);
    if (chosen < 0 || chosen >= static_cast<int>(captions.size())) return std::nullopt;
    return units[chosen];
}

TextFallback ImportActions::import_text_document(const std::filesystem::path& file) {
    ImportOptions options = current_options();
    // The unit the file declares, else the user's: the unit panel of a text file.
    if (const auto declared = declared_text_unit(file)) {
        options.unit = *declared;
    } else if (const auto unit = ask_unit()) {
        options.unit = *unit;
    } else {
        return TextFallback::declined;
    }
    ImportSession session(*this);
    const auto result = import_text_as_document(state_.table, file, options, session.services);
    switch (result.status) {
    case ImportStatus::imported: return TextFallback::imported;
    case ImportStatus::aborted: return TextFallback::declined;
    default: return TextFallback::failed;
    }
}

bool ImportActions::import_file(const std::filesystem::path& file) {
    const auto kind = input_kind(file);
    if (kind == InputKind::prn) {
        open_prn_panel(file);
        return false;
    }
    if (kind == InputKind::workbook && state_.settings.text_files_only()) {
        dialogs_.show_message(state_.message(text_files_only_mode));
        return false;
    }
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
    sheet_window_->read_options(options);
    options.keep_group_when_ion_missing = state_.settings.keep_group_when_ion_missing;
    options.far_column = state_.settings.far_column_count;
    options.prn = prn_panel_->options();
    return options;
}

BatchResult ImportActions::run(const std::vector<std::filesystem::path>& files) {
    const ImportOptions options = current_options();
    ImportSession session(*this);
    NativeSpreadsheet spreadsheet(processes_, dialogs_, state_.paths.application_directory());
    ImportHooks hooks;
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
    state_.settings.workbook_dir = state_.settings.document_dir = folder;
    state_.settings_file.write_setting("rep_xls", folder);
    state_.settings_file.write_setting("rep_qvl", folder);

    const auto set_if_empty = [this](int group, const std::string& legend) {
        if (!legend.empty() && group_legend(state_.group_table, group).empty())
            set_group_legend(state_.group_table, group, legend);
    };
    for (const auto& [group, name] : batch.file_legends) set_if_empty(group, name);
    for (std::size_t i = 0; i < batch.group_legends.size(); ++i)
        set_if_empty(static_cast<int>(i) + 1, batch.group_legends[i]);
    if (batch.keep_groups_ticked) state_.settings.keep_group_when_ion_missing = true;
    if (batch.files_imported > 0) state_.import_heading_line = batch.heading_line;

    if (batch.choose_sheet_for) {
        sheet_window_->set_workbook(*batch.choose_sheet_for, batch.sheet_names);
        sheet_window_->show();
        sheet_window_->raise();
    }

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
        state_.current_file =
            std::to_string(batch.files_imported) + state_.message(files_imported_from) + " " + folder;
    }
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
    if (prn_panel_->open_in_notepad()) processes_.open_in_editor({file}, state_.paths.application_directory());
    ImportSession session(*this);
    const auto result = import_prn_file(state_.table, file, prn_panel_->options(), session.services);
    const bool imported = result.status == ImportStatus::imported;
    if (imported) {
        state_.import_heading_line = 0;  // a print file has no heading line
        if (!result.metals.empty()) prn_panel_->show_last_metal(result.metals.back());
        state_.current_file = file.string();
        state_.recent.remember(state_.current_file);
        if (callbacks_.recent_changed) callbacks_.recent_changed();
    }
    finish(imported);
}

}  // namespace quelvane
