/*
 * Opens as a separate window that shows a text file's name above its folder, three exclusive radio
 * buttons for the unit of its concentrations, and a process button whose click is passed on as
 * process_requested. The title, button text and hint come from the message catalogue, both in the
 * constructor and whenever apply_catalogue is called again. The unit captions never change. The
 * chosen unit is the checked button's id used as an index into the units array, so the button
 * order and that array must stay in step.
 */
#include "gui/unit_panel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/message_dialog.h"
#include "gui/ui_text_ids.h"
#include "workspace/message_catalogue.h"

namespace quelvane {

namespace {
// The units in the order of their buttons; the captions are the same in every language.
constexpr ImportUnit units[] = {ImportUnit::mg_per_l, ImportUnit::meq_per_l, ImportUnit::mmol_per_l};
// Parallel to units: the caption at index i goes on the button whose id is i.
const char* const unit_captions[] = {"mg/L, ppm", "meq/L", "mmol/L"};
// Catalogue number of the process button's caption, looked up in apply_catalogue.
constexpr int process_caption = 391;  // "Traiter"
}  // namespace

UnitPanel::UnitPanel(const MessageCatalogue& catalogue, QWidget* parent)
    : QWidget(parent, Qt::Window),
      catalogue_(catalogue),
      title_(new QLabel(this)),
      file_label_(new QLabel(this)),
      units_(new QButtonGroup(this)),
      process_(new QPushButton(this)) {
    title_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    file_label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addWidget(file_label_);
    auto* row = new QHBoxLayout;
    // Button ids 0 to 2 are the indices into units and unit_captions, which unit() and unit_button
    // rely on.
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(unit_captions[i]), this);
        units_->addButton(button, i);
        row->addWidget(button);
    }
    // One button is checked from the start, so an exclusive group reports a real id rather than
    // -1.
    units_->button(0)->setChecked(true);
    layout->addLayout(row);
    layout->addWidget(process_);
    connect(process_, &QPushButton::clicked, this, &UnitPanel::process_requested);
    apply_catalogue();
}

void UnitPanel::apply_catalogue() {
    // The same catalogue text serves as both the window title and the bold heading.
    const QString title = to_qt(catalogue_.message(ui_text::unit_panel_title));
    setWindowTitle(title);
    title_->setText(title);
    process_->setText(to_qt(catalogue_.message(process_caption)));
    process_->setToolTip(to_qt(catalogue_.message(ui_text::unit_panel_run_hint)));
}

void UnitPanel::set_file(const std::filesystem::path& file) {
    file_ = file;
    // File name on the first line, its folder on the second.
    file_label_->setText(QString::fromStdString(file.filename().string()) + QLatin1Char('\n') +
                         QString::fromStdString(file.parent_path().string()));
}

void UnitPanel::set_unit(ImportUnit unit) { unit_button(unit)->setChecked(true); }

// checkedId is -1 when no button is checked; std::max turns that into index 0, which gives mg/L.
ImportUnit UnitPanel::unit() const { return units[std::max(0, units_->checkedId())]; }

QRadioButton* UnitPanel::unit_button(ImportUnit unit) const {
    // Searches units linearly; the match's index is also its button id in the group.
    for (int i = 0; i < 3; ++i)
        if (units[i] == unit) return qobject_cast<QRadioButton*>(units_->button(i));
    return nullptr;
}

}  // namespace quelvane
