/*
 * Provides a side panel that edits the TernarySettings held in context_: the quantity for each of
 * the three corners, the title and publication, the line look, and an editor for a zone partition
 * made of line and surface tables and their counts. show_settings copies the settings into the
 * widgets with filling_ set, so the change signals Qt fires while filling neither write back nor
 * redraw. read_settings copies the widgets back and runs before saving, toggling, assigning,
 * detecting and colouring. The panel reaches the rest of the program only through hooks_, and each
 * hook is checked for presence before it is called. The last zone file and its folder are
 * remembered in one-line files in the application directory, and enter_view uses them to reopen
 * the last partition.
 */
#include "gui/ternary_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <utility>

#include "diagrams/drawing_layer.h"
#include "diagrams/ternary_numbers.h"
#include "diagrams/ternary_zone_file.h"
#include "diagrams/ternary_zones.h"
#include "gui/catalogue_texts.h"
#include "gui/desktop_dialogs.h"
#include "gui/help_memo.h"
#include "gui/message_dialog.h"
#include "gui/ui_text_ids.h"
#include "workspace/cell_text.h"
#include "workspace/ports.h"
#include "workspace/settings.h"

namespace quelvane {

namespace ui = ui_text;

namespace {

// This is the row height, in pixels, of both editor tables. Their fixed heights are derived from
// it.
constexpr int table_row_height = 15;
// These widths apply to the first six surface columns. show_settings sets only the columns that
// exist.
constexpr std::array<int, 6> surface_column_widths = {20, 130, 20, 50, 40, 40};
// This red marks the first two cells of the current row while a table has the focus.
const QColor current_row_colour(255, 0, 0);

QString qs(std::string_view text) { return to_qt(text); }
std::string text_of(const QLineEdit* field) { return field->text().toStdString(); }

// Setting autoFillBackground is required, or the Window colour set in the palette is not painted.
void set_palette_colour(QWidget* widget, QColor colour) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, colour);
    widget->setPalette(colours);
    widget->setAutoFillBackground(true);
}

QLineEdit* small_field(QWidget* parent, int width) {
    auto* field = new QLineEdit(parent);
    field->setFixedWidth(width);
    return field;
}

// Grid row 0 supplies the horizontal headings, and grid rows 1 and up become widget rows 0 and up.
// For example, a 4-row grid gives 3 widget rows. std::max keeps an empty grid at 0 rows instead of
// -1.
void fill_table(QTableWidget* widget, const Grid& grid) {
    widget->clear();
    widget->setColumnCount(grid.column_count());
    widget->setRowCount(std::max(grid.row_count() - 1, 0));
    for (int c = 0; c < grid.column_count(); ++c)
        widget->setHorizontalHeaderItem(c, new QTableWidgetItem(qs(grid.cell(c, 0))));
    for (int r = 1; r < grid.row_count(); ++r)
        for (int c = 0; c < grid.column_count(); ++c) widget->setItem(r - 1, c, new QTableWidgetItem(qs(grid.cell(c, r))));
}

}  // namespace

