#pragma once
// The main window's links with the programs outside Quelvane: PHREEQC ("Phreeq" with its panel,
// the table's one-row request, the list and path files of the Edit menu), the spreadsheet program
// (the last workbook, the templates, the carbon-14 sheet, the cleaning of an instrument's sheet,
// stopping its processes), the BDH+ export panel, and R (its buttons, in the column beside the
// table). The work is the engine's; this class wires it to buttons and menu entries.

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "exchange/bdh_export.h"
#include "exchange/phreeqc_link.h"
#include "exchange/spreadsheet_program.h"
#include "statistics/r_link.h"

class QMenu;
class QToolButton;

namespace quelvane {

class BdhPanel;
class CatalogueTexts;
class Clipboard;
class FieldDialogs;
class MainWindow;
class PhreeqcPanel;
class Processes;
class RLinkPanel;

class ExternalLinks : public QObject {
public:
    struct Hooks {
        std::function<std::string()> reference_temperature;  // the calculation's Tc, for an empty "T°C"
        std::function<void()> table_changed;                  // a link wrote into the table
    };
    ExternalLinks(MainWindow& window, Processes& processes, Clipboard& clipboard, FieldDialogs& fields, Hooks hooks);
    ~ExternalLinks() override;

    // "Phreeq" and "Envoyer à PHREEQC": the question, then WinPhreeqc or the PHREEQC panel.
    void send_marked_to_phreeqc();
    // The table's one-row request (the question is the table's).
    void send_row_to_phreeqc(int row, bool interactive);
    // The entry of "Calculs" that sends the marked rows.
    void add_calculation_entries(QMenu* calculations);

    void show_last_workbook();
    void open_template(std::string_view name);
    void fill_c14();
    void clean_instrument_sheet();
    void stop_spreadsheet_processes();
    void open_bdh_panel();
    void clusters_to_groups();

    PhreeqcPanel& phreeqc_panel() { return *phreeqc_panel_; }
    BdhPanel& bdh_panel() { return *bdh_panel_; }
    // The R buttons, beside the table.
    RLinkPanel& r_panel() { return *r_panel_; }
    QToolButton* spreadsheet_button() const { return spreadsheet_button_; }

private:
    void add_buttons_and_entries();
    void run_phreeqc(std::vector<int> rows, PhreeqcMode mode);
    // False, after telling the user, in the text-files-only mode.
    bool spreadsheet_in_use();
    std::optional<std::filesystem::path> find_shipped(std::string_view name) const;
    std::string message(int n) const;

    MainWindow& window_;
    Processes& processes_;
    FieldDialogs& fields_;
    Hooks hooks_;
    std::unique_ptr<CatalogueTexts> texts_;
    NativeSpreadsheet spreadsheet_;
    PhreeqcLink phreeqc_;
    RLink r_;
    BdhExport bdh_;
    PhreeqcPanel* phreeqc_panel_ = nullptr;
    BdhPanel* bdh_panel_ = nullptr;
    RLinkPanel* r_panel_ = nullptr;
    QToolButton* spreadsheet_button_ = nullptr;
};

}  // namespace quelvane
