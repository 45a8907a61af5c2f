#pragma once
// One computation of the clustering window, from the data to the groups, and what is done with
// its result: the history lines and the assignment of the groups to the table.

#include <string>
#include <vector>

#include "statistics/clustering.h"
#include "workspace/grid.h"

namespace quelvane {

class AnalysisTable;

struct ClusteringRun {
    std::vector<Merge> merges;
    ClusterCut cut;
    double largest_value = 0;  // of the data as clustered (after the normalisation)
};

// Optionally normalises a copy of the data, merges and cuts at `threshold_percent`.
ClusteringRun run_clustering(DataMatrix data, bool normalise, double threshold_percent);

// "Groupe 1  12", one line per group.
std::vector<std::string> group_count_lines(const ClusterCut& cut);
// "3 groupes" ("1 groupe").
std::string group_count_text(const ClusterCut& cut);

// Writes group k + 1 into the "Groupe" cell of every analysis and names groups 1..G "gr1"...
// (emptying the legends after them). Refused (false, nothing written) when the table does not
// hold as many analyses as were clustered.
bool assign_groups(const ClusterCut& cut, AnalysisTable& table, Grid& group_table);

}  // namespace quelvane