TernaryPanel::TernaryPanel(TernaryPanelContext context, TernaryPanelHooks hooks, QWidget* parent)
    : QWidget(parent), context_(std::move(context)), hooks_(std::move(hooks)) {
    setObjectName("ternary_panel");
    set_palette_colour(this, QColor(172, 118, 68));
    CatalogueTexts& texts = context_.texts;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    // The redraw is skipped while filling_ is set, so show_settings does not redraw once for each
    // widget it changes.
    const auto redraw = [this] {
        if (!filling_ && hooks_.redraw) hooks_.redraw();
    };

    auto* file_row = new QHBoxLayout;
    auto* file_caption = new QLabel(this);
    texts.caption(file_caption, ui::ternary_file);
    file_ = new QLineEdit(this);
    file_->setObjectName("zone_file");
    file_->setReadOnly(true);
    auto* hide_panel = new QToolButton(this);
    hide_panel->setText(QStringLiteral("×"));
    // This button only hides the panel. Its settings stay in context_.
    connect(hide_panel, &QToolButton::clicked, this, &QWidget::hide);
    file_row->addWidget(file_caption);
    file_row->addWidget(file_, 1);
    file_row->addWidget(hide_panel);
    layout->addLayout(file_row);

    auto* actions = new QHBoxLayout;
    actions->addWidget(add_button(ui::ternary_open, 0, [this] { open_file(); }));
    actions->addWidget(add_button(ui::ternary_new, 0, [this] { new_definition(); }));
    actions->addWidget(add_button(ui::ternary_edit, 0, [this] { toggle_editor(); }));
    actions->addWidget(add_button(ui::ternary_save, 0, [this] { save_file(); }));
    actions->addWidget(add_button(ui::ternary_assign, ui::ternary_assign_hint, [this] { assign(); }));
    layout->addLayout(actions);

    auto* quantities = new QGridLayout;
    quantities->setHorizontalSpacing(3);
    quantities->setVerticalSpacing(1);
    build_quantities(quantities);
    layout->addLayout(quantities);

    mirrored_ = new QCheckBox(this);
    texts.caption(mirrored_, ui::ternary_mirrored, ui::ternary_mirrored_hint);
    // Mirroring swaps the left and right row captions, so they are refreshed before the redraw.
    connect(mirrored_, &QCheckBox::toggled, this, [this, redraw] {
        show_row_captions();
        redraw();
    });
    layout->addWidget(mirrored_);

    auto* description = new QGridLayout;
    description->setVerticalSpacing(1);
    const auto described = [&](int caption, QWidget* field, int row) {
        auto* label = new QLabel(this);
        texts.caption(label, caption);
        description->addWidget(label, row, 0);
        description->addWidget(field, row, 1);
    };
    title_ = new QLineEdit(this);
    authors_ = new QLineEdit(this);
    publication_ = new QPlainTextEdit(this);
    // The publication box shows two lines plus 10 pixels of margin.
    publication_->setFixedHeight(2 * publication_->fontMetrics().lineSpacing() + 10);
    for (QLineEdit* field : {title_, authors_}) connect(field, &QLineEdit::returnPressed, this, redraw);
    described(ui::ternary_title, title_, 0);
    described(ui::ternary_authors, authors_, 1);
    described(ui::ternary_publication, publication_, 2);
    layout->addLayout(description);

    auto* look = new QGridLayout;
    look->setVerticalSpacing(1);
    auto* width_caption = new QLabel(this);
    texts.caption(width_caption, ui::ternary_line_width);
    line_width_ = small_field(this, 36);
    line_colour_ = new QPushButton(this);
    line_colour_->setObjectName("zone_line_colour");
    line_colour_->setFixedSize(22, 18);
    // If the colour chooser is cancelled, the colour stays as it was. show_settings then repaints
    // the swatch from the settings.
    connect(line_colour_, &QPushButton::clicked, this, [this, redraw] {
        if (const auto chosen = context_.desktop.choose_colour(context_.ternary.line_colour))
            context_.ternary.line_colour = *chosen;
        show_settings();
        redraw();
    });
    solid_ = new QRadioButton(QStringLiteral("_______"), this);
    dashed_ = new QRadioButton(QStringLiteral("_ _ _ _ _"), this);
    without_scale_ = new QCheckBox(this);
    texts.caption(without_scale_, ui::ternary_without_scale);
    auto* size_caption = new QLabel(this);
    texts.caption(size_caption, ui::ternary_text_size);
    text_size_ = small_field(this, 36);
    box_numbers_ = new QCheckBox(this);
    texts.caption(box_numbers_, ui::ternary_box_numbers);
    circle_numbers_ = new QCheckBox(this);
    texts.caption(circle_numbers_, ui::ternary_circle_numbers);
    reading_direction_ = new QCheckBox(this);
    texts.caption(reading_direction_, ui::ternary_reading_direction);
    for (QLineEdit* field : {line_width_, text_size_}) connect(field, &QLineEdit::returnPressed, this, redraw);
    for (QCheckBox* box : {without_scale_, box_numbers_, circle_numbers_, reading_direction_})
        connect(box, &QCheckBox::toggled, this, redraw);
    connect(dashed_, &QRadioButton::toggled, this, redraw);  // one signal for the pair
    look->addWidget(width_caption, 0, 0);
    look->addWidget(line_width_, 0, 1);
    look->addWidget(line_colour_, 0, 2);
    look->addWidget(solid_, 0, 3);
    look->addWidget(dashed_, 0, 4);
    look->addWidget(without_scale_, 0, 5);
    look->addWidget(size_caption, 1, 0);
    look->addWidget(text_size_, 1, 1);
    look->addWidget(box_numbers_, 1, 2, 1, 2);
    look->addWidget(circle_numbers_, 1, 4, 1, 2);
    look->addWidget(reading_direction_, 2, 0, 1, 3);
    layout->addLayout(look);

    // show_settings writes to every widget, so it runs only after the editor is built and the
    // remembered paths are checked.
    build_editor();
    layout->addWidget(editor_);

    forget_missing_paths();
    show_settings();
}

