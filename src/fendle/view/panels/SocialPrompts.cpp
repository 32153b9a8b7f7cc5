#include "fendle/view/panels/SocialPrompts.h"

#include <cmath>

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "fendle/Context.h"
#include "fendle/events/TutorialEvent.h"
#include "fendle/model/UserModel.h"
#include "fendle/service/CallsMap.h"
#include "fendle/view/components/PanelCard.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {
namespace {

using engine::Value;

constexpr std::string_view RETURN_TO_MAP = "returnToMap";
constexpr int RATING_STARS = 5;

/// A picture fitted into a rectangle of the layout, then the photo at the address in its place.
engine::Ref<engine::Image> photo(engine::DisplayObjectContainer& parent, const std::string& path,
                                 const std::string& address, engine::Point origin = {}) {
    auto picture = engine::make<engine::Image>(Context::assetsManager().getTexture("anonymous"));
    if (auto place = core::LayoutManager::askRectangle(Value(path))) {
        place->x -= origin.x;
        place->y -= origin.y;
        core::AlignUtil::fit(*place, picture.get());
    }
    parent.addChild(picture);
    Context::assetsManager().loadPhoto(address, picture.get());
    return picture;
}

void decoration(engine::DisplayObjectContainer& parent, std::string_view texture,
                const std::string& path) {
    PanelParts::image(parent, texture, path)->setTouchable(false);
}

/// The tutorials of the return to the map may start as soon as the prompt has gone.
void triggerReturnToMap() {
    TutorialEvent event;
    event.trigger = std::string(RETURN_TO_MAP);
    event.triggerValue = Context::userModel().nextLevel();
    Context::dispatcher()->dispatch(TutorialEvent::TRIGGER_TUTORIAL, event);
}

CallsMap* calls() {
    return Context::hasCallsMap() ? &Context::callsMap() : nullptr;
}

} // namespace

void SharePanel::createChildren() {
    const std::string branch = PanelParts::branch("SharePanel");
    PanelCard::build(*this, branch, PanelParts::lang(initObj["title"].asText()));
    _closeButton =
        PanelParts::closeButton(*this, branch + ".closeButton", {this, [this] { close(); }});
    _txtSubtitle = PanelParts::text(
        *this, branch + ".txtSubtitle",
        PanelParts::lang(initObj["subtitle"].asText(), initObj["subtitleParam"].asText()));
    PanelParts::text(*this, branch + ".txtFooter",
                     PanelParts::lang(initObj["footer"].asText(), initObj["footerParam"].asText()));
    PanelParts::image(*this, "panels/highlighter", branch + ".highlighter")->setTouchable(false);
    PanelParts::image(*this, "panels/unlockedBoosterSupport", branch + ".boosterSupport");
    if (const std::string picture = initObj["picture"].asText(); !picture.empty()) {
        _picture = engine::make<engine::Image>(Context::assetsManager().getTexture(picture));
        if (const auto place = core::LayoutManager::askRectangle(Value(branch + ".picture"))) {
            core::AlignUtil::fit(*place, _picture.get());
        }
        addChild(_picture);
    }
    _shareButton = PanelParts::button(*this, "panels/shareButton", branch + ".shareButton",
                                      PanelParts::lang("button_share"),
                                      {this, [this](const Value&) { onShare(); }});
    decoration(*this, "panels/gingermanDecor", branch + ".decor1");
    decoration(*this, "panels/yellowGlorpDecor", branch + ".decor2");
    auto mirrored = PanelParts::image(*this, "panels/purpleGlorp", branch + ".decor3");
    mirrored->setScaleY(-std::abs(mirrored->scaleY()));
    mirrored->setTouchable(false);
    Panel::createChildren();
}

void SharePanel::onShare() {
    _shareButton->setIsEnabled(false);
    const std::string kind = initObj["shareType"].asText();
    if (CallsMap* share = calls()) {
        if (kind == SHARE_BOSS_BEATEN) {
            share->shareBeatABoss(initObj["level"].asInt());
        } else if (kind == SHARE_BOOSTER_UNLOCKED) {
            share->shareUnlockBooster(initObj["helperId"].asText());
        } else if (kind == SHARE_ZONE_UNLOCKED) {
            share->shareUnlockZone(initObj["zone"].asInt());
        }
    }
    close();
}

