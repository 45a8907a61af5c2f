#pragma once
// The R buttons of the export panel: "run R", "scripts R", "Aide -> R, ACP..." with its help
// text, and "clusters -> Groupes". The work is the engine's (RLink).

#include <QWidget>
#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace quelvane {

class CatalogueTexts;
class RLink;

class RLinkPanel : public QWidget {
    Q_OBJECT
public:
    // `clusters_to_groups` runs the re-assignment on the application's table.
    RLinkPanel(RLink& link, CatalogueTexts& texts, std::function<void()> clusters_to_groups, QWidget* parent = nullptr);

    QPushButton* run_button() const { return run_; }
    QPushButton* scripts_button() const { return scripts_; }
    QPushButton* help_button() const { return help_; }
    QPushButton* clusters_button() const { return clusters_; }
    QPlainTextEdit* help_text() const { return memo_; }

private:
    QPushButton* run_;
    QPushButton* scripts_;
    QPushButton* help_;
    QPushButton* clusters_;
    QPlainTextEdit* memo_;
};

}  // namespace quelvane
