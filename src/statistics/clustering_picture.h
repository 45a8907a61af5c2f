#pragma once
// The pictures of a clustering: the dendrogram with its leaf strip (a dot and a name per sample,
// in the colour of its group) and the bar chart of the group sizes, drawn on one canvas so the
// screen, the files and the clipboard all get the same picture.

#include <string>
#include <vector>

#include "diagrams/canvas.h"
#include "statistics/clustering.h"

namespace quelvane {

inline constexpr Size dendrogram_size{545, 409};
inline constexpr Size leaf_strip_size{545, 25};
inline constexpr Size group_chart_size{281, 409};
// The dendrogram at the top left, the leaf strip under it, the group chart at the right.
inline constexpr Point leaf_strip_origin{0, dendrogram_size.height};
inline constexpr Point group_chart_origin{dendrogram_size.width + 4, 0};
inline constexpr Size clustering_picture_size{group_chart_origin.x + group_chart_size.width,
                                              dendrogram_size.height + leaf_strip_size.height};

// Colour of group g (0-based): ten colours that repeat.
Rgb cluster_colour(int group);

void draw_clustering(Canvas& canvas, const std::vector<Merge>& merges, const ClusterCut& cut,
                     const std::vector<std::string>& names);

}  // namespace quelvane
