/*
 * Builds four prompts that each offer one social action: sharing a win, telling of an overtaken
 * friend, rating, and liking. Each `createChildren` starts with `makeCard`, which gives the layout
 * branch that the paths of its other parts are built on, and sets up its button through
 * `makeAction`. The texts and pictures of the share and passed-friend prompts come from `initObj`,
 * which their actions read again at the tap. The actions go out through `CallsMap` where there is
 * one; without it the prompt still closes as usual.
 */
#include "fendle/view/panels/SocialPrompts.h"

#include <cmath>

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "fendle/Context.h"
#include "fendle/events/TutorialEvent.h"
#include "fendle/model/UserModel.h"
#include "fendle/service/CallsMap.h"
#include "fendle/view/components/FriendPhoto.h"
#include "fendle/view/components/PanelCard.h"
#include "fendle/view/components/PanelParts.h"
#include "fendle/view/components/ShopParts.h"

namespace fendle {
namespace {

using engine::Value;

constexpr std::string_view RETURN_TO_MAP = "returnToMap";
constexpr std::string_view ACTION_SKIN = "panels/shareButton";
constexpr int RATING_STARS = 5;

// Null where the context has no calls map, so each caller checks before it posts.
CallsMap* calls() {
    return Context::hasCallsMap() ? &Context::callsMap() : nullptr;
}

} // namespace

std::string SocialPrompt::makeCard(std::string_view className, const std::string& title) {
    std::string branch = PanelParts::branch(className);
    PanelCard::build(*this, branch, title);
    // The close button goes straight to `close()` without running the action, yet `onClosing`
    // still follows.
    _closeButton =
        PanelParts::closeButton(*this, branch + ".closeButton", {this, [this] { close(); }});
    return branch;
}

void SocialPrompt::makeAction(const std::string& path, std::string_view labelKey,
                              std::function<void()> act) {
    // `act` is moved into the tap handler, which outlives this call. `_actionButton` is read only
    // when the tap comes, by which time the assignment has been made.
    _actionButton = PanelParts::button(*this, ACTION_SKIN, path, PanelParts::lang(labelKey),
                                       {this, [this, act = std::move(act)](const Value&) {
                                            // Disabled first, so a second tap while the prompt is
                                            // going cannot post or credit twice. `act` runs before
                                            // `close()`, while the prompt and its start object are
                                            // still there to read.
                                            _actionButton->setIsEnabled(false);
                                            act();
                                            close();
                                        }});
}

// `SharePanel` passes false and leaves here at once; the other three prompts pass true and raise
// the trigger.
void SocialPrompt::onClosing() {
    if (!_handsOverToTutorials) {
        return;
    }
    // The tutorials of the return to the map may start as soon as the prompt goes.
    TutorialEvent event;
    event.trigger = std::string(RETURN_TO_MAP);
    // The tutorials are matched against the level to be played next, not the one just won.
    event.triggerValue = Context::userModel().nextLevel();
    Context::dispatcher()->dispatch(TutorialEvent::TRIGGER_TUTORIAL, event);
}

void SharePanel::createChildren() {
    const std::string branch = makeCard("SharePanel", PanelParts::lang(initObj["title"].asText()));
    _txtSubtitle = PanelParts::text(
        *this, branch + ".txtSubtitle",
        PanelParts::lang(initObj["subtitle"].asText(), initObj["subtitleParam"].asText()));
    PanelParts::text(*this, branch + ".txtFooter",
                     PanelParts::lang(initObj["footer"].asText(), initObj["footerParam"].asText()));
    PanelParts::decoration(*this, "panels/highlighter", branch + ".highlighter");
    PanelParts::image(*this, "panels/unlockedBoosterSupport", branch + ".boosterSupport");
    // The picture is optional: without a name none is made, and `picture()` gives null.
    if (const std::string picture = initObj["picture"].asText(); !picture.empty()) {
        _picture = ShopParts::fitted(*this, picture, branch + ".picture");
    }
    makeAction(branch + ".shareButton", "button_share", [this] { share(); });
    PanelParts::decoration(*this, "panels/gingermanDecor", branch + ".decor1");
    PanelParts::decoration(*this, "panels/yellowGlorpDecor", branch + ".decor2");
    // Turned over where it stands: the layout puts its foot, now on top, at its place.
    auto mirrored = PanelParts::decoration(*this, "panels/purpleGlorp", branch + ".decor3");
    // The absolute value makes the flip certain whatever sign the layout gave: 0.8 and -0.8 both
    // end as -0.8.
    mirrored->setScaleY(-std::abs(mirrored->scaleY()));
    Panel::createChildren();
}

// The kind decides which field of the start object is read: the level for a boss, the helper's id
// for a booster, the zone for a zone. An unknown kind posts nothing, and the prompt closes all the
// same.
void SharePanel::share() {
    const std::string kind = initObj["shareType"].asText();
    CallsMap* share = calls();
    if (share == nullptr) {
        return;
    }
    if (kind == SHARE_BOSS_BEATEN) {
        share->shareBeatABoss(initObj["level"].asInt());
    } else if (kind == SHARE_BOOSTER_UNLOCKED) {
        share->shareUnlockBooster(initObj["helperId"].asText());
    } else if (kind == SHARE_ZONE_UNLOCKED) {
        share->shareUnlockZone(initObj["zone"].asInt());
    }
}

// Gives a holder at the layout's place with the frame picture inside. Scaling is put on the
// picture alone: on the holder it would also scale the photo that is added to it later.
engine::Ref<engine::Sprite> PassedFriendPanel::makeFrame(const std::string& path, bool scaled) {
    auto holder = engine::make<engine::Sprite>();
    core::LayoutManager::position(holder.get(), Value(path));
    auto back =
        engine::make<engine::Image>(Context::assetsManager().getTexture("panels/passFriendHolder"));
    if (scaled) {
        core::LayoutManager::scale(back.get(), Value(path));
    }
    holder->addChild(back);
    addChild(holder);
    return holder;
}

void PassedFriendPanel::createChildren() {
    const std::string branch =
        makeCard("PassedFriendPanel", PanelParts::lang("panel_info_passFriend_title"));
    _txtBody = PanelParts::text(
        *this, branch + ".txtBody",
        PanelParts::lang("panel_info_passFriend_body", initObj["friendName"].asText(),
                         initObj["level"].asInt()));
    // The pictures' rectangles are given in panel units.
    auto opponent = makeFrame(branch + ".opponent", true);
    FriendPhoto::add(*opponent,
                     FriendPhoto::into(branch + ".opponentPicture", {opponent->x(), opponent->y()}),
                     initObj["opponentPicturePath"].asText());
    PanelParts::decoration(*this, "panels/passArrow", branch + ".arrow");
    auto myself = makeFrame(branch + ".myself", false);
    FriendPhoto::add(*myself, FriendPhoto::into(branch + ".myPicture", {myself->x(), myself->y()}),
                     initObj["myPicturePath"].asText());
    // The friend's id and the level are read at the tap, not when the button is built.
    makeAction(branch + ".shareButton", "button_share", [this] {
        if (CallsMap* share = calls()) {
            share->sharePassFriend(initObj["friendId"].asText(), initObj["level"].asInt());
        }
    });
    PanelParts::decoration(*this, "panels/gingermanDecor", branch + ".decor1");
    PanelParts::decoration(*this, "panels/purpleGlorp", branch + ".decor2");
    PanelParts::decoration(*this, "panels/glorpsDecor1", branch + ".decor3");
    Panel::createChildren();
}

void RatePanel::createChildren() {
    const std::string branch = makeCard("RatePanel", PanelParts::lang("panel_info_rate_title"));
    _txtBody = PanelParts::text(
        *this, branch + ".txtBody",
        PanelParts::lang("panel_info_rate_body", Context::config()["RATE_PANEL_BONUS"].asInt()));
    PanelParts::image(*this, "panels/likePicture", branch + ".picture");
    // The layout names its stars from 1, "star1" to "star5", so the count starts there too.
    for (int star = 1; star <= RATING_STARS; ++star) {
        PanelParts::image(*this, "panels/ratingStar", branch + ".star" + std::to_string(star));
    }
    makeAction(branch + ".rateButton", "button_rate", [] {
        // The user model is told first and in any case, so the rating counts for the player even
        // where there is no calls map to carry it further. Closing the prompt by its close button
        // never gets here.
        Context::userModel().rateGame();
        if (CallsMap* rating = calls()) {
            rating->rateGame();
        }
    });
    PanelParts::decoration(*this, "panels/gingermanDecor", branch + ".decor1");
    Panel::createChildren();
}

// Unlike the rating, a like changes nothing in the user model; the tap only passes the request on.
void LikePanel::createChildren() {
    const std::string branch = makeCard("LikePanel", PanelParts::lang("panel_info_like_title"));
    PanelParts::image(*this, "panels/likePicture", branch + ".picture");
    makeAction(branch + ".likeButton", "button_like", [] {
        if (CallsMap* like = calls()) {
            like->likeMe();
        }
    });
    PanelParts::decoration(*this, "panels/likeSign", branch + ".likeSign");
    PanelParts::decoration(*this, "panels/gingermanDecor", branch + ".decor1");
    Panel::createChildren();
}

} // namespace fendle
