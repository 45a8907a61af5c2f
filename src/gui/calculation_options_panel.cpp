/*
 * Builds the calculation option controls in one vertical layout, sets their texts from the message
 * catalogue, and turns each user change into a `recalculation_requested` signal. `calculate` reads
 * the controls and session settings through `options()`, runs `recalcule` over the table with the
 * progress panel, and shows the summary. The `adjusting_` flag marks changes the panel makes to
 * its own controls, so they ask for no pass. The `running_` flag, held by `PassInProgress`, keeps
 * a second pass from starting while one is writing the table. The constructor creates the layout
 * before the builders cast `layout()` and append to it, and it runs `apply_catalogue` last, once
 * every control exists.
 */
#include "gui/calculation_options_panel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>
#include <cmath>

#include "chemistry/constants_table.h"
#include "chemistry/species_table.h"
#include "gui/app_state.h"
#include "gui/conductivity_copy_panel.h"
#include "gui/message_dialog.h"
#include "gui/progress_panel.h"
#include "gui/ui_text_ids.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"

namespace quelvane {

namespace {

namespace ui = ui_text;

// Message numbers of the texts the panel builds at the moment of use.
constexpr int factors_caption_shown = 735;
constexpr int factors_caption_hidden = 775;
constexpr int long_pass_notice = 973;
constexpr int help_area_invitation = 774;
// In `show_summary`, a total of preparation plus pass time above this many seconds gives a beep
// and a notice, except inside a batch of several files.
constexpr double long_pass_seconds = 30;

// The item of "calcul de HCO3=,,," and "calcul de Al 3+" that leaves the ion as typed.
constexpr int unchanged_item = 2;

// Word wrap lets long hint, progress and status lines break within the panel's width instead of
// widening it.
QLabel* hint_label(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

CalculationOptionsPanel::CalculationOptionsPanel(AnalysisTable& table, const SpeciesTable& species,
                                                 const ConstantsTable& constants, const MessageCatalogue& messages,
                                                 Dialogs& dialogs, SessionSettings& settings, ProgressPanel& progress,
                                                 QWidget* parent)
    : QWidget(parent),
      table_(table),
      species_(species),
      constants_(constants),
      messages_(messages),
      dialogs_(dialogs),
      settings_(settings),
      progress_panel_(progress) {
    // The builders below fetch this layout through `layout()` and append to it, so the order of
    // the calls is also the order on screen.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    build_options();
    build_exclusive_options();
    build_results();
    layout->addStretch();
    // Fills the factor grid from the table's current columns before `update_visibility` decides
    // whether the grid is shown.
    refresh_factor_grid();
    update_visibility();
    // Comes last because it sets texts on every control, including the copy panel made in
    // `build_results`.
    apply_catalogue();
}

void CalculationOptionsPanel::build_options() {
    auto* form = new QFormLayout;
    model_ = new QComboBox(this);
    // `options()` casts the current index back to `ActivityModel`, and `apply_catalogue` addresses
    // the dh_simple item by its enum value, so this list must follow the enum's numeric order.
    for (auto model : {ActivityModel::wateq, ActivityModel::dh_simple, ActivityModel::dh, ActivityModel::guntelberg,
                       ActivityModel::davies}) {
        model_->addItem(to_qt(activity_model_caption(model)));
    }
    model_label_ = new QLabel(this);
    form->addRow(model_label_, model_);
    // `activated` fires only on a user choice, not on a `setCurrentIndex` from code.
    connect(model_, &QComboBox::activated, this, &CalculationOptionsPanel::request_pass);

    auto* h_row = new QHBoxLayout;
    with_h_ = new QRadioButton(this);
    without_h_ = new QRadioButton(this);
    h_mode_ = new QButtonGroup(this);
    h_mode_->addButton(with_h_);
    h_mode_->addButton(without_h_);
    // Set before the toggle signal is connected, so the initial mode asks for no pass.
    with_h_->setChecked(true);
    h_row->addWidget(with_h_);
    h_row->addWidget(without_h_);
    form->addRow(QStringLiteral("H+"), h_row);
    // `buttonToggled` fires twice per switch, once off for the old button and once on for the new
    // one; reacting only to `on` gives one pass, and `adjusting_` silences the switch forced by an
    // HCO3 or Al choice.
    connect(h_mode_, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
        if (on && !adjusting_) request_pass();
    });

    tc_ = new QLineEdit(QStringLiteral("25"), this);
    tc_->setMaximumWidth(60);
    // The last accepted Tc text; `tc_edited` compares against it and restores it after a
    // non-numeric entry.
    last_tc_ = tc_->text();
    tc_label_ = new QLabel(this);
    form->addRow(tc_label_, tc_);
    // `editingFinished` comes on Return or when the box loses focus, so a pass is not asked for at
    // each keystroke.
    connect(tc_, &QLineEdit::editingFinished, this, &CalculationOptionsPanel::tc_edited);
    // The constructor installed a `QVBoxLayout`, which makes this cast valid.
    static_cast<QVBoxLayout*>(layout())->addLayout(form);
}

void CalculationOptionsPanel::build_exclusive_options() {
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    factors_ = new QCheckBox(this);
    // One row of factors; `refresh_factor_grid` supplies one column per ion.
    factor_grid_ = new QTableWidget(1, 0, this);
    factor_grid_->verticalHeader()->hide();
    factor_grid_->setMaximumHeight(60);
    // A factor edit only asks for a pass while the option is ticked; `refresh_factor_grid` blocks
    // this signal while it fills the grid.
    connect(factor_grid_, &QTableWidget::itemChanged, this, [this] {
        if (factors_->isChecked()) request_pass();
    });

    hco3_ = new QCheckBox(this);
    hco3_choice_ = new QComboBox(this);
    // The index is cast to `Hco3Option` in `options()`, so item positions are the option values;
    // items 1, 2 and 4 get their texts in `apply_catalogue`.
    hco3_choice_->addItems({QStringLiteral("HCO3 = H+"), QString(), QString(), QStringLiteral("HCO3 = 0"), QString()});
    hco3_choice_->setCurrentIndex(unchanged_item);
    al_ = new QCheckBox(this);
    al_choice_ = new QComboBox(this);
    // Positions are `AlOption` values; item 2, the unchanged one, gets its text in
    // `apply_catalogue`.
    al_choice_->addItems({QStringLiteral("Al 3+ = H+"), QStringLiteral("Al 3+ = 4 H+ Al(OH)4-"), QString(),
                          QStringLiteral("Al 3+ = 0")});
    al_choice_->setCurrentIndex(unchanged_item);
    // Choosing how HCO3 or Al is computed sets the mode "avec H+" and recalculates.
    for (QComboBox* choice : {hco3_choice_, al_choice_}) {
        connect(choice, &QComboBox::activated, this, [this] {
            {
                // The rollback restores `adjusting_` at the end of the inner block, so the radio
                // toggle asks for no pass and the single `request_pass` after it does.
                const QScopedValueRollback quiet(adjusting_, true);
                with_h_->setChecked(true);
            }
            request_pass();
        });
    }

    precipitation_ = new QCheckBox(this);
    precipitation_settings_ = new QWidget(this);
    auto* bca = new QFormLayout(precipitation_settings_);
    bca->setContentsMargins(12, 0, 0, 0);
    groups_choice_ = new QComboBox(precipitation_settings_);
    // Two placeholder items filled by `apply_catalogue`; `options()` reads index 1 as "groups 2
    // and 3".
    groups_choice_->addItems({QString(), QString()});
    groups_label_ = new QLabel(precipitation_settings_);
    bca->addRow(groups_label_, groups_choice_);
    reassign_ = new QCheckBox(precipitation_settings_);
    bca->addRow(reassign_);
    connect(groups_choice_, &QComboBox::activated, this, &CalculationOptionsPanel::request_pass);
    connect(reassign_, &QCheckBox::toggled, this, &CalculationOptionsPanel::request_pass);

    // Every box of the four goes through `exclusive_box_toggled`, which keeps at most one of them
    // ticked.
    for (QCheckBox* box : {factors_, hco3_, al_, precipitation_}) {
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) { exclusive_box_toggled(box, on); });
    }
    for (QWidget* w : std::initializer_list<QWidget*>{factors_, factor_grid_, hco3_, hco3_choice_, al_, al_choice_,
                                                       precipitation_, precipitation_settings_}) {
        layout->addWidget(w);
    }

