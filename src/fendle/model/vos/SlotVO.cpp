/*
 * Reads one layout token into a cell, then answers questions about the cell by searching its text
 * for code characters. The constructor takes the count and the colour from the token and adds a
 * plain-piece code where the token calls for one. The questions look only at `content`, so they
 * see that added code too, and one cell can answer yes to several of them.
 */
#include "fendle/model/vos/SlotVO.h"

#include "fendle/view/game/Serializer.h"

namespace fendle {

namespace {

constexpr char COUNT_MARK = ':';

bool isDigit(char letter) {
    return letter >= '0' && letter <= '9';
}

/// The whole number that the text after the first count mark begins with.
int countOf(std::string_view token) {
    // Only digits directly after the first mark count: a token ending in ":12" gives 12, and one
    // with a letter right after the mark gives 0. Summing in a double keeps a long run of digits
    // from overflowing an int inside the loop.
    const std::size_t mark = token.find(COUNT_MARK);
    if (mark == std::string_view::npos) {
        return 0;
    }
    double count = 0;
    for (std::size_t at = mark + 1; at < token.size() && isDigit(token[at]); ++at) {
        count = count * 10 + (token[at] - '0');
    }
    return engine::toInt(count);
}

int colorOf(std::string_view token) {
    // The scan does not stop at the count mark: without an earlier digit, ":12" gives colour 1,
    // and ":05" skips the 0 and gives 5.
    for (const char letter : token) {
        if (letter >= '1' && letter <= '9') {
            return letter - '0';
        }
    }
    return 0;
}

bool isNoCell(std::string_view token) {
    return token.size() == 1 && token[0] == Serializer::NOTHING;
}

/// A token that is no cell, holds no piece or holds a plain piece already is read as written.
bool keepsItsCodes(std::string_view token) {
    return isNoCell(token) || token.find(Serializer::EMPTY) != std::string_view::npos ||
           token.find(Serializer::NORMAL) != std::string_view::npos;
}

} // namespace

SlotVO::SlotVO(std::string_view token)
    : content(token), matches(countOf(token)), color(colorOf(token)) {
    // Both numbers were read from `token`, not from `content`, so the code added here cannot
    // change them.
    if (!keepsItsCodes(token)) {
        content += Serializer::NORMAL;
    }
}

bool SlotVO::hasAny(std::string_view codes) const {
    return content.find_first_of(codes) != std::string::npos;
}

bool SlotVO::exists() const {
    return !isNoCell(content);
}

bool SlotVO::isEmpty() const {
    return has(Serializer::EMPTY);
}

// Since the constructor adds a plain piece, a stone read from a token without the empty-cell code
// answers yes here as well.
bool SlotVO::isGem() const {
    // The diagonal bombs are left out: a token with one of them and an empty-cell code holds
    // nothing.
    constexpr char pieces[] = {Serializer::NORMAL, Serializer::ROW_BOMB, Serializer::COLUMN_BOMB,
                               Serializer::WRAPPED_BOMB, Serializer::COLOR_BOMB};
    // The array has no closing zero, so the view must be given its length.
    return hasAny({pieces, sizeof pieces});
}

bool SlotVO::isStone() const {
    constexpr char stones[] = {Serializer::STONE, Serializer::DOUBLE_STONE,
                               Serializer::TRIPLE_STONE};
    return hasAny({stones, sizeof stones});
}

bool SlotVO::isChocolate() const {
    return has(Serializer::CHOCOLATE) || has(Serializer::CHOCOLATE_GENERATOR);
}

bool SlotVO::isCollectable() const {
    return has(Serializer::COLLECTABLE);
}

bool SlotVO::isMuffin() const {
    constexpr char muffins[] = {Serializer::MUFFIN, Serializer::MUFFIN_CREAM,
                                Serializer::MUFFIN_GENERATOR};
    return hasAny({muffins, sizeof muffins});
}

bool SlotVO::isBlocker() const {
    return has(Serializer::BLOCKER);
}

bool SlotVO::isJelly() const {
    return has(Serializer::JELLY) || has(Serializer::DOUBLE_JELLY);
}

bool SlotVO::isBoss() const {
    return has(Serializer::BOSS);
}

bool SlotVO::isGhost() const {
    return has(Serializer::GHOST);
}

bool SlotVO::isCaptured() const {
    return has(Serializer::CAPTURED) || has(Serializer::CAPTURED_FLOATING);
}

} // namespace fendle
