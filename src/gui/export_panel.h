#pragma once
// The export panel of the main window: the analysis table as tab-separated text for a spreadsheet
// or for R (presse_papier.txt, the clipboard and the text editor), with the content, the ion value
// kind, the column choice grid, the R layouts, the folder of the exchange file, and the column
// lists (.dls) saved and read. The clustering window borrows it to choose its parameters.
//
// The R link adds its own buttons beside "Fichier pour R" through add_r_link_button.

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "exchange/table_export.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QBoxLayout;

namespace quelvane {

class CatalogueTexts;
struct ColumnList;
class Clipboard;
class MainWindow;
class Processes;
class SpeciesTable;

class ExportPanel : public QWidget {
    Q_OBJECT
public:
    ExportPanel(MainWindow& window, const SpeciesTable& species, Clipboard& clipboard, Processes& processes);
    ~ExportPanel() override;

    // The button and the menu entry: shown centred over the main window, or hidden.
    void toggle();
    void apply_catalogue();

    // The R link's buttons, beside the R export; `format_a_only` ones show with layout a only.
    void add_r_link_button(QWidget* button, bool format_a_only);

    // What the panel shows, as the export reads it (the selection comes from the main window).
    ExportSettings settings() const;
    std::vector<int> marked_columns() const { return marked_; }
    void set_marked_columns(std::vector<int> columns);
    // Writes presse_papier.txt and the clipboard and opens the file; false when nothing was written.
    bool export_for(ExportTarget target);

    // Column lists.
    void save_list_as();
    void read_list();
    void untick_all();

    // The clustering window's parameter choice: the marks of liste-cochée-CHD.dls, saved by
    // "Enregistrer"; `done` runs when the panel closes.
    void open_for_clustering_list(std::function<void()> done);
    bool choosing_clustering_list() const { return clustering_done_ != nullptr; }
    void save_clustering_list();

    QTableWidget* column_grid() const { return grid_; }
    QPushButton* button(int caption) const;
    QButtonGroup* content_choice() const { return content_; }
    QButtonGroup* value_choice() const { return value_; }
    QButtonGroup* format_choice() const { return format_; }
    QButtonGroup* index_choice() const { return index_; }

protected:
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    QWidget* build_choices();
    QWidget* build_r_choices();
    void refresh_grid();
    void grid_clicked(int column);
    void content_chosen(int id);
    void format_chosen(int id);
    void choose_folder();
    void show_folder();
    std::filesystem::path folder() const;
    ExportRange selected_cells() const;
    void tell(const std::string& text) const;
    std::string m(int message) const;
    QString list_filter() const;
    // "<n> columns and <m> rows..." of a saved column list.
    std::string columns_and_rows(const ColumnList& list) const;

    MainWindow& window_;
    const SpeciesTable& species_;
    Clipboard& clipboard_;
    Processes& processes_;
    std::unique_ptr<CatalogueTexts> texts_;
    std::vector<int> marked_;

    QLabel* title_ = nullptr;
    QButtonGroup* content_ = nullptr;
    QButtonGroup* value_ = nullptr;
    QButtonGroup* format_ = nullptr;
    QButtonGroup* index_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QCheckBox* without_headings_ = nullptr;
    QCheckBox* legends_ = nullptr;
    QLineEdit* missing_ = nullptr;
    QLineEdit* linking_ = nullptr;
    QLabel* folder_label_ = nullptr;
    QBoxLayout* r_link_row_ = nullptr;
    std::vector<QWidget*> format_a_widgets_;
    std::vector<QWidget*> export_widgets_;  // hidden while the clustering list is chosen
    QPushButton* save_clustering_ = nullptr;
    std::function<void()> clustering_done_;
};

}  // namespace quelvane
