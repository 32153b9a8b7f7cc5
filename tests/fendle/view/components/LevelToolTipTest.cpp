/*
 * Checks the small board pictures of levels and the card that shows one over a hovered level on
 * the map. The board pictures sit in a cache that belongs to the class, not to one thumbnail, so
 * the tests that count boards clear it before and after their work. Tests that need the map sign a
 * player in, win levels on the test server, start the game from that player's page and run the
 * host until the map has its buttons. The remaining tests work on a hand-built level or on plain
 * numbers.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "core/events/ScreenEvent.h"
#include "core/managers/LangManager.h"
#include "core/managers/ScreensManager.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/StringUtil.h"
#include "engine/scene/Stage.h"
#include "engine/scene/StageEvent.h"
#include "fendle/Context.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/components/LevelThumbnail.h"
#include "fendle/view/components/LevelToolTip.h"
#include "fendle/view/game/gems/Gem.h"
#include "fendle/view/panels/PanelFixture.h"
#include "fendle/view/screens/MapScreen.h"
#include "hosts/common/Framebuffer.h"

namespace fendle {
namespace {

using Build = PanelFixture::Build;

// The cast gives null for a screen of another type, so the tests use the result only after mapIsUp
// has succeeded.
MapScreen* mapScreen() {
    return dynamic_cast<MapScreen*>(Context::screensManager().getScreen("mapScreen").get());
}

bool mapIsUp(ChainFixture& chain) {
    return chain.runUntil([&chain] {
        // The name is compared first, so a map screen that exists but is not the current one does
        // not end the wait.
        MapScreen* screen = chain.currentScreen() == "mapScreen" ? mapScreen() : nullptr;
        return screen && screen->map() && screen->map()->levelButton(1);
    });
}

/// Wins the first three levels on the server, so that the web start shows the map.
void winLevels(ChainFixture& chain, const server::testing::Player& player) {
    // The three wins travel in one batch, in level order; for level 2 the parameters are 2, 1800
    // and 3.
    engine::Value calls = engine::Value::list();
    for (int level = 1; level <= 3; ++level) {
        calls.push(
            engine::Value::object({{"service", "UserService"},
                                   {"method", "saveUserData"},
                                   {"params", engine::Value::list({level, 900 * level, 3})}}));
    }
    chain.server.client().batch(player, calls);
}

TEST(LevelThumbnail, KeepsTenBoardsAndDrawsEachOnce) {
    PanelFixture game(Build::Web);
    ASSERT_TRUE(game.loaded);
    LevelThumbnail::clearCache();
    auto thumbnail = engine::make<LevelThumbnail>();
    thumbnail->update(1);
    thumbnail->update(1);
    EXPECT_EQ(LevelThumbnail::cacheSize(), 1) << "a board is drawn once";
    // Levels 2 to 11 bring the total to eleven different boards, one more than the cache keeps, so
    // exactly one must give way.
    for (int level = 2; level <= 11; ++level) {
        thumbnail->update(level);
    }
    EXPECT_EQ(LevelThumbnail::cachedCount(), 10U);
    EXPECT_TRUE(LevelThumbnail::isCached(11)) << "the board just drawn stays";
    int gone = 0;
    // Counts the missing boards without naming them, so the test holds whichever older board is
    // dropped.
    for (int level = 1; level <= 10; ++level) {
        gone += LevelThumbnail::isCached(level) ? 0 : 1;
    }
    EXPECT_EQ(gone, 1);
    thumbnail->dispose();
    EXPECT_EQ(LevelThumbnail::cachedCount(), 10U) << "the cache outlives its thumbnails";
    LevelThumbnail::clearCache();
}

TEST(LevelThumbnail, ARebuiltContextClearsTheCacheOnlyWhileTheMapIsShown) {
    ChainFixture chain;
    const server::testing::Player player = chain.server.client().signIn("Ada");
    winLevels(chain, player);
    chain.start({.page = chain.webPage(player)});
    ASSERT_TRUE(mapIsUp(chain));
    LevelThumbnail::clearCache();
    auto thumbnail = engine::make<LevelThumbnail>();
    // Sends the stage's event by hand, which reaches its listeners without a real graphics context
    // being lost.
    const auto rebuildContext = [] {
        Context::root().stage()->dispatch(engine::StageEvent::GRAPHICS_RESTORED);
    };
    thumbnail->update(1);
    rebuildContext();
    EXPECT_FALSE(LevelThumbnail::isCached(1)) << "the map shows";
    EXPECT_EQ(LevelThumbnail::cacheSize(), 0);

    // The step before emptied the cache, so the board is drawn again; otherwise the last check
    // would fail whatever the screen.
    thumbnail->update(1);
    core::ScreenEvent story;
    story.screenName = "storyScreen";
    Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN, story);
    ASSERT_TRUE(chain.runUntil([&chain] { return chain.currentScreen() == "storyScreen"; }));
    chain.host().run(1);
    rebuildContext();
    EXPECT_TRUE(LevelThumbnail::isCached(1)) << "the map is hidden";
    thumbnail->dispose();
    LevelThumbnail::clearCache();
}

TEST(LevelThumbnail, DrawsJellyUnderAndIceOverThePieces) {
    PanelFixture game(Build::Web);
    ASSERT_TRUE(game.loaded);
    LevelVO level;
    level.colors = {2};
    // The outer list holds rows. "js" gives a jelly and the stone in the first column, "*3" a
    // piece under ice in the second, "Oj" the other jelly and "X3" the lock in the second row; "O"
    // and "-" add no child.
    level.layout = {{SlotVO("js"), SlotVO("*3"), SlotVO("-")},
                    {SlotVO("O"), SlotVO("Oj"), SlotVO("X3")}};
    engine::Ref<engine::Sprite> board = LevelThumbnail::drawBoard(level);
    // Jelly twice at the bottom, then stone, piece and ice, and the double lock as a piece.
    ASSERT_EQ(board->numChildren(), 6);
    // The child index is the drawing order, so both jellies come first although one belongs to the
    // second row. The count asserted above keeps these indexes in range.
    const auto* jelly = dynamic_cast<const engine::Image*>(board->getChildAt(0));
    const auto* stone = dynamic_cast<const engine::Image*>(board->getChildAt(2));
    const auto* ice = dynamic_cast<const engine::Image*>(board->getChildAt(4));
    ASSERT_TRUE(jelly && stone && ice);
    const double step = Gem::GEM_SLOT_SIZE.x + LevelThumbnail::CELL_GAP;
    EXPECT_EQ(stone->x(), 0);
    EXPECT_EQ(ice->x(), step);
    EXPECT_EQ(board->getChildAt(5)->y(), step);
    board->dispose();
}

TEST(LevelToolTip, StandsOverTheHoveredLevelAndBelowOneNearTheTop) {
    ChainFixture chain;
    const server::testing::Player player = chain.server.client().signIn("Ada");
    winLevels(chain, player);
    chain.start({.page = chain.webPage(player), .drawn = true});
    chain.host().resize({760, 650});
    ASSERT_TRUE(mapIsUp(chain));
    chain.host().run(3);
    Map& map = *mapScreen()->map();
    MapLevel& level = *map.levelButton(Context::userModel().nextLevel());
    const engine::Rectangle bounds = level.level()->getBounds(nullptr);
    const engine::Point pixels = chain.host().size();
    // Bounds are in stage units while the pointer moves in pixels. A picture 1520 pixels wide over
    // a stage of 760 units would give 2; the one factor serves both axes.
    const double scale = pixels.x / Context::stage().stageWidth();
    chain.host().hover(
        {(bounds.x + bounds.width / 2) * scale, (bounds.y + bounds.height / 2) * scale});
    chain.host().run(0.5);
    auto* card = PanelFixture::find<LevelToolTip>(&Context::root());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->txtLevelNo()->text(),
              Context::langManager().getLang("levelTooltip_level", level.levelNo()));
    EXPECT_NE(card->levelThumbnail()->thumbnail(), nullptr);
    std::filesystem::create_directories(TEST_PICTURE_FOLDER);
    EXPECT_TRUE(hosts::savePng(chain.host().picture(),
                               std::string(TEST_PICTURE_FOLDER) + "/levelToolTip.web.png"));
    const engine::Point origin = level.localToGlobal({0, 0});
    const engine::Rectangle extent = card->getBounds(nullptr);
    // Where the level stands depends on the map's scroll, so the card must lie wholly above it
    // only when its height and the margin fit there.
    if (origin.y >= extent.height + LevelToolTip::TOP_MARGIN) {
        EXPECT_LE(extent.bottom(), origin.y);
    }
    // Placed for a level at the very top, the card turns below it.
    card->update(level.levelNo(), {380, 40});
    EXPECT_GE(card->getBounds(nullptr).y, 40);
    // Near the left and right edges the card moves 40 units inward.
    const double middle = card->getBounds(card).width / 2;
    const double shift = LevelToolTip::SIDE_SHIFT;
    const std::pair<double, double> sides[] = {
        {380, middle}, {30, middle - shift}, {740, middle + shift}};
    // In each case the card's left edge plus the pointer's place gives x, so the pointer stays on
    // the level while the card shifts. At 30 the left edge is 70 - middle instead of 30 - middle.
    for (const auto& [x, pointer] : sides) {
        card->update(level.levelNo(), {x, 400});
        EXPECT_DOUBLE_EQ(card->pointer()->x(), pointer) << x;
        EXPECT_DOUBLE_EQ(card->getBounds(nullptr).x, x - pointer) << x;
    }
    chain.host().hover({2, 2});
    chain.host().run(0.3);
    EXPECT_EQ(PanelFixture::find<LevelToolTip>(&Context::root()), nullptr)
        << "the card goes when the pointer leaves";
}

TEST(LevelToolTip, WritesScoresShort) {
    // Shortening starts above 1000, and digits are cut, not rounded: 15990 gives 15.9k, not 16k.
    const std::pair<double, std::string> cases[] = {
        {1000, "1000"}, {1001, "1k"}, {15990, "15.9k"}, {1234567, "1.2M"}};
    for (const auto& [score, text] : cases) {
        EXPECT_EQ(core::StringUtil::compressNumber(score), text);
    }
}

} // namespace
} // namespace fendle
