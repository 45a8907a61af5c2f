/*
 * Lays out the Stabler settings as grids of widgets and keeps them in step with a StablerSettings
 * held by reference. show_settings copies the settings into the widgets, read_settings copies them
 * back, and most widgets ask for a new drawing through redraw_requested. Colour swatches write
 * their colours straight into the settings through the desktop colour dialog, so read_settings has
 * no colours to read. fill_alkalinity_columns should run before show_settings so that the saved
 * alkalinity column exists in the combo box when it is looked up.
 */
#include "gui/stabler_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gui/catalogue_texts.h"
#include "gui/desktop_dialogs.h"
#include "gui/diagram_controls.h"
#include "gui/ui_text_ids.h"
#include "workspace/analysis_table.h"

namespace quelvane {

namespace ui = ui_text;

StablerPanel::StablerPanel(StablerSettings& settings, CatalogueTexts& texts, DesktopDialogs& desktop, QWidget* parent)
    : SettingsPanel(texts, parent), settings_(settings), desktop_(desktop) {
    setObjectName("stabler_panel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    auto* page = compact_grid();
    height_ = redrawing_size("element_height");
    format_ = page_format_box(texts, this);
    format_->setObjectName("page_format");
    connect(format_, &QComboBox::activated, this, &StablerPanel::redraw_requested);
    labels_ = label_choice_box(texts, this);
    connect(labels_, &QComboBox::activated, this, &StablerPanel::redraw_requested);
    label_size_ = redrawing_size("label_size");
    text_colour_ = new ColourSwatch(this);
    text_colour_->setObjectName("text_colour");
    // The dialog's colour goes into the settings at once. When the dialog returns no colour, the
    // old colour stays. The swatch is repainted in both cases.
    connect(text_colour_, &ColourSwatch::pressed_with, this, [this] {
        if (const auto chosen = desktop_.choose_colour(settings_.text_colour)) settings_.text_colour = *chosen;
        text_colour_->show_colour(settings_.text_colour);
    });
    page->addWidget(caption_label(ui::stabler_element_height), 0, 0, 1, 2);
    page->addWidget(height_, 0, 2);
    page->addWidget(new QLabel(QStringLiteral("Format"), this), 1, 0);
    page->addWidget(format_, 1, 1);
    page->addWidget(caption_label(ui::diagram_show_labels), 2, 0);
    page->addWidget(labels_, 2, 1);
    page->addWidget(label_size_, 2, 2);
    page->addWidget(text_colour_, 2, 3);
    column->addLayout(page);

    auto* titles = compact_grid();
    show_title_ = redrawing_check(ui::diagram_title);
    title_ = redrawing_edit("title");
    title_size_ = redrawing_size("title_size");
    bold_ = redrawing_check(ui::diagram_bold);
    alignment_ = alignment_box(texts, this);
    connect(alignment_, &QComboBox::activated, this, &StablerPanel::redraw_requested);
    show_title2_ = redrawing_check(0);
    show_title2_->setText(QStringLiteral("Stabler"));
    titles->addWidget(show_title_, 0, 0);
    titles->addWidget(title_, 0, 1, 1, 2);
    titles->addWidget(title_size_, 0, 3);
    titles->addWidget(bold_, 1, 0);
    titles->addWidget(alignment_, 1, 1);
    titles->addWidget(show_title2_, 1, 2);
    column->addLayout(titles);

    // The ion swatches: colours change without a redraw ("Valider" redraws).
    auto* ions = compact_grid();
    // One caption per ion, in ion order. The array has exactly stabler_ion_count entries, one for
    // each swatch built below.
    const char* names[stabler_ion_count] = {"Ca", "Mg", "Na", "K", "H+", "", "SO4", "NO3", "Cl", "OH-"};
    for (int ion = 0; ion < stabler_ion_count; ++ion) {
        auto* swatch = new ColourSwatch(this);
        swatch->setFixedWidth(56);
        swatch->setText(QString::fromUtf8(names[ion]));
        swatch->setObjectName(QStringLiteral("ion%1").arg(ion));
        texts.hint(swatch, ui::stabler_swatch_hint);
        // The mouse button picks the array to edit: the right button edits the ion's text colour,
        // any other button its segment (fill) colour. No redraw is emitted here.
        connect(swatch, &ColourSwatch::pressed_with, this, [this, ion](Qt::MouseButton button) {
            auto& colours = button == Qt::RightButton ? settings_.text_colours : settings_.fill_colours;
            Rgb& colour = colours[static_cast<std::size_t>(ion)];
            if (const auto chosen = desktop_.choose_colour(colour)) colour = *chosen;
            show_swatch(ion);
        });
        swatches_[static_cast<std::size_t>(ion)] = swatch;
        // Five swatches per row: ions 0 to 4 on row 0, ions 5 to 9 on row 1. For example, ion 7
        // ("NO3") lands on row 1, column 2.
        ions->addWidget(swatch, ion / 5, ion % 5);
    }
    column->addLayout(ions);

    auto* alkalinity = compact_grid();
    alkalinity_text_ = new QLineEdit(this);
    alkalinity_text_->setObjectName("alkalinity_text");
    alkalinity_text_->setPlaceholderText(QStringLiteral("HCO3-  + OH-  + ..."));
    // Typing names the swatch at once; leaving the edit redraws.
    connect(alkalinity_text_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Only the swatch caption follows the typing. The settings keep the old name until
        // read_settings runs.
        swatches_[stabler_alkalinity]->setText(text);
    });
    connect(alkalinity_text_, &QLineEdit::editingFinished, this, &StablerPanel::redraw_requested);
    alkalinity_column_ = new QComboBox(this);
    alkalinity_column_->setObjectName("alkalinity_column");
    connect(alkalinity_column_, &QComboBox::activated, this, &StablerPanel::redraw_requested);
    outside_ = redrawing_check(ui::stabler_outside_writing);
    alkalinity->addWidget(caption_label(ui::stabler_alkalinity_text), 0, 0);
    alkalinity->addWidget(alkalinity_text_, 0, 1);
    alkalinity->addWidget(caption_label(ui::stabler_alkalinity_data), 1, 0);
    alkalinity->addWidget(alkalinity_column_, 1, 1);
    alkalinity->addWidget(outside_, 2, 0, 1, 2);
    column->addLayout(alkalinity);

    // The alkalinity's default name in the interface's language (the window keeps none of its
    // settings in the document).
    texts.add([this, &texts] {
        // This closure is registered with the catalogue texts, so every language change replaces a
        // typed alkalinity name with the language's default, in the settings, the edit and the
        // swatch alike.
        settings_.alkalinity_text = texts.text(ui::stabler_alkalinity).toStdString();
        alkalinity_text_->setText(qt_text(settings_.alkalinity_text));
        swatches_[stabler_alkalinity]->setText(alkalinity_text_->text());
    });
}

// Rebuilds the list but keeps the chosen column. The name is saved before clear() and searched for
// afterwards. If it is gone, findText returns -1 and std::max picks index 0, "n". After the four
// fixed entries come the row-0 headings from the "T°C" column to the last column. Without a "T°C"
// column, first is negative and the loop starts at column_count, so only the fixed four appear.
void StablerPanel::fill_alkalinity_columns(const AnalysisTable& table) {
    const QString chosen = qt_text(settings_.alkalinity_column);
    alkalinity_column_->clear();
    QStringList headings = {QStringLiteral("n"), QStringLiteral("TDS"), QStringLiteral("Libellé"), QStringLiteral("Groupe")};
    const int first = table.column_of("T°C");
    for (int c = first < 0 ? table.column_count() : first; c < table.column_count(); ++c)
        headings << qt_text(table.cell(c, 0));
    alkalinity_column_->addItems(headings);
    alkalinity_column_->setCurrentIndex(std::max(0, alkalinity_column_->findText(chosen)));
}

// filling_ is raised for the whole copy and lowered only at the end. Any handler that tests it can
// therefore tell these changes from the user's.
void StablerPanel::show_settings() {
    filling_ = true;
    const StablerSettings& s = settings_;
    height_->setValue(s.element_height);
    // The combo box index is the enum's value, so the box's items must follow the enum's order.
    // read_settings casts back the same way.
    format_->setCurrentIndex(static_cast<int>(s.page_format));
    labels_->setCurrentIndex(static_cast<int>(s.label_choice));
    label_size_->setValue(s.label_size);
    text_colour_->show_colour(s.text_colour);
    show_title_->setChecked(s.show_title);
    title_->setText(qt_text(s.title));
    title_size_->setValue(s.title_size);
    bold_->setChecked(s.title_bold);
    alignment_->setCurrentIndex(alignment_index(s.title_alignment));
    show_title2_->setChecked(s.show_title2);
    // Repaints all swatches from the settings' fill and text colours.
    for (int ion = 0; ion < stabler_ion_count; ++ion) show_swatch(ion);
    swatches_[stabler_alkalinity]->setText(qt_text(s.alkalinity_text));
    alkalinity_text_->setText(qt_text(s.alkalinity_text));
    // A saved column that is missing from the list leaves the current item as it is (findText
    // returns -1). fill_alkalinity_columns instead falls back to index 0.
    const int column = alkalinity_column_->findText(qt_text(s.alkalinity_column));
    if (column >= 0) alkalinity_column_->setCurrentIndex(column);
    outside_->setChecked(s.outside_writing);
    filling_ = false;
}

void StablerPanel::show_swatch(int ion) {
    const auto i = static_cast<std::size_t>(ion);
    const Rgb fill = settings_.fill_colours[i], text = settings_.text_colours[i];
    swatches_[i]->setStyleSheet(QStringLiteral("background: rgb(%1,%2,%3); color: rgb(%4,%5,%6);")
                                    .arg(fill.r).arg(fill.g).arg(fill.b).arg(text.r).arg(text.g).arg(text.b));
}

// The reverse of show_settings for every value a widget holds. Colours are left out because the
// swatches write them into the settings when they are chosen.
void StablerPanel::read_settings() {
    StablerSettings& s = settings_;
    s.element_height = height_->value();
    s.page_format = static_cast<PageFormat>(format_->currentIndex());
    s.label_choice = static_cast<LabelChoice>(labels_->currentIndex());
    s.label_size = label_size_->value();
    s.show_title = show_title_->isChecked();
    s.title = title_->text().toStdString();
    s.title_size = title_size_->value();
    s.title_bold = bold_->isChecked();
    s.title_alignment = alignment_of(alignment_->currentIndex());
    s.show_title2 = show_title2_->isChecked();
    s.alkalinity_text = alkalinity_text_->text().toStdString();
    // With an empty list, currentIndex is -1 and the saved column is kept rather than cleared.
    if (alkalinity_column_->currentIndex() >= 0) s.alkalinity_column = alkalinity_column_->currentText().toStdString();
    s.outside_writing = outside_->isChecked();
}

}  // namespace quelvane
