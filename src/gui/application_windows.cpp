/*
 * Builds the tool windows, side panels, buttons and menus around the main window, wires them
 * together, and runs the calculation pass they share. The constructor's build steps run in a fixed
 * order, so each object exists before the callbacks and references of later objects reach it. Most
 * windows follow language changes through catalogue listeners on the main window. They report
 * edits back through lambdas that refresh the table views, mark the document modified and refresh
 * the group panel. Every recalculation goes through calculate(), which first hands pending
 * constants edits over to the pass and afterwards takes class legends from its summary.
 */
#include "gui/application_windows.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <algorithm>

#include "exchange/spreadsheet_program.h"
#include "gui/about_box.h"
#include "gui/analysis_table_view.h"
#include "gui/calculation_options_panel.h"
#include "gui/column_help.h"
#include "gui/conductivity_copy_panel.h"
#include "gui/constants_window.h"
#include "gui/desktop_dialogs.h"
#include "gui/diagram_window.h"
#include "gui/document_link.h"
#include "gui/export_panel.h"
#include "gui/external_links.h"
#include "gui/group_choice_window.h"
#include "gui/group_panel.h"
#include "gui/group_table_help.h"
#include "gui/image_export_window.h"
#include "gui/import_actions.h"
#include "gui/korjinski_window.h"
#include "gui/main_window.h"
#include "gui/message_dialog.h"
#include "gui/options_menu.h"
#include "gui/piper_window.h"
#include "gui/progress_panel.h"
#include "gui/r_link_panel.h"
#include "gui/riverside_window.h"
#include "gui/schoeller_window.h"
#include "gui/stabler_window.h"
#include "gui/statistics_windows.h"
#include "gui/stiff_window.h"
#include "gui/table_editing_actions.h"
#include "gui/titration_window.h"
#include "gui/ui_text_ids.h"
#include "gui/view_menu.h"
#include "gui/window_captions.h"
#include "gui/xy_window.h"
#include "workspace/cell_text.h"
#include "workspace/groups_assignment.h"
#include "workspace/groups_choice.h"

