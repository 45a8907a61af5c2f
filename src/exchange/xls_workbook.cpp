// XLS workbooks are read by quelvane-xls-reader, a process of its own around freexl, and come
// back as a stream of typed cells (sheet_stream.h). A crash, a loop or a garbled answer of the
// library ends as "this workbook could not be read", and the caller's table stays as it was.

#include <cstring>

#include "exchange/cell_display.h"
#include "exchange/loaded_workbook.h"
#include "exchange/native_workbooks.h"
#include "exchange/reader_process.h"
#include "exchange/sheet_stream.h"
#include "workspace/app_paths.h"

namespace quelvane {

namespace {

namespace stream = sheet_stream;

// freexl gives dates as "YYYY-MM-DD[ HH:MM:SS]"; the table shows them day first.
std::string day_first(std::string_view iso) {
    if (iso.size() < 10 || iso[4] != '-' || iso[7] != '-') return std::string(iso);
    std::string out = std::string(iso.substr(8, 2)) + "/" + std::string(iso.substr(5, 2)) + "/" +
                      std::string(iso.substr(0, 4));
    if (iso.size() > 11) out += " " + std::string(iso.substr(11));
    return out;
}

// One record of the stream; every length and position is checked before it is used.
class RecordReader {
public:
    explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t used() const { return at_; }
    bool tag(char& out) {
        if (at_ >= bytes_.size()) return false;
        out = bytes_[at_++];
        return true;
    }
    bool u32(std::uint32_t& out) {
        if (bytes_.size() - at_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) out |= std::uint32_t{static_cast<unsigned char>(bytes_[at_ + i])} << (8 * i);
        at_ += 4;
        return true;
    }
    bool number(double& out) {
        std::uint32_t low = 0, high = 0;
        if (!u32(low) || !u32(high)) return false;
        const std::uint64_t bits = (std::uint64_t{high} << 32) | low;
        std::memcpy(&out, &bits, sizeof out);
        return true;
    }
    // False when the text is not all there yet; `too_long` when it never can be.
    bool text(std::string_view& out, bool& too_long) {
        std::uint32_t length = 0;
        if (!u32(length)) return false;
        too_long = length > longest_text;
        if (too_long || bytes_.size() - at_ < length) return false;
        out = bytes_.substr(at_, length);
        at_ += length;
        return true;
    }

private:
    // An XLS cell holds at most 32 767 characters; a longer one is a garbled answer.
    static constexpr std::uint32_t longest_text = 1u << 20;
    std::string_view bytes_;
    std::size_t at_ = 0;
};

class XlsWorkbook final : public LoadedWorkbook {
public:
    // Takes the next bytes of the reader's answer; false with the reason as soon as the answer
    // is not a well-formed stream or the workbook passes what can be kept.
    bool feed(std::string_view bytes, std::string& error) {
        pending_.append(bytes);
        std::size_t at = 0;
        if (!header_seen_) {
            if (pending_.size() < stream::header.size()) return true;
            if (std::string_view(pending_).substr(0, stream::header.size()) != stream::header) return garbled(error);
            header_seen_ = true;
            at = stream::header.size();
        }
        for (;;) {
            if (ended_) {
                if (at != pending_.size()) return garbled(error);
                break;
            }
            RecordReader in(std::string_view(pending_).substr(at));
            bool too_long = false;
            const auto taken = record(in, too_long, error);
            if (taken == Record::bad) return false;
            if (too_long) return garbled(error);
            if (taken == Record::incomplete) break;
            at += in.used();
        }
        pending_.erase(0, at);
        return true;
    }

    // After the reader's end: false with the reason unless the whole stream came.
    bool finish(std::string& error) {
        if (!ended_) return garbled(error);
        if (!refusal_.empty()) {
            error = refusal_;
            return false;
        }
        if (sheets_.empty()) {
            error = "no worksheet";
            return false;
        }
        return true;
    }

protected:
    bool write_edits(const Edits&, std::string& error) override {
        error = "XLS workbooks are read-only";
        return false;
    }

private:
    enum class Record { taken, incomplete, bad };

