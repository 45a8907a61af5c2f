/*
 * Builds the titration settings column and turns its widgets back into the engine's
 * TitrationInputs and TitrationStyle on demand. The constructor fills every field from
 * default-constructed inputs and style and registers each line edit under a short name through
 * add_field; inputs() and style() later find the fields by those same names, so a name changed in
 * one place must change in the other. Enter in any field, and clicking certain boxes and buttons,
 * emits redraw_requested. Nothing is cached: each call to inputs() or style() reads the widgets
 * afresh.
 */
#include "gui/titration_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/catalogue_texts.h"
#include "gui/ui_text_ids.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace ui = ui_text;

namespace {

// Formats through the workspace's number_text, so every number shown by the panel has the same
// form as the numbers it reads back.
QString qt_number(double value) { return QString::fromStdString(number_text(value)); }

}  // namespace

TitrationPanel::TitrationPanel(CatalogueTexts& texts, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Default-constructed values supply the starting texts and check states, so the panel opens on
    // the engine's own defaults.
    const TitrationInputs inputs;
    const TitrationStyle style;

    auto* sample = new QGridLayout;
    const auto labelled = [&](QGridLayout* grid, int row, int caption, QWidget* field) {
        auto* label = new QLabel(this);
        texts.caption(label, caption);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
    };
    labelled(sample, 0, ui::titration_sample_concentration, add_field("Ca", qt_number(inputs.ca)));
    labelled(sample, 1, ui::titration_sample_volume, add_field("V0", qt_number(inputs.v0)));
    labelled(sample, 2, ui::titration_reagent_concentration, add_field("Cb", qt_number(inputs.cb)));
    // The pKa field texts come from pka_defaults rather than from inputs.pka, because an empty
    // optional has no value to show; the box alone records whether the pKa takes part, and the
    // three pairs sit in grid rows 3 to 5.
    const int pka_captions[] = {ui::titration_pka1, ui::titration_pka2, ui::titration_pka3};
    const char* pka_names[] = {"pKa1", "pKa2", "pKa3"};
    const double pka_defaults[] = {6.35, 10.35, 13};
    for (std::size_t i = 0; i < 3; ++i) {
        pka_boxes_[i] = new QCheckBox(this);
        texts.caption(pka_boxes_[i], pka_captions[i]);
        pka_boxes_[i]->setChecked(inputs.pka[i].has_value());
        sample->addWidget(pka_boxes_[i], 3 + static_cast<int>(i), 0);
        sample->addWidget(add_field(pka_names[i], qt_number(pka_defaults[i])), 3 + static_cast<int>(i), 1);
    }
    layout->addLayout(sample);

    auto* activity_row = new QHBoxLayout;
    activity_ = new QCheckBox(this);
    texts.caption(activity_, ui::titration_activity);
    activity_row->addWidget(activity_);
    // The four activity coefficients share one row with the activity box; inputs() reads all four
    // whether or not the box is checked.
    const char* gamma_names[] = {"g0", "g1", "g2", "g3"};
    for (std::size_t i = 0; i < 4; ++i) activity_row->addWidget(add_field(gamma_names[i], qt_number(inputs.gamma[i])));
    layout->addLayout(activity_row);

    auto* reagent = new QGroupBox(this);
    texts.caption(reagent, ui::titration_reagent);
    auto* reagent_row = new QHBoxLayout(reagent);
    acid_ = new QRadioButton(reagent);
    base_ = new QRadioButton(reagent);
    texts.caption(acid_, ui::titration_acid);
    texts.caption(base_, ui::titration_basic);
    // Acid starts checked; inputs() returns base only while the base button is checked and acid in
    // every other case.
    acid_->setChecked(true);
    reagent_row->addWidget(acid_);
    reagent_row->addWidget(base_);
    layout->addWidget(reagent);

    auto* values = new QGridLayout;
    initial_ph_box_ = new QCheckBox(this);
    texts.caption(initial_ph_box_, ui::titration_initial_ph);
    initial_ph_box_->setChecked(true);
    values->addWidget(initial_ph_box_, 0, 0);
    values->addWidget(add_field("pH0", qt_number(*inputs.initial_ph)), 0, 1);
    // The resolution is an integer setting, so it is written with QString::number instead of
    // number_text.
    labelled(values, 1, ui::titration_resolution, add_field("N", QString::number(style.steps)));
    labelled(values, 2, ui::titration_turning_ph1, add_field("virage1", qt_number(style.turning_ph1)));
    labelled(values, 3, ui::titration_turning_ph2, add_field("virage2", qt_number(style.turning_ph2)));
    layout->addLayout(values);

    // The two style groups: three choices and a width each.
    const auto style_group = [&](int caption, std::array<int, 3> items, std::array<QRadioButton*, 3>& buttons,
                                 const char* width_name, int width, int checked) {
        // A group of three radio buttons plus a width field. The position of each caption in
        // `items` is the index that style() casts back to CurveStyle or SpeciesMarks, so the order
        // must follow the enum: a style whose value casts to 1 checks the second button, and
        // checking the second button reads back as 1.
        auto* group = new QGroupBox(this);
        texts.caption(group, caption);
        auto* row = new QHBoxLayout(group);
        for (std::size_t i = 0; i < 3; ++i) {
            buttons[i] = new QRadioButton(group);
            texts.caption(buttons[i], items[i]);
            row->addWidget(buttons[i]);
            connect(buttons[i], &QRadioButton::clicked, this, &TitrationPanel::redraw_requested);
        }
        buttons[static_cast<std::size_t>(checked)]->setChecked(true);
        auto* width_label = new QLabel(group);
        texts.caption(width_label, ui::titration_width);
        row->addWidget(width_label);
        row->addWidget(add_field(width_name, QString::number(width)));
        layout->addWidget(group);
    };
    style_group(ui::titration_curve, {ui::titration_points, ui::titration_lines, ui::titration_circles}, curve_styles_,
                "curve_width", style.curve_width, static_cast<int>(style.curve));
    style_group(ui::titration_species, {ui::titration_points, ui::titration_circles, ui::titration_no_marks},
                species_marks_, "species_width", style.species_width, static_cast<int>(style.species));

    second_derivative_ = new QCheckBox(this);
    texts.caption(second_derivative_, ui::titration_second_derivative);
    layout->addWidget(second_derivative_);
    gran_ = new QCheckBox(this);
    texts.caption(gran_, ui::titration_gran, ui::titration_gran_hint);
    layout->addWidget(gran_);
    auto* gran_caption = new QLabel(this);
    texts.caption(gran_caption, ui::titration_gran_caption);
    layout->addWidget(gran_caption);

    auto* title_row = new QHBoxLayout;
    title_shown_ = new QCheckBox(this);
    texts.caption(title_shown_, ui::diagram_title);
    title_shown_->setChecked(style.title_shown);
    title_row->addWidget(title_shown_);
    QLineEdit* title = add_field("title", QString());
    // QLineEdit::setText clears isModified, so the program's own texts never count as typed and
    // keep being replaced on each language change, while one typed edit stops it. The callback
    // holds the field pointer and a reference to texts, so texts must outlive the panel.
    texts.add([&texts, title] {
        // The default title follows the language until the user types another.
        if (!title->isModified()) title->setText(texts.text(ui::titration_default_title));
    });
    title_row->addWidget(title, 1);
    auto* size_label = new QLabel(this);
    texts.caption(size_label, ui::diagram_size);
    title_row->addWidget(size_label);
    title_row->addWidget(add_field("title_size", QString::number(style.title_size)));
    title_bold_ = new QCheckBox(this);
    texts.caption(title_bold_, ui::diagram_bold);
    title_row->addWidget(title_bold_);
    layout->addLayout(title_row);

    // Rows are v and pH, columns minimum, maximum and step; set_axes and style() both rely on this
    // layout.
    axes_ = new QTableWidget(2, 3, this);
    axes_->setObjectName("axes");
    axes_->setVerticalHeaderLabels({QStringLiteral("v"), QStringLiteral("pH")});
    // Registered with texts, so the column headings are set again whenever the language changes.
    texts.add([this, &texts] {
        axes_->setHorizontalHeaderLabels(
            {texts.text(ui::axis_minimum), texts.text(ui::axis_maximum), texts.text(ui::axis_step)});
    });
    // The height fits the header and exactly two rows plus a small margin, so the grid never
    // scrolls.
    axes_->setFixedHeight(axes_->horizontalHeader()->height() + 2 * axes_->verticalHeader()->defaultSectionSize() + 4);
    set_axes(style.axes);
    layout->addWidget(axes_);

    // Only these boxes, the reagent buttons, the style groups and Enter in a field redraw at once;
    // the pKa, activity and title boxes take effect at the next redraw.
    for (QCheckBox* box : {initial_ph_box_, second_derivative_, gran_})
        connect(box, &QCheckBox::clicked, this, &TitrationPanel::redraw_requested);
    for (QRadioButton* button : {acid_, base_})
        connect(button, &QRadioButton::clicked, this, &TitrationPanel::redraw_requested);
}