QPushButton* TernaryPanel::add_button(int caption, int hint, std::function<void()> action) {
    auto* b = new QPushButton(this);
    context_.texts.caption(b, caption, hint);
    connect(b, &QPushButton::clicked, this, std::move(action));
    return b;
}

// Finds a button by its displayed text. It returns the first match in findChildren order, or
// nullptr if no button shows that caption.
QAbstractButton* TernaryPanel::button(int caption) const {
    for (auto* b : findChildren<QAbstractButton*>())
        if (b->text() == context_.texts.text(caption)) return b;
    return nullptr;
}

// No range check is made here. row must be 0–2 and field 0–3, as laid out by build_quantities.
QLineEdit* TernaryPanel::quantity_field(int row, int field) const {
    return quantity_fields_[static_cast<std::size_t>(row)][static_cast<std::size_t>(field)];
}

// Column 0 holds the row captions, and columns 1–5 hold the five headings. Each row has a quantity
// list in column 1 and four fields in columns 2–5: axis text, factor, unit index and divisor,
// which match the order in read_settings.
void TernaryPanel::build_quantities(QGridLayout* grid) {
    CatalogueTexts& texts = context_.texts;
    const int headings[] = {ui::ternary_quantity, ui::ternary_axis_text, ui::ternary_factor, ui::ternary_unit_index,
                            ui::ternary_divisor};
    const int hints[] = {0, 0, 0, ui::ternary_unit_index_hint, ui::ternary_divisor_hint};
    for (int c = 0; c < 5; ++c) {
        auto* heading = new QLabel(this);
        texts.caption(heading, headings[c], hints[c]);
        grid->addWidget(heading, 0, c + 1);
    }
    const int widths[] = {110, 30, 24, 40};
    for (int row = 0; row < 3; ++row) {
        const auto r = static_cast<std::size_t>(row);
        row_captions_[r] = new QLabel(this);
        grid->addWidget(row_captions_[r], row + 1, 0);
        quantity_lists_[r] = new QComboBox(this);
        quantity_lists_[r]->setObjectName(QStringLiteral("quantity_%1").arg(row));
        quantity_lists_[r]->setMaximumWidth(90);
        grid->addWidget(quantity_lists_[r], row + 1, 1);
        // activated fires only for a user's choice, not for setCurrentIndex, so show_settings does
        // not rebuild the axis texts.
        connect(quantity_lists_[r], &QComboBox::activated, this, [this, row] { quantity_chosen(row); });
        for (int f = 0; f < 4; ++f) {
            QLineEdit* field = small_field(this, widths[f]);
            quantity_fields_[r][static_cast<std::size_t>(f)] = field;
            grid->addWidget(field, row + 1, f + 2);
        }
        connect(quantity_fields_[r][0], &QLineEdit::returnPressed, this, [this] {
            if (hooks_.redraw) hooks_.redraw();
        });
        // Enter in a factor field rebuilds that row's axis text from the chosen quantity and the
        // factor.
        connect(quantity_fields_[r][1], &QLineEdit::returnPressed, this, [this, row] { quantity_chosen(row); });
        connect(quantity_fields_[r][2], &QLineEdit::returnPressed, this, [this] {
            if (hooks_.redraw) hooks_.redraw();
        });
        // Enter in a divisor acts as Enter in the first factor field.
        connect(quantity_fields_[r][3], &QLineEdit::returnPressed, this, [this] { quantity_chosen(0); });
    }
    // The row captions are refreshed whenever the catalogue texts change.
    context_.texts.add([this] { show_row_captions(); });
}

