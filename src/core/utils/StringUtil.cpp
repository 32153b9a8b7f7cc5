/*
 * Trims, replaces, escapes and formats text, and reads amounts and versions back out of it. The
 * helpers mostly work on views, while the public methods return strings of their own, so no result
 * points into the caller's text. extractAmount and getDecimalPoint reduce a price in the same way
 * and both ask decimalMarkOf, which keeps their answers about one price in agreement;
 * extractCurrency works from the characters that remain once digits, marks, minus signs and spaces
 * are gone.
 */
#include "core/utils/StringUtil.h"

#include <cmath>
#include <optional>
#include <vector>

#include "core/utils/MathUtil.h"
#include "core/utils/UpperCase.h"
#include "engine/base/Numbers.h"

namespace core {
namespace {

constexpr char HIGHEST_SPACE = ' ';
constexpr int SECONDS_IN_MINUTE = 60;
constexpr int SECONDS_IN_HOUR = 3600;
constexpr std::size_t DIGITS_IN_GROUP = 3;
constexpr double THOUSAND = 1000;
constexpr double MILLION = 1000000;
constexpr int VERSION_PARTS = 6;
constexpr double VERSION_PLACE = 10;
constexpr std::string_view AMOUNT_CHARACTERS = "0123456789-.,";
constexpr std::string_view DIGITS = "0123456789";
constexpr std::string_view AMP_MARKER = "|amp|";

// Counts every control character as a space, tabs and line breaks included. The unsigned
// comparison matters: where char is signed, the bytes of a multi-byte UTF-8 character are negative
// and would otherwise be trimmed away.
bool isSpace(char character) {
    return static_cast<unsigned char>(character) <= static_cast<unsigned char>(HIGHEST_SPACE);
}

std::string_view trimmedStart(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && isSpace(text[start])) {
        ++start;
    }
    return text.substr(start);
}

std::string_view trimmedEnd(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && isSpace(text[end - 1])) {
        --end;
    }
    return text.substr(0, end);
}

std::string twoDigits(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

std::string keptOnly(std::string_view text, std::string_view characters) {
    std::string kept;
    for (const char character : text) {
        if (characters.find(character) != std::string_view::npos) {
            kept += character;
        }
    }
    return kept;
}

// Compares single bytes, so the characters to drop must be ASCII; a multi-byte sign such as the
// euro then passes through whole.
std::string without(std::string_view text, std::string_view characters) {
    std::string kept;
    for (const char character : text) {
        if (characters.find(character) == std::string_view::npos) {
            kept += character;
        }
    }
    return kept;
}

/// Whether a mark first found at `index` stands among the last three characters, but not last.
bool marksDecimals(const std::string& amount, std::size_t index) {
    const std::size_t length = amount.size();
    // One or two characters must follow the mark: "12.5" and "12.50" qualify, "1.234" and "12." do
    // not.
    return index != std::string::npos && index + 3 >= length && index + 2 <= length;
}

/// The decimal mark of an amount's characters, when it has one.
std::optional<char> decimalMarkOf(const std::string& amount) {
    if (amount.find_first_of(".,") == std::string::npos) {
        return std::nullopt;
    }
    // Each test looks at the first occurrence of its mark. In "1.234,56" the point is too far from
    // the end, so the comma is chosen; in "1,234,567" neither qualifies and the commas only group
    // digits.
    if (marksDecimals(amount, amount.find('.'))) {
        return '.';
    }
    if (marksDecimals(amount, amount.find(','))) {
        return ',';
    }
    return std::nullopt;
}

/// The whole number that the leading digits of a part give, or not-a-number.
double leadingWholeNumber(std::string_view part) {
    // When the part is all digits the search gives npos, which min turns into the full length.
    // "3-beta" gives 3, and a part that does not start with a digit gives not-a-number.
    const std::size_t end = std::min(part.find_first_not_of(DIGITS), part.size());
    return end == 0 ? engine::NOT_A_NUMBER : engine::textToNumber(part.substr(0, end));
}

std::string withoutFirst(std::string_view text, std::string_view part) {
    const std::size_t index = text.find(part);
    std::string rest(text);
    return index == std::string_view::npos ? rest : rest.erase(index, part.size());
}

} // namespace

bool StringUtil::stringsAreEqual(std::string_view a, std::string_view b, bool caseSensitive) {
    return caseSensitive ? a == b : upperCase(a) == upperCase(b);
}

std::string StringUtil::trim(std::string_view text) {
    return std::string(trimmedEnd(trimmedStart(text)));
}

std::string StringUtil::ltrim(std::string_view text) {
    return std::string(trimmedStart(text));
}

std::string StringUtil::rtrim(std::string_view text) {
    return std::string(trimmedEnd(text));
}

std::string StringUtil::replace(std::string_view text, std::string_view find,
                                std::string_view replacement) {
    // An empty search text would match at every position without moving forward, and the loop
    // below would not end.
    if (find.empty()) {
        return std::string(text);
    }
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = text.find(find); at != std::string_view::npos;
         at = text.find(find, from)) {
        result.append(text.substr(from, at - from)).append(replacement);
        // The search resumes behind the match in the original text, so a replacement that contains
        // the search text is not replaced again.
        from = at + find.size();
    }
    return result.append(text.substr(from));
}

std::string StringUtil::remove(std::string_view text, std::string_view part) {
    return replace(text, part, {});
}

