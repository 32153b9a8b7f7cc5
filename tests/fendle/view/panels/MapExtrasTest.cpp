/*
 * Plays the map's locks, chests and daily bonus against a served game and checks that what they
 * pay out or charge is still there after restarts. Map pieces are put on the stage by hand and
 * tapped, while panels are opened by events. Player state lives in shared models, so each test
 * notes the coins or the value first and compares differences. Before a restart, tests that spend
 * or win let the calls to the server finish. The arithmetic of shares, days and chest contents is
 * checked on its own, without a game.
 */
#include <gtest/gtest.h>

#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "core/service/ServerQueue.h"
#include "core/ui/TweenedTextField.h"
#include "engine/base/Actor.h"
#include "engine/host/Audio.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/DailyBonusModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/alerts/ShopAlerts.h"
#include "fendle/view/components/MapChest.h"
#include "fendle/view/components/MapLock.h"
#include "fendle/view/panels/DailyBonusPanel.h"
#include "fendle/view/panels/PanelFixture.h"
#include "fendle/view/panels/ServedGame.h"
#include "fendle/view/panels/SettingsPanel.h"
#include "fendle/view/panels/UnlockPanel.h"
#include "fendle/view/screens/MapScreen.h"

namespace fendle {
namespace {

using Build = PanelFixture::Build;
using engine::Value;

// All three builds, for the pictures; the longer tests that restart the game loop over fewer.
constexpr Build BUILDS[] = {Build::Web, Build::Landscape, Build::Portrait};

/// The served game, with the map pieces put on its stage where they can be tapped.
struct Extras : ServedGame {
    using ServedGame::ServedGame;

