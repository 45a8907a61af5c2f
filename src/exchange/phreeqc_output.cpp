/*
 * Takes three things from PHREEQC output lines: a per-solution summary, the error lines, and a
 * table of chosen minerals' saturation indices. SummaryWriter pulls lines through an OutputReader.
 * The reader tracks the current solution's label and whether the batch-reaction part has begun.
 * For each solution, SummaryWriter calls copy_section twice, in a fixed order. phreeqc_indices
 * then reads that summary, not the raw output: each "Initial solution" line starts a row, and
 * lines after "Saturation indices" fill its mineral cells. phreeqc_indices_lines turns the rows
 * into tab-ended text.
 */
#include "exchange/phreeqc_output.h"

#include <optional>
#include <sstream>

#include "workspace/cell_text.h"

namespace quelvane {

namespace {

constexpr std::string_view initial_solution = "Initial solution";
constexpr std::string_view batch_reaction = "Beginning of batch-reaction calculations";
constexpr std::string_view dashes = "------";

bool contains(std::string_view line, std::string_view part) { return line.find(part) != std::string_view::npos; }

// Reads the output line by line, keeping the label of the current solution and whether the
// batch-reaction part has been reached.
class OutputReader {
public:
    explicit OutputReader(const std::vector<std::string>& lines) : lines_(lines) {}

    // The next line, or nothing at the end of the output.
    std::optional<std::string_view> next() {
        if (position_ >= lines_.size()) return std::nullopt;
        const std::string& line = lines_[position_++];
        // The label is everything after "Initial solution" on the line. It is kept until the next
        // such line, so every later "------" line is prefixed with it.
        if (const auto at = line.find(initial_solution); at != std::string::npos)
            label_ = line.substr(at + initial_solution.size());
        // This flag is never cleared. The batch-reaction line itself is still returned, but
        // callers test stopped() and write nothing from that line on.
        if (contains(line, batch_reaction)) stopped_ = true;
        return std::string_view(line);
    }
    const std::string& label() const { return label_; }
    bool stopped() const { return stopped_; }

private:
    // Only a reference is held, so the vector must outlive the reader. The string_views from
    // next() point into its strings.
    const std::vector<std::string>& lines_;
    std::size_t position_ = 0;
    std::string label_;
    bool stopped_ = false;
};

class SummaryWriter {
public:
    // The first line is read here so that run's loop condition can test current_ from the start.
    explicit SummaryWriter(const std::vector<std::string>& output) : reader_(output) { current_ = reader_.next(); }

    std::vector<std::string> run() {
        // Each pass copies one solution. The counter only chooses the separator: the first
        // solution gets just an underscore line, and later ones get a line of '=' and blank lines
        // before it.
        for (int solution = 0; current_ && !reader_.stopped(); ++solution) {
            if (solution == 0) {
                out_.insert(out_.end(), {std::string(90, '_'), ""});
            } else {
                out_.insert(out_.end(), {std::string(90, '='), "", "", std::string(90, '_'), ""});
            }
            // The second section stops on the next "Initial solution" line without writing it.
            // That line stays in current_, so the next pass's first copy_section starts on it.
            copy_section(initial_solution, "Distribution of species");
            copy_section("Saturation indices", initial_solution);
        }
        return std::move(out_);
    }

private:
    void write(std::string_view line) {
        out_.push_back(contains(line, dashes) ? reader_.label() + std::string(line) : std::string(line));
    }

    // From the current line on: the first line holding `start`, then every line up to the one
    // holding `end` (not written), the end of the output or the batch-reaction part.
    void copy_section(std::string_view start, std::string_view end) {
        while (current_ && !reader_.stopped() && !contains(*current_, start)) current_ = reader_.next();
        // If no line holds `start` before the output ends or the batch part begins, this section
        // writes nothing.
        if (!current_ || reader_.stopped()) return;
        write(*current_);
        for (current_ = reader_.next(); current_ && !reader_.stopped() && !contains(*current_, end);
             current_ = reader_.next())
            write(*current_);
    }

    OutputReader reader_;
    std::optional<std::string_view> current_;
    std::vector<std::string> out_;
};

// The words of a line: runs of blanks and tabs separate them.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// Adds up the leading digits of the trimmed text and stops at the first non-digit. For example,
// "3. Spring" gives 3, and text starting with no digit gives 0.
int solution_number(std::string_view after_label) {
    int number = 0;
    for (const char c : trim(after_label)) {
        if (c < '0' || c > '9') break;
        number = number * 10 + (c - '0');
    }
    return number;
}

}  // namespace

const std::vector<std::string>& default_phreeqc_minerals() {
    // Built once, on the first call, and returned by reference afterwards.
    static const std::vector<std::string> minerals = {
        "Anhydrite", "Aragonite", "Calcite", "CO2(g)",     "Dolomite", "Fluorite", "Gypsum",  "Halite",
        "Chalcedony", "Chrysotile", "Quartz", "Sepiolite(d)", "Sepiolite", "SiO2(a)", "Talc", "Mirabilite"};
    return minerals;
}

std::vector<std::string> phreeqc_summary(const std::vector<std::string>& output) { return SummaryWriter(output).run(); }

std::vector<std::string> phreeqc_errors(const std::vector<std::string>& output) {
    std::vector<std::string> errors;
    for (const auto& line : output)
        if (trim(line).starts_with("ERROR")) errors.emplace_back(trim(line));
    return errors;
}

PhreeqcIndices phreeqc_indices(const std::vector<std::string>& summary, const std::vector<std::string>& minerals,
                               std::string first_heading) {
    PhreeqcIndices indices;
    // Row 0 holds the headings, and solutions[0] is 0, so solutions stays index-aligned with rows.
    std::vector<std::string> headings{std::move(first_heading)};
    headings.insert(headings.end(), minerals.begin(), minerals.end());
    indices.rows.push_back(std::move(headings));
    indices.solutions.push_back(0);
    bool in_indices = false;
    for (const auto& line : summary) {
        if (const auto at = line.find(initial_solution); at != std::string::npos) {
            std::string after = line.substr(at + initial_solution.size());
            // Tabs become blanks before the label and the number are cut from the text.
            for (char& c : after)
                if (c == '\t') c = ' ';
            const auto dot = after.find('.');
            std::vector<std::string> row(minerals.size() + 1);
            // The label is the trimmed text after the first dot. For example, " 3.\tSpring"
            // becomes " 3. Spring", then "Spring" with number 3. With no dot, the label is empty.
            row[0] = std::string(trim(dot == std::string::npos ? std::string_view() : std::string_view(after).substr(dot + 1)));
            indices.rows.push_back(std::move(row));
            indices.solutions.push_back(solution_number(after));
            // Mineral values are taken again only after this solution's own "Saturation indices"
            // line.
            in_indices = false;
            continue;
        }
        // Lines before the first solution row are skipped.
        if (indices.rows.size() < 2) continue;
        if (contains(line, "Saturation indices")) {
            in_indices = true;
            continue;
        }
        if (!in_indices) continue;
        const auto fields = words(line);
        if (fields.size() < 2) continue;
        for (std::size_t m = 0; m < minerals.size(); ++m)
            if (fields[0] == minerals[m]) indices.rows.back()[m + 1] = fields[1];
    }
    return indices;
}

std::vector<std::string> phreeqc_indices_lines(const PhreeqcIndices& indices) {
    std::vector<std::string> lines;
    for (const auto& row : indices.rows) {
        std::string line;
        // Every cell is followed by a tab, the last one included.
        for (const auto& cell : row) line += cell + '\t';
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace quelvane