void TernaryPanel::build_editor() {
    CatalogueTexts& texts = context_.texts;
    editor_ = new QWidget(this);
    editor_->setObjectName("zone_editor");
    set_palette_colour(editor_, QColor(202, 148, 98));
    auto* layout = new QVBoxLayout(editor_);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    auto* counts = new QGridLayout;
    counts->setVerticalSpacing(1);
    // The pointer to member picks the settings string each count field writes to, such as
    // &TernarySettings::zone_count for the second field.
    const auto count_field = [&](int caption, int row, std::string TernarySettings::*count) {
        auto* label = new QLabel(editor_);
        texts.caption(label, caption);
        QLineEdit* field = small_field(editor_, 40);
        counts->addWidget(label, row, 0);
        counts->addWidget(field, row, 1);
        connect(field, &QLineEdit::returnPressed, this, [this, field, count] { count_typed(context_.ternary.*count, field); });
        return field;
    };
    line_count_ = count_field(ui::ternary_line_count, 0, &TernarySettings::line_count);
    zone_count_ = count_field(ui::ternary_zone_count, 1, &TernarySettings::zone_count);
    surface_count_ = count_field(ui::ternary_surface_count, 2, &TernarySettings::surface_count);
    layout->addLayout(counts);

    lines_ = new QTableWidget(editor_);
    lines_->setObjectName("zone_lines");
    surfaces_ = new QTableWidget(editor_);
    surfaces_->setObjectName("zone_surfaces");
    for (QTableWidget* table : {lines_, surfaces_}) {
        table->verticalHeader()->hide();
        table->verticalHeader()->setDefaultSectionSize(table_row_height);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        // The event filter repaints both tables on focus changes, so the red current-row marking
        // appears and disappears with the focus.
        table->installEventFilter(this);
        layout->addWidget(table);
    }
    // The lines table shows six rows (6 * 15 + 24 = 114 pixels) and the surfaces table shows eight
    // (144 pixels).
    lines_->setFixedHeight(table_row_height * 6 + 24);
    surfaces_->setFixedHeight(table_row_height * 8 + 24);
    connect(lines_, &QTableWidget::cellChanged, this,
            [this](int row, int column) { table_edited(lines_, context_.ternary.lines, row, column); });
    connect(surfaces_, &QTableWidget::cellChanged, this,
            [this](int row, int column) { table_edited(surfaces_, context_.ternary.surfaces, row, column); });
    // The current rows are stored 1-based. When no cell is current the widget reports -1, which is
    // stored as 0. The guard ignores the changes that fill_table and setCurrentCell cause.
    connect(lines_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (filling_) return;
        context_.ternary.current_line_row = row + 1;
        paint_tables();
        if (hooks_.redraw) hooks_.redraw();
    });
    // Moving in the surfaces table also records the column that a later sort uses.
    connect(surfaces_, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (filling_) return;
        context_.ternary.current_surface_row = row + 1;
        surface_sort_column_ = column;
        paint_tables();
        if (hooks_.redraw) hooks_.redraw();
    });
    connect(surfaces_, &QTableWidget::cellPressed, this, [this](int, int column) { surface_sort_column_ = column; });
    // A double-click sorts the surfaces by the clicked column, after a question.
    connect(surfaces_, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        surface_sort_column_ = column;
        sort_surfaces();
    });

    auto* buttons = new QGridLayout;
    buttons->addWidget(add_button(ui::ternary_save, 0, [this] { save_file(); }), 0, 0);
    buttons->addWidget(add_button(ui::ternary_edit_text, ui::ternary_edit_text_hint, [this] { edit_text(); }), 0, 1);
    buttons->addWidget(add_button(ui::ternary_use, 0, [this] { toggle_editor(); }), 0, 2);
    buttons->addWidget(add_button(ui::ternary_detect, ui::ternary_detect_hint, [this] { detect(); }), 1, 0, 1, 2);
    buttons->addWidget(add_button(ui::ternary_colour_surfaces, ui::ternary_colour_surfaces_hint, [this] { colour(); }), 1, 2);
    layout->addLayout(buttons);
}