    // Builds a piece from its record and puts it at the middle of the stage. The caller holds a
    // reference and takes the piece off again, since it hangs on the root and not on a screen.
    template <class Piece, class Record>
    engine::Ref<Piece> place(const Record& record) {
        auto piece = engine::make<Piece>(record);
        piece->setPosition(Context::stage().stageWidth() / 2, Context::stage().stageHeight() / 2);
        Context::root().addChild(piece.get());
        return piece;
    }
};

/// What the root dispatcher tells while it lives.
struct Heard : engine::Actor {
    // Requests are noted on the shared dispatcher beside the game's own listeners, so an unlock
    // panel still opens when its event is recorded here.
    Heard() {
        listen(Context::dispatcher(), UserEvent::USER_LOCK_REMOVED, [this] { ++locksRemoved; });
        listen(
            Context::dispatcher(), OpenAlertEvent::NO_CURRENCY_ALERT,
            [this](const OpenAlertEvent& event) { noCurrency.push_back(event.initObj.asText()); });
        listen(Context::dispatcher(), OpenPanelEvent::UNLOCK_PANEL,
               [this](const OpenPanelEvent& event) {
                   unlocks.push_back(event.initObj["lockNo"].asInt());
               });
    }
    int locksRemoved = 0;
    std::vector<std::string> noCurrency;
    std::vector<int> unlocks;
};

// The value is the only thing that varies: callers add to what the player owns to set how much is
// missing.
LockVO testLock(int value) {
    LockVO lock;
    lock.lockNo = 1;
    lock.levelNo = 3;
    lock.value = value;
    lock.map = 1;
    return lock;
}

TEST(UnlockShares, SplitTheMissingValueIntoUpToFourHelps) {
    // Traced for 350: 350 / 100 rounds up to 4 friends, 350 / 10 gives 35 coins in all, and 35 / 4
    // rounds up to 9 a slot. For 401, five friends would be needed but four is the cap, so 41
    // coins make 11 a slot. Nothing missing gives zeros throughout, with no division by zero
    // friends.
    struct Case {
        int remaining;
        int friendsNeeded;
        int slotCost;
        int totalCost;
    };
    // One friend's help stands for 100, one coin for 10.
    const Case cases[] = {{350, 4, 9, 35},    {150, 2, 8, 15},  {50, 1, 5, 5},
                          {1000, 4, 25, 100}, {401, 4, 11, 41}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        const UnlockPanel::Shares shares = UnlockPanel::shares(c.remaining, 100, 10);
        EXPECT_EQ(shares.friendsNeeded, c.friendsNeeded) << c.remaining;
        EXPECT_EQ(shares.slotCost, c.slotCost) << c.remaining;
        EXPECT_EQ(shares.totalCost, c.totalCost) << c.remaining;
        // Buying every open slot always reaches the lock, and never costs less than the total.
        EXPECT_GE(shares.slotCost * shares.friendsNeeded * 10, c.remaining);
        // Rounding up per slot may cost a little more than paying at once: for 350, four slots at
        // 9 make 36 against 35.
        EXPECT_LE(shares.totalCost, shares.slotCost * shares.friendsNeeded);
    }
}

TEST(DailyBonusDays, ShowFiveDaysAroundToday) {
    // The result is the index of the first of the five days. It never falls below 0 early on, and
    // days 7 and 9 both give 2, the last window.
    EXPECT_EQ(DailyBonusPanel::firstDayShown(3), 0);
    EXPECT_EQ(DailyBonusPanel::firstDayShown(5), 1);
    EXPECT_EQ(DailyBonusPanel::firstDayShown(7), 2);
    EXPECT_EQ(DailyBonusPanel::firstDayShown(9), 2);
}

TEST(MapExtras, ALockOpenedForCoinsStaysOpenAfterRestarts) {
    for (const Build build : {Build::Web, Build::Landscape}) {
        Extras extras(build);
        ASSERT_TRUE(extras.ready) << extras.game.layoutName();
        Heard heard;
        UserModel* user = &Context::userModel();
        const int coins = user->coins();
        const int value = user->value();
        // The lock asks for 30 more than the player owns: three friends' helps of 10.
        auto lock = extras.place<MapLock>(testLock(value + 30));
        lock->setActive(true);
        // Activated twice on purpose: a second call must not add a second touch action, or one tap
        // would ask for two panels.
        lock->setActive(true);
        extras.game.chain.host().run(0.1);
        extras.game.tap(*lock->lock());
        ASSERT_EQ(heard.unlocks, std::vector<int>{1}) << "one touch action";
        extras.game.chain.host().run(1);
        auto* panel = extras.game.find<UnlockPanel>();
        ASSERT_NE(panel, nullptr);
        const auto& items = panel->unlockItems();
        ASSERT_EQ(items.size(), 4U);
        // Three of the four slots are needed for 30 at 10 each, so the first starts out solved and
        // the other three cost 10 apiece.
        EXPECT_TRUE(items[0]->solved());
        EXPECT_FALSE(items[1]->solved());
        EXPECT_EQ(items[1]->cost(), 10);
        EXPECT_EQ(panel->txtTotalCost()->text(), "30");

        // One help bought: the other slots stay as they were, the total drops.
        extras.game.tap(*items[1]->buyButton());
        EXPECT_TRUE(items[1]->solved());
        EXPECT_FALSE(items[2]->solved());
        EXPECT_EQ(panel->txtTotalCost()->text(), "20");
        EXPECT_EQ(user->coins(), coins - 10);
        // Pays for the two helps still open, 20 coins, which makes 30 together with the one bought
        // before.
        extras.game.tap(*panel->unlockButton());
        EXPECT_EQ(heard.locksRemoved, 1);
        // Waits for the panel to go and for the queue to empty; a restart before that could come
        // ahead of the purchase reaching the server.
        ASSERT_TRUE(extras.game.chain.runUntil([&extras] {
            return extras.game.find<UnlockPanel>() == nullptr &&
                   !Context::serverQueue().hasCallsInQueue();
        }));
        EXPECT_EQ(user->coins(), coins - 30);
        EXPECT_EQ(user->value(), value + 30);
        // The lock was added to the root by hand, so it is taken off by hand before the game
        // restarts.
        lock->removeFromParent(true);

        for (const bool server : {false, true}) {
            ASSERT_TRUE(extras.restart(server));
            // The model is fetched afresh after each restart instead of through the pointer taken
            // earlier.
            EXPECT_EQ(Context::userModel().value(), value + 30) << extras.game.layoutName();
            EXPECT_EQ(Context::userModel().coins(), coins - 30);
        }
    }
}

TEST(MapExtras, AShortPurchaseChangesNothingAndAsksForCoins) {
    Extras extras(Build::Web);
    ASSERT_TRUE(extras.ready);
    Heard heard;
    const int coins = Context::userModel().coins();
    // A lock worth a hundred times the player's coins, so that neither the total nor a single slot
    // can be paid.
    auto* panel =
        extras.open<UnlockPanel>(OpenPanelEvent::UNLOCK_PANEL, testLock(coins * 100).toObject());
    ASSERT_NE(panel, nullptr);
    const std::string total = panel->txtTotalCost()->text();
    extras.game.tap(*panel->unlockButton());
    // The alert opens over the panel, which stays open under it.
    auto* alert = extras.game.find<NoCurrencyAlert>();
    ASSERT_NE(alert, nullptr);
    // The alert lies over the panel and has to go before the buttons below can be tapped.
    alert->close();
    extras.game.chain.host().run(1);
    extras.game.tap(*panel->unlockItems()[0]->buyButton());
    // One entry from the unlock button and one from the slot's buy button.
    EXPECT_EQ(heard.noCurrency, (std::vector<std::string>{"coins", "coins"}));
    EXPECT_EQ(Context::userModel().coins(), coins);
    EXPECT_FALSE(panel->unlockItems()[0]->solved());
    EXPECT_EQ(panel->txtTotalCost()->text(), total);
    EXPECT_EQ(heard.locksRemoved, 0);
}

TEST(MapExtras, AChestFillsWithStarsOpensOnceAndStaysOpen) {
    for (const Build build : {Build::Web, Build::Landscape}) {
        Extras extras(build);
        ASSERT_TRUE(extras.ready) << extras.game.layoutName();
        const ChestVO chest = Context::levelsModel().chests().at(0);
        {
            // This piece lives in a block of its own, so its reference is gone before the game
            // restarts.
            auto closed = extras.place<MapChest>(chest);
            EXPECT_EQ(closed->state(), MapChest::CLOSED_STATE);
            EXPECT_EQ(closed->txtStars()->text(), "0/" + std::to_string(chest.stars));
            closed->removeFromParent(true);
        }
        // The server's record gets three stars on each of the first levels.
        Value items = Value::list();
        // Adds levels until three stars each reach the need: for a need of 10 the products 3, 6, 9
        // and 12 stay under 13, so four levels give 12 stars. A need of 9 takes three levels.
        for (int level = 1; level * 3 < chest.stars + 3; ++level) {
            items.push(server::testing::item("UserService", "saveUserData",
                                             Value::list({level, 1000, 3})));
        }
        // The records go straight to the server, past the running game, which learns of them
        // through the restart.
        extras.game.chain.server.client().batch(extras.player(), items);
        ASSERT_TRUE(extras.restart(false));
        const int coins = Context::userModel().coins();
        auto full = extras.place<MapChest>(chest);
        ASSERT_EQ(full->state(), MapChest::FULL_STATE);
        const std::string needed = std::to_string(chest.stars);
        // The count shown is the need over the need, even if the records add up to more.
        EXPECT_EQ(full->txtStars()->text(), needed + "/" + needed);
        extras.game.tap(*full->chest());
        EXPECT_EQ(full->state(), MapChest::OPEN_STATE);
        EXPECT_EQ(full->txtStars()->text(), "Collected!");
        EXPECT_EQ(Context::userModel().coins(), coins + chest.coins);
        // The prizes fly and go; a second touch pays nothing.
        extras.game.chain.host().run(4);
        // The second tap comes after the prizes have flown, so it is the open state that must
        // refuse it and not a running animation.
        extras.game.tap(*full->chest());
        EXPECT_EQ(Context::userModel().coins(), coins + chest.coins);
        full->removeFromParent(true);
        ASSERT_TRUE(extras.waitForPlayer());

        for (const bool server : {false, true}) {
            ASSERT_TRUE(extras.restart(server));
            // Both the opened mark and the coins have to survive: without the mark the chest could
            // be opened again, without the coins the prize would be lost.
            EXPECT_TRUE(Context::userModel().hasOpenedChest(chest.chestNo));
            EXPECT_EQ(Context::userModel().coins(), coins + chest.coins)
                << extras.game.layoutName();
            EXPECT_EQ(extras.place<MapChest>(chest)->state(), MapChest::OPEN_STATE);
        }
    }
}

TEST(MapExtras, ChestPiecesFollowTheCashShare) {
    ChestVO chest;
    chest.coins = 990;
    chest.cash = 10;
    // Not a plain proportion, which would be 10 / 1000 = 0.01. Cash alone gives 1 and coins alone
    // give 0.
    EXPECT_DOUBLE_EQ(MapChest::cashShare(chest), 0.1);
    chest.coins = 0;
    EXPECT_DOUBLE_EQ(MapChest::cashShare(chest), 1);
    chest.cash = 0;
    chest.coins = 10;
    EXPECT_DOUBLE_EQ(MapChest::cashShare(chest), 0);
}

/// Runs a spin from the tap to the settled panel.
void spin(Extras& extras, DailyBonusPanel& shown) {
    // Gathers the texts of server errors, so that a spin that ends without its panel can report
    // the cause. The assertions here leave this helper and not the calling test.
    std::vector<std::string> errors;
    engine::Actor listener;
    listener.listen(Context::dispatcher(), OpenAlertEvent::SERVER_ERROR_ALERT,
                    [&errors](const OpenAlertEvent& event) {
                        errors.push_back(event.initObj["error"].asText());
                    });
    // A weak pointer, because the panel may be destroyed while the spin is being waited for; the
    // reference passed in must not be used after that.
    engine::Weak<DailyBonusPanel> panel(&shown);
    extras.game.tap(*shown.slots()->spinButton());
    ASSERT_FALSE(shown.closeButtonView()->isEnabled());
    // Ends on either outcome: the panel is gone, or its share button is enabled again once the
    // spin has settled.
    ASSERT_TRUE(extras.game.chain.runUntil(
        [&panel] { return panel.get() == nullptr || panel->shareButton()->isEnabled(); }));
    ASSERT_NE(panel.get(), nullptr) << (errors.empty() ? "" : errors[0]);
    // The buttons come back while a large total may still be counting up.
    const DailyBonusModel& model = Context::dailyBonusModel();
    const int won = model.spinBonus() + model.returnBonus() + model.friendsBonus();
    // The time of the count grows with the amount, one fixed step per coin won, and 0.1 is added
    // so the last step has been drawn before a caller reads the total.
    extras.game.chain.host().run(core::TweenedTextField::VARIABLE_TWEEN_DURATION * won + 0.1);
}

TEST(MapExtras, AFreeAndAPaidSpinAreBookedByTheServer) {
    for (const Build build : {Build::Web, Build::Landscape}) {
        Extras extras(build);
        ASSERT_TRUE(extras.ready) << extras.game.layoutName();
        DailyBonusModel& model = Context::dailyBonusModel();
        ASSERT_TRUE(model.freeSpin());
        const int coins = Context::userModel().coins();
        auto* panel = extras.open<DailyBonusPanel>(OpenPanelEvent::DAILY_BONUS_PANEL,
                                                   Value::object({{"shownAutomatically", false}}));
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->shareButton()->isEnabled());
        EXPECT_EQ(panel->txtTotalBonus()->text(), "-");

        spin(extras, *panel);
        // Added up now because the next spin replaces these three parts in the model.
        const int won = model.spinBonus() + model.returnBonus() + model.friendsBonus();
        EXPECT_FALSE(model.freeSpin());
        EXPECT_EQ(panel->txtTotalBonus()->text(), std::to_string(won));
        EXPECT_EQ(Context::userModel().coins(), coins + won);
        EXPECT_EQ(panel->slots()->spinButton()->label(), "Spin again");
        // The reels stand on the combination of the prize, and its row is lit.
        const Value combination = Slots::getCombination(model.spinBonus());
        // Each reel is compared with its own place in the combination, so the right symbols in the
        // wrong order would fail.
        for (int reel = 0; reel < Slots::REELS_NO; ++reel) {
            EXPECT_EQ(panel->slots()->reels()[static_cast<std::size_t>(reel)]->shownSymbol(),
                      combination[static_cast<std::size_t>(reel)].asInt());
        }

        spin(extras, *panel);
        const int paid = model.spinBonus() + model.returnBonus() + model.friendsBonus();
        // The free spin adds its winnings only; the second also takes the price off before its own
        // winnings are added.
        const int expected = coins + won - DailyBonusModel::SPIN_COST + paid;
        EXPECT_EQ(Context::userModel().coins(), expected);
        panel->close();

        for (const bool server : {false, true}) {
            ASSERT_TRUE(extras.restart(server));
            EXPECT_EQ(Context::userModel().coins(), expected) << extras.game.layoutName();
            // The free spin must stay used up after a restart, or restarting would give another.
            EXPECT_FALSE(Context::dailyBonusModel().freeSpin());
        }
    }
}

TEST(MapExtras, EachReelTurnsWithASoundOfItsOwnThatStopsWithIt) {
    Extras extras(Build::Landscape);
    ASSERT_TRUE(extras.ready);
    auto* panel = extras.open<DailyBonusPanel>(OpenPanelEvent::DAILY_BONUS_PANEL,
                                               Value::object({{"shownAutomatically", false}}));
    ASSERT_NE(panel, nullptr);
    const auto& reels = panel->slots()->reels();
    const engine::Audio& audio = extras.game.chain.host().audio();
    extras.game.tap(*panel->slots()->spinButton());
    // A voice of 0 means that the reel's loop has not started, so this waits until all three are
    // turning.
    ASSERT_TRUE(extras.game.chain.runUntil([&reels] {
        return reels[0]->spinVoice() != 0 && reels[1]->spinVoice() != 0 &&
               reels[2]->spinVoice() != 0;
    }));
    // The ids are copied so that the loops can still be asked about once the reels have stopped.
    const std::vector<engine::VoiceId> voices = {reels[0]->spinVoice(), reels[1]->spinVoice(),
                                                 reels[2]->spinVoice()};
    EXPECT_NE(voices[0], voices[1]);
    EXPECT_NE(voices[1], voices[2]);
    for (const engine::VoiceId voice : voices) {
        EXPECT_TRUE(audio.isPlaying(voice)) << "three loops at once";
    }
    // The reels stop from the left, each with its own loop.
    for (std::size_t stopped = 0; stopped < reels.size(); ++stopped) {
        ASSERT_TRUE(extras.game.chain.runUntil([&] { return !reels[stopped]->spinning(); }));
        for (std::size_t reel = 0; reel < reels.size(); ++reel) {
            // After reel 0 stops, its loop is silent and loops 1 and 2 still play; after reel 2,
            // all are silent. A shared loop or one stopped too early would break the pattern.
            EXPECT_EQ(audio.isPlaying(voices[reel]), reel > stopped)
                << "reel " << reel << " once reel " << stopped << " has stopped";
        }
    }
}

TEST(MapExtras, APaidSpinThatCannotBePaidSendsNothing) {
    Extras extras(Build::Web);
    ASSERT_TRUE(extras.ready);
    auto* panel = extras.open<DailyBonusPanel>(OpenPanelEvent::DAILY_BONUS_PANEL,
                                               Value::object({{"shownAutomatically", false}}));
    ASSERT_NE(panel, nullptr);
    // Uses up the free spin, so the next tap has to be paid for.
    spin(extras, *panel);
    Heard heard;
    UserModel& user = Context::userModel();
    // Adds the difference that leaves the balance exactly one coin short of the price, the closest
    // case that must be refused.
    user.alterCoins(DailyBonusModel::SPIN_COST - 1 - user.coins());
    const auto before = extras.game.chain.serverPaths().size();
    extras.game.tap(*panel->slots()->spinButton());
    EXPECT_EQ(heard.noCurrency, std::vector<std::string>{"coins"});
    // An unchanged number of requests shows that the refusal was made before the server was asked.
    EXPECT_EQ(extras.game.chain.serverPaths().size(), before);
    EXPECT_TRUE(panel->slots()->spinButton()->isEnabled());
}

TEST(MapExtras, TheMapsDailyBonusButtonWaitsForTheSpinAndOpensThePanel) {
    Extras extras(Build::Web);
    ASSERT_TRUE(extras.ready);
    // A player who has won a level starts on the map.
    extras.game.chain.server.client().batch(
        extras.player(), Value::list({server::testing::item("UserService", "saveUserData",
                                                            Value::list({1, 900, 2}))}));
    ASSERT_TRUE(extras.restart(false));
    ASSERT_TRUE(extras.game.chain.runUntil(
        [&extras] { return extras.game.chain.currentScreen() == "mapScreen"; }));
    auto* screen = dynamic_cast<MapScreen*>(Context::screensManager().getScreen("mapScreen").get());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->dailyBonusButton(), nullptr) << "off in the shipped build";
    // With the switch on, the screen as it is built anew has the button.
    MapScreen::ENABLE_DAILY_BONUS = true;
    // A language change makes the screen build its contents anew while the screen object stays, so
    // the pointer taken above remains in use.
    Context::dispatcher()->dispatch(UserEvent::LOCALE_CHANGE);
    // The button is absent until the rebuild, so the pointer is tested before its visibility.
    ASSERT_TRUE(extras.game.chain.runUntil(
        [screen] { return screen->dailyBonusButton() && screen->dailyBonusButton()->visible(); }));
    extras.game.chain.host().run(3);
    extras.game.tap(*screen->dailyBonusButton());
    extras.game.chain.host().run(1);
    auto* panel = extras.game.find<DailyBonusPanel>();
    ASSERT_NE(panel, nullptr);
    spin(extras, *panel);
    panel->close();
    extras.game.chain.host().run(1);
    // The map hears the panel close and renews its buttons: a paid spin is still on offer.
    EXPECT_TRUE(screen->dailyBonusButton()->visible());
}

