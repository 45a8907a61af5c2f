// The zone test, detection of the elementary surfaces, the ternary view's drawing and the
// assignment of every analysis to the group of its zone.

#include <gtest/gtest.h>

#include <algorithm>

#include "diagrams/ternary_actions.h"
#include "diagrams/ternary_pass.h"
#include "diagrams/ternary_zone_file.h"
#include "diagrams/ternary_zones.h"
#include "fake_ports.h"
#include "piper_test_support.h"
#include "workspace/message_catalogue.h"

namespace quelvane {
namespace {

using piper_test::PiperFixture;
using piper_test::Sample;

// The zone file every TernaryView fixture reads before drawing; the points, codes and groups those
// tests expect depend on its lines and surfaces.
const std::filesystem::path quadrants =
    std::filesystem::path(QUELVANE_SOURCE_DIR) / "tests/fixtures/diagrams/quadrants.ternaire.txt";

// Builds settings with one zone line per entry. The count is set first, because that creates the
// grid rows the loop then writes into. Each entry's four texts go to columns 2 to 5 of row r + 1,
// and row 0 is left alone. With two entries the count is "2", which also sizes the surfaces to
// four, as the counts test shows.
TernarySettings with_lines(std::vector<std::array<const char*, 4>> lines) {
    TernarySettings t;
    // EXPECT and not ASSERT, since a gtest ASSERT can only return from a function returning void.
    EXPECT_TRUE(set_zone_line_count(t, std::to_string(lines.size())));
    for (std::size_t r = 0; r < lines.size(); ++r)
        for (int c = 0; c < 4; ++c) t.lines.set_cell(2 + c, static_cast<int>(r) + 1, lines[r][static_cast<std::size_t>(c)]);
    return t;
}

// The shipped French messages, which the panel's questions and reports are checked against.
const MessageCatalogue& french() {
    // A function-local static, so the language file is loaded on the first call only and every
    // test compares against the same catalogue.
    static const MessageCatalogue catalogue = [] {
        MessageCatalogue c;
        c.load_language(std::filesystem::path(QUELVANE_SOURCE_DIR) / "lang/Quelvane_lng.fr.txt", nullptr);
        return c;
    }();
    return catalogue;
}

// Assumes success: if zone_line_coefficients returns its message string instead, std::get throws
// std::bad_variant_access and the test fails.
std::vector<ZoneLine> coefficients(const TernarySettings& t) { return std::get<std::vector<ZoneLine>>(zone_line_coefficients(t, french())); }

// Surfaces per number of lines: 0 → 1, 1 → 2, 2 → 4, 3 → 6, 4 → 9. Both grids hold a row 0 plus
// one row per line or surface, hence the + 1.
TEST(ZoneTest, CountsFollowTheNumberOfLines) {
    for (const auto& [lines, surfaces] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 4}, std::pair{3, 6}, std::pair{4, 9}}) {
        TernarySettings t;
        ASSERT_TRUE(set_zone_line_count(t, std::to_string(lines)));
        EXPECT_EQ(t.zone_count, std::to_string(surfaces));
        EXPECT_EQ(t.surface_count, std::to_string(surfaces));
        EXPECT_EQ(t.lines.row_count(), lines + 1);
        EXPECT_EQ(t.surfaces.row_count(), surfaces + 1);
    }
    TernarySettings t;
    EXPECT_FALSE(set_zone_line_count(t, "11"));  // no letter after "J"
    EXPECT_FALSE(set_zone_line_count(t, "2.5"));
    // The count was never written by either refused call, so it stays at its initial empty text.
    EXPECT_EQ(t.line_count, "");
}

