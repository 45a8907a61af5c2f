#include "statistics/clustering.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

namespace quelvane {

void normalise_columns(DataMatrix& data) {
    const int n = data.samples;
    if (n == 0) return;
    for (int j = 0; j < data.parameters; ++j) {
        double sum = 0;
        for (int i = 0; i < n; ++i) sum += data.at(i, j);
        const double mean = sum / n;
        double squares = 0;
        for (int i = 0; i < n; ++i) squares += (data.at(i, j) - mean) * (data.at(i, j) - mean);
        double sd = std::sqrt(squares / n);
        if (sd == 0) sd = 1;
        for (int i = 0; i < n; ++i) data.at(i, j) = (data.at(i, j) - mean) / sd;
    }
}

double largest_value(const DataMatrix& data) {
    if (data.values.empty()) return 0;
    return *std::max_element(data.values.begin(), data.values.end());
}

namespace {

constexpr double none = std::numeric_limits<double>::infinity();

// The clusters alive, each kept as its size, the sum of its members and the sum of their squared
// norms: D²(A, B) = |B| Q_A + |A| Q_B - 2 T_A.T_B, the sum over every cross pair, in O(P) and
// without any distance matrix. A merge puts the new cluster in the first child's slot. The data
// are first moved by a whole number per column near its mean: distances do not change, the
// magnitudes (and so the rounding) shrink, and whole-number data stay whole, so exact.
class ClusterSums {
public:
    explicit ClusterSums(const DataMatrix& data)
        : p_(data.parameters), size_(static_cast<std::size_t>(data.samples), 1.0),
          sum_(data.values), squares_(static_cast<std::size_t>(data.samples), 0.0) {
        const int n = data.samples;
        for (int j = 0; j < p_; ++j) {
            double mean = 0;
            for (int i = 0; i < n; ++i) mean += data.at(i, j);
            const double offset = n > 0 ? std::round(mean / n) : 0;
            for (int i = 0; i < n; ++i) sum_[static_cast<std::size_t>(i) * p_ + j] -= offset;
        }
        for (int i = 0; i < n; ++i) {
            const double* x = row(i);
            double q = 0;
            for (int j = 0; j < p_; ++j) q += x[j] * x[j];
            squares_[static_cast<std::size_t>(i)] = q;
        }
    }
    double d2(int a, int b) const {
        const double* ta = row(a);
        const double* tb = row(b);
        // Four running sums: independent additions the processor overlaps.
        double d0 = 0, d1 = 0, d2 = 0, d3 = 0;
        int j = 0;
        for (; j + 4 <= p_; j += 4) {
            d0 += ta[j] * tb[j];
            d1 += ta[j + 1] * tb[j + 1];
            d2 += ta[j + 2] * tb[j + 2];
            d3 += ta[j + 3] * tb[j + 3];
        }
        for (; j < p_; ++j) d0 += ta[j] * tb[j];
        const double dot = (d0 + d1) + (d2 + d3);
        const auto au = static_cast<std::size_t>(a), bu = static_cast<std::size_t>(b);
        return std::max(0.0, size_[bu] * squares_[au] + size_[au] * squares_[bu] - 2 * dot);
    }
    void merge(int into, int from) {
        double* t = &sum_[static_cast<std::size_t>(into) * p_];
        const double* f = row(from);
        for (int j = 0; j < p_; ++j) t[j] += f[j];
        size_[static_cast<std::size_t>(into)] += size_[static_cast<std::size_t>(from)];
        squares_[static_cast<std::size_t>(into)] += squares_[static_cast<std::size_t>(from)];
    }

private:
    const double* row(int slot) const { return &sum_[static_cast<std::size_t>(slot) * p_]; }
    int p_;
    std::vector<double> size_, sum_, squares_;
};

// Slots ordered by (distance to their nearest partner, entry): the top holds the pair to merge.
class SlotHeap {
public:
    SlotHeap(int n, const std::vector<double>& key, const std::vector<int>& entry)
        : key_(key), entry_(entry), position_(static_cast<std::size_t>(n), -1) {}

