#pragma once
// The sheet choice window: which sheet of a workbook to import, which samples (name filter,
// "du n°" / "au n°") and in which unit the ions are given. It opens when a workbook's chosen
// sheet has no heading row, and keeps its choices for the next imports.

#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/import_context.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace quelvane {

class MessageCatalogue;

class SheetChoiceWindow : public QWidget {
    Q_OBJECT
public:
    explicit SheetChoiceWindow(const MessageCatalogue& catalogue, QWidget* parent = nullptr);

    // Captions from the current catalogue (after a language change).
    void apply_catalogue();

    // Shows the workbook's sheets; the window title is the workbook's path.
    void set_workbook(const std::filesystem::path& file, const std::vector<std::string>& sheet_names);
    const std::filesystem::path& workbook() const { return workbook_; }

    // The choices as the importer takes them; false (and a message in the window) when the sheet
    // number is not a sheet of the workbook.
    bool read_options(ImportOptions& options);
    // The unit of the next imports (the answer to the several-files question sets it).
    void set_unit(ImportUnit unit);
    ImportUnit unit() const;

    // A line in the message area (the importer's refusals).
    void show_message(const QString& text);

    // Controls, for the main window's hints and the tests.
    QListWidget* sheet_list() const { return sheets_; }
    QLineEdit* sheet_number() const { return number_; }
    QLineEdit* name_filter() const { return filter_; }
    QLineEdit* from_field() const { return from_; }
    QLineEdit* to_field() const { return to_; }
    QRadioButton* unit_button(ImportUnit unit) const;
    QPushButton* process_button() const { return process_; }
    QPushButton* quit_button() const { return quit_; }
    QLabel* current_sheet_label() const { return current_; }
    QPlainTextEdit* message_area() const { return messages_; }

signals:
    // "Traiter ": import the workbook with the choices of the window.
    void process_requested();

private:
    void choose_sheet(int row);
    void sheet_number_edited();

    const MessageCatalogue& catalogue_;
    std::filesystem::path workbook_;
    QListWidget* sheets_;
    QLabel* current_caption_;
    QLabel* filter_caption_;
    QGroupBox* range_;
    QLabel* from_caption_;
    QLabel* to_caption_;
    QLabel* current_;
    QLineEdit* number_;
    QLineEdit* filter_;
    QLineEdit* from_;
    QLineEdit* to_;
    QRadioButton* mg_;
    QRadioButton* meq_;
    QRadioButton* mmol_;
    QButtonGroup* units_;
    QPushButton* process_;
    QPushButton* quit_;
    QPlainTextEdit* messages_;
};

}  // namespace quelvane
