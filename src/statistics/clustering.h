#pragma once
// Hierarchical clustering by a sum-of-squares linkage: the samples (optionally centred and reduced
// per column) are merged pairwise, closest pair first, into a tree; the tree is cut at a share of
// the last merge distance and the groups are numbered.
//
// The distance of two clusters A and B is D(A, B) = sqrt(sum over a in A, b in B of |x_a - x_b|²).
// Its square adds up: D²(A u B, C) = D²(A, C) + D²(B, C), so merging never brings a cluster closer
// to the others and the merge heights never decrease. Clusters are numbered as entries: the
// samples 0..N-1, then merge p (from 1) makes entry N + p - 1. Among pairs at the smallest distance
// the first in the order (j ascending, then k ascending, j < k by entry) is merged.

#include <string>
#include <vector>

namespace quelvane {

// N samples x P parameters, row by row.
struct DataMatrix {
    int samples = 0, parameters = 0;
    std::vector<double> values;

    DataMatrix() = default;
    DataMatrix(int n, int p) : samples(n), parameters(p), values(static_cast<std::size_t>(n) * p) {}
    double& at(int sample, int parameter) { return values[static_cast<std::size_t>(sample) * parameters + parameter]; }
    double at(int sample, int parameter) const {
        return values[static_cast<std::size_t>(sample) * parameters + parameter];
    }
};

// Each column centred on its mean and divided by its population standard deviation (a column
// without spread is only centred).
void normalise_columns(DataMatrix& data);
double largest_value(const DataMatrix& data);

struct Merge {
    int first = 0, second = 0;  // entries, first < second
    double distance = 0;
    int entry = 0;              // the entry the merge makes
    friend bool operator==(const Merge&, const Merge&) = default;
};

// The N - 1 merges in order. Time O(N² P), memory O(N P): each cluster keeps its size and sums, a
// distance costs O(P); nearest partners are cached and looked for again only when they reach the
// top of a heap.
std::vector<Merge> cluster_merges(const DataMatrix& data);

struct ClusterCut {
    double min_distance = 0, max_distance = 1;  // max_distance is 1 when every merge is at 0
    double last_distance = 0;                   // the last merge's distance
    double threshold = 0;                       // the real threshold: percent x last distance / 100
    std::vector<int> group_of_sample;           // 0 .. group_count - 1
    std::vector<int> group_sizes;
    int group_count() const { return static_cast<int>(group_sizes.size()); }
};

// Cuts below `threshold_percent` of the last merge distance. Groups are numbered in the text
// order of their root entries ("12" before "3"). Samples that are all alike make one group.
ClusterCut cut_tree(int samples, const std::vector<Merge>& merges, double threshold_percent);

// The trace of a computation: the merges and the distance range.
std::vector<std::string> merge_trace(const std::vector<Merge>& merges, const ClusterCut& cut);

}  // namespace quelvane
