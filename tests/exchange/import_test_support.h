#pragma once
// Stand-ins for the import tests: a workbook held in memory, and the services of an import
// with scripted answers, a progress line that can ask to stop, and recorded editor calls.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "chemistry/species_table.h"
#include "exchange/import_context.h"
#include "exchange/loaded_workbook.h"
#include "fake_ports.h"
#include "temp_dir.h"
#include "workspace/message_catalogue.h"

namespace quelvane {

// Rows of cells, row 1 first; sheets by name.
class MemoryWorkbook : public LoadedWorkbook {
public:
    MemoryWorkbook& sheet(std::string name, const std::vector<std::vector<std::string>>& rows) {
        sheets_.push_back({});
        sheets_.back().name = std::move(name);
        std::string error;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                put(sheets_.back(), static_cast<long long>(r + 1), static_cast<long long>(c + 1), keep_text(rows[r][c]), error);
            }
        }
        return *this;
    }

protected:
    bool write_edits(const Edits&, std::string&) override { return false; }
};

struct CountingProgress : Progress {
    void show(std::string_view line) override { lines.emplace_back(line); }
    bool abort_requested() override { return ++asked > abort_after; }
    void show_percentage(int percent, double seconds) override {
        percentages.push_back(percent);
        last_seconds = seconds;
    }
    std::vector<std::string> lines;
    std::vector<int> percentages;
    double last_seconds = -1;
    int asked = 0;
    int abort_after = 1 << 30;  // the stop request comes at this test
};


struct ImportFixture {
    // The questions and reports are checked in the shipped French wording.
    explicit ImportFixture(std::deque<char> answers = {}) : dialogs(std::move(answers)) {
        messages.load_language(std::filesystem::path(QUELVANE_SOURCE_DIR) / "lang/Quelvane_lng.fr.txt", nullptr);
    }

    TempDir dir;
    ScriptedDialogs dialogs;
    CountingProgress progress;
    IdleProcesses processes;
    MessageCatalogue messages;
    SpeciesTable species;
    int passes = 0;
    ImportServices services{dialogs, progress, processes, messages, species, {}, dir.path(), {}, {},
                            [this] { ++passes; }};
};

}  // namespace quelvane
