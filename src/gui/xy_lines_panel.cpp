/*
 * A collapsible panel whose checkable bar shows or hides its body and asks for a redraw. The body
 * holds the lines table, the current line number in large figures, the free segment's controls,
 * the two placement options and the segment's equation. XySettings and the widgets are kept in
 * step both ways: show_settings fills the widgets from the settings with filling_ set, and
 * read_settings copies them back. The three check boxes write back on every toggle. The segment
 * colour is written as soon as it is chosen. After a drawing pass, the owner calls show_pass to
 * show what the pass computed.
 */
#include "gui/xy_lines_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <vector>

#include "gui/catalogue_texts.h"
#include "gui/desktop_dialogs.h"
#include "gui/diagram_controls.h"
#include "gui/ui_text_ids.h"
#include "gui/xy_lines_table.h"

namespace quelvane {

namespace ui = ui_text;

namespace {

// The bar's colour, as the other overlay bars would have theirs.
const QString bar_style = QStringLiteral("QPushButton { background-color: rgb(255, 220, 150); }");
// Point size of the bold label that shows the current line number.
constexpr int current_line_points = 22;

}  // namespace

XyLinesPanel::XyLinesPanel(XySettings& settings, CatalogueTexts& texts, DesktopDialogs& desktop, QWidget* parent)
    : SettingsPanel(texts, parent), settings_(settings), desktop_(desktop) {
    setObjectName("xy_lines_panel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    bar_ = new QPushButton(this);
    bar_->setObjectName("xy_lines_bar");
    bar_->setCheckable(true);
    bar_->setStyleSheet(bar_style);
    texts_.caption(bar_, ui::xy_additional_lines);
    column->addWidget(bar_);

    body_ = new QWidget(this);
    auto* grid = new QGridLayout(body_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    table_ = new XyLinesTable(settings_, desktop_, body_);
    // An ignored horizontal size policy keeps the wide table from widening the settings column.
    table_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    current_line_ = new QLabel(body_);
    current_line_->setObjectName("xy_current_line");
    QFont big = current_line_->font();
    big.setPointSize(current_line_points);
    big.setBold(true);
    current_line_->setFont(big);
    // The table spans columns 0 to 4 of the first row; the current line label sits in column 5.
    grid->addWidget(table_, 0, 0, 1, 5);
    grid->addWidget(current_line_, 0, 5, Qt::AlignCenter);
    build_segment(grid);
    column->addWidget(body_);
    // The panel starts closed: the bar is unchecked and the body is hidden.
    body_->hide();

    // Opening or closing changes what the drawing shows, because is_open decides whether the
    // segment is drawn; so every toggle redraws, and the bar's caption turns bold while the panel
    // is open.
    connect(bar_, &QPushButton::toggled, this, [this](bool open) {
        body_->setVisible(open);
        QFont font = bar_->font();
        font.setBold(open);
        bar_->setFont(font);
        emit redraw_requested();
    });
    connect(table_, &XyLinesTable::clicked_on_table, this, &XyLinesPanel::redraw_requested);
    connect(table_, &XyLinesTable::current_line_changed, this, [this] { show_current_line(); });
    // A typed edit in the table marks the document as changed before the redraw.
    connect(table_, &ColourGridTable::edited, this, [this] {
        emit document_changed();
        emit redraw_requested();
    });
    show_settings();
}

void XyLinesPanel::build_segment(QGridLayout* grid) {
    segment_ = check_box(ui::xy_segment, body_, ui::xy_segment_hint);
    segment_->setObjectName("xy_segment");
    angle_ = new QLineEdit(body_);
    texts_.hint(angle_, ui::diagram_angle_hint);
    colour_ = new ColourSwatch(body_);
    width_ = new QSpinBox(body_);
    // Width from 0 to 100. With keyboard tracking off, the value is signalled only when editing is
    // finished, not at each keystroke.
    width_->setRange(0, 100);
    width_->setKeyboardTracking(false);
    text_ = new QLineEdit(body_);
    texts_.hint(text_, ui::xy_segment_text_hint);
    for (auto* edit : {angle_, text_}) {
        edit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        redraw_on_enter(edit);
    }
    angle_->setFixedWidth(40);
    redraw_on_size(width_);
    // The colour goes straight into the settings, because read_settings does not read it. When the
    // dialog returns no colour, nothing changes and no redraw happens.
    connect(colour_, &ColourSwatch::pressed_with, this, [this] {
        if (const auto chosen = desktop_.choose_colour(settings_.segment.colour)) {
            settings_.segment.colour = *chosen;
            colour_->show_colour(*chosen);
            emit redraw_requested();
        }
    });
    place_texts_ = check_box(ui::xy_place_texts, body_);
    place_line_ = check_box(ui::xy_place_current_line, body_);
    equation_ = new QLabel(body_);
    equation_->setObjectName("xy_segment_equation");

    grid->addWidget(segment_, 1, 0, 1, 6);
    grid->addWidget(angle_, 2, 0);
    grid->addWidget(colour_, 2, 1);
    grid->addWidget(width_, 2, 2);
    grid->addWidget(text_, 2, 3, 1, 3);
    grid->addWidget(place_texts_, 3, 0, 1, 3);
    grid->addWidget(place_line_, 3, 3, 1, 3);
    grid->addWidget(equation_, 4, 0, 1, 6);

    // The segment and "Positionner la ligne courante" exclude each other; the segment also
    // unchecks "Positionnement des textes", which in turn unchecks the segment.
    const auto exclusive = [this](QCheckBox* box, std::vector<QCheckBox*> others) {
        // filling_ silences these handlers both while show_settings fills the widgets and while
        // one box unchecks the others. Example: checking the segment unchecks both placement
        // options, their handlers return at once, and then settings are read once and one redraw
        // follows. Unchecking a box changes no others but still reads and redraws.
        connect(box, &QCheckBox::toggled, this, [this, others = std::move(others)](bool on) {
            if (filling_) return;
            if (on) {
                filling_ = true;
                for (QCheckBox* other : others) other->setChecked(false);
                filling_ = false;
            }
            // Reads every widget, so a segment angle or text typed without pressing Enter is also
            // taken in.
            read_settings();
            // Cells can be typed into only while text placement is on.
            table_->allow_typing(settings_.place_texts);
            emit redraw_requested();
        });
    };
    exclusive(segment_, {place_line_, place_texts_});
    exclusive(place_line_, {segment_});
    exclusive(place_texts_, {segment_});
}

bool XyLinesPanel::is_open() const { return bar_->isChecked(); }

void XyLinesPanel::show_settings() {
    // Without filling_, each setChecked below would fire the toggle handler and write half-filled
    // widgets back into the settings.
    filling_ = true;
    const XySegment& segment = settings_.segment;
    segment_->setChecked(segment.shown);
    angle_->setText(qt_text(segment.angle));
    colour_->show_colour(segment.colour);
    width_->setValue(segment.width);
    text_->setText(qt_text(segment.text));
    place_texts_->setChecked(settings_.place_texts);
    place_line_->setChecked(settings_.place_current_line);
    // The table's current row is set from the settings' current line before the large label shows
    // it.
    table_->allow_typing(settings_.place_texts);
    table_->show_current_line();
    show_current_line();
    filling_ = false;
}

// Reads neither the colour, which is stored when chosen, nor the table, which holds its own data.
void XyLinesPanel::read_settings() {
    XySegment& segment = settings_.segment;
    segment.shown = segment_->isChecked();
    segment.angle = angle_->text().toStdString();
    segment.width = width_->value();
    segment.text = text_->text().toStdString();
    settings_.place_texts = place_texts_->isChecked();
    settings_.place_current_line = place_line_->isChecked();
}

void XyLinesPanel::show_pass(const std::string& equation) {
    equation_->setText(qt_text(equation));
    // The angle is shown again and the table reloaded because the pass may have rewritten the
    // segment's angle and the lines.
    angle_->setText(qt_text(settings_.segment.angle));
    table_->reload();
}

void XyLinesPanel::show_current_line() { current_line_->setText(QString::number(settings_.current_line)); }

}  // namespace quelvane
