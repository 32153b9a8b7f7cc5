// The friend picker and the send-lives panel: which friends they list, which touches choose
// one, and what the buttons send.

#include <set>

#include <gmock/gmock.h>

#include "core/managers/PopUpManager.h"
#include "engine/base/Actor.h"
#include "engine/data/Json.h"
#include "engine/scene/InputField.h"
#include "fendle/config/SetupMap.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/panels/DealsPanel.h"
#include "fendle/view/panels/InviteFriendsPanel.h"
#include "fendle/view/panels/PanelFixture.h"
#include "fendle/view/panels/SendLivesPanel.h"

namespace fendle {
namespace {

using Build = PanelFixture::Build;
using engine::Value;
using testing::ElementsAre;

// Runs the two panels inside a loaded game and works them as a player would. A test fills the
// friends model with generated people, opens a panel through the dispatcher with openOn, then
// taps, types or drags, and reads the result from the rows, the buttons and the calls made to the
// page. The friends go in before the panel opens, as does the select-all setting where a test
// depends on it. That setting is static and outlives the game of a single test, so a test that
// turns it on turns it off again; Configured does the same for a configuration key.
Value invitable(const std::vector<std::string>& names) {
    Value list = Value::list({});
    for (std::size_t index = 0; index < names.size(); ++index) {
        list.push(Value::object({{"uid", "fb" + std::to_string(index)},
                                 {"first_name", names[index]},
                                 {"pic_square", ""}}));
    }
    return list;
}

// Counting from 1000 keeps the numbers at four digits for up to 9000 names, so that sorting as
// text is sorting by number. With plain indices "Friend10" would come before "Friend9".
std::vector<std::string> numbered(const std::string& stem, int count) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        names.push_back(stem + std::to_string(1000 + index));
    }
    return names;
}

/// Game friends, the first `cooling` of them still in their send-life cool-down.
Value players(int count, int cooling) {
    Value list = Value::list({});
    for (int index = 0; index < count; ++index) {
        // The id and the name both follow the index, and the cool-down goes to the lowest indices:
        // players(3, 1) gives p0 3600 and leaves p1 and p2 at 0. The people who cannot have a life
        // thus stand first in the input, so a panel that merely kept the input order would be
        // caught.
        list.push(Value::object({{"userId", "p" + std::to_string(index)},
                                 {"username", "Player" + std::to_string(1000 + index)},
                                 {"sendLifeCooldown", index < cooling ? 3600 : 0}}));
    }
    return list;
}

// Keeps the order of the rows, so a comparison with the result checks the sorting as well as the
// choice. The strings are the vector's own and stay usable whatever happens to the rows
// afterwards.
std::vector<std::string> namesOf(const std::vector<FriendItem*>& rows) {
    std::vector<std::string> names;
    names.reserve(rows.size());
    for (const FriendItem* row : rows) {
        names.push_back(row->username());
    }
    return names;
}

// Sends the event that asks for the panel and lets a second pass before looking for it. The result
// is null if no such panel is found, so callers assert on it before use.
template <class Panel>
Panel* openOn(PanelFixture& game, OpenPanelEvent::Type id, Value initObj = nullptr) {
    OpenPanelEvent event;
    event.initObj = std::move(initObj);
    Context::dispatcher()->dispatch(id, event);
    game.chain.host().run(1);
    return game.find<Panel>();
}

/// A touch on the row that ends the offset away, in stage units (which are the row's).
void touch(PanelFixture& game, const engine::DisplayObject& row, engine::Point offset) {
    const engine::Rectangle bounds = row.getBounds(nullptr);
    // The touch begins 40 units in from the left edge and halfway down the row. The host runs
    // between touching, moving and letting go, so the panel meets them one after another, as in a
    // real drag.
    const engine::Point start{bounds.x + 40, bounds.y + bounds.height / 2};
    hosts::HeadlessHost& host = game.chain.host();
    host.touchDown(1, start);
    host.run(0.05);
    host.touchMove(1, start + offset);
    host.run(0.05);
    host.touchUp(1, start + offset);
    host.run(0.1);
}

