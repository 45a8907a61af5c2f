/*
 * Lets the user pick one of three conductivity copies and whether to fill only empty cells, then
 * runs that copy on the table. The three copy choices are radio buttons whose ids 0..2 index
 * copy_items, and the two mode buttons form a second, separate exclusive group. OK calls
 * copie_conductivite with the chosen copy and mode, and emits table_changed only when at least one
 * cell was copied. The panel is then hidden. apply_catalogue sets every caption from the catalogue
 * and can be called again after the language changes.
 */
#include "gui/conductivity_copy_panel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "chemistry/conductivity_copy.h"
#include "gui/message_dialog.h"
#include "gui/ui_text_ids.h"
#include "workspace/message_catalogue.h"

namespace quelvane {

namespace {
// The order here must match the button ids given in the constructor, because the checked id is
// used as an index into this array.
constexpr ConductivityCopy copy_items[] = {ConductivityCopy::ccalc_to_c25lab, ConductivityCopy::ccalc_to_c25,
                                           ConductivityCopy::c25lab_to_c25};
}  // namespace

ConductivityCopyPanel::ConductivityCopyPanel(AnalysisTable& table, Dialogs& dialogs, const MessageCatalogue& catalogue,
                                             QWidget* parent)
    : QGroupBox(parent),
      table_(table),
      dialogs_(dialogs),
      catalogue_(catalogue),
      items_(new QButtonGroup(this)),
      only_if_empty_(new QRadioButton(this)),
      always_(new QRadioButton(this)),
      ok_(new QPushButton(this)) {
    auto* layout = new QVBoxLayout(this);
    // Button id i stands for copy_items[i].
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(to_qt(conductivity_copy_caption(copy_items[i])), this);
        items_->addButton(item, i);
        layout->addWidget(item);
    }
    // A choice is checked from the start, so in normal use checkedId is never -1.
    items_->button(0)->setChecked(true);
    auto* modes = new QHBoxLayout;
    // A group of its own, so that the mode buttons exclude each other without clearing the copy
    // choice.
    auto* mode_group = new QButtonGroup(this);
    for (QRadioButton* mode : {only_if_empty_, always_}) {
        mode_group->addButton(mode);
        modes->addWidget(mode);
    }
    only_if_empty_->setChecked(true);
    modes->addWidget(ok_);
    layout->addLayout(modes);
    connect(ok_, &QPushButton::clicked, this, &ConductivityCopyPanel::copy);
    // Runs last, once every button it labels exists.
    apply_catalogue();
}

void ConductivityCopyPanel::apply_catalogue() {
    const auto text = [this](int n) { return to_qt(catalogue_.message(n)); };
    setTitle(text(ui_text::copy_panel));
    setToolTip(text(ui_text::copy_panel_hint));
    only_if_empty_->setText(text(ui_text::copy_only_if_empty));
    always_->setText(text(ui_text::copy_always));
    ok_->setText(text(ui_text::copy_ok));
}

QRadioButton* ConductivityCopyPanel::item_button(int item) const {
    // Returns nullptr for an id that has no button.
    return qobject_cast<QRadioButton*>(items_->button(item));
}

QRadioButton* ConductivityCopyPanel::mode_button(bool only_if_empty) const {
    return only_if_empty ? only_if_empty_ : always_;
}

void ConductivityCopyPanel::copy() {
    // std::max turns an id of -1 (nothing checked) into the first copy.
    const ConductivityCopy item = copy_items[std::max(0, items_->checkedId())];
    // The mode passed is true for "only if empty" and false for "always".
    const int copied = copie_conductivite(table_, item, only_if_empty_->isChecked(), dialogs_, catalogue_);
    if (copied < 0) return;  // declined: the choices stay in view
    // When no cell is copied, the panel still closes but the table is not reported as changed.
    if (copied > 0) emit table_changed();
    hide();
}

}  // namespace quelvane