namespace quelvane {

namespace {

// Catalogue number of the text given to the constants window, together with an empty workbook
// opener, when only text files are read.
constexpr int text_files_only_mode = 897;

// Captions from the catalogue, set again after every language change.
template <class Labelled>
void label_from_catalogue(MainWindow& window, Labelled* widget, int caption, int hint) {
    // The widget pointer and the message numbers are captured by value, so the listener still
    // works after this call returns. A hint of 0 clears the tooltip instead of reading a message.
    const auto apply = [&window, widget, caption, hint] {
        const QString text = QString::fromStdString(window.state().message(caption));
        const QString tip = hint ? QString::fromStdString(window.state().message(hint)) : QString();
        widget->setText(text);
        widget->setToolTip(tip);
    };
    // Applied once now, so the widget has its text before any language change happens.
    apply();
    window.add_catalogue_listener(apply);
}

}  // namespace

// The spreadsheet helper is created in the initialiser list because build_constants, through
// offer_workbook_models, may hand it to the constants window.
ApplicationWindows::ApplicationWindows(MainWindow& window, Clipboard& clipboard, Processes& processes,
                                       std::filesystem::path data_folder, DesktopDialogs* desktop)
    : window_(window),
      clipboard_(clipboard),
      spreadsheet_(std::make_unique<NativeSpreadsheet>(processes, window.dialogs(), window.state().catalogue,
                                                       window.state().paths.application_directory())) {
    // The order is needed. The calculation panel and the importers take *progress_. The editing
    // actions and external links use the assignment and field dialogs from build_groups.
    // add_entries needs links_ for its calculation entries, and build_menus needs piper_.
    build_progress();
    build_constants(std::move(data_folder));
    build_groups();
    build_calculation();
    build_diagram_services(desktop);
    build_piper(processes);
    build_selection_diagrams();
    build_xy();
    build_riverside();
    build_titration();
    build_korjinski();
    build_import(processes);
    // Edits recalculate through calculate(), so the constants hand-over runs before each pass.
    editing_ = std::make_unique<TableEditingActions>(window_, species_, *assignment_, [this] { calculate(); });
    // Values the statistics windows write into the table get the same follow-up as group changes:
    // the views refresh, the document is marked modified and the group panel refreshes.
    statistics_ = std::make_unique<StatisticsWindows>(window_, species_, clipboard_, processes, [this] {
        window_.table_values_changed();
        window_.set_modified(true);
        group_panel_->refresh();
    });
    // The reference temperature is read from the calculation options at each request, so a later
    // change of temperature is seen.
    links_ = std::make_unique<ExternalLinks>(
        window_, processes, clipboard_, *field_dialogs_,
        ExternalLinks::Hooks{[this] { return calculation_->options().tc_text; },
                             [this] {
                                 window_.table_values_changed();
                                 group_panel_->refresh();
                             }});
    // Set only now, because the editing actions were built before links_ existed. They reach
    // Phreeqc only through this callback.
    editing_->set_send_to_phreeqc([this](int row, bool interactive) { links_->send_row_to_phreeqc(row, interactive); });
    // The R buttons stand in the export panel beside "Fichier pour R"; "clusters -> Groupes" only
    // with layout a, whose row names it reads back.
    RLinkPanel& r = links_->r_panel();
    for (QPushButton* button : {r.run_button(), r.scripts_button(), r.help_button()})
        statistics_->export_panel().add_r_link_button(button, false);
    statistics_->export_panel().add_r_link_button(r.clusters_button(), true);
    add_entries();
    build_menus();
}

ApplicationWindows::~ApplicationWindows() {
    // The side panels sit in the main window but use the tables and the assignment held here.
    group_help_.reset();
    // Deleting both panels in the destructor body removes them before any member is destroyed.
    // They therefore never outlive the assignment, tables and progress panel they use.
    delete calculation_;
    delete group_panel_;
}

void ApplicationWindows::build_constants(std::filesystem::path data_folder) {
    AppState& s = window_.state();
    // The user's folder first, then a database shipped beside the program or in its share folder.
    std::vector<std::filesystem::path> folders{std::move(data_folder)};
    // Each search directory is added unless it equals the user's folder, so that folder is not
    // listed twice.
    for (const auto& shipped : s.paths.search_directories())
        if (shipped != folders.front()) folders.push_back(shipped);
    constants_window_ = std::make_unique<ConstantsWindow>(constants_, species_, s.catalogue, window_.dialogs(),
                                                          clipboard_, std::move(folders));
    constants_window_->build_tables();
    window_.add_catalogue_listener([this] { constants_window_->apply_catalogue(); });
    // A species edit changes molar masses and charges: every computed column follows, unless the
    // edit is being handed over right before a pass anyway.
    constants_window_->set_species_changed([this] {
        // handing_over_ is true only inside hand_over_to_pass, where commit_species_edits may fire
        // this callback. Skipping the pass there stops a second pass from starting inside the one
        // about to run.
        if (!handing_over_) calculate();
    });
    // Enter in "T [°C]=" gives the temperature to the calculation panel, whose pass follows.
    constants_window_->set_temperature_entered(
        [this](const QString& celsius) { calculation_->set_reference_temperature(celsius); });
    // Called here and again each time the constants window opens, so the opener follows the
    // current spreadsheet setting.
    offer_workbook_models();
}

void ApplicationWindows::offer_workbook_models() {
    // In text-only mode the window gets no opener, only the catalogue text. Otherwise, opening a
    // model hands the file to the spreadsheet program.
    if (window_.state().settings.text_files_only()) {
        constants_window_->set_workbook_opener({}, to_qt(window_.state().message(text_files_only_mode)));
    } else {
        constants_window_->set_workbook_opener(
            [this](const std::filesystem::path& model) { spreadsheet_->open_workbook(model); });
    }
}

void ApplicationWindows::build_progress() {
    AppState& s = window_.state();
    progress_ = std::make_unique<ProgressPanel>(window_.dialogs(), s.catalogue, &window_);
    window_.add_catalogue_listener([this] { progress_->apply_catalogue(); });
}

void ApplicationWindows::build_groups() {
    AppState& s = window_.state();
    field_dialog_ = std::make_unique<MessageDialog>(s.catalogue);
    field_dialogs_ = std::make_unique<QtFieldDialogs>(*field_dialog_);
    assignment_ = std::make_unique<GroupAssignment>(
        s.table, s.group_table, GroupPorts{window_.dialogs(), *field_dialogs_, clipboard_, s.catalogue});
    choice_ = std::make_unique<GroupChoice>(s.table, window_.dialogs(), s.catalogue);
    group_choice_ = std::make_unique<GroupChoiceWindow>(*choice_, s.group_colours, s.catalogue);

    group_panel_ = new GroupPanel(s.group_table, s.group_colours, *assignment_, s.catalogue);
    // The table's current row is 0-based and is -1 when no cell is current. The panel gets a
    // 1-based row of at least 1, so both -1 and 0 give 1, and 4 gives 5.
    group_panel_->set_current_row_source([this] { return std::max(1, window_.table_view().currentIndex().row() + 1); });
    window_.add_side_panel(group_panel_);
    const auto groups_changed = [this] {
        window_.table_values_changed();
        window_.set_modified(true);
    };
    // Assigning groups from the panel or from the choice window both refresh the table views and
    // mark the document modified.
    connect(group_panel_, &GroupPanel::groupsAssigned, this, groups_changed);
    // The legends are saved with the document: changing them asks for a save on leaving.
    connect(group_panel_, &GroupPanel::legendsEdited, this, [this] { window_.set_modified(true); });
    connect(group_panel_, &GroupPanel::legendsChanged, this, [this] { legends_to_style_grids(); });
    group_help_ = std::make_unique<GroupTableHelp>(window_, *group_panel_, *assignment_);
    connect(group_choice_.get(), &GroupChoiceWindow::tableChanged, this, groups_changed);
    window_.add_catalogue_listener([this] {
        group_panel_->apply_catalogue();
        group_choice_->apply_catalogue();
    });

    // These values are read when help text is built, so the group, temperature and tritium value
    // are those of that moment. log_k25 gives nothing for a code that row_of places at row 0.
    // Otherwise it gives log K at 298.15 K, that is 25 °C.
    window_.set_help_values([this](HelpContext& c) {
        const int group = assignment_->current_group();
        c.current_group = std::to_string(group);
        c.current_legend = group_legend(window_.state().group_table, group);
        c.tds_without_sio2 = calculation_->options().tds_sans_sio2;
        c.reference_temperature = calculation_->options().tc_text;
        c.tritium_initial = window_.state().settings.tritium_initial;
        c.log_k25 = [this](std::string_view code) -> std::optional<double> {
            if (constants_.row_of(code) == 0) return std::nullopt;
            return constants_.log_k(code, 298.15);
        };
    });
}

void ApplicationWindows::build_calculation() {
    AppState& s = window_.state();
    calculation_ =
        new CalculationOptionsPanel(s.table, species_, constants_, s.catalogue, window_.dialogs(), s.settings, *progress_);
    // A value typed in the main window's TDS and balance boxes is taken into use at once.
    connect(&window_, &MainWindow::calculation_settings_changed, this, [this] { calculate(); });
    window_.add_side_panel(calculation_);
    // The panel reports when each pass starts and ends, and the main window's busy state follows
    // it.
    calculation_->set_pass_running([this](bool running) { window_.set_busy(running, calculation_); });
    // A new table starts without the precipitation correction, which rewrites groups and values.
    s.table.add_reset_listener([this] { calculation_->untick_precipitation_correction(); });
    // "Calculer" and every change of an option run the pass.
    connect(calculation_, &CalculationOptionsPanel::recalculation_requested, this, [this] { calculate(); });
    // A table change from the options panel refreshes the views without marking the document
    // modified. A change from the copy panel also marks it modified.
    connect(calculation_, &CalculationOptionsPanel::table_changed, this, [this] { window_.table_values_changed(); });
    connect(&calculation_->copy_panel(), &ConductivityCopyPanel::table_changed, this, [this] {
        window_.table_values_changed();
        window_.set_modified(true);
    });
    for (const auto& [widget, lines] : calculation_->help_lines()) window_.add_help_lines(widget, lines);
    window_.add_catalogue_listener([this] { calculation_->apply_catalogue(); });
}

void ApplicationWindows::build_diagram_services(DesktopDialogs* desktop) {
    AppState& s = window_.state();
    // A desktop given by the caller is used as is and is not owned. Only when none is given is one
    // created and kept in own_desktop_.
    if (!desktop) own_desktop_ = std::make_unique<QtDesktopDialogs>(&window_);
    desktop_ = desktop ? desktop : own_desktop_.get();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the drawing sizes are computed for a height of 768 pixels.
    sizes_ = DrawingSizes::for_screen(screen ? screen->geometry().height() : 768);
    image_export_ = std::make_unique<ImageExportWindow>(sizes_, s.catalogue, s.settings_file, window_.dialogs(), *desktop_);
    window_.add_catalogue_listener([this] { image_export_->apply_catalogue(); });
}

DiagramServices ApplicationWindows::diagram_services() {
    AppState& s = window_.state();
    // The wheel-zoom test reads the View menu action at each call. It follows the checkbox and
    // gives false while no such action is registered.
    const auto wheel_zoom = [this] {
        const QAction* option = window_.action_for(ui_text::view_wheel_zoom);
        return option && option->isChecked();
    };
    return {sizes_, s.catalogue, window_.dialogs(), *desktop_, *image_export_, s.group_colours, s.group_table, wheel_zoom};
}

void ApplicationWindows::connect_diagram(DiagramWindow& diagram) {
    // The lambdas capture the diagram by reference. This holds because each diagram is a member
    // here and lives as long as these connections and the listener.
    connect(&diagram, &DiagramWindow::back_to_table, this, [&diagram] { diagram.hide(); });
    connect(&diagram, &DiagramWindow::quit_requested, this, [this] { window_.request_exit(); });
    connect(&diagram, &DiagramWindow::document_changed, this, [this] {
        window_.table_values_changed();
        window_.set_modified(true);
        group_panel_->refresh();
    });
    window_.add_catalogue_listener([&diagram] { diagram.apply_catalogue(); });
}

void ApplicationWindows::show_table_beside(DiagramWindow& diagram) {
    const QScreen* screen = window_.screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // Example: a 1920-pixel-wide area at x 0 gives a third of 640. The diagram then covers x 0
    // with width 1280, and the main window sits at 1919 + 1 - 640 - 2 = 1278 with width 640,
    // overlapping by two pixels.
    const int third = area.width() / 3;
    diagram.setGeometry(area.x(), area.y(), area.width() - third, area.height());
    window_.setGeometry(area.right() + 1 - third - 2, area.y(), third, area.height());
    // The main window is enabled again, raised and activated, so it can be used beside the
    // diagram.
    window_.setEnabled(true);
    window_.raise();
    window_.activateWindow();
}

void ApplicationWindows::build_piper(Processes& processes) {
    AppState& s = window_.state();
    piper_ = std::make_unique<PiperWindow>(
        diagram_services(),
        PiperWindowContext{s.table, s.piper, s.xy.style_grid, species_, processes, s.paths.application_directory(),
                           [this] { return window_.state().modified; }});
    connect_diagram(*piper_);
    connect(piper_.get(), &PiperWindow::side_by_side_requested, this, [this] { show_table_beside(*piper_); });
    connect(piper_.get(), &PiperWindow::document_title_edited, this,
            [this](const QString& title) { window_.state().document_title = title.toStdString(); });
    piper_->set_current_row_changed([this](int row) { follow_picked_row(row); });
    piper_->set_group_chooser([this](const GroupChoiceRequest& request) {
        // The chosen groups are redrawn in the window that asked for them, once the choice window
        // is done.
        group_choice_->open_for(request, [this] { piper_->redraw(); });
    });
    // The caption names the document the main window shows, also after a change of language
    // (which gives the window its default caption again).
    const auto name_document = [this] {
        const std::string& document = window_.state().current_file;
        // With no current file, the caption is left as it is. After a language change that is the
        // window's default caption.
        if (!document.empty())
            piper_->setWindowTitle(QString::fromStdString(document_window_caption(piper_caption, document)));
    };
    connect(&window_, &MainWindow::document_shown, this, name_document);
    window_.add_catalogue_listener(name_document);
    connect(piper_.get(), &PiperWindow::back_to_table, this, [this] {
        // Legends edited with the diagram's groups come back to the group table, to be saved.
        if (copy_style_legends_to_group_table(window_.state().piper.style_grid, window_.state().group_table)) {
            group_panel_->refresh();
            window_.set_modified(true);
        }
    });
}

void ApplicationWindows::build_selection_diagrams() {
    AppState& s = window_.state();
    schoeller_ = std::make_unique<SchoellerWindow>(
        diagram_services(), SchoellerWindowContext{s.table, s.schoeller, s.schoeller_register, species_});
    stiff_ = std::make_unique<StiffWindow>(diagram_services(),
                                           StiffWindowContext{s.table, s.stiff, s.stiff_register, species_, s.settings});
    stabler_ = std::make_unique<StablerWindow>(diagram_services(), StablerWindowContext{s.table, s.stiff_register, species_});
    // Each pointer is cast to the base type, so that all three form one initializer list.
    for (DiagramWindow* diagram : {static_cast<DiagramWindow*>(schoeller_.get()), static_cast<DiagramWindow*>(stiff_.get()),
                                   static_cast<DiagramWindow*>(stabler_.get())})
        connect_diagram(*diagram);
}

void ApplicationWindows::follow_picked_row(int row) {
    if (row < 1) return;  // no analysis picked
    const QModelIndex current = window_.table_view().currentIndex();
    // Diagram rows are 1-based. Row 3 selects table row 2, in the current column, or in column 0
    // when no cell is current.
    window_.table_view().setCurrentIndex(
        window_.table_view().model()->index(row - 1, current.isValid() ? current.column() : 0));
}

void ApplicationWindows::build_xy() {
    AppState& s = window_.state();
    xy_ = std::make_unique<XyWindow>(diagram_services(), XyWindowContext{s.table, s.xy, {&s.piper.style_grid}, species_});
    connect_diagram(*xy_);
    xy_->set_current_row_changed([this](int row) { follow_picked_row(row); });
    xy_->set_group_chooser([this](const GroupChoiceRequest& request) {
        group_choice_->open_for(request, [this] { xy_->redraw(); });
    });
}

void ApplicationWindows::build_riverside() {
    AppState& s = window_.state();
    riverside_ = std::make_unique<RiversideWindow>(diagram_services(),
                                                   RiversideWindowContext{s.table, species_, s.xy.style_grid, s.piper.style_grid});
    connect_diagram(*riverside_);
    riverside_->set_current_row_changed([this](int row) { follow_picked_row(row); });
    riverside_->set_group_chooser([this](const GroupChoiceRequest& request) {
        group_choice_->open_for(request, [this] { riverside_->redraw(); });
    });
}

void ApplicationWindows::build_titration() {
    titration_ = std::make_unique<TitrationWindow>(diagram_services());
    connect_diagram(*titration_);
    connect(titration_.get(), &TitrationWindow::quit_at_once_requested, this, [this] { window_.end_at_once(); });
}

void ApplicationWindows::build_korjinski() {
    AppState& s = window_.state();
    korjinski_ = std::make_unique<KorjinskiWindow>(
        diagram_services(), KorjinskiWindowContext{s.table, s.xy.style_grid, species_, s.settings_file, s.paths});
    connect_diagram(*korjinski_);
}

void ApplicationWindows::build_import(Processes& processes) {
    AppState& s = window_.state();
    ImportCallbacks callbacks{
        .calculate = [this](double preparation, bool several) { calculate(preparation, several); },
        .table_replaced =
            [this] {
                // The order is: the main window rebuilds its view, the document is marked
                // modified, then this class refreshes the factor grid, the group panel and the
                // style grids.
                window_.table_replaced();
                window_.set_modified(true);
                table_replaced();
            },
        .open_document =
            [this] {
                // Opening a document from the importer triggers the main window's complete-open
                // action, when that action exists.
                if (QAction* open = window_.action_for(ui_text::file_open_complete)) open->trigger();
            },
        .recent_changed = [this] { window_.recent_files_changed(); },
        .site_found = [this](const std::string& site) { show_site(site); },
    };
    import_ = std::make_unique<ImportActions>(s, species_, window_.dialogs(), processes, *progress_,
                                              std::move(callbacks), &window_);
    window_.add_catalogue_listener([this] {
        // The site label is rebuilt from the kept site_, so its caption follows the new language
        // without losing the site.
        import_->apply_catalogue();
        show_site(site_);
    });
    // The document reader ends with the same pass as the importers; a text file goes to the text
    // import, or to the unit panel when it does not give its unit.
    s.documents = link_documents(
        s, window_.dialogs(),
        [this](double preparation) {
            // The panels are refreshed before the pass, which then runs with the reader's
            // preparation time.
            table_replaced();
            calculate(preparation);
        },
        [this](const std::filesystem::path& file) {
            const auto outcome = import_->import_text_document(file);
            // Only a text file that was actually imported refreshes the panels. Every outcome is
            // passed back to the reader unchanged.
            if (outcome == TextFallback::imported) table_replaced();
            return outcome;
        },
        progress_.get());
    // Assigned after link_documents, so these two replace whatever it returned for them.
    s.documents.import_workbook = [this](const std::filesystem::path& file) { return import_->import_file(file); };
    s.documents.open_prn = [this](const std::filesystem::path& file) { import_->open_prn_panel(file); };
    // Tells the main window that the document actions changed, so the file actions can follow
    // which functions are present.
    window_.documents_changed();
}

void ApplicationWindows::table_replaced() {
    // Runs whenever the table is replaced. The legends go to the style grids last, after the group
    // panel has been refreshed.
    calculation_->refresh_factor_grid();
    group_panel_->refresh();
    legends_to_style_grids();
}

void ApplicationWindows::legends_to_style_grids() {
    AppState& s = window_.state();
    // The group table's legends are copied into both the Piper and the XY style grids. The
    // Riverside and Korjinski windows read these same grids.
    for (Grid* styles : {&s.piper.style_grid, &s.xy.style_grid}) copy_group_table_to_style_grid(s.group_table, *styles);
}

void ApplicationWindows::add_entries() {
    namespace ui = ui_text;
    // Each button opens one member function. Its caption and hint come from the catalogue, and
    // label_from_catalogue keeps them current.
    const auto button = [this](int caption, int hint, void (ApplicationWindows::*open)()) {
        auto* b = new QPushButton(&window_);
        label_from_catalogue(window_, b, caption, hint);
        connect(b, &QPushButton::clicked, this, open);
        window_.add_button(b);
    };
    button(ui::button_import_workbooks, ui::button_import_workbooks_hint, &ApplicationWindows::import_workbooks);
    button(ui::button_constants, ui::button_constants_hint, &ApplicationWindows::open_constants);
    button(ui::button_piper, ui::button_piper_hint, &ApplicationWindows::open_piper);
    button(ui::button_ternary, ui::button_ternary_hint, &ApplicationWindows::open_ternary);
    button(ui::button_schoeller, ui::button_schoeller_hint, &ApplicationWindows::open_schoeller);
    button(ui::button_stiff, ui::button_stiff_hint, &ApplicationWindows::open_stiff);
    button(ui::button_stabler, ui::button_stabler_hint, &ApplicationWindows::open_stabler);
    button(ui::button_xy, ui::button_xy_hint, &ApplicationWindows::open_xy);
    button(ui::button_durov, ui::button_durov_hint, &ApplicationWindows::open_durov);
    button(ui::button_chadha, ui::button_chadha_hint, &ApplicationWindows::open_chadha);
    button(ui::button_riverside, ui::button_riverside_hint, &ApplicationWindows::open_riverside);
    button(ui::button_titration, ui::button_titration_hint, &ApplicationWindows::open_titration);
    button(ui::button_korjinski, ui::button_korjinski_hint, &ApplicationWindows::open_korjinski);
    site_label_ = new QLabel(&window_);
    site_label_->setStyleSheet(QStringLiteral("color: rgb(0,0,128); font-weight: bold;"));
    window_.add_button(site_label_);
    // An empty site gives the label its bare caption at start-up.
    show_site({});

    const auto menu = [this](int title) {
        QMenu* m = window_.add_menu(QString::fromStdString(window_.state().message(title)));
        // Menu titles need their own listener, because label_from_catalogue labels only the
        // buttons and actions.
        window_.add_catalogue_listener([this, m, title] { m->setTitle(QString::fromStdString(window_.state().message(title))); });
        return m;
    };
    // `slot` may be any callable. Here it is always a lambda that calls one of the open functions
    // or calculate().
    const auto entry = [this](QMenu* m, int caption, int hint, auto slot) {
        QAction* a = m->addAction(QString());
        label_from_catalogue(window_, a, caption, hint);
        connect(a, &QAction::triggered, this, slot);
    };
    entry(window_.file_menu(), ui::file_open_workbook, ui::file_open_workbook_hint, [this] { import_workbooks(); });
    QMenu* calculations = menu(ui::menu_calculation);
    entry(calculations, ui::calc_run, ui::calc_run_hint, [this] { calculate(); });
    entry(calculations, ui::calc_constants, ui::calc_constants_hint, [this] { open_constants(); });
    entry(calculations, ui::calc_titration, ui::calc_titration_hint, [this] { open_titration(); });
    // The external links add their own entries after the titration entry, before the diagrams menu
    // exists.
    links_->add_calculation_entries(calculations);
    QMenu* diagrams = menu(ui::menu_diagrams);
    entry(diagrams, ui::diagram_piper, ui::diagram_piper_hint, [this] { open_piper(); });
    entry(diagrams, ui::diagram_ternary, ui::diagram_ternary_hint, [this] { open_ternary(); });
    entry(diagrams, ui::diagram_schoeller, ui::diagram_schoeller_hint, [this] { open_schoeller(); });
    entry(diagrams, ui::diagram_stiff, ui::diagram_stiff_hint, [this] { open_stiff(); });
    entry(diagrams, ui::diagram_stabler, ui::diagram_stabler_hint, [this] { open_stabler(); });
    entry(diagrams, ui::diagram_xy, ui::diagram_xy_hint, [this] { open_xy(); });
    entry(diagrams, ui::diagram_durov, ui::diagram_durov_hint, [this] { open_durov(); });
    entry(diagrams, ui::diagram_chadha, ui::diagram_chadha_hint, [this] { open_chadha(); });
    entry(diagrams, ui::diagram_korjinski, ui::diagram_korjinski_hint, [this] { open_korjinski(); });
    entry(diagrams, ui::diagram_riverside_wilcox, ui::diagram_riverside_wilcox_hint, [this] { open_riverside(); });
}

void ApplicationWindows::build_menus() {
    options_ = std::make_unique<OptionsMenu>(window_);
    view_ = std::make_unique<ViewMenu>(window_);
    // The Piper drawing scrolls in the area around it.
    if (auto* drawing = qobject_cast<QScrollArea*>(piper_->drawing_area()->parentWidget()->parentWidget()))
        view_->add_diagram(piper_.get(), drawing);
    about_ = std::make_unique<AboutBox>(window_.state(), &window_);
    QMenu* help = window_.help_menu();
    help->addSeparator();
    QAction* about = help->addAction(QString());
    window_.label(about, ui_text::help_about, ui_text::help_about_hint);
    // The about box is built once in build_menus and only opened here.
    connect(about, &QAction::triggered, this, [this] { about_->open_box(); });
}

void ApplicationWindows::hand_over_to_pass() {
    // The flag stays raised while species edits are committed. The constants window's temperature
    // is first set from the calculation options, so it matches the pass.
    handing_over_ = true;
    constants_window_->set_temperature(QString::fromStdString(calculation_->options().tc_text));
    constants_window_->commit_species_edits();
    handing_over_ = false;
}

// Every pass from buttons, menus, imports and edits goes through here: the hand-over, the pass,
// then the class legends from its summary.
CalculationSummary ApplicationWindows::calculate(std::optional<double> preparation_seconds, bool several_files) {
    hand_over_to_pass();
    const auto summary = calculation_->calculate(preparation_seconds, several_files);
    take_class_legends(summary);
    return summary;
}

void ApplicationWindows::take_class_legends(const CalculationSummary& summary) {
    Grid& groups = window_.state().group_table;
    // Legends are copied only when the pass gave some and group 1 has no legend yet. Once group 1
    // has one, nothing is copied. Summary legend i goes to group i + 1, so three legends fill
    // groups 1 to 3.
    if (summary.group_legends.empty() || !group_legend(groups, 1).empty()) return;
    for (std::size_t i = 0; i < summary.group_legends.size(); ++i)
        set_group_legend(groups, static_cast<int>(i) + 1, summary.group_legends[i]);
    group_panel_->refresh();
}

void ApplicationWindows::show_site(const std::string& site) {
    // A text file without "LIEU" names no site: its site title is the caption itself.
    site_ = trim(site) == "Lieu :" ? std::string() : std::string(trim(site));
    const QString caption = to_qt(window_.state().message(ui_text::label_site));
    site_label_->setText(site_.empty() ? caption : caption + QLatin1Char(' ') + to_qt(site_));
    site_label_->setToolTip(to_qt(window_.state().message(ui_text::label_site_hint)));
}

void ApplicationWindows::import_workbooks() { import_->import_workbooks(); }

void ApplicationWindows::open_constants() {
    offer_workbook_models();  // the spreadsheet choice may have changed since
    window_.show_tool_window(constants_window_.get());
}

std::string ApplicationWindows::document_title() const {
    const AppState& s = window_.state();
    // A title edited in the Piper window takes precedence. Otherwise the current file's name
    // without folder or extension is used, so /data/wells.qvl gives wells, and no file gives an
    // empty title.
    if (!s.document_title.empty()) return s.document_title;
    return std::filesystem::path(s.current_file).stem().string();
}

void ApplicationWindows::open_piper() {
    window_.show_tool_window(piper_.get());
    // The Piper and ternary diagrams share one window. It gets the title before the chosen diagram
    // opens.
    piper_->activate(document_title());
    piper_->open_piper();
}

void ApplicationWindows::open_ternary() {
    window_.show_tool_window(piper_.get());
    piper_->activate(document_title());
    piper_->open_ternary();
}

void ApplicationWindows::open_schoeller() {
    window_.show_tool_window(schoeller_.get());
    schoeller_->open();
}

void ApplicationWindows::open_stiff() {
    window_.show_tool_window(stiff_.get());
    stiff_->open();
}

void ApplicationWindows::open_stabler() {
    window_.show_tool_window(stabler_.get());
    stabler_->open();
}

void ApplicationWindows::open_xy() {
    window_.show_tool_window(xy_.get());
    xy_->open_xy();
}

void ApplicationWindows::open_durov() {
    window_.show_tool_window(xy_.get());
    // The Durov and Chadha plots open in the XY window as coordinate plots, not in windows of
    // their own.
    xy_->open_coordinate_plot(CoordinatePlot::durov);
}

void ApplicationWindows::open_chadha() {
    window_.show_tool_window(xy_.get());
    xy_->open_coordinate_plot(CoordinatePlot::chadha);
}

void ApplicationWindows::open_riverside() {
    window_.show_tool_window(riverside_.get());
    riverside_->open();
}

void ApplicationWindows::open_titration() {
    window_.show_tool_window(titration_.get());
    titration_->open();
}

void ApplicationWindows::open_korjinski() {
    window_.show_tool_window(korjinski_.get());
    korjinski_->open();
}

}  // namespace quelvane
