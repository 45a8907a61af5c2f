/*
 * Builds the main window's group panel: a fixed table with one row per group (number, editable
 * legend, fill and border swatches), a grid of action buttons, and a hidden "Grouper" box of
 * options for the assignment by legend. Each button calls GroupAssignment and passes its results
 * to after, which reloads the table and signals legend changes, then signals group changes.
 * refresh rewrites every item with loading_ set, so the itemChanged signals of the reload are not
 * taken for typing, while legend_edited writes typed legends back into the group table.
 * QtFieldDialogs maps the engine's field questions onto MessageDialog's count and length fields.
 */
#include "gui/group_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/message_dialog.h"
#include "gui/ui_text_ids.h"
#include "workspace/message_catalogue.h"
#include "workspace/groups_assignment.h"

namespace quelvane {

namespace {

QColor qt_colour(Rgb c) { return QColor(c.r, c.g, c.b); }
// The same colour as the header sections in the style sheet of show_every_group, so the number
// cells look like headings.
const QColor heading_colour(243, 227, 195);
namespace ui = ui_text;

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// Only the first two fields are used, the first with its label and value, the second with its
// value only; later fields are neither shown nor returned.
EditAnswer QtFieldDialogs::ask_fields(std::string_view title, std::string_view text,
                                      const std::vector<EditField>& fields, std::string_view yes_caption,
                                      std::string_view no_caption) {
    // The box has a count field and a length field: the first and second values asked for.
    if (!fields.empty()) dialog_.show_count_field(qt(fields[0].label), qt(fields[0].value));
    if (fields.size() > 1) dialog_.show_length_field(qt(fields[1].value));
    EditAnswer answer;
    // ask takes the no caption before the yes caption, the reverse of this method's parameters.
    answer.button = dialog_.ask(qt(title), QStringLiteral("ONE"), to_qt(text), qt(no_caption), qt(yes_caption));
    // The values come back in field order, so answer.values[i] answers fields[i] for the fields
    // shown.
    if (!fields.empty()) answer.values.push_back(dialog_.count_value().toStdString());
    if (fields.size() > 1) answer.values.push_back(dialog_.length_value().toStdString());
    return answer;
}

// Order matters: the table exists before show_every_group sizes it, and refresh comes last, once
// build_grouping_panel has made source_, so the source option is set on the first load too.
GroupPanel::GroupPanel(Grid& group_table, const GroupColourTable& colours, GroupAssignment& assignment,
                       const MessageCatalogue& messages, QWidget* parent)
    : QWidget(parent), group_table_(group_table), colours_(colours), assignment_(assignment), texts_(messages) {
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QHBoxLayout;
    auto* count = new QLabel(this);
    texts_.caption(count, ui::label_group_count, ui::label_group_count_hint);
    heading->addWidget(count);
    current_label_ = new QLabel(this);
    heading->addWidget(current_label_);
    layout->addLayout(heading);

    // One row per group and four columns: number, legend, fill and border.
    table_ = new QTableWidget(group_count, 4, this);
    // The headings are set through the catalogue texts, so apply_catalogue writes them again in
    // another language.
    texts_.add([this] {
        QStringList headings;
        for (int heading : {ui::group_table_number, ui::group_table_legend, ui::group_table_fill, ui::group_table_border})
            headings << texts_.text(heading);
        table_->setHorizontalHeaderLabels(headings);
    });
    table_->verticalHeader()->hide();
    texts_.hint(table_, ui::group_table_hint);
    // These widths are summed again in show_every_group's fixed width (44 + 250 + 30 + 30); change
    // both together.
    for (const auto& [column, width] : {std::pair{0, 44}, {1, 250}, {2, 30}, {3, 30}})
        table_->setColumnWidth(column, width);
    show_every_group();
    table_->installEventFilter(this);
    layout->addWidget(table_);
    // itemChanged also fires for every setItem of refresh; legend_edited ignores those through
    // loading_.
    connect(table_, &QTableWidget::itemChanged, this, &GroupPanel::legend_edited);
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) { current_cell_moved(row); });

    build_buttons();
    build_grouping_panel();
    layout->addWidget(grouping_);
    refresh();
}

