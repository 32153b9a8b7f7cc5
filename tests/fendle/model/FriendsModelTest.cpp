/*
 * Checks how social friends and game friends are merged, ranked and sent lives. The fixture loads
 * a player with scores of their own, so that rankings can include or leave out that player.
 * Friends arrive through two loaders, `registerFacebookFriends` and `loadGameFriends`, and the
 * order of those calls must not decide which list a friend ends up in. Outgoing effects are read
 * from the queued service calls, the recorded gifts and the two event counters.
 */
#include <gmock/gmock.h>

#include "ModelsFixture.h"
#include "core/managers/LangManager.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/model/ViewLinks.h"

namespace fendle {
namespace {

using engine::Value;
using testing::ElementsAre;

// Keeps the order of the list, since the tests compare sorting as well as membership.
std::vector<std::string> namesOf(const std::vector<FriendVO>& friends) {
    std::vector<std::string> names;
    names.reserve(friends.size());
    for (const FriendVO& someone : friends) {
        names.push_back(someone.username);
    }
    return names;
}

struct FriendsModelTest : ModelsFixture {
    FriendsModelTest() {
        // The hook reads the member each time it is asked, so a test can turn the gifts off after
        // the models have started.
        ViewLinks::isLifeGiftEnabled = [this] { return lifeGiftEnabled; };
        start([this](Context::Container& container) {
            container.add<core::LangManager>(std::make_shared<core::LangManager>());
            container.add<UserModel>(std::make_shared<UserModel>());
            container.add<LevelsModel>(std::make_shared<LevelsModel>());
            container.add<ModelCalls>(calls);
            container.add<FriendsModel>(std::make_shared<FriendsModel>());
        });
        // The cooldown is configured in hours while the friends hold it in seconds: 24 here
        // becomes 24 * 3600 after a life is sent.
        Context::registerConfig(json(R"({"SEND_LIFE_COOLDOWN": 24})"));
        Context::userModel().loadUserData(json(R"({"userId": "me", "username": "Me",
            "highScores": [900, 40], "levelStars": [3, 1]})"));
        root->addEventListener(UserEvent::FRIENDS_CHANGE, engine::Owner::forever(),
                               [this] { ++friendsChanges; });
        root->addEventListener(UserEvent::FRIENDS_LIVES_SENT, engine::Owner::forever(),
                               [this] { ++livesSent; });
    }
    // Puts back the hook that was there before, as the one set in the constructor captures this
    // fixture.
    ~FriendsModelTest() override { ViewLinks::isLifeGiftEnabled = previousLifeGift; }

    // Initialised before the constructor's body runs, and so it still catches the earlier hook.
    // Assigning it in the body after the replacement would save the wrong one.
    std::function<bool()> previousLifeGift = ViewLinks::isLifeGiftEnabled;

    FriendsModel& friends() { return Context::friendsModel(); }
    // Returns a copy as of now, so ask again after a change. The id must be known, because the
    // result is dereferenced unchecked.
    FriendVO gameFriend(const std::string& id) { return *friends().getFriendById(id); }

