// The language menu relabels every window the application creates. The test walks every widget
// of every top-level window generically (windows added later are walked too), switches to
// English through the menu, and looks for captions that kept their French text. A caption may
// stay as it is only when it is made of texts that are the same in every language: those the
// catalogue gives alike in French and English, and the fixed texts listed in docs/messages.md.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "application_fixture.h"
#include "gui/ui_text_ids.h"
#include "shipped_catalogue.h"

namespace quelvane {
namespace {

// One caption of one object: its kind (text, hint, title, item...) and index among its kind.
using CaptionKey = std::tuple<const QObject*, std::string, int>;
struct Caption {
    QString text;
    QString where;  // the window and the class of the object, for the failure message
};
using Captions = std::map<CaptionKey, Caption>;

bool inside_item_view(const QWidget* widget) {
    // Grids hold data and column headings, which are lookup keys and never translated.
    for (const QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return true;
    return false;
}

void add(Captions& into, const QObject* object, const std::string& kind, int index, const QString& text,
         const QString& where) {
    if (!text.trimmed().isEmpty()) into[{object, kind, index}] = {text, where};
}

void collect_widget(QWidget* w, Captions& into) {
    const QString where = w->window()->windowTitle() + QStringLiteral(" / ") + w->metaObject()->className() +
                          QStringLiteral(" ") + w->objectName();
    if (w->isWindow()) add(into, w, "window title", 0, w->windowTitle(), where);
    add(into, w, "hint", 0, w->toolTip(), where);
    if (auto* button = qobject_cast<QAbstractButton*>(w)) add(into, w, "text", 0, button->text(), where);
    if (auto* label = qobject_cast<QLabel*>(w)) add(into, w, "text", 0, label->text(), where);
    if (auto* box = qobject_cast<QGroupBox*>(w)) add(into, w, "title", 0, box->title(), where);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) add(into, w, "placeholder", 0, edit->placeholderText(), where);
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable()) {
        for (int i = 0; i < combo->count(); ++i) add(into, w, "item", i, combo->itemText(i), where);
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < tabs->count(); ++i) add(into, w, "tab", i, tabs->tabText(i), where);
    }
    if (auto* menu = qobject_cast<QMenu*>(w)) {
        add(into, w, "title", 0, menu->title(), where);
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible()) continue;
            add(into, action, "text", 0, action->text(), where);
            add(into, action, "status tip", 0, action->statusTip(), where);
        }
    }
}

// Every caption of every widget of every top-level window.
Captions collect_all() {
    Captions captions;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (inside_item_view(top)) continue;
        collect_widget(top, captions);
        for (QWidget* child : top->findChildren<QWidget*>())
            if (!inside_item_view(child)) collect_widget(child, captions);
    }
    return captions;
}

// The texts docs/messages.md lists as the same in every language: every double-quoted text of
// its section "Texts that stay as they are in every language".
std::vector<QString> fixed_texts() {
    std::ifstream in(std::filesystem::path(QUELVANE_SOURCE_DIR) / "docs" / "messages.md");
    std::vector<QString> texts;
    std::string line;
    bool in_section = false;
    const std::regex quoted("\"([^\"]+)\"");
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) in_section = line.find("stay as they are in every language") != std::string::npos;
        if (!in_section) continue;
        for (auto m = std::sregex_iterator(line.begin(), line.end(), quoted); m != std::sregex_iterator(); ++m)
            texts.push_back(QString::fromStdString((*m)[1].str()));
    }
    return texts;
}

class Language : public ApplicationFixture {
protected:
    // The pieces a caption may be made of without being French left over, longest first.
    std::vector<QString> neutral_pieces() const {
        std::vector<QString> pieces = fixed_texts();
        const MessageCatalogue french = shipped_catalogue(french_language_file);
        const MessageCatalogue english = shipped_catalogue(english_language_file);
        for (int n = 1; n < french.size(); ++n)
            if (french.message(n) == english.message(n)) pieces.push_back(QString::fromStdString(french.message(n)));
        pieces.push_back(QString::fromStdString(product_title()));
        // The table's headings name the data; the diagrams list their quantities from them.
        for (int column = 0; column < state->table.column_count(); ++column) {
            const auto heading = state->table.cell(column, 0);
            pieces.push_back(QString::fromUtf8(heading.data(), static_cast<qsizetype>(heading.size())));
        }
        for (QString& piece : pieces) piece = piece.remove(QLatin1Char('&')).trimmed();
        std::sort(pieces.begin(), pieces.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return pieces;
    }
    // A caption equal to a piece is neutral; inside a longer caption only pieces of two
    // characters or more count, or a lone letter would hide any French word around it.
    static bool made_of(QString text, const std::vector<QString>& pieces) {
        text = text.remove(QLatin1Char('&')).trimmed();
        if (std::find(pieces.begin(), pieces.end(), text) != pieces.end()) return true;
        for (const QString& piece : pieces)
            if (piece.size() > 1) text.replace(piece, QStringLiteral(" "));
        return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
    }
};

TEST_F(Language, DocumentedFixedTextsAreFound) {
    const auto texts = fixed_texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("mg/L")), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("fichier langage <")),
              texts.end());
}

TEST_F(Language, EnglishLeavesNoCaptionInFrench) {
    const Captions french = collect_all();
    QAction* english = window->action_for(ui_text::language_english);
    ASSERT_NE(english, nullptr);
    english->trigger();
    ASSERT_EQ(state->settings.language, english_language_file);
    const Captions after = collect_all();

    const auto pieces = neutral_pieces();
    std::set<QString> windows_walked;
    for (const auto& [key, caption] : after) {
        windows_walked.insert(caption.where.section(QStringLiteral(" / "), 0, 0));
        const auto before = french.find(key);
        if (before == french.end() || before->second.text != caption.text) continue;
        EXPECT_TRUE(made_of(caption.text, pieces))
            << "still French: \"" << caption.text.toStdString() << "\" (" << std::get<1>(key) << ") in "
            << caption.where.toStdString();
    }
    // The walk reached the windows built at start-up, under their English titles.
    for (int title : {86, 997, 1072, 582, 580})
        EXPECT_TRUE(windows_walked.count(QString::fromStdString(state->message(title)))) << state->message(title);
}

}  // namespace
}  // namespace quelvane
