#pragma once
// The windows and panels around the main window, built once at start-up and tied to it: the
// calculation options beside the grid (the pass runs after every document read and on
// "Calculer"), the group panel and the group choice window, the constants window, the diagram
// windows (Piper, Schoeller-Berkaloff, Stiff, Stabler, XY, Riverside/Wilcox, titration), the
// statistics windows, the import actions and the links with outside programs. It also links the
// main window's document actions to the reader, the writer and the importers. main.cpp and the GUI
// test build the same application through it.

#include <QObject>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class QLabel;

#include "chemistry/calculation_pass.h"
#include "chemistry/constants_table.h"
#include "chemistry/species_table.h"
#include "diagrams/drawing_layer.h"

namespace quelvane {

class AboutBox;
class CalculationOptionsPanel;
class Clipboard;
class ConstantsWindow;
class DesktopDialogs;
struct DiagramServices;
class DiagramWindow;
class ExternalLinks;
class GroupAssignment;
class GroupChoice;
class GroupChoiceWindow;
class GroupPanel;
class GroupTableHelp;
class ImageExportWindow;
class ImportActions;
class KorjinskiWindow;
class MainWindow;
class MessageDialog;
class OptionsMenu;
class PiperWindow;
class TitrationWindow;
class Processes;
class SchoellerWindow;
class StablerWindow;
class StiffWindow;
class ProgressPanel;
class SpreadsheetPort;
class QtFieldDialogs;
class StatisticsWindows;
class RiversideWindow;
class TableEditingActions;
class XyWindow;
class ViewMenu;

class ApplicationWindows : public QObject {
public:
    // `data_folder` holds the WATEQ4F database and the constants window's documents. `desktop`
    // answers the colour, font, printer and file dialogs of the diagram windows (Qt's when null).
    ApplicationWindows(MainWindow& window, Clipboard& clipboard, Processes& processes,
                       std::filesystem::path data_folder, DesktopDialogs* desktop = nullptr);
    ~ApplicationWindows() override;

    // The pass with the options as the panel shows them, after the constants window handed over
    // its species edits; the grid repaints afterwards. `preparation_seconds`: what a load or an
    // import took before it (the timing line names it).
    CalculationSummary calculate(std::optional<double> preparation_seconds = {}, bool several_files = false);

    void import_workbooks();
    void open_constants();
    void open_piper();
    void open_titration();
    void open_ternary();
    void open_schoeller();
    void open_stiff();
    void open_stabler();
    void open_xy();
    void open_durov();
    void open_chadha();
    void open_korjinski();
    void open_riverside();

