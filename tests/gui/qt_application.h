#pragma once
// The one QApplication of the GUI test program, created on first use (off screen unless the
// environment asks for a display) unless another test created it first.

#include <QApplication>
#include <cstdlib>

namespace quelvane {

inline QApplication& qt_application() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "test_gui";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own globals are gone by the time static objects die at exit.
    return *new QApplication(argc, argv);
}

// A base built before the application's windows, so that they have their QApplication.
struct QtApplicationStarted {
    QtApplicationStarted() { qt_application(); }
};

}  // namespace quelvane
