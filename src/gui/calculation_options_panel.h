#pragma once
// The calculation options of the main window: activity model, H+ mode, Tc, the four exclusive
// options (correction factors, HCO3, Al, calcite precipitation correction) with their settings,
// "TDS sans SiO2", the concentration factor, the "Calculer" button, the summary labels and the
// progress line with its ESC button. The pass itself is the engine's `recalcule`.

#include <QWidget>
#include <QPointer>
#include <functional>
#include <vector>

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
    // A new table: "Calcul précipitation BCa" is unticked (no pass runs for it).
    void untick_precipitation_correction();
    // Runs the pass ("Calculer", or any change of an option) and shows its summary.
    CalculationSummary calculate();

    // Told when a pass starts (true) and ends (false), so that the main window takes no input that
    // could change the table meanwhile.
    void set_pass_running(std::function<void(bool)> running) { pass_running_ = std::move(running); }

    QPushButton* calculate_button() const { return calculate_; }
    QPushButton* escape_button() const { return escape_; }

signals:
    // The table's computed cells changed: the view repaints.
    void table_changed();

private:
    // The panel's controls, but ESC, take no input while a pass runs.
    class PassInProgress {
    public:
        explicit PassInProgress(CalculationOptionsPanel& panel);
        ~PassInProgress();
        PassInProgress(const PassInProgress&) = delete;
        PassInProgress& operator=(const PassInProgress&) = delete;

    private:
        CalculationOptionsPanel& panel_;
        std::vector<QPointer<QWidget>> disabled_;
    };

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
    bool running_ = false;
    std::function<void(bool)> pass_running_;
};

}  // namespace quelvane
