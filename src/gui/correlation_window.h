#pragma once
// The correlation window: the matrix of r (or R²) between the table's columns from "TDS" on, over
// the analyses ticked "Stat" within a balance limit and, optionally, of one group; the mean
// composition on the ion block's diagonal; the copy of all or part of the matrix (columns marked
// by a click in the first row) to presse_papier.txt, the clipboard and the text editor.

#include <QWidget>
#include <memory>

#include "workspace/grid.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace quelvane {

class CatalogueTexts;
class Clipboard;
class MainWindow;
class Processes;
class SpeciesTable;

class CorrelationWindow : public QWidget {
    Q_OBJECT
public:
    CorrelationWindow(MainWindow& window, const SpeciesTable& species, Clipboard& clipboard, Processes& processes);
    ~CorrelationWindow() override;

    // Opened from the main window: the headings are taken again from the table.
    void open();
    void apply_catalogue();

    // "Calcul": the whole matrix, or with a minimum of 2 or more only the small values hidden.
    void calculate();
    // "Presse papier": after the question, presse_papier.txt, the clipboard and the editor.
    void copy_matrix();
    void set_unit_diagonal();

    // The matrix as the grid shows it (row 0 and column 0: the headings).
    const Grid& matrix() const { return matrix_; }
    QTableWidget* grid() const { return grid_; }
    QPushButton* button(int caption) const;
    QLineEdit* minimum_box() const { return minimum_; }
    QLineEdit* balance_box() const { return balance_; }
    QLineEdit* group_box() const { return group_; }
    QButtonGroup* type_choice() const { return type_; }
    QCheckBox* triangular_box() const { return triangular_; }
    QString pair_text() const;
    QString count_text() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void take_headings();
    void locate_blocks();
    void show_matrix();
    void paint_cell(int column, int row);
    void cell_clicked(int row, int column);
    void current_changed(int row, int column, int previous_row, int previous_column);

    MainWindow& window_;
    const SpeciesTable& species_;
    Clipboard& clipboard_;
    Processes& processes_;
    std::unique_ptr<CatalogueTexts> texts_;
    Grid matrix_;
    // Matrix positions of "Ca", "HCO3", "Br" (0 when absent), for the colours.
    int ca_ = 0, hco3_ = 0, br_ = 0;

    QLineEdit* minimum_ = nullptr;
    QLineEdit* balance_ = nullptr;
    QLineEdit* group_ = nullptr;
    QButtonGroup* type_ = nullptr;
    QCheckBox* triangular_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* x_label_ = nullptr;
    QLabel* y_label_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* help_ = nullptr;
};

}  // namespace quelvane
