/*
 * Builds the settings panel of the Korjinski diagram and keeps it in step with a KorjinskiSettings
 * held by reference. The constructor stacks four sections in one column: ratios and axis titles,
 * text options, the axis grid with its arrow buttons, and the file buttons with the mineral table.
 * show_settings writes the settings into the widgets with `filling_` set, so the change signals
 * raised by those writes neither store back nor redraw, and read_settings copies the free edits
 * back. Most user edits emit redraw_requested, while the remaining buttons only emit signals for
 * the owner to handle.
 */
#include "gui/korjinski_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/catalogue_texts.h"
#include "gui/desktop_dialogs.h"
#include "gui/message_dialog.h"
#include "gui/mineral_table.h"
#include "gui/ui_text_ids.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace ui = ui_text;

namespace {

std::string text_of(const QLineEdit* edit) { return edit->text().toStdString(); }

// Values run from 0 to 500. With keyboard tracking off, valueChanged fires when a typed value is
// committed rather than at each keystroke, so one edit gives one redraw.
QSpinBox* size_box(QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(0, 500);
    box->setKeyboardTracking(false);
    box->setFixedWidth(52);
    return box;
}

// The swatch shows the colour through its style sheet; e.g. red gives "background: rgb(255,0,0);".
void show_colour(QPushButton* swatch, Rgb colour) {
    swatch->setStyleSheet(QStringLiteral("background: rgb(%1,%2,%3);").arg(colour.r).arg(colour.g).arg(colour.b));
}

// Pixel height of each axis grid row, also used to fix the grid's overall height.
constexpr int axis_row_height = 20;
// The arrows read the same in every language.
const QString arrow_captions[] = {QStringLiteral("←"), QStringLiteral("→"), QStringLiteral("↑"), QStringLiteral("↓")};

}  // namespace

KorjinskiPanel::KorjinskiPanel(KorjinskiSettings& settings, CatalogueTexts& texts, DesktopDialogs& desktop, QWidget* parent)
    : SettingsPanel(texts, parent), settings_(settings), desktop_(desktop) {
    setObjectName("korjinski_panel");
    // The column layout is set on the panel first, because each build_ step appends to layout()
    // cast to QVBoxLayout.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    build_ratios();
    build_texts();
    build_axes();
    build_files();
    // The ignored horizontal size policy keeps long texts from widening the panel.
    for (auto* edit : findChildren<QLineEdit*>()) edit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Filled last, once every widget exists.
    show_settings();
}

void KorjinskiPanel::build_ratios() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    // Grid rows 0 to 2 hold the X, Y and Z ratio lists.
    const int captions[] = {ui::korjinski_x_axis, ui::korjinski_y_axis, ui::korjinski_z_axis};
    for (int axis = 0; axis < 3; ++axis) {
        auto* caption = new QLabel(this);
        texts_.caption(caption, captions[axis]);
        auto* list = new QComboBox(this);
        list->setObjectName(QStringLiteral("ratio_%1").arg(axis));
        // Items follow korjinski_ratio_names, so an item's index is the KorjinskiRatio value that
        // ratio_chosen and show_settings cast.
        for (std::string_view name : korjinski_ratio_names) list->addItem(to_qt(name));
        // activated fires only on a user choice, so setCurrentIndex in show_settings does not
        // re-enter ratio_chosen.
        connect(list, &QComboBox::activated, this, [this, axis](int index) { ratio_chosen(axis, index); });
        ratios_[static_cast<std::size_t>(axis)] = list;
        grid->addWidget(caption, axis, 0);
        grid->addWidget(list, axis, 1);
    }
    x_title_ = new QLineEdit(this);
    y_title_ = new QLineEdit(this);
    // The X and Y titles span columns 2 to 5. Row 2 holds Z's value, minus, plus and step in
    // columns 2 to 5.
    grid->addWidget(x_title_, 0, 2, 1, 4);
    grid->addWidget(y_title_, 1, 2, 1, 4);
    z_value_ = new QLineEdit(this);
    z_value_->setObjectName("z_value");
    z_step_ = new QLineEdit(this);
    z_step_->setObjectName("z_step");
    grid->addWidget(z_value_, 2, 2);
    for (const int sign : {-1, 1}) {
        auto* b = new QPushButton(sign < 0 ? QStringLiteral("-") : QStringLiteral("+"), this);
        b->setObjectName(sign < 0 ? "z_minus" : "z_plus");
        b->setFixedWidth(28);
        // The buttons only emit -1 or +1; the owner changes the Z value.
        connect(b, &QPushButton::clicked, this, [this, sign] { emit z_step_requested(sign); });
        grid->addWidget(b, 2, sign < 0 ? 3 : 4);
    }
    grid->addWidget(z_step_, 2, 5);
    // Return in the titles or the Z value redraws; the step edit has no such connection.
    for (QLineEdit* edit : {x_title_, y_title_, z_value_})
        connect(edit, &QLineEdit::returnPressed, this, &KorjinskiPanel::redraw_requested);
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);
}

