#pragma once
// The BDH+ export panel: the six fields of "oreHplus.ini", the formatting workbook and its
// parameter table, "1- utiliser ce Formatage" and "2- traiter les données". The work is the
// engine's (BdhExport); the panel shows the fields and passes the user's edits to it.

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace quelvane {

class BdhExport;
class CatalogueTexts;
class SpreadsheetPort;

class BdhPanel : public QWidget {
    Q_OBJECT
public:
    // `source` gives the name of the file last opened in the main window.
    BdhPanel(BdhExport& exporter, SpreadsheetPort& spreadsheet, CatalogueTexts& texts, std::function<std::string()> source,
             QWidget* parent = nullptr);

    // Shows the panel with the fields of "oreHplus.ini"; hides it when that file is missing.
    void open();
    // The folder chooser of the output folder ("Choix du répertoire H+").
    void set_folder_chooser(std::function<std::optional<std::string>()> choose) { choose_folder_ = std::move(choose); }
    void set_formatting_chooser(std::function<std::optional<std::string>()> choose) {
        choose_formatting_ = std::move(choose);
    }

    QLineEdit* field(int index) const { return fields_[index]; }
    QTableWidget* parameters() const { return parameters_; }
    QLabel* expected_lines() const { return expected_; }
    QPushButton* use_button() const { return use_; }
    QPushButton* process_button() const { return process_; }
    QPushButton* resave_button() const { return resave_; }

private:
    void show_fields();
    void take_fields();
    void show_formatting();
    void save(bool confirm);

    BdhExport& exporter_;
    SpreadsheetPort& spreadsheet_;
    std::function<std::string()> source_;
    std::function<std::optional<std::string>()> choose_folder_, choose_formatting_;
    QLineEdit* fields_[6];
    QLabel* folder_;
    QTableWidget* parameters_;
    QLabel* altitudes_;
    QLabel* expected_;
    QPushButton* resave_;
    QPushButton* use_;
    QPushButton* process_;
};

}  // namespace quelvane
