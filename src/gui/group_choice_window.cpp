#include "gui/group_choice_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

namespace quelvane {

namespace {
QString qt(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

GroupChoiceWindow::GroupChoiceWindow(GroupChoice& choice, const GroupColourTable& colours, QWidget* parent)
    : QDialog(parent), choice_(choice), colours_(colours) {
    setWindowTitle(QStringLiteral("Choix du groupe et affichage"));
    auto* layout = new QVBoxLayout(this);

    auto* fields = new QGridLayout;
    const auto field = [&](const QString& caption, int column) {
        fields->addWidget(new QLabel(caption, this), 0, column);
        auto* edit = new QLineEdit(this);
        edit->setReadOnly(true);
        fields->addWidget(edit, 1, column);
        return edit;
    };
    number_ = field(QStringLiteral("n°"), 0);
    name_ = field(QStringLiteral("Nom"), 1);
    current_group_ = field(QStringLiteral("Groupe courant"), 2);
    layout->addLayout(fields);

    grid_ = new QTableWidget(this);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    layout->addWidget(grid_);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        choice_.select_row(row + 1);
        choose();
    });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (row >= 0) choice_.select_row(row + 1);
    });

    const auto add = [&](QBoxLayout* box, const QString& caption, std::function<void()> action) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(caption);
        connect(b, &QPushButton::clicked, this, std::move(action));
        box->addWidget(b);
    };
    auto* labels = new QGroupBox(QStringLiteral("Afficher ou non le sigle dans le repère"), this);
    auto* label_buttons = new QHBoxLayout(labels);
    add(label_buttons, QStringLiteral("afficher"), [this] {
        if (choice_.show_label(true) > 0) emit tableChanged();
    });
    add(label_buttons, QStringLiteral("Effacer"), [this] {
        if (choice_.show_label(false) > 0) emit tableChanged();
    });
    add(label_buttons, QStringLiteral("TOUS les afficher"), [this] {
        if (choice_.show_all_labels(true)) emit tableChanged();
    });
    add(label_buttons, QStringLiteral("TOUS les effacer"), [this] {
        if (choice_.show_all_labels(false)) emit tableChanged();
    });
    layout->addWidget(labels);

    auto* buttons = new QHBoxLayout;
    add(buttons, QStringLiteral("Ok"), [this] { choose(); });
    add(buttons, QStringLiteral("Annuler"), [this] { reject(); });
    layout->addLayout(buttons);
}

QPushButton* GroupChoiceWindow::button(const QString& caption) const { return findChild<QPushButton*>(caption); }
QString GroupChoiceWindow::number_field() const { return number_->text(); }
QString GroupChoiceWindow::name_field() const { return name_->text(); }

void GroupChoiceWindow::open_for(const GroupChoiceRequest& request, std::function<void()> closed) {
    closed_ = std::move(closed);
    choice_.open(request);
    number_->setText(qt(choice_.number_text()));
    name_->setText(qt(choice_.name_text()));
    current_group_->setText(qt(choice_.current_group_text()));
    load_grid();
    show();
}

void GroupChoiceWindow::load_grid() {
    const Grid& styles = choice_.style_grid();
    grid_->clear();
    grid_->setColumnCount(styles.column_count());
    grid_->setRowCount(styles.row_count() - 1);
    QStringList headings;
    for (int c = 0; c < styles.column_count(); ++c) headings << qt(styles.cell(c, 0));
    grid_->setHorizontalHeaderLabels(headings);
    const int gr = styles.find_column("Gr."), bord = styles.find_column("Bord");
    for (int r = 1; r < styles.row_count(); ++r) {
        for (int c = 0; c < styles.column_count(); ++c) {
            auto* item = new QTableWidgetItem(qt(styles.cell(c, r)));
            // The "Gr." and "Bord" cells show the group's colours, text in black.
            if (c == gr || c == bord) {
                const Rgb colour = c == gr ? group_fill(colours_, styles.cell(gr, r)) : group_border(colours_, styles.cell(gr, r));
                item->setBackground(QColor(colour.r, colour.g, colour.b));
                item->setForeground(Qt::black);
            }
            grid_->setItem(r - 1, c, item);
        }
    }
    for (int c = 0; c < 3 && c < grid_->columnCount(); ++c) grid_->setColumnWidth(c, c < 2 ? 20 : 150);
    grid_->setCurrentCell(choice_.selected_row() - 1, 0);
}

void GroupChoiceWindow::choose() {
    if (choice_.choose() > 0) emit tableChanged();
    accept();
}

void GroupChoiceWindow::done(int result) {
    QDialog::done(result);
    if (const auto closed = std::exchange(closed_, {})) closed();
}

}  // namespace quelvane
