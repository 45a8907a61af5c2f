/*
 * Tests the hierarchical clustering. cluster_merges is compared with merges_by_definition, a
 * direct reference, on a hand-worked set and on random sets with many ties. cut_tree is checked
 * for how it groups samples at a share of the last merge distance. Further tests cover column
 * normalisation, reading the data from an analysis table, and the random-sample and label helpers.
 * Entries 0 to n-1 are the samples, and merge p creates entry n + p - 1, which later merges refer
 * to.
 */
#include "statistics/clustering.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

#include "statistics/clustering_data.h"
#include "table_rows.h"
#include "workspace/message_catalogue.h"

namespace quelvane {
namespace {

// The parameter count comes from the first row, so every row must be at least that long. No rows
// gives a 0 x 0 matrix.
DataMatrix matrix_of(const std::vector<std::vector<double>>& rows) {
    DataMatrix data(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    for (int i = 0; i < data.samples; ++i) {
        for (int j = 0; j < data.parameters; ++j) data.at(i, j) = rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    }
    return data;
}

// The definition itself: member lists, every pair of active entries in order, the squared distance
// summed over all cross pairs, only a strictly smaller distance replacing the best.
std::vector<Merge> merges_by_definition(const DataMatrix& data) {
    // Members and active are indexed by entry number: samples first, then one new entry appended
    // per merge.
    const int n = data.samples;
    std::vector<std::vector<int>> members;
    std::vector<bool> active;
    for (int i = 0; i < n; ++i) {
        members.push_back({i});
        active.push_back(true);
    }
    std::vector<Merge> merges;
    for (int p = 1; p < n; ++p) {
        double best = INFINITY;
        int bj = -1, bk = -1;
        // The bound n + p - 1 is the number of entries that exist before merge p, samples
        // included.
        for (int j = 0; j < n + p - 1; ++j) {
            for (int k = j + 1; k < n + p - 1; ++k) {
                if (!active[static_cast<std::size_t>(j)] || !active[static_cast<std::size_t>(k)]) continue;
                double d2 = 0;
                for (int a : members[static_cast<std::size_t>(j)])
                    for (int b : members[static_cast<std::size_t>(k)])
                        for (int q = 0; q < data.parameters; ++q) d2 += (data.at(a, q) - data.at(b, q)) * (data.at(a, q) - data.at(b, q));
                // Scanning in (j, k) order, the first pair with the least distance wins every tie.
                // In the seven points this makes (2, 7) win over (3, 4), both at 5.
                if (d2 < best) {
                    best = d2;
                    bj = j;
                    bk = k;
                }
            }
        }
        // The joined list holds the members of bj, then those of bk, so sums over it stay exact
        // for integer data.
        auto joined = members[static_cast<std::size_t>(bj)];
        joined.insert(joined.end(), members[static_cast<std::size_t>(bk)].begin(), members[static_cast<std::size_t>(bk)].end());
        members.push_back(std::move(joined));
        active.push_back(true);
        // Both merged entries leave the search, and the new entry joins it at the next pass.
        active[static_cast<std::size_t>(bj)] = active[static_cast<std::size_t>(bk)] = false;
        // The distance is the square root of the summed squares, taken only once the pair is
        // chosen. The new entry's number is n + p - 1.
        merges.push_back({bj, bk, std::sqrt(best), n + p - 1});
    }
    return merges;
}

// Seven integer points with ties. Worked by hand from the definition:
//   D²(0,1) = D²(5,6) = 1 (also D²(1,2), taken later by entry 7);
//   entry 7 = {0,1}: D²(2,7) = 4 + 1 = 5, a tie with D²(3,4) = 1 + 4, won by the pair (2, 7);
//   entry 8 = {5,6}, 9 = {0,1,2}, 10 = {3,4}: D²(8,10) = 221 + 189 = 410, D²(9,10) = 245 + 314 = 559,
//   D²(8,9) = 2287; entry 11 = {5,6,3,4}; D²(9,11) = 2287 + 559 = 2846.
const DataMatrix seven = matrix_of({{0, 0}, {1, 0}, {2, 0}, {10, 0}, {11, 2}, {20, 0}, {21, 0}});
const std::vector<Merge> seven_merges = {
    {0, 1, 1, 7}, {5, 6, 1, 8}, {2, 7, std::sqrt(5.0), 9}, {3, 4, std::sqrt(5.0), 10},
    {8, 10, std::sqrt(410.0), 11}, {9, 11, std::sqrt(2846.0), 12},
};

// Both the fast implementation and the reference must reproduce the list exactly, tie order
// included.
TEST(Clustering, SevenPointsWithTiesMergeAsWorkedByHand) {
    EXPECT_EQ(cluster_merges(seven), seven_merges);
    EXPECT_EQ(merges_by_definition(seven), seven_merges);
}

TEST(Clustering, CutAtAShareOfTheLastMergeNumbersGroupsInTextOrder) {
    struct Case {
        double percent;
        std::vector<int> groups;
        std::vector<int> sizes;
    } cases[] = {
        {0, {0, 1, 2, 3, 4, 5, 6}, {1, 1, 1, 1, 1, 1, 1}},  // nothing is below 0
        // Below 13.34: roots 9 {0,1,2}, 10 {3,4}, 8 {5,6}; in text order "10" < "8" < "9".
        {25, {2, 2, 2, 0, 0, 1, 1}, {2, 2, 3}},
        // The last merge is not below itself: roots 9 and 11, "11" < "9".
        {100, {1, 1, 1, 0, 0, 0, 0}, {4, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        const ClusterCut cut = cut_tree(7, seven_merges, c.percent);
        EXPECT_EQ(cut.group_of_sample, c.groups);
        EXPECT_EQ(cut.group_sizes, c.sizes);
        // The threshold is the percent of the last merge distance: at 25, 0.25 x sqrt(2846) is
        // about 13.34.
        EXPECT_DOUBLE_EQ(cut.threshold, c.percent * std::sqrt(2846.0) / 100);
    }
    const ClusterCut cut = cut_tree(7, seven_merges, 25);
    // The minimum distance is the first merge's, here 1. The maximum and the last are both the
    // final merge's.
    EXPECT_EQ(cut.min_distance, 1);
    EXPECT_EQ(cut.max_distance, std::sqrt(2846.0));
    EXPECT_EQ(cut.last_distance, std::sqrt(2846.0));
}

TEST(Clustering, FastMergesEqualTheDefinitionOnRandomSetsWithTies) {
    // With a fixed seed, the 400 sets are the same on every run.
    std::mt19937 random(20240611);
    for (int set = 0; set < 400; ++set) {
        // Each set has 2 to 14 samples of 1 to 3 parameters.
        const int n = 2 + static_cast<int>(random() % 13), p = 1 + static_cast<int>(random() % 3);
        DataMatrix data(n, p);
        // Few distinct small integers: many equal distances, all sums exact.
        const int spread = 1 + static_cast<int>(random() % 4);
        // Values are integers from 0 to spread, at most 5.
        for (double& v : data.values) v = static_cast<double>(random() % static_cast<unsigned>(spread + 1));
        SCOPED_TRACE("set " + std::to_string(set) + ": " + std::to_string(n) + " x " + std::to_string(p));
        const auto fast = cluster_merges(data);
        // The merge lists, distances included, must be equal exactly. This holds because all the
        // squared sums are exact integers.
        ASSERT_EQ(fast, merges_by_definition(data));
        // Merge distances never decrease along the list.
        for (std::size_t m = 1; m < fast.size(); ++m) EXPECT_LE(fast[m - 1].distance, fast[m].distance);
    }
}

TEST(Clustering, OneSampleAndSamplesAllAlikeMakeOneGroup) {
    // A single sample has no merges, and the cut gives it group 0 on its own.
    const ClusterCut one = cut_tree(1, cluster_merges(matrix_of({{3, 4}})), 25);
    EXPECT_EQ(one.group_of_sample, std::vector<int>{0});
    EXPECT_EQ(one.group_count(), 1);

    const auto alike = cluster_merges(matrix_of({{2, 5}, {2, 5}, {2, 5}, {2, 5}}));
    ASSERT_EQ(alike.size(), 3u);
    for (double percent : {0.0, 25.0, 100.0}) {
        const ClusterCut cut = cut_tree(4, alike, percent);
        EXPECT_EQ(cut.group_count(), 1) << percent;
        EXPECT_EQ(cut.max_distance, 1);  // every merge at 0: the scale is taken as 1
    }
}

// normalise_columns subtracts each column's mean and divides by its population standard deviation.
TEST(Clustering, NormalisationCentresAndReducesEachColumn) {
    DataMatrix data = matrix_of({{1, 7}, {2, 7}, {3, 7}, {6, 7}});
    normalise_columns(data);
    // Mean 3, population standard deviation sqrt(14 / 4).
    const double sd = std::sqrt(3.5);
    EXPECT_DOUBLE_EQ(data.at(0, 0), -2 / sd);
    EXPECT_DOUBLE_EQ(data.at(3, 0), 3 / sd);
    // Column 1 is 7 in every row, so it only loses its mean and becomes 0.
    EXPECT_EQ(data.at(2, 1), 0);  // no spread: centred only
    EXPECT_DOUBLE_EQ(largest_value(data), 3 / sd);
}

// Columns passed in any order come back in table order. Ion columns take the meq field: Ca "40 |
// 2.0" gives 2, and Mg "24.3 | 2 | 0.9" gives 2. Other columns take field one, and empty cells
// read as 0.
TEST(Clustering, ReadsFieldOneOrTheMeqOfTheIonBlockAndStopsOnTextsNamingTheCell) {
    const AnalysisTable table = table_of({"T°C", "Ca", "Mg", "Bore"}, {{"12", "40 | 2.0", "", "0,5"},
                                                                      {"", "20 | 1", "24.3 | 2 | 0.9", "1"}});
    const std::vector<int> columns{table.column_of("Bore"), table.column_of("T°C"), table.column_of("Ca"),
                                   table.column_of("Mg")};
    const ClusteringReading read = read_clustering_data(table, columns);
    ASSERT_TRUE(read.input);
    EXPECT_EQ(read.input->headings, (std::vector<std::string>{"T°C", "Ca", "Mg", "Bore"}));  // table order
    EXPECT_EQ(read.input->data.values, (std::vector<double>{12, 2, 0, 0.5, 0, 1, 2, 1}));

    // A below-limit or a text refuses the whole reading. It reports the row, the column heading
    // and the exact text of the first such cell.
    for (const char* text : {"<0.5", "n.a.", "trace"}) {
        AnalysisTable bad = table;
        bad.set_cell(bad.column_of("Bore"), 2, text);
        const ClusteringReading refused = read_clustering_data(bad, columns);
        EXPECT_FALSE(refused.input) << text;
        ASSERT_TRUE(refused.unreadable) << text;
        EXPECT_EQ(refused.unreadable->row, 2);
        EXPECT_EQ(refused.unreadable->heading, "Bore");
        EXPECT_EQ(refused.unreadable->text, text);
    }
}

TEST(Clustering, RandomDataStayInTheirRanges) {
    std::mt19937 random(7);
    // Random samples have one decimal, no negative value, and a ceiling of 9.9 for columns 0 and 3
    // and 99.9 for the others.
    const DataMatrix data = random_samples(200, 4, random);
    for (int i = 0; i < data.samples; ++i) {
        for (int j = 0; j < data.parameters; ++j) {
            const double v = data.at(i, j);
            EXPECT_GE(v, 0);
            EXPECT_LE(v, j % 3 == 0 ? 9.9 : 99.9);
            EXPECT_DOUBLE_EQ(v * 10, std::round(v * 10));
        }
    }
    MessageCatalogue french;
    // The French catalogue is loaded from the source tree, so the parameter line is checked in
    // French.
    french.load_language(std::filesystem::path(QUELVANE_SOURCE_DIR) / "lang/Quelvane_lng.fr.txt", nullptr);
    EXPECT_EQ(parameters_line({"Ca", "Mg"}, french), "2 Paramètres = Ca , Mg");
    EXPECT_EQ(sample_names(2), (std::vector<std::string>{"e1", "e2"}));
}

}  // namespace
}  // namespace quelvane
