/*
 * Builds the Riverside/Wilcox settings column as grids stacked in a vertical layout, then keeps
 * the widgets and the shared RiversideSettings in step. show_settings writes the settings into the
 * widgets with filling_ set, so the toggled and cellChanged handlers stay silent; read_settings
 * copies the widgets back. Colour swatches and the quality-name table write straight into the
 * settings. A variant or sodium-quantity choice reads the widgets, calls the matching choose_
 * function, then shows the settings again. A catalogue change swaps default texts through
 * follow_catalogue_defaults.
 */
#include "gui/riverside_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/catalogue_texts.h"
#include "gui/desktop_dialogs.h"
#include "gui/diagram_controls.h"
#include "gui/ui_text_ids.h"

namespace quelvane {

namespace ui = ui_text;

namespace {

std::string text_of(const QLineEdit* edit) { return edit->text().toStdString(); }

// The label choices of this window, in the order of LabelChoice without "date".
constexpr int label_choices = 4;
// Pixel widths of the quality-name columns n, name, X and Y.
constexpr int quality_column_widths[] = {20, 75, 50, 50};

}  // namespace

RiversidePanel::RiversidePanel(RiversideSettings& settings, CatalogueTexts& texts, DesktopDialogs& desktop,
                               QWidget* parent)
    : SettingsPanel(texts, parent), settings_(settings), desktop_(desktop) {
    setObjectName("riverside_panel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    build_diagram_choice();
    build_texts();
    build_drawing_options();
    build_quality_names();
    // The order matters: each build_ appends its grid below the last, and build_drawing_options
    // connects title_size_, which build_texts creates.
    build_modes();
    // Long captions and items must not widen the settings column past the window.
    for (auto* list : findChildren<QComboBox*>()) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(6);
        list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    for (auto* edit : findChildren<QLineEdit*>()) edit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    texts_.add([this] { follow_catalogue_defaults(); });
}

// colour refers to a field of settings_, so a chosen colour goes into the settings at once;
// read_settings copies no colours. A zero hint sets no tooltip.
ColourSwatch* RiversidePanel::swatch(Rgb& colour, int hint, const char* name) {
    auto* box = new ColourSwatch(this);
    box->setObjectName(name);
    if (hint) texts_.hint(box, hint);
    connect(box, &ColourSwatch::pressed_with, this, [this, box, &colour] {
        // A cancelled choice leaves the colour as it was; the swatch is repainted either way.
        if (const auto chosen = desktop_.choose_colour(colour)) colour = *chosen;
        box->show_colour(colour);
    });
    return box;
}

void RiversidePanel::build_diagram_choice() {
    auto* grid = compact_grid();
    show_variant_ = new QCheckBox(this);
    texts_.caption(show_variant_, ui::diagram_title2);
    // filling_ keeps show_settings from emitting a redraw for each box it sets.
    connect(show_variant_, &QCheckBox::toggled, this, [this] {
        if (!filling_) emit redraw_requested();
    });
    grid->addWidget(show_variant_, 0, 0);
    variants_ = new QButtonGroup(this);
    // Button ids 0 to 2 are cast straight to RiversideVariant in the handler below.
    for (int v = 0; v < 3; ++v) {
        auto* radio = new QRadioButton(qt_text(riverside_variant_names[static_cast<std::size_t>(v)]), this);
        radio->setObjectName(QStringLiteral("riverside_variant_%1").arg(v));
        variants_->addButton(radio, v);
        grid->addWidget(radio, 0, v + 1);
    }
    connect(variants_, &QButtonGroup::idClicked, this, [this](int id) {
        // Reading first keeps edits not yet read, such as a title typed without Enter, before
        // show_settings rewrites every widget.
        read_settings();
        choose_riverside_variant(settings_, static_cast<RiversideVariant>(id));
        show_settings();
        emit redraw_requested();
    });

    auto* conductivity_caption = new QLabel(this);
    texts_.caption(conductivity_caption, ui::riverside_conductivity);
    conductivity_ = new QComboBox(this);
    conductivity_->setObjectName("riverside_conductivity");
    texts_.items(conductivity_, {ui::riverside_measured, ui::riverside_calculated});
    // activated fires only on a user choice, not on setCurrentIndex in show_settings, so no
    // filling_ test is needed here.
    connect(conductivity_, &QComboBox::activated, this, &RiversidePanel::redraw_requested);
    grid->addWidget(conductivity_caption, 1, 0);
    grid->addWidget(conductivity_, 1, 1, 1, 3);

    quantity_ = new QComboBox(this);
    quantity_->setObjectName("riverside_quantity");
    // An item's index is cast to SodiumQuantity, so the items must follow that enum's order.
    for (const auto item : sodium_quantity_items) quantity_->addItem(qt_text(item));
    connect(quantity_, &QComboBox::activated, this, [this](int index) {
        read_settings();
        choose_sodium_quantity(settings_, static_cast<SodiumQuantity>(index));
        show_settings();
        emit redraw_requested();
    });
    grid->addWidget(new QLabel(QStringLiteral("[meq/L]"), this), 2, 0);
    grid->addWidget(quantity_, 2, 1, 1, 3);
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);
}

void RiversidePanel::build_texts() {
    auto* grid = compact_grid();
    show_title_ = redrawing_check(ui::diagram_title);
    title_ = new QLineEdit(this);
    title_->setObjectName("riverside_title");
    redraw_on_enter(title_);
    title_size_ = size_box(this, 500);
    bold_ = new QCheckBox(this);
    texts_.caption(bold_, ui::diagram_bold);
    text_colour_ = swatch(settings_.text_colour, ui::riverside_text_colour_hint, "riverside_text_colour");
    grid->addWidget(show_title_, 0, 0);
    grid->addWidget(title_, 0, 1);
    grid->addWidget(title_size_, 0, 2);
    grid->addWidget(bold_, 0, 3);
    grid->addWidget(text_colour_, 0, 4);

    x_title_ = new QLineEdit(this);
    redraw_on_enter(x_title_);
    grid->addWidget(new QLabel(QStringLiteral("X"), this), 1, 0);
    grid->addWidget(x_title_, 1, 1, 1, 4);
    // Rows 2 to 4 hold the three y titles, in the same order as y_titles_ and the settings'
    // y_titles.
    const char* quantities[] = {"SAR", "Na%", "ESP"};
    for (int q = 0; q < 3; ++q) {
        y_titles_[static_cast<std::size_t>(q)] = new QLineEdit(this);
        redraw_on_enter(y_titles_[static_cast<std::size_t>(q)]);
        grid->addWidget(new QLabel(QString::fromLatin1(quantities[q]), this), 2 + q, 0);
        grid->addWidget(y_titles_[static_cast<std::size_t>(q)], 2 + q, 1, 1, 4);
    }
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);
}