void KorjinskiPanel::build_texts() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    temperature_ = new QComboBox(this);
    temperature_->setObjectName("temperature");
    for (std::string_view t : korjinski_temperatures) temperature_->addItem(to_qt(t));
    connect(temperature_, &QComboBox::activated, this, &KorjinskiPanel::redraw_requested);
    grid->addWidget(caption_label(ui::korjinski_temperature), 0, 0);
    grid->addWidget(temperature_, 0, 1);
    auto* resolution = new QLabel(this);
    // Registered with texts_, so a language change rebuilds the caption with " = " after it.
    texts_.add([this, resolution] { resolution->setText(texts_.text(ui::korjinski_resolution) + QStringLiteral(" = ")); });
    resolution_ = new QLineEdit(this);
    resolution_->setObjectName("resolution");
    connect(resolution_, &QLineEdit::returnPressed, this, &KorjinskiPanel::redraw_requested);
    grid->addWidget(resolution, 0, 2);
    grid->addWidget(resolution_, 0, 3);

    title_ = redrawing_edit("title");
    grid->addWidget(caption_label(ui::diagram_title), 1, 0);
    grid->addWidget(title_, 1, 1, 1, 3);

    text_size_ = size_box(this);
    label_size_ = size_box(this);
    // setValue in show_settings raises valueChanged, hence the filling_ guard.
    for (QSpinBox* box : {text_size_, label_size_})
        connect(box, &QSpinBox::valueChanged, this, [this] {
            if (!filling_) emit redraw_requested();
        });
    label_colour_ = new QPushButton(this);
    label_colour_->setObjectName("label_colour");
    label_colour_->setFixedSize(22, 18);
    texts_.hint(label_colour_, ui::korjinski_silica_colour_hint);
    connect(label_colour_, &QPushButton::clicked, this, [this] {
        // With no choice, the colour and the picture stay as they are. A choice goes straight into
        // the settings, since read_settings does not read the colour.
        if (const auto chosen = desktop_.choose_colour(settings_.label_colour)) {
            settings_.label_colour = *chosen;
            show_colour(label_colour_, *chosen);
            emit redraw_requested();
        }
    });
    grid->addWidget(caption_label(ui::korjinski_text_size), 2, 0);
    grid->addWidget(text_size_, 2, 1);
    grid->addWidget(caption_label(ui::diagram_size), 2, 2);
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(label_size_);
    sizes->addWidget(label_colour_);
    grid->addLayout(sizes, 2, 3);

    labels_ = new QComboBox(this);
    labels_->setObjectName("labels");
    // Item order follows LabelChoice, as show_settings and read_settings cast the index both ways.
    texts_.items(labels_, {ui::diagram_label_nothing, ui::diagram_label_label, ui::diagram_label_name,
                           ui::diagram_label_number, ui::diagram_label_date});
    connect(labels_, &QComboBox::activated, this, &KorjinskiPanel::redraw_requested);
    grid->addWidget(caption_label(ui::diagram_show_labels), 3, 0);
    grid->addWidget(labels_, 3, 1);
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);
}