    tds_sans_sio2_ = new QCheckBox(this);
    tds_with_sio2_label_ = hint_label(this);
    tds_without_sio2_label_ = hint_label(this);
    concentration_factor_ = new QCheckBox(this);
    // Taken from the session settings before the toggle signals are connected, so nothing is
    // written back and no pass runs at construction.
    tds_sans_sio2_->setChecked(settings_.tds_without_sio2);
    concentration_factor_->setChecked(settings_.concentration_factor);
    connect(tds_sans_sio2_, &QCheckBox::toggled, this, [this](bool on) {
        // Written straight into the session settings, so the pass and the settings file see the
        // same value.
        settings_.tds_without_sio2 = on;
        update_visibility();
        request_pass();
    });
    connect(concentration_factor_, &QCheckBox::toggled, this, [this](bool on) {
        settings_.concentration_factor = on;
        request_pass();
    });
    for (QWidget* w : std::initializer_list<QWidget*>{tds_sans_sio2_, tds_with_sio2_label_, tds_without_sio2_label_,
                                                       concentration_factor_}) {
        layout->addWidget(w);
    }
}

void CalculationOptionsPanel::build_results() {
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* buttons = new QHBoxLayout;
    calculate_ = new QPushButton(this);
    copy_button_ = new QPushButton(this);
    buttons->addWidget(calculate_);
    buttons->addWidget(copy_button_);
    layout->addLayout(buttons);
    // Signal-to-signal connection: "Calculer" emits `recalculation_requested` directly, bypassing
    // the `adjusting_` check in `request_pass`.
    connect(calculate_, &QPushButton::clicked, this, &CalculationOptionsPanel::recalculation_requested);

    copy_panel_ = new ConductivityCopyPanel(table_, dialogs_, messages_, this);
    copy_panel_->hide();
    layout->addWidget(copy_panel_);
    // "Copie" opens and closes the panel; the panel also closes itself after a copy.
    connect(copy_button_, &QPushButton::clicked, this, [this] { copy_panel_->setVisible(copy_panel_->isHidden()); });

    progress_ = hint_label(this);
    status_ = hint_label(this);
    layout->addWidget(progress_);
    layout->addWidget(status_);
    auto* summary = new QHBoxLayout;
    auto* ranges = new QHBoxLayout;
    balance_label_ = new QLabel(this);
    deviation_label_ = new QLabel(this);
    balance_range_ = new QLabel(this);
    deviation_range_ = new QLabel(this);
    summary->addWidget(balance_label_);
    summary->addWidget(deviation_label_);
    ranges->addWidget(balance_range_);
    ranges->addWidget(deviation_range_);
    layout->addLayout(summary);
    layout->addLayout(ranges);
    // The pass's progress lines end with its timing line, which stays in view.
    progress_panel_.set_line_listener([this](const QString& line) { progress_->setText(line); });
}