    bool empty() const { return heap_.empty(); }
    int top() const { return heap_.front(); }
    void set(int slot) {  // inserted or moved after its key changed
        int& at = position_[static_cast<std::size_t>(slot)];
        if (at < 0) {
            at = static_cast<int>(heap_.size());
            heap_.push_back(slot);
        }
        up(down(at));
    }
    void remove(int slot) {
        const int at = position_[static_cast<std::size_t>(slot)];
        if (at < 0) return;
        const int last = heap_.back();
        heap_.pop_back();
        position_[static_cast<std::size_t>(slot)] = -1;
        if (last == slot) return;
        heap_[static_cast<std::size_t>(at)] = last;
        position_[static_cast<std::size_t>(last)] = at;
        up(down(at));
    }

private:
    bool before(int a, int b) const {
        const double ka = key_[static_cast<std::size_t>(a)], kb = key_[static_cast<std::size_t>(b)];
        return ka < kb || (ka == kb && entry_[static_cast<std::size_t>(a)] < entry_[static_cast<std::size_t>(b)]);
    }
    void place(int at, int slot) {
        heap_[static_cast<std::size_t>(at)] = slot;
        position_[static_cast<std::size_t>(slot)] = at;
    }
    int up(int at) {
        const int slot = heap_[static_cast<std::size_t>(at)];
        while (at > 0) {
            const int parent = (at - 1) / 2;
            if (!before(slot, heap_[static_cast<std::size_t>(parent)])) break;
            place(at, heap_[static_cast<std::size_t>(parent)]);
            at = parent;
        }
        place(at, slot);
        return at;
    }
    int down(int at) {
        const int slot = heap_[static_cast<std::size_t>(at)];
        const int size = static_cast<int>(heap_.size());
        while (true) {
            int child = 2 * at + 1;
            if (child >= size) break;
            if (child + 1 < size && before(heap_[static_cast<std::size_t>(child + 1)], heap_[static_cast<std::size_t>(child)]))
                ++child;
            if (!before(heap_[static_cast<std::size_t>(child)], slot)) break;
            place(at, heap_[static_cast<std::size_t>(child)]);
            at = child;
        }
        place(at, slot);
        return at;
    }

