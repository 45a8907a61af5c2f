/*
 * Prepares the user's working copy of a shipped template and fills the carbon-14 sheet.
 * prepare_template finds the pristine file through TemplateFiles::find_shipped and copies it into
 * the application directory when no copy exists yet. Otherwise it compares modification times:
 * equal times mean the copy is untouched and it is refreshed silently, while differing times make
 * it ask the user first. copy_template carries the template's time onto the copy so that this
 * comparison holds on the next call. fill_c14_sheet stands apart: it reads the analysis table and
 * writes sheet 1 of an already open workbook.
 */
#include "exchange/spreadsheet_templates.h"

#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"

namespace quelvane {

namespace {

// Message numbers looked up in the catalogue for the dialogs below.
constexpr int changed_copy = 852, replace_it = 853, keep_it = 854, changed_title = 855;
constexpr int template_missing = 1299, template_missing_after = 1300, copy_error = 1301;
// Row of the carbon-14 sheet that receives analysis 1; analysis i goes to row i + 11.
constexpr int c14_first_row = 12;

// Copies the template over the user's copy, with the template's date, writable.
bool copy_template(const std::filesystem::path& source, const std::filesystem::path& target, std::string& error) {
    std::error_code ec;
    // An existing copy may be read-only, so write permission is added first to let
    // overwrite_existing replace it.
    if (std::filesystem::exists(target, ec))
        std::filesystem::permissions(target, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, ec);
    if (!std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, ec)) {
        error = ec.message();
        return false;
    }
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ec);
    // Giving the copy the template's time is what later lets prepare_template tell an untouched
    // copy (same time) from a changed one.
    std::filesystem::last_write_time(target, std::filesystem::last_write_time(source, ec), ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> prepare_template(std::string_view name, const TemplateFiles& files, Dialogs& dialogs,
                                                      const MessageCatalogue& messages) {
    const std::string file_name = std::string(name) + std::string(template_extension);
    // A TemplateFiles without a lookup function counts as a missing template.
    const auto source = files.find_shipped ? files.find_shipped(file_name) : std::nullopt;
    if (!source) {
        dialogs.show_message(messages.message(template_missing) + " " + file_name + " " + messages.message(template_missing_after));
        return std::nullopt;
    }
    const auto target = files.application_dir / file_name;
    std::error_code ec;
    std::string error;
    // First use: there is no copy yet, so the template is copied without asking.
    if (!std::filesystem::exists(target, ec)) {
        if (!copy_template(*source, target, error)) {
            dialogs.show_message("++ " + messages.message(copy_error) + " " + source->string() + "\n" + " -> \n" + target.string());
            return std::nullopt;
        }
        return target;
    }
    bool replace = std::filesystem::last_write_time(target, ec) == std::filesystem::last_write_time(*source, ec);
    if (!replace) {
        const std::string text = messages.message(changed_copy) + " " + target.string() + "\r\r" +
                                 messages.message(replace_it) + "\r\r" + messages.message(keep_it);
        // Only an answer of 'O' replaces the changed copy; any other answer keeps it.
        replace = dialogs.ask(messages.message(changed_title), "ONE", text) == 'O';
    }
    // When the user keeps the copy, nothing is copied and the path of the kept file is returned.
    if (replace && !copy_template(*source, target, error)) {
        dialogs.show_message("+ " + messages.message(copy_error) + " " + error + "\n" + source->string() + "\n" + " -> \n" + target.string());
        return std::nullopt;
    }
    // A copy the user keeps may have been made read-only: it is opened to be worked in.
    std::filesystem::permissions(target, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, ec);
    return target;
}

int fill_c14_sheet(const AnalysisTable& table, Workbook& workbook) {
    // A heading the table lacks gives an empty text, so that sheet cell is written empty instead
    // of failing.
    const auto text_of = [&](std::string_view heading, int row) -> std::string {
        const int column = table.column_of(heading);
        if (column < 0) return {};
        return std::string(first_field(table.cell(column, row)));
    };
    // Decimal commas become points: "7,25" is written "7.25".
    const auto with_point = [](std::string text) {
        for (char& c : text)
            if (c == ',') c = '.';
        return text;
    };
    workbook.select_sheet(1);
    for (int i = 1; i <= table.analysis_count(); ++i) {
        // Analysis 1 lands on row 12 and analysis 3 on row 14.
        const int row = i + c14_first_row - 1;
        std::string alkalinity = text_of("TAC", i);
        // An empty TAC falls back to the _TAC column, whose first field text_of already takes.
        if (alkalinity.empty()) alkalinity = text_of("_TAC", i);
        // Columns 10 to 13 get the same fixed texts on every row, whatever the analysis holds.
        const std::pair<int, std::string> cells[] = {
            {1, text_of("Nom", i)},        {4, with_point(text_of("T°C", i))},  {5, with_point(text_of("pH", i))},
            {6, with_point(alkalinity)},   {7, with_point(text_of("a_C14", i))}, {9, with_point(text_of("13C", i))},
            {10, "-21"},                   {11, "100"},                         {12, "0"},
            {13, "0"}};
        // A cell that cannot be written is skipped, as the spreadsheet program does.
        for (const auto& [column, text] : cells) workbook.set_sheet_cell(row, column, text);
    }
    // The count of analyses is also the number of rows written; a table with no analyses writes
    // nothing and returns 0.
    return table.analysis_count();
}

}  // namespace quelvane
