// The titration diagram as recorded: what is drawn where, in which colour, for which settings.

#include "diagrams/titration_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "diagrams/recorded_picture.h"
#include "workspace/cell_text.h"

namespace quelvane {
namespace {

constexpr int width = 1000;  // one pixel per diagram unit
constexpr Rgb green{0, 128, 0}, red{255, 0, 0}, maroon{128, 0, 0};

// Lines of a colour; `dots` also counts the lines of no length (the marks).
std::vector<const Record*> lines_in(const RecordedPicture& picture, Rgb colour, bool dots = true) {
    std::vector<const Record*> found;
    for (const Record* r : picture.records_of(RecordKind::line))
        if (r->pen.colour == colour && (dots || r->points.front() != r->points.back())) found.push_back(r);
    return found;
}

TitrationInputs carbonic_acid() {
    TitrationInputs in;
    in.ca = 0.1;
    in.v0 = 50;
    in.cb = 0.1;
    in.reagent = Reagent::base;
    in.initial_ph.reset();
    return in;
}

TEST(TitrationDrawing, PointsMapOntoTheSquarePlot) {
    const TitrationAxes axes;  // v 0..50, pH 0..14
    EXPECT_EQ(titration_point(axes, 0, 0), (Point{100, 900}));
    EXPECT_EQ(titration_point(axes, 50, 14), (Point{900, 100}));
    EXPECT_EQ(titration_point(axes, 25, 7), (Point{500, 500}));
    TitrationAxes flat = axes;
    flat.vmax = flat.vmin;  // a zero span is taken as 100
    EXPECT_EQ(titration_point(flat, 50, 7).x, 500);
    // Far outside the plot a point still maps to a number a pixel can hold.
    EXPECT_LT(titration_point(axes, 1e300, 7).x, 2'000'000);
}

TEST(TitrationDrawing, DefaultSampleDrawsItsPkaLinesCurveAndLabels) {
    RecordedPicture picture({width, width});
    const TitrationModel model{TitrationInputs{}};
    TitrationStyle style;
    const TitrationDrawing drawing = draw_titration(picture, OutputMode::screen, false, width, width, model, style);
    // The two ticked pKa: green lines at pH 6.35 and 10.35 across the volume range; the unticked
    // slot (20) draws nothing.
    const auto pka = lines_in(picture, green, false);
    ASSERT_EQ(pka.size(), 2u);
    EXPECT_EQ(pka[0]->points, (std::vector<Point>{titration_point(style.axes, 0, 6.35), titration_point(style.axes, 50, 6.35)}));
    EXPECT_EQ(pka[1]->points[0].y, titration_point(style.axes, 0, 10.35).y);
    EXPECT_EQ(pka[0]->pen.mode, PenMode::mask);
    // The curve: navy segments from near pH 7.85 at v = 0, falling, drawn over whatever is below.
    const auto curve = lines_in(picture, navy);
    ASSERT_GT(curve.size(), 100u);
    EXPECT_EQ(curve.front()->points.front(), titration_point(style.axes, 0, drawing.curve.points.front().ph));
    EXPECT_EQ(curve.front()->pen.mode, PenMode::copy);
    EXPECT_GT(curve.back()->points.back().y, curve.front()->points.front().y);  // lower pH further down
    EXPECT_EQ(drawing.point_label, "pH(0)=" + fixed_text(5, 3, drawing.curve.points.front().ph));
    // A, B and C marks (two pKa ticked), no D.
    std::vector<Rgb> marked;
    for (const Record* r : picture.records_of(RecordKind::line))
        if (r->points.front() == r->points.back() && std::find(marked.begin(), marked.end(), r->pen.colour) == marked.end())
            marked.push_back(r->pen.colour);
    EXPECT_EQ(marked, (std::vector<Rgb>{{255, 0, 255}, {0, 255, 255}, {0, 128, 0}}));
    // The frame on the screen only.
    EXPECT_EQ(picture.records_of(RecordKind::rectangle).size(), 1u);
    RecordedPicture file({width, width});
    draw_titration(file, OutputMode::file, false, width, width, model, style);
    EXPECT_TRUE(file.records_of(RecordKind::rectangle).empty());
}

TEST(TitrationDrawing, EquivalenceLabelsAndTheOptionalCurves) {
    RecordedPicture picture({width, width});
    TitrationStyle style;
    style.axes.vmax = 100;
    style.axes.vstep = 10;
    style.species = SpeciesMarks::none;
    style.second_derivative = true;
    style.gran = true;
    const TitrationModel model(carbonic_acid());
    const TitrationDrawing drawing = draw_titration(picture, OutputMode::screen, false, width, width, model, style);
    ASSERT_FALSE(drawing.curve.equivalences.empty());
    const auto& e = drawing.curve.equivalences[0];
    EXPECT_EQ(drawing.equivalence_labels[0], "pH(" + fixed_text(5, 3, e.v) + ")=" + fixed_text(5, 3, e.ph));
    EXPECT_TRUE(drawing.equivalence_labels[2].empty());
    EXPECT_EQ(lines_in(picture, red).size() - 15, drawing.curve.points.size());  // 15 red pH ticks
    // Gran: only while below 14 on the pH scale.
    const auto gran = lines_in(picture, maroon);
    EXPECT_GT(gran.size(), 0u);
    EXPECT_LT(gran.size(), drawing.curve.points.size() + 1);
    // No species marks: every dot is a derivative or Gran dot.
    for (const Record* r : picture.records_of(RecordKind::line))
        if (r->points.front() == r->points.back()) {
            EXPECT_TRUE(r->pen.colour == red || r->pen.colour == maroon)
                << int(r->pen.colour.r) << "," << int(r->pen.colour.g) << "," << int(r->pen.colour.b) << " at "
                << r->points.front().x << "," << r->points.front().y;
        }
}

TEST(TitrationDrawing, OverDrawingKeepsWhatIsThere) {
    RecordedPicture picture({width, width});
    TitrationStyle style;
    const TitrationModel model{TitrationInputs{}};
    draw_titration(picture, OutputMode::screen, false, width, width, model, style);
    const std::size_t first = picture.records().size();
    const std::size_t fills = picture.records_of(RecordKind::fill_rect).size();
    draw_titration(picture, OutputMode::screen, true, width, width, model, style);
    EXPECT_GT(picture.records().size(), first);
    // No white fill and no frame on top: only the four turning-bar fills again.
    EXPECT_EQ(picture.records_of(RecordKind::fill_rect).size(), fills + 4);
    EXPECT_EQ(picture.records_of(RecordKind::rectangle).size(), 1u);
}

TEST(TitrationDrawing, UnusableGridValuesDrawABoundedPicture) {
    struct Case {
        const char* what;
        TitrationAxes axes;
        int steps;
    };
    const Case cases[] = {
        {"tiny tick step", {0, 50, 1e-9, 0, 14, 1e-12}, 1000},
        {"negative steps", {0, 50, -5, 0, 14, -1}, 1000},
        {"minimum above maximum", {50, 0, 5, 14, 0, 1}, 1000},
        {"no span", {10, 10, 0, 7, 7, 0}, 1000},
        {"resolution 0", {0, 50, 5, 0, 14, 1}, 0},
    };
    for (const auto& c : cases) {
        RecordedPicture picture({width, width});
        TitrationStyle style;
        style.axes = c.axes;
        style.steps = c.steps;
        draw_titration(picture, OutputMode::screen, false, width, width, TitrationModel(TitrationInputs{}), style);
        EXPECT_LT(picture.records().size(), 20'000u) << c.what;
    }
}

TEST(TitrationReadout, TheMouseReadsTheModelAndItsSpecies) {
    const TitrationModel model(carbonic_acid());
    TitrationAxes axes;
    axes.vmax = 100;
    // x = 300 is a quarter of the plot: 25 mL, half-way to the first equivalence (pH = pK1).
    const TitrationReadout r = titration_readout(model, axes, {300, 500});
    EXPECT_DOUBLE_EQ(r.v, 25);
    EXPECT_DOUBLE_EQ(r.pointer_ph, 7);
    EXPECT_NEAR(r.model_ph, 6.35, 0.01);
    EXPECT_EQ(r.position_text, "(" + fixed_text(5, 2, 25.0) + " ; " + fixed_text(5, 2, 7.0) + ")");
    EXPECT_EQ(r.ph_text, " pH(" + fixed_text(5, 2, 25.0) + ")=" + fixed_text(5, 2, r.model_ph) + " ");
    EXPECT_NEAR(r.percent[0], 50, 0.5);
    EXPECT_NEAR(r.percent[1], 50, 0.5);
    EXPECT_EQ(r.marker, titration_point(axes, 25, r.model_ph));
    EXPECT_TRUE(r.in_volume_range);
    const auto bar = r.bar_segments(100);
    EXPECT_NEAR(bar[0], 50, 1);
    EXPECT_NEAR(bar[0] + bar[1] + bar[2] + bar[3], 99, 1);  // each segment rounded down
    EXPECT_FALSE(titration_readout(model, axes, {950, 500}).in_volume_range);
}

TEST(TitrationReadout, ZoomTakesTheRectangleOrPutsBackTheDefaults) {
    TitrationAxes axes;
    axes.vstep = 2;
    titration_zoom(axes, {500, 100}, {300, 500});  // dragged up and to the left
    EXPECT_DOUBLE_EQ(axes.vmin, 12.5);
    EXPECT_DOUBLE_EQ(axes.vmax, 25);
    EXPECT_DOUBLE_EQ(axes.phmin, 7);
    EXPECT_DOUBLE_EQ(axes.phmax, 14);
    EXPECT_DOUBLE_EQ(axes.vstep, 2);  // the steps stay
    titration_zoom(axes, {300, 100}, {300, 500});  // no width
    EXPECT_EQ(axes, TitrationAxes{});
}

}  // namespace
}  // namespace quelvane
