/*
 * Turns a number and its format code into the text a spreadsheet would show. displayed_number
 * keeps only the code's positive section through first_section and then takes one of three paths.
 * It calls general_text when the code has neither a digit placeholder nor date letters,
 * date_from_code when date or time letters appear, and number_from_code for fixed, percent or
 * scientific forms. date_from_code converts the serial to a calendar date and time with
 * civil_from_serial, then writes each run of format letters in turn.
 */
#include "exchange/cell_display.h"

#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "exchange/heading_text.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace {

// The first section of a format code (the one for positive numbers), without quoted literals,
// escaped characters and bracketed colours or locales.
std::string first_section(std::string_view code) {
    std::string out;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == ';') break;
        // Quoted literals are dropped whole; an unclosed quote drops the rest of the code.
        if (c == '"') {
            const auto end = code.find('"', i + 1);
            i = end == std::string_view::npos ? code.size() : end;
        } else if (c == '\\' || c == '_' || c == '*') {
            // Skips the character after "\", "_" or "*" along with the sign itself.
            ++i;
        } else if (c == '[') {
            // A bracket's contents are dropped, "[Red]0.00" giving "0.00", unless they start with
            // h, H, m or s, so "[h]:mm:ss" gives "h:mm:ss"; an unclosed bracket ends the section.
            const auto end = code.find(']', i + 1);
            const auto inside = code.substr(i + 1, end == std::string_view::npos ? 0 : end - i - 1);
            // Elapsed-time brackets ([h], [mm]) still count as time parts.
            if (!inside.empty() && (inside[0] == 'h' || inside[0] == 'H' || inside[0] == 'm' || inside[0] == 's')) {
                out += inside;
            }
            i = end == std::string_view::npos ? code.size() : end;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Any one of these letters marks a date or time, "a" included for AM/PM. The "E" of a scientific
// code is not among them, and the words General and Standard, which hold such letters, are set
// apart by the caller first.
bool is_date_format(std::string_view section) {
    for (const char c : section) {
        switch (c) {
            case 'd': case 'D': case 'y': case 'Y': case 'h': case 'H': case 's': case 'S': case 'j': case 'J':
            case 'a': case 'A':
                return true;
            case 'm': case 'M':
                return true;
            default:
                break;
        }
    }
    return false;
}

struct Civil {
    int year, month, day, hour, minute, second;
};

// Example in the 1900 system: serial 59 is 28 February 1900, and serials 60 and 61 both give 1
// March 1900, since 1 is added below 61 before counting from 1899-12-30.
Civil civil_from_serial(double serial, bool date1904) {
    double days = std::floor(serial);
    double fraction = serial - days;
    // The fraction is rounded to whole seconds; one that rounds to a full day, such as
    // 0.999999999, becomes 00:00:00 of the next day.
    long long seconds = std::llround(fraction * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        days += 1;
    }
    // Days since 1970-01-01.
    long long z = static_cast<long long>(days);
    if (date1904) {
        z += -24107;  // 1904-01-01
    } else {
        if (z < 61) z += 1;  // Excel counts a 29 February 1900 that never was
        z += -25569;         // 1899-12-30
    }
    // From here days count from 1 March of year 0 in 400-year eras of 146097 days, so a leap day
    // is the last day of its counting year; negative counts are floored into the earlier era.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months are counted from March (mp 0 is March, 10 is January), so January and February belong
    // to the next calendar year, hence the added 1 for month <= 2.
    const long long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2));
    return {year, month, day, static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60)};
}

std::string two_digits(int v) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", v);
    return buffer;
}

std::string date_from_code(double serial, std::string_view section, bool date1904) {
    static const std::array<std::string_view, 12> months = {"janv.", "févr.", "mars", "avr.", "mai", "juin",
                                                            "juil.", "août", "sept.", "oct.", "nov.", "déc."};
    const Civil t = civil_from_serial(serial, date1904);
    // A single AM/PM anywhere in the section turns every hour into 1 to 12.
    const bool twelve_hours = contains(upper_text(section), "AM/PM");
    std::string out;
    bool after_hour = false;
    for (std::size_t i = 0; i < section.size();) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(section[i])));
        std::size_t run = 1;
        while (i + run < section.size() && std::tolower(static_cast<unsigned char>(section[i + run])) == c) ++run;
        if (c == 'a' && upper_text(section.substr(i, 5)) == "AM/PM") {
            out += t.hour < 12 ? "AM" : "PM";
            i += 5;
            continue;
        }
        // "y" and "a" print the year, on two digits for a run of one or two and in full otherwise.
        if (c == 'y' || c == 'a') {
            out += run <= 2 ? two_digits(t.year % 100) : std::to_string(t.year);
        } else if (c == 'm' || c == 'n') {
            // "m" after an hour or before seconds is minutes.
            const auto next = section.find_first_not_of(":. ", i + run);
            // after_hour survives the literals in between, because ":" is copied without touching
            // it, so "h:mm" gives minutes; "mm:ss" is caught by the look-ahead, and "dd/mm/yyyy"
            // falls through to the month.
            const bool minutes = after_hour || (next != std::string_view::npos && (section[next] == 's' || section[next] == 'S'));
            if (minutes) {
                out += run >= 2 ? two_digits(t.minute) : std::to_string(t.minute);
            } else if (run >= 3) {
                out += months[static_cast<std::size_t>(t.month - 1)];
            } else {
                out += run == 2 ? two_digits(t.month) : std::to_string(t.month);
            }
            // Any "m" run ends the hour context, so a later "m" is judged afresh.
            after_hour = false;
        } else if (c == 'd' || c == 'j') {
            out += run >= 2 ? two_digits(t.day) : std::to_string(t.day);
        } else if (c == 'h') {
            // Twelve-hour clocks show both 0 and 12 as 12, and 13:05 shows an hour of 1.
            const int hour = twelve_hours ? (t.hour % 12 == 0 ? 12 : t.hour % 12) : t.hour;
            out += run >= 2 ? two_digits(hour) : std::to_string(hour);
            after_hour = true;
            i += run;
            continue;
        } else if (c == 's') {
            out += run >= 2 ? two_digits(t.second) : std::to_string(t.second);
        } else if (c == '0' || c == '.') {
            // Fractions of seconds are not shown.
        } else {
            // Every other character, separators included, is copied as written.
            out.append(section.substr(i, run));
            i += run;
            continue;
        }
        i += run;
    }
    return out;
}

