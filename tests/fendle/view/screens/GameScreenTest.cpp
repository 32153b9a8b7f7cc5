/*
 * Plays the start of a level, the booster bar, the offered bomb, the settings and the goals bar
 * under virtual time, without a real loader or alert. A fixture builds the game's context, a stage
 * and the level screen; a test sets amounts, flags or configuration, shows the level and then runs
 * the clock by hand. Events sent to the root reach the screen's parts, and listeners on that same
 * root record what comes out. Settings in static fields outlive a test, so fixtures and tests put
 * them back, and what the screen reads on showing must be set before it is shown.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "core/managers/AnimationsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/utils/AlignUtil.h"
#include "engine/base/Random.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/Stage.h"
#include "engine/time/Clock.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/LoadController.h"
#include "fendle/controller/SoundsMap.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/model/PlayContext.h"
#include "fendle/model/TutorialsModel.h"
#include "fendle/service/CallsMap.h"
#include "fendle/view/alerts/AlertCallbacks.h"
#include "fendle/view/panels/SettingsPanel.h"
#include "fendle/view/screens/GameScreen.h"

namespace fendle {
namespace {

using engine::Value;

// One step of virtual time. Waits counted in frames convert through it: twelve frames take 396 ms
// and thirty take 990 ms, which is how the run lengths in the tests are chosen.
constexpr std::int64_t FRAME_MS = 33;

// Tests lean on these numbers: three extra moves turn 10 into 13, three tiles from each of two
// boosters fill the six-piece board, and 30 is the price the detonator's card shows.
constexpr std::string_view CATALOGUE = R"([
    ["movesBonus", "preLevel", 20, "coins", true, 1, {"extraMoves": 3}, null, 3],
    ["bonusTile", "preLevel", 20, "coins", true, 1, {"tilesNo": 3}, null, 3],
    ["rainbowTile", "preLevel", 20, "coins", true, 1, {"tilesNo": 3}, null, 3],
    ["smash", "inGame", 30, "coins", true, 1, {}, null, 3],
    ["detonator", "inGame", 30, "coins", true, 1, {}, null, 3]])";

/// The game screen on a stage of its own under virtual time, with a level of six pieces, the
/// boosters above, and a goal alert that closes as soon as it is asked for.
struct Screen {
    // The default layout is two rows of three plain pieces. The body prepares the static hooks,
    // levels, player data and configuration, but shows nothing, so a test can still change them
    // before calling show.
    explicit Screen(std::string_view layout = "1 2 1, 2 1 2", std::string_view mode = "score",
                    bool mobile = false)
        : play(mobile, [this](Context::Container& container) {
              container.add<core::AnimationsManager>(
                  std::make_shared<core::AnimationsManager>(*container.get<core::AssetsManager>()));
              // The sprite is ready for this because popUps is declared before play. Moving it
              // below play would hand over a member that is not yet built.
              container.add<core::PopUpManager>(std::make_shared<core::PopUpManager>(popUps.get()));
              container.add<TutorialsModel>(std::make_shared<TutorialsModel>());
          }) {
        Context::registerSetupMap(std::make_shared<SetupMap>());
        // A static flag, reset by the constructor. A test that wants the intro must therefore set
        // it after the fixture is made.
        SetupMap::SHOW_LEVEL_INTRO = false;
        // The level's art is taken as loaded.
        SetupMap::ATLASES = Value::object({{"gameAnim", Value::list()}});
        // Gives the level no atlases to load. The hook is static, so the destructor clears it
        // again.
        LevelsModel::PREPARE_ATLASES = [](const std::vector<std::string>&) {
            return std::vector<core::AtlasEntry>{};
        };
        // The mode and layout are spliced into one level row. With the defaults it reads [[1,
        // "score", [50, 75, 90], {"score": 1000, "moves": 10}, "1 2 1, 2 1 2", null, ""]].
        const std::string levels = "[[1, \"" + std::string(mode) +
                                   R"(", [50, 75, 90], {"score": 1000, "moves": 10},
            ")" + std::string(layout) +
                                   R"(", null, ""]])";
        EXPECT_TRUE(play.levels().loadLevels(PlayContext::json(levels)));
        play.user().loadUserData(PlayContext::json("{}"));
        play.lives().loadLives(Value());
        play.helpers().loadHelpers(PlayContext::json(CATALOGUE));
        // Level 1 is not above 100 and the chance is 0, so a plain fixture makes no offer. The
        // single bomb type still matters, since it decides what an accepted bomb becomes.
        play.setConfig(R"({"FREE_LIFE_TIME": 600, "MAX_LIVES_SLOTS": 5,
            "OFFER_BOMB": {"showAfterLevel": 100, "showChance": 0, "movesRange": [1, 2],
                           "bombTypes": ["columnBomb"]}})");
        Context::assetsManager().addTexture("background-1",
                                            engine::Texture::fromBitmap(engine::Bitmap(4, 4)));
        // The boosters' buttons, so that a pointer can find them.
        Context::assetsManager().addTexture("bars/helper",
                                            engine::Texture::fromBitmap(engine::Bitmap(72, 72)));
        // The root goes on the stage and the screen under the root, so pointer input finds the
        // screen's buttons and the listeners below share the root with the game.
        stage->addChild(play.root.get());
        play.root->addChild(screen.get());
        // Stands in for the alert. The close callback travels as a number in the event and is
        // taken and called on the spot; with closeGoalAlert false it is left alone and the start
        // sequence stays waiting.
        listen(OpenAlertEvent::LEVEL_GOAL_ALERT, [this](const OpenAlertEvent& event) {
            ++goalAlerts;
            if (closeGoalAlert) {
                AlertCallbacks::take(event.initObj["onClose"].asInt())();
            }
        });
        listen(GameEvent::GAME_STARTED, [this](const GameEvent&) { ++started; });
    }
    // The screen leaves the tree while the context in play still exists, because members are
    // destroyed only after this body, in reverse order of declaration.
    ~Screen() {
        screen->removeFromParent(true);
        LevelsModel::PREPARE_ATLASES = nullptr;
    }

    // Handlers are held for as long as the root lives, so whatever they capture by reference must
    // stay valid while events can still arrive.
    template <class Payload, class Handler>
    void listen(const engine::EventType<Payload>& type, Handler handler) {
        play.root->addEventListener(type, engine::Owner::forever(), std::move(handler));
    }

    // Opens level 1 with the named boosters. The order of the names is kept, and the tests rely on
    // it to decide which booster flies first.
    void show(const std::vector<std::string>& boosters = {}) {
        Value list = Value::list();
        for (const std::string& name : boosters) {
            list.push(Value(name));
        }
        screen->show(Value::object({{"level", 1}, {"boosters", list}}));
    }

    // Follows two pointers without a check, so it may be called only after a level has been shown.
    Board& board() { return *screen->game()->board(); }

    /// The mouse (0) or a finger (1) at the middle of the object, or at a stage point.
    void point(engine::PointerInput::Phase phase, const engine::DisplayObject& target, int id) {
        // The box is taken without a reference object and its middle is used as a stage point. An
        // object without a size would give a point that hits nothing, which is why the fixture
        // adds textures for the buttons.
        const engine::Rectangle box = target.getBounds(nullptr);
        point(phase, {box.x + box.width / 2, box.y + box.height / 2}, id);
    }
    void point(engine::PointerInput::Phase phase, engine::Point at, int id) {
        stage->pointer({.id = id, .phase = phase, .position = at});
    }

    // Advances in frames and shortens the last one to end exactly on time. For 0.5 seconds that is
    // fifteen steps of 33 ms and one of 5 ms, so sixteen frames run.
    void run(double seconds) {
        const std::int64_t end = clock.now() + static_cast<std::int64_t>(seconds * 1000);
        while (clock.now() < end) {
            clock.advanceTo(std::min(end, clock.now() + FRAME_MS));
            clock.runFrame();
        }
    }

    /// The types of the pieces at rest, row by row.
    std::vector<std::string> types() {
        // Flattened by rows, so index 0 is the top-left cell and, on the default board, index 3
        // starts the second row. A cell without a settled piece gives an empty text and keeps the
        // others in place.
        std::vector<std::string> found;
        for (const auto& row : board().settledGemsMatrix()) {
            for (const engine::Ref<Gem>& gem : row) {
                found.push_back(gem ? gem->type() : "");
            }
        }
        return found;
    }

    /// Where the hover tool tips show.
    engine::Ref<engine::Sprite> popUps = engine::make<engine::Sprite>();
    // Declared before the stage and the screen, so the context exists when the screen is made and
    // is still there when the screen is destroyed.
    PlayContext play;
    engine::Clock clock;
    engine::Tweener tweener;
    // A fixed seed keeps the draws the same from run to run. Tests that vary them make a generator
    // of their own after the fixture.
    engine::Random random{3};
    engine::Ref<engine::Stage> stage = engine::make<engine::Stage>(760, 700);
    engine::Ref<GameScreen> screen = engine::make<GameScreen>();
    bool closeGoalAlert = true;
    int goalAlerts = 0;
    int started = 0;
};

// Checks the shortest start: the board is built locked, the goal alert is asked for and closed at
// once, and the game opens with the level's 10 moves.
TEST(GameScreen, WithoutBoostersGoesFromTheGoalAlertToAnOpenBoard) {
    Screen screen;
    screen.show();
    EXPECT_TRUE(screen.screen->isCreated());
    EXPECT_TRUE(screen.board().locked());
    EXPECT_EQ(screen.goalAlerts, 0) << "the sequence waits twelve frames";
    // The twelve frames end at 396 ms, so half a second covers the wait, the alert and the
    // opening.
    screen.run(0.5);
    EXPECT_EQ(screen.goalAlerts, 1);
    EXPECT_EQ(screen.started, 1);
    EXPECT_FALSE(screen.board().locked());
    EXPECT_TRUE(screen.board().playing());
    EXPECT_TRUE(screen.play.game().playing());
    EXPECT_TRUE(screen.screen->movesLeftBar()->visible());
    EXPECT_EQ(screen.screen->movesLeftBar()->txtMovesLeft()->text(), "10");
}

// With the intro step on, the board's layer starts hidden. It is shown when the alert closes, and
// play begins a little later, so the two moments are checked separately.
TEST(GameScreen, TheIntroStepBringsTheBoardIntoViewAndOpensItATenthOfASecondLater) {
    // A first run's first level loads no intro clip, and its board still comes into view.
    Screen screen;
    // Set after the fixture, whose constructor switches the intro off, and before show.
    SetupMap::SHOW_LEVEL_INTRO = true;
    SetupMap::FIRST_RUN = true;
    // The level opens with the map's art loading behind it.
    Context::container().add<LoadController>(std::make_shared<LoadController>());
    Context::container().add<SoundsMap>(std::make_shared<SoundsMap>());
    screen.show();
    const engine::DisplayObject* boardLayer = screen.board().parent();
    ASSERT_NE(boardLayer, nullptr);
    EXPECT_FALSE(boardLayer->visible()) << "the board waits for its intro";
    // The alert comes at about 396 ms and the opening a tenth of a second later, near 496 ms.
    // Stopping at 450 ms lands between them; the next 100 ms pass the second.
    screen.run(0.45);
    EXPECT_EQ(screen.goalAlerts, 1);
    EXPECT_TRUE(boardLayer->visible());
    EXPECT_EQ(screen.started, 0);
    screen.run(0.1);
    EXPECT_EQ(screen.started, 1);
    EXPECT_FALSE(screen.board().locked());
    // The fixture does not reset this flag, so it would otherwise carry over into later tests.
    SetupMap::FIRST_RUN = false;
}

// Three rainbows and three bombs need six different cells out of six. If one piece were drawn
// twice, a later tile would replace an earlier one and a count would fall below three.
TEST(GameScreen, TwoTileBoostersNeverDrawTheSamePiece) {
    // Six pieces for six tiles: each must take exactly one.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        // A new screen for each seed, so each draw starts from six plain pieces.
        Screen screen;
        engine::Random random(seed);
        screen.play.helpers().getHelper("bonusTile")->amount = 1;
        screen.play.helpers().getHelper("rainbowTile")->amount = 1;
        screen.show({"bonusTile", "rainbowTile"});
        screen.run(0.5);
        // Tiles count as in the air from the start of the sequence, including those still waiting
        // for their turn.
        EXPECT_EQ(screen.screen->flightsInTheAir(), 6);
        // Six tiles at a second each and one more second before the opening, after the first 0.4
        // seconds, end near 7.4 seconds. This run stops at 7.7.
        screen.run(7.2);
        const std::vector<std::string> types = screen.types();
        EXPECT_EQ(std::count(types.begin(), types.end(), "rainbow"), 3) << "seed " << seed;
        // A bonus tile may become a bomb of either direction, so the two kinds are added together.
        EXPECT_EQ(std::count(types.begin(), types.end(), "rowBomb") +
                      std::count(types.begin(), types.end(), "columnBomb"),
                  3)
            << "seed " << seed;
        // Each booster is used once, whatever its number of tiles, and the board then opens.
        EXPECT_EQ(screen.play.helpers().getHelper("bonusTile")->amount, 0);
        EXPECT_EQ(screen.play.helpers().getHelper("rainbowTile")->amount, 0);
        EXPECT_EQ(screen.started, 1);
    }
}

TEST(GameScreen, ALessonsBombCellTakenByAnEarlierRainbowKeepsItsRainbow) {
    // The lesson names the top-left cell for the first bomb; the rainbows fly first and, on
    // some draws, take that cell. Whatever they draw, no rainbow is overwritten.
    int rainbowOnTheLessonsCell = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        Screen screen;
        engine::Random random(seed);
        screen.play.helpers().getHelper("bonusTile")->amount = 1;
        screen.play.helpers().getHelper("rainbowTile")->amount = 1;
        // Asks for a column bomb in row 0, column 0. The remaining two bonus tiles are left to the
        // draw.
        screen.play.helpers().setBoostersTutorialParams(
            PlayContext::json(R"({"bonusCandidates": [{"type": "columnBomb", "slot": [0, 0]}]})"));
        // The rainbows are named first so that they choose their cells before the lesson's bomb.
        // The reverse order would never bring about the clash.
        screen.show({"rainbowTile", "bonusTile"});
        screen.run(7.7);
        const std::vector<std::string> types = screen.types();
        EXPECT_EQ(std::count(types.begin(), types.end(), "rainbow"), 3) << "seed " << seed;
        // Still three bombs even when a rainbow holds the lesson's cell: the displaced bomb has to
        // go to another piece instead of being dropped.
        EXPECT_EQ(std::count(types.begin(), types.end(), "rowBomb") +
                      std::count(types.begin(), types.end(), "columnBomb"),
                  3)
            << "seed " << seed;
        rainbowOnTheLessonsCell += types[0] == "rainbow" ? 1 : 0;
        // When no rainbow took the cell, the lesson's wish has to be met exactly, in place and in
        // type.
        if (types[0] != "rainbow") {
            EXPECT_EQ(types[0], "columnBomb") << "seed " << seed;
        }
    }
    // Guards the test itself. If none of the eight seeds produced the clash, the checks above
    // would pass without having tried it.
    EXPECT_GT(rainbowOnTheLessonsCell, 0) << "no draw put a rainbow on the lesson's cell";
}

TEST(GameScreen, TheMovesBoosterFliesFirstAndGivesItsMovesOnce) {
    Screen screen;
    // Two are owned, so spending one leaves a number that tells a single use from a double one.
    screen.play.helpers().getHelper("movesBonus")->amount = 2;
    screen.show({"movesBonus", "bonusTile"});
    // Long enough for the moves to land, 10 + 3 = 13, but too short for the three tiles that
    // follow, so the game has not started.
    screen.run(2.5);
    EXPECT_EQ(screen.play.game().movesLeft(), 13);
    EXPECT_EQ(screen.started, 0);
    // Three tiles of a second each, then a second before the board opens.
    screen.run(3);
    EXPECT_EQ(screen.started, 0);
    screen.run(1.2);
    EXPECT_EQ(screen.started, 1);
    // Asked again after the opening, since a second grant at that point would give 16.
    EXPECT_EQ(screen.play.game().movesLeft(), 13);
    EXPECT_EQ(screen.play.helpers().getHelper("movesBonus")->amount, 1);
}

// Hides the screen in two different waits and then lets time pass. Nothing left over from the
// start may change a piece, spend the booster or open the board.
TEST(GameScreen, LeavingDuringTheStartEndsItsStepsAndFlightsWithTheLevel) {
    // In the air, and still waiting for the goal alert.
    for (const bool alertClosed : {true, false}) {
        Screen screen;
        screen.closeGoalAlert = alertClosed;
        screen.play.helpers().getHelper("bonusTile")->amount = 1;
        screen.show({"bonusTile"});
        // Taken before the flights begin, so it counts the screen with the level's goals but
        // without flying icons.
        const int children = screen.screen->numChildren();
        // Past the alert at about 0.4 seconds. In the first round the tiles have set off but none
        // has landed; in the second the sequence still waits for the callback.
        screen.run(0.6);
        const std::vector<std::string> before = screen.types();
        screen.screen->hide();
        EXPECT_EQ(screen.screen->flightsInTheAir(), 0);
        // Only the level's goals leave with it, and no icon is left.
        EXPECT_EQ(screen.screen->numChildren(), children - 1);
        // Longer than the rest of the sequence would have needed, so a step that survived hiding
        // would show up in the checks below.
        screen.run(6);
        EXPECT_EQ(screen.types(), before);
        EXPECT_EQ(screen.started, 0);
        // A booster is spent only when its work is done, so leaving in mid-flight costs the player
        // nothing.
        EXPECT_EQ(screen.play.helpers().getHelper("bonusTile")->amount, 1);
        EXPECT_TRUE(screen.board().locked());
    }
}

TEST(GameScreen, TheOfferBombLandsOnlyOnAPieceThatStillTakesIt) {
    Screen screen;
    screen.show();
    // Before the board is open an accepted bomb does nothing.
    screen.play.root->dispatch(GameEvent::ACCEPT_BOMB, {.pos = {700, 300}});
    EXPECT_EQ(screen.screen->flightsInTheAir(), 0);
    screen.run(0.5);
    // Only one plain piece is left to draw; it turns into something else while the bomb flies.
    Gem* last = nullptr;
    // Each turn changes the piece visited before, so the last one stays plain: of six pieces, five
    // become rainbows and one remains for the bomb to aim at.
    for (const auto& row : screen.board().settledGemsMatrix()) {
        for (const engine::Ref<Gem>& gem : row) {
            if (last != nullptr) {
                screen.board().transformGem(last, "rainbow");
            }
            last = gem.get();
        }
    }
    screen.play.root->dispatch(GameEvent::ACCEPT_BOMB, {.pos = {700, 300}});
    EXPECT_EQ(screen.screen->flightsInTheAir(), 1);
    // The target was chosen at take-off but must be checked again on landing. Without that the
    // bomb would replace this rainbow and the final count would be five.
    screen.board().transformGem(last, "rainbow");
    screen.run(1.5);
    EXPECT_EQ(screen.screen->flightsInTheAir(), 0);
    const std::vector<std::string> types = screen.types();
    EXPECT_EQ(std::count(types.begin(), types.end(), "columnBomb"), 0);
    EXPECT_EQ(std::count(types.begin(), types.end(), "rainbow"), 6);
}

// Sends the event straight to the root, without an offer on screen. The configuration names a
// single bomb type, so the outcome is certain although the piece is drawn at random.
TEST(GameScreen, TheOfferBombTurnsAPlainPieceIntoABombOfTheOffer) {
    Screen screen;
    screen.show();
    screen.run(0.5);
    screen.play.root->dispatch(GameEvent::ACCEPT_BOMB, {.pos = {700, 300}});
    screen.run(1.5);
    const std::vector<std::string> types = screen.types();
    EXPECT_EQ(std::count(types.begin(), types.end(), "columnBomb"), 1);
}

// The model may allow the detonator again while the ending runs. The bar has to remember that the
// ending has begun and ignore this until its boosters are updated.
TEST(GameScreen, TheDetonatorStaysOffOnceTheEndingHasBegun) {
    Screen screen;
    screen.show();
    screen.run(0.5);
    HelpersBar& bar = *screen.screen->helpersBar();
    ASSERT_NE(bar.button("detonator"), nullptr);
    screen.play.game().setCanUseDetonator(true);
    EXPECT_TRUE(bar.button("detonator")->isEnabled());
    screen.play.game().setCanUseDetonator(false);
    EXPECT_FALSE(bar.button("detonator")->isEnabled());
    screen.play.root->dispatch(GameEvent::END_GAME_INITIATED);
    EXPECT_FALSE(bar.button("smash")->isEnabled());
    // The ending's blasts may leave bombs on the board: the button does not come back.
    screen.play.game().setCanUseDetonator(true);
    EXPECT_FALSE(bar.button("detonator")->isEnabled());
    // The next level gives it back.
    bar.updateHelpers();
    EXPECT_TRUE(bar.button("detonator")->isEnabled());
}

TEST(HelpersBar, ATapUsesAnOwnedBoosterOrAsksToBuyOne) {
    Screen screen;
    std::vector<std::string> heard;
    screen.listen(HelperEvent::EXECUTE_HELPER,
                  [&heard](const HelperEvent& event) { heard.push_back(event.helper); });
    int purchases = 0;
    screen.listen(OpenPanelEvent::PURCHASE_PANEL, [&purchases](const OpenPanelEvent& event) {
        ++purchases;
        EXPECT_EQ(event.initObj["helper"].asText(), "smash");
    });
    // Exactly one is owned, so the first tap uses it up and the second finds none. The number and
    // the plus badge trade places in between.
    screen.play.helpers().getHelper("smash")->amount = 1;
    screen.show();
    screen.run(0.5);
    HelpersBar& bar = *screen.screen->helpersBar();
    EXPECT_TRUE(bar.amountText("smash")->visible());
    EXPECT_FALSE(bar.addBadge("smash")->visible());
    bar.onHelper("smash");
    EXPECT_EQ(heard, std::vector<std::string>{"smash"});
    EXPECT_TRUE(bar.addBadge("smash")->visible());
    EXPECT_FALSE(bar.amountText("smash")->visible());
    // Clears the choice made by the first tap, so that the second is judged by the amount alone.
    screen.play.game().setActiveHelper("");
    bar.onHelper("smash");
    EXPECT_EQ(purchases, 1);
    // A purchase panel closed without a purchase uses nothing.
    bar.onPurchase("smash");
    EXPECT_EQ(heard.size(), 1U);
}

/// The boosters in a column near the stage's right edge, clear of the other bars.
struct HelpersLayout {
    // Layout data is static and read by the screen's parts, so this must be made before the
    // screen. At x 674 on a stage 760 wide, only 86 units are left to the right for a card.
    HelpersLayout() {
        core::LayoutManager::LAYOUT_DATA = Value::object(
            {{"GameScreen",
              Value::object({{"helpersBar", Value::object({{"x", 674}, {"y", 60}})}})},
             {"HelpersBar", Value::object({{"helpersGroup", Value::object({{"gap", 6}})}})},
             {"HelperToolTip", Value::object({{"distance", 21}})}});
    }
    ~HelpersLayout() { core::LayoutManager::LAYOUT_DATA = Value(); }
};

// Runs the same story for both builds. A finger shows the card by pressing and the mouse by
// hovering, and on either a short press uses the booster.
TEST(HelpersBar, ShowsTheCardWhileABoosterIsHoveredOrPressedAndOnlyAShortPressTaps) {
    using Phase = engine::PointerInput::Phase;
    for (const bool mobile : {false, true}) {
        // Declared before the screen, so the layout is in place while the screen is built and is
        // cleared only after the screen is gone.
        HelpersLayout layout;
        Screen screen("1 2 1, 2 1 2", "score", mobile);
        Context::langManager().loadLangObject(
            Value::object({{"helper_smash", "Hammer"},
                           {"helper_detonator", "Detonator"},
                           {"helper_detonator_descr", "Sets off every bomb."},
                           {"tooltip_unlockHelper", "Opens at level %0"}}),
            "en");
        Context::langManager().setLocale("en");
        // Both open at once; the hammer's card still counts from the level after its own.
        screen.play.helpers().getHelper("detonator")->minLevel = 0;
        screen.play.helpers().getHelper("smash")->amount = 1;
        screen.show();
        screen.run(0.5);
        HelpersBar& bar = *screen.screen->helpersBar();
        const int pointer = mobile ? 1 : 0;
        const Phase press = mobile ? Phase::Began : Phase::Hover;
        const char* build = mobile ? "mobile" : "web";

        screen.point(press, *bar.button("smash"), pointer);
        ASSERT_NE(bar.toolTip(), nullptr) << build;
        EXPECT_EQ(bar.toolTip()->parent(), &bar) << build;
        EXPECT_EQ(bar.toolTip()->title(), "Hammer");
        EXPECT_EQ(bar.toolTip()->body(), "Opens at level 2") << build;
        EXPECT_FALSE(bar.toolTip()->showsPrice()) << build << ": owned, and not yet open";
        // The card is wider than a button and hangs beside a bar near the edge, so its whole box
        // is compared with the stage.
        const engine::Rectangle card = bar.toolTip()->getBounds(nullptr);
        EXPECT_GE(card.x, 0) << build;
        EXPECT_LE(card.right(), core::AlignUtil::STAGE_WIDTH) << build;
        EXPECT_GE(card.y, 0) << build;
        EXPECT_LE(card.bottom(), core::AlignUtil::STAGE_HEIGHT) << build;
        if (mobile) {
            // Held past the card's delay, the press only showed the card.
            screen.run(0.5);
            screen.point(Phase::Ended, *bar.button("smash"), pointer);
            EXPECT_EQ(bar.toolTip()->parent(), nullptr);
            EXPECT_EQ(screen.play.helpers().getHelper("smash")->amount, 1);
            screen.point(Phase::Began, *bar.button("detonator"), pointer);
        } else {
            // Moving straight from one button to the next has to swap the card's content without a
            // stop outside the bar.
            screen.point(Phase::Hover, *bar.button("detonator"), pointer);
        }
        // With its lowest level set to 0 the detonator counts as open, so the card describes it
        // and shows the price, where the hammer's card named a level.
        EXPECT_EQ(bar.toolTip()->body(), "Sets off every bomb.") << build;
        EXPECT_EQ(bar.toolTip()->price(), "30") << build;
        EXPECT_TRUE(bar.toolTip()->showsPrice()) << build;
        if (mobile) {
            screen.run(0.5);
            screen.point(Phase::Ended, *bar.button("detonator"), pointer);
        } else {
            screen.point(Phase::Hover, {2, 2}, pointer);
        }
        EXPECT_EQ(bar.toolTip()->parent(), nullptr) << build << ": let go of, or left";

        // A short press on mobile is a tap; on the web a release acts through the button.
        screen.point(Phase::Began, *bar.button("smash"), pointer);
        // Held for 0.3 seconds this counts as a tap, while the 0.5 seconds above did not, so the
        // limit lies between the two.
        screen.run(0.3);
        screen.point(Phase::Ended, *bar.button("smash"), pointer);
        EXPECT_EQ(screen.play.helpers().getHelper("smash")->amount, 0) << build;
        EXPECT_EQ(bar.toolTip()->parent(), nullptr) << build;
    }
}

TEST(HelpersBar, ALockedBoosterOnTheWebOnlyTellsWhenItOpens) {
    for (const bool mobile : {false, true}) {
        HelpersLayout layout;
        Screen screen("1 2 1, 2 1 2", "score", mobile);
        // Level 1 is below 14, so the button is off in both builds; only the way of telling the
        // player differs.
        screen.play.helpers().getHelper("smash")->minLevel = 14;
        screen.show();
        screen.run(0.5);
        HelpersBar& bar = *screen.screen->helpersBar();
        EXPECT_FALSE(bar.button("smash")->isEnabled());
        EXPECT_EQ(Context::popUpManager().getToolTip(bar.button("smash")) != nullptr, !mobile);
        screen.point(
            mobile ? engine::PointerInput::Phase::Began : engine::PointerInput::Phase::Hover,
            *bar.button("smash"), mobile ? 1 : 0);
        // The press still shows the card on mobile; the web has its tool tip instead.
        EXPECT_EQ(bar.toolTip() != nullptr, mobile);
    }
}

/// Records the invitations that the offer sends back.
class InviteRecorder : public CallsMap {
public:
    // A call without a list is recorded as an empty one, so the number of entries is still the
    // number of calls.
    void inviteFriends(std::optional<std::vector<std::string>> userIds) override {
        invited.push_back(userIds.value_or(std::vector<std::string>{}));
    }
    std::vector<std::vector<std::string>> invited;
};

/// A level whose offer shows two moves into the level, with the bomb's frames in when asked.
struct OfferScreen : Screen {
    // The base has already been built with offers off, and this replaces its configuration before
    // a level is shown. Without the frames the card has no glow and sends no bomb.
    explicit OfferScreen(bool withBombFrames = true) {
        // The range [2, 2] leaves no choice: with 10 moves the card rises at 10 - 2 = 8 left. The
        // timeout has a fraction so that a test can see it cut to 30 seconds.
        play.setConfig(R"({"FREE_LIFE_TIME": 600, "MAX_LIVES_SLOTS": 5,
            "OFFER_BOMB": {"showAfterLevel": 0, "showChance": 1, "movesRange": [2, 2],
                           "bombTypes": ["columnBomb"], "inviteRequestTimeout": 30.9}})");
        if (withBombFrames) {
            for (const char* frame : {"gems/bomb-glow_0000", "gems/bomb-glow_0001"}) {
                Context::assetsManager().addTexture(
                    frame, engine::Texture::fromBitmap(engine::Bitmap(40, 40)));
            }
        }
        Context::registerCallsMap(calls);
        core::LayoutManager::LAYOUT_DATA = Value::object(
            {{"GameScreen",
              Value::object({{"offerBomb", Value::object({{"x", 4}, {"y", 470}})}})}});
    }
    ~OfferScreen() { core::LayoutManager::LAYOUT_DATA = Value(); }
    OfferBomb& offer() { return *screen->offerBomb(); }
    // The card's resting place, here (4, 470). The layout entry must exist, since the answer is
    // used without a check.
    engine::Point home() {
        return *core::LayoutManager::askPoint(Value(GameScreen::layoutRoot() + ".offerBomb"));
    }
    std::shared_ptr<InviteRecorder> calls = std::make_shared<InviteRecorder>();
};

TEST(OfferBomb, TheScreenMakesAnOfferOnlyWhenTheLevelChanceAndMovesAllowIt) {
    struct Case {
        const char* config;
        int movesLeftNo;
    };
    // The number is the moves left at which the card rises. Here -1 means that either end of the
    // range will do, 10 - 3 = 7 or 10 - 4 = 6, and 0 means that no offer is made.
    const Case cases[] = {
        {R"({"showAfterLevel": 0, "showChance": 1, "movesRange": [2, 2]})", 8},
        {R"({"showAfterLevel": 0, "showChance": 1, "movesRange": [3, 4]})", -1},
        // The test on the level is strict, and so is the one on moves: none at 0.
        {R"({"showAfterLevel": 1, "showChance": 1, "movesRange": [2, 2]})", 0},
        {R"({"showAfterLevel": 0, "showChance": 1, "movesRange": [10, 10]})", 0},
        {R"({"showAfterLevel": 0, "showChance": 0, "movesRange": [2, 2]})", 0},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.config);
        OfferScreen screen;
        // Replaces the offer set by the fixture. It has to come before show, where the screen
        // decides whether to make one.
        screen.play.setConfig(std::string(R"({"FREE_LIFE_TIME": 600, "MAX_LIVES_SLOTS": 5,
            "OFFER_BOMB": )") +
                              item.config + "}");
        screen.show();
        OfferBomb* offer = screen.screen->offerBomb();
        if (item.movesLeftNo == 0) {
            EXPECT_EQ(offer, nullptr);
            continue;
        }
        ASSERT_NE(offer, nullptr);
        if (item.movesLeftNo > 0) {
            EXPECT_EQ(offer->movesLeftNo(), item.movesLeftNo);
        } else {
            EXPECT_THAT(offer->movesLeftNo(), testing::AnyOf(6, 7));
        }
        EXPECT_EQ(offer->x(), 4);
        EXPECT_EQ(offer->y(), 470 + OfferBomb::WAITING_DROP);
        // The last child is drawn above its siblings, so the other parts of the screen do not
        // cover the card.
        EXPECT_EQ(screen.screen->getChildIndex(offer), screen.screen->numChildren() - 1);
        screen.screen->hide();
        EXPECT_EQ(screen.screen->offerBomb(), nullptr);
    }
}

TEST(OfferBomb, RisesOnlyWhenTheMovesReachItsNumberDuringPlay) {
    OfferScreen screen;
    screen.show();
    const double waiting = screen.offer().y();
    // Before the board opens the number counts for nothing.
    screen.play.game().setMovesLeft(8);
    screen.run(2);
    EXPECT_EQ(screen.offer().y(), waiting);
    EXPECT_TRUE(screen.play.game().playing());
    // The count already stands at 8 from before the opening. It has to move away and come back for
    // the card to see it reach its number during play.
    screen.play.game().setMovesLeft(9);
    screen.run(2);
    EXPECT_EQ(screen.offer().y(), waiting);
    screen.play.game().setMovesLeft(8);
    // 900 ms is 28 frames, still short of the thirty that the card waits.
    screen.run(0.9);
    EXPECT_EQ(screen.offer().y(), waiting) << "it waits thirty frames first";
    // At 1.6 seconds it is on its way up. A smaller y is higher on the stage, so this catches it
    // above the place where it settles half a second later.
    screen.run(0.7);
    EXPECT_LT(screen.offer().y(), screen.home().y) << "it rises past its place";
    screen.run(0.5);
    EXPECT_EQ(screen.offer().x(), screen.home().x);
    EXPECT_EQ(screen.offer().y(), screen.home().y);
}

TEST(OfferBomb, AcceptingSendsTheBombAndAsksForAGiftOnce) {
    OfferScreen screen;
    std::vector<engine::Point> accepted;
    screen.listen(GameEvent::ACCEPT_BOMB,
                  [&accepted](const GameEvent& event) { accepted.push_back(event.pos); });
    screen.show();
    screen.run(0.5);
    OfferBomb& offer = screen.offer();
    // Worked out before the press, which hides the glow. The point is cut to whole units inside
    // the card and then turned into stage coordinates, and the event has to carry the same
    // numbers.
    const engine::Point glow = offer.localToGlobal(
        {std::trunc(offer.glow()->x() + 20), std::trunc(offer.glow()->y() + 20)});
    offer.acceptButton()->action()(Value());
    ASSERT_EQ(accepted.size(), 1U);
    EXPECT_EQ(accepted[0].x, glow.x);
    EXPECT_EQ(accepted[0].y, glow.y);
    EXPECT_FALSE(offer.glow()->visible());
    // Holds because the board opened during the half second above; before that the screen ignores
    // an accepted bomb.
    EXPECT_EQ(screen.screen->flightsInTheAir(), 1) << "the screen flies the bomb to the board";
    EXPECT_EQ(offer.txtTitle()->text(), "offer_bomb_send_title");
    EXPECT_EQ(offer.txtMessage()->text(), "offer_bomb_send_message");
    EXPECT_FALSE(offer.acceptButton()->visible());
    EXPECT_TRUE(offer.sendButton()->visible());
    EXPECT_TRUE(offer.isTimerRunning());
    offer.sendButton()->action()(Value());
    // One press makes one request. It also stops the timer and turns the button off, so the same
    // offer cannot ask twice.
    EXPECT_EQ(screen.calls->invited, std::vector<std::vector<std::string>>{{""}});
    EXPECT_FALSE(offer.isTimerRunning());
    EXPECT_FALSE(offer.sendButton()->isEnabled());
    screen.run(1.1);
    EXPECT_EQ(offer.alpha(), 0);
}

TEST(OfferBomb, UnansweredItFadesAfterItsTimeOrWhenTheEndingBegins) {
    {
        OfferScreen screen;
        screen.show();
        screen.run(0.5);
        screen.offer().acceptButton()->action()(Value());
        // The 30.9 seconds count as 30, so the card is still fully opaque here. The next run ends
        // 31.1 seconds after the press, leaving 1.1 for the fade.
        screen.run(29.5);
        EXPECT_EQ(screen.offer().alpha(), 1) << "only the whole seconds of the time count";
        screen.run(1.6);
        EXPECT_EQ(screen.offer().alpha(), 0);
        EXPECT_TRUE(screen.calls->invited.empty());
    }
    {
        // Without the bomb's frames the texts still switch, but no bomb is sent.
        OfferScreen screen(false);
        int accepted = 0;
        screen.listen(GameEvent::ACCEPT_BOMB, [&accepted](const GameEvent&) { ++accepted; });
        screen.show();
        screen.run(0.5);
        OfferBomb& offer = screen.offer();
        EXPECT_EQ(offer.glow(), nullptr);
        offer.acceptButton()->action()(Value());
        EXPECT_EQ(accepted, 0);
        EXPECT_EQ(offer.txtTitle()->text(), "offer_bomb_send_title");
        // The ending closes the offer through the same steps as an answer: timer stopped, button
        // off, card faded.
        screen.play.root->dispatch(GameEvent::END_GAME_INITIATED, {});
        EXPECT_FALSE(offer.isTimerRunning());
        EXPECT_FALSE(offer.sendButton()->isEnabled());
        screen.run(1.1);
        EXPECT_EQ(offer.alpha(), 0);
    }
}

} // namespace
} // namespace fendle

namespace fendle {
namespace {

// Follows the last button, which waits longest, so its place in the fan shows that the delays add
// up.
TEST(SettingsBar, FansOutFrameByFrameAndFoldsOnAPressOfTheCatcher) {
    Screen screen;
    auto bar = engine::make<SettingsBar>();
    screen.play.root->addChild(bar.get());
    // Outside a level on the web: the language, the full screen, the music and the sound.
    ASSERT_EQ(bar->buttons().size(), 4U);
    EXPECT_NE(bar->localeButton(), nullptr);
    EXPECT_EQ(bar->exitButton(), nullptr);
    core::Button& last = *bar->buttons().back();
    EXPECT_DOUBLE_EQ(last.scaleX(), SettingsBar::FOLDED_SCALE);
    // Calling the action directly skips the press that would have switched the toggle, so its
    // state is set by hand first.
    bar->settingsButton()->setIsSelected(true);
    bar->settingsButton()->action()(engine::Value());
    EXPECT_TRUE(bar->isOpen());
    // The fourth button waits 5 + 3 frames, grows for 8 and settles for 4.
    screen.run(0.033 * 6);
    EXPECT_DOUBLE_EQ(last.scaleX(), SettingsBar::FOLDED_SCALE);
    // 22 frames in all, past the 8 + 8 + 4 = 20 that the last button needs to reach full size.
    screen.run(0.033 * 16);
    EXPECT_DOUBLE_EQ(last.scaleX(), 1);
    EXPECT_DOUBLE_EQ(last.y(), last.data()["y"].asNumber());
    ASSERT_NE(bar->disabler(), nullptr);
    EXPECT_DOUBLE_EQ(bar->disabler()->alpha(), 0.5);
    bar->fold();
    screen.run(1);
    EXPECT_FALSE(bar->isOpen());
    EXPECT_EQ(bar->disabler()->parent(), nullptr);
    EXPECT_DOUBLE_EQ(last.scaleX(), SettingsBar::FOLDED_SCALE);
    // The bar belongs to this test and not to the fixture, so it is taken off the root while the
    // context still exists.
    bar->removeFromParent(true);
}

TEST(SettingsBar, OnTheWebSwitchesFullScreenAsThePressBeginsAndFollowsTheHost) {
    using Phase = engine::PointerInput::Phase;
    // The buttons stand 60 units apart and their pictures are 48 high, so a press at the middle of
    // one cannot touch its neighbour.
    const auto at = [](double y) { return Value::object({{"x", 0}, {"y", y}}); };
    core::LayoutManager::LAYOUT_DATA =
        Value::object({{"SettingsBar", Value::object({{"settingsButton", at(0)},
                                                      {"localeButton", at(-240)},
                                                      {"fullScreenButton", at(-180)},
                                                      {"musicButton", at(-120)},
                                                      {"soundButton", at(-60)}})}});
    Screen screen;
    for (const char* name : {"bars/settingsButton", "bars/settingsButtonOpen",
                             "panels/maximizeButton", "panels/minimizeButton"}) {
        Context::assetsManager().addTexture(name,
                                            engine::Texture::fromBitmap(engine::Bitmap(48, 48)));
    }
    auto bar = engine::make<SettingsBar>();
    bar->setPosition(20, 600);
    screen.play.root->addChild(bar.get());
    core::Button* fullScreen = bar->fullScreenButton();
    ASSERT_NE(fullScreen, nullptr);
    EXPECT_FALSE(fullScreen->isSelected());
    // Folded under the settings button, it cannot be pressed.
    screen.point(Phase::Began, *bar->settingsButton(), 0);
    screen.point(Phase::Ended, *bar->settingsButton(), 0);
    EXPECT_FALSE(Context::fullscreen());
    ASSERT_TRUE(bar->isOpen());
    // Lets the fan finish, so that the button has its own place and size before the pointer looks
    // for it.
    screen.run(1);
    screen.point(Phase::Began, *fullScreen, 0);
    // Browsers grant full screen only in answer to a user's gesture, so the switch cannot be left
    // to a later frame.
    EXPECT_TRUE(Context::fullscreen()) << "switched while the press is handled";
    EXPECT_FALSE(bar->isOpen());
    screen.point(Phase::Ended, *fullScreen, 0);
    EXPECT_TRUE(fullScreen->isSelected());
    EXPECT_TRUE(Context::fullscreen()) << "the release switches nothing back";
    // The player leaves full screen with the browser's own key.
    screen.play.host.profileDevice().setFullScreen(false);
    // The device changed without the button, so the button has to follow the host's state and not
    // its own last press.
    EXPECT_FALSE(fullScreen->isSelected());
    // A press elsewhere never switches.
    screen.point(Phase::Began, engine::Point{400, 100}, 0);
    screen.point(Phase::Ended, engine::Point{400, 100}, 0);
    EXPECT_FALSE(Context::fullscreen());
    bar->removeFromParent(true);
    core::LayoutManager::LAYOUT_DATA = Value();
}

TEST(SettingsPanel, OnTheWebSwitchesFullScreenOnlyByAPressOnItsToggleWhileItShows) {
    using Phase = engine::PointerInput::Phase;
    core::LayoutManager::LAYOUT_DATA = Value::object(
        {{"SettingsPanel",
          Value::object({{"fullScreenButton", Value::object({{"x", 100}, {"y", 40}})}})}});
    Screen screen;
    Context::assetsManager().addTexture("panels/maximizeButton",
                                        engine::Texture::fromBitmap(engine::Bitmap(48, 48)));
    // The fixture keeps the pop-up layer off the stage. Here the panel has to be found by the
    // pointer, so the layer is added after the root and lies above it.
    screen.stage->addChild(screen.popUps.get());
    engine::Ref<SettingsPanel> panel = Context::popUpManager().createPanel<SettingsPanel>();
    screen.run(1);
    core::Button* toggle = panel->fullScreenButton();
    ASSERT_NE(toggle, nullptr);
    screen.point(Phase::Began, *toggle, 0);
    EXPECT_TRUE(Context::fullscreen());
    screen.point(Phase::Ended, *toggle, 0);
    EXPECT_TRUE(toggle->isSelected());
    screen.play.host.profileDevice().setFullScreen(false);
    EXPECT_FALSE(toggle->isSelected()) << "left by the browser's own key";
    // Fully transparent, the panel lets a press through without switching.
    panel->setAlpha(0);
    // The toggle is still in the tree and under the pointer; it is the panel's transparency that
    // must stop the switch.
    screen.point(Phase::Began, *toggle, 0);
    screen.point(Phase::Ended, *toggle, 0);
    EXPECT_FALSE(Context::fullscreen());
    panel->close();
    screen.run(1);
    core::LayoutManager::LAYOUT_DATA = Value();
}

TEST(SettingsBar, OnMobileFoldsWhenASettingIsChosenElsewhere) {
    Screen screen("1 2 1, 2 1 2", "score", true);
    auto bar = engine::make<SettingsBar>();
    screen.play.root->addChild(bar.get());
    // Outside a level on mobile: the language, the music, the sound and a way to write to us.
    EXPECT_EQ(bar->buttons().size(), 4U);
    EXPECT_EQ(bar->fullScreenButton(), nullptr);
    bar->settingsButton()->setIsSelected(true);
    bar->settingsButton()->action()(engine::Value());
    screen.run(1);
    ASSERT_TRUE(bar->isOpen());
    screen.play.root->dispatch(SettingsPanel::SELECT);
    // The bar counts as closed as soon as the choice is heard, while its buttons still need the
    // following second to shrink.
    EXPECT_FALSE(bar->isOpen());
    screen.run(1);
    EXPECT_DOUBLE_EQ(bar->buttons().back()->scaleX(), SettingsBar::FOLDED_SCALE);
    bar->removeFromParent(true);
}

} // namespace
} // namespace fendle

namespace fendle {
namespace {

// The layout marks two cells with j, so the goal starts at 2. Two removals bring it to 0, where
// the number gives way to the check mark.
TEST(TasksBar, ShowsWhatTheModelCountsAndTicksAMetGoal) {
    Screen screen("1j 2j 1, 2 1 2", "jelly");
    screen.show();
    screen.run(0.5);
    TasksBar& bar = *screen.screen->tasksBar();
    ASSERT_EQ(bar.entries(), 1);
    EXPECT_EQ(bar.amountText(0)->text(), "2");
    screen.play.root->dispatch(ScoreEvent::REMOVE_JELLY, {.row = 0, .column = 0});
    EXPECT_EQ(bar.amountText(0)->text(), "1");
    EXPECT_FALSE(bar.checkMark(0)->visible());
    screen.play.root->dispatch(ScoreEvent::REMOVE_JELLY, {.row = 0, .column = 1});
    EXPECT_FALSE(bar.amountText(0)->visible());
    EXPECT_TRUE(bar.checkMark(0)->visible());
    // Leaving the level takes the bar with it; the next level gets a new one.
    screen.screen->hide();
    EXPECT_EQ(screen.screen->tasksBar(), nullptr);
}

} // namespace
} // namespace fendle