void CalculationOptionsPanel::apply_catalogue() {
    // Looks up the catalogue at each call, so a re-run after a language change picks up the new
    // texts.
    const auto text = [this](int n) { return to_qt(messages_.message(n)); };
    model_label_->setText(text(ui::activity_model));
    model_->setToolTip(text(ui::activity_model_hint));
    // Only the dh_simple item comes from the catalogue; the other model items keep the captions
    // given by `activity_model_caption` at build time.
    model_->setItemText(static_cast<int>(ActivityModel::dh_simple), text(ui::activity_model_simple));
    with_h_->setText(text(ui::check_with_h_oh));
    without_h_->setText(text(ui::check_without_h_oh));
    for (QWidget* w : {static_cast<QWidget*>(with_h_), static_cast<QWidget*>(without_h_)})
        w->setToolTip(text(ui::check_with_h_oh_hint));
    tc_label_->setText(text(ui::label_reference_temperature));
    tc_->setToolTip(text(ui::label_reference_temperature_hint));
    factors_->setToolTip(text(ui::check_correction_factors_hint));
    factor_grid_->setToolTip(text(ui::correction_factor_grid_hint));
    hco3_->setText(text(ui::check_hco3_calculation));
    hco3_->setToolTip(text(ui::check_hco3_calculation_hint));
    al_->setText(text(ui::check_al_calculation));
    al_->setToolTip(text(ui::check_al_calculation_hint));
    precipitation_->setText(text(ui::check_bca_correction));
    precipitation_->setToolTip(text(ui::check_bca_correction_hint));
    hco3_choice_->setToolTip(text(ui::hco3_choice) + QLatin1Char('\n') + text(ui::hco3_choice_hint));
    hco3_choice_->setItemText(1, text(ui::hco3_choice_from_co2));
    hco3_choice_->setItemText(unchanged_item, text(ui::hco3_choice_unchanged));
    hco3_choice_->setItemText(4, text(ui::hco3_choice_balance));
    al_choice_->setToolTip(text(ui::al_choice));
    // The unchanged Al item reuses the HCO3 "unchanged" message.
    al_choice_->setItemText(unchanged_item, text(ui::hco3_choice_unchanged));
    groups_label_->setText(text(ui::bca_groups));
    groups_choice_->setItemText(0, text(ui::bca_groups_2));
    groups_choice_->setItemText(1, text(ui::bca_groups_2_3));
    reassign_->setText(text(ui::check_bca_reassign_groups));
    reassign_->setToolTip(text(ui::check_bca_reassign_groups_hint));
    tds_sans_sio2_->setText(text(ui::options_tds_without_sio2));
    tds_sans_sio2_->setToolTip(text(ui::options_tds_without_sio2_hint));
    tds_with_sio2_label_->setText(text(ui::label_tds_with_sio2));
    tds_without_sio2_label_->setText(text(ui::label_tds_without_sio2));
    concentration_factor_->setText(text(ui::options_concentration_factor));
    concentration_factor_->setToolTip(text(ui::options_concentration_factor_hint));
    calculate_->setText(text(ui::button_calculate));
    calculate_->setToolTip(text(ui::button_calculate_hint));
    copy_button_->setText(text(ui::copy_panel));
    copy_button_->setToolTip(text(ui::copy_panel_hint));
    for (QLabel* label : {balance_label_, deviation_label_, balance_range_, deviation_range_})
        label->setToolTip(text(ui::label_summary_hint));
    copy_panel_->apply_catalogue();
    // The factors caption depends on its tick state, and `update_visibility` picks it, so it is
    // refreshed here as well.
    update_visibility();
}

