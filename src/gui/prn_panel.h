#pragma once
// The panel of a print file (PRN) of the flame atomic-absorption instrument: how to read the
// samples and their dilutions, then "Traiter " imports the file with these choices.

#include <QWidget>

#include <filesystem>

#include "exchange/import_context.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quelvane {

class MessageCatalogue;

class PrnPanel : public QWidget {
    Q_OBJECT
public:
    explicit PrnPanel(const MessageCatalogue& catalogue, QWidget* parent = nullptr);

    // The file the next "Traiter " imports; the window title shows it.
    void set_file(const std::filesystem::path& file);
    const std::filesystem::path& file() const { return file_; }

    PrnOptions options() const;
    bool open_in_notepad() const;
    // "dernier métal lu :" and the metal, after an import.
    void show_last_metal(const std::string& metal);
    // Captions from the current catalogue (after a language change).
    void apply_catalogue();

    QCheckBox* notepad_box() const { return notepad_; }
    QCheckBox* dilutions_box() const { return dilutions_; }
    QCheckBox* absorbance_box() const { return absorbance_; }
    QRadioButton* standards_button() const { return with_standards_; }
    QRadioButton* calculation_button(PrnOptions::Calculation calculation) const;
    QLineEdit* separator_field() const { return separator_; }
    QLineEdit* global_dilution_field() const { return global_dilution_; }
    QPushButton* process_button() const { return process_; }
    QLabel* metal_label() const { return metal_; }

signals:
    void process_requested();

private:
    const MessageCatalogue& catalogue_;
    std::filesystem::path file_;
    std::string last_metal_;
    QCheckBox* notepad_;
    QCheckBox* dilutions_;
    QCheckBox* absorbance_;
    QRadioButton* samples_only_;
    QRadioButton* with_standards_;
    QRadioButton* with_dilution_;
    QRadioButton* precision_;
    QRadioButton* mechanical_;
    QLabel* separator_label_;
    QLineEdit* separator_;
    QLabel* global_label_;
    QLineEdit* global_dilution_;
    QPushButton* process_;
    QLabel* metal_;
};

}  // namespace quelvane
