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
#include "workspace/groups_assignment.h"

namespace quelvane {

namespace {

QColor qt_colour(Rgb c) { return QColor(c.r, c.g, c.b); }
const QColor heading_colour(243, 227, 195);

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

EditAnswer QtFieldDialogs::ask_fields(std::string_view title, std::string_view text,
                                      const std::vector<EditField>& fields, std::string_view yes_caption,
                                      std::string_view no_caption) {
    // The box has a count field and a length field: the first and second values asked for.
    if (!fields.empty()) dialog_.show_count_field(qt(fields[0].label), qt(fields[0].value));
    if (fields.size() > 1) dialog_.show_length_field(qt(fields[1].value));
    EditAnswer answer;
    answer.button = dialog_.ask(qt(title), QStringLiteral("ONE"), to_qt(text), qt(no_caption), qt(yes_caption));
    if (!fields.empty()) answer.values.push_back(dialog_.count_value().toStdString());
    if (fields.size() > 1) answer.values.push_back(dialog_.length_value().toStdString());
    return answer;
}

GroupPanel::GroupPanel(Grid& group_table, const GroupColourTable& colours, GroupAssignment& assignment,
                       QWidget* parent)
    : QWidget(parent), group_table_(group_table), colours_(colours), assignment_(assignment) {
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel(QStringLiteral("30 groupes"), this));
    current_label_ = new QLabel(this);
    heading->addWidget(current_label_);
    layout->addLayout(heading);

    table_ = new QTableWidget(group_count, 4, this);
    table_->setHorizontalHeaderLabels({QStringLiteral("Groupe"), QStringLiteral("              Légende"),
                                       QStringLiteral("Fond"), QStringLiteral("Bord")});
    table_->verticalHeader()->hide();
    for (const auto& [column, width] : {std::pair{0, 44}, {1, 250}, {2, 30}, {3, 30}})
        table_->setColumnWidth(column, width);
    show_every_group();
    table_->installEventFilter(this);
    layout->addWidget(table_);
    connect(table_, &QTableWidget::itemChanged, this, &GroupPanel::legend_edited);
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) { current_cell_moved(row); });

    build_buttons();
    build_grouping_panel();
    layout->addWidget(grouping_);
    refresh();
}

void GroupPanel::build_buttons() {
    auto* grid = new QGridLayout;
    const auto add = [&](const QString& caption, int row, int column, std::function<void()> action) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(caption);
        connect(b, &QPushButton::clicked, this, std::move(action));
        grid->addWidget(b, row, column);
    };
    add(QStringLiteral("Nom/Libellé => Légende"), 0, 0, [this] { after(assignment_.legend_per_row(), true); });
    add(QStringLiteral("Echantillons => Légende"), 0, 1, [this] {
        const bool made = assignment_.automatic_grouping().has_value();
        after(false, made);
        if (made) grouping_->show();
    });
    add(QStringLiteral("=> 1..30"), 1, 0, [this] {
        after(assignment_.cyclic_assignment(current_row_ ? current_row_() : 1), false);
    });
    add(QStringLiteral("Annuler la dernière modification"), 1, 1, [this] { after(assignment_.undo(), true); });
    add(QStringLiteral("désaffecter tout (groupe=vide)"), 2, 0, [this] { after(assignment_.unassign_all(), false); });
    add(QStringLiteral("Copier"), 2, 1, [this] { assignment_.copy_legends(); });
    add(QStringLiteral("Coller"), 3, 0, [this] { after(false, assignment_.paste_legends()); });
    add(QStringLiteral("Effacer"), 3, 1, [this] { after(false, assignment_.clear_legends()); });
    add(QStringLiteral("Trier"), 4, 0, [this] { after(false, assignment_.sort_legends()); });
    if (auto* clear = findChild<QPushButton*>(QStringLiteral("Effacer")))
        clear->setToolTip(QStringLiteral("à partir de la position courante"));
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);
}

