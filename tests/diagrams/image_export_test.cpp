/*
 * Tests of picture export: output size from a percentage and the Stiff pass aspect, the names of
 * the windows that can be exported, and the file name and format taken from the chosen extension.
 */
#include "diagrams/image_export.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "workspace/message_catalogue.h"

using namespace quelvane;

namespace {

TEST(ExportSize, FollowsThePercentageAndTheStiffAspect) {
    struct Case { const char* window; int percent; Size stiff; Size size; };
    // 1502 is the size at 100 %, scaled down with truncation: 10 % gives 150 and 130 % gives 1952;
    // a percentage at or below zero is read as 10 %, and the stiff size only matters for Stiff and
    // Stadler.
    for (const Case& c : {Case{"Piper", 100, {}, {1502, 1502}}, {"Piper", 10, {}, {150, 150}},
                          {"Piper", 0, {}, {150, 150}},  // read as 10 %
                          {"Piper", -5, {}, {150, 150}}, {"XY", 200, {}, {3004, 3004}},
                          {"Piper", 130, {1000, 1000}, {1952, 1952}},
                          // Stiff: A = (39720 div Hs) × Ws = 99 × 800 = 79200; the division comes first
                          {"Stiff", 100, {800, 400}, {2996, 1502}},
                          {"Stadler", 100, {400, 800}, {741, 1502}}}) {
        EXPECT_EQ(export_picture_size(c.window, c.percent, c.stiff), c.size) << c.window << " " << c.percent;
    }
    EXPECT_EQ(export_preview_width("Piper", 200, {}), 200);
    EXPECT_EQ(export_preview_width("Stiff", 200, {800, 400}), 398);
}

// With a zero Stiff height the size falls back to the square 1502.
TEST(ExportSize, AStiffPassOfZeroHeightDoesNotDivideByZero) {
    EXPECT_EQ(export_picture_size("Stiff", 100, {800, 0}), (Size{1502, 1502}));
}

TEST(ExportWindows, KnownNamesAndTheMessageForOthers) {
    for (const char* name : {"Piper", "Schoeller", "XY", "pH", "Stiff", "Stadler", "Korj", "Riverside"})
        EXPECT_TRUE(is_exportable_window(name)) << name;
    // A name close to a known one is still refused.
    EXPECT_FALSE(is_exportable_window("Stabler"));
    MessageCatalogue french;
    // The message is read from the French catalogue in the source tree.
    french.load_language(std::filesystem::path(QUELVANE_SOURCE_DIR) / "lang/Quelvane_lng.fr.txt", nullptr);
    EXPECT_EQ(unknown_window_message("Durov", french), "La fiche <Durov> n'existe pas !");
}

TEST(PictureFileName, TakesTheSelectedExtension) {
    struct Case { const char* chosen; PictureFormat format; const char* written; };
    // The extension is replaced when present, whatever its case, and appended when absent; a dot
    // in a directory name is left alone.
    for (const Case& c : {Case{"/tmp/piper.emf", PictureFormat::jpg, "/tmp/piper.jpg"},
                          {"/tmp/piper", PictureFormat::bmp, "/tmp/piper.bmp"},
                          {"/tmp/a.b/piper", PictureFormat::wmf, "/tmp/a.b/piper.wmf"},
                          {"/tmp/old.emf.d/x.JPG", PictureFormat::emf, "/tmp/old.emf.d/x.emf"}}) {
        EXPECT_EQ(with_picture_extension(c.chosen, c.format), std::filesystem::path(c.written)) << c.chosen;
    }
    // Both the filter form "*.ext" and ".ext" are read, case aside; an unsupported extension gives
    // no format.
    EXPECT_EQ(format_of_extension("*.wmf"), PictureFormat::wmf);
    EXPECT_EQ(format_of_extension(".JPG"), PictureFormat::jpg);
    EXPECT_EQ(format_of_extension("*.png"), std::nullopt);
}

}  // namespace