// The rows are bottom, right, left, or bottom, left, right when mirrored. Null widgets are
// skipped, and a missing checkbox counts as unmirrored.
void TernaryPanel::show_row_captions() {
    const bool mirrored = mirrored_ && mirrored_->isChecked();
    const int captions[] = {ui::ternary_bottom, mirrored ? ui::ternary_left : ui::ternary_right,
                            mirrored ? ui::ternary_right : ui::ternary_left};
    for (std::size_t r = 0; r < 3; ++r)
        if (row_captions_[r]) row_captions_[r]->setText(context_.texts.text(captions[r]));
}

// filling_ stays set from here to the end, so none of the signals raised below write back or
// redraw.
void TernaryPanel::show_settings() {
    filling_ = true;
    const TernarySettings& t = context_.ternary;
    file_->setText(qs(t.file_name));
    // Every heading from "T°C" to the last column, after "TDS".
    QStringList headings{QStringLiteral("TDS")};
    const AnalysisTable& table = context_.table;
    // When column_of gives a negative index, std::max starts the scan at column 0. Headings that
    // are blank after trimming are left out.
    for (int c = std::max(table.column_of("T°C"), 0); c < table.column_count(); ++c)
        if (!trim(table.cell(c, 0)).empty()) headings << qs(table.cell(c, 0));
    for (std::size_t r = 0; r < 3; ++r) {
        QComboBox* list = quantity_lists_[r];
        // A list is refilled only when its item count differs. Otherwise its items and current
        // choice stay as they are.
        if (list->count() != headings.size()) {
            list->clear();
            list->addItems(headings);
        }
        // A stored heading that is not among the items leaves the list's current choice unchanged.
        const int at = list->findText(qs(t.quantities[r].heading));
        if (at >= 0) list->setCurrentIndex(at);
        const TernaryQuantity& q = t.quantities[r];
        const std::string* fields[] = {&q.axis_text, &q.factor, &q.unit_index, &q.divisor};
        for (std::size_t f = 0; f < 4; ++f) quantity_fields_[r][f]->setText(qs(*fields[f]));
    }
    mirrored_->setChecked(t.mirrored);
    show_row_captions();
    title_->setText(qs(t.title));
    authors_->setText(qs(t.authors));
    std::string publication;
    // The publication lines are joined with "\n" and split back by read_settings.
    for (const std::string& line : t.publication) publication += (publication.empty() ? "" : "\n") + line;
    publication_->setPlainText(qs(publication));
    line_width_->setText(qs(t.line_width));
    // The swatch shows the line colour through a style sheet background.
    line_colour_->setStyleSheet(QStringLiteral("background: rgb(%1,%2,%3);")
                                    .arg(t.line_colour.r).arg(t.line_colour.g).arg(t.line_colour.b));
    (t.dashed_lines ? dashed_ : solid_)->setChecked(true);
    without_scale_->setChecked(t.without_scale);
    text_size_->setText(qs(t.text_size));
    box_numbers_->setChecked(t.box_numbers);
    circle_numbers_->setChecked(t.circle_numbers);
    reading_direction_->setChecked(t.reading_direction);
    line_count_->setText(qs(t.line_count));
    zone_count_->setText(qs(t.zone_count));
    surface_count_->setText(qs(t.surface_count));
    fill_table(lines_, t.lines);
    fill_table(surfaces_, t.surfaces);
    // Columns past the sixth keep their default width.
    for (int c = 0; c < surfaces_->columnCount() && c < 6; ++c)
        surfaces_->setColumnWidth(c, surface_column_widths[static_cast<std::size_t>(c)]);
    // A stored row of 0 means no current row, and that table's current cell is left untouched.
    if (t.current_line_row >= 1) lines_->setCurrentCell(t.current_line_row - 1, 0);
    if (t.current_surface_row >= 1) surfaces_->setCurrentCell(t.current_surface_row - 1, surface_sort_column_);
    paint_tables();
    editor_->setVisible(t.editor_shown);
    filling_ = false;
}

