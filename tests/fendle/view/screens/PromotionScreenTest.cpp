/*
 * Tests the promotion screen, a row of game banners to swipe through, and the panel that promotes
 * a single game, from the registered data to the tap that opens an address and posts statistics.
 * Both read static RunSettings values, which outlive a fixture, so tests that replace them save
 * the old value and put it back. A typical test starts a PanelFixture, sets the data, shows the
 * screen or panel, taps, and compares a count with the one noted before the tap. The data has to
 * be in place before the screen or panel is shown.
 */
#include <gtest/gtest.h>

#include "core/events/ScreenEvent.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/ScreensManager.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/RunSettings.h"
#include "fendle/model/GameModel.h"
#include "fendle/service/CallsMap.h"
#include "fendle/view/panels/CrossPromotionPanel.h"
#include "fendle/view/panels/PanelFixture.h"
#include "fendle/view/screens/PromotionScreen.h"
#include "hosts/common/ProfileDevice.h"

namespace fendle {
namespace {

using Build = PanelFixture::Build;
using engine::Value;

// The name goes into every address, so an opened address tells which game was tapped. Both store
// addresses are filled, because the platform decides which one is used.
Value game(const std::string& name) {
    return Value::object({{"gameName", name},
                          {"picMed", "https://example.com/" + name + ".png"},
                          {"iosUrl", "https://example.com/ios/" + name},
                          {"googleUrl", "market://details?id=" + name}});
}

/// Three games, in the order one, two, three.
Value threeGames() {
    return Value::object(
        {{"gamesOrder", Value::list({"one", "two", "three"})},
         {"gamesList",
          Value::object({{"one", game("one")}, {"two", game("two")}, {"three", game("three")}})}});
}

PromotionScreen* promotionScreen() {
    return dynamic_cast<PromotionScreen*>(Context::screensManager().getScreen("promoScreen").get());
}

// Asks for the screen, runs the game until it is current, then runs on a little so that it can
// settle. If the promotion screen is showing already, the wait can end at once, and the last run
// is what gives the new showing its time.
void showPromotion(PanelFixture& game, Value initObj) {
    core::ScreenEvent event;
    event.screenName = "promoScreen";
    event.initObj = std::move(initObj);
    Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN, event);
    game.chain.runUntil([&game] { return game.chain.currentScreen() == "promoScreen"; });
    game.chain.host().run(1);
}

// Counts from the start of the fixture, so callers note the count before a tap and look at the
// difference.
int promoStatsPosts(PanelFixture& game) {
    int posts = 0;
    for (const std::string& path : game.chain.serverPaths()) {
        posts += path.find("/promoStats") != std::string::npos ? 1 : 0;
    }
    return posts;
}

// The cast is to a reference, so a host with another kind of device throws std::bad_cast instead
// of giving null. The list keeps growing over the fixture's life.
const std::vector<std::string>& opened(PanelFixture& game) {
    return dynamic_cast<hosts::ProfileDevice&>(game.chain.host().device()).openedAddresses();
}

TEST(PromotionData, KeepsOnlyTheGamesThatHaveTheirRecord) {
    const Value saved = RunSettings::promoData;
    // Of the four entries, "missing" has no record and 7 is no name, so "one" and "two" stay, in
    // their order. The record of "stray" is not named in the order and is dropped as well.
    PromotionScreen::registerPromoData(Value::object(
        {{"gamesOrder", Value::list({"one", "missing", 7, "two"})},
         {"gamesList",
          Value::object({{"one", game("one")}, {"two", game("two")}, {"stray", game("stray")}})}}));
    const Value& kept = PromotionScreen::promotionsData();
    ASSERT_EQ(kept["gamesOrder"].size(), 2U);
    EXPECT_EQ(kept["gamesOrder"][0].asText(), "one");
    EXPECT_EQ(kept["gamesOrder"][1].asText(), "two");
    EXPECT_FALSE(kept["gamesList"].has("stray"));
    // A document that is no object changes nothing.
    PromotionScreen::registerPromoData(Value("[]"));
    EXPECT_EQ(PromotionScreen::promotionsData()["gamesOrder"].size(), 2U);
    RunSettings::promoData = saved;
}

TEST(PromotionData, OpensOnlyWebAndStoreAddresses) {
    // The upper-case HTTP shows that case doesn't matter in the scheme, and httpsx that a scheme
    // must match as a whole, not just at its beginning. Empty text is refused too.
    const std::pair<std::string, bool> cases[] = {{"https://example.com/game", true},
                                                  {"HTTP://example.com", true},
                                                  {"itms-apps://itunes.apple.com/app/id1", true},
                                                  {"market://details?id=a", true},
                                                  {"amzn://apps/android?p=a", true},
                                                  {"javascript:alert(1)", false},
                                                  {"file:///etc/passwd", false},
                                                  {"mailto:someone@example.com", false},
                                                  {"", false},
                                                  {"httpsx://example.com", false}};
    for (const auto& [address, openable] : cases) {
        EXPECT_EQ(PromotionScreen::isOpenableAddress(address), openable) << address;
    }
}

TEST(PromotionScreen, FollowsTheCountedLevelsOnly) {
    PanelFixture game(Build::Landscape);
    ASSERT_TRUE(game.loaded);
    ASSERT_TRUE(PromotionScreen::hasPromoData()) << "the server's list came with the start";
    // The edits are made on a clone, so they take effect through registerConfig and not by
    // altering the config in use.
    Value config = Context::config().clone();
    config.set("PROMO_LEVELS", Value::object({{"showAfterLevel", 0},
                                              {"showFirstAfter", 3},
                                              {"showAfterGames", 5},
                                              {"showChance", 1}}));
    Context::registerConfig(config);
    std::vector<int> shown;
    // The first showing comes at session 3 and the next ones 5 sessions apart: 3, 8, 13. The one
    // after would be 18, beyond the 14 tried.
    for (int sessions = 1; sessions <= 14; ++sessions) {
        Context::gameModel().setGameSessionsCounter(sessions);
        if (PromotionScreen::shouldDisplay()) {
            shown.push_back(sessions);
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 8, 13}));
    // Session 3 was a hit above and the other values are the same, so the refusal below comes from
    // showAfterLevel alone.
    config.set("PROMO_LEVELS", Value::object({{"showAfterLevel", 99},
                                              {"showFirstAfter", 3},
                                              {"showAfterGames", 5},
                                              {"showChance", 1}}));
    Context::registerConfig(config);
    Context::gameModel().setGameSessionsCounter(3);
    EXPECT_FALSE(PromotionScreen::shouldDisplay()) << "the player has not come far enough";
}

