#pragma once
// Text helpers of the heading recognisers: upper case that knows the accented letters of
// French headings, the reduced form of a heading, and the repair of UTF-8 accents that were
// read as Windows-1252 (what a laboratory's UTF-8 export looks like after a round trip through
// an older tool).

#include <string>
#include <string_view>

namespace quelvane {

// Upper case of ASCII letters and of the accented Latin-1 letters ("é" -> "É").
std::string upper_text(std::string_view text);

// Trimmed, upper-cased, cut at the first "(" and at the first "[", trimmed again. The workbook
// recogniser also blanks every "+" and "-" before the final trim.
enum class Recogniser { text, workbook };
std::string reduced_heading(std::string_view heading, Recogniser recogniser);

// Replaces the mis-read pairs ("Ã©" for "é", "Â°" for "°", ...) of the ten accented characters
// of the repair table by the characters themselves.
std::string repair_accents(std::string_view line);

bool starts_with(std::string_view text, std::string_view prefix);
bool contains(std::string_view text, std::string_view part);

}  // namespace quelvane