TEST(MapExtras, DrawInEveryLayout) {
    for (const Build build : BUILDS) {
        Extras extras(build, true);
        ASSERT_TRUE(extras.ready) << extras.game.layoutName();
        // Keeps a picture of an open panel, then closes it and runs a second so that it does not
        // show in the next picture.
        const auto keep = [&extras](core::Panel* panel, const char* id) {
            ASSERT_NE(panel, nullptr) << id << " " << extras.game.layoutName();
            extras.game.keepPicture(id);
            panel->close();
            extras.game.chain.host().run(1);
        };
        keep(extras.open<UnlockPanel>(OpenPanelEvent::UNLOCK_PANEL,
                                      testLock(Context::userModel().value() + 25).toObject()),
             "unlockPanel");
        auto* bonus = extras.open<DailyBonusPanel>(OpenPanelEvent::DAILY_BONUS_PANEL,
                                                   Value::object({{"shownAutomatically", false}}));
        ASSERT_NE(bonus, nullptr);
        extras.game.keepPicture("dailyBonusPanel");
        // The same panel is drawn twice, before the spin and after it, so it is closed only after
        // the second picture.
        spin(extras, *bonus);
        keep(bonus, "dailyBonusPanelAfterSpin");
        // Opened through the pop-up manager directly and not by an event, so the time for its
        // opening is run here.
        Context::popUpManager().createPanel<SettingsPanel>();
        extras.game.chain.host().run(1);
        keep(extras.game.find<SettingsPanel>(), "settingsPanel");

        const ChestVO& chest = Context::levelsModel().chests().at(0);
        auto piece = extras.place<MapChest>(chest);
        auto lock = extras.place<MapLock>(testLock(Context::userModel().value() + 25));
        // Both pieces were placed at the middle of the stage; moving the lock aside keeps the two
        // apart in the picture.
        lock->setX(lock->x() - 120);
        lock->setActive(true);
        extras.game.chain.host().run(0.5);
        extras.game.keepPicture("mapLockAndChest");
        piece->removeFromParent(true);
        lock->removeFromParent(true);
    }
}

} // namespace
} // namespace fendle