void PassedFriendPanel::createChildren() {
    const std::string branch = PanelParts::branch("PassedFriendPanel");
    PanelCard::build(*this, branch, PanelParts::lang("panel_info_passFriend_title"));
    _closeButton =
        PanelParts::closeButton(*this, branch + ".closeButton", {this, [this] { closePanel(); }});
    _txtBody = PanelParts::text(
        *this, branch + ".txtBody",
        PanelParts::lang("panel_info_passFriend_body", initObj["friendName"].asText(),
                         initObj["level"].asInt()));
    const auto frame = [&](const std::string& group, bool scaled) {
        auto holder = engine::make<engine::Sprite>();
        core::LayoutManager::position(holder.get(), Value(branch + "." + group));
        auto back = engine::make<engine::Image>(
            Context::assetsManager().getTexture("panels/passFriendHolder"));
        if (scaled) {
            core::LayoutManager::scale(back.get(), Value(branch + "." + group));
        }
        holder->addChild(back);
        addChild(holder);
        return holder;
    };
    auto opponent = frame("opponent", true);
    photo(*opponent, branch + ".opponentPicture", initObj["opponentPicturePath"].asText(),
          {opponent->x(), opponent->y()});
    decoration(*this, "panels/passArrow", branch + ".arrow");
    auto myself = frame("myself", false);
    photo(*myself, branch + ".myPicture", initObj["myPicturePath"].asText(),
          {myself->x(), myself->y()});
    _shareButton = PanelParts::button(*this, "panels/shareButton", branch + ".shareButton",
                                      PanelParts::lang("button_share"),
                                      {this, [this](const Value&) { onShare(); }});
    decoration(*this, "panels/gingermanDecor", branch + ".decor1");
    decoration(*this, "panels/purpleGlorp", branch + ".decor2");
    decoration(*this, "panels/glorpsDecor1", branch + ".decor3");
    Panel::createChildren();
}

void PassedFriendPanel::onShare() {
    _shareButton->setIsEnabled(false);
    if (CallsMap* share = calls()) {
        share->sharePassFriend(initObj["friendId"].asText(), initObj["level"].asInt());
    }
    closePanel();
}

void PassedFriendPanel::closePanel() {
    close();
    triggerReturnToMap();
}

void RatePanel::createChildren() {
    const std::string branch = PanelParts::branch("RatePanel");
    PanelCard::build(*this, branch, PanelParts::lang("panel_info_rate_title"));
    _closeButton =
        PanelParts::closeButton(*this, branch + ".closeButton", {this, [this] { closePanel(); }});
    _txtBody = PanelParts::text(
        *this, branch + ".txtBody",
        PanelParts::lang("panel_info_rate_body", Context::config()["RATE_PANEL_BONUS"].asInt()));
    PanelParts::image(*this, "panels/likePicture", branch + ".picture");
    for (int star = 1; star <= RATING_STARS; ++star) {
        PanelParts::image(*this, "panels/ratingStar", branch + ".star" + std::to_string(star));
    }
    _rateButton = PanelParts::button(*this, "panels/shareButton", branch + ".rateButton",
                                     PanelParts::lang("button_rate"),
                                     {this, [this](const Value&) { onRate(); }});
    decoration(*this, "panels/gingermanDecor", branch + ".decor1");
    Panel::createChildren();
}

void RatePanel::onRate() {
    _rateButton->setIsEnabled(false);
    Context::userModel().rateGame();
    if (CallsMap* rating = calls()) {
        rating->rateGame();
    }
    closePanel();
}

void RatePanel::closePanel() {
    close();
    triggerReturnToMap();
}

void LikePanel::createChildren() {
    const std::string branch = PanelParts::branch("LikePanel");
    PanelCard::build(*this, branch, PanelParts::lang("panel_info_like_title"));
    _closeButton =
        PanelParts::closeButton(*this, branch + ".closeButton", {this, [this] { closePanel(); }});
    PanelParts::image(*this, "panels/likePicture", branch + ".picture");
    _likeButton = PanelParts::button(*this, "panels/shareButton", branch + ".likeButton",
                                     PanelParts::lang("button_like"),
                                     {this, [this](const Value&) { onLike(); }});
    decoration(*this, "panels/likeSign", branch + ".likeSign");
    decoration(*this, "panels/gingermanDecor", branch + ".decor1");
    Panel::createChildren();
}

void LikePanel::onLike() {
    _likeButton->setIsEnabled(false);
    if (CallsMap* like = calls()) {
        like->likeMe();
    }
    closePanel();
}

void LikePanel::closePanel() {
    close();
    triggerReturnToMap();
}

} // namespace fendle
