/*
 * Runs one clustering and turns its result into text and table writes. run_clustering normalises
 * its own copy of the data when asked, notes the largest value, merges the samples and cuts the
 * tree at the threshold. The other functions read only the resulting ClusterCut: group sizes
 * become history lines, and group numbers are written into the table's "Groupe" column and the
 * group legends.
 */
#include "statistics/clustering_run.h"

#include "workspace/analysis_table.h"
#include "workspace/groups.h"

namespace quelvane {

ClusteringRun run_clustering(DataMatrix data, bool normalise, double threshold_percent) {
    if (normalise) normalise_columns(data);
    ClusteringRun run;
    // Taken after the normalisation, so the value describes the matrix that was actually
    // clustered.
    run.largest_value = largest_value(data);
    run.merges = cluster_merges(data);
    run.cut = cut_tree(data.samples, run.merges, threshold_percent);
    return run;
}

std::vector<std::string> group_count_lines(const ClusterCut& cut) {
    std::vector<std::string> lines;
    for (int g = 0; g < cut.group_count(); ++g)
        lines.push_back("Groupe " + std::to_string(g + 1) + "  " + std::to_string(cut.group_sizes[static_cast<std::size_t>(g)]));
    return lines;
}

std::string group_count_text(const ClusterCut& cut) {
    return std::to_string(cut.group_count()) + " groupe" + (cut.group_count() > 1 ? "s" : "");
}

bool assign_groups(const ClusterCut& cut, AnalysisTable& table, Grid& group_table) {
    const int n = static_cast<int>(cut.group_of_sample.size());
    const int groupe = table.column_of("Groupe");
    // Returns false before any write when the table has no "Groupe" column.
    if (n != table.analysis_count() || groupe < 0) return false;
    for (int r = 1; r <= n; ++r) table.set_cell(groupe, r, std::to_string(cut.group_of_sample[static_cast<std::size_t>(r - 1)] + 1));
    // With a cut of 3 groups, legends 1 to 3 become "gr1" to "gr3" and every later legend up to
    // group_count is emptied.
    for (int g = 1; g <= group_count; ++g) set_group_legend(group_table, g, g <= cut.group_count() ? "gr" + std::to_string(g) : "");
    return true;
}

}  // namespace quelvane