TEST(FriendPicker, ShowsAtMostFiftyInNameOrderAndAnotherChoiceAtEachRefresh) {
    PanelFixture game(Build::Web);
    ASSERT_TRUE(game.loaded);
    Context::friendsModel().registerFacebookFriends(invitable(numbered("Friend", 120)));
    auto* panel = openOn<InviteFriendsPanel>(game, OpenPanelEvent::INVITE_FRIENDS_PANEL);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->mode(), InviteFriendsPanel::Mode::Invite);
    EXPECT_EQ(panel->titleText(), "Invite friends");
    // Whole lists are compared. They are sorted, so two draws of the same fifty friends would be
    // equal and collapse into one entry; more than one entry proves that the choice changed. Four
    // equal draws of 50 out of 120 by chance are practically impossible.
    std::set<std::vector<std::string>> choices;
    // The first pass looks at the list as it was at opening, the next three at what the previous
    // pass's refresh drew.
    for (int refresh = 0; refresh < 4; ++refresh) {
        const std::vector<std::string> shown = namesOf(panel->shownItems());
        ASSERT_EQ(shown.size(), 50U);
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
        choices.insert(shown);
        panel->refresh();
    }
    EXPECT_GT(choices.size(), 1U) << "each refresh draws its own fifty";
}

TEST(FriendPicker, SearchesTheStartOfNamesInAnyCaseAndSendsOnlyWhatItShows) {
    PanelFixture game(Build::Web, false, true);
    ASSERT_TRUE(game.loaded);
    // Nobody may be chosen at opening, or the confirm button would be enabled before the first
    // tap.
    SetupMap::SELECT_ALL_FRIENDS = false;
    Context::friendsModel().registerFacebookFriends(
        invitable({"adam", "Zoe", "jolene", "Ann Jones", "JOE", "Jonas", "Ben"}));
    auto* panel = openOn<InviteFriendsPanel>(game, OpenPanelEvent::INVITE_FRIENDS_PANEL);
    ASSERT_NE(panel, nullptr);
    // Names sort by character code: capitals first.
    EXPECT_THAT(namesOf(panel->shownItems()),
                ElementsAre("Ann Jones", "Ben", "JOE", "Jonas", "Zoe", "adam", "jolene"));
    EXPECT_FALSE(panel->confirmButton()->isEnabled());
    EXPECT_FALSE(panel->selectAllButton()->isSelected());

    game.tap(*panel->searchField());
    // Typing follows the tap on the field, which gives it the input. "jo" finds "JOE", "Jonas" and
    // "jolene", which differ in case, but not "Ann Jones", where it starts the second word.
    game.chain.host().type("jo");
    game.chain.host().run(0.1);
    EXPECT_THAT(namesOf(panel->shownItems()), ElementsAre("JOE", "Jonas", "jolene"));
    // Row 1 of the filtered list is Jonas; in the full list he is row 3, where he is looked up
    // again below.
    game.tap(*panel->shownItems()[1]);
    EXPECT_TRUE(panel->confirmButton()->isEnabled());

    // Back in the search, the text starts afresh and Jonas is still checked; hidden by another
    // search, he is not sent to.
    game.tap(*panel->searchField());
    EXPECT_EQ(panel->shownItems().size(), 7U);
    EXPECT_TRUE(panel->shownItems()[3]->isSelected());
    game.chain.host().type("b");
    game.chain.host().run(0.1);
    ASSERT_THAT(namesOf(panel->shownItems()), ElementsAre("Ben"));
    // Jonas is still chosen but not shown, so the button goes by the visible rows alone.
    EXPECT_FALSE(panel->confirmButton()->isEnabled());
    // With the filter on, this adds Ben, the one row shown.
    game.tap(*panel->selectAllButton());
    EXPECT_TRUE(panel->shownItems()[0]->isSelected());
    game.tap(*panel->confirmButton());
    EXPECT_TRUE(panel->isClosing());
    const auto& calls = game.chain.pageCalls();
    const auto invite = std::find_if(calls.begin(), calls.end(), [](const auto& call) {
        return call.function == "Vek_invite_js";
    });
    ASSERT_NE(invite, calls.end());
    // The first argument is a JSON list of ids. A size of 1 shows that Jonas, who is "fb5", was
    // left out.
    EXPECT_EQ(engine::Json::read(invite->arguments.at(0))->size(), 1U);
    // Ids follow the order in which the names were registered, not the sorted order: Ben is the
    // seventh name, index 6.
    EXPECT_EQ((*engine::Json::read(invite->arguments.at(0)))[0].asText(), "fb6");
}

TEST(FriendPicker, ATouchTogglesAFriendOnlyWhenItEndsNearWhereItBegan) {
    struct Case {
        engine::Point offset;
        bool toggles;
    };
    // 16.9 and 17 close in on the limit from both sides. The last case moves straight down, as
    // when scrolling the list, and shows that vertical movement counts too.
    const Case cases[] = {{{16, 0}, true}, {{16.9, 0}, true}, {{17, 0}, false}, {{0, 40}, false}};
    PanelFixture game(Build::Landscape);
    ASSERT_TRUE(game.loaded);
    SetupMap::SELECT_ALL_FRIENDS = false;
    Context::friendsModel().registerFacebookFriends(invitable({"Ann", "Ben", "Cleo", "Dan"}));
    auto* panel = openOn<InviteFriendsPanel>(game, OpenPanelEvent::INVITE_FRIENDS_PANEL);
    ASSERT_NE(panel, nullptr);
    // The cases share one panel, so the selection carries over: the first turns the row on, the
    // second turns it off, and the others leave it. Hence the comparison with the state just
    // before the touch.
    for (const Case& each : cases) {
        FriendItem* row = panel->shownItems()[0];
        const bool before = row->isSelected();
        touch(game, *row, each.offset);
        EXPECT_EQ(row->isSelected() != before, each.toggles)
            << each.offset.x << " " << each.offset.y;
    }
}

