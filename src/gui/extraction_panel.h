#pragma once
// The extraction panel of the main window: per marked column the minimum and maximum or the mean
// and standard deviation, over all analyses or group by group ("Calcul ->", extrait.txt); and one
// column's values side by side, one output column per legended group ("Extraire ->",
// extrait2.txt). Each result goes to its file in the documents folder, to the clipboard and to the
// text editor.

#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "statistics/group_summary.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace quelvane {

class CatalogueTexts;
class Clipboard;
class MainWindow;
class Processes;

class ExtractionPanel : public QWidget {
    Q_OBJECT
public:
    ExtractionPanel(MainWindow& window, Clipboard& clipboard, Processes& processes);
    ~ExtractionPanel() override;

    // The button and the menu entry: shown over the main window with the table's headings, or hidden.
    void toggle();
    void apply_catalogue();

    void summarise();
    void extract();
    void untick_all();

    QTableWidget* column_grid() const { return grid_; }
    QButtonGroup* statistic_choice() const { return statistic_; }
    QButtonGroup* scope_choice() const { return scope_; }
    QButtonGroup* value_choice() const { return value_; }
    QComboBox* column_choice() const { return column_; }
    QCheckBox* precision_box() const { return precision_; }
    QPushButton* button(int caption) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    QWidget* build_choices();
    void refresh_columns();
    void grid_clicked(int column);
    SummaryPrecision precision() const;
    std::filesystem::path folder() const;
    // The result in `file_name` of the documents folder, on the clipboard and in the editor.
    void deliver(const std::vector<std::string>& lines, std::string_view file_name);
    void tell(const std::string& text) const;

    MainWindow& window_;
    Clipboard& clipboard_;
    Processes& processes_;
    std::unique_ptr<CatalogueTexts> texts_;
    std::vector<int> marked_;

    QButtonGroup* statistic_ = nullptr;
    QButtonGroup* scope_ = nullptr;
    QButtonGroup* value_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QCheckBox* precision_ = nullptr;
    QLineEdit* digits_ = nullptr;
    QLineEdit* decimals_ = nullptr;
    QComboBox* column_ = nullptr;
};

}  // namespace quelvane
