/*
 * Builders for the small controls of the diagram windows: compact grids, size spin boxes, and
 * combo boxes whose captions come from the catalogue, plus a colour swatch button. Each combo's
 * item index follows the order of its id list. alignment_index and alignment_of map between the
 * alignment box's order (right, centre, left) and HorizontalAnchor, and alignment_of sends any
 * other index to right.
 */
#include "gui/diagram_controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QMouseEvent>
#include <QSpinBox>

#include "gui/catalogue_texts.h"
#include "gui/ui_text_ids.h"

namespace quelvane {

namespace ui = ui_text;

QString qt_text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QSpinBox* size_box(QWidget* parent, int maximum) {
    auto* box = new QSpinBox(parent);
    box->setRange(0, maximum);
    // With keyboard tracking off, valueChanged fires only on Enter or loss of focus, not on every
    // digit typed.
    box->setKeyboardTracking(false);
    box->setFixedWidth(56);
    return box;
}

QGridLayout* compact_grid() {
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    return grid;
}

QComboBox* label_choice_box(CatalogueTexts& texts, QWidget* parent) {
    auto* box = new QComboBox(parent);
    // Indices 0 to 4 are nothing, label, name, number and date, in the order of this list.
    texts.items(box, {ui::diagram_label_nothing, ui::diagram_label_label, ui::diagram_label_name, ui::diagram_label_number,
                      ui::diagram_label_date});
    return box;
}

QComboBox* alignment_box(CatalogueTexts& texts, QWidget* parent) {
    auto* box = new QComboBox(parent);
    texts.items(box, {ui::diagram_align_right, ui::diagram_align_centre, ui::diagram_align_left});
    return box;
}

// Any anchor that is neither right nor centre maps to 2, the left item.
int alignment_index(HorizontalAnchor anchor) {
    return anchor == HorizontalAnchor::right ? 0 : anchor == HorizontalAnchor::centre ? 1 : 2;
}

HorizontalAnchor alignment_of(int index) {
    return index == 1 ? HorizontalAnchor::centre : index == 2 ? HorizontalAnchor::left : HorizontalAnchor::right;
}

QComboBox* page_format_box(CatalogueTexts& texts, QWidget* parent) {
    auto* box = new QComboBox(parent);
    // Index 0 is the square page from the catalogue. Index 1 is the fixed "A4 " text, which is not
    // translated.
    texts.items(box, {ui::diagram_square_page});
    box->addItem(QStringLiteral("A4 "));
    return box;
}

ColourSwatch::ColourSwatch(QWidget* parent) : QPushButton(parent) { setFixedSize(24, 18); }

void ColourSwatch::show_colour(Rgb colour) {
    setStyleSheet(QStringLiteral("background: rgb(%1,%2,%3);").arg(colour.r).arg(colour.g).arg(colour.b));
}

// The signal is emitted only when the release happens inside the swatch, so dragging off cancels
// it. Unlike clicked, it carries which mouse button was used.
void ColourSwatch::mouseReleaseEvent(QMouseEvent* event) {
    QPushButton::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint())) emit pressed_with(event->button());
}

}  // namespace quelvane