void RiversidePanel::build_drawing_options() {
    auto* grid = compact_grid();
    auto* line_caption = new QLabel(this);
    texts_.caption(line_caption, ui::riverside_line_width);
    line_width_ = size_box(this, 50);
    line_colour_ = swatch(settings_.line_colour, ui::riverside_line_colour_hint, "riverside_line_colour");
    colour_mode_ = new QComboBox(this);
    texts_.items(colour_mode_, {ui::diagram_colour, ui::diagram_black_and_white, ui::diagram_grey});
    connect(colour_mode_, &QComboBox::activated, this, &RiversidePanel::redraw_requested);
    grid_lines_ = redrawing_check(ui::riverside_grid_lines);
    grid->addWidget(line_caption, 0, 0);
    grid->addWidget(line_width_, 0, 1);
    grid->addWidget(line_colour_, 0, 2);
    grid->addWidget(grid_lines_, 0, 3);

    auto* label_caption = new QLabel(this);
    texts_.caption(label_caption, ui::diagram_show_labels);
    labels_ = new QComboBox(this);
    labels_->setObjectName("riverside_labels");
    texts_.items(labels_, {ui::diagram_label_nothing, ui::diagram_label_label, ui::diagram_label_name,
                           ui::diagram_label_number});
    connect(labels_, &QComboBox::activated, this, &RiversidePanel::redraw_requested);
    label_size_ = size_box(this, 500);
    angle_ = new QLineEdit(this);
    angle_->setFixedWidth(36);
    texts_.hint(angle_, ui::diagram_angle_hint);
    connect(angle_, &QLineEdit::returnPressed, this, &RiversidePanel::redraw_requested);
    grid->addWidget(label_caption, 1, 0);
    grid->addWidget(labels_, 1, 1);
    grid->addWidget(label_size_, 1, 2);
    grid->addWidget(angle_, 1, 3);
    use_label_colour_ = redrawing_check(ui::riverside_label_colour);
    label_colour_ = swatch(settings_.label_colour, ui::diagram_text_colour_hint, "riverside_label_colour");
    grid->addWidget(use_label_colour_, 2, 0, 1, 3);
    grid->addWidget(label_colour_, 2, 3);

    legend_ = redrawing_check(ui::diagram_legend);
    legend_->setObjectName("riverside_legend");
    legend_x_ = size_box(this, 1000);
    legend_y_ = size_box(this, 1000);
    // Spin boxes redraw once editing finishes, not at each step of the value.
    for (auto* box : {title_size_, line_width_, label_size_, legend_x_, legend_y_})
        connect(box, &QSpinBox::editingFinished, this, &RiversidePanel::redraw_requested);
    grid->addWidget(legend_, 3, 0);
    grid->addWidget(legend_x_, 3, 1);
    grid->addWidget(legend_y_, 3, 2);
    grid->addWidget(colour_mode_, 4, 0, 1, 2);
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);
}

