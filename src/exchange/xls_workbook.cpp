#include <freexl.h>

#include "exchange/cell_display.h"
#include "exchange/loaded_workbook.h"
#include "exchange/native_workbooks.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace {

// freexl gives dates as "YYYY-MM-DD[ HH:MM:SS]"; the table shows them day first.
std::string day_first(std::string_view iso) {
    if (iso.size() < 10 || iso[4] != '-' || iso[7] != '-') return std::string(iso);
    std::string out = std::string(iso.substr(8, 2)) + "/" + std::string(iso.substr(5, 2)) + "/" +
                      std::string(iso.substr(0, 4));
    if (iso.size() > 11) out += " " + std::string(iso.substr(11));
    return out;
}

std::string value_text(const FreeXL_CellValue& value) {
    switch (value.type) {
        case FREEXL_CELL_INT: return std::to_string(value.value.int_value);
        case FREEXL_CELL_DOUBLE: return displayed_number(value.value.double_value, "General");
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT: return value.value.text_value ? value.value.text_value : "";
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME: return value.value.text_value ? day_first(value.value.text_value) : "";
        case FREEXL_CELL_TIME: return value.value.text_value ? value.value.text_value : "";
        default: return {};
    }
}

class XlsWorkbook final : public LoadedWorkbook {
public:
    ~XlsWorkbook() override {
        if (handle_) freexl_close(handle_);
    }

    bool load(const std::filesystem::path& file, std::string& error) {
        if (const int code = freexl_open(file.c_str(), &handle_); code != FREEXL_OK) {
            error = "not a readable XLS workbook (freexl " + std::to_string(code) + ")";
            return false;
        }
        unsigned int info = 0;
        if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
            error = "password-protected workbook";
            return false;
        }
        unsigned int count = 0;
        if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0) {
            error = "no worksheet";
            return false;
        }
        for (unsigned short index = 0; index < count; ++index) {
            SheetTexts texts;
            const char* name = nullptr;
            if (freexl_get_worksheet_name(handle_, index, &name) == FREEXL_OK && name) texts.name = name;
            unsigned int rows = 0;
            unsigned short columns = 0;
            if (freexl_select_active_worksheet(handle_, index) != FREEXL_OK ||
                freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK) {
                error = "damaged worksheet " + texts.name;
                return false;
            }
            for (unsigned int r = 0; r < rows; ++r) {
                for (unsigned short c = 0; c < columns; ++c) {
                    FreeXL_CellValue value;
                    if (freexl_get_cell_value(handle_, r, c, &value) != FREEXL_OK) {
                        texts.set(static_cast<int>(r) + 1, c + 1, std::string(unreadable_cell));
                        continue;
                    }
                    auto text = value_text(value);
                    if (!text.empty()) texts.set(static_cast<int>(r) + 1, c + 1, std::move(text));
                }
            }
            sheets_.push_back(std::move(texts));
        }
        return true;
    }

protected:
    bool write_edits(const Edits&, std::string& error) override {
        error = "XLS workbooks are read-only";
        return false;
    }

private:
    const void* handle_ = nullptr;
};

}  // namespace

std::unique_ptr<Workbook> open_xls(const std::filesystem::path& file, std::string& error) {
    auto workbook = std::make_unique<XlsWorkbook>();
    if (!workbook->load(file, error)) return nullptr;
    return workbook;
}

}  // namespace quelvane
