/*
 * Splits a text's letters into lines by greedy filling: a line takes letters until the next one
 * would pass the box width, then falls back to the last place that allowed a break. breakLines
 * walks the paragraphs between newlines and calls breakLine repeatedly, starting from where the
 * previous line said to resume. Positions are indices into the letters, and a line's end is
 * exclusive.
 */
#include <limits>
#include <string_view>

#include "engine/text/TextLayout.h"

namespace engine {

namespace {

// Widths are sums of rounded doubles, so a line that fits exactly could otherwise come out a hair
// too wide and wrap.
constexpr double TOLERANCE = 1e-6;

bool isSpace(char32_t codePoint) {
    return codePoint == U' ' || codePoint == U'\t' || codePoint == U'\u3000';
}

/// Kana, ideographs and full-width forms are written without spaces, and a line may break after
/// any of them.
bool breaksAfter(char32_t codePoint) {
    constexpr char32_t CJK_FIRST = 0x3000;
    constexpr char32_t CJK_LAST = 0x9FFF;
    constexpr char32_t FULL_WIDTH_FIRST = 0xFF00;
    constexpr char32_t FULL_WIDTH_LAST = 0xFFEF;
    return (codePoint >= CJK_FIRST && codePoint <= CJK_LAST) ||
           (codePoint >= FULL_WIDTH_FIRST && codePoint <= FULL_WIDTH_LAST);
}

/// Closing marks and small kana, which a line of Japanese never starts with.
bool neverStartsALine(char32_t codePoint) {
    constexpr std::u32string_view MARKS =
        U"、。，．！？）」』】ー・ゝゞぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
    return MARKS.find(codePoint) != std::u32string_view::npos;
}

} // namespace

std::vector<TextLayout::Break> TextLayout::breakLines(double size) const {
    std::vector<Break> breaks;
    std::size_t paragraph = 0;
    // An empty text gives no lines. The <= lets a trailing newline open one more, empty paragraph,
    // so the letter a followed by a newline yields two lines.
    while (paragraph <= _letters.size() && !_letters.empty()) {
        std::size_t paragraphEnd = paragraph;
        while (paragraphEnd < _letters.size() && _letters[paragraphEnd].codePoint != U'\n') {
            ++paragraphEnd;
        }
        std::size_t start = paragraph;
        // The body runs at least once, so a blank paragraph still gets its one empty line. The
        // loop ends because breakLine resumes beyond start whenever letters are left.
        do {
            Break line = breakLine(start, paragraphEnd, size);
            while (line.end > line.first && isSpace(_letters[line.end - 1].codePoint)) {
                --line.end;
            }
            breaks.push_back(line);
            start = line.resume;
            while (start < paragraphEnd && isSpace(_letters[start].codePoint)) {
                ++start;
            }
        } while (start < paragraphEnd);
        paragraph = paragraphEnd + 1;
    }
    return breaks;
}

TextLayout::Break TextLayout::breakLine(std::size_t start, std::size_t paragraphEnd,
                                        double size) const {
    // An infinite width is never exceeded, so without wrapping each paragraph stays one line.
    const double maxWidth = wraps() ? _box.x : std::numeric_limits<double>::infinity();
    bool hasOpportunity = false;
    Break opportunity{start, start, start, false};
    double width = 0;
    for (std::size_t i = start; i < paragraphEnd; ++i) {
        const char32_t codePoint = _letters[i].codePoint;
        const double next =
            (i > start ? width + gapAfter(i - 1, size) : 0) + _letters[i].advance * size;
        // A space may overhang, since breakLines trims it. The first letter is taken however wide
        // it is; otherwise a narrow box would yield lines that never advance.
        if (!isSpace(codePoint) && next > maxWidth + TOLERANCE && i > start) {
            return hasOpportunity ? opportunity : Break{start, i, i, true};
        }
        width = next;
        if (isSpace(codePoint)) {
            const bool sameRun = hasOpportunity && opportunity.resume == i;
            // A run of spaces is one opportunity: in "ab  cd" the spaces at 2 and 3 leave the end
            // at 2 while the resume index moves from 3 to 4.
            opportunity = {start, sameRun ? opportunity.end : i, i + 1, false};
            hasOpportunity = true;
        } else if (breaksAfter(codePoint) &&
                   !(i + 1 < paragraphEnd && neverStartsALine(_letters[i + 1].codePoint))) {
            opportunity = {start, i + 1, i + 1, false};
            hasOpportunity = true;
        }
    }
    return {start, paragraphEnd, paragraphEnd, false};
}

} // namespace engine