std::vector<std::pair<QWidget*, HelpMessages>> CalculationOptionsPanel::help_lines() const {
    // A control with one help line: the hint, then two empty lines.
    const auto hint = [](int n) { return HelpMessages{n, 0, 0}; };
    return {{model_, hint(ui::activity_model_hint)},
            {with_h_, hint(ui::check_with_h_oh_hint)},
            {without_h_, hint(ui::check_without_h_oh_hint)},
            {tc_, hint(ui::label_reference_temperature_hint)},
            {factors_, hint(ui::check_correction_factors_hint)},
            {factor_grid_, hint(ui::correction_factor_grid_hint)},
            {hco3_, hint(ui::check_hco3_calculation_hint)},
            {hco3_choice_, hint(ui::hco3_choice_hint)},
            {al_, hint(ui::check_al_calculation_hint)},
            {precipitation_, hint(ui::check_bca_correction_hint)},
            {reassign_, hint(ui::check_bca_reassign_groups_hint)},
            {tds_sans_sio2_, hint(ui::options_tds_without_sio2_hint)},
            {concentration_factor_, hint(ui::options_concentration_factor_hint)},
            {copy_button_, hint(ui::copy_panel_hint)},
            {calculate_, HelpMessages{help_area_invitation, ui::button_calculate_hint, help_area_invitation}}};
}

// While the other boxes are unticked, `adjusting_` is true, so their own toggled signals return
// here at once. Example: factors ticked, the user ticks HCO3; unticking factors re-enters and
// returns, then one `update_visibility` shows the HCO3 choice and hides the grid, and one pass is
// asked for. Unticking a box also asks for a pass.
void CalculationOptionsPanel::exclusive_box_toggled(QCheckBox* box, bool on) {
    if (adjusting_) return;
    if (on) {
        const QScopedValueRollback quiet(adjusting_, true);
        for (QCheckBox* other : {factors_, hco3_, al_, precipitation_})
            if (other != box) other->setChecked(false);
    }
    update_visibility();
    request_pass();
}

