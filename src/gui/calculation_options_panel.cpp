#include "gui/calculation_options_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "chemistry/constants_table.h"
#include "chemistry/species_table.h"
#include "gui/app_state.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"

namespace quelvane {

namespace {

QString text_of(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Progress lines in the panel's label; the user interface is serviced between rows so that the
// ESC button, or the Escape key anywhere, can stop the pass.
class PanelProgress : public Progress, public QObject {
public:
    PanelProgress(QLabel& label, bool& stop) : label_(label), stop_(stop) { qApp->installEventFilter(this); }
    ~PanelProgress() override { qApp->removeEventFilter(this); }
    PanelProgress(const PanelProgress&) = delete;
    PanelProgress& operator=(const PanelProgress&) = delete;

    void show(std::string_view line) override {
        label_.setText(text_of(line));
        QApplication::processEvents();
    }
    bool abort_requested() override {
        QApplication::processEvents();
        return stop_;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
        stop_ = true;
        return true;
    }

private:
    QLabel& label_;
    bool& stop_;
};

}  // namespace

CalculationOptionsPanel::CalculationOptionsPanel(AnalysisTable& table, const SpeciesTable& species,
                                                 const ConstantsTable& constants, const MessageCatalogue& messages,
                                                 Dialogs* dialogs, SessionSettings& settings, QWidget* parent)
    : QWidget(parent), table_(table), species_(species), constants_(constants), messages_(messages),
      dialogs_(dialogs), settings_(settings) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    model_ = new QComboBox(this);
    for (auto model : {ActivityModel::wateq, ActivityModel::dh_simple, ActivityModel::dh, ActivityModel::guntelberg,
                       ActivityModel::davies}) {
        model_->addItem(text_of(activity_model_caption(model)));
    }
    form->addRow(QStringLiteral("Approximation"), model_);
    auto* h_row = new QHBoxLayout;
    with_h_ = new QRadioButton(QStringLiteral("avec H+ et OH-"), this);
    without_h_ = new QRadioButton(QStringLiteral("sans"), this);
    with_h_->setChecked(true);
    h_row->addWidget(with_h_);
    h_row->addWidget(without_h_);
    form->addRow(QStringLiteral("H+"), h_row);
    tc_ = new QLineEdit(QStringLiteral("25"), this);
    form->addRow(QStringLiteral("cCALC=f(Tc)  Tc ="), tc_);
    layout->addLayout(form);

    factors_ = new QCheckBox(QStringLiteral("Facteurs correctifs "), this);
    factor_grid_ = new QTableWidget(1, 0, this);
    factor_grid_->verticalHeader()->hide();
    factor_grid_->setMaximumHeight(60);
    hco3_ = new QCheckBox(QStringLiteral("Calcul de HCO3-"), this);
    hco3_choice_ = new QComboBox(this);
    hco3_choice_->addItems({QStringLiteral("HCO3 = H+"), QStringLiteral("HCO3 = ka1 x CO2 / H+   (si CO2<>0)"),
                            QStringLiteral("ne pas modifier"), QStringLiteral("HCO3 = 0"),
                            QStringLiteral("HCO3 tel que Bal=0%")});
    hco3_choice_->setCurrentIndex(2);
    al_ = new QCheckBox(QStringLiteral("Calcul de Al 3+"), this);
    al_choice_ = new QComboBox(this);
    al_choice_->addItems({QStringLiteral("Al 3+ = H+"), QStringLiteral("Al 3+ = 4 H+ Al(OH)4-"),
                          QStringLiteral("ne pas modifier"), QStringLiteral("Al 3+ = 0")});
    al_choice_->setCurrentIndex(2);
    precipitation_ = new QCheckBox(QStringLiteral("Calcul précipitation BCa"), this);
    precipitation_box_ = new QWidget(this);
    auto* bca = new QFormLayout(precipitation_box_);
    groups_choice_ = new QComboBox(precipitation_box_);
    groups_choice_->addItems({QStringLiteral("groupe 2        (TDS dessous                 la limite)"),
                              QStringLiteral("groupe 2 et 3 (TDS dessous et dessus la limite)")});
    bca->addRow(QStringLiteral("Calcul limité aux Groupe suivants"), groups_choice_);
    reassign_ = new QCheckBox(QStringLiteral("Réaffecter tous les Groupes"), precipitation_box_);
    bca->addRow(reassign_);
    for (QWidget* w : std::initializer_list<QWidget*>{factors_, factor_grid_, hco3_, hco3_choice_, al_, al_choice_,
                                                       precipitation_, precipitation_box_}) {
        layout->addWidget(w);
    }
    tds_sans_sio2_ = new QCheckBox(QStringLiteral("TDS sans SiO2"), this);
    concentration_factor_ = new QCheckBox(QStringLiteral("calcul du facteur de concentration"), this);
    tds_sans_sio2_->setChecked(settings_.tds_without_sio2);
    concentration_factor_->setChecked(settings_.concentration_factor);
    connect(tds_sans_sio2_, &QCheckBox::toggled, this, [this](bool on) { settings_.tds_without_sio2 = on; });
    connect(concentration_factor_, &QCheckBox::toggled, this, [this](bool on) { settings_.concentration_factor = on; });
    layout->addWidget(tds_sans_sio2_);
    layout->addWidget(concentration_factor_);

