/*
 * Builds one map avatar and keeps its send-life control in step with FriendsModel. onCreate lays
 * out the frame, fits the photo to it and, for anyone but the player, adds two buttons of which
 * one shows at a time. A press on the photo or the button leads to onSendLife, which checks the
 * model, sends and switches the look; a FRIENDS_LIVES_SENT event makes onLivesSent read the model
 * again. The photo callback and both of these handlers raise UPDATE_FLATTEN on the shared
 * dispatcher.
 */
#include "fendle/view/components/MapFriend.h"

#include <utility>

#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/utils/AlignUtil.h"
#include "engine/scene/TouchEvent.h"
#include "fendle/Context.h"
#include "fendle/events/MapEvent.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/components/FriendPhoto.h"

namespace fendle {
namespace {

using engine::Value;

constexpr engine::Point TOOL_TIP_OFFSET{0, 10};

engine::Texture texture(std::string_view name) {
    return Context::assetsManager().getTexture(name);
}

void raiseFlatten(bool instant) {
    MapEvent event;
    event.instantFlatten = instant;
    Context::dispatcher()->dispatch(MapEvent::UPDATE_FLATTEN, event);
}

} // namespace

MapFriend::MapFriend(FriendVO friendVO) : _friendVO(std::move(friendVO)) {}

bool MapFriend::isMyself() const {
    return _friendVO.userId == Context::userModel().userId();
}

void MapFriend::onCreate() {
    Sprite::onCreate();
    _container = engine::make<engine::Image>(texture("mapFriend"));
    core::LayoutManager::apply(_container.get(), Value("MapFriend.support"));
    addChild(_container.get());
    // A layout without a numeric fit leaves the factor at 1.
    const Value fit = core::LayoutManager::ask("MapFriend.picture.fit");
    const double factor = fit.isNumber() ? fit.asNumber() : 1;
    const bool withPhoto = Context::isFBConnected();
    _picture = FriendPhoto::add(*this,
                                [this, factor](engine::Image& picture) {
                                    core::AlignUtil::fit(_container, &picture, true, factor);
                                },
                                withPhoto ? _friendVO.photoPath : std::string(),
                                {this, [](const engine::Texture&) { raiseFlatten(false); }});
    // The listener sits on the player's own photo too; onSendLife turns that press away.
    listen(_picture.get(), engine::TouchEvent::TOUCH, [this](const engine::TouchEvent& event) {
        if (event.getTouch(_picture.get(), engine::TouchPhase::Began)) {
            onSendLife();
        }
    });
    if (!isMyself()) {
        createFriendButtons();
    }
    listen(Context::dispatcher(), UserEvent::FRIENDS_LIVES_SENT, [this] { onLivesSent(); });
}

void MapFriend::createFriendButtons() {
    _sendLifeButton = core::Button::createButton(texture("panels/sendLifeButton"),
                                                 {this, [this](const Value&) { onSendLife(); }});
    core::LayoutManager::apply(_sendLifeButton.get(), Value("MapFriend.sendLifeButton"));
    addChild(_sendLifeButton.get());
    _maxLivesButton = engine::make<engine::Image>(texture("panels/maxLivesButton"));
    core::LayoutManager::apply(_maxLivesButton.get(), Value("MapFriend.maxLivesButton"));
    addChild(_maxLivesButton.get());
    showCanSend(Context::friendsModel().canSendLife(&_friendVO));
    if (!Context::isMobile()) {
        assignToolTips();
    }
}

void MapFriend::assignToolTips() {
    // Passed on as a function, the text can follow the button: each call reads its visibility, so
    // one function serves both states.
    const auto text = [this] {
        const bool canSend = _sendLifeButton && _sendLifeButton->visible();
        return Context::langManager().getLang(canSend ? "tooltip_sendLife" : "tooltip_maxLives",
                                              _friendVO.username);
    };
    core::PopUpManager& popUps = Context::popUpManager();
    for (engine::DisplayObject* target :
         {static_cast<engine::DisplayObject*>(_picture.get()),
          static_cast<engine::DisplayObject*>(_sendLifeButton.get()),
          static_cast<engine::DisplayObject*>(_maxLivesButton.get())}) {
        popUps.assignToolTip(std::function<std::string()>(text), target, "alignRight-alignBottom",
                             TOOL_TIP_OFFSET);
    }
}

void MapFriend::showCanSend(bool canSend) {
    // The player's own avatar has no buttons. The two are made together, so testing one covers
    // both.
    if (!_sendLifeButton) {
        return;
    }
    _sendLifeButton->setVisible(canSend);
    _maxLivesButton->setVisible(!canSend);
    _picture->setUseHandCursor(canSend);
}

void MapFriend::onSendLife() {
    FriendsModel& friends = Context::friendsModel();
    // The photo still takes presses while the send button is hidden, so the model is asked again
    // here.
    if (isMyself() || !friends.canSendLife(&_friendVO)) {
        return;
    }
    friends.sendLife({_friendVO.userId});
    // Switches at once, without waiting for FRIENDS_LIVES_SENT.
    showCanSend(false);
    raiseFlatten(true);
}

void MapFriend::onLivesSent() {
    if (!isMyself()) {
        // _friendVO is this avatar's own copy from construction, so the current record is looked
        // up by id; the copy serves when the lookup finds none.
        const std::optional<FriendVO> current =
            Context::friendsModel().getFriendById(_friendVO.userId);
        showCanSend(Context::friendsModel().canSendLife(current ? &*current : &_friendVO));
    }
    raiseFlatten(true);
}

void MapFriend::onDispose() {
    // The tooltip text captures this, so the tips must go before the avatar does. Teardown may
    // come after the context or its PopUpManager is gone, hence the test; on the player's own
    // avatar the button pointers are null.
    if (Context::hasInstance() && Context::container().has<core::PopUpManager>()) {
        for (engine::DisplayObject* target :
             {static_cast<engine::DisplayObject*>(_picture.get()),
              static_cast<engine::DisplayObject*>(_sendLifeButton.get()),
              static_cast<engine::DisplayObject*>(_maxLivesButton.get())}) {
            if (target) {
                Context::popUpManager().clearToolTip(target);
            }
        }
    }
    Sprite::onDispose();
}

} // namespace fendle