void GroupPanel::build_buttons() {
    auto* grid = new QGridLayout;
    // Each button is named by its French caption, whatever the language shown.
    const auto add = [&](const char* name, int caption, int hint, int row, int column, std::function<void()> action) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromUtf8(name));
        // A caption of 0 gives the button only a hint; its text is then set by the caller, as for
        // the cyclic button.
        if (caption) texts_.caption(b, caption, hint);
        else texts_.hint(b, hint);
        connect(b, &QPushButton::clicked, this, std::move(action));
        grid->addWidget(b, row, column);
        return b;
    };
    add("Nom/Libellé => Légende", ui::button_group_per_row, ui::button_group_per_row_hint, 0, 0,
        [this] { after(assignment_.legend_per_row(), true); });
    add("Echantillons => Légende", ui::button_auto_grouping, ui::button_auto_grouping_hint, 0, 1, [this] {
        // A grouping was made only when the optional holds a value; the legends are then reloaded
        // and the "Grouper" box, hidden until now, is shown.
        const bool made = assignment_.automatic_grouping().has_value();
        after(false, made);
        if (made) grouping_->show();
    });
    add("=> 1..30", 0, ui::button_cyclic_groups_hint, 1, 0, [this] {
        // The cyclic assignment starts at the main window's current row when a source was given,
        // else at row 1; the caption is built from group_count while the object name stays fixed.
        after(assignment_.cyclic_assignment(current_row_ ? current_row_() : 1), false);
    })->setText(QStringLiteral("=> 1..") + QString::number(group_count));
    add("Annuler la dernière modification", ui::grouping_undo, ui::grouping_undo_hint, 1, 1,
        [this] { after(assignment_.undo(), true); });
    add("désaffecter tout (groupe=vide)", ui::grouping_unassign_all, ui::grouping_unassign_all_hint, 2, 0,
        [this] { after(assignment_.unassign_all(), false); });
    // Copying changes nothing shown, so after is not called.
    add("Copier", ui::button_legends_copy, ui::button_legends_copy_hint, 2, 1, [this] { assignment_.copy_legends(); });
    add("Coller", ui::button_legends_paste, ui::button_legends_paste_hint, 3, 0,
        [this] { after(false, assignment_.paste_legends()); });
    add("Effacer", ui::button_legends_clear, ui::button_legends_clear_hint, 3, 1,
        [this] { after(false, assignment_.clear_legends()); });
    add("Trier", ui::button_legends_sort, ui::button_legends_sort_hint, 4, 0,
        [this] { after(false, assignment_.sort_legends()); });
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);
}

void GroupPanel::build_grouping_panel() {
    auto* grouping = new QGroupBox(this);
    texts_.caption(grouping, ui::grouping_panel_title);
    grouping_ = grouping;
    auto* layout = new QGridLayout(grouping_);
    // A radio group: its caption and hint, then the captions of its items.
    const auto radio_group = [&](int title, int hint, std::initializer_list<int> items, int column) {
        auto* box = new QGroupBox(grouping_);
        texts_.caption(box, title, hint);
        auto* box_layout = new QVBoxLayout(box);
        auto* group = new QButtonGroup(box);
        int i = 0;
        for (int item : items) {
            auto* radio = new QRadioButton(box);
            texts_.caption(radio, item);
            radio->setChecked(i == 0);
            group->addButton(radio, i++);
            box_layout->addWidget(radio);
        }
        layout->addWidget(box, 0, column);
        return group;
    };
    source_ = radio_group(ui::grouping_source, ui::grouping_source_hint,
                          {ui::grouping_source_names, ui::grouping_source_labels}, 0);
    comparison_ = radio_group(ui::grouping_comparison, ui::grouping_comparison_hint,
                              {ui::grouping_comparison_equal, ui::grouping_comparison_prefix,
                               ui::grouping_comparison_contains},
                              1);
    target_ = radio_group(ui::grouping_target, ui::grouping_target_hint,
                          {ui::grouping_target_all, ui::grouping_target_unassigned}, 2);
    ignore_case_ = new QCheckBox(grouping_);
    texts_.caption(ignore_case_, ui::grouping_ignore_case, ui::grouping_ignore_case_hint);
    ignore_case_->setChecked(true);
    layout->addWidget(ignore_case_, 1, 0);
    auto* process = new QPushButton(grouping_);
    // "Traiter " with its trailing blank, which the language file cannot hold.
    texts_.add([this, process] { process->setText(texts_.text(ui::grouping_run) + QLatin1Char(' ')); });
    texts_.hint(process, ui::grouping_run_hint);
    process->setObjectName(QStringLiteral("Traiter "));
    layout->addWidget(process, 1, 2);
    connect(process, &QPushButton::clicked, this, [this] {
        // The options are read just before the assignment, so it uses the radio buttons and check
        // box as they stand at the click.
        read_options();
        after(assignment_.assign_by_legend(), false);
    });
    // Stays hidden until an automatic grouping succeeds.
    grouping_->hide();
}

// Copies the radio and check box states into the assignment's options, id 1 choosing the second
// item of a group.
void GroupPanel::read_options() {
    auto& options = assignment_.options();
    options.source = source_->checkedId() == 1 ? GroupSource::libelles : GroupSource::noms;
    // checkedId is -1 when nothing is checked, and std::max turns that into 0, the first item; the
    // cast takes the id as the enum value, so the items' order here follows LegendComparison's.
    options.comparison = static_cast<LegendComparison>(std::max(comparison_->checkedId(), 0));
    options.target = target_->checkedId() == 1 ? GroupTarget::non_affectes : GroupTarget::tous;
    options.ignore_case = ignore_case_->isChecked();
}

