/*
 * Shows a separate top-level window of options for processing a PRN file: output choices, a
 * reading mode, a calculation mode, a dilution separator and a global dilution. options() turns
 * the widgets' current state into PrnOptions, and the "Traiter" button only emits
 * process_requested, so the caller reads the options when it handles the signal. apply_catalogue
 * fills every caption from the message catalogue and can be called again; it rebuilds the title
 * from the stored file and the last-metal line from the stored metal. The radio buttons are split
 * between two group boxes, so each group is exclusive on its own.
 */
#include "gui/prn_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/message_dialog.h"
#include "gui/ui_text_ids.h"
#include "workspace/message_catalogue.h"

namespace quelvane {

namespace {
constexpr int process_caption = 391;  // "Traiter"
}  // namespace

// Defaults are samples only, with dilution, separator " x" and global dilution "1".
PrnPanel::PrnPanel(const MessageCatalogue& catalogue, QWidget* parent)
    : QWidget(parent, Qt::Window),
      catalogue_(catalogue),
      notepad_(new QCheckBox(this)),
      dilutions_(new QCheckBox(this)),
      absorbance_(new QCheckBox(this)),
      samples_only_(new QRadioButton(this)),
      with_standards_(new QRadioButton(this)),
      with_dilution_(new QRadioButton(this)),
      precision_(new QRadioButton(this)),
      mechanical_(new QRadioButton(this)),
      separator_label_(new QLabel(this)),
      separator_(new QLineEdit(QStringLiteral(" x"), this)),
      global_label_(new QLabel(this)),
      global_dilution_(new QLineEdit(QStringLiteral("1"), this)),
      process_(new QPushButton(this)),
      metal_(new QLabel(this)) {
    auto* reading = new QGroupBox(this);
    auto* reading_layout = new QVBoxLayout(reading);
    reading_layout->addWidget(samples_only_);
    reading_layout->addWidget(with_standards_);
    // Each pair of radio buttons is exclusive only among siblings in the same group box, so every
    // group needs its own checked default.
    samples_only_->setChecked(true);

    auto* calculation = new QGroupBox(this);
    auto* calculation_layout = new QVBoxLayout(calculation);
    for (auto* button : {with_dilution_, precision_, mechanical_}) calculation_layout->addWidget(button);
    with_dilution_->setChecked(true);

    auto* boxes = new QFormLayout;
    boxes->addRow(separator_label_, separator_);
    boxes->addRow(global_label_, global_dilution_);

    auto* layout = new QVBoxLayout(this);
    for (auto* box : {notepad_, dilutions_, absorbance_}) layout->addWidget(box);
    layout->addWidget(reading);
    layout->addWidget(calculation);
    layout->addLayout(boxes);
    layout->addWidget(process_);
    layout->addWidget(metal_);

    connect(process_, &QPushButton::clicked, this, &PrnPanel::process_requested);
    apply_catalogue();
}

void PrnPanel::set_file(const std::filesystem::path& file) {
    file_ = file;
    const QString title = to_qt(catalogue_.message(ui_text::prn_panel_title));
    // An empty path gives the plain title; otherwise the path follows after two spaces.
    setWindowTitle(file.empty() ? title : title + QStringLiteral("  ") + QString::fromStdString(file.string()));
}

PrnOptions PrnPanel::options() const {
    PrnOptions options;
    options.reading =
        with_standards_->isChecked() ? PrnOptions::Reading::samples_and_standards : PrnOptions::Reading::samples_only;
    // Precision is tested first, then mechanical; with neither checked the result is with
    // dilution.
    options.calculation = precision_->isChecked()    ? PrnOptions::Calculation::without_dilution_precision
                          : mechanical_->isChecked() ? PrnOptions::Calculation::without_dilution_mechanical
                                                     : PrnOptions::Calculation::with_dilution;
    options.dilutions_at_end = dilutions_->isChecked();
    options.absorbance = absorbance_->isChecked();
    // Both fields are passed on as typed, with no parsing or checking here.
    options.dilution_separator = separator_->text().toStdString();
    options.global_dilution = global_dilution_->text().toStdString();
    return options;
}

bool PrnPanel::open_in_notepad() const { return notepad_->isChecked(); }

QRadioButton* PrnPanel::calculation_button(PrnOptions::Calculation calculation) const {
    switch (calculation) {
        case PrnOptions::Calculation::without_dilution_precision: return precision_;
        case PrnOptions::Calculation::without_dilution_mechanical: return mechanical_;
        // The default branch covers with_dilution and any other value.
        default: return with_dilution_;
    }
}

void PrnPanel::show_last_metal(const std::string& metal) {
    // The metal is stored so a later apply_catalogue can rebuild the line in the new language.
    last_metal_ = metal;
    metal_->setText(to_qt(catalogue_.message(ui_text::prn_last_metal)) + QStringLiteral(" ") +
                    QString::fromStdString(metal));
}

void PrnPanel::apply_catalogue() {
    namespace ui = ui_text;
    const auto text = [this](int n) { return to_qt(catalogue_.message(n)); };
    const std::pair<QAbstractButton*, std::pair<int, int>> captions[] = {
        {notepad_, {ui::prn_open_in_notepad, ui::prn_open_in_notepad_hint}},
        {dilutions_, {ui::prn_dilutions_at_end, ui::prn_dilutions_at_end_hint}},
        {absorbance_, {ui::prn_absorbance, ui::prn_absorbance_hint}},
        {samples_only_, {ui::prn_samples_only, 0}},
        {with_standards_, {ui::prn_samples_and_standards, 0}},
        {with_dilution_, {ui::prn_with_dilution, 0}},
        {precision_, {ui::prn_no_dilution_precision, 0}},
        {mechanical_, {ui::prn_no_dilution_mechanical, 0}}};
    for (const auto& [button, numbers] : captions) {
        button->setText(text(numbers.first));
        // A hint number of 0 means the button gets no tooltip.
        if (numbers.second) button->setToolTip(text(numbers.second));
    }
    process_->setText(text(process_caption) + QLatin1Char(' '));  // the caption is "Traiter "
    separator_label_->setText(text(ui::prn_dilution_separator));
    global_label_->setText(text(ui::prn_global_dilution));
    // The title and the last-metal line mix catalogue text with stored values, so both are rebuilt
    // here; the metal line stays empty until a metal has been shown.
    set_file(file_);
    if (!last_metal_.empty()) show_last_metal(last_metal_);
}

}  // namespace quelvane