// The General form: 15 significant digits at most, a signed exponent as spreadsheets show it.
std::string general_text(double value) {
    std::string text = number_text(value);
    const auto e = text.find('E');
    // Only an unsigned exponent gets a "+", so "1.5E20" becomes "1.5E+20" and "1.5E-20" stays.
    if (e != std::string::npos && e + 1 < text.size() && text[e + 1] != '-' && text[e + 1] != '+') text.insert(e + 1, "+");
    return text;
}

std::string fixed_decimals(double value, int decimals) {
    char buffer[400];
    // Rounds to exactly `decimals` places; a result made only of "-", "0" and "." loses its sign,
    // so -0.001 at two decimals shows "0.00".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string out(buffer, result.ptr);
    if (out.find_first_not_of("-0.") == std::string::npos && out.front() == '-') out.erase(0, 1);  // no "-0.00"
    return out;
}

std::string number_from_code(double value, std::string_view section) {
    // A "%" anywhere multiplies by 100 first: 0.256 under "0%" shows "26%".
    const bool percent = section.find('%') != std::string_view::npos;
    if (percent) value *= 100;
    const auto exponent = section.find_first_of("Ee");
    const auto point = section.find('.');
    int decimals = 0;
    // Decimals are the "0", "#" and "?" placeholders after the point and before any exponent.
    // Thousands separators are not applied, so "#,##0.00" shows 1234.5 as "1234.50".
    if (point != std::string_view::npos) {
        for (std::size_t i = point + 1; i < section.size() && i < exponent; ++i) {
            if (section[i] == '0' || section[i] == '#' || section[i] == '?') ++decimals;
        }
    }
    std::string out;
    if (exponent != std::string_view::npos) {
        char buffer[64];
        // Scientific output uses the same decimal count with a capital E: 12345 under "0.00E+00"
        // gives "1.23E+04".
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, decimals);
        out.assign(buffer, result.ptr);
        for (char& c : out) {
            if (c == 'e') c = 'E';
        }
    } else {
        out = fixed_decimals(value, decimals);
    }
    if (percent) out += '%';
    return out;
}

}  // namespace

// Ids 37 to 40 share the codes of 3 and 4, and the date codes put the day first.
std::string_view builtin_number_format(int id) {
    switch (id) {
        case 1: return "0";
        case 2: return "0.00";
        case 3: return "#,##0";
        case 4: return "#,##0.00";
        case 9: return "0%";
        case 10: return "0.00%";
        case 11: return "0.00E+00";
        case 14: return "dd/mm/yyyy";
        case 15: return "d-mmm-yy";
        case 16: return "d-mmm";
        case 17: return "mmm-yy";
        case 18: return "h:mm AM/PM";
        case 19: return "h:mm:ss AM/PM";
        case 20: return "h:mm";
        case 21: return "h:mm:ss";
        case 22: return "dd/mm/yyyy hh:mm";
        case 37: return "#,##0";
        case 38: return "#,##0";
        case 39: return "#,##0.00";
        case 40: return "#,##0.00";
        case 45: return "mm:ss";
        case 46: return "[h]:mm:ss";
        case 47: return "mm:ss.0";
        case 48: return "##0.0E+0";
        default: return "General";
    }
}

std::string displayed_number(double value, std::string_view format_code, bool date1904) {
    // Infinities and NaN show "#NUM!" before the format is looked at.
    if (!std::isfinite(value)) return "#NUM!";
    const std::string section = first_section(format_code);
    const std::string upper = upper_text(section);
    // With no digit placeholder a section is either a date, as with "d-mmm-yy", or shown as
    // General; the words General and Standard are kept out of the date test because they hold date
    // letters.
    if (section.empty() || upper == "GENERAL" || upper == "STANDARD" || section == "@" ||
        section.find_first_of("0#?") == std::string::npos) {
        if (!section.empty() && upper != "GENERAL" && upper != "STANDARD" && section != "@" && is_date_format(section)) {
            return date_from_code(value, section, date1904);
        }
        return general_text(value);
    }
    // With placeholders present, date letters still win: "mm:ss.0" is a time with its "0" dropped,
    // so five minutes thirty shows "05:30".
    if (is_date_format(section)) return date_from_code(value, section, date1904);
    return number_from_code(value, section);
}

}  // namespace quelvane
