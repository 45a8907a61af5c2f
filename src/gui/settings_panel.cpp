/*
 * Base for the diagrams' settings columns. Its factories make check boxes, text fields, size boxes
 * and labels, captioned through the catalogue texts and wired to redraw_requested. Check boxes
 * redraw on toggle unless filling_ is set, text fields on Enter, and size boxes when editing
 * finishes.
 */
#include "gui/settings_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "gui/catalogue_texts.h"
#include "gui/diagram_controls.h"

namespace quelvane {

SettingsPanel::SettingsPanel(CatalogueTexts& texts, QWidget* parent) : QWidget(parent), texts_(texts) {}

QCheckBox* SettingsPanel::check_box(int caption, QWidget* parent, int hint) {
    auto* box = new QCheckBox(parent ? parent : this);
    // With caption 0, only a hint is set, and only when one is given.
    if (caption) texts_.caption(box, caption, hint);
    else if (hint) texts_.hint(box, hint);  // a caption the same in every language, set by the caller
    return box;
}

QCheckBox* SettingsPanel::redrawing_check(int caption, QWidget* parent, int hint) {
    QCheckBox* box = check_box(caption, parent, hint);
    redraw_on_toggle(box);
    return box;
}

QLineEdit* SettingsPanel::redrawing_edit(const char* name, int width, QWidget* parent) {
    auto* edit = new QLineEdit(parent ? parent : this);
    edit->setObjectName(name);
    if (width) edit->setFixedWidth(width);
    redraw_on_enter(edit);
    return edit;
}

QSpinBox* SettingsPanel::redrawing_size(const char* name, QWidget* parent) {
    QSpinBox* box = size_box(parent ? parent : this);
    box->setObjectName(name);
    redraw_on_size(box);
    return box;
}

QLabel* SettingsPanel::caption_label(int message, QWidget* parent) {
    auto* label = new QLabel(parent ? parent : this);
    texts_.caption(label, message);
    return label;
}

void SettingsPanel::redraw_on_toggle(QCheckBox* box) {
    connect(box, &QCheckBox::toggled, this, [this] {
        // Toggles made while filling_ is set are ignored.
        if (!filling_) emit redraw_requested();
    });
}

void SettingsPanel::redraw_on_enter(QLineEdit* edit) {
    connect(edit, &QLineEdit::returnPressed, this, &SettingsPanel::redraw_requested);
}

void SettingsPanel::redraw_on_size(QSpinBox* box) {
    // editingFinished is used rather than valueChanged, so stepping the value does not redraw at
    // each step.
    connect(box, &QSpinBox::editingFinished, this, &SettingsPanel::redraw_requested);
}

}  // namespace quelvane
