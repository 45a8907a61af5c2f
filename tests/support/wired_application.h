#pragma once
// The desktop application as main.cpp wires it (the main window, the windows around it, the
// document reader given the calculation pass), with the ports answered by fakes: scripted
// questions, programs that do nothing, a text clipboard and, unless told otherwise, the diagram
// windows' standard dialogs; its user folder is a fresh one. The window tests and the desktop
// benchmark drive it. The QApplication must exist before it is built.

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "fake_ports.h"
#include "gui/app_state.h"
#include "gui/application_windows.h"
#include "gui/main_window.h"
#include "temp_dir.h"
#include "workspace/app_paths.h"

namespace quelvane {

struct WiredApplication {
    // `application_directory`: where the language and data files are shipped. Without
    // `scripted_questions` the questions go to the application's own message dialog; without
    // `scripted_desktop` the diagram windows use Qt's colour, font, printer and file dialogs.
    explicit WiredApplication(const std::filesystem::path& application_directory, bool scripted_questions = true,
                              bool scripted_desktop = true) {
        setenv("QUELVANE_HOME", home.path().c_str(), 1);
        state = std::make_unique<AppState>(AppPaths(application_directory / "quelvane", home.path()));
        window = std::make_unique<MainWindow>(*state, processes, clipboard, scripted_questions ? &dialogs : nullptr);
        windows = std::make_unique<ApplicationWindows>(*window, clipboard, processes,
                                                       state->paths.application_directory(),
                                                       scripted_desktop ? &desktop : nullptr);
        window->load_startup_settings();
        window->apply_catalogue();
    }
    ~WiredApplication() {
        windows.reset();
        window.reset();
        unsetenv("QUELVANE_HOME");
    }
    WiredApplication(const WiredApplication&) = delete;
    WiredApplication& operator=(const WiredApplication&) = delete;

    TempDir home;
    ScriptedDialogs dialogs;
    IdleProcesses processes;
    TextClipboard clipboard;
    ScriptedDesktopDialogs desktop;
    std::unique_ptr<AppState> state;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<ApplicationWindows> windows;
};

}  // namespace quelvane