TEST(FriendPicker, TheSelectAllSettingChoosesEveryShownFriendAtOpening) {
    for (const bool all : {true, false}) {
        PanelFixture game(Build::Web);
        ASSERT_TRUE(game.loaded);
        // Set before the panel opens, since the choice is made at opening.
        SetupMap::SELECT_ALL_FRIENDS = all;
        Context::friendsModel().registerFacebookFriends(invitable({"Ann", "Ben"}));
        auto* panel = openOn<InviteFriendsPanel>(game, OpenPanelEvent::INVITE_FRIENDS_PANEL);
        ASSERT_NE(panel, nullptr);
        for (const FriendItem* row : panel->shownItems()) {
            EXPECT_EQ(row->isSelected(), all);
        }
        EXPECT_EQ(panel->selectAllButton()->isSelected(), all);
        EXPECT_EQ(panel->confirmButton()->isEnabled(), all);
        SetupMap::SELECT_ALL_FRIENDS = false;
    }
}

TEST(FriendPicker, GiftsGoOnlyToFriendsWhoPlay) {
    PanelFixture game(Build::Web);
    ASSERT_TRUE(game.loaded);
    Context::friendsModel().registerFacebookFriends(invitable({"Ann", "Ben"}));
    // The "gift" entry turns the picker from inviting to giving. Ann and Ben are registered as
    // Facebook friends but not as game friends, so neither is listed.
    auto* panel = openOn<InviteFriendsPanel>(game, OpenPanelEvent::INVITE_FRIENDS_PANEL,
                                             Value::object({{"gift", "smash"}}));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->titleText(), "Send a gift");
    EXPECT_TRUE(panel->shownItems().empty());
    // Select-all is ticked even over an empty list, so it says nothing about whether there is
    // anyone to send to; the confirm button does.
    EXPECT_TRUE(panel->selectAllButton()->isSelected());
    EXPECT_FALSE(panel->confirmButton()->isEnabled());
}

// Changes one configuration key for the length of a scope and puts the earlier value back at its
// end. The change is made through a local Value and counts on reaching the configuration the
// panels read.
struct Configured {
    explicit Configured(const std::string& key, Value value) : key(key) {
        Value config = Context::config();
        // Read before the new value is set, or there would be nothing to go back to.
        kept = config[key];
        config.set(key, std::move(value));
    }
    ~Configured() {
        Value config = Context::config();
        config.set(key, kept);
    }
    std::string key;
    Value kept;
};

TEST(SendLives, ListsFriendsWhoCanHaveALifeFirstUpToTheLimit) {
    struct Case {
        const char* what;
        int friends;
        int cooling;
        Value limit;
        std::size_t shown;
        std::size_t disabled;
    };
    // In the first case 50 of the 80 can have a life, which fills the 40 places, so no disabled
    // row appears. A null limit falls back to 50 rows. In the last case the friends in cool-down
    // are still listed, all disabled, because there is room for them.
    const Case cases[] = {
        {"80 friends, 30 cooling, a limit of 40", 80, 30, 40, 40, 0},
        {"no limit in the tuning", 80, 0, nullptr, 50, 0},
        {"10 friends, all cooling", 10, 10, 40, 10, 10},
    };
    for (const Case& each : cases) {
        PanelFixture game(Build::Web);
        ASSERT_TRUE(game.loaded);
        SetupMap::SELECT_ALL_FRIENDS = true;
        // Declared after the game and so destroyed before it: the key is restored while the loaded
        // game is still there.
        Configured limit("SEND_LIVES_MAX_FRIENDS", each.limit);
        Context::friendsModel().loadGameFriends(players(each.friends, each.cooling));
        auto* panel = openOn<SendLivesPanel>(game, OpenPanelEvent::SEND_LIVES_PANEL);
        ASSERT_NE(panel, nullptr) << each.what;
        const std::vector<FriendItem*> shown = panel->shownItems();
        EXPECT_EQ(shown.size(), each.shown) << each.what;
        const auto disabled = static_cast<std::size_t>(std::count_if(
            shown.begin(), shown.end(), [](const FriendItem* row) { return row->disabled(); }));
        EXPECT_EQ(disabled, each.disabled) << each.what;
        EXPECT_TRUE(panel->selectAllButton()->isSelected()) << each.what;
        // One row that can be chosen is enough to enable sending, as select-all has chosen it
        // already. With 10 disabled out of 10 the button stays off.
        EXPECT_EQ(panel->sendButton()->isEnabled(), disabled < shown.size()) << each.what;
        for (FriendItem* row : shown) {
            // A friend in the cool-down says why on the web.
            EXPECT_EQ(Context::popUpManager().getToolTip(row) != nullptr, row->disabled());
        }
        SetupMap::SELECT_ALL_FRIENDS = false;
    }
}

