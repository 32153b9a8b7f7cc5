/*
 * Pins down how layout text becomes a grid of cells and what each cell's token means. The first
 * two tests feed whole layouts to the parser, once to compare the cells it returns and once to see
 * that impossible boards are refused. The others build single slots from tokens and query their
 * colour, count and kind, and the last sends a slot through its object form and back.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "fendle/view/game/Serializer.h"

namespace fendle {
namespace {

/// The contents of a layout's cells, row by row.
std::vector<std::vector<std::string>> contentsOf(const Layout& layout) {
    std::vector<std::vector<std::string>> contents;
    for (const auto& row : layout) {
        auto& cells = contents.emplace_back();
        for (const SlotVO& cell : row) {
            cells.push_back(cell.content);
        }
    }
    return contents;
}

TEST(Serializer, SplitsRowsOnCommasAndCellsOnSpaces) {
    using Contents = std::vector<std::vector<std::string>>;
    // A token that names no content gets a closing o, so 1 becomes 1o and -j becomes -jo, while a
    // lone - and tokens with O stay as they are. Empty text gives no rows, but a single space
    // gives one row without cells. The last entry is the largest board allowed, nine rows of
    // seven.
    const struct {
        std::string text;
        Contents expected;
    } layouts[] = {
        {"", {}},
        {"null", {}},
        {"o o,o o", {{"o", "o"}, {"o", "o"}}},
        {"o  o", {{"o", "o"}}},
        {"  1 2 \t, 3  4 ", {{"1o", "2o"}, {"3o", "4o"}}},
        {" ", {{}}},
        {"- -j O*,#:3 2_ W4", {{"-", "-jo", "O*"}, {"#:3o", "2_o", "W4o"}}},
        {"A O,O O", {{"Ao", "O"}, {"O", "O"}}},
        {"o o o o o o o,o o o o o o o,o o o o o o o,o o o o o o o,o o o o o o o,"
         "o o o o o o o,o o o o o o o,o o o o o o o,o o o o o o o",
         Contents(9, std::vector<std::string>(7, "o"))},
    };
    for (const auto& [text, expected] : layouts) {
        const auto layout = Serializer::deserializeLayout(text);
        // Stops the test here on a refusal, because the next line dereferences the result.
        ASSERT_TRUE(layout) << text << ": " << layout.failure().message;
        EXPECT_EQ(contentsOf(*layout), expected) << text;
    }
}

TEST(Serializer, RefusesLayoutsThatNoBoardCanHold) {
    const std::string fullRow = "o o o o o o o";
    // Starts with one row and adds nine, which is one more than a board may have.
    std::string tenRows = fullRow;
    for (int row = 1; row < 10; ++row) {
        tenRows += "," + fullRow;
    }
    // Each text breaks one rule, and its reason is printed when the check fails.
    const struct {
        std::string text;
        std::string why;
    } layouts[] = {
        {"o o,o", "ragged"},
        {"o o,", "a trailing comma gives an empty last row"},
        {"o o o o o o o o", "eight columns"},
        {tenRows, "ten rows"},
        {"o A", "a boss in the last column"},
        {"o o,A o", "a boss in the last row"},
        {"A -,O O", "a boss whose square is not all on the board"},
        {"#", "a cage without its count"},
        {"@2 o", "a floating cage with a colour but no count"},
        {"#:x o", "a count that is no number"},
        {"*# o", "an iced cage without its count"},
    };
    for (const auto& [text, why] : layouts) {
        const auto layout = Serializer::deserializeLayout(text);
        ASSERT_FALSE(layout) << why;
        // The kind is compared exactly, but the message only has to be present, so its wording can
        // change freely.
        EXPECT_EQ(layout.failure().kind, engine::Failure::Kind::Damaged) << why;
        EXPECT_FALSE(layout.failure().message.empty()) << why;
    }
}

TEST(SlotVO, ReadsColourCountAndCodesFromItsToken) {
    // In these tokens the colour is the first digit that is not zero and the count is the number
    // after the first colon. So #:3 uses its 3 for both, @:12:5 has colour 1 and count 12, and
    // P:0:4 has count 0 and colour 4. A lone - is a hole, but -j exists.
    const struct {
        std::string token;
        int color;
        int matches;
        bool exists;
        bool isGem;
        bool isEmpty;
        bool isCaptured;
    } cells[] = {
        {"3", 3, 0, true, true, false, false},     {"0", 0, 0, true, true, false, false},
        {"W4", 4, 0, true, true, false, false},    {"#:3", 3, 3, true, true, false, true},
        {"#2:3", 2, 3, true, true, false, true},   {"@:12:5", 1, 12, true, true, false, true},
        {"P:0:4", 4, 0, true, true, false, false}, {"-", 0, 0, false, false, false, false},
        {"-j", 0, 0, true, true, false, false},    {"O*", 0, 0, true, false, true, false},
        {"+O", 0, 0, true, true, true, false},     {"\\O", 0, 0, true, false, true, false},
        {"x", 0, 0, true, true, false, false},
    };
    for (const auto& cell : cells) {
        const SlotVO slot(cell.token);
        EXPECT_EQ(slot.color, cell.color) << cell.token;
        EXPECT_EQ(slot.matches, cell.matches) << cell.token;
        EXPECT_EQ(slot.exists(), cell.exists) << cell.token;
        EXPECT_EQ(slot.isGem(), cell.isGem) << cell.token;
        EXPECT_EQ(slot.isEmpty(), cell.isEmpty) << cell.token;
        EXPECT_EQ(slot.isCaptured(), cell.isCaptured) << cell.token;
    }
}

// Each code is tried by itself, in a token of that code and a 2. Case matters for some kinds: T is
// a ghost and t is not, while j and J are both jelly.
TEST(SlotVO, TellsEachKindOfObstacleByItsCodes) {
    using Query = bool (SlotVO::*)() const;
    const struct {
        Query query;
        std::string holding;
        std::string notHolding;
    } kinds[] = {
        {&SlotVO::isStone, "sS$", "=cPp"},   {&SlotVO::isChocolate, "cC", "sGo"},
        {&SlotVO::isCollectable, "&", "%o"}, {&SlotVO::isMuffin, "FEG", "CfD"},
        {&SlotVO::isBlocker, "=", "-B"},     {&SlotVO::isJelly, "jJ", "-o"},
        {&SlotVO::isBoss, "A", "aO"},        {&SlotVO::isGhost, "T", "tD"},
        {&SlotVO::isCaptured, "#@", "*o"},
    };
    for (const auto& [query, holding, notHolding] : kinds) {
        for (const char code : holding) {
            // The extra parentheses are needed to call through a pointer to member on the
            // temporary slot.
            EXPECT_TRUE((SlotVO(std::string(1, code) + "2").*query)()) << code;
        }
        for (const char code : notHolding) {
            EXPECT_FALSE((SlotVO(std::string(1, code) + "2").*query)()) << code;
        }
    }
    // Codes combine in one token: the iced blocker reports the ice and also the normal content it
    // was not given explicitly.
    EXPECT_TRUE(SlotVO("=*").has(Serializer::ICED));
    EXPECT_TRUE(SlotVO("=*").has(Serializer::NORMAL));
}

TEST(SlotVO, RoundTripsThroughItsObject) {
    const SlotVO cage("#2:3");
    const SlotVO copy = SlotVO::from(cage.toObject());
    // The copy carries the completed content with its closing o, not the text the first slot was
    // built from, and still yields the same colour and count.
    EXPECT_EQ(copy.content, "#2:3o");
    EXPECT_EQ(copy.color, 2);
    EXPECT_EQ(copy.matches, 3);
    EXPECT_TRUE(copy.isCaptured());
}

} // namespace
} // namespace fendle
