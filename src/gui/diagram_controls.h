#pragma once
// Controls the Schoeller-Berkaloff, Stiff and Stabler settings columns share: size boxes, the
// label choice, the title alignment, the page format, and colour swatches that tell which mouse
// button clicked them.

#include <QPushButton>
#include <QString>
#include <string_view>

#include "diagrams/drawing_layer_text.h"
#include "diagrams/stiff_settings.h"
#include "workspace/groups.h"

class QComboBox;
class QGridLayout;
class QSpinBox;

namespace quelvane {

class CatalogueTexts;

QString qt_text(std::string_view text);
QSpinBox* size_box(QWidget* parent, int maximum = 2000);
QGridLayout* compact_grid();
// "rien", "libellé", "nom", "n°", "Date", in the order of LabelChoice.
QComboBox* label_choice_box(CatalogueTexts& texts, QWidget* parent);
// "à droite", "centré", "à gauche".
QComboBox* alignment_box(CatalogueTexts& texts, QWidget* parent);
int alignment_index(HorizontalAnchor anchor);
HorizontalAnchor alignment_of(int index);
// "carré", "A4 ", in the order of PageFormat.
QComboBox* page_format_box(CatalogueTexts& texts, QWidget* parent);

// A colour box: painted in its colour, it reports the button that clicked it.
class ColourSwatch : public QPushButton {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent = nullptr);
    void show_colour(Rgb colour);

signals:
    void pressed_with(Qt::MouseButton button);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace quelvane
