// Import of 10 500 analyses of 60 columns from an XLSX workbook and from the same as CSV,
// each followed by the calculation pass (targets: XLSX under 1 s, CSV under 0.3 s).

#include <benchmark/benchmark.h>
#include <zip.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chemistry/calculation_pass.h"
#include "chemistry/constants_table.h"
#include "chemistry/species_table.h"
#include "exchange/import_files.h"
#include "exchange/spreadsheet_program.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"

namespace {

using namespace quelvane;

// Each timed import is checked against this count.
constexpr int rows = 10500;
// Name, date, then the measured columns; extra laboratory columns fill the row up to 60.
const std::vector<std::string> measured = {"T°C", "pH", "c25°C", "Ca", "Mg", "Na", "K", "HCO3", "Cl", "SO4",
                                           "NO3", "SiO2", "Fer", "Mn", "Sr", "F", "Br", "NO2", "PO4", "NH4"};

// Two text columns and the 20 measured ones give 22 headings, so the padding runs from "Labo 22"
// to "Labo 59", for 60 in all.
std::vector<std::string> headings() {
    std::vector<std::string> list = {"Nom", "Date"};
    list.insert(list.end(), measured.begin(), measured.end());
    for (int k = static_cast<int>(list.size()); k < 60; ++k) list.push_back("Labo " + std::to_string(k));
    return list;
}

// Each call restarts the generator at seed 7, so write_xlsx and write_csv produce identical
// values.
std::vector<std::vector<std::string>> analyses() {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> spread(0.5, 1.5);
    // Twenty base values in the order of measured; pH (k == 1) keeps its value, and every other
    // value is scaled by a factor in [0.5, 1.5).
    const std::array<double, 20> base = {12, 7.3, 600, 98, 12, 20, 2, 300, 25, 40, 10, 12, 0.1, 0.02, 0.3, 0.2,
                                         0.05, 0.01, 0.1, 0.05};
    std::vector<std::vector<std::string>> table;
    for (int r = 1; r <= rows; ++r) {
        // The date's day runs from 1 to 28 and its month from 1 to 9; for r = 30 this gives
        // "3/04/2024".
        std::vector<std::string> row = {"Echantillon " + std::to_string(r),
                                        std::to_string(1 + r % 28) + "/0" + std::to_string(1 + r % 9) + "/2024"};
        for (std::size_t k = 0; k < base.size(); ++k) row.push_back(fixed_text(4, -3, base[k] * (k == 1 ? 1 : spread(random))));
        while (row.size() < 60) row.push_back(fixed_text(4, -3, spread(random)));
        table.push_back(std::move(row));
    }
    return table;
}

// Converts a one-based column number to spreadsheet letters: 1 gives A, 26 gives Z, 27 gives AA,
// and 60 gives H, then (59 / 26 = 2) B, so "BH". Zero gives an empty string.
std::string column_letters(int column) {
    std::string letters;
    for (; column > 0; column = (column - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    return letters;
}

// A minimal XLSX as spreadsheet programs write it: shared strings for the texts, numbers as values.
void write_xlsx(const std::filesystem::path& file) {
    const auto names = headings();
    const auto data = analyses();
    std::vector<std::string> strings;
    std::ostringstream sheet;
    sheet << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/"
             "spreadsheetml/2006/main\"><sheetData>";
    // A text cell refers to its shared string by index, and the index is the size of strings
    // before the push, so the calls must run in the same order in which the sharedStrings part
    // lists them.
    auto text_cell = [&](int r, int c, const std::string& text) {
        sheet << "<c r=\"" << column_letters(c) << r << "\" t=\"s\"><v>" << strings.size() << "</v></c>";
        strings.push_back(text);
    };
    sheet << "<row r=\"1\">";
    for (std::size_t c = 0; c < names.size(); ++c) text_cell(1, static_cast<int>(c + 1), names[c]);
    sheet << "</row>";
    for (int r = 0; r < rows; ++r) {
        sheet << "<row r=\"" << r + 2 << "\">";
        const auto& row = data[static_cast<std::size_t>(r)];
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c < 2) {
                text_cell(r + 2, static_cast<int>(c + 1), row[c]);
            } else {
                // Numbers go in as plain values with no type attribute, and trim leaves only the
                // number's text inside the value element.
                sheet << "<c r=\"" << column_letters(static_cast<int>(c + 1)) << r + 2 << "\"><v>" << trim(row[c]) << "</v></c>";
            }
        }
        sheet << "</row>";
    }
    sheet << "</sheetData></worksheet>";
    std::ostringstream shared;
    shared << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"http://schemas.openxmlformats.org/"
              "spreadsheetml/2006/main\">";
    for (const auto& s : strings) shared << "<si><t>" << s << "</t></si>";
    shared << "</sst>";
    // The least a reader needs: the content types, a workbook naming one sheet "Analyses" and
    // linking it through rId1 to sheet1.xml, the sheet itself, and the shared strings.
    const std::vector<std::pair<std::string, std::string>> parts = {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
         "content-types\"><Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"},
        {"xl/workbook.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"http://schemas.openxmlformats.org/"
         "spreadsheetml/2006/main\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"Analyses\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/"
         "package/2006/relationships\"><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", sheet.str()},
        {"xl/sharedStrings.xml", shared.str()},
    };
    int error = 0;
    // The truncate flag replaces any workbook left by an earlier run.
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, bytes] : parts) {
        // The final 0 tells the library not to free the buffer; it reads bytes out of parts when
        // the archive is closed.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
    }
    zip_close(archive);  // the buffers are read here, while `parts` still holds them
}