TEST(PromotionScreen, WithoutAListStillLeadsBackWithTheLevelsEvents) {
    PanelFixture game(Build::Landscape);
    ASSERT_TRUE(game.loaded);
    const Value saved = RunSettings::promoData;
    // With no list at all the screen must still be built with its close button, or the player
    // couldn't go on to the map.
    RunSettings::promoData = Value();
    const Value pending = Value::list({Value::object({{"type", "updateClouds"}})});
    showPromotion(game, Value::object({{"pendingEvents", pending}}));
    PromotionScreen* screen = promotionScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->closeButton(), nullptr);
    EXPECT_TRUE(screen->banners().empty());
    game.tap(*screen->closeButton());
    EXPECT_TRUE(game.chain.runUntil([&game] { return game.chain.currentScreen() == "mapScreen"; }));
    RunSettings::promoData = saved;
}

TEST(PromotionScreen, SwipesBetweenItsGamesAndSnapsBackAtTheEnds) {
    PanelFixture game(Build::Landscape);
    ASSERT_TRUE(game.loaded);
    const Value saved = RunSettings::promoData;
    PromotionScreen::registerPromoData(threeGames());
    // The order depends on the session counter when the screen is shown, so the counter is set to
    // the first counted session beforehand. There the registered order stays and "one" comes
    // first.
    Context::gameModel().setGameSessionsCounter(
        Context::config()["PROMO_LEVELS"]["showFirstAfter"].asInt());
    showPromotion(game, Value());
    PromotionScreen* screen = promotionScreen();
    ASSERT_EQ(screen->banners().size(), 3U);
    EXPECT_EQ(screen->bannerKeys().front(), "one") << "the first counted showing keeps the order";
    // Here dx is in stage units while the host wants pixels: at a scale of 2, a dx of 200 drags
    // 400 pixels. The run afterwards lets the row come to rest, since its position is compared
    // with positionOf right after.
    const auto swipe = [&game](double dx) {
        const engine::Point pixels = game.chain.host().size();
        const double scale = pixels.x / Context::stage().stageWidth();
        const engine::Point middle{pixels.x / 2, pixels.y / 2 + 60 * scale};
        game.chain.host().drag(middle, {middle.x + dx * scale, middle.y}, 0.3);
        game.chain.host().run(0.8);
    };
    // For three games the index goes from 0 down to -2. A swipe to the right at 0 snaps back to 0,
    // two to the left reach -2, a third stays there, and one to the right gives -1.
    const std::pair<double, int> steps[] = {
        {200, 0}, {-200, -1}, {-200, -2}, {-200, -2}, {200, -1}};
    for (const auto& [dx, index] : steps) {
        swipe(dx);
        EXPECT_EQ(screen->currentIndex(), index) << "after a swipe of " << dx;
        EXPECT_DOUBLE_EQ(screen->bannersGroup()->x(), screen->positionOf(index));
    }
    EXPECT_TRUE(opened(game).empty()) << "a swipe is no tap";
    RunSettings::promoData = saved;
}

