#pragma once
// The calculation options of the main window: activity model, H+ mode, Tc, the four exclusive
// options (correction factors, HCO3, Al, calcite precipitation correction) with their settings,
// "TDS sans SiO2", the concentration factor, the "Calculer" button, the summary labels and the
// progress line with its ESC button. The pass itself is the engine's `recalcule`.

#include <QWidget>

#include "chemistry/calculation_options.h"
#include "chemistry/calculation_pass.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace quelvane {

class AnalysisTable;
class ConstantsTable;
class Dialogs;
class MessageCatalogue;
class SpeciesTable;
struct SessionSettings;

class CalculationOptionsPanel : public QWidget {
    Q_OBJECT
public:
    // The five TDS and balance values, "TDS sans SiO2", the concentration factor and the tritium
    // constants are the session's settings (shown in the main window, written at exit), so there
    // is one value of each that both the pass and the settings file see.
    CalculationOptionsPanel(AnalysisTable& table, const SpeciesTable& species, const ConstantsTable& constants,
                            const MessageCatalogue& messages, Dialogs* dialogs, SessionSettings& settings,
                            QWidget* parent = nullptr);

    // The options as the controls and the session settings give them.
    CalculationOptions options() const;
    // Rebuilds the correction-factor grid from the ion block of the table (after a new column set).
    void refresh_factor_grid();
    // Runs the pass ("Calculer", or any change of an option) and shows its summary.
    CalculationSummary calculate();

    QPushButton* calculate_button() const { return calculate_; }

signals:
    // The table's computed cells changed: the view repaints.
    void table_changed();

private:
    void make_exclusive(QCheckBox* ticked);
    void show_summary(const CalculationSummary& summary);

    AnalysisTable& table_;
    const SpeciesTable& species_;
    const ConstantsTable& constants_;
    const MessageCatalogue& messages_;
    Dialogs* dialogs_;
    SessionSettings& settings_;

    QComboBox* model_ = nullptr;
    QRadioButton* with_h_ = nullptr;
    QRadioButton* without_h_ = nullptr;
    QLineEdit* tc_ = nullptr;
    QCheckBox* factors_ = nullptr;
    QCheckBox* hco3_ = nullptr;
    QCheckBox* al_ = nullptr;
    QCheckBox* precipitation_ = nullptr;
    QTableWidget* factor_grid_ = nullptr;
    QComboBox* hco3_choice_ = nullptr;
    QComboBox* al_choice_ = nullptr;
    QWidget* precipitation_box_ = nullptr;
    QComboBox* groups_choice_ = nullptr;
    QCheckBox* reassign_ = nullptr;
    QCheckBox* tds_sans_sio2_ = nullptr;
    QCheckBox* concentration_factor_ = nullptr;
    QPushButton* calculate_ = nullptr;
    QPushButton* escape_ = nullptr;
    QLabel* progress_ = nullptr;
    QLabel* balance_label_ = nullptr;
    QLabel* deviation_label_ = nullptr;
    QLabel* balance_range_ = nullptr;
    QLabel* deviation_range_ = nullptr;
    bool stop_requested_ = false;
};

}  // namespace quelvane
