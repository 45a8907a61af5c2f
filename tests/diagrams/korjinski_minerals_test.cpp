// The mineral table of the Korjinski diagram: element counts read from the formulas as written,
// the stable mineral on either side of boundaries worked out by hand from the log K table, the
// sorting and toggling of rows, and the mineral file.

#include "diagrams/korjinski_minerals.h"

#include <gtest/gtest.h>

#include "diagrams/korjinski_file.h"
#include "temp_dir.h"
#include "workspace/cell_text.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

int row_named(const Grid& minerals, std::string_view name) {
    for (int r = 1; r < minerals.row_count(); ++r)
        if (minerals.cell(mineral_name_column, r) == name) return r;
    return -1;
}

TEST(KorjinskiMinerals, ElementCountsFollowTheFormulasAsWritten) {
    struct Case {
        const char* formula;
        const char* element;
        double count;
    };
    for (const auto& c : {Case{"Al2Si2O5(OH)4", "Si", 2}, Case{"Al2Si2O5(OH)4", "Al", 2},
                          // Inside parentheses the count is the number after them.
                          Case{"(HNaK)0.14Mg0.45Fe0.33Al1.47Si3.82O10(OH)2", "Na", 0.14},
                          Case{"(HNaK)0.14Mg0.45Fe0.33Al1.47Si3.82O10(OH)2", "K", 0.14},
                          Case{"(HNaK)0.14Mg0.45Fe0.33Al1.47Si3.82O10(OH)2", "Al", 1.47},
                          Case{"(HNaK)0.14Mg0.45Fe0.33Al1.47Si3.82O10(OH)2", "Mg", 0.45},
                          // "AI" is not aluminium; the potassium before "Mg3" counts 1.
                          Case{"KMg3AISi3O10(OH)2", "Al", 0}, Case{"KMg3AISi3O10(OH)2", "K", 1},
                          Case{"KMg3AISi3O10(OH)2", "Mg", 3}, Case{"Al(OH)3", "Al", 1}, Case{"CaMg(CO3)2", "Mg", 1},
                          Case{"Mg5Al2Si3OlO(OH)8", "Mg", 5}, Case{"CaAl2Si4Ol2,H20", "Si", 4}, Case{"SiO2", "Ca", 0},
                          Case{"K0.6Mg0.25Al2.3Si3.5O10(OH)2", "K", 0.6}}) {
        EXPECT_DOUBLE_EQ(element_count(c.formula, c.element), c.count) << c.formula << " " << c.element;
    }
}

TEST(KorjinskiMinerals, TheBuiltInTableTakesSixMineralsAndItsColoursAreTheSameEverySession) {
    const Grid minerals = make_mineral_grid();
    ASSERT_EQ(minerals.row_count(), 43);
    std::vector<std::string> taken;
    for (const MineralRecord& m : mineral_records(minerals))
        if (m.taken) taken.emplace_back(minerals.cell(mineral_name_column, m.row));
    EXPECT_EQ(taken, (std::vector<std::string>{"kaolinite", "albite", "muscovite", "microcline", "quartz", "silice amorphe"}));
    const auto colours = default_field_colours();
    ASSERT_EQ(colours.size(), 100u);
    EXPECT_EQ(colours[0], (Rgb{255, 217, 150}));
    EXPECT_EQ(colours[33], (Rgb{200, 117, 255}));
    // The colours past the fixed ones come from a seeded generator: two sessions draw alike.
    EXPECT_EQ(colours, default_field_colours());
    for (std::size_t k = 34; k < colours.size(); ++k) EXPECT_LT(std::max({colours[k].r, colours[k].g, colours[k].b}), 255);
}