    std::shared_ptr<RecordingCalls> calls = std::make_shared<RecordingCalls>();
    bool lifeGiftEnabled = true;
    int friendsChanges = 0;
    int livesSent = 0;
};

// Sorting by character code puts capitals before small letters, hence "Zed" ahead of "abe".
TEST_F(FriendsModelTest, KeepsEachFriendInOneListSortedByCharacterCode) {
    friends().registerFacebookFriends(json(R"([
        {"uid": "b", "first_name": "bea", "pic_square": "b.png"},
        {"uid": "z", "first_name": "Zed", "pic_square": "z.png"},
        {"uid": "a", "first_name": "abe", "pic_square": "a.png"}])"));
    EXPECT_EQ(friendsChanges, 1);
    EXPECT_THAT(namesOf(friends().invitedFriends()), ElementsAre("Zed", "abe", "bea"));

    // A player found among the game friends leaves the invitable ones, and the own id adds
    // nobody.
    friends().loadGameFriends(json(R"([
        {"userId": "b", "username": "bea", "highScores": [10]},
        {"userId": "me", "username": "Me again"},
        {"username": "no id"}])"));
    EXPECT_THAT(namesOf(friends().gameFriends()), ElementsAre("bea"));
    EXPECT_THAT(namesOf(friends().invitedFriends()), ElementsAre("Zed", "abe"));
    // Loading game friends took "bea" out of the invitable list without another `FRIENDS_CHANGE`.
    EXPECT_EQ(friendsChanges, 1);

    // The other way round: a social friend who plays already is not invitable.
    friends().registerFacebookFriends(json(R"([{"uid": "b", "first_name": "bea"}])"));
    EXPECT_THAT(namesOf(friends().invitedFriends()), ElementsAre("Zed", "abe"));
    EXPECT_THAT(namesOf(friends().allFriends()), ElementsAre("Zed", "abe", "bea"));

    // A second answer updates what it names and keeps the others.
    friends().loadGameFriends(json(R"([{"userId": "c", "username": "Cy"},
        {"userId": "b", "highScores": [10, 20]}])"));
    EXPECT_THAT(namesOf(friends().gameFriends()), ElementsAre("Cy", "bea"));
    EXPECT_EQ(gameFriend("b").highScores, (std::vector<int>{10, 20}));

    // Null empties the invitable list. The count of 2 covers three registrations, so not each of
    // them is announced.
    friends().registerFacebookFriends(nullptr);
    EXPECT_TRUE(friends().invitedFriends().empty());
    EXPECT_EQ(friendsChanges, 2);
}

// Ann's list runs to level 12 with a gap of zeros, Bob's to level 2 and Cat's to level 1, which
// gives gaps, ties and short lists in one set of data.
TEST_F(FriendsModelTest, AnswersTheLevelQuestionsWithThePlayerAmongTheFriends) {
    friends().loadGameFriends(json(R"([
        {"userId": "a", "username": "Ann", "highScores": [500, 70, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5],
         "levelStars": [1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1], "photoPath": "ann.png"},
        {"userId": "b", "username": "Bob", "highScores": [900, 70], "levelStars": [3, 2]},
        {"userId": "c", "username": "Cat", "highScores": [100]}])"));

    // A friend belongs to the furthest level reached, not to each level with a score. Ann has 70
    // points on level 2 but appears only at 12, and level 11, where she has 0, has nobody.
    EXPECT_THAT(namesOf(friends().getLevelFriends(12)), ElementsAre("Ann"));
    EXPECT_THAT(namesOf(friends().getLevelFriends(2)), ElementsAre("Bob"));
    EXPECT_TRUE(friends().getLevelFriends(11).empty());

    // The player joins the ranking unless the second argument is false. Bob and the player tie at
    // 900 with Bob first, and a level where nobody scored gives an empty list.
    EXPECT_THAT(namesOf(friends().getTopScoresProvider(1)), ElementsAre("Bob", "Me", "Ann", "Cat"));
    EXPECT_THAT(namesOf(friends().getTopScoresProvider(1, false)),
                ElementsAre("Bob", "Ann", "Cat"));
    EXPECT_TRUE(friends().getTopScoresProvider(3).empty());
    // A tie goes to the first in list order.
    EXPECT_EQ(friends().getLevelOpponent(2)->username, "Ann");
    EXPECT_FALSE(friends().getLevelOpponent(3));

    // Levels count from 1, so level 0 gives 0, just as an unknown id does.
    EXPECT_EQ(friends().getBestScore("me", 2), 40);
    EXPECT_EQ(friends().getBestScore("nobody", 1), 0);
    EXPECT_EQ(friends().getBestScore("b", 0), 0);
    EXPECT_EQ(friends().getFriendPhoto("a"), "ann.png");
    EXPECT_EQ(friends().getFriendPhoto("nobody"), "");
    // Zeros in the gap do not count: Ann has finished levels 1, 2 and 12, which makes 3.
    EXPECT_EQ(friends().getTotalFinishedLevels("a"), 3);
    EXPECT_EQ(friends().getTotalFinishedLevels("me"), 2);
    EXPECT_TRUE(friends().isGameFriend("me"));
    EXPECT_FALSE(friends().isGameFriend("nobody"));
}

// Three ids cover the cases: "a" still has 30 seconds to wait, "b" is free, and "nobody" is no
// friend at all.
TEST_F(FriendsModelTest, SendsLivesOnlyToFriendsWhoseCooldownHasRunOut) {
    friends().loadGameFriends(json(R"([
        {"userId": "a", "username": "Ann", "sendLifeCooldown": 30},
        {"userId": "b", "username": "Bob"}])"));
    std::vector<std::string> ids = {"a", "b", "nobody"};
    friends().sendLife(ids);

    // `sendLife` trims the caller's list to the ids that were really sent to, so a caller that
    // needs the full list must keep its own copy.
    EXPECT_THAT(ids, ElementsAre("b"));
    EXPECT_EQ(gameFriend("b").sendLifeCooldown, 24 * 3600);
    EXPECT_THAT(queuedCalls(), ElementsAre("FriendsService.sendLives"));
    // The call has one argument, itself a list of ids, hence the double brackets.
    EXPECT_EQ(queuedParams(0), json(R"([["b"]])"));
    EXPECT_THAT(calls->gifts, ElementsAre("life: b"));
    EXPECT_EQ(livesSent, 1);
    // With "b" now cooling down as well, no friend is left to receive a life.
    EXPECT_FALSE(friends().areFriendsForLives());

    // Nobody left to send to: nothing goes out, and it is still announced.
    friends().sendLife({"a"});
    EXPECT_EQ(queuedCalls().size(), 1u);
    EXPECT_EQ(livesSent, 2);
    friends().sendLife(std::vector<std::string>());
    EXPECT_EQ(queuedCalls().size(), 1u);
    EXPECT_THAT(calls->gifts, ElementsAre("life: b"));
    EXPECT_EQ(livesSent, 3);
}

// Bob has no cooldown, so the switch alone stops the gift. It must also leave his cooldown at 0,
// or he would be blocked once gifts come back on.
TEST_F(FriendsModelTest, SendsNoLivesWhileGiftsOfLivesAreOff) {
    lifeGiftEnabled = false;
    friends().loadGameFriends(json(R"([{"userId": "b", "username": "Bob"}])"));
    EXPECT_FALSE(friends().areFriendsForLives());
    friends().sendLife({"b"});
    EXPECT_TRUE(queuedCalls().empty());
    EXPECT_TRUE(calls->gifts.empty());
    EXPECT_EQ(gameFriend("b").sendLifeCooldown, 0);
}

TEST_F(FriendsModelTest, CooldownsRunDownWithTheClockAndTheirEndIsAnnouncedOnce) {
    friends().loadGameFriends(json(R"([
        {"userId": "a", "username": "Ann", "sendLifeCooldown": 3},
        {"userId": "b", "username": "Bob", "sendLifeCooldown": 3},
        {"userId": "c", "username": "Cat", "sendLifeCooldown": 10}])"));
    // Cooldowns fall by whole seconds: 2.5 seconds take 2 from the 3, and at 3.5 seconds the third
    // is gone. Ann and Bob end on the same tick and share one `FRIENDS_LIVES_SENT`.
    host.run(2.5);
    EXPECT_EQ(gameFriend("a").sendLifeCooldown, 1);
    EXPECT_EQ(livesSent, 0);
    host.run(1);
    EXPECT_EQ(gameFriend("a").sendLifeCooldown, 0);
    EXPECT_EQ(gameFriend("c").sendLifeCooldown, 7);
    EXPECT_EQ(livesSent, 1);
    EXPECT_TRUE(friends().areFriendsForLives());
}

} // namespace
} // namespace fendle
