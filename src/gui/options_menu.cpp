/*
 * Builds the Options menu items and keeps them and the session settings in step. Each item the
 * user picks writes into window_.state().settings, and refresh sets every tick back from those
 * settings. The spreadsheet items form one exclusive group and the library items another. The
 * display choice is a pair of radio buttons added to the window's editing tools, not to the menu.
 * refresh runs once here, again each time the menu is about to open, and again on
 * settings_reloaded.
 */
#include "gui/options_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QLabel>
#include <QHBoxLayout>
#include <QMenu>
#include <QRadioButton>

#include "gui/main_window.h"
#include "gui/ui_text_ids.h"

namespace quelvane {

namespace {

// These strings are the values stored in the settings and compared by refresh and
// choose_spreadsheet, so changing one changes what the settings hold.
constexpr const char* excel = "Excel";
constexpr const char* openoffice = "OpenLibreOffice";
constexpr const char* text_only = "texte";
constexpr const char* library_of_excel = "librairie Excel";
constexpr const char* library_of_openoffice = "librairie OpenLibreOffice";

}  // namespace

OptionsMenu::OptionsMenu(MainWindow& window) : window_(window) {
    namespace ui = ui_text;
    QMenu* menu = window_.options_menu();
    // Adds one checkable action, labelled by the window and parented to the menu; with a group it
    // becomes exclusive within that group.
    const auto check = [&](int caption, int hint, QActionGroup* group = nullptr) {
        auto* action = new QAction(menu);
        action->setCheckable(true);
        window_.label(action, caption, hint);
        if (group) group->addAction(action);
        menu->addAction(action);
        return action;
    };
    auto* programs = new QActionGroup(menu);
    excel_ = check(ui::options_spreadsheet_excel, ui::options_spreadsheet_excel_hint, programs);
    openoffice_ = check(ui::options_spreadsheet_openoffice, ui::options_spreadsheet_openoffice_hint, programs);
    text_only_ = check(ui::options_text_files_only, ui::options_text_files_only_hint, programs);
    // triggered is used because it fires only on a user's pick, never on the setChecked calls in
    // refresh.
    connect(excel_, &QAction::triggered, this, [this] { choose_spreadsheet(excel); });
    connect(openoffice_, &QAction::triggered, this, [this] { choose_spreadsheet(openoffice); });
    connect(text_only_, &QAction::triggered, this, [this] { choose_spreadsheet(text_only); });
    menu->addSeparator();

    auto* libraries = new QActionGroup(menu);
    library_excel_ = check(ui::options_library_excel, ui::options_library_excel_hint, libraries);
    library_openoffice_ = check(ui::options_library_openoffice, ui::options_library_openoffice_hint, libraries);
    connect(library_excel_, &QAction::triggered, this,
            [this] { window_.state().settings.workbook_library = library_of_excel; });
    connect(library_openoffice_, &QAction::triggered, this,
            [this] { window_.state().settings.workbook_library = library_of_openoffice; });
    menu->addSeparator();

    first_sheet_ = check(ui::options_name_in_first_sheet, ui::options_name_in_first_sheet_hint);
    // toggled also fires on setChecked, which is why refresh blocks these two actions while it
    // ticks them.
    connect(first_sheet_, &QAction::toggled, this, [this](bool on) { window_.state().settings.first_sheet_only = on; });
    keep_groups_ = check(ui::options_keep_groups, ui::options_keep_groups_hint);
    connect(keep_groups_, &QAction::toggled, this,
            [this](bool on) { window_.state().settings.keep_group_when_ion_missing = on; });

    build_display_choice();
    // An import may have ticked the group-keeping item: the menu shows the setting when it opens.
    connect(menu, &QMenu::aboutToShow, this, [this] { refresh(); });
    connect(&window_, &MainWindow::settings_reloaded, this, [this] { refresh(); });
    refresh();
}

void OptionsMenu::build_display_choice() {
    namespace ui = ui_text;
    auto* choice = new QWidget(&window_);
    auto* layout = new QHBoxLayout(choice);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(choice);
    window_.label(caption, ui::display_choice, ui::display_choice_hint);
    layout->addWidget(caption);
    display_ = new QButtonGroup(choice);
    // Id 0 is the simplified display and id 1 the advanced one; choose_display and refresh rely on
    // these ids.
    for (const auto& [id, item] : {std::pair{0, ui::display_simplified}, {1, ui::display_advanced}}) {
        auto* radio = new QRadioButton(choice);
        window_.label(radio, item);
        display_->addButton(radio, id);
        layout->addWidget(radio);
    }
    connect(display_, &QButtonGroup::idClicked, this, [this](int id) { choose_display(id == 0); });
    window_.add_editing_tool(choice);
}

void OptionsMenu::choose_spreadsheet(const char* program) {
    SessionSettings& settings = window_.state().settings;
    settings.spreadsheet = program;
    // Choosing a program also chooses its library for the workbooks.
    if (settings.spreadsheet == excel) settings.workbook_library = library_of_excel;
    if (settings.spreadsheet == openoffice) settings.workbook_library = library_of_openoffice;
    refresh();
}

void OptionsMenu::choose_display(bool simplified) {
    SessionSettings& settings = window_.state().settings;
    settings.simplified_display = simplified;
    // The simplified display forces group keeping on, and refresh then ticks keep_groups_ to
    // match.
    if (simplified) settings.keep_group_when_ion_missing = true;
    window_.set_simplified_display(simplified);
    refresh();
}

void OptionsMenu::refresh() {
    const SessionSettings& settings = window_.state().settings;
    // Blocks the toggled handlers of the two unexclusive items while their ticks are set; the
    // grouped items use triggered, which setChecked does not emit.
    const QSignalBlocker block_first(first_sheet_), block_keep(keep_groups_);
    excel_->setChecked(settings.spreadsheet == excel);
    openoffice_->setChecked(settings.spreadsheet == openoffice);
    text_only_->setChecked(settings.text_files_only());
    // Without a spreadsheet program no workbook is read: the library does not apply.
    const bool excel_library = settings.workbook_library == library_of_excel;
    library_excel_->setChecked(excel_library);
    // Any library value other than the Excel one ticks the OpenOffice item, so exactly one library
    // is ticked.
    library_openoffice_->setChecked(!excel_library);
    for (QAction* library : {library_excel_, library_openoffice_}) library->setEnabled(!settings.text_files_only());
    first_sheet_->setChecked(settings.first_sheet_only);
    keep_groups_->setChecked(settings.keep_group_when_ion_missing);
    display_->button(settings.simplified_display ? 0 : 1)->setChecked(true);
    // The window is set to the stored display on each refresh, so a reloaded setting takes effect
    // and is not only ticked.
    window_.set_simplified_display(settings.simplified_display);
}

}  // namespace quelvane
