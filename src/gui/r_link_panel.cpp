/*
 * Lays out four buttons in a two-by-two grid above a hidden read-only text box and wires each
 * button to the engine's RLink or to the given callback. The panel only relays clicks.
 */
#include "gui/r_link_panel.h"

#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include "gui/catalogue_texts.h"
#include "gui/ui_text_ids.h"
#include "statistics/r_link.h"

namespace quelvane {

RLinkPanel::RLinkPanel(RLink& link, CatalogueTexts& texts, std::function<void()> clusters_to_groups, QWidget* parent)
    : QWidget(parent),
      run_(new QPushButton(this)),
      scripts_(new QPushButton(this)),
      help_(new QPushButton(this)),
      clusters_(new QPushButton(this)),
      memo_(new QPlainTextEdit(this)) {
    namespace ui = ui_text;
    texts.caption(run_, ui::export_run_r, ui::export_run_r_hint);
    texts.caption(scripts_, ui::export_r_scripts, ui::export_r_scripts_hint);
    texts.caption(help_, ui::export_r_help, ui::export_r_help_hint);
    texts.caption(clusters_, ui::export_clusters_to_groups, ui::export_clusters_to_groups_hint);
    memo_->setReadOnly(true);
    memo_->hide();
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(run_, 0, 0);
    layout->addWidget(scripts_, 0, 1);
    layout->addWidget(help_, 1, 0);
    layout->addWidget(clusters_, 1, 1);
    layout->addWidget(memo_, 2, 0, 1, 2);

    // link is captured by reference, so the RLink must outlive the panel.
    connect(run_, &QPushButton::clicked, this, [&link] { link.run_r(); });
    connect(scripts_, &QPushButton::clicked, this, [&link] { link.open_script(); });
    // The callback is moved into the lambda, which the connection keeps for the panel's lifetime.
    connect(clusters_, &QPushButton::clicked, this, [clusters_to_groups = std::move(clusters_to_groups)] { clusters_to_groups(); });
    connect(help_, &QPushButton::clicked, this, [this, &link] {
        memo_->setVisible(!memo_->isVisible());
        // Runs on each toggle, hiding as well as showing; when help_text gives no value, the box
        // keeps its previous text.
        if (const auto text = link.help_text()) memo_->setPlainText(QString::fromStdString(*text));
    });
}

}  // namespace quelvane