// "+" when the point's y is at least the line's y at that x. B here is y = 900 − x. For (100,
// 700): A gives 700 ≥ 600, so "+A"; B gives 800 at x = 100, and 700 < 800, so "-B".
TEST(ZoneTest, PositionCodeSaysWhichSideOfEachLine) {
    // A: y = 600; B: y = 900 - x.
    const auto t = with_lines({{"50", "600", "950", "600"}, {"100", "800", "500", "400"}});
    const auto lines = coefficients(t);
    EXPECT_EQ(position_code(lines, 200, 750), "+A+B");
    EXPECT_EQ(position_code(lines, 100, 700), "+A-B");
    EXPECT_EQ(position_code(lines, 800, 200), "-A+B");
    EXPECT_EQ(position_code(lines, 200, 500), "-A-B");
    EXPECT_EQ(position_code(lines, 300, 600), "+A+B");  // on both lines: "+"
}

// With X2 taken as 501 the slope is 800 / 1. At x = 499 the line is at 100 − 800 = −700, and 200 ≥
// −700 gives "+A". At x = 502 it is at 1700, and 800 < 1700 gives "-A".
TEST(ZoneTest, VerticalLineIsTakenThroughTheNextColumn) {
    // X1 = X2 = 500: the line through (500, 100) and (501, 900).
    const auto lines = coefficients(with_lines({{"500", "100", "500", "900"}}));
    EXPECT_DOUBLE_EQ(lines[0].slope, 800);
    EXPECT_EQ(position_code(lines, 499, 200), "+A");
    EXPECT_EQ(position_code(lines, 502, 800), "-A");
}

// A cell that does not read as a number makes the variant hold a message, and that message quotes
// the offending text.
TEST(ZoneTest, LineCellThatIsNotANumberStopsWithAMessage) {
    auto t = with_lines({{"50", "600", "950", "six"}});
    const auto result = zone_line_coefficients(t, french());
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_NE(std::get<std::string>(result).find("six"), std::string::npos);
}

// Rows follow the order of the code texts, with the group numbers counting down from 4 and the
// names "g" plus that number. Column 4 of row 1 keeps the text set before detection. 'O' answers
// the one question asked, and three messages are shown along the way.
TEST(ZoneTest, TwoCrossingLinesGiveFourSurfacesNumberedDownwards) {
    // Both lines cut the triangle from side to side.
    auto t = with_lines({{"50", "600", "950", "600"}, {"500", "100", "500", "900"}});
    t.surfaces.set_cell(4, 1, "150");  // a text position the detection keeps
    ScriptedDialogs dialogs({'O'});
    ASSERT_TRUE(detect_surfaces(t, dialogs, french(), nullptr, default_group_colours(), make_group_table()));
    EXPECT_EQ(t.surface_count, "4");
    const std::vector<std::string> codes = {"+A+B", "+A-B", "-A+B", "-A-B"};
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(t.surfaces.cell(1, r), codes[static_cast<std::size_t>(r - 1)]);
        EXPECT_EQ(t.surfaces.cell(2, r), std::to_string(5 - r));
        EXPECT_EQ(t.surfaces.cell(3, r), "g" + std::to_string(5 - r));
    }
    EXPECT_EQ(t.surfaces.cell(4, 1), "150");
    EXPECT_EQ(dialogs.messages.size(), 3u);
}

// Refusal comes in two ways. An 'N' answer returns false and leaves the surfaces as they were. A
// zone count of 1 is refused before any question, with the single-zone message only.
TEST(ZoneTest, DetectionNeedsZonesAndConsent) {
    auto t = with_lines({{"50", "600", "950", "600"}});
    ScriptedDialogs no({'N'});
    const std::string before(t.surfaces.cell(1, 1));
    EXPECT_FALSE(detect_surfaces(t, no, french(), nullptr, default_group_colours(), make_group_table()));
    EXPECT_EQ(t.surfaces.cell(1, 1), before);
    t.zone_count = "1";
    ScriptedDialogs dialogs({'O'});
    EXPECT_FALSE(detect_surfaces(t, dialogs, french(), nullptr, default_group_colours(), make_group_table()));
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{french().message(single_zone_message)});
    EXPECT_TRUE(dialogs.asked.empty());
}