// The counts and the two tables are not read here. count_typed and table_edited write them into
// the settings as they are edited.
void TernaryPanel::read_settings() {
    TernarySettings& t = context_.ternary;
    for (std::size_t r = 0; r < 3; ++r) {
        TernaryQuantity& q = t.quantities[r];
        // A list with no current item leaves the stored heading unchanged.
        if (quantity_lists_[r]->currentIndex() >= 0) q.heading = quantity_lists_[r]->currentText().toStdString();
        q.axis_text = text_of(quantity_fields_[r][0]);
        q.factor = text_of(quantity_fields_[r][1]);
        q.unit_index = text_of(quantity_fields_[r][2]);
        q.divisor = text_of(quantity_fields_[r][3]);
    }
    t.mirrored = mirrored_->isChecked();
    t.title = text_of(title_);
    t.authors = text_of(authors_);
    t.publication.clear();
    const QString publication = publication_->toPlainText();
    // Splitting an empty QString would give one empty line, so an empty box gives no lines at all.
    if (!publication.isEmpty())
        for (const QString& line : publication.split(QLatin1Char('\n'))) t.publication.push_back(line.toStdString());
    t.line_width = text_of(line_width_);
    t.dashed_lines = dashed_->isChecked();
    t.without_scale = without_scale_->isChecked();
    t.text_size = text_of(text_size_);
    t.box_numbers = box_numbers_->isChecked();
    t.circle_numbers = circle_numbers_->isChecked();
    t.reading_direction = reading_direction_->isChecked();
}

// The axis text becomes "factor * heading" only when the trimmed factor reads as a number above 1.
// For example, factor "2" with heading "Ca" gives "2 * Ca", while factor "1", an empty factor or a
// non-number gives just "Ca".
void TernaryPanel::quantity_chosen(int row) {
    const auto r = static_cast<std::size_t>(row);
    const std::string heading = quantity_lists_[r]->currentText().toStdString();
    const std::string factor(trim(text_of(quantity_fields_[r][1])));
    const auto value = zone_decimal(factor);
    quantity_fields_[r][0]->setText(qs(value && *value > 1 ? factor + " * " + heading : heading));
    if (hooks_.redraw) hooks_.redraw();
}

// The line count goes through set_zone_line_count. Any other count accepted by zone_integer is
// stored as std::to_string of its value. A refused text leaves its count unchanged and shows a
// message. In every case the fields are refilled from the settings and the modified and redraw
// hooks run.
void TernaryPanel::count_typed(std::string& count, QLineEdit* field) {
    const std::string text = text_of(field);
    if (field == line_count_) {
        if (!set_zone_line_count(context_.ternary, text))
            context_.dialogs.show_message(InvalidIntegerSetting(text).message(context_.texts.messages()));
    } else if (const auto n = zone_integer(text)) {
        count = std::to_string(*n);
    } else {
        context_.dialogs.show_message(InvalidIntegerSetting(text).message(context_.texts.messages()));
    }
    show_settings();
    if (hooks_.modified) hooks_.modified();
    if (hooks_.redraw) hooks_.redraw();
}

// Widget row r is grid row r + 1, because grid row 0 holds the headings. The guard ignores the
// cellChanged signals raised while tables are filled or painted.
void TernaryPanel::table_edited(QTableWidget* widget, Grid& grid, int row, int column) {
    if (filling_) return;
    grid.set_cell(column, row + 1, widget->item(row, column)->text().toStdString());
    paint_tables();
    if (hooks_.modified) hooks_.modified();
    if (hooks_.redraw) hooks_.redraw();
}

void TernaryPanel::paint_tables() {
    // Setting backgrounds raises cellChanged, so filling_ is set here. The previous value is
    // restored afterwards, so a call from inside show_settings leaves filling_ set.
    const bool was_filling = std::exchange(filling_, true);
    const int group_column = 2;
    for (QTableWidget* table : {lines_, surfaces_}) {
        const bool focused = table->hasFocus();
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c) {
                QTableWidgetItem* item = table->item(r, c);
                if (!item) continue;
                QBrush background;
                // A number in the surfaces' third column picks its group colour. Numbers above
                // group_count use colour 0.
                if (table == surfaces_ && c == group_column && is_number(item->text().toStdString())) {
                    const int group = static_cast<int>(to_number(item->text().toStdString()));
                    const Rgb fill = group_fill(context_.colours, group > group_count ? 0 : group);
                    background = QColor(fill.r, fill.g, fill.b);
                }
                // While the table has the focus, its current row is marked in red.
                if (focused && r == table->currentRow() && c < 2) background = current_row_colour;
                item->setBackground(background);
                // Coloured cells get black text, and the others go back to the default brushes.
                item->setForeground(background == QBrush() ? QBrush() : QBrush(Qt::black));
            }
    }
    filling_ = was_filling;
}