std::string StringUtil::escapeHTMLText(std::string_view text) {
    // The ampersands go to a marker first, so that the entities made below keep theirs.
    std::string escaped = replace(text, "&", AMP_MARKER);
    escaped = replace(escaped, "<", "&lt;");
    escaped = replace(escaped, ">", "&gt;");
    escaped = replace(escaped, "'", "&apos;");
    escaped = replace(escaped, "\"", "&quot;");
    return replace(escaped, AMP_MARKER, "&amp;");
}

std::string StringUtil::stripHtml(std::string_view text) {
    std::string result;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t open = text.find('<', from);
        const std::size_t close = text.find_first_of(">\n", open);
        if (open == std::string_view::npos) {
            break;
        }
        // A "<" opens a tag only if ">" comes before the next line break. Otherwise the "<" is
        // kept as text and the scan goes on right behind it, so "a < b\n<i>c</i>" gives "a <
        // b\nc".
        const bool isTag = close != std::string_view::npos && text[close] == '>';
        result.append(text.substr(from, isTag ? open - from : open + 1 - from));
        from = isTag ? close + 1 : open + 1;
    }
    return result.append(text.substr(std::min(from, text.size())));
}

std::string StringUtil::capitalize(std::string_view text) {
    const std::size_t first = firstCharacterLength(text);
    return upperCase(text.substr(0, first)) + std::string(text.substr(first));
}

// Hours appear only when there are any, and without padding: 65 gives "01:05" and 3725 gives
// "1:02:05".
std::string StringUtil::mmssFormatTime(int seconds) {
    const int hours = seconds / SECONDS_IN_HOUR;
    const int minutes = (seconds - hours * SECONDS_IN_HOUR) / SECONDS_IN_MINUTE;
    const int rest = seconds - hours * SECONDS_IN_HOUR - minutes * SECONDS_IN_MINUTE;
    const std::string clock = twoDigits(minutes) + ":" + twoDigits(rest);
    return hours == 0 ? clock : std::to_string(hours) + ":" + clock;
}

std::string StringUtil::addDigitSeparators(double value, std::string_view separator) {
    return addDigitSeparators(engine::numberToText(value), separator);
}

std::string StringUtil::addDigitSeparators(std::string_view digits, std::string_view separator) {
    std::string grouped;
    for (std::size_t counted = 1; counted <= digits.size(); ++counted) {
        grouped.insert(0, 1, digits[digits.size() - counted]);
        // The groups are counted from the right. The second condition prevents a separator in
        // front of the first digit, so "123456" gives "123,456" for a comma.
        if (counted % DIGITS_IN_GROUP == 0 && counted < digits.size()) {
            grouped.insert(0, separator);
        }
    }
    return grouped;
}

std::string StringUtil::compressNumber(double n) {
    // Whole tenths, counted exactly, so that 999999 is 999.9k and not 1000k.
    if (n > MILLION) {
        return engine::numberToText(std::floor(n / (MILLION / 10)) / 10) + "M";
    }
    if (n > THOUSAND) {
        return engine::numberToText(std::floor(n / (THOUSAND / 10)) / 10) + "k";
    }
    return engine::numberToText(n);
}

std::string StringUtil::addLeadingZero(double n) {
    return (n > -1 && n < 10 ? "0" : "") + engine::numberToText(n);
}

std::string StringUtil::extractCurrency(std::string_view price) {
    return trim(without(trim(price), "0123456789-., "));
}

// "$1,234.56" and "1.234,56" both give 1234.56, and "1,234", which has no decimal mark, gives
// 1234. The grouping marks have to go before the number is read, and a decimal comma has to become
// a point.
double StringUtil::extractAmount(std::string_view price) {
    std::string amount = keptOnly(trim(price), AMOUNT_CHARACTERS);
    const bool hasMark = amount.find_first_of(".,") != std::string::npos;
    const std::optional<char> mark = decimalMarkOf(amount);
    if (mark == '.') {
        amount = without(amount, ",");
    } else if (mark == ',') {
        amount = without(amount, ".");
        // The comma is certain to be found: decimalMarkOf saw it, and only points have been
        // removed since.
        amount[amount.find(',')] = '.';
    } else if (hasMark) {
        amount = without(amount, ".,");
    }
    return engine::leadingNumber(amount);
}

std::string StringUtil::getDecimalPoint(std::string_view price) {
    return decimalMarkOf(keptOnly(trim(price), AMOUNT_CHARACTERS)) == ',' ? "," : ".";
}

bool StringUtil::isCurrencyBeforeAmount(std::string_view price) {
    // A price without a currency also gives true, because every text starts with the empty one.
    return trim(price).starts_with(extractCurrency(price));
}

double StringUtil::getVersionNumber(std::string_view text) {
    // "ver" is removed before "v"; the other way round, "ver1.2" would leave "er1.2", whose first
    // part is no number.
    const std::string version = trim(withoutFirst(withoutFirst(text, "ver"), "v"));
    double number = 0;
    std::size_t from = 0;
    for (int part = 0; part < VERSION_PARTS; ++part) {
        // The first part weighs 100000 and each later one a tenth of the one before, so "1.2.3"
        // gives 100000 + 20000 + 3000 = 123000.
        const double place = std::pow(VERSION_PLACE, VERSION_PARTS - 1 - part);
        // Once the last part is read, from stands one past the end and the remaining places add
        // nothing. An empty part, as in "1..2" or an empty text, is still read and makes the whole
        // result not-a-number.
        if (from > version.size()) {
            continue;
        }
        const std::size_t end = std::min(version.find('.', from), version.size());
        number += leadingWholeNumber(std::string_view(version).substr(from, end - from)) * place;
        from = end + 1;
    }
    return number;
}

} // namespace core
