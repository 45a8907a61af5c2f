/*
 * Builds a dialog around a GroupChoice: three read-only fields (number, name, current group), a
 * grid of the choice's style rows, and label and Ok/Cancel buttons that forward to the choice and
 * emit tableChanged when it reports a change. open_for fills everything: it stores the closing
 * callback, opens the choice with the request, writes the fields, loads the grid, then shows the
 * window without blocking. Grid rows sit one below the choice's rows, because row 0 of the style
 * grid holds the headings. Whatever closes the dialog, done runs the stored callback once.
 */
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
// Converts by pointer and length, so the view need not end in a null character.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Captions of the window.
constexpr int window_caption = 997;
constexpr int number_caption = 633;
constexpr int name_caption = 632;
constexpr int current_group_caption = 998;
constexpr int labels_caption = 999;
constexpr int show_caption = 629;
constexpr int remove_caption = 1001;
constexpr int show_all_caption = 1002;
constexpr int remove_all_caption = 1003;
constexpr int ok_caption = 615;
constexpr int cancel_caption = 614;
}  // namespace

GroupChoiceWindow::GroupChoiceWindow(GroupChoice& choice, const GroupColourTable& colours,
                                     const MessageCatalogue& messages, QWidget* parent)
    : QDialog(parent), choice_(choice), colours_(colours), texts_(messages) {
    // The title goes through the catalogue texts, so apply_catalogue can set it again in another
    // language.
    texts_.add([this] { setWindowTitle(texts_.text(window_caption)); });
    auto* layout = new QVBoxLayout(this);

    auto* fields = new QGridLayout;
    // Each field is a caption in row 0 and a read-only edit in row 1 of the same column; the edit
    // is returned so the constructor can keep it.
    const auto field = [&](int caption, int column) {
        auto* label = new QLabel(this);
        texts_.caption(label, caption);
        fields->addWidget(label, 0, column);
        auto* edit = new QLineEdit(this);
        edit->setReadOnly(true);
        fields->addWidget(edit, 1, column);
        return edit;
    };
    number_ = field(number_caption, 0);
    name_ = field(name_caption, 1);
    current_group_ = field(current_group_caption, 2);
    layout->addLayout(fields);

    grid_ = new QTableWidget(this);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    layout->addWidget(grid_);
    // Grid row r is style row r + 1 of the choice, since style row 0 holds the headings; a
    // double-click selects and chooses at once, as Ok does.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        choice_.select_row(row + 1);
        choose();
    });
    // A row of -1 means the grid has no current cell, as while clear() empties it in load_grid;
    // such a row is not passed to the choice.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (row >= 0) choice_.select_row(row + 1);
    });

    // Each button is named by its French caption, whatever the language shown.
    const auto add = [&](QBoxLayout* box, const char* name, int caption, std::function<void()> action) {
        auto* b = new QPushButton(this);
        texts_.caption(b, caption);
        b->setObjectName(QString::fromUtf8(name));
        connect(b, &QPushButton::clicked, this, std::move(action));
        box->addWidget(b);
    };
    auto* labels = new QGroupBox(this);
    texts_.caption(labels, labels_caption);
    auto* label_buttons = new QHBoxLayout(labels);
    add(label_buttons, "afficher", show_caption, [this] {
        // Only a result above zero emits tableChanged, so a click that changes nothing leaves the
        // table unmarked.
        if (choice_.show_label(true) > 0) emit tableChanged();
    });
    add(label_buttons, "Effacer", remove_caption, [this] {
        if (choice_.show_label(false) > 0) emit tableChanged();
    });
    add(label_buttons, "TOUS les afficher", show_all_caption, [this] {
        // show_all_labels answers with a truth value, not a count, so its result is tested
        // directly.
        if (choice_.show_all_labels(true)) emit tableChanged();
    });
    add(label_buttons, "TOUS les effacer", remove_all_caption, [this] {
        if (choice_.show_all_labels(false)) emit tableChanged();
    });
    layout->addWidget(labels);

    auto* buttons = new QHBoxLayout;
    add(buttons, "Ok", ok_caption, [this] { choose(); });
    add(buttons, "Annuler", cancel_caption, [this] { reject(); });
    layout->addLayout(buttons);
}

void GroupChoiceWindow::apply_catalogue() { texts_.apply(); }

QPushButton* GroupChoiceWindow::button(const QString& caption) const { return findChild<QPushButton*>(caption); }
QString GroupChoiceWindow::number_field() const { return number_->text(); }
QString GroupChoiceWindow::name_field() const { return name_->text(); }

// If the window is already open for an earlier request, that request's callback is replaced here
// without being run.
void GroupChoiceWindow::open_for(const GroupChoiceRequest& request, std::function<void()> closed) {
    closed_ = std::move(closed);
    choice_.open(request);
    number_->setText(qt(choice_.number_text()));
    name_->setText(qt(choice_.name_text()));
    current_group_->setText(qt(choice_.current_group_text()));
    load_grid();
    show();
}

// Rebuilds the grid from scratch: style row 0 gives the headings, so a style grid of 4 rows gives
// 3 grid rows, style row r landing in grid row r - 1.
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
                // Both colours are looked up from the "Gr." cell of the same row, so the "Bord"
                // cell shows the border colour of that row's group, not anything of its own text.
                const Rgb colour = c == gr ? group_fill(colours_, styles.cell(gr, r)) : group_border(colours_, styles.cell(gr, r));
                item->setBackground(QColor(colour.r, colour.g, colour.b));
                item->setForeground(Qt::black);
            }
            grid_->setItem(r - 1, c, item);
        }
    }
    // The first two columns get 20 pixels and the third 150; the bound on columnCount keeps
    // narrower grids safe, e.g. with 2 columns only columns 0 and 1 are set.
    for (int c = 0; c < 3 && c < grid_->columnCount(); ++c) grid_->setColumnWidth(c, c < 2 ? 20 : 150);
    // The choice's selected row is converted back to grid numbering; this also raises
    // currentCellChanged, which hands the same row back to the choice.
    grid_->setCurrentCell(choice_.selected_row() - 1, 0);
}

// Used by Ok and by a double-click; accept always closes the window and so reaches done, changed
// or not.
void GroupChoiceWindow::choose() {
    if (choice_.choose() > 0) emit tableChanged();
    accept();
}

// std::exchange empties closed_ before the call, so the callback runs at most once, and one stored
// by a call to open_for from inside it is kept.
void GroupChoiceWindow::done(int result) {
    QDialog::done(result);
    if (const auto closed = std::exchange(closed_, {})) closed();
}

}  // namespace quelvane