// Columns 2 and 4 compare as numbers: 1 < 2 < 10, and 7 < 40 < 300 < 1000, where text order would
// put "1000" before "300". Column 3 compares as bytes, so "C" comes before "a". Descending
// reverses the ascending result, ties included. Column 0 is renumbered 1 to 4 whatever order
// results.
TEST(ZoneTest, SurfaceTableSortsOnNumbersOrTextsAndIsRenumbered) {
    struct Case { int column; bool ascending; std::vector<std::string> texts; };
    // Rows: (code, group, text, X): +A-B 10 "b" 300; -A-B 2 "a" 40; +A+B 2 "C" 7; -A+B 1 "d" 1000.
    for (const Case& c : {Case{2, true, {"d", "C", "a", "b"}}, Case{2, false, {"b", "a", "C", "d"}},
                          Case{3, true, {"C", "a", "b", "d"}}, Case{3, false, {"d", "b", "a", "C"}},
                          Case{4, true, {"C", "a", "b", "d"}}, Case{1, true, {"C", "b", "d", "a"}}}) {
        TernarySettings t = with_lines({{"100", "100", "900", "900"}, {"100", "900", "900", "100"}});
        const char* rows[][5] = {{"+A-B", "10", "b", "300", "5"}, {"-A-B", "2", "a", "40", "6"},
                                 {"+A+B", "2", "C", "7", "7"}, {"-A+B", "1", "d", "1000", "8"}};
        for (int r = 1; r <= 4; ++r)
            for (int k = 0; k < 5; ++k) t.surfaces.set_cell(k + 1, r, rows[r - 1][k]);
        sort_surface_table(t, c.column, c.ascending);
        std::vector<std::string> texts, numbers;
        for (int r = 1; r <= 4; ++r) texts.emplace_back(t.surfaces.cell(3, r)), numbers.emplace_back(t.surfaces.cell(0, r));
        EXPECT_EQ(texts, c.texts) << "column " << c.column << (c.ascending ? " ascending" : " descending");
        EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4"}));
    }
}

// A code absent from the surface table gets group "30" and surface row 0.
TEST(ZoneTest, UnlistedCodeFallsIntoGroupThirty) {
    TernarySettings t;
    t.surface_count = "1";
    t.surfaces.set_cell(1, 1, "+A");
    t.surfaces.set_cell(2, 1, "5");
    EXPECT_EQ(zone_of_code(t, "+A").group, "5");
    EXPECT_EQ(zone_of_code(t, "-A").group, "30");
    EXPECT_EQ(zone_of_code(t, "-A").surface_row, 0);
}

long count_text(const PiperFixture& f, std::string_view text) {
    const auto texts = f.texts();
    return std::count(texts.begin(), texts.end(), text);
}

// Five samples, the last one with no quantities at all. The zone file is read with silent dialogs
// and an empty catalogue, then the ternary view is chosen with the legend hidden.
struct TernaryView : ::testing::Test {
    // Bottom-left Ca, bottom-right Mg, apex SiO2; factors 1 in the fixture.
    TernaryView()
        : f({Sample{{"Ca", "100"}},
             Sample{{"Mg", "100"}},
             Sample{{"SiO2", "100"}},
             Sample{{"Ca", "1"}, {"Mg", "2"}, {"SiO2", "2"}},
             Sample{}}) {
        ScriptedDialogs quiet;
        EXPECT_EQ(lire_ternaire(quadrants, f.table, f.ternary, f.settings, quiet, MessageCatalogue()), ZoneFileStatus::read);
        f.settings.view = PiperView::ternaire;
        f.settings.show_legend = false;
    }
    // The "Groupe" cell of each analysis row, from 1 to analysis_count().
    std::vector<std::string> groups() const {
        std::vector<std::string> out;
        for (int r = 1; r <= f.table.analysis_count(); ++r) out.emplace_back(f.table.cell(f.table.column_of("Groupe"), r));
        return out;
    }
    PiperFixture f;
};

