// quelvane-cli titrate: the titration curve of a polyprotic acid sample with a strong reagent, as
// the titration window computes it, written as tab-separated text (one line per step), with the
// equivalence points on standard output and, on request, the diagram as a picture.

#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "chemistry/titration.h"
#include "cli/command_table.h"
#include "cli/picture_writer.h"
#include "diagrams/image_export.h"
#include "diagrams/recorded_picture.h"
#include "diagrams/titration_drawing.h"
#include "workspace/cell_text.h"
#include "workspace/text_file.h"

namespace quelvane::cli {

namespace {

// ca, v0 and cb start at 0, but their options are required. volumes holds MIN, MAX and STEP. The
// counts of pka (at most three) and gamma (exactly four) are checked in run_titrate, not by the
// parser, and initial_ph stays empty unless given.
struct TitrateArguments {
    double ca = 0, v0 = 0, cb = 0;
    std::vector<double> pka, volumes, gamma;
    std::string reagent = "base", output, picture;
    std::optional<double> initial_ph;
};

// Writes a header, then one tab-separated row per curve point: v, pH, each value of p.percent,
// then the first and second derivatives. The header names four percents, %A to %D.
std::vector<std::string> curve_lines(const TitrationCurve& curve) {
    std::vector<std::string> lines{"v\tpH\t%A\t%B\t%C\t%D\tdpH/dv\td2pH/dv2"};
    for (const auto& p : curve.points) {
        std::string line = number_text(p.v) + '\t' + number_text(p.ph);
        for (const double percent : p.percent) line += '\t' + number_text(percent);
        line += '\t' + number_text(p.first_derivative) + '\t' + number_text(p.second_derivative);
        lines.push_back(std::move(line));
    }
    return lines;
}

int run_titrate(const TitrateArguments& args) {
    // The negated comparisons also refuse a NaN, since every comparison with NaN is false. For
    // example, a STEP of NaN fails !(STEP > 0).
    if (args.volumes.size() != 3 || !(args.volumes[2] > 0) || !(args.volumes[1] > args.volumes[0])) {
        std::cerr << "titrate: --v needs MIN,MAX,STEP with MIN below MAX and a positive STEP\n";
        return 2;
    }
    if (!(args.v0 > 0) || !(args.ca >= 0) || !(args.cb >= 0)) {
        std::cerr << "titrate: --v0 must be positive, --ca and --cb not negative\n";
        return 2;
    }
    // Fewer than three pKa values leave the remaining slots of inputs.pka empty.
    if (args.pka.size() > 3) {
        std::cerr << "titrate: at most three pKa values\n";
        return 2;
    }
    // gamma is all or nothing. None means no activity correction, and exactly four turn
    // use_activity on.
    if (!args.gamma.empty() && args.gamma.size() != 4) {
        std::cerr << "titrate: --gamma needs four activity coefficients (A, B, C, D)\n";
        return 2;
    }
    TitrationInputs inputs;
    inputs.ca = args.ca;
    inputs.v0 = args.v0;
    inputs.cb = args.cb;
    inputs.pka = {std::nullopt, std::nullopt, std::nullopt};
    for (std::size_t i = 0; i < args.pka.size(); ++i) inputs.pka[i] = args.pka[i];
    if (!args.gamma.empty()) {
        inputs.use_activity = true;
        for (std::size_t i = 0; i < 4; ++i) inputs.gamma[i] = args.gamma[i];
    }
    // Any reagent other than "acid" means the base; the option accepts only these two.
    inputs.reagent = args.reagent == "acid" ? Reagent::acid : Reagent::base;
    inputs.initial_ph = args.initial_ph;

    const TitrationModel model(inputs);
    TitrationStyle style;
    style.axes.vmin = args.volumes[0];
    style.axes.vmax = args.volumes[1];
    style.axes.vstep = 0;  // ticks every tenth of the range
    // The number of steps is the range over the step, rounded. For example, --v 0,20,0.3 gives
    // 66.67, so 67 steps. The limit is checked on the double before the int cast, so a huge count
    // is refused rather than converted.
    const double steps = std::round((args.volumes[1] - args.volumes[0]) / args.volumes[2]);
    if (steps > max_titration_steps) {
        std::cerr << "titrate: more than " << max_titration_steps << " steps; take a larger STEP\n";
        return 2;
    }
    // There is at least one step. A STEP more than twice the range rounds to 0: a range of 1 with
    // a STEP of 3 gives 0.33, so 0, and that becomes 1.
    style.steps = std::max(1, static_cast<int>(steps));

    TitrationDrawing drawing;
    // With a picture, the text file takes the curve the drawing computed, so both show the same
    // points. Without one, the curve is computed directly over the same range and step count.
    if (!args.picture.empty()) {
        const Size size = export_picture_size("pH", 100, {});
        RecordedPicture picture(size);
        drawing = draw_titration(picture, OutputMode::file, false, size.width, size.height, model, style);
        // A picture that cannot be written ends with exit 1 before the curve text is written.
        if (const auto error = write_picture_file(picture, args.picture)) {
            std::cerr << "titrate: " << *error << '\n';
            return 1;
        }
    } else {
        drawing.curve = titration_curve(model, style.axes.vmin, style.axes.vmax, style.steps);
    }
    if (!write_text_lines(args.output, curve_lines(drawing.curve))) {
        std::cerr << "titrate: cannot write " << args.output << '\n';
        return 1;
    }
    // The initial volume is printed only when --initial-ph was given.
    if (inputs.initial_ph) std::cout << "initial volume Vi = " << fixed_text(5, -4, model.initial_volume()) << " mL\n";
    if (drawing.curve.equivalences.empty()) std::cout << "no equivalence point\n";
    // Equivalence points are numbered from 1 in the order the curve holds them.
    for (std::size_t i = 0; i < drawing.curve.equivalences.size(); ++i) {
        const auto& e = drawing.curve.equivalences[i];
        std::cout << "equivalence " << i + 1 << ": v = " << fixed_text(5, -4, e.v) << " mL, pH = " << fixed_text(5, -4, e.ph)
                  << '\n';
    }
    return 0;
}

const bool registered = register_command([](CLI::App& app, int& exit_status) {
    auto args = std::make_shared<TitrateArguments>();
    auto* command = app.add_subcommand("titrate", "Simulate an acid-base titration curve");
    command->add_option("--ca", args->ca, "Sample acid concentration, mol/L")->required();
    command->add_option("--v0", args->v0, "Sample volume, mL")->required();
    command->add_option("--cb", args->cb, "Reagent concentration in the burette, mol/L")->required();
    command->add_option("--pka", args->pka, "Up to three pKa values, comma-separated")->delimiter(',');
    command->add_option("--reagent", args->reagent, "acid or base")
        ->capture_default_str()
        ->check(CLI::IsMember({"acid", "base"}));
    command->add_option("--initial-ph", args->initial_ph, "Initial pH of the sample (its cations follow from it)");
    command->add_option("--gamma", args->gamma, "Activity coefficients of A, B, C, D, comma-separated")->delimiter(',');
    command->add_option("--v", args->volumes, "Added volume MIN,MAX,STEP in mL")->required()->delimiter(',');
    command->add_option("-o,--output", args->output, "Curve as tab-separated text")->required();
    command->add_option("--picture", args->picture, "The diagram: .emf, .wmf, .bmp, .jpg, .png, .svg or .pdf");
    command->callback([args, &exit_status] { exit_status = run_titrate(*args); });
});

}  // namespace

}  // namespace quelvane::cli
