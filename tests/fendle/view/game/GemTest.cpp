/*
 * Checks pieces one by one: which neighbours they link with, how they move, pop and change their
 * look, and what each kind allows. A test builds a Level from a layout text, then takes a piece
 * from its board or makes one directly with a colour, row and column. Moves and removals go on
 * while the test lets virtual time pass through Level::run, and Reports notes what the board
 * dispatches meanwhile. Tests that register textures make a PlayContext before the Level, because
 * Level joins a context that already exists and creates its own only when there is none.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "Level.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "engine/data/Json.h"
#include "engine/scene/MovieClip.h"
#include "engine/scene/TextField.h"
#include "fendle/events/BoardEvent.h"
#include "fendle/model/PlayContext.h"
#include "fendle/view/game/gems/Gem.h"
#include "fendle/view/game/gems/MovesBomb.h"

namespace fendle {
namespace {

using engine::make;
using engine::Ref;

/// Counts what the pieces of a level's board report, with the times.
struct Reports {
    // The listeners keep this object's address and read the level through a reference, so the
    // Level has to be declared first and outlive the Reports, which must not be copied or moved
    // while it listens.
    explicit Reports(Level& level) : level(level) {
        auto note = [this](std::string type) {
            return [this, type](const BoardEvent&) {
                // this->level names the member; the bare name would mean the constructor's
                // parameter, which the lambda does not capture.
                heard.push_back(std::to_string(this->level.now()) + " " + type);
            };
        };
        listener->listen(&level.board(), BoardEvent::GEM_SETTLED, note("gemSettled"));
        listener->listen(&level.board(), BoardEvent::GEM_POP, note("gemPop"));
    }
    Level& level;
    Ref<engine::Sprite> listener = make<engine::Sprite>();
    std::vector<std::string> heard;
};

// Adjacency comes from the row and column given to each piece: (1, 1) touches (0, 0) diagonally,
// while (0, 2) and (2, 0) are two cells away and do not link even in the same colour. A rainbow
// links with a gem of another colour or a second rainbow, but not with a stone. Two stones of
// equal colour 0 stay apart, so an equal colour number alone is not enough.
TEST(Gem, LinksWithItsNeighboursOfItsColourOrThroughARainbow) {
    struct Case {
        int color;
        std::string_view type;
        int otherColor;
        std::string_view otherType;
        int otherRow;
        int otherColumn;
        bool linked;
    };
    const std::vector<Case> cases{
        {1, "gem", 1, "gem", 1, 1, true},         {1, "gem", 2, "gem", 0, 1, false},
        {1, "gem", 0, "rainbow", 1, 0, true},     {0, "rainbow", 4, "gem", 0, 1, true},
        {0, "rainbow", 0, "rainbow", 1, 1, true}, {0, "rainbow", 0, "stone1", 0, 1, false},
        {7, "gem", 7, "gem", 0, 1, true},         {1, "gem", 1, "gem", 0, 2, false},
        {1, "gem", 1, "gem", 2, 0, false},        {0, "stone1", 0, "stone1", 0, 1, false},
    };
    Level level("O O O, O O O, O O O");
    for (const Case& test : cases) {
        auto one = make<Gem>(test.color, &level.board(), 0, 0, test.type);
        auto other = make<Gem>(test.otherColor, &level.board(), test.otherRow, test.otherColumn,
                               test.otherType);
        EXPECT_EQ(one->isMatched(other.get()), test.linked)
            << test.type << test.color << " " << test.otherType << test.otherColor;
        EXPECT_FALSE(one->isMatched(nullptr));
    }
}

TEST(Gem, ACageOpensWhenItsCounterReachesNothing) {
    Level level("#2:3 2");
    Gem& caged = *level.gemAt(0, 0);
    EXPECT_TRUE(caged.isBlocking());
    EXPECT_FALSE(caged.isDestroyable());
    caged.setAltMatchesLeft(1);
    EXPECT_EQ(caged.altMatchesLeft(), 1);
    // A count below zero is kept as 0, and reaching 0 is what ends the cage: the state becomes
    // empty and the piece can be swapped again.
    caged.setMatchesLeft(-3);
    EXPECT_EQ(caged.matchesLeft(), 0);
    EXPECT_EQ(caged.state(), "");
    EXPECT_TRUE(caged.isSwappable());
    // Without a cage the preview counter means nothing.
    Gem& plain = *level.gemAt(0, 1);
    plain.setAltMatchesLeft(4);
    EXPECT_EQ(plain.altMatchesLeft(), 0);
}

// Destinations queue up and are walked in the order they were added. The cell the piece stands on
// is refused, and the row above the board is accepted but adds no time: the total is 4 × 120 + 170
// = 650 ms.
TEST(Gem, MovesAlongItsStepsAndSettlesOnceAtTheEnd) {
    Level level("O O O, O O O, O O O");
    Reports reports(level);
    auto gem = make<Gem>(1, &level.board(), 0, 0);
    EXPECT_FALSE(gem->addDestination(0, 0));
    EXPECT_TRUE(gem->addDestination(-1, 0));
    EXPECT_TRUE(gem->addDestination(2, 0));
    EXPECT_TRUE(gem->addDestination(2, 2));
    EXPECT_TRUE(gem->addDestination(1, 1));
    // Two cells down, two across, one diagonal: 4 × 120 ms and 170 ms.
    level.run(0.64);
    EXPECT_TRUE(reports.heard.empty());
    // Time goes from 640 to 690 ms in frames of at most 33 ms. The report is stamped 650, the
    // moment the last step ends, and not 673, where the frame ends.
    level.run(0.05);
    EXPECT_EQ(reports.heard, std::vector<std::string>{"650 gemSettled"});
    EXPECT_EQ(gem->x(), Gem::GEM_SLOT_SIZE.x);
    EXPECT_EQ(gem->y(), Gem::GEM_SLOT_SIZE.y);
    EXPECT_EQ(gem->uniqueId(), "1:1");
}

// A second remove() brings no second pop, and remove(true) takes the piece away without reporting
// one. The pop is heard at 300 ms, but the pieces are disposed of later, between 500 and 700 ms
// here. The test's own references let it ask about them after that.
TEST(Gem, PopsOnceAndGoesAwayAfterItsRemoval) {
    Level level("O O");
    Reports reports(level);
    auto loud = make<Gem>(1, &level.board(), 0, 0);
    auto quiet = make<Gem>(2, &level.board(), 0, 1);
    loud->remove();
    loud->remove();
    quiet->remove(true);
    EXPECT_TRUE(loud->removed());
    EXPECT_FALSE(loud->addDestination(0, 0));
    level.run(0.5);
    EXPECT_EQ(reports.heard, std::vector<std::string>{"300 gemPop"});
    EXPECT_FALSE(quiet->isDisposed());
    level.run(0.2);
    EXPECT_TRUE(loud->isDisposed());
    EXPECT_TRUE(quiet->isDisposed());
}

TEST(Gem, TheRulesOfEachKind) {
    // Movable, blocking, swappable, rotatable, breakable, destroyable.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"1", "101111"},    {"W", "101111"},  {"1_", "101111"},   {"#1:2", "110110"},
        {"@1:2", "101110"}, {"*1", "101110"}, {"M1", "101111"},   {"R", "010010"},
        {"T", "011110"},    {"U", "010010"},  {"P1:3", "101111"}, {"F", "000111"},
        {"E", "000110"},    {"G", "010010"},  {"N", "010010"},    {"D1", "101111"},
        {"B1", "101111"},   {"=", "100010"},  {"*=", "000010"},   {"s", "010011"},
        {"S", "010010"},    {"c", "010111"},  {"C", "010000"},
    };
    // The digits follow the order of the calls in the inner loop, so a new rule has to be added at
    // the same place in both. For example "#1:2" gives 110110: movable, blocking, not swappable,
    // rotatable, breakable, not destroyable.
    for (const auto& [token, rules] : cases) {
        Level level(token);
        const Gem& gem = *level.gemAt(0, 0);
        std::string found;
        for (const bool rule : {gem.isMovable(), gem.isBlocking(), gem.isSwappable(),
                                gem.isRotatable(), gem.isBreakable(), gem.isDestroyable()}) {
            found += rule ? "1" : "0";
        }
        EXPECT_EQ(found, rules) << token;
    }
}

TEST(Gem, ABonusMarkOrADimmedLookLeavesThePlayAlone) {
    Level level("1_ W");
    Gem& bomb = *level.gemAt(0, 0);
    // The candidate is a mark beside the real type. Setting it and clearing it with "" must leave
    // the bomb explosive and still barred from becoming another bomb.
    bomb.setBonusCandidate(Gem::CROSS_BOMB_TYPE);
    bomb.setBonusCandidate("");
    EXPECT_TRUE(bomb.isExplosive());
    EXPECT_FALSE(bomb.canBeTranformedToBomb());
    Gem& rainbow = *level.gemAt(0, 1);
    // The request to dim is ignored for this piece, so the flag stays false.
    rainbow.setDimmed(true);
    EXPECT_FALSE(rainbow.dimmed());
}

TEST(Gem, ABombShowsTheArrowsOfItsLineAndACrossBombThoseOfBoth) {
    PlayContext play;
    // The width tells the arrows from the glow among the bomb's children: 30 against 50 pixels.
    // Giving both textures the same width would make the glow count as arrows.
    constexpr int ARROWS = 30;
    Context::assetsManager().addTexture("gems/bomb-arrows_00",
                                        engine::Texture::fromBitmap(engine::Bitmap(ARROWS, 60)));
    Context::assetsManager().addTexture("gems/bomb-glow_00",
                                        engine::Texture::fromBitmap(engine::Bitmap(50, 50)));
    const std::vector<std::pair<std::string_view, std::vector<double>>> cases{
        {Gem::COLUMN_BOMB_TYPE, {0}},
        {Gem::ROW_BOMB_TYPE, {90}},
        {Gem::RIGHT_DIAGONAL_BOMB_TYPE, {45}},
        {Gem::CROSS_BOMB_TYPE, {0, 90}},
    };
    Level level("1");
    Gem& bomb = *level.gemAt(0, 0);
    for (const auto& [type, turns] : cases) {
        // The same piece changes type on each pass, so arrows left from the type before would show
        // up as extra turns: a row bomb after a column bomb would give {0, 90} instead of {90}.
        bomb.setType(type);
        std::vector<double> shown;
        for (int index = 0; index < bomb.numChildren(); ++index) {
            const auto* arrows = dynamic_cast<engine::MovieClip*>(bomb.getChildAt(index));
            if (arrows != nullptr && arrows->texture().width() == ARROWS) {
                // Rotation is in radians. Rounding the degrees removes the floating-point
                // remainder, so that they can be compared exactly, and the sort below makes the
                // order of the children irrelevant.
                shown.push_back(std::round(arrows->rotation() * 180 / M_PI));
            }
        }
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, turns) << type;
    }
}

TEST(Gem, ACountdownBombKeepsItsCountOverEveryNewSkin) {
    core::LayoutManager::LAYOUT_DATA = *engine::Json::read(
        R"({"GameScreen": {"txtMovesBomb": {"size": 12, "width": 20, "height": 16}}})");
    PlayContext play;
    Context::assetsManager().addTexture("gems/movesBomb1-idle_00",
                                        engine::Texture::fromBitmap(engine::Bitmap(70, 70)));
    Level level("O");
    auto bomb = make<MovesBomb>(1, 3, &level.board(), 0, 0);
    bomb->setDimmed(true);
    // The last child is drawn on top. Reading the count from there proves that the skin put in by
    // dimming went underneath the text and did not cover it.
    const auto* top = dynamic_cast<engine::TextField*>(bomb->getChildAt(bomb->numChildren() - 1));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->text(), "3");
    // The layout data is static and would otherwise carry over into the tests that follow.
    core::LayoutManager::LAYOUT_DATA = engine::Value();
}

} // namespace
} // namespace fendle
