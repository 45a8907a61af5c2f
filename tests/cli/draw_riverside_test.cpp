// quelvane-cli draw riverside, wilcox-log and wilcox, run as a user runs them: the picture with the
// sample where its conductivity and sodium hazard put it, a sample without a usable conductivity
// left out with its message, and the refusals.

#include <gtest/gtest.h>

#include <QImage>

#include "cli_run.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

// Sample A: Ca 4, Mg 2, Na 6, K 0.5 meq/L at 750 µS/cm, so SAR = 3.464 and Na% = 52 (the anions
// balance the cations, or the import would take it out of its group). Sample B has no
// conductivity.
std::filesystem::path two_analyses(const TempDir& dir) {
    const auto file = dir / "irrigation.txt";
    EXPECT_TRUE(write_text_lines(file, {"#unit=mg/L", "Nom\tGroupe\tc25°C\tCa\tMg\tNa\tK\tHCO3\tCl\tSO4",
                                        "A\t1\t750\t80.16\t24.305\t137.94\t19.549\t366.1\t212.7\t24.02",
                                        "B\t1\t\t80.16\t24.305\t137.94\t19.549\t366.1\t212.7\t24.02"}));
    return file;
}

bool white_at(const QImage& image, double fx, double fy) {
    return image.pixelColor(static_cast<int>(fx * image.width()), static_cast<int>(fy * image.height())) == Qt::white;
}

TEST(DrawRiversideCommand, TheSampleLandsAtItsConductivityAndSodiumHazard) {
    struct Case {
        const char* command;
        double x, y;  // diagram units / 1000 of the sample's centre
    };
    // Riverside: X(750) = 608, Y(SAR 3.464) = 724. Wilcox: X(750) = 350, Y(52 %) = 436.
    // Wilcox log with ESP: X(750) = 561, ESP 3.707 on 0-100 at Y = 774.
    for (const auto& c : {Case{"riverside", 0.608, 0.724}, Case{"wilcox", 0.350, 0.436},
                          Case{"wilcox-log --quantity esp", 0.561, 0.774}}) {
        const TempDir dir;
        const auto picture = dir / "irrigation.png";
        const auto result = run(dir, std::string("draw ") + c.command + " " + shell_quoted(two_analyses(dir)) + " -o " +
                                         shell_quoted(picture));
        ASSERT_EQ(result.status, 0) << c.command << "\n" << result.errors;
        EXPECT_NE(result.errors.find("1 points affichés sur 2"), std::string::npos) << result.errors;
        EXPECT_NE(result.errors.find("pour l'échantillon 2"), std::string::npos) << result.errors;
        const QImage image(QString::fromStdString(picture.string()));
        ASSERT_FALSE(image.isNull()) << c.command;
        EXPECT_FALSE(white_at(image, c.x, c.y)) << c.command;
        EXPECT_TRUE(white_at(image, c.x + 0.03, c.y + 0.03)) << c.command;
    }
}

TEST(DrawRiversideCommand, RefusalsSayWhatIsWrongAndWriteNothing) {
    struct Case {
        const char* command;
        const char* message;
    };
    for (const auto& c : {Case{"wilcox --quantity sar", "the Wilcox diagram plots na or esp"},
                          Case{"riverside --quantity rsc", "unknown --quantity 'rsc'"},
                          Case{"wilcox-log --conductivity labo", "unknown --conductivity 'labo'"}}) {
        const TempDir dir;
        const auto picture = dir / "refused.png";
        const auto result = run(dir, std::string("draw ") + c.command + " " + shell_quoted(two_analyses(dir)) + " -o " +
                                         shell_quoted(picture));
        EXPECT_EQ(result.status, 2) << c.command << "\n" << result.errors;
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << c.command << "\n" << result.errors;
        EXPECT_FALSE(std::filesystem::exists(picture)) << c.command;
    }
}

}  // namespace
}  // namespace quelvane