// The stable mineral of the built-in table at (Log H4SiO4, Log Na+/H+) with Log K+/H+ = -4.
std::string stable_name(int temperature, double silica, double sodium) {
    const Grid minerals = make_mineral_grid();
    const auto records = mineral_records(minerals);
    const auto stable = stable_mineral(records, temperature,
                                       ratios_at(KorjinskiRatio::h4sio4, KorjinskiRatio::na_h, KorjinskiRatio::k_h, silica, sodium, -4));
    return stable ? std::string(minerals.cell(mineral_name_column, records[*stable].row)) : std::string("(none)");
}

// Worked by hand from the log K table, with S = Log H4SiO4, N = Log Na+/H+ and K = -4; a mineral
// with aluminium is taken per Al atom:
//   100 °C: kaolinite (2S + 32.43) / 2 = S + 16.215, albite 3S + N + 16.36, microcline 3S + K + 18.17:
//           kaolinite / albite at N = -2S - 0.145, albite / microcline at N = -2.19,
//           kaolinite / microcline at S = 1.0225.
//    25 °C: kaolinite S + 19.58, albite 3S + N + 19.98, microcline 3S + K + 22.62:
//           kaolinite / albite at N = -2S - 0.40, albite / microcline at N = -1.36.
TEST(KorjinskiMinerals, TheStableMineralChangesAcrossTheBoundariesWorkedOutByHand) {
    struct Case {
        int temperature;
        double silica, sodium;
        const char* mineral;
    };
    for (const auto& c : {Case{2, -4, 7.90, "albite"}, Case{2, -4, 7.80, "kaolinite"},
                          Case{2, 2, -2.15, "albite"}, Case{2, 2, -2.25, "microcline"},
                          Case{2, 1.00, -4, "kaolinite"}, Case{2, 1.05, -4, "microcline"},
                          Case{0, -4, 7.65, "albite"}, Case{0, -4, 7.55, "kaolinite"},
                          Case{0, 2, -1.30, "albite"}, Case{0, 2, -1.40, "microcline"},
                          // Every Q at or below zero: no mineral, a white field.
                          Case{0, -30, -30, "(none)"}}) {
        EXPECT_EQ(stable_name(c.temperature, c.silica, c.sodium), c.mineral)
            << korjinski_temperatures[static_cast<std::size_t>(c.temperature)] << " S=" << c.silica << " N=" << c.sodium;
    }
}

TEST(KorjinskiMinerals, TheKaoliniteAlbiteBoundaryLiesWhereTheHandWorkPutsIt) {
    for (const auto& [temperature, offset] : {std::pair{2, -0.145}, std::pair{0, -0.40}}) {
        for (const double silica : {-3.0, -1.5}) {
            // Bisection on N between kaolinite below and albite above.
            double low = -5, high = 10;
            ASSERT_EQ(stable_name(temperature, silica, low), "kaolinite");
            ASSERT_EQ(stable_name(temperature, silica, high), "albite");
            for (int i = 0; i < 60; ++i) {
                const double mid = (low + high) / 2;
                (stable_name(temperature, silica, mid) == "albite" ? high : low) = mid;
            }
            EXPECT_NEAR(high, -2 * silica + offset, 1e-9) << temperature << " " << silica;
        }
    }
}

TEST(KorjinskiMinerals, AMineralWithoutLogKAtTheTemperatureIsLeftOut) {
    // Montmorillonite-A has a log K at 25 °C only. Alone, it is stable nowhere at 50 °C, where a
    // log K read as 0 would have given it positive Q over much of the plane.
    Grid minerals = make_mineral_grid();
    for (int r = 1; r < minerals.row_count(); ++r) minerals.set_cell(mineral_flag_column, r, " ");
    minerals.set_cell(mineral_flag_column, row_named(minerals, "montmorillonite-A"), "x");
    const auto records = mineral_records(minerals);
    const RatioValues ratios = ratios_at(KorjinskiRatio::h4sio4, KorjinskiRatio::na_h, KorjinskiRatio::k_h, 2, 5, 3);
    EXPECT_TRUE(stable_mineral(records, 0, ratios).has_value());
    EXPECT_FALSE(stable_mineral(records, 1, ratios).has_value());
}

