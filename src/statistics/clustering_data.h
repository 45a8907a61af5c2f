#pragma once
// What the clustering works on: the chosen columns of every analysis (meq/L for the ion block), or
// a random data set for teaching; and the texts that go with a computation.

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "statistics/clustering.h"

namespace quelvane {

class AnalysisTable;
class MessageCatalogue;

struct ClusteringInput {
    DataMatrix data;
    std::vector<std::string> headings;  // the parameters, in table order
};

// A cell that is not a number stops the reading: which one, and what it holds.
struct UnreadableValue {
    int row = 0;
    std::string heading, text;
};

struct ClusteringReading {
    std::optional<ClusteringInput> input;
    std::optional<UnreadableValue> unreadable;
};

// Every analysis, on the given table columns (in table order): field 1 of the cell, or field 2
// (meq/L) in the ion block "Ca" ... "SiO2"; an empty field counts as 0.
ClusteringReading read_clustering_data(const AnalysisTable& table, std::vector<int> columns);

// N samples x P parameters: integers 0..99 / 10 for every third parameter (from the first), else
// 0..999 / 10.
DataMatrix random_samples(int samples, int parameters, std::mt19937& generator);

// "e1", "e2", ...
std::vector<std::string> sample_names(int samples);
// "3 Paramètres = Ca , Mg , Na".
std::string parameters_line(const std::vector<std::string>& headings, const MessageCatalogue& messages);

}  // namespace quelvane
