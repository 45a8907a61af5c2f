#pragma once
// Cell text conventions of the analysis table: every value is text, read as a number at each
// use and written back with `number_text` or `fixed_text`. "." is the decimal separator the
// system writes; reading accepts "." and ",".

#include <functional>
#include <string>
#include <string_view>

namespace quelvane {

// Spaces and control characters removed at both ends.
std::string_view trim(std::string_view text);
// Only blanks (not tabs) removed at both ends: the rule of the column lookup.
std::string_view trim_blanks(std::string_view text);

// Whether a cell holds a number (or a formula or a date of the form d/m/y).
bool is_number(std::string_view text);

// The number a cell holds: its first field, "<0,5" read as 0.5, an empty or non-numeric
// text read as 0. A text that starts like a number but cannot be converted is reported
// to the conversion error handler, and reads as 0.
double to_number(std::string_view text);

// Receives (error kind, the number-like part of the text) when `to_number` cannot convert it.
using NumberErrorHandler = std::function<void(std::string_view kind, std::string_view text)>;
// Installs `handler` and gives back the one it replaces.
NumberErrorHandler exchange_number_error_handler(NumberErrorHandler handler);

// Shortest general text: at most 15 significant digits, ".", "E" exponent outside
// 1E-5 <= |x| < 1E15. A value that is not finite gives an empty text.
std::string number_text(double value);

// `precision` significant digits shown with `decimals` decimals, left-padded with two blanks
// per missing character so that numbers line up in a proportional font. A negative `decimals`
// means -decimals-1 decimals and no padding. A value that is not finite gives an empty text.
std::string fixed_text(int precision, int decimals, double value);
// The rounding on the value's decimal digits that `fixed_text` falls back on near a tie; the
// tests hold the two to the same text.
std::string fixed_text_by_digits(int precision, int decimals, double value);

// The value of a multi-field cell ("40.08 | 2.000 | 0.79"): the text up to the first "|", trimmed.
std::string_view first_field(std::string_view cell);

// The k-th field (from 1) of a text, trimmed. With `collapse`, doubled separators count as one
// so that empty fields are skipped. An empty text gives "_extraitUTIL.PAS<>".
std::string field(std::string_view text, int k, char separator = '|', bool collapse = true);

// The text with its first "|" field replaced by `value` and everything from the first "|" on kept
// byte for byte (the later fields of a selection cell, such as label positions, are not ours to
// reformat). A text without "|" is replaced whole.
std::string with_first_field(std::string_view text, std::string_view value);

}  // namespace quelvane