TEST(KorjinskiMinerals, TheLaterAxisWinsWhenTwoShareARatio) {
    const RatioValues same_y_z = ratios_at(KorjinskiRatio::h4sio4, KorjinskiRatio::k_h, KorjinskiRatio::k_h, 1, 2, 3);
    EXPECT_EQ(same_y_z[static_cast<std::size_t>(KorjinskiRatio::k_h)], 3);
    const RatioValues same_x_y = ratios_at(KorjinskiRatio::na_h, KorjinskiRatio::na_h, KorjinskiRatio::k_h, 1, 2, 3);
    EXPECT_EQ(same_x_y[static_cast<std::size_t>(KorjinskiRatio::na_h)], 2);
    EXPECT_EQ(same_x_y[static_cast<std::size_t>(KorjinskiRatio::h4sio4)], 1e-20);
}

TEST(KorjinskiMinerals, SortingTwiceReversesAndTheColoursFollowTheirMinerals) {
    Grid minerals = make_mineral_grid();
    std::vector<Rgb> colours = default_field_colours();
    const Rgb albite_colour = colours[static_cast<std::size_t>(row_named(minerals, "albite") - 1)];
    sort_minerals(minerals, colours, mineral_name_column, true);
    EXPECT_EQ(minerals.cell(mineral_name_column, 1), "albite");  // before "amorphe", case aside
    EXPECT_EQ(minerals.cell(mineral_name_column, 42), "zoïsite");
    EXPECT_EQ(colours[static_cast<std::size_t>(row_named(minerals, "albite") - 1)], albite_colour);
    sort_minerals(minerals, colours, mineral_name_column, false);
    EXPECT_EQ(minerals.cell(mineral_name_column, 1), "zoïsite");
    EXPECT_EQ(colours[static_cast<std::size_t>(row_named(minerals, "albite") - 1)], albite_colour);
    // Numbers sort as numbers: -52.31 before -9.93 before 32.20.
    sort_minerals(minerals, colours, mineral_first_log_k_column, true);
    EXPECT_EQ(minerals.cell(mineral_name_column, 1), "muscovite");
    EXPECT_EQ(minerals.cell(mineral_name_column, 42), "chrysotile");
    // Row numbers give the built-in order back.
    sort_minerals(minerals, colours, mineral_number_column, true);
    EXPECT_EQ(minerals.cell(mineral_name_column, 5), "albite");
    EXPECT_EQ(colours, default_field_colours());
}

TEST(KorjinskiMinerals, SwitchingAMineralOffClearsItsNamePosition) {
    Grid minerals = make_mineral_grid();
    const int albite = row_named(minerals, "albite");
    minerals.set_cell(mineral_x_column, albite, "2");
    minerals.set_cell(mineral_y_column, albite, "8");
    toggle_mineral(minerals, albite);
    EXPECT_EQ(trim(minerals.cell(mineral_flag_column, albite)), "");
    EXPECT_EQ(minerals.cell(mineral_x_column, albite), "");
    EXPECT_EQ(minerals.cell(mineral_y_column, albite), "");
    EXPECT_FALSE(mineral_records(minerals)[static_cast<std::size_t>(albite - 1)].taken);
    toggle_mineral(minerals, albite);
    EXPECT_EQ(minerals.cell(mineral_flag_column, albite), "x");
}

