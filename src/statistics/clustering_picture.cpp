/*
 * Draws a clustering result on a Canvas in three areas: the dendrogram, a strip of coloured dots
 * and names under the leaves, and a bar chart of group sizes. draw_clustering needs the merges and
 * the cut of the same samples, and it takes the sample count from the cut. It lays the leaves out
 * evenly, then walks the merges in order, so each child entry has its place before the entry it
 * makes. Colours come from cluster_colour, one per group number, repeating every ten.
 */
#include "statistics/clustering_picture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quelvane {

namespace {

constexpr std::array<Rgb, 10> palette = {{{255, 0, 0},   {0, 0, 255},   {0, 128, 0}, {128, 0, 128}, {128, 128, 0},
                                          {0, 128, 128}, {255, 0, 255}, {0, 0, 128}, {128, 0, 0},   {0, 255, 255}}};
constexpr Rgb grey{128, 128, 128};
constexpr Rgb cut_green{0, 128, 0};

int rounded(double v) { return static_cast<int>(std::lround(v)); }

void clear(Canvas& canvas, Point origin, Size size) {
    canvas.set_brush({white, BrushStyle::solid});
    canvas.fill_rect(origin.x, origin.y, origin.x + size.width, origin.y + size.height);
}

void pen(Canvas& canvas, Rgb colour, PenStyle style = PenStyle::solid) { canvas.set_pen({colour, 1, style, PenMode::copy}); }

}  // namespace

// The double modulo keeps negative numbers in range: group -1 gives ((-1 % 10) + 10) % 10 = 9, and
// group 12 gives 2.
Rgb cluster_colour(int group) { return palette[static_cast<std::size_t>(((group % 10) + 10) % 10)]; }

void draw_clustering(Canvas& canvas, const std::vector<Merge>& merges, const ClusterCut& cut,
                     const std::vector<std::string>& names) {
    const int n = static_cast<int>(cut.group_of_sample.size());
    // The three areas are cleared even when there is nothing to draw.
    clear(canvas, {0, 0}, dendrogram_size);
    clear(canvas, leaf_strip_origin, leaf_strip_size);
    clear(canvas, group_chart_origin, group_chart_size);
    if (n == 0) return;

    const int w = dendrogram_size.width, h = dendrogram_size.height;
    // Per entry: its x and the group of its first member.
    std::vector<int> x(static_cast<std::size_t>(2 * n - 1)), group(static_cast<std::size_t>(2 * n - 1));
    for (int i = 0; i < n; ++i) {
        // Leaves split the width into n + 1 equal gaps: with w = 600 and n = 5 they stand at 100,
        // 200, 300, 400 and 500.
        x[static_cast<std::size_t>(i)] = rounded(static_cast<double>(i + 1) * w / (n + 1));
        group[static_cast<std::size_t>(i)] = cut.group_of_sample[static_cast<std::size_t>(i)];
    }

    // The leaf strip: a dot in the group's colour and the sample's name.
    canvas.set_font({"Arial", 11});
    for (int i = 0; i < n; ++i) {
        const Rgb colour = cluster_colour(group[static_cast<std::size_t>(i)]);
        const int cx = x[static_cast<std::size_t>(i)], cy = leaf_strip_origin.y + leaf_strip_size.height - 20;
        pen(canvas, colour);
        canvas.set_brush({colour, BrushStyle::solid});
        canvas.ellipse(cx - 5, cy - 5, cx + 5, cy + 5);
    }
    canvas.set_brush({white, BrushStyle::clear});
    for (int i = 0; i < n && i < static_cast<int>(names.size()); ++i)
        canvas.text_out(x[static_cast<std::size_t>(i)] - 10, leaf_strip_origin.y + leaf_strip_size.height - 15,
                        names[static_cast<std::size_t>(i)]);

    // The tree: a bracket per merge at the height of its distance.
    const auto height = [&](double distance) { return rounded((1 - distance / cut.max_distance) * h); };
    for (const Merge& m : merges) {
        const auto j = static_cast<std::size_t>(m.first), k = static_cast<std::size_t>(m.second);
        // Distance 0 lands on the bottom edge y = h and max_distance on y = 0; cut_tree never
        // leaves max_distance at 0, so the division holds.
        const int y = height(m.distance);
        // A bracket whose two children share a group takes that group's colour, otherwise grey;
        // the entry it makes sits midway between the children and carries the first child's group.
        pen(canvas, group[j] == group[k] ? cluster_colour(group[j]) : grey);
        canvas.line({x[j], y}, {x[k], y});
        canvas.line({x[j], y}, {x[j], h});
        canvas.line({x[k], y}, {x[k], h});
        x[static_cast<std::size_t>(m.entry)] = (x[j] + x[k]) / 2;
        group[static_cast<std::size_t>(m.entry)] = group[j];
    }
    // A second pass draws each horizontal bar again in the colour its merged entry carries, over
    // what the first pass drew.
    for (const Merge& m : merges) {
        const int y = height(m.distance);
        pen(canvas, cluster_colour(group[static_cast<std::size_t>(m.entry)]));
        canvas.line({x[static_cast<std::size_t>(m.first)], y}, {x[static_cast<std::size_t>(m.second)], y});
    }
    pen(canvas, cut_green, PenStyle::dot);
    // The dotted cut line stands at the threshold's height: with h = 400 and a threshold at half
    // of max_distance it lies at y = 200.
    const int cut_y = h - rounded(h * cut.threshold / cut.max_distance);
    canvas.line({0, cut_y}, {w, cut_y});

    // The group chart: one bar per group, as long as its share of the largest group.
    const int largest = *std::max_element(cut.group_sizes.begin(), cut.group_sizes.end());
    canvas.set_font({"Arial", 12});
    const int ox = group_chart_origin.x, oy = group_chart_origin.y;
    for (int g = 0; g < cut.group_count(); ++g) {
        const int count = cut.group_sizes[static_cast<std::size_t>(g)];
        const Rgb colour = cluster_colour(g);
        // Each sample belongs to a group, so with n > 0 there is a largest group; it gets 180
        // pixels and each other group its share of that, never under 1, in rows 20 pixels apart.
        const int length = std::max(1, rounded(180.0 * count / largest));
        pen(canvas, colour);
        canvas.set_brush({colour, BrushStyle::solid});
        canvas.rectangle(ox + 60, oy + 20 * g + 10, ox + 60 + length, oy + 20 * g + 25);
        canvas.set_brush({white, BrushStyle::clear});
        canvas.text_out(ox + 5, oy + 20 * g + 10, "Groupe " + std::to_string(g + 1));
        canvas.text_out(ox + group_chart_size.width - 20, oy + 20 * g + 10, std::to_string(count));
    }
}

}  // namespace quelvane