    Record record(RecordReader& in, bool& too_long, std::string& error) {
        char tag = 0;
        if (!in.tag(tag)) return Record::incomplete;
        switch (tag) {
            case stream::end: ended_ = true; return Record::taken;
            case stream::password: refusal_ = "password-protected workbook"; return Record::taken;
            case stream::refused: {
                std::uint32_t code = 0;
                if (!in.u32(code)) return Record::incomplete;
                refusal_ = "not a readable XLS workbook (freexl " + std::to_string(static_cast<std::int32_t>(code)) + ")";
                return Record::taken;
            }
            case stream::sheet: {
                std::string_view name;
                if (!in.text(name, too_long)) return Record::incomplete;
                if (sheets_.size() >= most_workbook_sheets) return damaged(error);
                sheets_.push_back({});
                sheets_.back().name = name;
                return Record::taken;
            }
            default: break;
        }
        std::uint32_t row = 0, column = 0;
        if (!in.u32(row) || !in.u32(column)) return Record::incomplete;
        if (sheets_.empty()) return damaged(error);
        TextId text = 0;
        if (tag == stream::whole) {
            std::uint32_t value = 0;
            if (!in.u32(value)) return Record::incomplete;
            text = keep_text(std::to_string(static_cast<std::int32_t>(value)));
        } else if (tag == stream::number) {
            double value = 0;
            if (!in.number(value)) return Record::incomplete;
            text = keep_text(displayed_number(value, "General"));
        } else if (tag == stream::text || tag == stream::date || tag == stream::time) {
            std::string_view value;
            if (!in.text(value, too_long)) return Record::incomplete;
            text = keep_text(tag == stream::date ? day_first(value) : std::string(value));
        } else if (tag == stream::unreadable) {
            text = keep_text(unreadable_cell);
        } else {
            return damaged(error);
        }
        return put(sheets_.back(), row, column, text, error) ? Record::taken : Record::bad;
    }

    static Record damaged(std::string& error) {
        garbled(error);
        return Record::bad;
    }
    static bool garbled(std::string& error) {
        error = "this workbook could not be read (the XLS reader gave a damaged answer)";
        return false;
    }

    std::string pending_;  // the start of a record whose end has not come yet
    bool header_seen_ = false, ended_ = false;
    std::string refusal_;
};

std::string seconds(std::chrono::milliseconds time) { return std::to_string((time.count() + 999) / 1000) + " s"; }

// freexl reads a sheet in time proportional to its file: a second of processor time per
// megabyte, and more, is far beyond what a sound file needs and stops a looping library soon.
ReaderLimits limits_for(const std::filesystem::path& file) {
    std::error_code unknown;
    const auto megabytes = static_cast<long>(std::filesystem::file_size(file, unknown) >> 20) + 1;
    ReaderLimits limits;
    limits.processor_time = std::chrono::milliseconds(1000 + 1000 * megabytes);
    limits.wall_time = std::chrono::milliseconds(60000 + 5000 * megabytes);
    return limits;
}

}  // namespace

std::filesystem::path xls_reader_program() {
    return current_executable().parent_path() / std::string(xls_reader_name);
}

std::unique_ptr<Workbook> open_xls(const std::filesystem::path& file, std::string& error,
                                   const XlsReaderProcess& reader) {
    const auto program = reader.program.empty() ? xls_reader_program() : reader.program;
    const auto limits = reader.limits.value_or(limits_for(file));
    auto workbook = std::make_unique<XlsWorkbook>();
    std::string decode_error;
    const auto output = run_reader({program.string(), file.string()}, limits,
                                   [&](std::string_view bytes) { return workbook->feed(bytes, decode_error); });
    switch (output.end) {
        case ReaderOutput::End::failed_to_start:
            error = "this workbook could not be read (" + program.string() + " cannot be started)";
            return nullptr;
        case ReaderOutput::End::crashed:
            error = "this workbook could not be read (the XLS reader stopped on signal " + std::to_string(output.status) +
                    ": the file is damaged)";
            return nullptr;
        case ReaderOutput::End::too_much_work:
            error = "this workbook could not be read (the XLS reader was stopped after " + seconds(limits.processor_time) +
                    " of work: the file is damaged)";
            return nullptr;
        case ReaderOutput::End::too_long:
            error = "this workbook could not be read (the XLS reader was stopped after " + seconds(limits.wall_time) + ")";
            return nullptr;
        case ReaderOutput::End::too_much_memory:
            error = "this workbook could not be read (the XLS reader needed more than " +
                    std::to_string(limits.memory_bytes >> 20) + " MB: the file is damaged)";
            return nullptr;
        case ReaderOutput::End::refused:
            error = decode_error;
            return nullptr;
        case ReaderOutput::End::finished: break;
    }
    if (output.status != 0) {
        error = "this workbook could not be read (the XLS reader failed with status " + std::to_string(output.status) +
                ": the file is damaged)";
        return nullptr;
    }
    if (!workbook->finish(error)) return nullptr;
    return workbook;
}

}  // namespace quelvane
