#pragma once
// The unit panel of a text file ("Unité des concentrations du fichier texte"): the file's name and
// folder, the unit of its concentrations ("mg/L, ppm", "meq/L", "mmol/L") and "Traiter", which
// imports the file with that unit. A file whose "#unit=" line names its unit is imported at once;
// the panel then shows that unit.

#include <QWidget>
#include <filesystem>

#include "chemistry/species_table.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace quelvane {

class MessageCatalogue;

class UnitPanel : public QWidget {
    Q_OBJECT
public:
    explicit UnitPanel(const MessageCatalogue& catalogue, QWidget* parent = nullptr);

    void set_file(const std::filesystem::path& file);
    const std::filesystem::path& file() const { return file_; }
    void set_unit(ImportUnit unit);
    ImportUnit unit() const;
    void apply_catalogue();

    QRadioButton* unit_button(ImportUnit unit) const;
    QPushButton* process_button() const { return process_; }
    QLabel* file_label() const { return file_label_; }

signals:
    // "Traiter": import the file with the chosen unit.
    void process_requested();

private:
    const MessageCatalogue& catalogue_;
    std::filesystem::path file_;
    QLabel* title_;
    QLabel* file_label_;
    QButtonGroup* units_;
    QPushButton* process_;
};

}  // namespace quelvane