void KorjinskiPanel::build_axes() {
    axes_ = new QTableWidget(3, 5, this);
    axes_->setObjectName("axis_grid");
    axes_->setVerticalHeaderLabels({QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")});
    QStringList headings;
    // The first heading is skipped, so headings 1 to 5 name the five columns.
    for (std::size_t c = 1; c < korjinski_axis_headings.size(); ++c) headings << to_qt(korjinski_axis_headings[c]);
    axes_->setHorizontalHeaderLabels(headings);
    axes_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    axes_->verticalHeader()->setDefaultSectionSize(axis_row_height);
    // The height is fixed to the header, exactly three rows and 4 pixels; e.g. a 25-pixel header
    // gives 25 + 60 + 4 = 89.
    axes_->setFixedHeight(axes_->horizontalHeader()->sizeHint().height() + 3 * axis_row_height + 4);
    connect(axes_, &QTableWidget::cellChanged, this, [this](int row, int column) {
        // setText and setItem in show_settings raise cellChanged, which must not write back.
        if (filling_) return;
        // Table rows and columns are 0-based, while the grid is 1-based with the column first;
        // e.g. Y's third cell (row 1, column 2) is stored by set_cell(3, 2).
        settings_.axis_grid.set_cell(column + 1, row + 1, axes_->item(row, column)->text().toStdString());
        emit redraw_requested();
    });
    static_cast<QVBoxLayout*>(layout())->addWidget(axes_);

    auto* arrows = new QHBoxLayout;
    // Directions 0 to 3 are left, right, up and down, in the order of arrow_captions.
    for (int direction = 0; direction < 4; ++direction) {
        auto* b = new QPushButton(arrow_captions[direction], this);
        b->setObjectName(QStringLiteral("arrow_%1").arg(direction));
        connect(b, &QPushButton::clicked, this, [this, direction] {
            // The Ctrl key is read at the moment of the click, so Ctrl+click emits true.
            emit arrow_pressed(direction, QApplication::keyboardModifiers() & Qt::ControlModifier);
        });
        arrows_[static_cast<std::size_t>(direction)] = b;
        arrows->addWidget(b);
    }
    static_cast<QVBoxLayout*>(layout())->addLayout(arrows);
}

void KorjinskiPanel::build_files() {
    auto* row = new QHBoxLayout;
    // Each button connects straight to a panel signal through the member pointer; the owner does
    // the saving, loading and help.
    const auto add = [this, row](int caption, void (KorjinskiPanel::*signal)()) {
        auto* b = new QPushButton(this);
        texts_.caption(b, caption);
        connect(b, &QPushButton::clicked, this, signal);
        row->addWidget(b);
    };
    add(ui::korjinski_save, &KorjinskiPanel::save_requested);
    add(ui::korjinski_load, &KorjinskiPanel::load_requested);
    add(ui::korjinski_help, &KorjinskiPanel::help_requested);
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->addLayout(row);
    file_ = new QLabel(this);
    file_->setObjectName("mineral_file");
    column->addWidget(file_);
    read_out_ = new QLabel(this);
    read_out_->setObjectName("read_out");
    read_out_->setWordWrap(true);
    column->addWidget(read_out_);
    minerals_ = new MineralTable(settings_.minerals, settings_.field_colours, desktop_, this);
    connect(minerals_, &MineralTable::minerals_changed, this, &KorjinskiPanel::redraw_requested);
    // Stretch factor 1 gives the mineral table the height left over.
    column->addWidget(minerals_, 1);
}

void KorjinskiPanel::ratio_chosen(int axis, int index) {
    // An index outside the ratio list changes nothing.
    if (index < 0 || index >= static_cast<int>(korjinski_ratio_names.size())) return;
    const auto ratio = static_cast<KorjinskiRatio>(index);
    const std::string name(korjinski_ratio_names[static_cast<std::size_t>(index)]);
    // show_settings below would overwrite edits not yet stored, so they are read into the settings
    // first.
    read_settings();
    // Choosing an X or Y ratio also replaces that axis title with the ratio's name; e.g. index 2
    // gives korjinski_ratio_names[2]. Z has no title.
    if (axis == 0) settings_.x_ratio = ratio, settings_.x_title = name;
    if (axis == 1) settings_.y_ratio = ratio, settings_.y_title = name;
    if (axis == 2) settings_.z_ratio = ratio;
    show_settings();
    emit redraw_requested();
}

void KorjinskiPanel::show_settings() {
    // Held true for the whole fill, so every signal the setters raise is ignored by the guarded
    // handlers.
    filling_ = true;
    const KorjinskiSettings& s = settings_;
    ratios_[0]->setCurrentIndex(static_cast<int>(s.x_ratio));
    ratios_[1]->setCurrentIndex(static_cast<int>(s.y_ratio));
    ratios_[2]->setCurrentIndex(static_cast<int>(s.z_ratio));
    x_title_->setText(to_qt(s.x_title));
    y_title_->setText(to_qt(s.y_title));
    z_value_->setText(to_qt(s.z_value));
    z_step_->setText(to_qt(s.z_step));
    temperature_->setCurrentIndex(s.temperature);
    resolution_->setText(to_qt(s.resolution));
    title_->setText(to_qt(s.title));
    text_size_->setValue(s.text_size);
    label_size_->setValue(s.label_size);
    show_colour(label_colour_, s.label_colour);
    labels_->setCurrentIndex(static_cast<int>(s.label_choice));
    // The items stay: a pass started from an edit of this grid comes back here before the edit ends.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) {
            const QString text = to_qt(s.axis_grid.cell(c + 1, r + 1));
            if (QTableWidgetItem* cell = axes_->item(r, c)) cell->setText(text);
            else axes_->setItem(r, c, new QTableWidgetItem(text));
        }
    file_->setText(to_qt(s.file_name));
    filling_ = false;
}

void KorjinskiPanel::read_settings() {
    // Ratios, the colour and the axis grid are not read here, because they are stored as soon as
    // they change.
    KorjinskiSettings& s = settings_;
    s.x_title = text_of(x_title_);
    s.y_title = text_of(y_title_);
    s.z_value = text_of(z_value_);
    s.z_step = text_of(z_step_);
    // A list with no current item gives -1, which is read as 0.
    s.temperature = std::max(temperature_->currentIndex(), 0);
    s.resolution = text_of(resolution_);
    s.title = text_of(title_);
    s.text_size = text_size_->value();
    s.label_size = label_size_->value();
    s.label_choice = static_cast<LabelChoice>(std::max(labels_->currentIndex(), 0));
}

void KorjinskiPanel::show_read_out(const QString& text) { read_out_->setText(text); }

}  // namespace quelvane
