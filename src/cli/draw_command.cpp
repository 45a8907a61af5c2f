/*
 * Registers the draw command group, which needs exactly one diagram subcommand, and provides the
 * helpers that every diagram family uses. add_diagram_command gives each subcommand the INPUT, -o
 * and --size options, bound to a DrawJob. draw_diagram runs each drawing in this order: offscreen
 * application, loading the input into a session, computing the picture size from the session,
 * drawing into a recorded picture, reporting, and saving.
 */
#include "cli/draw_command.h"

#include <iostream>
#include <memory>

#include "cli/command_table.h"
#include "cli/offscreen_application.h"
#include "cli/picture_writer.h"

// Last: Qt's "slots" keyword macro would break the engine headers that use the word.
#include <QGuiApplication>

namespace quelvane::cli {

namespace {

const bool registered = register_command([](CLI::App& app, int& exit_status) {
    auto* draw = app.add_subcommand("draw", "Draw a diagram of a document or of any importable file into a picture");
    // Exactly one diagram subcommand must follow "draw"; CLI11 rejects both none and two.
    draw->require_subcommand(1);
    add_piper_commands(*draw, exit_status);
    add_schoeller_command(*draw, exit_status);
    add_stiff_commands(*draw, exit_status);
    add_xy_command(*draw, exit_status);
    add_korjinski_command(*draw, exit_status);
    add_riverside_commands(*draw, exit_status);
});

}  // namespace

const std::map<std::string, LabelChoice>& label_words() {
    // These are the words accepted by --labels, each mapped to its LabelChoice.
    static const std::map<std::string, LabelChoice> words = {{"nom", LabelChoice::nom},
                                                             {"n", LabelChoice::numero},
                                                             {"libelle", LabelChoice::libelle},
                                                             {"date", LabelChoice::date},
                                                             {"rien", LabelChoice::rien}};
    return words;
}

CLI::App* add_diagram_command(CLI::App& draw, const std::string& name, const std::string& description, DrawJob& job) {
    auto* command = draw.add_subcommand(name, description);
    // ExistingFile rejects a missing input at parse time, before any run function starts.
    command->add_option("INPUT", job.input, "A document (.qvl) or any importable file")->required()->check(CLI::ExistingFile);
    command->add_option("-o,--output", job.output, "Picture: .emf, .wmf, .bmp, .jpg, .png, .svg or .pdf")->required();
    command->add_option("--size", job.size, "Size in percent of the picture the image export window makes at 100")
        ->capture_default_str()
        ->check(CLI::Range(1, 400));
    return command;
}

int draw_diagram(const char* name, const DrawJob& job, const PictureSize& size, const DiagramDrawing& draw) {
    // The application object is held until the function returns, which covers loading, drawing and
    // saving.
    const auto application = offscreen_application();
    AnalysisSession session;
    // Import options stay at their defaults. exact_text_tables is false, so every input is
    // imported, a .txt table included.
    if (session.load({job.input}, {}, false) == 0) {
        std::cerr << "draw: nothing could be imported from " << job.input << '\n';
        return 1;
    }
    // The size is asked for only after loading, because the PictureSize callback receives the
    // session.
    const Size picture_size = size(session);
    RecordedPicture picture(picture_size);
    const PassReport report = draw(session, picture);
    for (const std::string& message : report.messages) std::cerr << "draw " << name << ": " << message << '\n';
    // Messages are printed even when the pass stopped, and a stopped pass writes no file.
    if (report.stopped) return 1;
    if (const auto error = save_picture_file(picture, job.output)) {
        std::cerr << "draw: " << *error << '\n';
        return 1;
    }
    return 0;
}

}  // namespace quelvane::cli
