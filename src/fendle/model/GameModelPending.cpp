/*
 * Builds the list of panels, map events and tutorial triggers that are to follow a finished level.
 * pendingEventsFor sets the order: the level end panel, the social panels, the shares, the map
 * unlocks and last the tutorial trigger. addSocialPanels and addShares append to the same list, so
 * the place of their calls decides the place of their panels. The methods are const and change
 * nothing in the model; they read the result and the state of the other models, after endGame has
 * done its saving.
 */
#include <optional>

#include "core/managers/LangManager.h"
#include "fendle/Context.h"
#include "fendle/events/MapEvent.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/ModelCalls.h"
#include "fendle/model/PendingEvents.h"
#include "fendle/model/TutorialsModel.h"
#include "fendle/model/UserModel.h"

namespace fendle {

namespace {

/// The friend ahead of whom a player must be before the passed-friend panel may show.
constexpr int PASSED_FRIEND_FROM_LEVEL = 3;

/// The place of the level in a CONFIG list of level numbers.
std::optional<std::size_t> placeIn(std::string_view key, int level) {
    // The place counts from 0, and the first match wins if a level is listed twice. A value that
    // is not a list is treated like a list without the level.
    const engine::Value& list = Context::config()[key];
    if (!list.isList()) {
        return std::nullopt;
    }
    for (std::size_t place = 0; place < list.size(); ++place) {
        if (list[place].asInt() == level) {
            return place;
        }
    }
    return std::nullopt;
}

bool listHolds(std::string_view key, int level) {
    return placeIn(key, level).has_value();
}

engine::Value shareOf(std::string_view kind, std::string_view picture, std::string_view shareType) {
    // The three text names follow from the kind: "beatBoss" gives "panel_share_beatBoss_title",
    // and so on. A new kind therefore needs texts under all three names.
    const std::string prefix = "panel_share_" + std::string(kind);
    return engine::Value::object({{"title", prefix + "_title"},
                                  {"subtitle", prefix + "_subtitle"},
                                  {"footer", prefix + "_footer"},
                                  {"picture", picture},
                                  {"shareType", shareType}});
}

} // namespace

engine::Value GameModel::pendingEventsFor(const LevelResult& result) const {
    const UserModel& user = Context::userModel();
    const int level = result.levelNo;
    const int completed = user.maxCompletedLevel();
    const bool won = result.ending == END_SUCCESS;
    engine::Value events = engine::Value::list();
    events.push(PendingEvents::openPanel(OpenPanelEvent::LEVEL_END_PANEL.name, result.toObject(),
                                         !Context::isMobile()));
    if (Context::isOnline()) {
        addSocialPanels(events, result);
    }
    if (Context::isFBConnected() && won) {
        addShares(events, result);
    }
    // Only a win on the furthest completed level unlocks something on the map; winning an older
    // level again does not.
    if (won && completed == level) {
        if (listHolds("ZONE_UNLOCK_LEVELS", level)) {
            events.push(PendingEvents::mapEvent(MapEvent::UPDATE_CLOUDS.name));
        }
        events.push(PendingEvents::mapEvent(MapEvent::UNLOCK_LEVEL.name));
    }
    // Normally the trigger names the player's next level; the debug switch names the level just
    // played, so that a tutorial can be reached by replaying its level.
    const int tutorialLevel = TutorialsModel::TUTORIALS_DEBUG ? level : user.nextLevel();
    events.push(PendingEvents::tutorialTrigger("returnToMap", tutorialLevel));
    return events;
}

void GameModel::addSocialPanels(engine::Value& events, const LevelResult& result) const {
    const UserModel& user = Context::userModel();
    const int level = result.levelNo;
    const bool reached = user.maxCompletedLevel() == level;
    const int likeEvery = Context::config()["LIKE_PANEL_LEVELS"].asInt();
    // The rate panel goes before the like panel, so at most one of the two is added.
    if (level > 1 && reached && listHolds("RATE_PANEL_LEVELS", level) && !user.hasRated()) {
        // The test likeEvery > 0 must stand before the remainder, which would otherwise divide by
        // zero. With a value of 5, levels 5, 10 and 15 qualify.
        events.push(PendingEvents::openPanel(OpenPanelEvent::RATE_PANEL.name, nullptr));
    } else if (!Context::isMobile() && level > 1 && likeEvery > 0 && level % likeEvery == 0 &&
               reached && !Context::modelCalls().hasLiked()) {
        events.push(PendingEvents::openPanel(OpenPanelEvent::LIKE_PANEL.name, nullptr));
    }

    const bool connected = Context::isFBConnected();
    const FriendsModel& friends = Context::friendsModel();
    const auto levelCount = static_cast<int>(Context::levelsModel().levels().size());
    // The last level is left out as well as those below 3: with 50 levels, 3 to 49 qualify.
    if (connected && reached && level >= PASSED_FRIEND_FROM_LEVEL && level < levelCount) {
        const std::vector<FriendVO> passed = friends.getLevelFriends(level);
        if (!passed.empty()) {
            // One friend is shown even if several were passed: the first in the order that the
            // friends model returns.
            const FriendVO& first = passed.front();
            events.push(PendingEvents::openPanel(
                OpenPanelEvent::PASSED_FRIEND_PANEL.name,
                engine::Value::object({{"friendName", first.username},
                                       {"friendId", first.userId},
                                       {"level", level},
                                       {"myPicturePath", user.photoPath()},
                                       {"opponentPicturePath", first.photoPath}})));
        }
    }
    // The invitation takes precedence, and the send-lives panel is considered only when it is not
    // added.
    if (connected && reached && listHolds("INVITE_FRIENDS_LEVELS", level) &&
        !friends.getFriendsToInvite().empty()) {
        events.push(PendingEvents::openPanel(OpenPanelEvent::INVITE_FRIENDS_PANEL.name, nullptr));
    } else if (shouldDisplaySendLives()) {
        events.push(PendingEvents::openPanel(OpenPanelEvent::SEND_LIVES_PANEL.name, nullptr));
    }
}

// Called for wins only. One level can add up to three share panels, in the order boss, zone,
// booster.
void GameModel::addShares(engine::Value& events, const LevelResult& result) const {
    const int level = result.levelNo;
    if (Context::levelsModel().getMode(level) == BOSS_MODE) {
        engine::Value share = shareOf("beatBoss", "panels/beatenBoss", SHARE_BOSS_BEATEN);
        share.set("level", level);
        events.push(PendingEvents::openPanel(OpenPanelEvent::SHARE_PANEL.name, share));
    }
    if (const auto zone = placeIn("ZONE_UNLOCK_LEVELS", level)) {
        engine::Value share = shareOf("unlockZone", "panels/unlockZone", SHARE_ZONE_UNLOCKED);
        // Zones are numbered from 1 while places start at 0: the second level in the list, at
        // place 1, gives zone 2.
        share.set("zone", static_cast<int>(*zone) + 1);
        events.push(PendingEvents::openPanel(OpenPanelEvent::SHARE_PANEL.name, share));
    }
    const HelperVO* unlocked = Context::helpersModel().getJustUnlockedBooster();
    // The booster is found by the player's next level alone, so this test keeps a replay of an
    // older level from announcing it again.
    if (unlocked != nullptr && Context::userModel().maxCompletedLevel() == level) {
        const std::string key = "helper_" + unlocked->name;
        engine::Value share =
            shareOf("unlockBooster", "helpers/" + unlocked->name, SHARE_BOOSTER_UNLOCKED);
        // The booster's name goes in already translated, whereas the other texts are passed as
        // keys.
        share.set("subtitleParam", Context::langManager().getLang(key));
        // Replaces the common footer that shareOf has set with the booster's own description.
        share.set("footer", key + "_descr");
        share.set("helperId", unlocked->name);
        events.push(PendingEvents::openPanel(OpenPanelEvent::SHARE_PANEL.name, share));
    }
}

} // namespace fendle