// The same headings and analyses as the workbook, written as semicolon-separated lines ending in
// CR LF.
void write_csv(const std::filesystem::path& file) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    std::string line;
    for (const auto& h : headings()) line += (line.empty() ? "" : ";") + h;
    std::fprintf(out, "%s\r\n", line.c_str());
    for (const auto& row : analyses()) {
        line.clear();
        for (const auto& cell : row) {
            std::string value(trim(cell));
            // Every point in every cell becomes a comma; the names and dates contain none, so only
            // the numbers change.
            for (char& c : value) {
                if (c == '.') c = ',';  // a French laboratory's decimal commas
            }
            line += (line.empty() ? "" : ";") + value;
        }
        std::fprintf(out, "%s\r\n", line.c_str());
    }
    std::fclose(out);
}

// A single object plays all three roles: every question is answered 'O', every choice gets 0,
// messages and progress are discarded, an abort is never requested, and program calls report
// success without running anything, so the import runs with no one present.
struct Quiet : Dialogs, Progress, Processes {
    char ask(std::string_view, std::string_view, std::string_view, std::string_view, std::string_view) override {
        return 'O';
    }
    void show_message(std::string_view) override {}
    int choose(std::string_view, std::string_view, const std::vector<std::string>&) override { return 0; }
    void show(std::string_view) override {}
    bool abort_requested() override { return false; }
    bool open_in_editor(const std::vector<std::filesystem::path>&, const std::filesystem::path&, bool) override {
        return true;
    }
    std::optional<int> run_and_wait(const ProgramCall&, const std::filesystem::path&,
                                    const std::filesystem::path&) override {
        return 0;
    }
    bool start(const ProgramCall&, const std::filesystem::path&, const std::filesystem::path&) override { return true; }
    int count_processes(std::string_view) override { return 0; }
    bool stop_one_process(std::string_view) override { return false; }
};

void import_benchmark(benchmark::State& state, const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / "quelvane-bench-import";
    std::filesystem::create_directories(dir);
    const auto file = dir / name;
    // The file is written once, before the timed loop, so building it is not measured.
    if (file.extension() == ".xlsx") {
        write_xlsx(file);
    } else {
        write_csv(file);
    }
    Quiet quiet;
    const MessageCatalogue messages;
    const SpeciesTable species;
    ConstantsTable constants;
    constants.add_fallback_rows();
    AnalysisTable table;
    // The last member runs the calculation pass on the same table the import fills; it captures by
    // reference, so each import's pass sees that iteration's rows.
    ImportServices services{quiet, quiet, quiet, messages, species, {}, dir, {}, {},
                            [&] { recalcule(table, species, constants, CalculationOptions{}, {nullptr, &quiet, &messages}); }};
    NativeSpreadsheet spreadsheet(quiet, quiet, messages, dir);
    ImportOptions options;
    options.keep_group_when_ion_missing = true;
    for (auto _ : state) {
        const auto result = import_files(table, {file}, options, services, spreadsheet);
        // A failed check flags the run, but the loop still continues.
        if (result.files_imported != 1 || table.analysis_count() != rows) state.SkipWithError("import failed");
        // Called after each import, inside the timed loop, so its cost is part of every measured
        // iteration before the next import begins.
        table.initialise_columns();
    }
    // Removes the folder and the generated file.
    std::filesystem::remove_all(dir);
}

// The extension of the name decides whether the workbook or the CSV file is written.
void BM_ImportXlsx(benchmark::State& state) { import_benchmark(state, "analyses.xlsx"); }
void BM_ImportCsv(benchmark::State& state) { import_benchmark(state, "analyses.csv"); }
BENCHMARK(BM_ImportXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond);

}  // namespace