// The event is passed on unchanged. The filter only adds the repaint on focus changes.
bool TernaryPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) paint_tables();
    return QWidget::eventFilter(watched, event);
}

std::string TernaryPanel::m(int message) const { return context_.texts.text(message).toStdString(); }

std::string TernaryPanel::zone_filter() const {
    return m(ui::ternary_files_filter) + " (*.ternaire.txt);; " + m(ui::all_files) + " (*)";
}

// The question shows the column 1-based. Answer 'O' passes true and 'N' passes false. Any other
// answer, such as the offered 'E', leaves the table as it is.
void TernaryPanel::sort_surfaces() {
    const std::string question =
        m(ui::ternary_sort_question) + " " + std::to_string(surface_sort_column_ + 1) + "  ?";
    const char answer = context_.dialogs.ask("", "ONE", question);
    if (answer != 'O' && answer != 'N') return;
    sort_surface_table(context_.ternary, surface_sort_column_, answer == 'O');
    show_settings();
    if (hooks_.modified) hooks_.modified();
    if (hooks_.redraw) hooks_.redraw();
}

std::filesystem::path TernaryPanel::last_zone_file() const {
    return read_one_line_file(context_.application_directory / std::string(zone_path_file));
}

void TernaryPanel::remember_zone_file(const std::filesystem::path& path) {
    // A path file that cannot be written only costs the next session its starting point.
    write_one_line_file(context_.application_directory / std::string(zone_folder_file), path.parent_path().string());
    // The folder file gets the parent directory, and the path file gets the full path.
    write_one_line_file(context_.application_directory / std::string(zone_path_file), path.string());
}

// The error_code overloads make a failing check count as missing instead of throwing. A remembered
// file or folder that no longer exists is reset to an empty line.
void TernaryPanel::forget_missing_paths() {
    const auto dir = context_.application_directory;
    std::error_code error;
    const std::filesystem::path file = read_one_line_file(dir / std::string(zone_path_file));
    if (!file.empty() && !std::filesystem::is_regular_file(file, error))
        write_one_line_file(dir / std::string(zone_path_file), "");
    const std::filesystem::path folder = read_one_line_file(dir / std::string(zone_folder_file));
    if (!folder.empty() && !std::filesystem::is_directory(folder, error))
        write_one_line_file(dir / std::string(zone_folder_file), "");
}

// The last zone file is reopened only when the table has no unsaved changes and no zone file is
// named yet.
void TernaryPanel::enter_view() {
    show_settings();
    const bool unsaved = hooks_.table_modified && hooks_.table_modified();
    if (unsaved || !trim(context_.ternary.file_name).empty()) return;
    const std::filesystem::path last = last_zone_file();
    if (!last.empty()) read_file(last);
}

bool TernaryPanel::read_file(const std::filesystem::path& path) {
    const auto status = lire_ternaire(path, context_.table, context_.ternary, context_.piper, context_.dialogs,
                                      context_.texts.messages());
    // On any other status the settings are left as they are, and the widgets are not refilled.
    if (status != ZoneFileStatus::read) return false;
    remember_zone_file(path);
    show_settings();
    if (hooks_.piper_settings_changed) hooks_.piper_settings_changed();
    return true;
}

void TernaryPanel::open_file() {
    // Opening a file always hides the editor, even when the dialog is then cancelled.
    context_.ternary.editor_shown = false;
    editor_->hide();
    FileDialogRequest request;
    request.title = m(ui::ternary_open_title);
    // Opening starts in the settings' folder, while saving starts in the remembered folder file.
    request.folder = context_.ternary.folder;
    request.filter = zone_filter();
    request.proposed = context_.ternary.file_name;
    const auto chosen = context_.desktop.open_file(request);
    if (!chosen) return;
    if (read_file(*chosen) && hooks_.redraw) hooks_.redraw();
}