TEST(MineralFile, LinesCarryTheCellsAndTheColourAndReadBackWhole) {
    const TempDir dir;
    MineralFileContents table{make_mineral_grid(), default_field_colours()};
    table.minerals.set_cell(mineral_x_column, 5, "2.5");
    table.colours[4] = {7, 80, 255};
    const auto lines = mineral_file_lines(table);
    ASSERT_EQ(lines.size(), 43u);
    EXPECT_EQ(lines[0], "minéral\t(x)\tformule\tlgK(25)\tlgK(50)\tlgK(100)\tlgK(150)\tlgK(200)\tlgK(250)\tX\tY\tn\t#255#255#255#");
    EXPECT_EQ(lines[5], "albite\tx\tNaAlSi3O8\t-19.98\t-18.52\t-16.36\t-14.90\t-13.90\t-13.23\t2.5\t\t5\t#  7# 80#255#");
    const auto file = dir / "korjinski_test.txt";
    ASSERT_TRUE(write_mineral_file(file, table));
    const MineralFileRead read = read_mineral_file(file);
    ASSERT_EQ(read.status, MineralFileStatus::read);
    for (int r = 0; r < table.minerals.row_count(); ++r)
        for (int c = 0; c < 12; ++c) EXPECT_EQ(read.table.minerals.cell(c, r), table.minerals.cell(c, r)) << r << "," << c;
    EXPECT_EQ(read.table.colours, table.colours);
}

TEST(MineralFile, DecimalCommasBecomePointsOnlyInTheNumberColumnsAndATildeEndsTheRows) {
    const TempDir dir;
    const auto file = dir / "kor_virgules.txt";
    ASSERT_TRUE(write_text_lines(file, {"minéral\t(x)\tformule\tlgK(25)\tlgK(50)\tlgK(100)\tlgK(150)\tlgK(200)\tlgK(250)\tX\tY\tn",
                                        "analcime, sodique\tx\tNaAlSi2O6,H2O\t-15,98\t-14,86\t?\t?\t?\t?\t1,5\t2\t4\t#10#20#30#",
                                        "~", "ignored\tx\tSiO2\t1\t1\t1\t1\t1\t1\t\t\t9\t#1#1#1#"}));
    const MineralFileRead read = read_mineral_file(file);
    ASSERT_EQ(read.status, MineralFileStatus::read);
    const Grid& g = read.table.minerals;
    ASSERT_EQ(g.row_count(), 2);
    EXPECT_EQ(g.cell(mineral_name_column, 1), "analcime, sodique");
    EXPECT_EQ(g.cell(mineral_formula_column, 1), "NaAlSi2O6,H2O");
    EXPECT_EQ(g.cell(mineral_first_log_k_column, 1), "-15.98");
    EXPECT_EQ(g.cell(mineral_x_column, 1), "1.5");
    EXPECT_EQ(read.table.colours[0], (Rgb{10, 20, 30}));
}

TEST(MineralFile, AFileWithoutTheHeadingLineIsRefusedWithTheLineRead) {
    const TempDir dir;
    const auto file = dir / "kor_bad.txt";
    ASSERT_TRUE(write_text_lines(file, {"Nom\tGroupe\tCa", "a\t1\t2"}));
    const MineralFileRead read = read_mineral_file(file);
    EXPECT_EQ(read.status, MineralFileStatus::wrong_first_line);
    EXPECT_EQ(read.first_line, "Nom\tGroupe\tCa");
    EXPECT_EQ(read_mineral_file(dir / "absent.txt").status, MineralFileStatus::missing);
    EXPECT_EQ(with_mineral_file_extension(dir / "korjinski_").filename(), "korjinski_.txt");
    EXPECT_EQ(with_mineral_file_extension(dir / "kor.dat").filename(), "kor.dat");
}

TEST(MineralFile, TheShippedTableIsTheBuiltInOne) {
    const auto shipped = std::filesystem::path(QUELVANE_SOURCE_DIR) / "data" / "korjinski_defaut.txt";
    const MineralFileRead read = read_mineral_file(shipped);
    ASSERT_EQ(read.status, MineralFileStatus::read) << shipped;
    const Grid built_in = make_mineral_grid();
    ASSERT_EQ(read.table.minerals.row_count(), built_in.row_count());
    for (int r = 0; r < built_in.row_count(); ++r)
        for (int c = 0; c < 12; ++c) EXPECT_EQ(read.table.minerals.cell(c, r), built_in.cell(c, r)) << r << "," << c;
    EXPECT_EQ(read.table.colours, default_field_colours());
}

}  // namespace
}  // namespace quelvane
