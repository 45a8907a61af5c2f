#pragma once
// Text written into XML: markup characters as entities, and whatever XML 1.0 cannot hold (control
// characters, broken UTF-8, the non-characters U+FFFE and U+FFFF) as U+FFFD, so that a name typed
// in the table never makes a file no program can read.

#include <string>
#include <string_view>

namespace quelvane {

// Appends `text` (UTF-8) to `out`, fit for element content and for attribute values in double or
// single quotes. Tab, line feed and carriage return are kept as character references.
void append_xml_text(std::string& out, std::string_view text);

}  // namespace quelvane
