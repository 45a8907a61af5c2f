/*
 * Builds the about dialog, a selectable label above an OK button. open_box refills the text on
 * each call from the message catalogue and the folders held by the application state, so it
 * follows the current language and folders.
 */
#include "gui/about_box.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "gui/app_state.h"
#include "gui/message_dialog.h"
#include "gui/ui_text_ids.h"

namespace quelvane {

std::filesystem::path temporary_directory(const std::filesystem::path& application_dir) {
    std::error_code error;
    const auto folder = std::filesystem::temp_directory_path(error);
    // An error or an empty path from the system both fall back to the application folder.
    return error || folder.empty() ? application_dir : folder;
}

AboutBox::AboutBox(const AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    auto* layout = new QVBoxLayout(this);
    text_ = new QLabel(this);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

void AboutBox::open_box() {
    QString caption = to_qt(state_.message(ui_text::help_about));
    // The title is the help-menu entry with its "..." removed and the blanks trimmed.
    setWindowTitle(caption.remove(QStringLiteral("...")).trimmed());
    const auto& app_dir = state_.paths.application_directory();
    QStringList lines;
    // Line order: product title, a blank line, the temporary folder, the application folder, then
    // the executable folder.
    lines << QString::fromStdString(product_title()) << QString()
          << QStringLiteral("rep. tmp = ") + QString::fromStdString(temporary_directory(app_dir).string())
          << QString::fromStdString(app_dir.string())
          << QString::fromStdString(state_.paths.executable_directory().string());
    text_->setText(lines.join(QLatin1Char('\n')));
    show();
    // raise brings the box to the front when it is already shown.
    raise();
}

QString AboutBox::text() const { return text_->text(); }

}  // namespace quelvane