TEST_F(TernaryView, SamplesFallWhereTheirQuantitiesPutThem) {
    f.draw();
    // Side 900 from (50, 900): corners (50, 900), (950, 900), apex T(0, 900) = (500, 121);
    // 20 % / 40 % / 40 %: T(360, 360) = (590, 588); no quantity at all: the bottom-left corner.
    EXPECT_EQ(f.circle_centres(), (std::vector<Point>{{50, 900}, {950, 900}, {500, 121}, {590, 588}, {50, 900}}));
}

TEST_F(TernaryView, MirroringExchangesTheBottomCornersAndTheLabelLetter) {
    f.table.set_cell(f.table.column_of("Piper"), 2, "A");
    f.table.set_cell(f.table.column_of("Nom"), 2, "magnésien");
    f.settings.label_choice = LabelChoice::nom;
    f.draw();
    // Before mirroring, row 2's name is not drawn at all; after mirroring it is drawn once, and
    // cation label slot 2 carries the letter set on that row.
    EXPECT_EQ(count_text(f, "magnésien"), 0);
    f.ternary.mirrored = true;
    f.draw();
    EXPECT_EQ(f.circle_centres()[1], (Point{50, 900}));
    EXPECT_EQ(f.settings.labels_cations[2].mark, 'A');
    EXPECT_EQ(count_text(f, "magnésien"), 1);
    // The zone lines are drawn in the mirror: line B from (500, 100) stays, line A's ends swap.
    const auto lines = f.picture.records_of(RecordKind::line);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const Record* r) {
        return r->points[0] == Point{950, 600} && r->points[1] == Point{50, 600};
    }));
}

TEST_F(TernaryView, AssignmentGivesEachSampleTheGroupOfItsZone) {
    f.draw();
    ScriptedDialogs dialogs({'O'});
    // The return value, 5, is the number of analyses given a group.
    EXPECT_EQ(assign_groups_by_zone(f.table, f.ternary, f.settings, 1000, dialogs, french()), 5);
    // Ca: +A+B (1); Mg: +A-B (2); SiO2 at the apex (500, 121): above A, on B's side "+" (3);
    // (590, 588): -A-B is not listed, so "30"; the empty sample sits with Ca.
    EXPECT_EQ(groups(), (std::vector<std::string>{"1", "2", "3", "30", "1"}));
}

TEST_F(TernaryView, AssignmentFollowsTheMirror) {
    f.ternary.mirrored = true;
    f.draw();
    ScriptedDialogs dialogs({'O'});
    assign_groups_by_zone(f.table, f.ternary, f.settings, 1000, dialogs, french());
    // Mirrored, Mg is drawn bottom-left; its point read back through the mirror is bottom-right.
    EXPECT_EQ(groups()[1], "2");
    EXPECT_EQ(groups()[0], "1");
}

TEST_F(TernaryView, AssignmentRefusedChangesNothing) {
    f.draw();
    ScriptedDialogs no({'N'});
    // The refused call returns −1, and every group keeps the "1" the fixture starts with.
    EXPECT_EQ(assign_groups_by_zone(f.table, f.ternary, f.settings, 1000, no, french()), -1);
    EXPECT_EQ(groups(), std::vector<std::string>(5, "1"));
}

