/*
 * Lists the best scores of a level among friends, filled up with friends to invite. entries picks
 * and orders the friends, makeRows turns each into a HighScoresItem, and the row itself decides by
 * the friend's best score whether it shows a rank or an invite button. On the web the list is a
 * column with a title and an invite-all button; on mobile it is a row on a wide strip, replaced by
 * a sign-in prompt while there is no connection.
 */
#include "fendle/view/panels/HighScores.h"

#include <algorithm>
#include <utility>

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/ui/Group.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/StringUtil.h"
#include "engine/base/Random.h"
#include "engine/scene/Image.h"
#include "engine/scene/SliceImage.h"
#include "engine/scene/TextField.h"
#include "fendle/Context.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/service/CallsMap.h"
#include "fendle/view/components/FriendPhoto.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {
namespace {

using engine::Value;

constexpr std::string_view LIST = "HighScores";
constexpr std::string_view ITEM = "HighScoresItem";
constexpr std::string_view TIP_ALIGN = "alignRight-alignBottom";
constexpr engine::Point TIP_OFFSET{0, 10};

std::string listPath(std::string_view member) {
    return PanelParts::branch(LIST) + "." + std::string(member);
}

std::string itemPath(std::string_view member) {
    return PanelParts::branch(ITEM) + "." + std::string(member);
}

/// The same friends in a fresh order.
std::vector<FriendVO> shuffled(std::vector<FriendVO> friends) {
    // A Fisher-Yates shuffle from the end: each step swaps the last open place with a random one
    // at or before it. The min keeps the index in range if the random number is ever 1: with index
    // 5 that gives 5, cut to 4. Lists of none or one are returned unchanged.
    for (std::size_t index = friends.size(); index > 1; --index) {
        const auto other =
            static_cast<std::size_t>(engine::Random::nextForShow() * static_cast<double>(index));
        std::swap(friends[index - 1], friends[std::min(other, index - 1)]);
    }
    return friends;
}

} // namespace

HighScoresItem::HighScoresItem(int position, FriendVO friendRecord, int levelNo)
    : _position(position), _friend(std::move(friendRecord)), _levelNo(levelNo) {
    const FriendsModel& friends = Context::friendsModel();
    const int best = friends.getBestScore(_friend.userId, _levelNo);
    // With no record of the player, no row counts as their own.
    const std::optional<FriendVO> myself = friends.myself();
    const bool mine = myself && myself->userId == _friend.userId;
    PanelParts::image(*this, mine ? "panels/highScoreItemMy" : "panels/highScoreItem",
                      itemPath("support"));
    makePhoto();
    _txtScore = PanelParts::text(*this, itemPath("txtScore"),
                                 best > 0 ? core::StringUtil::addDigitSeparators(best)
                                          : PanelParts::lang("highScores_invite"));
    PanelParts::text(*this, itemPath("txtName"), _friend.username);
    // A score above 0 earns a rank, and a send-life button unless the row is the player's own.
    // With no score the row offers an invitation instead, and its rank text and life button stay
    // null.
    if (best > 0) {
        _txtRank = PanelParts::text(*this, itemPath("txtRank"), std::to_string(_position));
        if (!mine) {
            makeSendLife();
        }
    } else {
        _inviteButton =
            core::Button::createButton(Context::assetsManager().getTexture("panels/inviteButton"),
                                       {this, [this] { invite(); }});
        core::LayoutManager::position(_inviteButton.get(), Value(itemPath("inviteButton")));
        addChild(_inviteButton);
    }
}

std::string HighScoresItem::scoreText() const {
    return _txtScore->text();
}

std::string HighScoresItem::rankText() const {
    return _txtRank ? _txtRank->text() : "";
}

void HighScoresItem::makePhoto() {
    _photo =
        FriendPhoto::add(*this, FriendPhoto::into(itemPath("pictureHolder")), _friend.photoPath);
}

void HighScoresItem::makeSendLife() {
    _sendLifeButton =
        core::Button::createButton(Context::assetsManager().getTexture("panels/sendLifeButton"),
                                   {this, [this] { sendLife(); }});
    core::LayoutManager::position(_sendLifeButton.get(), Value(itemPath("sendLifeButton")));
    addChild(_sendLifeButton);
    _coolDownMark = PanelParts::image(*this, "panels/maxLivesButton", itemPath("maxLivesButton"));
    if (!Context::isMobile()) {
        core::PopUpManager& popUps = Context::popUpManager();
        popUps.assignToolTip(PanelParts::lang("tooltip_sendLife", _friend.username),
                             _sendLifeButton.get(), TIP_ALIGN, TIP_OFFSET);
        popUps.assignToolTip(PanelParts::lang("tooltip_maxLives"), _coolDownMark.get(), TIP_ALIGN,
                             TIP_OFFSET);
    }
    // The button and the mark are two views of one state, so exactly one of them shows. The
    // listener below repeats the check after lives are sent from elsewhere too.
    showSendLife();
    listen(Context::dispatcher(), UserEvent::FRIENDS_LIVES_SENT, [this] { showSendLife(); });
}

void HighScoresItem::showSendLife() {
    const bool canSend = Context::friendsModel().canSendLife(&_friend);
    _sendLifeButton->setVisible(canSend);
    _coolDownMark->setVisible(!canSend);
}