TEST(PromotionScreen, PutsTheSpotlightGameFirstAndTellsTheStatisticsOfItsTap) {
    PanelFixture game(Build::Landscape);
    ASSERT_TRUE(game.loaded);
    const Value saved = RunSettings::promoData;
    const Value savedLives = RunSettings::livesPromoData;
    PromotionScreen::registerPromoData(threeGames());
    RunSettings::livesPromoData = Value::object({{"game_name", "three"}});
    showPromotion(game, Value::object({{"spotlightGame", "three"}}));
    PromotionScreen* screen = promotionScreen();
    ASSERT_EQ(screen->bannerKeys().front(), "three");
    // The new order is also written back to the shared data, not just used for this showing.
    EXPECT_EQ(PromotionScreen::promotionsData()["gamesOrder"][0].asText(), "three");
    EXPECT_EQ(screen->banners().front()->scaleX(), 1);
    const int before = promoStatsPosts(game);
    game.tap(*screen->banners().front());
    game.chain.host().run(0.5);
    ASSERT_EQ(opened(game).size(), 1U);
    // The desktop stands in for a device of its own platform.
    EXPECT_EQ(opened(game).back(), SetupMap::PLATFORM == "Android"
                                       ? "market://details?id=three"
                                       : "https://example.com/ios/three");
    // The post has to travel to the server while the game runs, so it is waited for. The count
    // must go up by exactly one.
    EXPECT_TRUE(game.chain.runUntil([&] { return promoStatsPosts(game) == before + 1; }));
    // A side banner opens nothing.
    game.tap(*screen->banners()[1]);
    game.chain.host().run(0.5);
    EXPECT_EQ(opened(game).size(), 1U);
    RunSettings::promoData = saved;
    RunSettings::livesPromoData = savedLives;
}

