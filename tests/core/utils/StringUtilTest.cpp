/*
 * Pins down the results of StringUtil's text helpers, from clock texts and prices to trimming,
 * markup and letter case. The tests share no state and can run in any order. Larger groups of
 * inputs sit in tables walked by a loop, which streams the input into the failure message to show
 * the broken row.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "core/utils/StringUtil.h"

namespace core {
namespace {

TEST(StringUtil, WritesClockTexts) {
    // Hours appear from 3600 seconds on, unpadded, while the minutes behind them keep two digits:
    // 3661 is 1:01:01.
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{0, "00:00"},      {59, "00:59"},     {754, "12:34"},    {3599, "59:59"},
                 {3600, "1:00:00"}, {3661, "1:01:01"}, {7200, "2:00:00"}, {36000, "10:00:00"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(StringUtil::mmssFormatTime(seconds), text) << seconds;
    }
}

TEST(StringUtil, GroupsDigitsFromTheRight) {
    const struct {
        double value;
        const char* separator;
        const char* text;
    } cases[] = {{0, ",", "0"},
                 {999, ",", "999"},
                 {1000, ",", "1,000"},
                 {123456, ",", "123,456"},
                 {1000000, ",", "1,000,000"},
                 {1234567, " ", "1 234 567"}};
    for (const auto& [value, separator, text] : cases) {
        EXPECT_EQ(StringUtil::addDigitSeparators(value, separator), text) << value;
    }
    EXPECT_EQ(StringUtil::addDigitSeparators("12345"), "12,345");
}

TEST(StringUtil, ShortensNumbersWithoutRoundingUp) {
    // A unit applies above its size, not at it: 1000 stays, 1001 becomes 1k. The decimal is cut,
    // so 999999 gives 999.9k rather than 1000k.
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, "0"},           {1000, "1000"},  {1001, "1k"},      {1500, "1.5k"},
                 {1999, "1.9k"},     {2000, "2k"},    {2500, "2.5k"},    {999999, "999.9k"},
                 {1000000, "1000k"}, {1000001, "1M"}, {2300001, "2.3M"}, {4100000, "4.1M"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(StringUtil::compressNumber(value), text) << value;
    }
}

TEST(StringUtil, PadsOnlyBetweenMinusOneAndTen) {
    EXPECT_EQ(StringUtil::addLeadingZero(0), "00");
    EXPECT_EQ(StringUtil::addLeadingZero(9), "09");
    EXPECT_EQ(StringUtil::addLeadingZero(10), "10");
    EXPECT_EQ(StringUtil::addLeadingZero(-1), "-1");
}

TEST(StringUtil, ReadsPriceTexts) {
    // A mark with three digits behind it groups thousands, so the comma is decimal in 12,5 but not
    // in $1,234. Without a decimal comma the point is reported as a dot, even for 1299, and a
    // missing currency counts as standing first.
    const struct {
        const char* price;
        const char* currency;
        double amount;
        const char* decimalPoint;
        bool currencyFirst;
    } cases[] = {
        {"$1.99", "$", 1.99, ".", true},
        {" 1.234,56 €", "€", 1234.56, ",", false},
        {"$1,234", "$", 1234, ".", true},
        {"12,5 kr", "kr", 12.5, ",", false},
        {"1.234.567", "", 1234567, ".", true},
        {"US$ 4.99", "US$", 4.99, ".", true},
        {"1299", "", 1299, ".", true},
        // The first mark decides: the comma stands too far from the end to be decimal.
        {"1,299.5", "", 1299.5, ".", true},
    };
    for (const auto& [price, currency, amount, decimalPoint, currencyFirst] : cases) {
        EXPECT_EQ(StringUtil::extractCurrency(price), currency) << price;
        EXPECT_DOUBLE_EQ(StringUtil::extractAmount(price), amount) << price;
        EXPECT_EQ(StringUtil::getDecimalPoint(price), decimalPoint) << price;
        EXPECT_EQ(StringUtil::isCurrencyBeforeAmount(price), currencyFirst) << price;
    }
    // NaN equals nothing, itself included, so this case cannot sit in the table.
    EXPECT_TRUE(std::isnan(StringUtil::extractAmount("free")));
}

TEST(StringUtil, TurnsVersionsIntoComparableNumbers) {
    // The parts fill decimal places from 100000 downward: 1.2.3 is 100000 + 20000 + 3000, and a
    // seventh part is ignored. A part above nine spills into the place before it, so 1.10 is
    // 100000 + 10 * 10000 = 200000, the same as 2.0.
    const struct {
        const char* text;
        double number;
    } cases[] = {
        {"v1.0", 100000},
        {"1.2", 120000},
        {"1.2.3", 123000},
        {"ver 2.0.1", 201000},
        {" 1.2.3.4.5.6.7 ", 123456},
        {"1.10", 200000},
        {"3.1beta", 310000},
    };
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(StringUtil::getVersionNumber(text), number) << text;
    }
    for (const char* text : {"", "1.x", "1..2", "version"}) {
        EXPECT_TRUE(std::isnan(StringUtil::getVersionNumber(text))) << text;
    }
}

TEST(StringUtil, TrimsSpacesAndControlCharacters) {
    EXPECT_EQ(StringUtil::trim("\t a b \r\n"), "a b");
    EXPECT_EQ(StringUtil::ltrim("  a "), "a ");
    EXPECT_EQ(StringUtil::rtrim("  a "), "  a");
    EXPECT_EQ(StringUtil::trim(" \x01\x1f "), "");
    // Bytes of other letters are above every space.
    EXPECT_EQ(StringUtil::trim(" \xc3\xa9 "), "\xc3\xa9");
}

TEST(StringUtil, ReplacesWithoutOverlapping) {
    EXPECT_EQ(StringUtil::replace("aaaa", "aa", "b"), "bb");
    // The search goes on behind the inserted text; looking at it again would find new dots without
    // end.
    EXPECT_EQ(StringUtil::replace("a.b.c", ".", ".."), "a..b..c");
    EXPECT_EQ(StringUtil::replace("abc", "", "x"), "abc");
    EXPECT_EQ(StringUtil::remove("%1 and %1", "%1"), " and ");
}

TEST(StringUtil, EscapesMarkupAndStripsTags) {
    EXPECT_EQ(StringUtil::escapeHTMLText("<a href=\"x\">Tom's & |amp|</a>"),
              "&lt;a href=&quot;x&quot;&gt;Tom&apos;s &amp; &amp;&lt;/a&gt;");
    // An existing entity is escaped once more, so a text should pass through here just once.
    EXPECT_EQ(StringUtil::escapeHTMLText("&lt;"), "&amp;lt;");

    EXPECT_EQ(StringUtil::stripHtml("<b>bold</b> <i>it</i>"), "bold it");
    // A tag has to close on the line it opens on, so the line break keeps this text whole.
    EXPECT_EQ(StringUtil::stripHtml("a < b\nc > d"), "a < b\nc > d");
    // On one line a lone opening bracket does start a tag, and the text up to the next closing
    // bracket goes, the 2 included.
    EXPECT_EQ(StringUtil::stripHtml("1 < 2 <br>"), "1 ");
}

TEST(StringUtil, ComparesAndCapitalizesBeyondAscii) {
    EXPECT_TRUE(StringUtil::stringsAreEqual("Straße", "STRAßE", false));
    // Dotless ı has the capital I, whose usual small form is i, so this pair matches through
    // capitals but not through small letters. Greek is alike below: σ and final ς share the
    // capital Σ.
    EXPECT_TRUE(StringUtil::stringsAreEqual("çağrı", "ÇAĞRI", false));
    EXPECT_TRUE(StringUtil::stringsAreEqual("σοφός", "ΣΟΦΌΣ", false));
    EXPECT_FALSE(StringUtil::stringsAreEqual("abc", "ABC", true));

    EXPECT_EQ(StringUtil::capitalize("élan vital"), "Élan vital");
    EXPECT_EQ(StringUtil::capitalize("жук"), "Жук");
    EXPECT_EQ(StringUtil::capitalize(""), "");
    // A byte that is not valid UTF-8 passes through untouched. The literal is split because the a
    // would otherwise be read as part of the hex escape.
    EXPECT_EQ(StringUtil::capitalize("\xff"
                                     "a"),
              "\xff"
              "a");
}

} // namespace
} // namespace core
