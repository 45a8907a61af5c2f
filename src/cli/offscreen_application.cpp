/*
 * Creates a Qt GUI application for the command line on the offscreen platform unless
 * QT_QPA_PLATFORM is already set, and returns nothing when one exists.
 */
#include "cli/offscreen_application.h"

#include <QGuiApplication>

namespace quelvane::cli {

std::unique_ptr<QGuiApplication> offscreen_application() {
    if (QGuiApplication::instance()) return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication keeps references to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "quelvane-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace quelvane::cli
