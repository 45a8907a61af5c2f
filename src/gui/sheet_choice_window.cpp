/*
 * Lets the user choose a worksheet of a workbook and the import options: a list of sheet names
 * kept in step with a 1-based sheet-number field, a filter, a from/to range, and a unit out of
 * mg/L, meq/L and mmol/L. set_workbook fills the list and reselects the number already typed,
 * while picking in the list writes the number back. read_options checks the number before filling
 * ImportOptions, and errors go to the read-only message box. The process button only emits
 * process_requested.
 */
#include "gui/sheet_choice_window.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/message_dialog.h"
#include "workspace/message_catalogue.h"

namespace quelvane {

namespace {
constexpr int window_caption = 1072;
constexpr int current_sheet_caption = 1073;
constexpr int filter_caption = 1074;
constexpr int range_caption = 1075;
constexpr int from_caption = 1076;
constexpr int to_caption = 1077;
constexpr int process_caption = 391;
constexpr int quit_caption = 313;
constexpr int cannot_open_workbook = 1117;
constexpr int cannot_open_sheet = 1118;
}  // namespace

SheetChoiceWindow::SheetChoiceWindow(const MessageCatalogue& catalogue, QWidget* parent)
    : QWidget(parent, Qt::Window),
      catalogue_(catalogue),
      sheets_(new QListWidget(this)),
      current_caption_(new QLabel(this)),
      filter_caption_(new QLabel(this)),
      range_(new QGroupBox(this)),
      from_caption_(new QLabel(this)),
      to_caption_(new QLabel(this)),
      current_(new QLabel(this)),
      number_(new QLineEdit(QStringLiteral("1"), this)),
      filter_(new QLineEdit(this)),
      from_(new QLineEdit(this)),
      to_(new QLineEdit(this)),
      mg_(new QRadioButton(QStringLiteral("mg/L"), this)),
      meq_(new QRadioButton(QStringLiteral("meq/L"), this)),
      mmol_(new QRadioButton(QStringLiteral("mmol/L"), this)),
      units_(new QButtonGroup(this)),
      process_(new QPushButton(this)),
      quit_(new QPushButton(this)),
      messages_(new QPlainTextEdit(this)) {
    // Sheet numbers accept 1 to 9999 and the range bounds 1 to 99999; read_options still checks
    // the number against the list.
    number_->setValidator(new QIntValidator(1, 9999, number_));
    number_->setMaximumWidth(60);
    from_->setValidator(new QIntValidator(1, 99999, from_));
    to_->setValidator(new QIntValidator(1, 99999, to_));
    messages_->setReadOnly(true);
    units_->addButton(mg_);
    units_->addButton(meq_);
    units_->addButton(mmol_);
    // The three radio buttons are exclusive within units_, and mg/L starts checked.
    mg_->setChecked(true);

    // "feuille courante": its number and its name.
    auto* current_row = new QHBoxLayout;
    current_row->addWidget(current_caption_);
    current_row->addWidget(number_);
    current_row->addWidget(current_, 1);

    auto* choices = new QFormLayout;
    choices->addRow(filter_caption_, filter_);
    auto* range_layout = new QFormLayout(range_);
    range_layout->addRow(from_caption_, from_);
    range_layout->addRow(to_caption_, to_);

    auto* unit_box = new QGroupBox(this);
    auto* unit_layout = new QHBoxLayout(unit_box);
    unit_layout->addWidget(mg_);
    unit_layout->addWidget(meq_);
    unit_layout->addWidget(mmol_);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(process_);
    buttons->addWidget(quit_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sheets_, 1);
    layout->addLayout(current_row);
    layout->addLayout(choices);
    layout->addWidget(range_);
    layout->addWidget(unit_box);
    layout->addLayout(buttons);
    layout->addWidget(messages_);

    // Choosing in the list writes its number and name; editing the number selects the row.
    connect(sheets_, &QListWidget::currentRowChanged, this, &SheetChoiceWindow::choose_sheet);
    connect(number_, &QLineEdit::editingFinished, this, &SheetChoiceWindow::sheet_number_edited);
    connect(process_, &QPushButton::clicked, this, &SheetChoiceWindow::process_requested);
    connect(quit_, &QPushButton::clicked, this, &QWidget::close);
    // All captions come from the catalogue and are applied once the widgets exist.
    apply_catalogue();
}

void SheetChoiceWindow::apply_catalogue() {
    const auto text = [this](int n) { return to_qt(catalogue_.message(n)); };
    // Once a workbook is set, its path stays as the title.
    if (workbook_.empty()) setWindowTitle(text(window_caption));
    current_caption_->setText(text(current_sheet_caption));
    filter_caption_->setText(text(filter_caption));
    range_->setTitle(text(range_caption));
    from_caption_->setText(text(from_caption));
    to_caption_->setText(text(to_caption));
    process_->setText(text(process_caption) + QLatin1Char(' '));  // the caption is "Traiter "
    quit_->setText(text(quit_caption));
}

void SheetChoiceWindow::set_workbook(const std::filesystem::path& file, const std::vector<std::string>& sheet_names) {
    workbook_ = file;
    setWindowTitle(QString::fromStdString(file.string()));
    // Signals are blocked so that clearing and refilling the list do not call choose_sheet; the
    // selection then follows the number already typed.
    const QSignalBlocker quiet(sheets_);
    sheets_->clear();
    for (const auto& name : sheet_names) sheets_->addItem(QString::fromStdString(name));
    sheet_number_edited();
}

void SheetChoiceWindow::choose_sheet(int row) {
    // A cleared list reports row -1.
    if (row < 0) return;
    // Rows are 0-based and the number is 1-based, so row 0 shows "1".
    number_->setText(QString::number(row + 1));
    current_->setText(sheets_->item(row)->text());
}

void SheetChoiceWindow::sheet_number_edited() {
    // toInt gives 0 for empty or non-numeric text, which makes the row -1 and clears the name; "3"
    // with two sheets gives row 2, which is also out of range.
    const int row = number_->text().toInt() - 1;
    if (row >= 0 && row < sheets_->count()) {
        // Signals are blocked so setting the row does not feed back through choose_sheet.
        const QSignalBlocker quiet(sheets_);
        sheets_->setCurrentRow(row);
        current_->setText(sheets_->item(row)->text());
    } else {
        current_->clear();
    }
}

bool SheetChoiceWindow::read_options(ImportOptions& options) {
    const int sheet = number_->text().toInt();
    // The upper bound is checked only when the list has sheets, so with none any number from 1
    // passes; with 4 sheets, "5" fails and the message ends in "(1 - 4)".
    if (sheet < 1 || (sheets_->count() > 0 && sheet > sheets_->count())) {
        show_message(to_qt(catalogue_.message(cannot_open_workbook)) + QString::fromStdString(workbook_.string()) +
                     to_qt(catalogue_.message(cannot_open_sheet)) + QLatin1Char(' ') + number_->text() +
                     QStringLiteral("  (1 - %1)").arg(sheets_->count()));
        return false;
    }
    // options is written only after the check passes, so a rejected call leaves it untouched.
    options.sheet = sheet;
    options.filter = filter_->text().toStdString();
    options.from_text = from_->text().toStdString();
    options.to_text = to_->text().toStdString();
    options.unit = unit();
    return true;
}

void SheetChoiceWindow::set_unit(ImportUnit unit) { unit_button(unit)->setChecked(true); }

// Any state other than meq/L or mmol/L checked reads as mg/L.
ImportUnit SheetChoiceWindow::unit() const {
    if (meq_->isChecked()) return ImportUnit::meq_per_l;
    if (mmol_->isChecked()) return ImportUnit::mmol_per_l;
    return ImportUnit::mg_per_l;
}

QRadioButton* SheetChoiceWindow::unit_button(ImportUnit unit) const {
    switch (unit) {
        case ImportUnit::meq_per_l: return meq_;
        case ImportUnit::mmol_per_l: return mmol_;
        // Any unit other than meq/L or mmol/L maps to the mg/L button.
        default: return mg_;
    }
}

// Messages accumulate, since nothing here clears the box.
void SheetChoiceWindow::show_message(const QString& text) { messages_->appendPlainText(text); }

}  // namespace quelvane
