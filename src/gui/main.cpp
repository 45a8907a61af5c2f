// Quelvane desktop application: one copy per desktop, a splash while the windows are built,
// the language applied, then the command-line document or the recovery of the auto-saved table.

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "gui/app_state.h"
#include "gui/application_windows.h"
#include "gui/main_window.h"
#include "gui/qt_clipboard.h"
#include "gui/single_instance.h"
#include "gui/splash.h"
#include "gui/ui_text_ids.h"
#include "workspace/app_paths.h"
#include "workspace/system_processes.h"

int main(int argc, char* argv[]) {
    using namespace quelvane;
    // A second copy ends here, before anything is shown.
    const SingleInstance instance;
    if (!instance.acquired()) return 0;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hydrochimie quelvanes"));
    app.setQuitOnLastWindowClosed(false);  // only the shutdown sequence ends the program

    const QPointer<Splash> splash = new Splash;  // closes itself, and is gone, when the mouse moves over it
    splash->show();
    QApplication::processEvents();

    AppState state{AppPaths(current_executable())};
    MainWindow* window = nullptr;
    SystemProcesses processes(state.settings_file.read_setting("editeur_texte", ""),
                              [&window, &state](const std::filesystem::path& file) {
                                  if (window)
                                      window->dialogs().show_message(state.message(ui_text::editor_cannot_show) + " " +
                                                                     file.string());
                              });
    QtClipboard clipboard;
    MainWindow main_window(state, processes, clipboard);
    window = &main_window;
    QObject::connect(&main_window, &MainWindow::application_ended, &app, &QApplication::quit);
    // The constants window writes its edited table into the user's folder, so it reads from there too.
    ApplicationWindows windows(main_window, clipboard, processes, state.paths.application_directory());

    main_window.load_startup_settings();
    std::vector<std::string> arguments;
    for (const QString& argument : QApplication::arguments().mid(1)) arguments.push_back(argument.toStdString());
    const std::string document = command_line_document(arguments);

    main_window.apply_catalogue();
    main_window.show();
    if (splash) splash->close();
    // The document is read once the window is on screen, as the questions it may ask need it.
    QTimer::singleShot(0, &main_window, [&main_window, document] { main_window.process_command_line(document); });
    return QApplication::exec();
}
