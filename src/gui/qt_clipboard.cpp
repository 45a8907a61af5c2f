/*
 * Passes text between the engine's Clipboard port and the desktop clipboard, converting to and
 * from UTF-8.
 */
#include "gui/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quelvane {

void QtClipboard::set_text(std::string_view text) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::string QtClipboard::text() { return QGuiApplication::clipboard()->text().toStdString(); }

}  // namespace quelvane