void GroupPanel::build_grouping_panel() {
    grouping_ = new QGroupBox(QStringLiteral("Grouper"), this);
    auto* layout = new QGridLayout(grouping_);
    const auto radio_group = [&](const QString& title, const QStringList& items, int column) {
        auto* box = new QGroupBox(title, grouping_);
        auto* box_layout = new QVBoxLayout(box);
        auto* group = new QButtonGroup(box);
        for (int i = 0; i < items.size(); ++i) {
            auto* radio = new QRadioButton(items[i], box);
            radio->setChecked(i == 0);
            group->addButton(radio, i);
            box_layout->addWidget(radio);
        }
        layout->addWidget(box, 0, column);
        return group;
    };
    source_ = radio_group(QStringLiteral("en fonction des..."), {QStringLiteral("Noms"), QStringLiteral("Libellés")}, 0);
    comparison_ = radio_group(QStringLiteral("comparaison"),
                              {QStringLiteral("égalité complète"), QStringLiteral("égalité partielle du début"),
                               QStringLiteral("légende du groupe inclu dans le nom/libellé")},
                              1);
    target_ = radio_group(QStringLiteral("cible "),
                          {QStringLiteral("tous les échantillons"), QStringLiteral("non affectés à un groupe")}, 2);
    ignore_case_ = new QCheckBox(QStringLiteral("majuscule = minuscule"), grouping_);
    ignore_case_->setChecked(true);
    layout->addWidget(ignore_case_, 1, 0);
    auto* process = new QPushButton(QStringLiteral("Traiter "), grouping_);
    process->setObjectName(QStringLiteral("Traiter "));
    layout->addWidget(process, 1, 2);
    connect(process, &QPushButton::clicked, this, [this] {
        read_options();
        after(assignment_.assign_by_legend(), false);
    });
    grouping_->hide();
}

void GroupPanel::read_options() {
    auto& options = assignment_.options();
    options.source = source_->checkedId() == 1 ? GroupSource::libelles : GroupSource::noms;
    options.comparison = static_cast<LegendComparison>(std::max(comparison_->checkedId(), 0));
    options.target = target_->checkedId() == 1 ? GroupTarget::non_affectes : GroupTarget::tous;
    options.ignore_case = ignore_case_->isChecked();
}

int group_table_row_height(int screen_width) { return screen_width <= 1400 ? 15 : 19; }

void GroupPanel::show_every_group() {
    // All thirty groups in sight at once: fixed rows, and a table as tall as they are.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int row_height = group_table_row_height(screen ? screen->geometry().width() : 1366);
    QFont small = table_->font();
    small.setPixelSize(row_height - 4);
    table_->setFont(small);
    table_->horizontalHeader()->setFont(small);
    table_->verticalHeader()->setMinimumSectionSize(1);
    table_->verticalHeader()->setDefaultSectionSize(row_height);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setFixedHeight(row_height + 2);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * table_->frameWidth();
    table_->setFixedSize(44 + 250 + 30 + 30 + frame, row_height + 2 + group_count * row_height + frame);
    // Headings on the heading colour; the current legend in light blue, its text black.
    table_->setStyleSheet(QStringLiteral("QHeaderView::section { background: rgb(243,227,195); color: black;"
                                         " border: 0px; border-right: 1px solid rgb(160,160,160); padding: 0px; }"
                                         "QTableWidget::item:selected { background: rgb(122,223,248); color: black; }"));
}

QPushButton* GroupPanel::button(const QString& caption) const { return findChild<QPushButton*>(caption); }

void GroupPanel::refresh() {
    loading_ = true;
    for (int g = 1; g <= group_count; ++g) {
        const int row = g - 1;
        auto* number = new QTableWidgetItem(QString::number(g));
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
    loading_ = false;
    current_cell_moved(assignment_.current_group() - 1);
    // The source option follows "Nom/Libellé => Légende".
    if (source_) source_->button(assignment_.options().source == GroupSource::libelles ? 1 : 0)->setChecked(true);
}

void GroupPanel::legend_edited(QTableWidgetItem* item) {
    if (loading_ || item->column() != 1) return;
    set_group_legend(group_table_, item->row() + 1, item->text().toStdString());
    emit legendsChanged();
    emit legendsEdited();
}

void GroupPanel::current_cell_moved(int row) {
    if (row < 0) return;
    assignment_.set_current_group(row + 1);
    current_label_->setText(QString::number(assignment_.current_group()));
}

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
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F9) {
            after(false, assignment_.copy_legend_down());
            return true;
        }
        if (event->type() == QEvent::FocusOut) emit legendsChanged();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quelvane
