/*
 * Implements the DesktopDialogs port with Qt's static dialogs, each one parented to parent_. A
 * cancelled dialog becomes an empty optional, or a null printer. Small helpers convert std::string
 * to QString, build each file dialog's starting path, and turn the empty name Qt returns on cancel
 * into nullopt.
 */
#include "gui/desktop_dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace quelvane {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

// Qt's file dialogs return an empty string when cancelled.
std::optional<std::filesystem::path> chosen_path(const QString& name) {
    if (name.isEmpty()) return std::nullopt;
    return std::filesystem::path(name.toStdString());
}

// When a name is proposed, the dialog starts in folder with that name already filled in. Otherwise
// it starts in folder alone.
QString start_of(const FileDialogRequest& request) {
    const std::filesystem::path start =
        request.proposed.empty() ? request.folder : request.folder / std::filesystem::path(request.proposed);
    return qt(start.string());
}

}  // namespace

std::optional<Rgb> QtDesktopDialogs::choose_colour(Rgb current) {
    const QColor chosen = QColorDialog::getColor(QColor(current.r, current.g, current.b), parent_);
    // QColorDialog returns an invalid colour when cancelled.
    if (!chosen.isValid()) return std::nullopt;
    return Rgb{static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
               static_cast<std::uint8_t>(chosen.blue())};
}

std::optional<DiagramFont> QtDesktopDialogs::choose_font(const DiagramFont& current) {
    // The size of 12 only seeds the dialog: the result keeps the family, bold and italic, and the
    // chosen size is dropped.
    QFont start(qt(current.face), 12, current.bold ? QFont::Bold : QFont::Normal, current.italic);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, parent_, QString(), QFontDialog::ScalableFonts);
    if (!ok) return std::nullopt;
    return DiagramFont{chosen.family().toStdString(), chosen.bold(), chosen.italic()};
}

std::unique_ptr<QPrinter> QtDesktopDialogs::choose_printer() {
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    if (printers.isEmpty()) return nullptr;
    // With several printers, the set-up dialog opens on the system default so the user can change
    // it. A single printer is returned at once, without a dialog.
    auto printer = std::make_unique<QPrinter>(printers.size() == 1 ? printers.front() : QPrinterInfo::defaultPrinter());
    if (printers.size() == 1) return printer;
    QPrintDialog setup(printer.get(), parent_);
    if (setup.exec() != QDialog::Accepted) return nullptr;
    return printer;
}

std::optional<std::filesystem::path> QtDesktopDialogs::open_file(const FileDialogRequest& request) {
    return chosen_path(QFileDialog::getOpenFileName(parent_, qt(request.title), start_of(request), qt(request.filter)));
}

std::optional<std::filesystem::path> QtDesktopDialogs::save_file(const FileDialogRequest& request) {
    // The callers ask their own question before replacing a file, where they have one.
    return chosen_path(QFileDialog::getSaveFileName(parent_, qt(request.title), start_of(request), qt(request.filter),
                                                    nullptr, QFileDialog::DontConfirmOverwrite));
}

}  // namespace quelvane
