/*
 * Lays out the Schoeller-Berkaloff settings column as three compact grids (scale and values read,
 * titles and legend, labels and line options) above a line-style table built on
 * settings_.line_styles. show_settings copies SchoellerSettings into the widgets with filling_
 * set, read_settings copies the widgets back, and show_pass puts a screen pass's largest and
 * smallest values in two read-only fields. Check boxes, Enter in text fields, finished spin-box
 * edits and combo choices ask for a redraw. Title typing and table edits also emit
 * document_changed.
 */
#include "gui/schoeller_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gui/catalogue_texts.h"
#include "gui/diagram_controls.h"
#include "gui/line_style_table.h"
#include "gui/ui_text_ids.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace ui = ui_text;

SchoellerPanel::SchoellerPanel(SchoellerSettings& settings, CatalogueTexts& texts, DesktopDialogs& desktop,
                               Dialogs& dialogs, const MessageCatalogue& messages, QWidget* parent)
    : SettingsPanel(texts, parent), settings_(settings) {
    setObjectName("schoeller_panel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    // The scale and the values read.
    auto* scale = compact_grid();
    scale->addWidget(new QLabel(QStringLiteral("meq/L"), this), 0, 0);
    scale->addWidget(new QLabel(QStringLiteral("Max."), this), 0, 1);
    max_ = redrawing_edit("scale_max", 60);
    scale->addWidget(max_, 0, 2);
    scale->addWidget(new QLabel(QStringLiteral("Min."), this), 0, 3);
    min_ = redrawing_edit("scale_min", 60);
    scale->addWidget(min_, 0, 4);
    scale->addWidget(caption_label(ui::diagram_values_read), 1, 0, 1, 2);
    largest_ = new QLineEdit(this);
    smallest_ = new QLineEdit(this);
    // These two fields only show the last screen pass, so the user cannot type into them.
    for (QLineEdit* value : {largest_, smallest_}) value->setReadOnly(true);
    largest_->setObjectName("largest_read");
    smallest_->setObjectName("smallest_read");
    scale->addWidget(largest_, 1, 2);
    scale->addWidget(smallest_, 1, 4);
    column->addLayout(scale);

    // Titles and legend.
    auto* titles = compact_grid();
    show_title_ = redrawing_check(ui::diagram_title);
    title_ = redrawing_edit("title");
    // The document keeps the title as typed, even when no pass follows before it is saved.
    connect(title_, &QLineEdit::textEdited, this, [this](const QString& text) {
        settings_.title = text.toStdString();
        emit document_changed();
    });
    legend_size_ = redrawing_size("legend_size");
    bold_ = redrawing_check(ui::diagram_bold);
    // Caption 0 leaves the box without a catalogue caption, so its text is the fixed diagram name,
    // the same in every language.
    show_title2_ = redrawing_check(0);
    show_title2_->setText(QStringLiteral("Schöeller-Berkaloff"));
    titles->addWidget(show_title_, 0, 0);
    titles->addWidget(title_, 0, 1, 1, 3);
    titles->addWidget(caption_label(ui::diagram_size), 1, 0);
    titles->addWidget(legend_size_, 1, 1);
    titles->addWidget(bold_, 1, 2);
    titles->addWidget(show_title2_, 1, 3);
    column->addLayout(titles);

    // Labels, colours, styled lines, empty cells.
    auto* lines = compact_grid();
    labels_ = label_choice_box(texts, this);
    // activated is emitted only for user choices, so setCurrentIndex in show_settings does not
    // redraw.
    connect(labels_, &QComboBox::activated, this, &SchoellerPanel::redraw_requested);
    colour_mode_ = new QComboBox(this);
    colour_mode_->setObjectName("colour_mode");
    texts.items(colour_mode_, {ui::diagram_colour, ui::diagram_black_and_white, ui::diagram_grey});
    connect(colour_mode_, &QComboBox::activated, this, &SchoellerPanel::redraw_requested);
    dashes_ = redrawing_check(ui::schoeller_dashes);
    dashes_->setObjectName("dashes");
    step_ = redrawing_size("dash_step");
    empty_cell_ = redrawing_check(ui::schoeller_empty_cell);
    empty_value_ = redrawing_edit("empty_cell_value", 60);
    lines->addWidget(caption_label(ui::diagram_show_labels), 0, 0);
    lines->addWidget(labels_, 0, 1);
    lines->addWidget(colour_mode_, 0, 2, 1, 2);
    lines->addWidget(dashes_, 1, 0);
    lines->addWidget(caption_label(ui::schoeller_step), 1, 1);
    lines->addWidget(step_, 1, 2);
    lines->addWidget(empty_cell_, 2, 0, 1, 2);
    lines->addWidget(empty_value_, 2, 2);
    column->addLayout(lines);

    table_ = new LineStyleTable(settings_.line_styles, desktop, dialogs, messages, this);
    // The headings are rebuilt in a text callback: the first column has none, "n" is fixed, and
    // the last two come from the catalogue.
    texts.add([this, &texts] {
        const QStringList headings = {QString(), QStringLiteral("n"), texts.text(ui::schoeller_dash_style),
                                      texts.text(ui::diagram_line_width)};
        table_->setHorizontalHeaderLabels(headings);
    });
    // Twelve rows show at 15 pixels each, so the height is the header height + 180 + 4.
    table_->setFixedHeight(table_->horizontalHeader()->height() + 15 * 12 + 4);
    connect(table_, &LineStyleTable::edited, this, &SchoellerPanel::document_changed);
    column->addWidget(table_);
    // Unchecking "tirets" puts the list of styles away.
    connect(dashes_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) table_->hide_style_list();
    });
}