void TernaryPanel::save_file() {
    // The widgets are read first, so the file holds what the panel shows.
    read_settings();
    FileDialogRequest request;
    request.title = m(ui::ternary_save_title);
    request.folder = read_one_line_file(context_.application_directory / std::string(zone_folder_file));
    request.filter = zone_filter();
    request.proposed = context_.ternary.file_name;
    const auto chosen = context_.desktop.save_file(request);
    if (!chosen) return;
    // The name as it will be written: a file already there is replaced only after the question.
    const std::filesystem::path path = with_zone_file_extension(*chosen);
    if (std::filesystem::exists(path) &&
        context_.dialogs.ask("", "ON", m(ui::ternary_replace_question)) != 'O')
        return;
    if (!sauve_ternaire(path, context_.ternary, context_.piper)) {
        context_.dialogs.show_message(context_.texts.text(ui::file_not_written).toStdString() + " " + path.string());
        return;
    }
    // The file name and its folder are stored separately. The file name has no directory part.
    context_.ternary.file_name = path.filename().string();
    context_.ternary.folder = path.parent_path().string();
    remember_zone_file(path);
    show_settings();
}

void TernaryPanel::new_definition() {
    // The editor is shown even when the clearing question below is declined. That question is
    // asked only when a line count is already set.
    context_.ternary.editor_shown = true;
    editor_->show();
    if (!context_.ternary.line_count.empty() &&
        context_.dialogs.ask("", "ON", m(ui::ternary_clear_question)) != 'O')
        return;
    clear_zone_definition(context_.ternary);
    // The legend goes with the partition, in both faces of the "Légende" box.
    context_.piper.show_legend = false;
    show_settings();
    if (hooks_.piper_settings_changed) hooks_.piper_settings_changed();
    if (hooks_.modified) hooks_.modified();
    if (hooks_.redraw) hooks_.redraw();
}

void TernaryPanel::toggle_editor() {
    // The widgets are read before toggling, so the refill in show_settings does not wipe unsaved
    // edits.
    read_settings();
    context_.ternary.editor_shown = !context_.ternary.editor_shown;
    show_settings();
    if (hooks_.modified) hooks_.modified();
    if (hooks_.redraw) hooks_.redraw();
}

// Opens the last remembered file, which may differ from the panel's current file, together with
// the remembered folder. Nothing happens when no file is remembered.
void TernaryPanel::edit_text() {
    const std::filesystem::path last = last_zone_file();
    if (last.empty()) return;
    const std::filesystem::path folder = read_one_line_file(context_.application_directory / std::string(zone_folder_file));
    context_.processes.open_in_editor({last}, folder);
}

void TernaryPanel::assign() {
    read_settings();
    // Without a drawing_width hook the width defaults to 1000.
    const int width = hooks_.drawing_width ? hooks_.drawing_width() : 1000;
    // A negative result means the assignment did not happen, so the modified and redraw hooks are
    // not called.
    if (assign_groups_by_zone(context_.table, context_.ternary, context_.piper, width, context_.dialogs,
                              context_.texts.messages()) < 0) return;
    if (hooks_.modified) hooks_.modified();
    if (hooks_.redraw) hooks_.redraw();
}

void TernaryPanel::detect() {
    read_settings();
    bool done = false;
    const auto run = [&](ScanTarget* target) {
        done = detect_surfaces(context_.ternary, context_.dialogs, context_.texts.messages(), target, context_.colours,
                               context_.group_table);
    };
    // With a scan hook, detection runs inside it on the target it supplies. Without one, the
    // target is nullptr.
    if (hooks_.scan) hooks_.scan([&](ScanTarget& target) { run(&target); });
    else run(nullptr);
    // The widgets are refilled even when detection fails, while the modified and redraw hooks run
    // only on success.
    show_settings();
    if (!done) return;
    if (hooks_.modified) hooks_.modified();
    if (hooks_.redraw) hooks_.redraw();
}

// Colouring runs only through the scan hook. Without one this does nothing, and no modified or
// redraw hook is called here either way.
void TernaryPanel::colour() {
    read_settings();
    if (hooks_.scan)
        hooks_.scan([&](ScanTarget& target) {
            colour_surfaces(context_.ternary, context_.dialogs, context_.texts.messages(), target, context_.colours,
                            context_.group_table);
        });
}

}  // namespace quelvane