    const std::vector<double>& key_;
    const std::vector<int>& entry_;
    std::vector<int> position_;
    std::vector<int> heap_;
};

}  // namespace

std::vector<Merge> cluster_merges(const DataMatrix& data) {
    const int n = data.samples;
    std::vector<Merge> merges;
    if (n < 2) return merges;
    merges.reserve(static_cast<std::size_t>(n - 1));
    ClusterSums clusters(data);

    // Per slot: its entry, whether it is alive, and its nearest partner among the entries after
    // its own (distance, entry, slot). A partner that merged leaves `partner_gone` set: the kept
    // distance is then a lower bound, since distances only grow, and the partner is looked for
    // again only when the slot reaches the top.
    std::vector<int> entry(static_cast<std::size_t>(n)), partner(static_cast<std::size_t>(n), -1);
    std::vector<int> partner_entry(static_cast<std::size_t>(n), -1);
    std::vector<double> nearest(static_cast<std::size_t>(n), none);
    std::vector<char> alive(static_cast<std::size_t>(n), 1), partner_gone(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) entry[static_cast<std::size_t>(i)] = i;
    SlotHeap heap(n, nearest, entry);

    const auto find_partner = [&](int s) {
        const auto su = static_cast<std::size_t>(s);
        double best = none;
        int best_slot = -1;
        for (int t = 0; t < n; ++t) {
            const auto tu = static_cast<std::size_t>(t);
            if (!alive[tu] || entry[tu] <= entry[su]) continue;
            const double d = clusters.d2(s, t);
            if (d < best || (d == best && best_slot >= 0 && entry[tu] < entry[static_cast<std::size_t>(best_slot)])) {
                best = d;
                best_slot = t;
            }
        }
        nearest[su] = best;
        partner[su] = best_slot;
        partner_entry[su] = best_slot < 0 ? -1 : entry[static_cast<std::size_t>(best_slot)];
        partner_gone[su] = 0;
        if (best_slot < 0) heap.remove(s);
        else heap.set(s);
    };
    for (int s = 0; s < n; ++s) find_partner(s);

    for (int p = 1; p < n;) {
        if (heap.empty()) break;  // only with distances that are not numbers, which the loaders refuse
        const int s = heap.top();
        const auto su = static_cast<std::size_t>(s);
        if (partner_gone[su]) {
            find_partner(s);
            continue;
        }
        const int t = partner[su];
        const auto tu = static_cast<std::size_t>(t);
        const int made = n + p - 1;
        merges.push_back({entry[su], entry[tu], std::sqrt(nearest[su]), made});
        const int gone_first = entry[su], gone_second = entry[tu];

        // The new cluster takes slot s; slot t is freed.
        clusters.merge(s, t);
        alive[tu] = 0;
        heap.remove(t);
        entry[su] = made;
        heap.remove(s);  // the newest entry has no partner after it
        nearest[su] = none;
        partner[su] = -1;
        for (int u = 0; u < n; ++u) {
            const auto uu = static_cast<std::size_t>(u);
            if (!alive[uu] || u == s) continue;
            const double to_new = clusters.d2(u, s);
            if (partner_entry[uu] == gone_first || partner_entry[uu] == gone_second) partner_gone[uu] = 1;
            // The new entry comes after every other: it wins only when strictly nearer.
            if (to_new < nearest[uu]) {
                nearest[uu] = to_new;
                partner[uu] = s;
                partner_entry[uu] = made;
                partner_gone[uu] = 0;
                heap.set(u);
            }
        }
        ++p;
    }
    return merges;
}

ClusterCut cut_tree(int samples, const std::vector<Merge>& merges, double threshold_percent) {
    ClusterCut cut;
    if (samples <= 0) return cut;
    if (!merges.empty()) {
        cut.min_distance = none;
        cut.max_distance = 0;
        for (const Merge& m : merges) {
            cut.min_distance = std::min(cut.min_distance, m.distance);
            cut.max_distance = std::max(cut.max_distance, m.distance);
        }
        cut.last_distance = merges.back().distance;
        if (cut.max_distance == 0) cut.max_distance = 1;
    } else {
        cut.min_distance = 0;
    }
    cut.threshold = threshold_percent * cut.last_distance / 100;
    // Samples all alike have every merge at 0: they are one group, whatever the threshold.
    const bool all_alike = !merges.empty() && cut.last_distance == 0;

    const int entries = 2 * samples - 1;
    std::vector<int> parent(static_cast<std::size_t>(entries));
    for (int e = 0; e < entries; ++e) parent[static_cast<std::size_t>(e)] = e;
    for (const Merge& m : merges) {
        if (!(m.distance < cut.threshold) && !all_alike) continue;
        parent[static_cast<std::size_t>(m.first)] = m.entry;
        parent[static_cast<std::size_t>(m.second)] = m.entry;
    }
    // A parent always comes after its children: roots resolve from the last entry down.
    std::vector<int> root(static_cast<std::size_t>(entries));
    for (int e = entries - 1; e >= 0; --e) {
        const int up = parent[static_cast<std::size_t>(e)];
        root[static_cast<std::size_t>(e)] = up == e ? e : root[static_cast<std::size_t>(up)];
    }
    std::set<std::string> names;
    for (int i = 0; i < samples; ++i) names.insert(std::to_string(root[static_cast<std::size_t>(i)]));
    const std::vector<std::string> order(names.begin(), names.end());
    cut.group_sizes.assign(order.size(), 0);
    for (int i = 0; i < samples; ++i) {
        const auto name = std::to_string(root[static_cast<std::size_t>(i)]);
        const int group = static_cast<int>(std::lower_bound(order.begin(), order.end(), name) - order.begin());
        cut.group_of_sample.push_back(group);
        ++cut.group_sizes[static_cast<std::size_t>(group)];
    }
    return cut;
}

std::vector<std::string> merge_trace(const std::vector<Merge>& merges, const ClusterCut& cut) {
    std::vector<std::string> lines;
    char buffer[160];
    for (std::size_t p = 0; p < merges.size(); ++p) {
        std::snprintf(buffer, sizeof buffer, "    Étape %d : fusion [%d] et [%d] à distance %.3f", static_cast<int>(p + 1),
                      merges[p].first, merges[p].second, merges[p].distance);
        lines.emplace_back(buffer);
    }
    std::snprintf(buffer, sizeof buffer, "  minDist = %.3f ", cut.min_distance);
    lines.emplace_back(buffer);
    std::snprintf(buffer, sizeof buffer, "  maxDist = %.3f ", cut.max_distance);
    lines.emplace_back(buffer);
    return lines;
}

}  // namespace quelvane
