#pragma once
// The text a spreadsheet program shows for a number cell, given the cell's number format: the
// decimals the format asks for, percentages, scientific notation, dates and times; "General"
// shows the shortest text that reads back as the value at 15 significant digits, so no binary
// noise such as 0.30000000000000004 ever reaches the table.

#include <string>
#include <string_view>

namespace quelvane {

// The format code of an OOXML built-in number format id (0 and unknown ids: "General").
std::string_view builtin_number_format(int id);

// `format_code` in the OOXML/ODF notation ("0.00", "0%", "dd/mm/yyyy", "General"...). Dates
// count days from 1899-12-30 (from 1904-01-01 with `date1904`); serial 60 is Excel's
// non-existent 29 February 1900.
std::string displayed_number(double value, std::string_view format_code, bool date1904 = false);

}  // namespace quelvane
