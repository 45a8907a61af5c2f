/*
 * Keeps the import log's lines in memory and writes them to its file, counting each added line as
 * a problem.
 */
#include "exchange/import_log.h"

#include "workspace/text_file.h"

namespace quelvane {

void ImportLog::start(std::filesystem::path file, std::string first_line) {
    file_ = std::move(file);
    lines_ = {std::move(first_line), ""};
    problems_ = 0;
    write();
}

void ImportLog::add(std::string line) {
    lines_.push_back(std::move(line));
    ++problems_;
}

bool ImportLog::write() const { return !file_.empty() && write_text_lines(file_, lines_); }

}  // namespace quelvane
