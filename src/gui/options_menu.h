#pragma once
// The choices of the Options menu that the importers and the exit read: the spreadsheet program
// wanted (Excel, OpenOffice/LibreOffice, or text files only), the library that reads workbooks,
// looking for "Nom" in the first sheet without asking, and keeping the group of a sample that
// lacks a major ion; and the "Affichage" choice of the main window (the simplified display keeps
// those groups too). Each tick is the session setting, written at exit.

#include <QObject>

class QAction;
class QButtonGroup;

namespace quelvane {

class MainWindow;

class OptionsMenu : public QObject {
public:
    explicit OptionsMenu(MainWindow& window);

    // The ticks show the session settings (after they were read, or changed by an import).
    void refresh();

    QAction* spreadsheet_excel() const { return excel_; }
    QAction* spreadsheet_openoffice() const { return openoffice_; }
    QAction* text_files_only() const { return text_only_; }
    QAction* library_excel() const { return library_excel_; }
    QAction* library_openoffice() const { return library_openoffice_; }
    QAction* first_sheet() const { return first_sheet_; }
    QAction* keep_groups() const { return keep_groups_; }
    QButtonGroup* display_choice() const { return display_; }

private:
    void build_display_choice();
    void choose_spreadsheet(const char* program);
    void choose_display(bool simplified);

    MainWindow& window_;
    QAction *excel_ = nullptr, *openoffice_ = nullptr, *text_only_ = nullptr;
    QAction *library_excel_ = nullptr, *library_openoffice_ = nullptr;
    QAction *first_sheet_ = nullptr, *keep_groups_ = nullptr;
    QButtonGroup* display_ = nullptr;
};

}  // namespace quelvane