void RiversidePanel::build_quality_names() {
    show_names_ = new QCheckBox(this);
    show_names_->setObjectName("riverside_show_quality_names");
    texts_.caption(show_names_, ui::riverside_show_quality_names);
    connect(show_names_, &QCheckBox::toggled, this, [this] {
        if (!filling_) emit redraw_requested();
    });
    names_ = new QTableWidget(quality_name_count, 4, this);
    names_->setObjectName("riverside_quality_names");
    names_->verticalHeader()->hide();
    names_->verticalHeader()->setDefaultSectionSize(18);
    for (int c = 0; c < 4; ++c) names_->setColumnWidth(c, quality_column_widths[c]);
    // Runs again at each catalogue change, so the name heading follows the language.
    texts_.add([this] {
        names_->setHorizontalHeaderLabels(
            {QStringLiteral("n"), texts_.text(ui::riverside_quality_heading), QStringLiteral("X"), QStringLiteral("Y")});
    });
    // Rows are 18 px, as set above; with five rows and a 22 px header the height is 22 + 90 + 4 =
    // 116.
    names_->setFixedSize(205 + 4, names_->horizontalHeader()->sizeHint().height() + 18 * quality_name_count + 4);
    connect(names_, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (filling_) return;
        // The settings' rows count from 1, the table's from 0. The cell goes into the settings at
        // once, which is why read_settings skips the names.
        settings_.quality_names.set_cell(column, row + 1, names_->item(row, column)->text().toStdString());
        emit redraw_requested();
    });
    auto* row = new QHBoxLayout;
    row->addWidget(names_);
    row->addWidget(show_names_, 0, Qt::AlignTop);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void RiversidePanel::build_modes() {
    auto* grid = compact_grid();
    modes_ = new QButtonGroup(this);
    // The button ids 0 to 2 must match the MouseMode order drawing, legend, batch.
    const int captions[] = {ui::diagram_move_drawing, ui::diagram_move_legend, ui::diagram_batch};
    for (int m = 0; m < 3; ++m) {
        auto* radio = new QRadioButton(this);
        radio->setObjectName(QStringLiteral("riverside_mode_%1").arg(m));
        texts_.caption(radio, captions[m]);
        modes_->addButton(radio, m);
        grid->addWidget(radio, m, 0);
    }
    // setChecked does not emit idClicked, so no mouse mode is announced at construction. In the
    // exclusive group one button stays checked from here on.
    modes_->button(0)->setChecked(true);
    connect(modes_, &QButtonGroup::idClicked, this,
            [this](int id) { emit mouse_mode_chosen(static_cast<MouseMode>(id)); });
    auto* options = new QPushButton(this);
    options->setObjectName("riverside_group_options");
    texts_.caption(options, ui::diagram_group_options);
    connect(options, &QPushButton::clicked, this, &RiversidePanel::group_options_requested);
    options->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    grid->addWidget(options, 3, 0);
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);
}

RiversidePanel::MouseMode RiversidePanel::mouse_mode() const { return static_cast<MouseMode>(modes_->checkedId()); }

void RiversidePanel::set_mouse_mode(MouseMode mode) { modes_->button(static_cast<int>(mode))->setChecked(true); }