    SpeciesTable& species() { return species_; }
    ConstantsTable& constants() { return constants_; }
    ConstantsWindow& constants_window() { return *constants_window_; }
    PiperWindow& piper_window() { return *piper_; }
    SchoellerWindow& schoeller_window() { return *schoeller_; }
    StiffWindow& stiff_window() { return *stiff_; }
    StablerWindow& stabler_window() { return *stabler_; }
    XyWindow& xy_window() { return *xy_; }
    RiversideWindow& riverside_window() { return *riverside_; }
    TitrationWindow& titration_window() { return *titration_; }
    KorjinskiWindow& korjinski_window() { return *korjinski_; }
    GroupChoiceWindow& group_choice_window() { return *group_choice_; }
    ImageExportWindow& image_export_window() { return *image_export_; }
    DrawingSizes& drawing_sizes() { return sizes_; }
    CalculationOptionsPanel& calculation_panel() { return *calculation_; }
    GroupPanel& group_panel() { return *group_panel_; }
    ImportActions& import_actions() { return *import_; }
    TableEditingActions& table_editing() { return *editing_; }
    StatisticsWindows& statistics() { return *statistics_; }
    ExternalLinks& external_links() { return *links_; }
    ProgressPanel& progress_panel() { return *progress_; }
    QLabel& site_label() { return *site_label_; }
    OptionsMenu& options_menu() { return *options_; }
    ViewMenu& view_menu() { return *view_; }
    AboutBox& about_box() { return *about_; }

private:
    void build_calculation();
    void build_progress();
    void build_groups();
    void build_constants(std::filesystem::path data_folder);
    void build_diagram_services(DesktopDialogs* desktop);
    DiagramServices diagram_services();
    // What every diagram window does with the main window: back to the table, quit, document changes.
    void connect_diagram(DiagramWindow& diagram);
    // "Tableau + Diagramme": the diagram on two thirds of the screen, the table on the last third.
    void show_table_beside(DiagramWindow& diagram);
    void build_piper(Processes& processes);
    // The diagrams of the analyses numbered in the "Schoeller" and "Stiff" columns.
    void build_selection_diagrams();
    void build_xy();
    void build_korjinski();
    void build_riverside();
    // The table's current row follows a sample picked in a diagram.
    void follow_picked_row(int row);
    void build_titration();
    void build_import(Processes& processes);
    // The Options and Affichage menus and the about box.
    void build_menus();
    // The correction-factor grid and the group panel follow a new table.
    void table_replaced();
    // The group table's numbers and legends go to the style grids of the diagram windows.
    void legends_to_style_grids();
    void add_entries();
    // The constants window takes the pass temperature and gives its species edits to the records.
    void hand_over_to_pass();
    // "Réaffecter tous les Groupes" names groups 1 to 9 after the correction classes, when the
    // first legend is empty.
    void take_class_legends(const CalculationSummary& summary);
    void show_site(const std::string& site);
    // The workbook-model buttons of the constants window work when a spreadsheet program is chosen.
    void offer_workbook_models();
    std::string document_title() const;

    MainWindow& window_;
    Clipboard& clipboard_;
    // The engine tables live as long as the application; the windows only borrow them.
    SpeciesTable species_;
    ConstantsTable constants_;
    std::unique_ptr<MessageDialog> field_dialog_;
    std::unique_ptr<QtFieldDialogs> field_dialogs_;
    std::unique_ptr<GroupAssignment> assignment_;
    std::unique_ptr<GroupChoice> choice_;
    std::unique_ptr<ConstantsWindow> constants_window_;
    // Shared by every diagram window: the drawing size, the standard dialogs, the export window.
    DrawingSizes sizes_;
    std::unique_ptr<DesktopDialogs> own_desktop_;
    DesktopDialogs* desktop_ = nullptr;
    std::unique_ptr<ImageExportWindow> image_export_;
    std::unique_ptr<PiperWindow> piper_;
    std::unique_ptr<SchoellerWindow> schoeller_;
    std::unique_ptr<StiffWindow> stiff_;
    std::unique_ptr<StablerWindow> stabler_;
    std::unique_ptr<XyWindow> xy_;
    std::unique_ptr<RiversideWindow> riverside_;
    std::unique_ptr<TitrationWindow> titration_;
    std::unique_ptr<KorjinskiWindow> korjinski_;
    std::unique_ptr<GroupChoiceWindow> group_choice_;
    std::unique_ptr<ProgressPanel> progress_;
    std::unique_ptr<ImportActions> import_;
    std::unique_ptr<TableEditingActions> editing_;
    std::unique_ptr<StatisticsWindows> statistics_;
    std::unique_ptr<ExternalLinks> links_;
    std::unique_ptr<SpreadsheetPort> spreadsheet_;
    std::string site_;
    QLabel* site_label_ = nullptr;
    std::unique_ptr<GroupTableHelp> group_help_;
    std::unique_ptr<OptionsMenu> options_;
    std::unique_ptr<ViewMenu> view_;
    std::unique_ptr<AboutBox> about_;
    // Shown in the main window's side column, deleted here before the tables they use.
    CalculationOptionsPanel* calculation_ = nullptr;
    GroupPanel* group_panel_ = nullptr;
    bool handing_over_ = false;
};

}  // namespace quelvane
