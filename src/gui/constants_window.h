#pragma once
// The window "Constantes et équations": the species table and the constants table as editable
// grids, the constants at a chosen temperature, the search, the clipboard copy and the saving of
// the edited constants into "wateq4f_comma.dat".

#include <QDialog>
#include <filesystem>
#include <vector>
#include <functional>
#include <string>

#include "gui/catalogue_texts.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTableWidget;

namespace quelvane {

class Clipboard;
class ConstantsTable;
class ConstantsTableModel;
class Dialogs;
class MessageCatalogue;
class SpeciesTable;

class ConstantsWindow : public QDialog {
    Q_OBJECT
public:
    // `folders` are searched in order for "wateq4f_comma.dat" and "wateq4f.dat": the user's folder
    // first (it receives the edited table and holds the auxiliary documents), then the shipped ones.
    ConstantsWindow(ConstantsTable& constants, SpeciesTable& species, const MessageCatalogue& catalogue,
                    Dialogs& dialogs, Clipboard& clipboard, std::vector<std::filesystem::path> folders,
                    QWidget* parent = nullptr);
    ~ConstantsWindow() override;

    // The start-up build: the species table from its built-in rows, the constants table from the
    // saved table, the database or the built-in rows, then the grids and labels. A constants file
    // that is not used (unreadable, or lacking a constant) is reported.
    void build_tables();
    // Sets every caption that comes from the catalogue.
    void apply_catalogue();

    // The temperature box. The main window's recalculation copies its own box here first.
    QString temperature() const;
    void set_temperature(const QString& celsius);
    // Enter in the temperature box hands the value to the main window (its temperature box).
    void set_temperature_entered(std::function<void(const QString&)> handler) { temperature_entered_ = std::move(handler); }
    // Called after the species records were reread from the grid.
    void set_species_changed(std::function<void()> handler) { species_changed_ = std::move(handler); }
    // Opens a workbook model of the application folder (the spreadsheet link copies it first).
    // Without an opener the model buttons stay disabled and their hint says why (`unavailable`).
    void set_workbook_opener(std::function<void(const std::filesystem::path&)> opener,
                             const QString& unavailable = {});

    // Rereads the species grid into the records and shows the notice.
    void commit_species_edits();
    // Refreshes "Log(K(T))" and "K(T)" at the temperature of the box ("--> Calcul").
    void refresh_constants();
    // The search of "suivant" (forward) and "précédent"; false when nothing more matches.
    bool search(bool forward);
    // "presse-papier": asks, then copies the heading row and the selection.
    void copy_selection();
    // "Enregistrer": asks, then writes "wateq4f_comma.dat".
    void save_constants();

    // For the tests and the main window's help.
    QTableView* constants_view() const { return constants_view_; }
    QTableWidget* species_grid() const { return species_grid_; }
    QCheckBox* editable_box() const { return editable_; }
    QLineEdit* search_box() const { return search_box_; }
    QLineEdit* temperature_box() const { return temperature_box_; }
    QLabel* status_label() const { return status_; }
    QPlainTextEdit* help_memo() const { return help_; }
    QPushButton* save_button() const { return save_button_; }
    QPushButton* workbook_button(int model) const { return workbook_buttons_[model]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build_layout();
    void fill_species_grid();
    void update_labels();
    void go_to_row(int row);
    void show_help_for_row(int row);
    void show_help(std::initializer_list<int> messages);
    void show_periodic_table();
    void show_picture(const QString& file_name);
    void open_document(const QString& file_name);
    QString missing_file_text(const std::filesystem::path& path) const;
    // A file of the auxiliary material: the user's copy, else the shipped one (named in the
    // user's folder when there is neither).
    std::filesystem::path auxiliary_file(std::string_view name) const;

    ConstantsTable& constants_;
    SpeciesTable& species_;
    const MessageCatalogue& catalogue_;
    Dialogs& dialogs_;
    Clipboard& clipboard_;
    std::vector<std::filesystem::path> folders_;
    std::filesystem::path folder_;  // the first of them
    std::function<void(const QString&)> temperature_entered_;
    std::function<void()> species_changed_;
    std::function<void(const std::filesystem::path&)> open_workbook_;

    CatalogueTexts texts_;
    ConstantsTableModel* model_;
    QTableWidget* species_grid_;
    QTableView* constants_view_;
    QTableWidget* periodic_grid_;
    QStackedWidget* grid_stack_;
    QLabel* species_label_;
    QLabel* constants_label_;
    QLabel* formula_label_;
    QLabel* file_label_;
    QLabel* count_label_;
    QLabel* separator_label_;
    QLabel* status_;
    QLineEdit* temperature_box_;
    QLineEdit* search_box_;
    QCheckBox* editable_;
    QPushButton* save_button_;
    QPushButton* copy_button_;
    QPushButton* workbook_buttons_[2];
    QPlainTextEdit* help_;
    QMetaObject::Connection focus_watch_;
    bool filling_species_ = false;
    bool species_edited_ = false;
};

}  // namespace quelvane