void CalculationOptionsPanel::update_visibility() {
    factor_grid_->setVisible(factors_->isChecked());
    // The caption is chosen at each call: message 735 while ticked, 775 while not.
    factors_->setText(to_qt(messages_.message(factors_->isChecked() ? factors_caption_shown : factors_caption_hidden)));
    hco3_choice_->setVisible(hco3_->isChecked());
    al_choice_->setVisible(al_->isChecked());
    precipitation_settings_->setVisible(precipitation_->isChecked());
    tds_with_sio2_label_->setVisible(!tds_sans_sio2_->isChecked());
    tds_without_sio2_label_->setVisible(tds_sans_sio2_->isChecked());
}

QLabel* CalculationOptionsPanel::tds_label() const {
    return tds_sans_sio2_->isChecked() ? tds_without_sio2_label_ : tds_with_sio2_label_;
}

// Trimmed text equal to the last accepted one, for example when focus leaves an unchanged box,
// asks for no pass. Non-numeric text is replaced by the last accepted value with a beep.
void CalculationOptionsPanel::tc_edited() {
    const QString typed = tc_->text().trimmed();
    if (typed == last_tc_) return;
    if (!is_number(typed.toStdString())) {  // a typing slip must not reach the pass
        tc_->setText(last_tc_);
        QApplication::beep();
        return;
    }
    last_tc_ = typed;
    request_pass();
}

// Goes through the same checks as typing: text that is not a number leaves the previous Tc in
// place.
void CalculationOptionsPanel::set_reference_temperature(const QString& celsius) {
    tc_->setText(celsius);
    tc_edited();
}

// With `adjusting_` set, `exclusive_box_toggled` returns early, so no pass runs and visibility is
// updated here instead.
void CalculationOptionsPanel::untick_precipitation_correction() {
    const QScopedValueRollback quiet(adjusting_, true);
    precipitation_->setChecked(false);
    update_visibility();
}

// The single gate for passes asked for by option changes: none while the panel is setting its own
// controls.
void CalculationOptionsPanel::request_pass() {
    if (!adjusting_) emit recalculation_requested();
}

// The blocker keeps the filling from emitting `itemChanged`, which would ask for a pass.
void CalculationOptionsPanel::refresh_factor_grid() {
    const QSignalBlocker quiet(factor_grid_);
    // Columns run from Ca through SiO2 inclusive; with Ca missing or SiO2 before it, the grid is
    // left empty. Example: Ca at column 5 and SiO2 at 12 give 8 grid columns, 0 to 7.
    const int first = table_.column_of("Ca");
    const int last = table_.column_of("SiO2");
    // Clearing first discards any factors typed before, so every column restarts at 1.0.
    factor_grid_->setColumnCount(0);
    if (first < 0 || last < first) return;
    factor_grid_->setColumnCount(last - first + 1);
    for (int c = first; c <= last; ++c) {
        // The heading is the row-0 cell of that table column, and `options()` uses it as the
        // factor's key.
        factor_grid_->setHorizontalHeaderItem(c - first, new QTableWidgetItem(to_qt(table_.cell(c, 0))));
        factor_grid_->setItem(0, c - first, new QTableWidgetItem(QStringLiteral("1.0")));
        factor_grid_->setColumnWidth(c - first, 32);
    }
}

CalculationOptions CalculationOptionsPanel::options() const {
    CalculationOptions o;
    // Valid because the model items were added in `ActivityModel` order.
    o.model = static_cast<ActivityModel>(model_->currentIndex());
    o.sans_h = without_h_->isChecked();
    o.tc_text = tc_->text().toStdString();
    // When none of the four boxes is ticked, `exclusive` keeps the default of
    // `CalculationOptions`.
    if (factors_->isChecked()) o.exclusive = ExclusiveOption::correction_factors;
    else if (hco3_->isChecked()) o.exclusive = ExclusiveOption::hco3;
    else if (al_->isChecked()) o.exclusive = ExclusiveOption::al;
    else if (precipitation_->isChecked()) o.exclusive = ExclusiveOption::precipitation;
    // Factors are keyed by heading text; a column with no heading or no item is skipped.
    for (int c = 0; c < factor_grid_->columnCount(); ++c) {
        const auto* heading = factor_grid_->horizontalHeaderItem(c);
        const auto* item = factor_grid_->item(0, c);
        if (heading && item) o.correction_factors[heading->text().toStdString()] = to_number(item->text().toStdString());
    }
    o.hco3 = static_cast<Hco3Option>(hco3_choice_->currentIndex());
    o.al = static_cast<AlOption>(al_choice_->currentIndex());
    // The settings are strings, converted with `to_number` at each call.
    o.precipitation.tds_coefficient = to_number(settings_.tds_ec_coefficient);
    o.precipitation.tds_limit = to_number(settings_.tds_correction_limit);
    o.precipitation.tds_blur = to_number(settings_.tds_uncertainty);
    o.precipitation.balance_limit = to_number(settings_.balance_correction_limit);
    o.precipitation.balance_blur = to_number(settings_.balance_uncertainty);
    o.tritium_c0 = to_number(settings_.tritium_initial);
    o.tritium_half_life = to_number(settings_.tritium_half_life);
    o.precipitation.groups_2_and_3 = groups_choice_->currentIndex() == 1;
    o.precipitation.reassign_groups = reassign_->isChecked();
    o.tds_sans_sio2 = tds_sans_sio2_->isChecked();
    o.concentration_factor = concentration_factor_->isChecked();
    return o;
}

