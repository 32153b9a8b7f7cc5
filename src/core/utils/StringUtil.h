#pragma once

#include <string>
#include <string_view>

namespace core {

/// Texts, clock texts, number and price texts, and version texts. Texts are UTF-8; upper case is
/// known for the Latin, Greek and Cyrillic letters.
class StringUtil {
public:
    StringUtil() = delete;

    /// Without case sensitivity both texts are compared in upper case.
    static bool stringsAreEqual(std::string_view a, std::string_view b, bool caseSensitive);

    /// Without the spaces and control characters (codes up to 32) at the ends.
    static std::string trim(std::string_view text);
    static std::string ltrim(std::string_view text);
    static std::string rtrim(std::string_view text);

    /// Every occurrence, found from left to right without overlapping. An empty `find` changes
    /// nothing.
    static std::string replace(std::string_view text, std::string_view find,
                               std::string_view replacement);
    static std::string remove(std::string_view text, std::string_view part);

    /// Markup characters as entities; entities already in the text are escaped again.
    static std::string escapeHTMLText(std::string_view text);
    /// Without the tags: every run from "<" to the nearest ">" on the same line.
    static std::string stripHtml(std::string_view text);
    /// The first letter in upper case, the rest as it stands.
    static std::string capitalize(std::string_view text);

    /// "mm:ss", or "h:mm:ss" from an hour on, for a whole number of seconds.
    static std::string mmssFormatTime(int seconds);
    /// Groups of three digits counted from the right.
    static std::string addDigitSeparators(double value, std::string_view separator = ",");
    static std::string addDigitSeparators(std::string_view digits,
                                          std::string_view separator = ",");
    /// Thousands as "k" and millions as "M", cut down to one decimal, written only when not 0.
    static std::string compressNumber(double n);
    /// "0" in front of numbers between -1 and 10, both excluded.
    static std::string addLeadingZero(double n);

    // The parts of a price text: a currency sign or code beside an amount with a local decimal
    // mark, such as "$1.99" or "1.234,56 €".
    static std::string extractCurrency(std::string_view price);
    /// Not-a-number when the text holds no amount.
    static double extractAmount(std::string_view price);
    static std::string getDecimalPoint(std::string_view price);
    static bool isCurrencyBeforeAmount(std::string_view price);

    /// A version text as one number, each of six parts a decimal place from 10^5 down, so that
    /// versions compare as numbers; "v1.2" gives 120000. Not-a-number when a part has no digits.
    static double getVersionNumber(std::string_view text);
};

} // namespace core
