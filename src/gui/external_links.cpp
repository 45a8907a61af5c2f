/*
 * Sets up the main window's links to outside programs: PHREEQC, the spreadsheet program with its
 * templates and sheet helpers, the BDH+ export and R. The engines are members built in the
 * constructor's initializer list from the window's state, and the panels made in the body work on
 * them. Engine file choices are routed to window_.choose_file through callbacks, and captions are
 * registered with a CatalogueTexts that each catalogue change reapplies. The workbook and template
 * actions first pass through spreadsheet_in_use, which can refuse them.
 */
#include "gui/external_links.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <cctype>

#include "exchange/sheet_cleaning.h"
#include "exchange/spreadsheet_templates.h"
#include "gui/bdh_panel.h"
#include "gui/catalogue_texts.h"
#include "gui/main_window.h"
#include "gui/phreeqc_panel.h"
#include "gui/r_link_panel.h"
#include "gui/ui_text_ids.h"
#include "workspace/cell_text.h"
#include "workspace/external_programs.h"
#include "workspace/groups_port.h"
#include "workspace/ports.h"

namespace quelvane {

namespace {

namespace ui = ui_text;

// Messages of the catalogue the links show.
constexpr int phreeqc_title = 166, phreeqc_marked_line1 = 168, phreeqc_marked_line2 = 169;
constexpr int text_files_only = 897, no_file_processed = 110, workbook_dialog_title = 108, cannot_write = 1164;

// Lower-cases the extension before comparing, so "Book.XLSX" counts as a workbook; a name without
// an extension gives "" and is refused.
bool is_workbook(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".xls" || extension == ".xlsx" || extension == ".xlsm" || extension == ".ods";
}

}  // namespace

// Members are initialized in their declaration order, and bdh_ is given spreadsheet_, so
// spreadsheet_ must be declared before bdh_. The R engine's folder callback reads the setting on
// each call, so a folder chosen later in the export panel applies at once.
ExternalLinks::ExternalLinks(MainWindow& window, Processes& processes, Clipboard& clipboard, FieldDialogs& fields,
                             Hooks hooks)
    : window_(window),
      processes_(processes),
      fields_(fields),
      hooks_(std::move(hooks)),
      texts_(std::make_unique<CatalogueTexts>(window.state().catalogue)),
      spreadsheet_(processes, window.dialogs(), window.state().catalogue,
                   window.state().paths.application_directory()),
      phreeqc_(window.state().table, window.state().paths.application_directory(),
               {window.dialogs(), processes, clipboard, window.state().catalogue}),
      r_(window.state().paths.application_directory(),
         [&state = window.state()] {
             // The clipboard export's folder ("repertoire_presse_papier"), else the application's.
             return state.settings.clipboard_dir.empty() ? state.paths.application_directory()
                                                         : std::filesystem::path(state.settings.clipboard_dir);
         },
         {window.dialogs(), processes, window.state().catalogue},
         [this](std::string_view name) { return find_shipped(name); }),
      bdh_(window.state().table, window.state().paths.application_directory(),
           {window.dialogs(), processes, clipboard, spreadsheet_, window.state().catalogue}) {
    // A run from the panel goes to the console with no rows given; the panel hides afterwards only
    // when its three-files option is ticked.
    phreeqc_panel_ = new PhreeqcPanel(window.state().catalogue, &window_);
    connect(phreeqc_panel_, &PhreeqcPanel::run_requested, this, [this] {
        run_phreeqc({}, PhreeqcMode::console);
        if (phreeqc_panel_->open_three_files()) phreeqc_panel_->hide();
    });
    bdh_panel_ = new BdhPanel(bdh_, spreadsheet_, *texts_,
                              [this] { return std::filesystem::path(window_.state().current_file).filename().string(); },
                              &window_);
    // The folder choice starts in the BDH+ output folder and returns the chosen path as text, or
    // nothing when cancelled.
    bdh_panel_->set_folder_chooser([this]() -> std::optional<std::string> {
        FileRequest request;
        request.title = texts_->text(ui::bdh_folder_title);
        request.directory = QString::fromStdString(bdh_.fields().output_dir);
        request.folder = true;
        return window_.choose_file(request);
    });
    // Shared by the panel and the engine; the engine's version below turns the chosen text into a
    // path and keeps nothing on cancel.
    const auto choose_formatting = [this]() -> std::optional<std::string> {
        FileRequest request;
        request.title = texts_->text(ui::bdh_formatting_title);
        request.directory = QString::fromStdString(bdh_.formatting_path().parent_path().string());
        request.filter = texts_->text(ui::excel_files_filter) + QStringLiteral(" (*.xls *.xlsx *.xlsm *.ods);;") +
                         texts_->text(ui::all_files) + QStringLiteral(" (*.*)");
        return window_.choose_file(request);
    };
    bdh_panel_->set_formatting_chooser(choose_formatting);
    bdh_.set_file_choosers(
        {[choose_formatting]() -> std::optional<std::filesystem::path> {
             const auto chosen = choose_formatting();
             return chosen ? std::optional<std::filesystem::path>(*chosen) : std::nullopt;
         },
         [this](const std::filesystem::path& proposed) -> std::optional<std::filesystem::path> {
             FileRequest request;
             request.title = texts_->text(ui::bdh_formatting_rename_title);
             request.directory = QString::fromStdString(proposed.parent_path().string());
             request.proposed = QString::fromStdString(proposed.filename().string());
             request.save = true;
             const auto chosen = window_.choose_file(request);
             return chosen ? std::optional<std::filesystem::path>(*chosen) : std::nullopt;
         }});
    // After BDH+ adds columns the window redraws the table and marks the document modified.
    bdh_.set_columns_added([this] {
        window_.table_replaced();
        window_.set_modified(true);
    });
    r_panel_ = new RLinkPanel(r_, *texts_, [this] { clusters_to_groups(); }, &window_);
    window_.add_side_panel(r_panel_);
    add_buttons_and_entries();
    // Both the shared texts and the PHREEQC panel's own texts follow a change of language.
    window_.add_catalogue_listener([this] {
        texts_->apply();
        phreeqc_panel_->apply_catalogue();
    });
}

ExternalLinks::~ExternalLinks() {
    // The panels live in the main window but work on the engines held here.
    delete phreeqc_panel_;
    delete bdh_panel_;
    delete r_panel_;
}

std::string ExternalLinks::message(int n) const { return window_.state().message(n); }

// Shipped files are looked up under "data/", e.g. "templates/" plus a file name becomes
// "data/templates/" plus that name.
std::optional<std::filesystem::path> ExternalLinks::find_shipped(std::string_view name) const {
    return window_.state().paths.find_file("data/" + std::string(name));
}

void ExternalLinks::add_buttons_and_entries() {
    // Takes a member function pointer so each main-window button runs one ExternalLinks action.
    const auto button = [this](int caption, int hint, void (ExternalLinks::*run)()) {
        auto* b = texts_->labelled(new QPushButton(&window_), caption, hint);
        connect(b, &QPushButton::clicked, this, run);
        window_.add_button(b);
    };
    button(ui::button_phreeq, ui::button_phreeq_hint, &ExternalLinks::send_marked_to_phreeqc);
    button(ui::button_bdh_export, ui::button_bdh_export_hint, &ExternalLinks::open_bdh_panel);

    // The spreadsheet button shows the last workbook; its menu holds the templates and helpers.
    spreadsheet_button_ = new QToolButton(&window_);
    spreadsheet_button_->setPopupMode(QToolButton::MenuButtonPopup);
    auto* tools = new QMenu(spreadsheet_button_);
    spreadsheet_button_->setMenu(tools);
    texts_->add([this] {
        spreadsheet_button_->setText(QString::fromStdString(message(ui::button_show_workbook)) +
                                     QStringLiteral(" OpenOffice/LibreOffice"));
        spreadsheet_button_->setToolTip(QString::fromStdString(message(ui::button_show_workbook_hint)));
    });
    connect(spreadsheet_button_, &QToolButton::clicked, this, &ExternalLinks::show_last_workbook);
    // `run` is generic so that both member pointers and lambdas connect to the action.
    const auto entry = [this](QMenu* menu, int caption, int hint, auto run) {
        QAction* action = menu->addAction(QString());
        texts_->caption(action, caption, hint);
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    entry(tools, ui::button_standard_workbook, ui::button_standard_workbook_hint,
          [this] { open_template(standard_workbook_template); });
    entry(tools, ui::button_balance_template, ui::button_balance_template_hint, [this] { open_template(balance_template); });
    entry(tools, ui::button_interpolation_template, ui::button_interpolation_template_hint,
          [this] { open_template(drift_template); });
    entry(tools, ui::button_c14_template, ui::button_c14_template_hint, [this] { fill_c14(); });
    entry(tools, ui::button_dionex_cleaning, ui::button_dionex_cleaning_hint, [this] { clean_instrument_sheet(); });
    window_.add_button(spreadsheet_button_);

    QMenu* file = window_.file_menu();
    auto* standard = new QAction(file);
    texts_->caption(standard, ui::file_create_standard_workbook, ui::file_create_standard_workbook_hint);
    connect(standard, &QAction::triggered, this, [this] { open_template(standard_workbook_template); });
    // Inserts before the File menu's last entry, or appends when the menu is empty, since
    // insertAction with nullptr appends.
    file->insertAction(file->actions().isEmpty() ? nullptr : file->actions().last(), standard);

    QMenu* edit = window_.edit_menu();
    edit->addSeparator();
    // Opens the list named in the PHREEQC folder's editing copy, with that folder as the editor's
    // working directory.
    const auto open_list = [this](std::string_view name) {
        processes_.open_in_editor({phreeqc_.list_for_editing(name)}, phreeqc_.folder());
    };
    entry(edit, ui::edit_phreeqc_indices_list, ui::edit_phreeqc_indices_list_hint,
          [open_list] { open_list(phreeqc_indices_file); });
    entry(edit, ui::edit_phreeqc_elements_list, ui::edit_phreeqc_elements_list_hint,
          [open_list] { open_list(phreeqc_elements_file); });
    const auto path_file = [this](PathFile which) {
        edit_path_file(which, window_.state().paths.application_directory(), window_.dialogs(), processes_,
                       window_.state().catalogue);
    };
    entry(edit, ui::edit_winphreeqc_path, ui::edit_winphreeqc_path_hint, [path_file] { path_file(PathFile::phreeqc); });
    entry(edit, ui::edit_openoffice_path, ui::edit_openoffice_path_hint, [path_file] { path_file(PathFile::spreadsheet); });
    entry(edit, ui::edit_r_path, ui::edit_r_path_hint, [path_file] { path_file(PathFile::r_setup); });

    entry(window_.options_menu(), ui::options_stop_spreadsheet_processes, ui::options_stop_spreadsheet_processes_hint,
          [this] { stop_spreadsheet_processes(); });
}

void ExternalLinks::add_calculation_entries(QMenu* calculations) {
    QAction* action = calculations->addAction(QString());
    texts_->caption(action, ui::calc_phreeqc, ui::calc_phreeqc_hint);
    connect(action, &QAction::triggered, this, &ExternalLinks::send_marked_to_phreeqc);
}

// ---- PHREEQC ----

void ExternalLinks::send_marked_to_phreeqc() {
    // Answer 'O' runs PHREEQC interactively on the marked rows, 'N' shows the PHREEQC panel, and
    // any other answer does nothing.
    const char answer = window_.dialogs().ask(message(phreeqc_title), "ONE",
                                              message(phreeqc_marked_line1) + "\r\r" + message(phreeqc_marked_line2),
                                              "Phreeq", "WinPhreeq");
    if (answer == 'O') {
        run_phreeqc({}, PhreeqcMode::interactive);
    } else if (answer == 'N') {
        phreeqc_panel_->adjustSize();
        // Centres the panel on the window: with the window centre at (600, 400) and the panel's
        // centre at (150, 100), its top-left corner goes to (450, 300).
        phreeqc_panel_->move(window_.geometry().center() - phreeqc_panel_->rect().center());
        phreeqc_panel_->show();
        phreeqc_panel_->raise();
    }
}

// One row only, interactive or in the console.
void ExternalLinks::send_row_to_phreeqc(int row, bool interactive) {
    run_phreeqc({row}, interactive ? PhreeqcMode::interactive : PhreeqcMode::console);
}

// The panel's three-files option chooses how results come back. A database is asked for only in a
// console run with three files; a cancelled choice leaves the request's database as it was. The
// reference temperature hook, when set, is applied to the engine before each run.
void ExternalLinks::run_phreeqc(std::vector<int> rows, PhreeqcMode mode) {
    PhreeqcRequest request;
    request.mode = mode;
    request.rows = std::move(rows);
    const bool three_files = phreeqc_panel_->open_three_files();
    request.results = three_files ? PhreeqcResults::open_three_files : PhreeqcResults::clipboard_only;
    if (mode == PhreeqcMode::console && three_files) {
        FileRequest choice;
        choice.title = texts_->text(ui::phreeqc_database_title);
        choice.directory = QString::fromStdString(phreeqc_.folder().string());
        choice.filter = texts_->text(ui::phreeqc_database_filter) + QStringLiteral(" (*.dat)");
        choice.proposed = QString::fromStdString(std::string(phreeqc_default_database));
        if (const auto chosen = window_.choose_file(choice)) request.database = *chosen;
    }
    if (hooks_.reference_temperature) phreeqc_.set_reference_temperature(hooks_.reference_temperature());
    phreeqc_.traite_phreeqc(request);
}

// ---- spreadsheet program and templates ----

bool ExternalLinks::spreadsheet_in_use() {
    // True while the text_files_only setting is off; otherwise the user is told and the action
    // stops.
    if (!window_.state().settings.text_files_only()) return true;
    window_.dialogs().show_message(message(text_files_only));
    return false;
}

// The current document must be set, have a workbook extension and exist; the error_code overload
// keeps a failed existence check from throwing.
void ExternalLinks::show_last_workbook() {
    if (!spreadsheet_in_use()) return;
    const std::filesystem::path workbook = window_.state().current_file;
    std::error_code error;
    if (workbook.empty() || !is_workbook(workbook) || !std::filesystem::exists(workbook, error)) {
        window_.dialogs().show_message(message(no_file_processed));
        return;
    }
    spreadsheet_.open_workbook(workbook);
}

// Templates are sought under "data/templates/"; the prepared copy is opened only when
// prepare_template returns one.
void ExternalLinks::open_template(std::string_view name) {
    if (!spreadsheet_in_use()) return;
    const TemplateFiles files{[this](std::string_view file) { return find_shipped("templates/" + std::string(file)); },
                              window_.state().paths.application_directory()};
    if (const auto copy = prepare_template(name, files, window_.dialogs(), window_.state().catalogue))
        spreadsheet_.open_workbook(*copy);
}

// The prepared copy is opened hidden, filled from the analysis table, saved and only then shown. A
// failed open or save ends in the same message with the error text; a template that could not be
// prepared returns without one.
void ExternalLinks::fill_c14() {
    if (!spreadsheet_in_use()) return;
    const TemplateFiles files{[this](std::string_view file) { return find_shipped("templates/" + std::string(file)); },
                              window_.state().paths.application_directory()};
    const auto copy = prepare_template(c14_template, files, window_.dialogs(), window_.state().catalogue);
    if (!copy) return;
    std::string error;
    auto workbook = spreadsheet_.open_hidden(*copy, error);
    if (workbook) {
        fill_c14_sheet(window_.state().table, *workbook);
        if (workbook->save(error)) {
            spreadsheet_.open_workbook(*copy);
            return;
        }
    }
    window_.dialogs().show_message(message(cannot_write) + " " + copy->string() + "\r" + error);
}

// Sheet numbers are 1-based. With one sheet, sheet 1 is used without asking; with several, the
// list is shown and the typed number is read through to_number, e.g. "2" picks sheets[1]. A
// refused answer or a sheet the workbook does not select stops before any change.
void ExternalLinks::clean_instrument_sheet() {
    if (!spreadsheet_in_use()) return;
    FileRequest request;
    request.title = QString::fromStdString(message(workbook_dialog_title));
    request.directory = QString::fromStdString(window_.state().settings.workbook_dir);
    request.filter = texts_->text(ui::workbooks_filter) + QStringLiteral(" (*.xls *.xlsx *.xlsm *.ods);;") +
                     texts_->text(ui::all_files) + QStringLiteral(" (*.*)");
    const auto chosen = window_.choose_file(request);
    if (!chosen) return;
    const std::filesystem::path file = *chosen;
    std::string error;
    auto workbook = spreadsheet_.open_hidden(file, error);
    if (!workbook) {
        window_.dialogs().show_message(file.string() + "\r" + error);
        return;
    }
    const auto sheets = workbook->sheet_names();
    int sheet = 1;
    if (sheets.size() > 1) {
        std::string list = message(ui::cleaning_sheets);
        for (std::size_t i = 0; i < sheets.size(); ++i) list += "\r" + std::to_string(i + 1) + " / " + sheets[i];
        const EditAnswer answer = fields_.ask_fields(file.filename().string(), list, {{message(ui::cleaning_sheet), "1"}},
                                                     message(ui::dialog_yes_default), message(ui::dialog_no_default));
        if (answer.button != 'O' || answer.values.empty()) return;
        sheet = static_cast<int>(to_number(answer.values[0]));
    }
    if (!workbook->select_sheet(sheet)) return;
    const std::string title = message(ui::cleaning_file) + " <" + file.filename().string() + ">  " + std::to_string(sheet) + " / " +
                              sheets[static_cast<std::size_t>(sheet - 1)];
    const std::string question = message(ui::cleaning_question_line1) + "\r\r" + message(ui::cleaning_question_line2) + "\r\r";
    if (window_.dialogs().ask(title, "ON", question, message(ui::dialog_no_default), message(ui::dialog_yes_default)) != 'O')
        return;
    // The sheet is cleaned in memory first and counts how many cells were emptied and how many
    // became numbers; nothing reaches the file until save succeeds.
    const SheetCleaning done = clean_laboratory_sheet(*workbook, nullptr);
    if (!workbook->save(error)) {
        window_.dialogs().show_message(message(cannot_write) + " " + file.string() + "\r" + error);
        return;
    }
    window_.dialogs().show_message(std::to_string(done.emptied) + message(ui::cleaning_replacements) + " " +
                                   std::to_string(done.numbers) + message(ui::cleaning_numbers));
}

// Only the exact setting "Excel" selects the EXCEL processes; any other value targets soffice.
// With 2 running, the question ends in "n=2", and after a yes the number actually stopped is
// reported.
void ExternalLinks::stop_spreadsheet_processes() {
    const bool excel = window_.state().settings.spreadsheet == "Excel";
    const std::string name = excel ? "EXCEL" : "soffice";
    const std::string program = excel ? "EXCEL" : "Open/LibreOffice";
    Dialogs& dialogs = window_.dialogs();
    const int running = processes_.count_processes(name);
    if (running == 0) {
        dialogs.show_message(message(ui::no_process) + " " + program + message(ui::no_process_running));
        return;
    }
    const std::string question = message(excel ? ui::stop_excel_question : ui::stop_office_question) + "\n n=";
    if (dialogs.ask("", "ON", question + std::to_string(running)) != 'O') return;
    dialogs.show_message(std::to_string(stop_all_processes(processes_, name)) + message(ui::processes_stopped_count) + " " +
                         program + message(ui::processes_stopped));
}

// ---- BDH+ and R ----

void ExternalLinks::open_bdh_panel() {
    // The same button opens the panel or, when it is showing, hides it.
    if (bdh_panel_->isVisible()) {
        bdh_panel_->hide();
        return;
    }
    bdh_panel_->open();
}

void ExternalLinks::clusters_to_groups() {
    AppState& state = window_.state();
    // A false result from the R engine leaves the document unmodified and the hook uncalled; the
    // engine gets a callback that writes the autosave.
    if (!r_.clusters_to_groups(state.table, state.group_table, [this] { return window_.write_autosave(); })) return;
    window_.set_modified(true);
    if (hooks_.table_changed) hooks_.table_changed();
}

}  // namespace quelvane