TEST(PromotionScreen, LoadsAndOpensOnlyWebAndStoreAddressesOfItsList) {
    struct Case {
        const char* picture;
        const char* store;
        bool shown;
        bool opened;
    };
    const Case cases[] = {
        {"http://server.test/promotions/sampleGameOne.png", "https://example.com/ios/one", true,
         true},
        // A name that the game holds a picture under is no address, and neither is a script.
        {"spinner", "mailto:someone@example.com", false, false},
        {"javascript:alert(1)", "javascript:alert(1)", false, false},
        {"file:///etc/passwd", "file:///etc/passwd", false, false},
    };
    PanelFixture game(Build::Landscape);
    ASSERT_TRUE(game.loaded);
    const Value saved = RunSettings::promoData;
    for (const Case& each : cases) {
        // Qualified, because the local fixture called game hides the function.
        Value one = fendle::game("one");
        one.set("picMed", each.picture);
        // Both stores get the same address, so a case gives the same result on either platform.
        one.set("iosUrl", each.store);
        one.set("googleUrl", each.store);
        PromotionScreen::registerPromoData(Value::object(
            {{"gamesOrder", Value::list({"one"})}, {"gamesList", Value::object({{"one", one}})}}));
        showPromotion(game, Value());
        game.chain.host().run(1);
        PromotionScreen* screen = promotionScreen();
        ASSERT_NE(screen, nullptr);
        // The picture is the banner's first child. The Image is there even for a refused address;
        // it just has no texture.
        const auto* picture =
            dynamic_cast<engine::Image*>(screen->banners().front()->getChildAt(0));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(static_cast<bool>(picture->texture()), each.shown) << each.picture;
        // Opened addresses pile up over the cases, so the size is noted anew: the first case adds
        // 1, the other three add 0.
        const std::size_t before = opened(game).size();
        game.tap(*screen->banners().front());
        game.chain.host().run(0.5);
        EXPECT_EQ(opened(game).size(), before + (each.opened ? 1 : 0)) << each.store;
        game.tap(*screen->closeButton());
        game.chain.runUntil([&game] { return game.chain.currentScreen() == "mapScreen"; });
    }
    RunSettings::promoData = saved;
}

TEST(PromotionScreenPicture, ShowsTheBannersInEachOrientation) {
    for (const Build build : {Build::Landscape, Build::Portrait}) {
        PanelFixture game(build, true);
        ASSERT_TRUE(game.loaded);
        showPromotion(game, Value());
        game.chain.host().run(2);
        game.keepPicture("promotionScreen");
        showPromotion(game, Value::object({{"spotlightGame", "sampleGameOne"}}));
        game.chain.host().run(2);
        game.keepPicture("promotionScreen-spotlight");
    }
}

TEST(CrossPromotionPanel, PlaysOnceAndTellsTheStatisticsOnce) {
    PanelFixture game(Build::Web, true);
    ASSERT_TRUE(game.loaded);
    const Value saved = RunSettings::livesPromoData;
    const std::string savedAddress = CallsMap::CROSS_PROMO_STATS_ENDPOINT;
    // Points the statistics at the test server, whose paths promoStatsPosts counts.
    CallsMap::CROSS_PROMO_STATS_ENDPOINT = std::string(ChainFixture::API) + "/promoStats";
    const std::string picture = "http://server.test/promotions/sampleGameOne.png";
    // Registering also starts loading the picture. The panel is opened after the texture has
    // arrived, so it must have it from the start.
    PromotionScreen::registerLivesPromoData(Value::object(
        {{"img_url", picture}, {"game_name", "sampleGameOne"}, {"url", "https://example.com/"}}));
    ASSERT_TRUE(game.chain.runUntil([&picture] {
        return Context::assetsManager().hasTexture(picture);
    })) << "the picture starts loading with the promotion";
    game.open(OpenPanelEvent::CROSS_PROMOTION_PANEL, Value());
    game.chain.host().run(1);
    auto* panel = game.find<CrossPromotionPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->picture(), nullptr);
    EXPECT_TRUE(static_cast<bool>(panel->picture()->texture())) << "the picture came at the start";
    game.keepPicture("crossPromotionPanel");
    const int before = promoStatsPosts(game);
    // Two taps in a row, on the frame and then on the button, must count as one: the number of
    // posts goes up by 1, not by 2.
    game.tap(*panel->frame());
    game.tap(*panel->playButton());
    EXPECT_TRUE(
        game.chain.runUntil([&game] { return game.find<CrossPromotionPanel>() == nullptr; }));
    game.chain.host().run(1);
    EXPECT_EQ(promoStatsPosts(game), before + 1);
    RunSettings::livesPromoData = saved;
    CallsMap::CROSS_PROMO_STATS_ENDPOINT = savedAddress;
}

