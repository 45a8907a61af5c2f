#pragma once
// The calculation options of the main window: activity model, H+ mode, Tc, the four exclusive
// options (correction factors, HCO3, Al, calcite precipitation correction) with their settings,
// "TDS sans SiO2", the concentration factor, the "Calculer" button, the summary, status and
// timing lines, and the conductivity copy panel. Every change of an option asks for the pass
// (`recalculation_requested`); the pass itself is the engine's `recalcule`.

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "chemistry/calculation_options.h"
#include "chemistry/calculation_pass.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace quelvane {

class AnalysisTable;
class ConductivityCopyPanel;
class ConstantsTable;
class Dialogs;
class MessageCatalogue;
class ProgressPanel;
class SpeciesTable;
struct SessionSettings;

// The three help lines of a control, as message numbers (0: an empty line).
using HelpMessages = std::array<int, 3>;

class CalculationOptionsPanel : public QWidget {
    Q_OBJECT
public:
    // The five TDS and balance values, "TDS sans SiO2", the concentration factor and the tritium
    // constants are the session's settings (shown in the main window, written at exit), so there
    // is one value of each that both the pass and the settings file see.
    CalculationOptionsPanel(AnalysisTable& table, const SpeciesTable& species, const ConstantsTable& constants,
                            const MessageCatalogue& messages, Dialogs& dialogs, SessionSettings& settings,
                            ProgressPanel& progress, QWidget* parent = nullptr);

    // The options as the controls and the session settings give them.
    CalculationOptions options() const;
    // Rebuilds the correction-factor grid from the ion block of the table (after a new column set).
    void refresh_factor_grid();
    // Runs the pass and shows its summary, status and timing. `preparation_seconds`: the time a
    // load or an import took before it; `several_files`: no long-pass notice inside a batch.
    CalculationSummary calculate(std::optional<double> preparation_seconds = {}, bool several_files = false);
    void apply_catalogue();

    // A reference temperature given elsewhere (the constants window): taken as if typed in Tc.
    void set_reference_temperature(const QString& celsius);
    // A new table: "Calcul précipitation BCa" is unticked (no pass runs for it).
    void untick_precipitation_correction();
    // Told when a pass starts (true) and ends (false), so that the main window takes no input that
    // could change the table meanwhile.
    void set_pass_running(std::function<void(bool)> running) { pass_running_ = std::move(running); }
    // The controls and their help lines, for the main window's help area.
    std::vector<std::pair<QWidget*, HelpMessages>> help_lines() const;

    // Controls and texts, for the tests.
    QPushButton* calculate_button() const { return calculate_; }
    QComboBox* model_choice() const { return model_; }
    QRadioButton* with_h_button() const { return with_h_; }
    QRadioButton* without_h_button() const { return without_h_; }
    QLineEdit* tc_box() const { return tc_; }
    QCheckBox* factors_box() const { return factors_; }
    QCheckBox* hco3_box() const { return hco3_; }
    QCheckBox* al_box() const { return al_; }
    QCheckBox* precipitation_box() const { return precipitation_; }
    QTableWidget* factor_grid() const { return factor_grid_; }
    QComboBox* hco3_choice() const { return hco3_choice_; }
    QComboBox* al_choice() const { return al_choice_; }
    QComboBox* precipitation_groups() const { return groups_choice_; }
    QCheckBox* reassign_box() const { return reassign_; }
    QCheckBox* tds_without_sio2_box() const { return tds_sans_sio2_; }
    QCheckBox* concentration_factor_box() const { return concentration_factor_; }
    QLabel* tds_label() const;  // the one of the two TDS definitions in view
    QLabel* status_label() const { return status_; }
    QLabel* progress_label() const { return progress_; }
    QLabel* balance_label() const { return balance_label_; }
    QPushButton* copy_button() const { return copy_button_; }
    ConductivityCopyPanel& copy_panel() const { return *copy_panel_; }

signals:
    // An option changed or "Calculer" was pressed: the application runs the pass.
    void recalculation_requested();
    // The pass rewrote the computed cells: the view repaints.
    void table_changed();

private:
    // The panel's controls take no input while a pass runs (its progress line stays readable).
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

    void build_options();
    void build_exclusive_options();
    void build_results();
    void exclusive_box_toggled(QCheckBox* box, bool on);
    void update_visibility();
    void tc_edited();
    void request_pass();
    void show_summary(const CalculationSummary& summary, std::optional<double> preparation_seconds,
                      bool several_files);

    AnalysisTable& table_;
    const SpeciesTable& species_;
    const ConstantsTable& constants_;
    const MessageCatalogue& messages_;
    Dialogs& dialogs_;
    SessionSettings& settings_;
    ProgressPanel& progress_panel_;

    QComboBox* model_ = nullptr;
    QLabel* model_label_ = nullptr;
    QButtonGroup* h_mode_ = nullptr;
    QRadioButton* with_h_ = nullptr;
    QRadioButton* without_h_ = nullptr;
    QLabel* tc_label_ = nullptr;
    QLineEdit* tc_ = nullptr;
    QCheckBox* factors_ = nullptr;
    QCheckBox* hco3_ = nullptr;
    QCheckBox* al_ = nullptr;
    QCheckBox* precipitation_ = nullptr;
    QTableWidget* factor_grid_ = nullptr;
    QComboBox* hco3_choice_ = nullptr;
    QComboBox* al_choice_ = nullptr;
    QWidget* precipitation_settings_ = nullptr;
    QLabel* groups_label_ = nullptr;
    QComboBox* groups_choice_ = nullptr;
    QCheckBox* reassign_ = nullptr;
    QCheckBox* tds_sans_sio2_ = nullptr;
    QLabel* tds_with_sio2_label_ = nullptr;
    QLabel* tds_without_sio2_label_ = nullptr;
    QCheckBox* concentration_factor_ = nullptr;
    QPushButton* calculate_ = nullptr;
    QPushButton* copy_button_ = nullptr;
    ConductivityCopyPanel* copy_panel_ = nullptr;
    QLabel* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* balance_label_ = nullptr;
    QLabel* deviation_label_ = nullptr;
    QLabel* balance_range_ = nullptr;
    QLabel* deviation_range_ = nullptr;
    QString last_tc_;
    bool adjusting_ = false;  // a control set by the panel itself: no pass for it
    bool running_ = false;
    std::function<void(bool)> pass_running_;
};

}  // namespace quelvane