// For example, a 1366-pixel screen gives 15-pixel rows and a 1920-pixel screen 19-pixel rows.
int group_table_row_height(int screen_width) { return screen_width <= 1400 ? 15 : 19; }

void GroupPanel::show_every_group() {
    // All thirty groups in sight at once: fixed rows, and a table as tall as they are.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the width is taken as 1366, giving 15-pixel rows.
    const int row_height = group_table_row_height(screen ? screen->geometry().width() : 1366);
    QFont small = table_->font();
    // Text 4 pixels smaller than the row, e.g. 11 pixels in 15-pixel rows, so it fits without
    // clipping.
    small.setPixelSize(row_height - 4);
    table_->setFont(small);
    table_->horizontalHeader()->setFont(small);
    // A minimum of 1 lets the rows be as small as row_height instead of the style's own minimum
    // section size.
    table_->verticalHeader()->setMinimumSectionSize(1);
    table_->verticalHeader()->setDefaultSectionSize(row_height);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setFixedHeight(row_height + 2);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * table_->frameWidth();
    // The height is the header (row_height + 2) plus one row per group plus the frame: with
    // 15-pixel rows and 30 groups, 17 + 450 pixels plus the frame.
    table_->setFixedSize(44 + 250 + 30 + 30 + frame, row_height + 2 + group_count * row_height + frame);
    // Headings on the heading colour; the current legend in light blue, its text black.
    table_->setStyleSheet(QStringLiteral("QHeaderView::section { background: rgb(243,227,195); color: black;"
                                         " border: 0px; border-right: 1px solid rgb(160,160,160); padding: 0px; }"
                                         "QTableWidget::item:selected { background: rgb(122,223,248); color: black; }"));
}

QPushButton* GroupPanel::button(const QString& caption) const { return findChild<QPushButton*>(caption); }

void GroupPanel::apply_catalogue() { texts_.apply(); }

// Every cell gets a new item each time; setItem deletes the item it replaces, so nothing is kept
// from the previous load.
void GroupPanel::refresh() {
    loading_ = true;
    for (int g = 1; g <= group_count; ++g) {
        const int row = g - 1;
        auto* number = new QTableWidgetItem(QString::number(g));
        // The number and swatch cells are enabled but neither selectable nor editable, so only the
        // legend column can be current or typed in.
        number->setFlags(Qt::ItemIsEnabled);  // only a legend is ever painted as the current cell
        number->setBackground(heading_colour);
        number->setForeground(Qt::black);
        table_->setItem(row, 0, number);
        table_->setItem(row, 1, new QTableWidgetItem(qt(group_legend(group_table_, g))));
        for (int column : {2, 3}) {
            auto* swatch = new QTableWidgetItem;
            swatch->setFlags(Qt::ItemIsEnabled);
            swatch->setBackground(qt_colour(column == 2 ? group_fill(colours_, g) : group_border(colours_, g)));
            table_->setItem(row, column, swatch);
        }
    }
    // loading_ is cleared before current_cell_moved, which does not go through itemChanged and so
    // needs no guard.
    loading_ = false;
    // A current group of 0 gives row -1, which current_cell_moved ignores, leaving the label as it
    // was.
    current_cell_moved(assignment_.current_group() - 1);
    // The source option follows "Nom/Libellé => Légende".
    if (source_) source_->button(assignment_.options().source == GroupSource::libelles ? 1 : 0)->setChecked(true);
}

// Only the legend column is written back, row r going to group r + 1; both signals follow each
// typed change.
void GroupPanel::legend_edited(QTableWidgetItem* item) {
    if (loading_ || item->column() != 1) return;
    set_group_legend(group_table_, item->row() + 1, item->text().toStdString());
    emit legendsChanged();
    emit legendsEdited();
}

// Row -1 means no current cell and changes nothing.
void GroupPanel::current_cell_moved(int row) {
    if (row < 0) return;
    assignment_.set_current_group(row + 1);
    // The label shows the group read back from the assignment, not row + 1 as passed.
    current_label_->setText(QString::number(assignment_.current_group()));
}

// Legends are reloaded and signalled before groupsAssigned, e.g. undo passes its own result as
// groups changed and always reloads the legends.
void GroupPanel::after(bool groups_changed, bool legends_changed) {
    if (legends_changed) {
        refresh();
        emit legendsChanged();
        emit legendsEdited();
    }
    if (groups_changed) emit groupsAssigned();
}

bool GroupPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_) {
        // F9 copies the legend down and is consumed, so the table does not also handle the key.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F9) {
            after(false, assignment_.copy_legend_down());
            return true;
        }
        // Leaving the table only sends the legends on to the style grids; it does not mark the
        // document edited.
        if (event->type() == QEvent::FocusOut) emit legendsChanged();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quelvane
