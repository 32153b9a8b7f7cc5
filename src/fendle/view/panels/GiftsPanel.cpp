/*
 * Shows the gifts a player can send on one tab and the gifts received on the other.
 * GiftsPanel::createChildren makes the parts of both tabs once; applyTabRule and applyReceivedRule
 * then switch only what is visible, by the selected tab, the connection and whether there are
 * messages. refreshMessages throws away the received rows and builds new ones when the model
 * announces a change, while each MessageItem keeps its one button in step with the models through
 * its own listeners.
 */
#include "fendle/view/panels/GiftsPanel.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/utils/StringUtil.h"
#include "core/utils/TimerUtil.h"
#include "engine/host/Host.h"
#include "engine/scene/TouchEvent.h"
#include "fendle/Context.h"
#include "fendle/events/HelperEvent.h"
#include "fendle/events/LifeEvent.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/components/FriendPhoto.h"
#include "fendle/view/components/PanelCard.h"
#include "fendle/view/components/PanelParts.h"
#include "fendle/view/components/ShopParts.h"

namespace fendle {
namespace {

using engine::Value;

constexpr std::string_view LIFE_GIFT = "life";
/// The sender's photo is always this size.
constexpr double PHOTO_SIZE = 40;
/// The tool tip's point stands this far below a gift's top edge.
constexpr double TOOLTIP_DROP = 7;

std::string giftTexture(std::string_view gift) {
    return "gifts/" + std::string(gift);
}

} // namespace

// The helper's name is the key to its parts: "life" gives the picture "gifts/life" and the text
// key "helper_life", so a new gift needs both.
GiftItem::GiftItem(const HelperVO& helper) : _name(helper.name) {
    PanelParts::image(*this, "panels/giftItem", "GiftItem.support");
    ShopParts::fitted(*this, giftTexture(_name), "GiftItem.helperIcon");
    PanelParts::text(*this, "GiftItem.txtHelper", PanelParts::lang("helper_" + _name));
    _sendButton = PanelParts::button(*this, "panels/sendButton", "GiftItem.sendButton",
                                     PanelParts::lang("button_sendGift"),
                                     {this, [this](const Value&) { onSend(); }});
}

// Lives have a panel of their own and pass no data. Other gifts pass their name under "gift" to
// the panel that the ask button opens with "askGift" instead.
void GiftItem::onSend() {
    if (_name == LIFE_GIFT) {
        Context::dispatcher()->dispatch(OpenPanelEvent::SEND_LIVES_PANEL);
        return;
    }
    OpenPanelEvent event;
    event.initObj = Value::object({{"gift", _name}});
    Context::dispatcher()->dispatch(OpenPanelEvent::INVITE_FRIENDS_PANEL, event);
}

MessageItem::MessageItem(MessageVO message) : _message(std::move(message)) {
    PanelParts::image(*this, "panels/messageItem", "MessageItem.support");
    PanelParts::image(*this, "panels/photoSupport", "MessageItem.supportPhoto");
    PanelParts::image(*this, "panels/iconSupport", "MessageItem.supportIcon");
    FriendPhoto::add(
        *this,
        [](engine::Image& photo) {
            core::LayoutManager::position(&photo, Value("MessageItem.photo"));
            photo.setWidth(PHOTO_SIZE);
            photo.setHeight(PHOTO_SIZE);
        },
        Context::friendsModel().getFriendPhoto(_message.senderId));
    // A gift without a picture still gets its row, with the icon's support left empty.
    if (const std::string texture = giftTexture(_message.gift);
        Context::assetsManager().hasTexture(texture)) {
        ShopParts::fitted(*this, texture, "MessageItem.helperIcon", true);
    }
    PanelParts::text(*this, "MessageItem.txtMessage",
                     PanelParts::lang("panel_gifts_message", _message.senderName,
                                      PanelParts::lang("helper_" + _message.gift)));
    PanelParts::text(*this, "MessageItem.txtQuestion", PanelParts::lang("panel_gifts_question"));
    // Made before updateButton runs and before any listener is added, since updateButton uses it
    // unchecked. The empty label is filled in by that first call.
    _actionButton = PanelParts::button(*this, "panels/acceptButton", "MessageItem.actionButton", "",
                                       {this, [this](const Value&) { onAction(); }});
    updateButton();
    // updateButton reads the models afresh, so the handlers need nothing from the event. The tick
    // also keeps the cool-down label up to date.
    for (const auto* type : {&HelperEvent::COOLDOWN_TICK, &HelperEvent::HELPERS_DATA_CHANGE}) {
        listen(Context::dispatcher(), *type, [this] { updateButton(); });
    }
    listen(Context::dispatcher(), LifeEvent::LIVES_CHANGE, [this] { updateButton(); });
}

// Gifts other than lives can always go back. A life needs a sender who is still found, is a game
// friend and may be sent a life now; finding the sender is tested first because the last call uses
// the found record.
bool MessageItem::canSendBack() const {
    if (_message.gift != LIFE_GIFT) {
        return true;
    }
    const FriendsModel& friends = Context::friendsModel();
    const std::optional<FriendVO> sender = friends.getFriendById(_message.senderId);
    return sender && friends.isGameFriend(_message.senderId) && friends.canSendLife(&*sender);
}

// The order of the tests is the rule. An accepted gift offers to be sent back even while its kind
// is at the maximum or cooling down, and a gift that is both at the maximum and cooling down shows
// the max-reached button, without a countdown.
MessageItem::State MessageItem::currentState() const {
    const HelpersModel& helpers = Context::helpersModel();
    if (_message.accepted) {
        return State::SendBack;
    }
    if (helpers.maxReached(_message.gift)) {
        return State::MaxReached;
    }
    if (helpers.getCooldown(_message.gift) > 0) {
        return State::CoolDown;
    }
    return State::Accept;
}

// Stores the state for onAction and sets skin, label, style and enabling together, so nothing of
// the last look remains. During a cool-down, for example, the label is the time left and the
// button is disabled.
void MessageItem::updateButton() {
    struct Look {
        std::string_view skin;
        std::string label;
        std::string_view style;
        bool enabled;
        std::string_view toolTip;
    };
    const bool web = !Context::isMobile();
    if (web) {
        // Cleared first, because the new state may have no tool tip and would otherwise keep the
        // old one.
        Context::popUpManager().clearToolTip(_actionButton.get());
    }
    _state = currentState();
    Look look;
    switch (_state) {
    case State::SendBack: {
        const bool open = canSendBack();
        look = {"panels/sendBackButton", PanelParts::lang("button_sendBack"),
                "MessageItem.sendButton.label", open, open ? "" : "tooltip_maxLives"};
        break;
    }
    case State::MaxReached:
        look = {"panels/maxReachedButton", PanelParts::lang("button_maxReached"),
                "MessageItem.maxButton.label", false, "tooltip_maxReached"};
        break;
    case State::CoolDown:
        look = {
            "panels/cooldownButton",
            core::StringUtil::mmssFormatTime(Context::helpersModel().getCooldown(_message.gift)),
            "MessageItem.timeLeftButton.label", false, ""};
        break;
    case State::Accept:
        look = {"panels/acceptButton", PanelParts::lang("button_accept"),
                "MessageItem.actionButton.label", true, ""};
        break;
    }
    _actionButton->setSkin(core::Button::UP_STATE, Context::assetsManager().getTexture(look.skin));
    const core::TextStyle style = core::LayoutManager::askStyle(Value(std::string(look.style)));
    for (const std::string_view state :
         {core::Button::UP_STATE, core::Button::OVER_STATE, core::Button::DOWN_STATE}) {
        _actionButton->setLabelStyle(state, style);
    }
    _actionButton->setLabel(look.label);
    _actionButton->setIsEnabled(look.enabled);
    if (web && !look.toolTip.empty()) {
        Context::popUpManager().assignToolTip(PanelParts::lang(look.toolTip), _actionButton.get());
    }
}

// Acts on the state last drawn, so a press does what the button showed. The other two states have
// no action.
void MessageItem::onAction() {
    if (_state == State::Accept) {
        Context::helpersModel().acceptGift(_message.gift, _message.requestId);
        _message.accepted = true;
        // A redraw during acceptGift would still find the gift not accepted, so the button is
        // drawn again once the flag is set.
        updateButton();
    } else if (_state == State::SendBack) {
        _actionButton->setIsEnabled(false);
        // A copy on the stack, so the data passed does not depend on this row, which
        // refreshMessages disposes when the messages change.
        const MessageVO message = _message;
        Context::helpersModel().sendGiftBack(message);
        removeFromParent(true);
    }
}

void MessageItem::onDispose() {
    // The tool tip is registered with the pop-up manager, outside this row, so it has to be
    // withdrawn here. The manager is reached only while a Context exists.
    if (!Context::isMobile() && Context::hasInstance() && _actionButton) {
        Context::popUpManager().clearToolTip(_actionButton.get());
    }
    Sprite::onDispose();
}

// The base class makes the support, so its texture can be replaced only afterwards; readjustSize
// then fits it to the new texture.
void GiftsToolTip::createChildren() {
    BoosterToolTip::createChildren();
    support->setTexture(Context::assetsManager().getTexture("panels/boosterToolTip"));
    support->readjustSize();
}

bool GiftsPanel::isReceivedTab() const {
    return _receivedTab->isSelected();
}

void GiftsPanel::selectReceivedTab(bool received) {
    _tabs->setSelectedButton(received ? _receivedTab.get() : _sendTab.get());
}

// A null list and an empty one both count as no messages.
bool GiftsPanel::hasMessages() const {
    const std::vector<MessageVO>* messages = Context::helpersModel().messages();
    return messages != nullptr && !messages->empty();
}

// The tabs, the row, the list and the texts must all exist before refreshMessages and applyTabRule
// are called, because those two use them unchecked.
void GiftsPanel::createChildren() {
    const std::string branch = PanelParts::branch("GiftsPanel");
    PanelCard::build(*this, branch, PanelParts::lang("panel_gifts_title"));
    PanelParts::decoration(*this, "panels/giftsPanelDecor", branch + ".giftIcon");
    PanelParts::closeButton(*this, branch + ".closeButton", {this, [this] { close(); }});
    PanelParts::image(*this, "panels/giftsHolder", branch + ".holder");
    makeTabs(branch);
    makeConnectPrompt(branch);
    makeGifts(branch);
    makeMessages(branch);
    refreshMessages();
    _toolTip = engine::make<GiftsToolTip>();
    _toolTip->init();
    if (const auto back = core::LayoutManager::askRectangle(Value(branch + ".support"))) {
        _toolTip->setPosition(back->x + back->width / 2, back->y + back->height / 2);
    }
    _toolTip->setVisible(false);
    addChild(_toolTip);
    // Needed even after refreshMessages, which returns early without a connection and sets
    // visibility only on the received tab.
    applyTabRule();
    listen(Context::dispatcher(), HelperEvent::MESSAGES_CHANGE, [this] { refreshMessages(); });
    if (Context::isMobile()) {
        // Nothing here can be sent or taken without the network.
        engine::Host::current().device().watchReachability({this, [this](bool reachable) {
                                                                if (!reachable) {
                                                                    close();
                                                                }
                                                            }});
    }
    Panel::createChildren();
}

void GiftsPanel::makeTabs(const std::string& branch) {
    const core::AssetsManager& assets = Context::assetsManager();
    // Both tabs share these styles: the layout's received-tab label gives the unselected look, its
    // send-tab label the selected one.
    const core::TextStyle idle =
        core::LayoutManager::askStyle(Value(branch + ".receivedTab.label"));
    const core::TextStyle chosen = core::LayoutManager::askStyle(Value(branch + ".sendTab.label"));
    const auto tab = [&](std::string_view key, const std::string& path) {
        const std::string label = PanelParts::lang(key);
        auto button = core::Button::createToggleButton(assets.getTexture("panels/giftsTab"),
                                                       assets.getTexture("panels/giftsTabActive"),
                                                       nullptr, label, idle, label, chosen);
        core::LayoutManager::apply(button.get(), Value(path));
        addChild(button);
        return button;
    };
    _sendTab = tab("panel_gifts_sendTab", branch + ".sendTab");
    _receivedTab = tab("panel_gifts_receivedTab", branch + ".receivedTab");
    _badge = engine::make<GiftsNotification>();
    core::LayoutManager::position(_badge.get(), Value("GiftsNotification.tabOffset"));
    _receivedTab->container()->addChild(_badge);
    _tabs = std::make_unique<core::RadioGroup>(
        std::vector<core::Button*>{_sendTab.get(), _receivedTab.get()},
        engine::Callback<>{this, [this] { applyTabRule(); }}, 0);
}

// On the web the button and the text stay null, so applyTabRule tests the button before touching
// either.
void GiftsPanel::makeConnectPrompt(const std::string& branch) {
    if (!Context::isMobile()) {
        return;
    }
    _facebookButton = PanelParts::button(*this, "panels/facebookButton", branch + ".facebookButton",
                                         PanelParts::lang("button_facebook"),
                                         {this, [this](const Value&) { onFacebook(); }});
    _txtConnect =
        PanelParts::text(*this, branch + ".txtConnect", PanelParts::lang("panel_gifts_connect"));
}

void GiftsPanel::makeGifts(const std::string& branch) {
    _giftsRow =
        engine::make<core::Group>(core::Group::HORIZONTAL_LAYOUT,
                                  core::LayoutManager::ask(branch + ".giftsGroup.gap").asNumber());
    addChild(_giftsRow);
    for (const HelperVO* helper : Context::helpersModel().giftHelpers()) {
        auto item = engine::make<GiftItem>(*helper);
        _giftsRow->addChild(item.get());
        _giftItems.push_back(item);
    }
    _giftsRow->layOut();
    // Placed once it holds its gifts: an empty row could only be sized, not scaled.
    core::LayoutManager::apply(_giftsRow.get(), Value(branch + ".giftsGroup"));
    // The anchors use the gifts' places and the row's place and scale, so watching starts only
    // after the row is laid out and placed.
    for (const auto& item : _giftItems) {
        watchHover(*item);
    }
    static constexpr std::string_view DECORATIONS[] = {"panels/giftsDecor1", "panels/giftsDecor2",
                                                       "panels/giftsPanelDecor"};
    for (std::size_t index = 0; index < std::size(DECORATIONS); ++index) {
        _decorations.emplace_back(PanelParts::decoration(
            *this, DECORATIONS[index], branch + ".decor" + std::to_string(index + 1)));
    }
}

// The anchor is worked out once, so it holds only while the row stays where it is. A gift at x 60,
// 80 wide, in a row at x 100 with scale 0.5 gives 100 + (60 + 40) * 0.5 = 150. The drop is added
// after scaling, so it is the same at every row size.
void GiftsPanel::watchHover(GiftItem& item) {
    if (Context::isMobile()) {
        return;
    }
    // In panel units: the row may be drawn smaller than its gifts.
    const engine::Point anchor{_giftsRow->x() + (item.x() + item.width() / 2) * _giftsRow->scaleX(),
                               _giftsRow->y() + item.y() * _giftsRow->scaleY() + TOOLTIP_DROP};
    GiftItem* hovered = &item;
    listen(&item, engine::TouchEvent::TOUCH,
           [this, hovered, anchor](const engine::TouchEvent& event) {
               // Hiding is tested first: the end of a press hides the tip even if the pointer is
               // still over the gift.
               if (event.getTouch(hovered, engine::TouchPhase::Ended) != nullptr ||
                   !event.interactsWith(hovered)) {
                   _toolTip->setVisible(false);
               } else if (event.getTouch(hovered, engine::TouchPhase::Hover) != nullptr) {
                   _toolTip->update(hovered->name(), anchor);
                   _toolTip->setVisible(true);
               }
           });
}

void GiftsPanel::makeMessages(const std::string& branch) {
    auto group = engine::make<core::Group>(
        core::Group::VERTICAL_LAYOUT,
        core::LayoutManager::ask(branch + ".messagesGroup.gap").asNumber());
    // The track stands behind the list only while the received tab is up.
    _list = FriendList::addTo(*this, branch, "messagesScroller", "messagesGroup", group, false,
                              [this] { return isReceivedTab() && Context::isFBConnected(); });
    _txtNoMessages = PanelParts::text(*this, branch + ".txtNoMessages",
                                      PanelParts::lang("panel_gifts_noMessages"));
    _askButton = PanelParts::button(
        *this, Context::isMobile() ? "panels/shareButton" : "panels/spinButton",
        branch + ".askButton", PanelParts::lang("button_askGift"),
        {this, [](const Value&) {
             OpenPanelEvent event;
             event.initObj = Value::object({{"askGift", true}});
             Context::dispatcher()->dispatch(OpenPanelEvent::INVITE_FRIENDS_PANEL, event);
         }});
}

void GiftsPanel::refreshMessages() {
    // Without a connection the rows stay as they are, and applyTabRule keeps them hidden.
    if (!Context::isFBConnected()) {
        return;
    }
    // The list lets go of the rows before they are disposed, so it holds no dead ones.
    _list->clear();
    for (const auto& item : _messageItems) {
        item->dispose();
    }
    _messageItems.clear();
    if (const std::vector<MessageVO>* messages = Context::helpersModel().messages()) {
        for (const MessageVO& message : *messages) {
            auto item = engine::make<MessageItem>(message);
            _list->add(item.get());
            _messageItems.push_back(item);
        }
    }
    // On the send tab the list must stay hidden; applyTabRule sets it right when the tab changes.
    if (isReceivedTab()) {
        applyReceivedRule();
    }
    _list->refresh();
}

// Without a connection only the sign-in parts may show, and those exist on mobile alone. The
// received parts are first hidden as a whole, so whatever applyReceivedRule does not show again
// stays hidden.
void GiftsPanel::applyTabRule() {
    const bool connected = Context::isFBConnected();
    const bool received = isReceivedTab();
    if (_facebookButton) {
        _facebookButton->setVisible(!connected);
        _txtConnect->setVisible(!connected);
    }
    _giftsRow->setVisible(connected && !received);
    for (const auto& decor : _decorations) {
        decor->setVisible(connected && !received);
    }
    _list->setVisible(false);
    _txtNoMessages->setVisible(false);
    _askButton->setVisible(false);
    if (engine::DisplayObject* track = _list->track()) {
        track->setVisible(false);
    }
    if (connected && received) {
        applyReceivedRule();
    }
}

// Call only when connected and on the received tab, as neither is tested here. Either the list
// shows, or the empty text with the ask button; a list without a track is allowed.
void GiftsPanel::applyReceivedRule() {
    const bool any = hasMessages();
    _list->setVisible(any);
    if (engine::DisplayObject* track = _list->track()) {
        track->setVisible(any && _list->canScroll());
    }
    _txtNoMessages->setVisible(!any);
    _askButton->setVisible(!any);
}

void GiftsPanel::onFacebook() {
    _facebookButton->setIsEnabled(false);
    Context::userModel().loginUser();
    close();
}

// The tab group holds plain pointers to the two tabs, so it is dropped before the base class's
// disposal runs. The rows are disposed first, through the panel's own references.
void GiftsPanel::onDispose() {
    for (const auto& item : _messageItems) {
        item->dispose();
    }
    _messageItems.clear();
    _tabs.reset();
    Panel::onDispose();
}

} // namespace fendle