// The object name lets the field be found by name from outside as well. Fields are kept in
// creation order, and field() returns the first one registered under a repeated name.
QLineEdit* TitrationPanel::add_field(const char* name, const QString& text) {
    auto* field = new QLineEdit(text, this);
    field->setObjectName(QString::fromLatin1(name));
    field->setMinimumWidth(50);
    connect(field, &QLineEdit::returnPressed, this, &TitrationPanel::redraw_requested);
    fields_.emplace_back(name, field);
    return field;
}

// A linear search over the registered fields; an unknown name gives nullptr.
QLineEdit* TitrationPanel::field(std::string_view name) const {
    for (const auto& [n, field] : fields_)
        if (n == name) return field;
    return nullptr;
}

// The name must be one registered by add_field, since the result of field() is used without a
// check.
std::string TitrationPanel::text(const char* name) const { return field(name)->text().toStdString(); }

// An unchecked pKa or initial pH box yields nullopt whatever its field holds, and the typed text
// stays in place for the next time the box is checked.
TitrationInputs TitrationPanel::inputs() const {
    TitrationInputs in;
    in.ca = to_number(text("Ca"));
    in.v0 = to_number(text("V0"));
    in.cb = to_number(text("Cb"));
    const char* pka_names[] = {"pKa1", "pKa2", "pKa3"};
    for (std::size_t i = 0; i < 3; ++i)
        in.pka[i] = pka_boxes_[i]->isChecked() ? std::optional(to_number(text(pka_names[i]))) : std::nullopt;
    const char* gamma_names[] = {"g0", "g1", "g2", "g3"};
    for (std::size_t i = 0; i < 4; ++i) in.gamma[i] = to_number(text(gamma_names[i]));
    in.use_activity = activity_->isChecked();
    in.reagent = base_->isChecked() ? Reagent::base : Reagent::acid;
    in.initial_ph = initial_ph_box_->isChecked() ? std::optional(to_number(text("pH0"))) : std::nullopt;
    return in;
}

