/*
 * A tool window for editing the six text fields of a `BdhExport`, choosing its formatting workbook
 * and output folder, and showing the parsed formatting as a parameter grid. The line edits mirror
 * `exporter_.fields()`. `take_fields` copies the edits into the exporter before every action, and
 * `show_fields` copies them back after a load or a successful save. Each button calls the exporter
 * and then refreshes the fields and the grid. When `choose_formatting_` or `choose_folder_` is
 * unset, its button does nothing.
 */
#include "gui/bdh_panel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "exchange/bdh_export.h"
#include "gui/catalogue_texts.h"
#include "gui/ui_text_ids.h"
#include "workspace/spreadsheet_port.h"

namespace quelvane {

namespace {

// The fields in the order of "oreHplus.ini".
std::string* field_of(BdhFields& fields, int index) {
    // `index` must be 0 to 5. This order must match `captions` in the constructor and the
    // `fields_` slots, so reordering one means reordering all three.
    std::string* all[] = {&fields.description_file, &fields.output_prefix, &fields.output_dir,
                          &fields.contributors,     &fields.validators,    &fields.site};
    return all[index];
}

}  // namespace

BdhPanel::BdhPanel(BdhExport& exporter, SpreadsheetPort& spreadsheet, CatalogueTexts& texts,
                   std::function<std::string()> source, QWidget* parent)
    : QWidget(parent, Qt::Tool),
      exporter_(exporter),
      spreadsheet_(spreadsheet),
      source_(std::move(source)),
      folder_(new QLabel(this)),
      parameters_(new QTableWidget(0, 7, this)),
      altitudes_(new QLabel(this)),
      expected_(new QLabel(this)),
      resave_(new QPushButton(this)),
      use_(new QPushButton(this)),
      process_(new QPushButton(this)) {
    namespace ui = ui_text;
    texts.add([this, &texts] { setWindowTitle(texts.text(ui::bdh_panel_title)); });
    auto* form = new QFormLayout;
    const int captions[] = {ui::bdh_description_file, ui::bdh_output_name, ui::bdh_output_directory,
                            ui::bdh_contributors,     ui::bdh_validators,  ui::bdh_site_name};
    for (int i = 0; i < 6; ++i) {
        fields_[i] = new QLineEdit(this);
        // `textEdited` fires only on user typing, not on `setText`, so only real edits reveal the
        // resave button; `show_fields` hides it again.
        connect(fields_[i], &QLineEdit::textEdited, this, [this] { resave_->show(); });
        form->addRow(texts.labelled(new QLabel(this), captions[i]), fields_[i]);
    }
    auto* choose = texts.labelled(new QPushButton(this), ui::bdh_choose_file);
    auto* edit = texts.labelled(new QPushButton(this), ui::bdh_edit_workbook);
    auto* folder = new QPushButton(QStringLiteral("..."), this);
    auto* save = texts.labelled(new QPushButton(this), ui::bdh_save_fields);
    texts.labelled(resave_, ui::bdh_resave_fields);
    texts.labelled(use_, ui::bdh_use_formatting, ui::bdh_use_formatting_hint);
    texts.labelled(process_, ui::bdh_process, ui::bdh_process_hint);
    resave_->hide();

    auto* workbook_row = new QHBoxLayout;
    workbook_row->addWidget(folder_, 1);
    workbook_row->addWidget(edit);
    workbook_row->addWidget(choose);
    auto* buttons = new QHBoxLayout;
    for (auto* button : {folder, save, resave_, use_, process_}) buttons->addWidget(button);

    // Seven widths for the seven columns set here and filled by `show_formatting`.
    const int widths[] = {120, 120, 50, 50, 250, 100, 220};
    for (int c = 0; c < 7; ++c) parameters_->setColumnWidth(c, widths[c]);
    parameters_->horizontalHeader()->hide();
    parameters_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(workbook_row);
    layout->addLayout(buttons);
    layout->addWidget(parameters_, 1);
    layout->addWidget(altitudes_);
    layout->addWidget(expected_);

    connect(choose, &QPushButton::clicked, this, [this] {
        if (!choose_formatting_) return;
        if (const auto chosen = choose_formatting_()) {
            fields_[0]->setText(QString::fromStdString(*chosen));
            // Takes every field into the exporter, not just the chosen path, then shows the
            // exporter's values back; this refreshes the folder label and hides the resave button.
            take_fields();
            show_fields();
        }
    });
    connect(edit, &QPushButton::clicked, this, [this] {
        take_fields();
        spreadsheet_.open_workbook(exporter_.formatting_path());
    });
    connect(folder, &QPushButton::clicked, this, [this] {
        if (!choose_folder_) return;
        if (const auto chosen = choose_folder_()) {
            // Only fills the output-directory field; nothing reaches the exporter until a save or
            // another action calls `take_fields`.
            fields_[2]->setText(QString::fromStdString(*chosen));
            resave_->show();
        }
    });
    connect(save, &QPushButton::clicked, this, [this] { this->save(true); });
    connect(resave_, &QPushButton::clicked, this, [this] { this->save(true); });
    connect(use_, &QPushButton::clicked, this, [this] {
        take_fields();
        // When `use_formatting` fails and the panel is hidden, it stays untouched. Otherwise the
        // fields and grid are refreshed even after a failure.
        if (!exporter_.use_formatting() && !isVisible()) return;
        show_fields();
        show_formatting();
    });
    connect(process_, &QPushButton::clicked, this, [this] {
        take_fields();
        // Without a source callback, the exporter gets an empty string.
        exporter_.process(source_ ? source_() : std::string());
        show_fields();
        show_formatting();
    });
}

void BdhPanel::open() {
    // A failed load hides the panel, even if it was already open.
    if (!exporter_.load_fields()) {
        hide();
        return;
    }
    show_fields();
    show();
    raise();
}

void BdhPanel::show_fields() {
    for (int i = 0; i < 6; ++i) fields_[i]->setText(QString::fromStdString(*field_of(exporter_.fields(), i)));
    folder_->setText(QString::fromStdString(exporter_.formatting_path().parent_path().string()));
    resave_->hide();
}

void BdhPanel::take_fields() {
    for (int i = 0; i < 6; ++i) *field_of(exporter_.fields(), i) = fields_[i]->text().trimmed().toStdString();
}

void BdhPanel::save(bool confirm) {
    take_fields();
    // The fields are redisplayed only if both the save and the reload succeed. Otherwise the typed
    // values stay and the resave button keeps its state.
    if (exporter_.save_fields(confirm) && exporter_.load_fields()) show_fields();
}

void BdhPanel::show_formatting() {
    const auto& formatting = exporter_.formatting();
    // One header row plus one row per parameter; with no formatting the grid is emptied. For
    // example, 4 parameters give 5 rows, and row 3 shows `parameters[2]`.
    const int rows = formatting ? static_cast<int>(formatting->parameters.size()) + 1 : 0;
    parameters_->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const auto& cells = r == 0 ? formatting->parameter_header : formatting->parameters[static_cast<std::size_t>(r - 1)];
        for (int c = 0; c < 7; ++c) {
            // Short rows are padded with empty cells, and cells past the seventh are not shown.
            const std::string text = c < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(c)] : std::string();
            parameters_->setItem(r, c, new QTableWidgetItem(QString::fromStdString(text)));
        }
    }
    // For example, 12 altitudes show as "12 altitudes"; with no formatting the label is cleared.
    altitudes_->setText(formatting ? QString::number(formatting->altitudes.size()) + QStringLiteral(" altitudes") : QString());
    expected_->setText(QString::fromStdString(exporter_.expected_lines_text()));
}

}  // namespace quelvane