void SchoellerPanel::show_settings() {
    // filling_ stops the check boxes' toggled signals from requesting redraws while values are
    // copied in; the other controls' redraw signals come from user actions only.
    filling_ = true;
    const SchoellerSettings& s = settings_;
    max_->setText(qt_text(s.scale_max));
    min_->setText(qt_text(s.scale_min));
    show_title_->setChecked(s.show_title);
    title_->setText(qt_text(s.title));
    legend_size_->setValue(s.legend_size);
    bold_->setChecked(s.bold);
    show_title2_->setChecked(s.show_title2);
    // The combo index is the enum value, so the item order must follow LabelChoice and ColourMode.
    labels_->setCurrentIndex(static_cast<int>(s.label_choice));
    colour_mode_->setCurrentIndex(static_cast<int>(s.colour_mode));
    dashes_->setChecked(s.styled_lines);
    step_->setValue(s.step);
    empty_cell_->setChecked(s.empty_cell_value_on);
    empty_value_->setText(qt_text(s.empty_cell_value));
    // The table is reloaded from the line styles as well.
    table_->reload();
    filling_ = false;
}

void SchoellerPanel::read_settings() {
    SchoellerSettings& s = settings_;
    // Every widget is copied back, and the scale bounds are stored as the text typed, unparsed.
    s.scale_max = max_->text().toStdString();
    s.scale_min = min_->text().toStdString();
    s.show_title = show_title_->isChecked();
    s.title = title_->text().toStdString();
    s.legend_size = legend_size_->value();
    s.bold = bold_->isChecked();
    s.show_title2 = show_title2_->isChecked();
    s.label_choice = static_cast<LabelChoice>(labels_->currentIndex());
    s.colour_mode = static_cast<ColourMode>(colour_mode_->currentIndex());
    s.styled_lines = dashes_->isChecked();
    s.step = step_->value();
    s.empty_cell_value_on = empty_cell_->isChecked();
    s.empty_cell_value = empty_value_->text().toStdString();
}

void SchoellerPanel::show_pass(double largest, double smallest) {
    largest_->setText(qt_text(number_text(largest)));
    smallest_->setText(qt_text(number_text(smallest)));
    // The table is reloaded so it matches the line styles as the pass left them.
    table_->reload();
}

// Joins both read fields as "<largest> / <smallest>".
QString SchoellerPanel::values_read() const { return largest_->text() + QStringLiteral(" / ") + smallest_->text(); }

}  // namespace quelvane