CalculationSummary CalculationOptionsPanel::calculate(std::optional<double> preparation_seconds, bool several_files) {
    // Events are serviced between rows: an option box or "Calculer" must not start a second pass
    // over the table this one is writing.
    if (running_) return {};
    // Held until the function returns, so controls are re-enabled and `running_` is cleared even
    // when `recalcule` exits by an exception.
    const PassInProgress in_progress(*this);
    CalculationOptions o = options();
    o.preparation_seconds = preparation_seconds;
    progress_panel_.begin();
    const auto summary =
        recalcule(table_, species_, constants_, o, {&progress_panel_.progress(), &dialogs_, &messages_});
    progress_panel_.end();
    show_summary(summary, preparation_seconds, several_files);
    // Emitted after every pass, aborted ones included, although the summary of an aborted pass is
    // not shown.
    emit table_changed();
    return summary;
}

CalculationOptionsPanel::PassInProgress::PassInProgress(CalculationOptionsPanel& panel) : panel_(panel) {
    panel_.running_ = true;
    // Only direct children that are enabled now are disabled and recorded, so controls that were
    // already disabled stay that way afterwards; the progress label stays enabled so it stays
    // readable.
    for (QWidget* control : panel_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control == panel_.progress_ || !control->isEnabled()) continue;
        control->setEnabled(false);
        // `QPointer` turns null if the control is deleted during the pass, and the destructor
        // skips it.
        disabled_.emplace_back(control);
    }
    // Lets the main window refuse input that could change the table meanwhile.
    if (panel_.pass_running_) panel_.pass_running_(true);
}

CalculationOptionsPanel::PassInProgress::~PassInProgress() {
    // Undoes the constructor's steps in reverse order.
    if (panel_.pass_running_) panel_.pass_running_(false);
    for (const auto& control : disabled_)
        if (control) control->setEnabled(true);
    panel_.running_ = false;
}

void CalculationOptionsPanel::show_summary(const CalculationSummary& summary, std::optional<double> preparation_seconds,
                                           bool several_files) {
    // An aborted pass keeps the summary, status and timing of the previous one.
    if (summary.aborted) return;  // a stopped pass leaves the last summary
    balance_label_->setText(to_qt(summary.balance_label));
    deviation_label_->setText(to_qt(summary.deviation_label));
    balance_range_->setText(to_qt(summary.balance_range_label));
    deviation_range_->setText(to_qt(summary.deviation_range_label));

    // Example: 12.4 s of preparation plus 25.0 s of pass gives 37.4 s, rounded to 37400 ms and
    // shown as "00:00:37", above the 30 s limit.
    const double total = preparation_seconds.value_or(0) + summary.seconds;
    QStringList status;
    for (const auto& line : summary.status_lines) status << to_qt(line);
    const QTime total_time = QTime(0, 0).addMSecs(static_cast<int>(std::lround(total * 1000)));
    status << QStringLiteral("TOTAL   ") + total_time.toString(QStringLiteral("hh:mm:ss"));
    // The pass's status lines and the total are shown on one line, three spaces apart.
    status_->setText(status.join(QStringLiteral("   ")));
    if (total > long_pass_seconds && !several_files) {
        QApplication::beep();
        // The notice is followed by the progress label's text, which is the pass's last progress
        // line.
        dialogs_.show_message("\n\n       " + messages_.message(long_pass_notice) + "\n\n" +
                              progress_->text().toStdString());
    }
}

}  // namespace quelvane