TEST(SendLives, SendsToTheChosenAndGoesOnWithTheMapsPopUpsHoweverItCloses) {
    enum class Road { Send, Close, Manager };
    for (const Road road : {Road::Send, Road::Close, Road::Manager}) {
        const char* what = road == Road::Send    ? "sent"
                           : road == Road::Close ? "closed"
                                                 : "closed by the pop-up manager";
        PanelFixture game(Build::Web);
        ASSERT_TRUE(game.loaded);
        // One of the three is cooling from the start, which leaves two to send to.
        Context::friendsModel().loadGameFriends(players(3, 1));
        engine::Actor deals;
        int dealsAsked = 0;
        // Counts the requests for the deal. Exactly one is expected on each road, so both a
        // forgotten and a doubled continuation fail.
        deals.listen(Context::dispatcher(), OpenPanelEvent::DEALS_PANEL, [&] { ++dealsAsked; });
        auto* panel = openOn<SendLivesPanel>(game, OpenPanelEvent::SEND_LIVES_PANEL);
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->showsNoFriends());
        // The introductory deal is the next of the map's pop-ups in this build.
        SetupMap::DEAL_ALLOWED = true;
        SetupMap::SHOW_DEAL_POPUP = true;
        // The deal opens by itself once a run, and each case is a run of its own.
        DealsPanel::shownAutomatically = false;
        switch (road) {
        case Road::Send:
            // Chooses the two friends who can have a life; the third is in cool-down.
            game.tap(*panel->selectAllButton());
            game.tap(*panel->sendButton());
            break;
        case Road::Close:
            panel->close();
            break;
        case Road::Manager:
            Context::popUpManager().closeAllPanels();
            break;
        }
        game.chain.host().run(0.15);
        EXPECT_EQ(dealsAsked, 1) << what;
        const FriendsModel& friends = Context::friendsModel();
        int cooling = 0;
        for (const FriendVO& each : friends.gameFriends()) {
            cooling += friends.canSendLife(&each) ? 0 : 1;
        }
        // Sending puts the two recipients in cool-down beside the first, making 3. Closing without
        // sending leaves the 1.
        EXPECT_EQ(cooling, road == Road::Send ? 3 : 1) << what;
        SetupMap::DEAL_ALLOWED = false;
        SetupMap::SHOW_DEAL_POPUP = false;
    }
}

TEST(SendLives, IsOfferedAfterALevelOnlyEveryFewLevelsStarted) {
    PanelFixture game(Build::Web);
    ASSERT_TRUE(game.loaded);
    Context::friendsModel().loadGameFriends(players(2, 0));
    UserModel& user = Context::userModel();
    for (int level = 1; level <= 3; ++level) {
        user.setCurrentLevel(level);
        user.saveUserScore(1000, 1);
    }
    // A chance of 1 takes luck out of it, so the counter alone decides: with showAfterGames at 2,
    // counters 2 and 4 offer the panel and 3 does not.
    Configured sure(
        "SEND_LIVES_LEVELS",
        Value::object({{"showAfterGames", 2}, {"showChance", 1}, {"showAtStart", false}}));
    for (const int started : {2, 4, 3}) {
        Context::gameModel().setGameSessionsCounter(started);
        EXPECT_EQ(SendLivesPanel::shouldDisplay(), started % 2 == 0) << started;
    }
    // Lies over the earlier setting of the same key. The two are destroyed in reverse order, so
    // this one brings back the values of the first, and the first then brings back the original.
    Configured never(
        "SEND_LIVES_LEVELS",
        Value::object({{"showAfterGames", 2}, {"showChance", 0}, {"showAtStart", false}}));
    // The counter was already shown to be due at 2, so the refusal comes from the chance of 0.
    Context::gameModel().setGameSessionsCounter(2);
    EXPECT_FALSE(SendLivesPanel::shouldDisplay());
}

} // namespace
} // namespace fendle
