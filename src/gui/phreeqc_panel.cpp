/*
 * A tool window holding five lines of text, two radio buttons that choose how the run's results
 * are shown, a run button that emits run_requested, and an X button that only hides the panel.
 * apply_catalogue sets all captions from the catalogue. The constructor calls it once, and calling
 * it again replaces the captions in place.
 */
#include "gui/phreeqc_panel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/message_dialog.h"
#include "gui/ui_text_ids.h"
#include "workspace/message_catalogue.h"

namespace quelvane {

PhreeqcPanel::PhreeqcPanel(const MessageCatalogue& catalogue, QWidget* parent)
    : QWidget(parent, Qt::Tool),
      catalogue_(catalogue),
      to_clipboard_(new QRadioButton(this)),
      three_files_(new QRadioButton(this)),
      run_(new QPushButton(this)),
      close_(new QPushButton(QStringLiteral("X"), this)) {
    setWindowTitle(QStringLiteral("Phreeq"));
    auto* layout = new QVBoxLayout(this);
    // The reference to each pointer fills the array slots, creating five labels in the order
    // apply_catalogue's texts use.
    for (auto*& text : texts_) {
        text = new QLabel(this);
        layout->addWidget(text);
    }
    auto* choice = new QGroupBox(this);
    auto* choice_layout = new QVBoxLayout(choice);
    choice_layout->addWidget(to_clipboard_);
    choice_layout->addWidget(three_files_);
    // Both radio buttons share the group box, so they are exclusive; the three files are the
    // default choice.
    three_files_->setChecked(true);
    layout->addWidget(choice);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(run_);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    layout->addLayout(buttons);
    connect(run_, &QPushButton::clicked, this, &PhreeqcPanel::run_requested);
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);
    apply_catalogue();
}

bool PhreeqcPanel::open_three_files() const { return three_files_->isChecked(); }

void PhreeqcPanel::apply_catalogue() {
    namespace ui = ui_text;
    const int texts[] = {ui::phreeqc_three_files, ui::phreeqc_list_editable, ui::phreeqc_output_file,
                         ui::phreeqc_summary_file, ui::phreeqc_indices_file};
    // 5 is the size of both texts and texts_, and index i pairs each label with its message.
    for (std::size_t i = 0; i < 5; ++i) texts_[i]->setText(to_qt(catalogue_.message(texts[i])));
    to_clipboard_->setText(to_qt(catalogue_.message(ui::phreeqc_indices_to_clipboard)));
    three_files_->setText(to_qt(catalogue_.message(ui::phreeqc_open_three_files)));
    // A space is appended after the run caption.
    run_->setText(to_qt(catalogue_.message(ui::phreeqc_run)) + QStringLiteral(" "));
    run_->setToolTip(to_qt(catalogue_.message(ui::phreeqc_run_hint)));
}

}  // namespace quelvane