// Axis cells without an item read as 0.0. The six values go in the order vmin, vmax, vstep, phmin,
// phmax, phstep, the same order set_axes writes.
TitrationStyle TitrationPanel::style() const {
    TitrationStyle s;
    const auto cell = [this](int row, int column) {
        const QTableWidgetItem* item = axes_->item(row, column);
        return item ? to_number(item->text().toStdString()) : 0.0;
    };
    s.axes = {cell(0, 0), cell(0, 1), cell(0, 2), cell(1, 0), cell(1, 1), cell(1, 2)};
    // The cast truncates, so "12.7" gives 12 steps; integer settings typed with a fraction lose it
    // silently.
    s.steps = static_cast<int>(to_number(text("N")));
    s.turning_ph1 = to_number(text("virage1"));
    s.turning_ph2 = to_number(text("virage2"));
    // Returns 0 when no button in the group is checked, which selects the first style.
    const auto checked = [](const std::array<QRadioButton*, 3>& buttons) {
        for (std::size_t i = 0; i < 3; ++i)
            if (buttons[i]->isChecked()) return static_cast<int>(i);
        return 0;
    };
    s.curve = static_cast<CurveStyle>(checked(curve_styles_));
    s.curve_width = static_cast<int>(to_number(text("curve_width")));
    s.species = static_cast<SpeciesMarks>(checked(species_marks_));
    s.species_width = static_cast<int>(to_number(text("species_width")));
    s.second_derivative = second_derivative_->isChecked();
    s.gran = gran_->isChecked();
    s.title_shown = title_shown_->isChecked();
    s.title = text("title");
    s.title_size = static_cast<int>(to_number(text("title_size")));
    s.title_bold = title_bold_->isChecked();
    return s;
}

// New items replace the old ones, and the table takes ownership of them.
void TitrationPanel::set_axes(const TitrationAxes& axes) {
    const double cells[2][3] = {{axes.vmin, axes.vmax, axes.vstep}, {axes.phmin, axes.phmax, axes.phstep}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            axes_->setItem(row, column, new QTableWidgetItem(qt_number(cells[row][column])));
}

// Reads the current texts, so repeated calls compound: two calls with √10 turn Ca 0.1 into about
// 1, written back through number_text.
void TitrationPanel::scale_concentrations(double factor) {
    for (const char* name : {"Ca", "Cb"})
        field(name)->setText(qt_number(to_number(text(name)) * factor));
}

}  // namespace quelvane