    auto* buttons = new QHBoxLayout;
    calculate_ = new QPushButton(QStringLiteral("Calculer"), this);
    escape_ = new QPushButton(QStringLiteral("ESC"), this);
    buttons->addWidget(calculate_);
    buttons->addWidget(escape_);
    layout->addLayout(buttons);
    progress_ = new QLabel(this);
    layout->addWidget(progress_);
    for (QLabel** label : {&balance_label_, &deviation_label_, &balance_range_, &deviation_range_}) {
        *label = new QLabel(this);
        layout->addWidget(*label);
    }
    layout->addStretch();

    factor_grid_->hide();
    precipitation_box_->hide();
    for (QCheckBox* box : {factors_, hco3_, al_, precipitation_}) {
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            if (on) make_exclusive(box);
            factor_grid_->setVisible(factors_->isChecked());
            precipitation_box_->setVisible(precipitation_->isChecked());
        });
    }
    // Choosing how HCO3 or Al is computed sets the mode "avec H+" and recalculates.
    connect(hco3_choice_, &QComboBox::activated, this, [this] {
        with_h_->setChecked(true);
        calculate();
    });
    connect(al_choice_, &QComboBox::activated, this, [this] {
        with_h_->setChecked(true);
        calculate();
    });
    connect(model_, &QComboBox::activated, this, [this] { calculate(); });
    connect(calculate_, &QPushButton::clicked, this, [this] { calculate(); });
    connect(escape_, &QPushButton::clicked, this, [this] { stop_requested_ = true; });
    refresh_factor_grid();
}

void CalculationOptionsPanel::make_exclusive(QCheckBox* ticked) {
    for (QCheckBox* box : {factors_, hco3_, al_, precipitation_}) {
        if (box != ticked) box->setChecked(false);
    }
}

void CalculationOptionsPanel::untick_precipitation_correction() { precipitation_->setChecked(false); }

void CalculationOptionsPanel::refresh_factor_grid() {
    const int first = table_.column_of("Ca");
    const int last = table_.column_of("SiO2");
    factor_grid_->setColumnCount(0);
    if (first < 0 || last < first) return;
    factor_grid_->setColumnCount(last - first + 1);
    for (int c = first; c <= last; ++c) {
        factor_grid_->setHorizontalHeaderItem(c - first, new QTableWidgetItem(text_of(table_.cell(c, 0))));
        factor_grid_->setItem(0, c - first, new QTableWidgetItem(QStringLiteral("1.0")));
        factor_grid_->setColumnWidth(c - first, 32);
    }
}

CalculationOptions CalculationOptionsPanel::options() const {
    CalculationOptions o;
    o.model = static_cast<ActivityModel>(model_->currentIndex());
    o.sans_h = without_h_->isChecked();
    o.tc_text = tc_->text().toStdString();
    if (factors_->isChecked()) o.exclusive = ExclusiveOption::correction_factors;
    else if (hco3_->isChecked()) o.exclusive = ExclusiveOption::hco3;
    else if (al_->isChecked()) o.exclusive = ExclusiveOption::al;
    else if (precipitation_->isChecked()) o.exclusive = ExclusiveOption::precipitation;
    for (int c = 0; c < factor_grid_->columnCount(); ++c) {
        const auto* heading = factor_grid_->horizontalHeaderItem(c);
        const auto* item = factor_grid_->item(0, c);
        if (heading && item) o.correction_factors[heading->text().toStdString()] = to_number(item->text().toStdString());
    }
    o.hco3 = static_cast<Hco3Option>(hco3_choice_->currentIndex());
    o.al = static_cast<AlOption>(al_choice_->currentIndex());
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

CalculationSummary CalculationOptionsPanel::calculate() {
    // Events are serviced between rows: an option box or "Calculer" must not start a second pass
    // over the table this one is writing.
    if (running_) return {};
    const PassInProgress in_progress(*this);
    stop_requested_ = false;
    PanelProgress progress(*progress_, stop_requested_);
    const auto summary = recalcule(table_, species_, constants_, options(), {&progress, dialogs_, &messages_});
    show_summary(summary);
    emit table_changed();
    return summary;
}

CalculationOptionsPanel::PassInProgress::PassInProgress(CalculationOptionsPanel& panel) : panel_(panel) {
    panel_.running_ = true;
    for (QWidget* control : panel_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control == panel_.escape_ || control == panel_.progress_ || !control->isEnabled()) continue;
        control->setEnabled(false);
        disabled_.emplace_back(control);
    }
    if (panel_.pass_running_) panel_.pass_running_(true);
}

CalculationOptionsPanel::PassInProgress::~PassInProgress() {
    if (panel_.pass_running_) panel_.pass_running_(false);
    for (const auto& control : disabled_)
        if (control) control->setEnabled(true);
    panel_.running_ = false;
}

void CalculationOptionsPanel::show_summary(const CalculationSummary& summary) {
    if (summary.aborted) return;  // a stopped pass leaves the last summary
    balance_label_->setText(text_of(summary.balance_label));
    deviation_label_->setText(text_of(summary.deviation_label));
    balance_range_->setText(text_of(summary.balance_range_label));
    deviation_range_->setText(text_of(summary.deviation_range_label));
}

}  // namespace quelvane