TEST(CrossPromotionPanel, OpensAndLoadsOnlyWebAddresses) {
    struct Case {
        const char* picture;
        const char* page;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.com/never.png", "https://example.com/game", true},
        {"file:///etc/passwd", "javascript:alert(1)", false},
        {"javascript:alert(1)", "file:///etc/passwd", false},
        {"market://details?id=a", "mailto:someone@example.com", false},
    };
    PanelFixture game(Build::Web, false, true);
    ASSERT_TRUE(game.loaded);
    const Value saved = RunSettings::livesPromoData;
    // A page is opened through the page function Vek_go_to, with the address as its first
    // argument. The list is gathered afresh at each call and covers the whole fixture, so its
    // sizes before and after a tap are compared.
    const auto goTos = [&game] {
        std::vector<std::string> pages;
        for (const ChainFixture::PageCall& call : game.chain.pageCalls()) {
            if (call.function == "Vek_go_to") {
                pages.push_back(call.arguments.at(0));
            }
        }
        return pages;
    };
    for (const Case& each : cases) {
        // Set directly and not through registerLivesPromoData, so the panel meets the address
        // without the loading that registering starts.
        RunSettings::livesPromoData = Value::object(
            {{"img_url", each.picture}, {"game_name", "sampleGameOne"}, {"url", each.page}});
        game.open(OpenPanelEvent::CROSS_PROMOTION_PANEL, Value());
        game.chain.host().run(1);
        auto* panel = game.find<CrossPromotionPanel>();
        ASSERT_NE(panel, nullptr);
        // The picture's place stays clear, at the layout's size, while nothing has come.
        ASSERT_NE(panel->picture(), nullptr);
        EXPECT_FALSE(static_cast<bool>(panel->picture()->texture())) << each.picture;
        EXPECT_GT(panel->picture()->width(), 0);
        const std::size_t before = goTos().size();
        game.tap(*panel->playButton());
        // Lets the panel go, or find could give this one again in the next case.
        game.chain.runUntil([&game] { return game.find<CrossPromotionPanel>() == nullptr; });
        EXPECT_EQ(goTos().size(), before + (each.opened ? 1 : 0)) << each.page;
    }
    RunSettings::livesPromoData = saved;
}

TEST(CrossPromotionPanel, ClosesWithoutTellingAnything) {
    PanelFixture game(Build::Web);
    ASSERT_TRUE(game.loaded);
    game.open(OpenPanelEvent::CROSS_PROMOTION_PANEL, Value());
    game.chain.host().run(1);
    const int before = promoStatsPosts(game);
    auto* panel = game.find<CrossPromotionPanel>();
    ASSERT_NE(panel, nullptr);
    game.tap(*PanelFixture::find<core::Button>(panel));
    EXPECT_TRUE(
        game.chain.runUntil([&game] { return game.find<CrossPromotionPanel>() == nullptr; }));
    // Leaves time for a late post to arrive, so the unchanged count also covers statistics sent on
    // closing.
    game.chain.host().run(1);
    EXPECT_EQ(promoStatsPosts(game), before);
}

} // namespace
} // namespace fendle