void RiversidePanel::follow_catalogue_defaults() {
    RiversideSettings& s = settings_;
    const RiversideSettings start;
    // next walks defaults_ in call order: x, SAR, ESP and main title, then the five names.
    // Reordering the calls mixes up the slots.
    std::size_t next = 0;
    // A text still as the last catalogue (or the start) gave it takes the new catalogue's text.
    const auto follow = [this, &next](std::string& field, std::string_view first, int message) {
        std::string& last = defaults_[next++];
        // An empty slot means no catalogue has been followed yet, so the settings' starting text
        // stands for the last default.
        if (last.empty()) last = first;
        const std::string now = texts_.text(message).toStdString();
        // A text still equal to the last default takes the new one; a text the user changed stays.
        // last is updated either way.
        if (field == last) field = now;
        last = now;
    };
    follow(s.x_title, start.x_title, ui::riverside_x_title_default);
    // Only the SAR and ESP y titles follow the language; y_titles[1] is left as it is.
    follow(s.y_titles[0], start.y_titles[0], ui::riverside_sar_title_default);
    follow(s.y_titles[2], start.y_titles[2], ui::riverside_esp_title_default);
    follow(s.title, start.title, ui::diagram_default_title);
    const int names[quality_name_count] = {ui::riverside_quality_excellent, ui::riverside_quality_good,
                                           ui::riverside_quality_permissible, ui::riverside_quality_doubtful,
                                           ui::riverside_quality_unsuitable};
    for (int r = 1; r <= quality_name_count; ++r) {
        // Column 1 holds the name; rows run from 1 to quality_name_count.
        std::string name(s.quality_names.cell(1, r));
        follow(name, start.quality_names.cell(1, r), names[r - 1]);
        s.quality_names.set_cell(1, r, name);
    }
    // The settings changed directly, so the widgets are refreshed to match.
    show_settings();
}

void RiversidePanel::show_settings() {
    filling_ = true;
    const RiversideSettings& s = settings_;
    const bool wilcox = s.variant == RiversideVariant::wilcox;
    variants_->button(static_cast<int>(s.variant))->setChecked(true);
    show_variant_->setChecked(s.show_variant_title);
    conductivity_->setCurrentIndex(static_cast<int>(s.conductivity));
    quantity_->setCurrentIndex(static_cast<int>(s.quantity));
    show_title_->setChecked(s.show_title);
    title_->setText(qt_text(s.title));
    title_size_->setValue(s.title_size);
    bold_->setChecked(s.title_bold);
    text_colour_->show_colour(s.text_colour);
    x_title_->setText(qt_text(s.x_title));
    for (std::size_t q = 0; q < 3; ++q) y_titles_[q]->setText(qt_text(s.y_titles[q]));
    line_width_->setValue(s.line_width);
    line_colour_->show_colour(s.line_colour);
    // Only three colour modes are offered; a larger stored mode shows as the last item.
    colour_mode_->setCurrentIndex(std::min(static_cast<int>(s.colour_mode), 2));
    grid_lines_->setChecked(s.grid_lines);
    // The list has label_choices items, so a larger choice shows as the last one.
    labels_->setCurrentIndex(std::min(static_cast<int>(s.label_choice), label_choices - 1));
    label_size_->setValue(s.label_size);
    angle_->setText(qt_text(s.label_angle));
    use_label_colour_->setChecked(s.use_label_colour);
    label_colour_->show_colour(s.label_colour);
    legend_->setChecked(s.show_legend);
    legend_x_->setValue(s.legend_x);
    legend_y_->setValue(s.legend_y);
    show_names_->setChecked(s.show_quality_names);
    for (int r = 0; r < quality_name_count; ++r)
        for (int c = 0; c < 4; ++c) names_->setItem(r, c, new QTableWidgetItem(qt_text(s.quality_names.cell(c, r + 1))));
    // The quality names apply only to the Wilcox variant.
    names_->setVisible(wilcox);
    show_names_->setVisible(wilcox);
    filling_ = false;
}

void RiversidePanel::read_settings() {
    RiversideSettings& s = settings_;
    // max turns a missing selection (-1) into the first value.
    s.variant = static_cast<RiversideVariant>(std::max(0, variants_->checkedId()));
    s.show_variant_title = show_variant_->isChecked();
    s.conductivity = static_cast<ConductivitySource>(std::max(0, conductivity_->currentIndex()));
    s.quantity = static_cast<SodiumQuantity>(std::max(0, quantity_->currentIndex()));
    s.show_title = show_title_->isChecked();
    s.title = text_of(title_);
    s.title_size = title_size_->value();
    s.title_bold = bold_->isChecked();
    s.x_title = text_of(x_title_);
    for (std::size_t q = 0; q < 3; ++q) s.y_titles[q] = text_of(y_titles_[q]);
    s.line_width = line_width_->value();
    s.colour_mode = static_cast<ColourMode>(std::max(0, colour_mode_->currentIndex()));
    s.grid_lines = grid_lines_->isChecked();
    s.label_choice = static_cast<LabelChoice>(std::max(0, labels_->currentIndex()));
    s.label_size = label_size_->value();
    s.label_angle = text_of(angle_);
    s.use_label_colour = use_label_colour_->isChecked();
    s.show_legend = legend_->isChecked();
    s.legend_x = legend_x_->value();
    s.legend_y = legend_y_->value();
    s.show_quality_names = show_names_->isChecked();
}

}  // namespace quelvane