TEST_F(TernaryView, ZoneTextsAndTicksAreWritten) {
    f.ternary.surface_count = "3";
    f.ternary.box_numbers = true;
    f.draw();
    const auto texts = f.texts();
    for (const char* text : {"BG", "BD", "H", "Ca", "Mg", "SiO2", "100"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    // With box_numbers set, one rectangle is drawn per surface, three here.
    EXPECT_EQ(f.picture.records_of(RecordKind::rectangle).size(), 3u);
    f.ternary.surface_count = "1";  // fewer than two surfaces: no zone texts
    f.draw();
    EXPECT_EQ(count_text(f, "BG"), 0);
}

// Clicks write into the grids of the current row. line_end writes columns 4 and 5, and line_start
// writes columns 2 and 3.
TEST_F(TernaryView, EditorClicksSetLineEndsAndMoveZoneTexts) {
    auto& t = f.ternary;
    std::string message;
    t.current_line_row = 2;
    ASSERT_TRUE(zone_editor_click(t, ZoneEditorClick::line_end, 520, 880, french(), message));
    EXPECT_EQ(t.lines.cell(4, 2), "520");
    EXPECT_EQ(t.lines.cell(5, 2), "880");
    t.mirrored = true;  // positions are stored unmirrored
    ASSERT_TRUE(zone_editor_click(t, ZoneEditorClick::line_start, 100, 600, french(), message));
    // Mirrored, the stored x is 1000 − x: the click at 100 is kept as 900, since the corners 50
    // and 950 are symmetric about 500.
    EXPECT_EQ(t.lines.cell(2, 2), "900");
    // Surfaces 1 and 3 made one zone: their text moves together.
    t.surfaces.set_cell(2, 3, "1");
    t.current_surface_row = 1;
    // The click is read back through the mirror as (300, 400) and stored on row 3, which shares
    // group 1 with row 1. Row 2 belongs to another zone and keeps its x.
    ASSERT_TRUE(zone_editor_click(t, ZoneEditorClick::move_zone_text, 700, 400, french(), message));
    EXPECT_EQ(t.surfaces.cell(4, 3), "300");
    EXPECT_EQ(t.surfaces.cell(5, 3), "400");
    EXPECT_EQ(t.surfaces.cell(4, 2), "800");
    // Alt + left finds the zone under the point. Line B now runs from (900, 600) to (520, 880):
    // (300, 700) is below A and above B, "+A-B", the second surface row.
    t.mirrored = false;
    ASSERT_TRUE(zone_editor_click(t, ZoneEditorClick::find_zone, 300, 700, french(), message));
    EXPECT_EQ(t.current_surface_row, 2);
    t.zone_count = "1";
    // With one zone there is nothing to find: the click returns false and leaves the single-zone
    // message.
    EXPECT_FALSE(zone_editor_click(t, ZoneEditorClick::find_zone, 950, 880, french(), message));
    EXPECT_EQ(message, french().message(single_zone_message));
}

// Entering the view fills an empty group with "1", keeps "4", and gives row 2 a Piper letter. It
// returns true when it filled something. The second call finds no empty group, so it returns false
// and leaves row 2's letter empty while row 1 holds one.
TEST(TernaryTable, EnteringTheViewFillsEmptyGroupsAndLetters) {
    AnalysisTable table = piper_test::table_of({Sample{{"Groupe", ""}}, Sample{{"Groupe", "4"}}});
    EXPECT_TRUE(prepare_table_for_ternary_view(table));
    EXPECT_EQ(table.cell(table.column_of("Groupe"), 1), "1");
    EXPECT_EQ(table.cell(table.column_of("Groupe"), 2), "4");
    EXPECT_EQ(table.cell(table.column_of("Piper"), 2), "CA");
    table.set_cell(table.column_of("Piper"), 1, "L");
    table.set_cell(table.column_of("Piper"), 2, "");
    EXPECT_FALSE(prepare_table_for_ternary_view(table)) << "nothing left to fill";
    EXPECT_EQ(table.cell(table.column_of("Piper"), 2), "");  // some row holds a letter
}

TEST(TernaryDrawing, DashedSegmentStartsAndEndsWithADash) {
    RecordedPicture picture;
    // Length 100, dash 12: h = 8, even, so l = 9 steps: dashes at steps 0-1, 2-3 … 8-9.
    ternary_pass::draw_dashed_segment(picture, {0, 0}, {100, 0}, 12);
    const auto lines = picture.records_of(RecordKind::line);
    // 100 / 9 ≈ 11.1 per step, so five dashes: the first ends at step 1 (11) and the last starts
    // at step 8 (89).
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines.front()->points, (std::vector<Point>{{0, 0}, {11, 0}}));
    EXPECT_EQ(lines.back()->points, (std::vector<Point>{{89, 0}, {100, 0}}));
}

}  // namespace
}  // namespace quelvane
