#pragma once
// The exchange and statistics windows around the main window, built once at start-up: the export
// panel (presse_papier.txt for spreadsheets and R, column lists) with the grid's direct copies, the
// correlation window, the clustering window and the extraction panel, with their buttons and the
// "Statistiques" menu.

#include <QObject>
#include <functional>
#include <memory>
#include <string>

namespace quelvane {

class CatalogueTexts;
class Clipboard;
class ClusteringWindow;
class CorrelationWindow;
class ExportPanel;
class ExtractionPanel;
class MainWindow;
class Processes;
class SpeciesTable;
class TableCopyActions;

class StatisticsWindows : public QObject {
public:
    // `groups_assigned` runs after the clustering wrote its groups into the table.
    StatisticsWindows(MainWindow& window, const SpeciesTable& species, Clipboard& clipboard, Processes& processes,
                      std::function<void()> groups_assigned);
    ~StatisticsWindows() override;

    ExportPanel& export_panel() { return *export_; }
    TableCopyActions& table_copy() { return *copy_; }
    CorrelationWindow& correlation_window() { return *correlation_; }
    ClusteringWindow& clustering_window() { return *clustering_; }
    ExtractionPanel& extraction_panel() { return *extraction_; }

private:
    void add_entries();

    MainWindow& window_;
    std::unique_ptr<CatalogueTexts> texts_;
    std::unique_ptr<ExportPanel> export_;
    TableCopyActions* copy_ = nullptr;
    std::unique_ptr<CorrelationWindow> correlation_;
    std::unique_ptr<ClusteringWindow> clustering_;
    std::unique_ptr<ExtractionPanel> extraction_;
};

}  // namespace quelvane