// Switches to the mark at once, without waiting for FRIENDS_LIVES_SENT; when that event comes,
// showSendLife sets both again from the model.
void HighScoresItem::sendLife() {
    Context::friendsModel().sendLife({_friend.userId});
    _sendLifeButton->setVisible(false);
    _coolDownMark->setVisible(true);
}

void HighScoresItem::invite() {
    if (Context::hasCallsMap()) {
        Context::callsMap().inviteFriends(std::vector<std::string>{_friend.userId});
    }
    // Set on the row's own copy of the friend, not on the list it came from. Hiding the button
    // keeps the row from inviting twice.
    _friend.invitationSent = true;
    _inviteButton->setVisible(false);
}

void HighScoresItem::onDispose() {
    // Tool tips are held by the pop-up manager and must be withdrawn with their targets. If the
    // container no longer has a manager, there is nothing to withdraw them from.
    if (Context::container().has<core::PopUpManager>()) {
        Context::popUpManager().clearToolTip(_sendLifeButton.get());
        Context::popUpManager().clearToolTip(_coolDownMark.get());
    }
    engine::Sprite::onDispose();
}

HighScores::HighScores(int levelNo) : _levelNo(levelNo) {
    makeBack();
    if (!Context::isMobile()) {
        PanelParts::text(*this, listPath("txtTitle"), PanelParts::lang("highScores_title"));
    }
    makeRows();
    if (!Context::isMobile()) {
        makeWebButtons();
    } else if (!Context::isFBConnected()) {
        makeConnect();
    }
}

// The web back is a plain image. On mobile a sliced image is stretched to the stage's width, so
// that its borders keep their shape; its height comes from the layout, or from the texture when
// the layout gives no number.
void HighScores::makeBack() {
    const engine::Texture back = Context::assetsManager().getTexture("panels/highScoresBack");
    if (!Context::isMobile()) {
        PanelParts::image(*this, "panels/highScoresBack", listPath("support"));
        return;
    }
    auto strip = engine::make<engine::SliceImage>(
        back, core::LayoutManager::askRectangle(Value(listPath("support.grid"))));
    core::LayoutManager::position(strip.get(), Value(listPath("support")));
    const Value height = core::LayoutManager::ask(listPath("support.height"));
    strip->setHeight(height.isNumber() ? height.asNumber() : back.height());
    strip->setWidth(core::AlignUtil::STAGE_WIDTH);
    addChild(strip);
}

void HighScores::makeRows() {
    const double gap = core::LayoutManager::ask(listPath("list.gap")).asNumber();
    auto group = engine::make<core::Group>(
        Context::isMobile() ? core::Group::HORIZONTAL_LAYOUT : core::Group::VERTICAL_LAYOUT, gap);
    group->setPosition(core::LayoutManager::ask(listPath("list.x")).asNumber(),
                       core::LayoutManager::ask(listPath("list.y")).asNumber());
    const std::vector<FriendVO> shown = entries();
    // Places count from 1, so the friend at index 0 gets position 1, which is the rank shown if
    // there is a score.
    for (std::size_t index = 0; index < shown.size(); ++index) {
        auto item =
            engine::make<HighScoresItem>(static_cast<int>(index) + 1, shown[index], _levelNo);
        group->addChild(item.get());
        _items.push_back(item);
    }
    group->layOut();
    _group = group;
    addChild(_group);
}

// Friends from the top scores come first and the shuffled others after them, so the cut at the end
// drops the others first. With a limit of 5, 3 scorers and 4 others give the 3 scorers and 2 of
// the others, chosen afresh each time.
std::vector<FriendVO> HighScores::entries() const {
    const FriendsModel& friends = Context::friendsModel();
    std::vector<FriendVO> shown = friends.getTopScoresProvider(_levelNo);
    for (FriendVO& invited : shuffled(friends.invitedFriends())) {
        shown.push_back(std::move(invited));
    }
    const std::size_t most = Context::isMobile() ? MAX_ITEMS_ON_MOBILE : MAX_ITEMS_ON_WEB;
    if (shown.size() > most) {
        shown.resize(most);
    }
    return shown;
}

void HighScores::makeWebButtons() {
    PanelParts::button(*this, "panels/inviteAllButton", listPath("inviteAllButton"),
                       PanelParts::lang("button_inviteAll"),
                       {this, [] {
                            Context::dispatcher()->dispatch(OpenPanelEvent::INVITE_FRIENDS_PANEL,
                                                            OpenPanelEvent{});
                        }});
}

// Runs after makeRows, because it hides the group made there; the rows exist but stay out of sight
// behind the prompt. Pressing the button starts the login and then calls _closer straight away.
void HighScores::makeConnect() {
    _group->setVisible(false);
    _facebookButton = PanelParts::button(*this, "panels/facebookButton", listPath("facebookButton"),
                                         PanelParts::lang("button_facebook"),
                                         {this, [this] {
                                              Context::userModel().loginUser();
                                              _closer();
                                          }});
    PanelParts::text(*this, listPath("txtFacebook"), PanelParts::lang("highScores_facebook"));
}

} // namespace fendle
